#pragma once

#include "app/Program.h"
#include "platform/Controls.h"

struct frmMainControls {
    explicit frmMainControls(platform::FormWidget& form);
};

// The main window: the start-up window and the only owner of the media player.
class frmMain final : public Window<frmMainControls> {
public:
    explicit frmMain(Program& program) : Window(program, "frmMain") {}

    // Settings pair of this window.
    QString KeyName;
    QString KeyValue;

private:
    void connectControls(frmMainControls&) override {}
    void Form_Load() override;
};
