#include "playlist/Form1.h"

#include "playlist/frmList.h"

Form1Controls::Form1Controls(platform::FormWidget& form) {
    form.setWindowTitle("Add Dir");
    platform::place(form, 5940, 3915, 4590, 4680);
    form.setFixedSize(form.size());

    Drive1 = new platform::DriveListBox(&form);
    platform::place(*Drive1, 120, 240, 4335, 315);
    Dir1 = new platform::DirListBox(&form);
    platform::place(*Dir1, 120, 600, 4335, 3465);
    File1 = new platform::FileListBox(&form, "*.mp3");
    platform::place(*File1, 1320, 1560, 1695, 1455);
    File1->hide();
    for (QWidget* list : std::initializer_list<QWidget*>{Drive1, Dir1}) list->setFont(platform::toQFont({}));
    Command1 = new platform::CommandButton(&form);
    Command1->setCaption("OK");
    platform::place(*Command1, 1920, 4200, 1095, 375);
    Command2 = new platform::CommandButton(&form);
    Command2->setCaption("CANCEL");
    platform::place(*Command2, 3120, 4200, 1095, 375);
}

// A title bar and a fixed thin border, without control box, minimise or maximise box.
Qt::WindowFlags Form1::windowFlags() const {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void Form1::connectControls(Form1Controls& controls) {
    QObject::connect(controls.Drive1, &platform::DriveListBox::Change, [this] { Drive1_Change(); });
    QObject::connect(controls.Command1, &platform::CommandButton::Click, [this] { Command1_Click(); });
    QObject::connect(controls.Command2, &platform::CommandButton::Click, [this] { Command2_Click(); });
}

void Form1::Show() {
    const bool shown = isLoaded() && Visible();
    platform::Form::Show();
    if (shown) ZOrder();
}

void Form1::Drive1_Change() {
    // A drive that cannot be opened leaves the folder list where it was.
    (void)Dir1().setPath(platform::currentFolderOn(Drive1().Drive()));
}

void Form1::Command1_Click() {
    const QString folder = Dir1().Path();
    if (!File1().setPath(folder)) {
        // The folder went away or became unreadable after it was chosen.
        program.platform.messageBoxes.show("The folder \"" + folder + "\" cannot be read. Nothing was added.",
                                           "Error", platform::MessageButtons::OK,
                                           platform::MessageIcon::None);
        Unload();
        return;
    }
    platform::FileListBox& files = File1();
    if (files.ListCount() == 0) {
        program.platform.messageBoxes.show("No files were found in specific folder", "Error",
                                           platform::MessageButtons::OK, platform::MessageIcon::None);
    } else {
        platform::ListBox& titles = program.frmList.List1();
        platform::ListBox& paths = program.frmList.List2();
        for (int i = 0; i < files.ListCount(); ++i) {
            // A full queue takes no more; the two lists always hold the same number of entries.
            if (!titles.AddItem(files.List(i)) || !paths.AddItem(platform::joinPath(folder, files.List(i))))
                break;
        }
    }
    Unload();
}

void Form1::Command2_Click() { Unload(); }
