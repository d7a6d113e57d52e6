#pragma once

#include "app/Program.h"

struct frmAboutControls {
    explicit frmAboutControls(platform::FormWidget& form);
};

class frmAbout final : public Window<frmAboutControls> {
public:
    explicit frmAbout(Program& program) : Window(program, "frmAbout") {}

private:
    void connectControls(frmAboutControls&) override {}
};
