#pragma once

#include "app/Program.h"

struct frmSkinControls {
    explicit frmSkinControls(platform::FormWidget& form);
};

class frmSkin final : public Window<frmSkinControls> {
public:
    explicit frmSkin(Program& program) : Window(program, "frmSkin") {}

private:
    void connectControls(frmSkinControls&) override {}
};
