#pragma once

#include "app/Program.h"
#include "platform/Controls.h"

struct frmListEntryControls {
    explicit frmListEntryControls(platform::FormWidget& form);

    platform::Shape* border;   // the thin fixed border
    platform::Label* Label1;   // caption strip "PlayList Entry"
    platform::Label* Label2;   // "OK"
    platform::TextBox* Text1;  // the entry's path; editable, never read back
};

// The playlist-entry window: shows the selected entry's path until its "OK" is clicked.
class frmListEntry final : public Window<frmListEntryControls> {
public:
    explicit frmListEntry(Program& program) : Window(program, "frmListEntry") {}

    // Touching any of these loads the window, hidden.
    platform::Label& Label1() { return *ui().Label1; }
    platform::Label& Label2() { return *ui().Label2; }
    platform::TextBox& Text1() { return *ui().Text1; }

    void Label2_Click();

private:
    void connectControls(frmListEntryControls& controls) override;
};
