#pragma once

#include "app/Program.h"
#include "platform/CommonDialog.h"
#include "platform/Controls.h"
#include "platform/Menu.h"

#include <QShortcut>

#include <memory>
#include <optional>

struct frmListControls {
    explicit frmListControls(platform::FormWidget& form);

    platform::TextBox* txtLoad;  // carries the skin identifier; never seen
    platform::ListBox* List1;    // the entries' titles, shown
    platform::ListBox* List2;    // the entries' paths, never shown
    // The button panel: four main buttons, and over them the three fold-out pairs.
    platform::CommandButton* Command5;  // "Add"
    platform::CommandButton* cmdRem;    // "REM"
    platform::CommandButton* Command2;  // "List"
    platform::CommandButton* Command3;  // "Sel", without a command
    platform::CommandButton* addFileSub;
    platform::CommandButton* addDirSub;
    platform::CommandButton* remOne;
    platform::CommandButton* remTwo;
    platform::CommandButton* Command7;  // "Load" a playlist file
    platform::CommandButton* Command8;  // "Save" a playlist file
    // Made by each load over the program's file dialogs.
    std::unique_ptr<platform::CommonDialog> CommonDialog2;
    QShortcut* exitShortcut;  // Ctrl+F4: the program menu's "Exit"

    // The program's menus, popped up by this window and the main window.
    platform::MenuItem mnuFile{"mnuFile", "file"};
    platform::MenuItem mnuFile2{"mnuFile2", "file2"};
    platform::MenuItem mnuFile3{"mnuFile3", "file3"};
};

// The playlist window: holds the PlayQueue in List1 (titles, shown) and List2 (paths, never shown),
// carries it from one run to the next in "load1.lst" and "load2.lst", and owns the program's menus.
class frmList final : public Window<frmListControls> {
public:
    explicit frmList(Program& program) : Window(program, "frmList") {}

    // Window-level values: they survive unloads.
    QString KeyName;
    QString KeyValue;
    // Clicks on the menu items "Playlist" and "Equalizer" since the last load; their parity is the tick.
    int PlaylistClicks = 0;
    int EqualizerClicks = 0;

    // Touching any of these loads the window, hidden.
    platform::ListBox& List1() { return *ui().List1; }
    platform::ListBox& List2() { return *ui().List2; }
    platform::TextBox& txtLoad() { return *ui().txtLoad; }
    platform::CommandButton& Command5() { return *ui().Command5; }
    platform::CommandButton& cmdRem() { return *ui().cmdRem; }
    platform::CommandButton& Command2() { return *ui().Command2; }
    platform::CommandButton& Command3() { return *ui().Command3; }
    platform::CommandButton& addFileSub() { return *ui().addFileSub; }
    platform::CommandButton& addDirSub() { return *ui().addDirSub; }
    platform::CommandButton& remOne() { return *ui().remOne; }
    platform::CommandButton& remTwo() { return *ui().remTwo; }
    platform::CommandButton& Command7() { return *ui().Command7; }
    platform::CommandButton& Command8() { return *ui().Command8; }
    platform::CommonDialog& CommonDialog2() { return *ui().CommonDialog2; }
    platform::MenuItem& mnuFile() { return ui().mnuFile; }
    platform::MenuItem& mnuFile2() { return ui().mnuFile2; }
    platform::MenuItem& mnuFile3() { return ui().mnuFile3; }
    platform::MenuItem& mnuPlaylist();
    platform::MenuItem& mnuEqualizer();

    // The queue's operations. List files are read and written whole; no failure is reported: a file
    // that cannot be written keeps what it held, one that cannot be read adds nothing.
    void List_Save(platform::ListBox& TheList, const QString& Filename);
    // Appends txt as the last item; false when the list is full.
    [[nodiscard]] bool List_Add(platform::ListBox& List, const QString& txt);
    void List_Load(platform::ListBox& TheList, const QString& Filename);
    // Writes both list files, then unloads the window (loading it first if it is not loaded).
    void endTheList();

    // Selection mirror: List2 follows List1's selection.
    void List1_Click();
    void List1_DblClick();
    void List1_MouseDown(int button);
    void List1_MouseMove();
    // The playlist's play routine for the selected entry.
    void List2_DblClick();

    // Button panel.
    void Command5_Click();
    void cmdRem_Click();
    void Command2_Click();
    void Command5_MouseMove();
    void cmdRem_MouseMove();
    void addFileSub_MouseMove();
    void addDirSub_MouseMove();
    void remOne_MouseMove();
    void remTwo_MouseMove();
    void addFileSub_Click();
    void addDirSub_Click();
    void remOne_Click();
    void remTwo_Click();
    void Command7_Click();
    void Command8_Click();

    // Menu commands.
    void mnuFilePlay_Click();
    void mnuFileStop_Click();
    void mnuFileRemove_Click();
    void mnuFileClearPlaylist_Click();
    void mnuFileFileInfo_Click();
    void mnuFilePlaylistInfo_Click();
    void mnuFileGetMp3s_Click();
    void mnuSkins1_Click();
    void mnuFile2About_Click();
    void mnuFile2Contact_Click();
    void mnuFileWeb_Click();
    void mnuFile2Exit_Click();
    void nothing_Click();
    void mnuFile3PlayFile_Click();
    void mnuFile3PlayDir_Click();
    void mnuMainWindow_Click();
    void mnuPlaylist_Click();
    void mnuEqualizer_Click();
    void mnuOptionsSkins_Click();
    void mnuGetMp3s_Click();
    void mnuGetOut_Click();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload() override;
    void Form_MouseDown(int button) override;
    void Form_MouseMove(int button) override;

    // The addresses behind "Contact Us" and "Get Free Source Code..".
    static const QString ContactMailAddress;
    static const QString SourceCodeAddress;

private:
    Qt::WindowFlags windowFlags() const override;
    void connectControls(frmListControls& controls) override;
    void connectPanel(frmListControls& controls);
    void buildMenus(frmListControls& controls);

    void SaveTitles();
    QString listFile(const QString& name) const;
    void addChosenFile(std::optional<int> flags);
    void removeSelectedEntry();
    void clearQueue();
    void showDirDialog();
    void hideAllSubButtons();
};
