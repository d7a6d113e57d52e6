#pragma once

#include "app/Program.h"
#include "platform/Controls.h"
#include "platform/DriveDirFile.h"

struct Form1Controls {
    explicit Form1Controls(platform::FormWidget& form);

    platform::DriveListBox* Drive1;
    platform::DirListBox* Dir1;
    platform::FileListBox* File1;  // never visible: the chosen folder's "*.mp3" files
    platform::CommandButton* Command1;
    platform::CommandButton* Command2;
};

// The add-folder dialog: appends every "*.mp3" file of one folder, without sub-folders, to the end of
// the playlist. Modeless; each load starts at the process's current folder.
class Form1 final : public Window<Form1Controls> {
public:
    explicit Form1(Program& program) : Window(program, "Form1") {}

    // Asked to show while it is shown, the dialog only comes to the front, as it was.
    void Show();

    platform::DriveListBox& Drive1() { return *ui().Drive1; }
    platform::DirListBox& Dir1() { return *ui().Dir1; }
    platform::FileListBox& File1() { return *ui().File1; }
    platform::CommandButton& Command1() { return *ui().Command1; }
    platform::CommandButton& Command2() { return *ui().Command2; }

    void Drive1_Change();
    // "OK"
    void Command1_Click();
    // "CANCEL"
    void Command2_Click();

private:
    Qt::WindowFlags windowFlags() const override;
    void connectControls(Form1Controls& controls) override;
};
