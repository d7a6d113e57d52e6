#pragma once

#include "app/Program.h"

struct frmListControls {
    explicit frmListControls(platform::FormWidget& form);
};

class frmList final : public Window<frmListControls> {
public:
    explicit frmList(Program& program) : Window(program, "frmList") {}

private:
    void connectControls(frmListControls&) override {}
};
