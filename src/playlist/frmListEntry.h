#pragma once

#include "app/Program.h"

struct frmListEntryControls {
    explicit frmListEntryControls(platform::FormWidget& form);
};

class frmListEntry final : public Window<frmListEntryControls> {
public:
    explicit frmListEntry(Program& program) : Window(program, "frmListEntry") {}

private:
    void connectControls(frmListEntryControls&) override {}
};
