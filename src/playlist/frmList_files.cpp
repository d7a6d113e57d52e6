// Adding MP3 files and folders, and loading and saving playlist files (".lis").

#include "app/Forms.h"
#include "playlist/PlaylistFile.h"
#include "playlist/frmList.h"

// ---- Adding files and folders: new entries go to the end, the selection stays.

void frmList::addChosenFile(std::optional<int> flags) {
    // A cancel, or any failure, ends the command without a message.
    const std::optional<platform::ChosenFile> chosen =
        platform::ChooseMp3File(program.frmMain.CommonDialog1(), flags);
    if (!chosen) return;
    if (!List_Add(List1(), chosen->title)) return;
    if (!List_Add(List2(), chosen->path)) return;
    Show();
}

void frmList::addFileSub_Click() {
    addFileSub().hide();
    addDirSub().hide();
    addChosenFile(std::nullopt);
}

void frmList::mnuFile3PlayFile_Click() { addChosenFile(0); }

void frmList::showDirDialog() {
    // Asked again while open, the dialog only comes to the front, with what was chosen so far.
    program.Form1.Show();
    program.Form1.ZOrder();
}

void frmList::addDirSub_Click() {
    showDirDialog();
    addFileSub().hide();
    addDirSub().hide();
}

void frmList::mnuFile3PlayDir_Click() { showDirDialog(); }

// ---- Playlist files

void frmList::Command7_Click() {
    Command7().hide();
    Command8().hide();
    platform::CommonDialog& dialog = CommonDialog2();
    dialog.DialogTitle = "Load PlayList.";
    dialog.MaxFileSize = 16384;
    dialog.FileName = "";
    dialog.Filter = "list Files|*.lis";
    // A cancel leaves the empty preset name.
    if (!dialog.ShowOpen() || dialog.FileName.isEmpty()) return;

    const PlaylistFileRead read = loadPlaylistFile(dialog.FileName);
    bool failed = read.failed;
    for (const QString& field : read.fields) {
        if (!List_Add(List1(), field) || !List_Add(List2(), field)) {
            failed = true;
            break;
        }
    }
    // What was appended before a failure stays in the queue.
    if (failed) program.platform.messageBoxes.show("File Not Found", "Error");
}

void frmList::Command8_Click() {
    Command7().hide();
    Command8().hide();
    platform::CommonDialog& dialog = CommonDialog2();
    dialog.DialogTitle = "";  // the system's own title for saving
    dialog.FileName = "mylist.lis";
    dialog.Filter = "lis Files (*.lis)|*.lis";
    // The file-name buffer is whatever the last load of this window's lifetime left.
    if (!dialog.ShowSave() || dialog.Cancelled()) return;

    QStringList paths;
    for (int i = 0; i < List2().ListCount(); ++i) paths << List2().List(i);
    // A file that cannot be written keeps what it held; no message.
    savePlaylistFile(paths, dialog.FileName);
}
