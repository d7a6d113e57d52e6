// The three popup menus of the playlist window and their program commands.

#include "playlist/PlaylistFixture.h"

namespace {

// A flat copy of one menu item, so that a whole menu can be compared with a literal table. The
// defaults describe an enabled, unticked item at the top level, so a table row spells out only
// what differs: {"mnuFileEdit", "Edit File", false, false, 1} is a disabled item inside a
// sub-menu.
struct Row {
    QString name;
    QString caption;
    bool enabled = true;
    bool checked = false;
    int depth = 0;  // 1: inside the sub-menu above it

    // Compares all five fields, so a table also fails on a wrong tick or a wrong nesting depth,
    // not just on a wrong name or caption.
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row. A
// failing comparison then prints rows such as mnuFileEdit "Edit File" disabled depth 1.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name.toStdString() << " \"" << row.caption.toStdString() << "\""
         << (row.enabled ? "" : " disabled") << (row.checked ? " ticked" : "") << " depth " << row.depth;
}

// Walks the tree depth first and appends each parent before its children. A sub-menu's rows
// therefore follow directly below the item that opens it, one depth higher, and the tables depend
// on that order. The menu passed in gets no row of its own.
void flatten(const platform::MenuItem& menu, int depth, std::vector<Row>& rows) {
    for (const auto& child : menu.children) {
        rows.push_back({child->Name, child->Caption, child->Enabled, child->Checked, depth});
        flatten(*child, depth + 1, rows);
    }
}

std::vector<Row> rowsOf(const platform::MenuItem& menu) {
    std::vector<Row> rows;
    flatten(menu, 0, rows);
    return rows;
}

}  // namespace

// Loads the playlist window without showing it, which is enough to read its menus and run their
// commands. Tests that send mouse presses to the list show the window themselves.
class Menus : public PlaylistFixture {
protected:
    void SetUp() override { list().Load(); }
    // A command chosen from a menu popped up as its owner would pop it up.
    void choose(platform::MenuItem& menu, const QString& item) {
        // The choice has to be in place before popup is called, because the chosen command has
        // already run when popup returns. The tests check its effects on the very next line.
        popupMenus.choices = {item};
        program->platform.popupMenus.popup(menu);
    }
};

// The three rows of depth 1 are the children of mnuFileFileSub. The separators are compared too,
// under their own names and with "-" as caption.
TEST_F(Menus, EntryMenu) {
    const std::vector<Row> expected{
        {"mnuFilePlay", "Play"},
        {"mnuFileStop", "Stop"},
        {"dia1", "-"},
        {"mnuFileRemove", "Remove"},
        {"mnuFileClearPlaylist", "Clear Playlist"},
        {"dia2", "-"},
        {"mnuFileFileSub", "File"},
        {"mnuFileFileInfo", "File Info", true, false, 1},
        {"mnuFileEdit", "Edit File", false, false, 1},
        {"mnuFilePlaylistInfo", "Playlist Entry", true, false, 1},
        {"mnuFileGetMp3s", "Get Mp3s"},
        {"fggf", "-"},
        {"mnuSkins1", "Skins"},
    };
    EXPECT_EQ(rowsOf(list().mnuFile()), expected);
}

TEST_F(Menus, ProgramMenu) {
    const std::vector<Row> expected{
        {"mnuFile2About", "Sorvel Mp3 Player"},
        {"diaFile2", "-"},
        {"mnuFile2Contact", "Contact Us"},
        {"mnuFile2Chk4Upds", "Check For Updates", false},
        {"mnuFileWeb", "Get Free Source Code.."},
        {"dia0", "-"},
        {"mnuFile2Exit", "Exit"},
    };
    EXPECT_EQ(rowsOf(list().mnuFile2()), expected);
    // Row has no field for the shortcut, so the table above can't cover it.
    EXPECT_EQ(list().mnuFile2().find("mnuFile2Exit")->Shortcut, "Ctrl+F4");
}

// This is the design state that every load must bring back: of all these items only Main Window
// starts ticked, while Playlist and Equalizer start without a tick.
TEST_F(Menus, MainMenu) {
    const std::vector<Row> expected{
        {"nothing", "Sorvel Mp3 Player"},
        {"sep3", "-"},
        {"mnuFile3Play", "Play"},
        {"mnuFile3PlayFile", "File", true, false, 1},
        {"mnuFile3PlayDir", "Dir", true, false, 1},
        {"mnuFile3PlayLocation", "Location", false, false, 1},
        {"mnuFile3PlayCd", "Audio CD:", true, false, 1},
        {"sep1", "-"},
        {"mnuMainWindow", "Main Window", true, true},
        {"mnuPlaylist", "Playlist"},
        {"mnuEqualizer", "Equalizer"},
        {"sep2", "-"},
        {"mnuFile3Options", "Options"},
        {"mnuOptionsSkins", "Change Skin", true, false, 1},
        {"mnuSettings", "Settings", true, false, 1},
        {"mnuGetMp3s", "Get Mp3s", true, false, 1},
        {"mnuPlayback", "Playback", false},
        {"sep", "-"},
        {"mnuGetOut", "Exit"},
    };
    EXPECT_EQ(rowsOf(list().mnuFile3()), expected);
}

// Changes ticks and counters away from their starting values, one even and one odd count, and
// expects a reload to undo all of it. The counters go back to 1, not 0, and the toggling commands
// depend on that start.
TEST_F(Menus, EveryLoadRestoresTheDesignStateAndTheCounters) {
    list().mnuPlaylist().Checked = true;
    list().mnuEqualizer().Checked = true;
    list().mnuFile3().find("mnuMainWindow")->Checked = false;
    list().PlaylistClicks = 6;
    list().EqualizerClicks = 9;
    list().Unload();
    list().Load();
    EXPECT_FALSE(list().mnuPlaylist().Checked);
    EXPECT_FALSE(list().mnuEqualizer().Checked);
    EXPECT_TRUE(list().mnuFile3().find("mnuMainWindow")->Checked);
    EXPECT_EQ(list().PlaylistClicks, 1);
    EXPECT_EQ(list().EqualizerClicks, 1);
}

TEST_F(Menus, RightPressOnTheListPopsUpTheEntryMenuAndKeepsTheSelection) {
    list().Show();
    queueOf({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    ASSERT_TRUE(list().List1().setListIndex(0));
    platform::ListBox& list1 = list().List1();
    // The press lands on the third row while the first is selected, so the entry that disappears
    // tells which of the two the menu command used.
    const QPoint overThird = list1.visualItemRect(list1.item(2)).center();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        QTest::mousePress(list1.viewport(), button, {}, QPoint(2, list1.viewport()->height() - 2));
        QTest::mouseRelease(list1.viewport(), button, {}, QPoint(2, list1.viewport()->height() - 2));
    }
    EXPECT_TRUE(popupMenus.popped.empty());

    // Selected again, so that the left and middle presses above can't influence which entry is
    // removed.
    ASSERT_TRUE(list1.setListIndex(0));
    popupMenus.choices = {"mnuFileRemove"};
    // The menu pops up and its command runs inside the press itself, so no release is needed
    // before the checks.
    QTest::mousePress(list1.viewport(), Qt::RightButton, {}, overThird);
    EXPECT_EQ(popupMenus.popped, std::vector<QString>{"mnuFile"});
    // The entry selected before the press went, not the one under the pointer.
    EXPECT_EQ(titles(), (QStringList{"b.mp3", "c.mp3"}));
    EXPECT_EQ(paths(), (QStringList{"/m/b.mp3", "/m/c.mp3"}));
}

TEST_F(Menus, PlayAndStopFromTheEntryMenu) {
    queueOf({"/m/a.mp3"});
    ASSERT_TRUE(list().List1().setListIndex(0));
    // Drops whatever the player was told during the set-up, so that the log holds only what the
    // menu commands cause.
    player->calls.clear();
    choose(list().mnuFile(), "mnuFilePlay");
    EXPECT_EQ(player->calls, (QStringList{"open /m/a.mp3", "play"}));

    ASSERT_TRUE(program->frmMain.Slider1().setValue(0));
    program->frmMain.lblTime().setCaption("00:07");
    choose(list().mnuFile(), "mnuFileStop");
    // The log was not cleared in between, so Stop adds exactly one call to the two that Play made.
    EXPECT_EQ(player->calls, (QStringList{"open /m/a.mp3", "play", "stop"}));
    EXPECT_EQ(program->frmMain.lblTime().Caption(), "00:07");  // left to the position timer
}

// Without a selection the window still opens, with an empty title. The second choice comes while
// the window is already visible and must refresh the label all the same.
TEST_F(Menus, FileInfoShowsTheFileInformationWindowWithTheSelectedTitle) {
    queueOf({"/m/a.mp3"});
    choose(list().mnuFile(), "mnuFileFileInfo");
    EXPECT_TRUE(program->mp3Info.Visible());
    EXPECT_EQ(program->mp3Info.Label2().Caption(), "");

    ASSERT_TRUE(list().List1().setListIndex(0));
    choose(list().mnuFile(), "mnuFileFileInfo");
    EXPECT_EQ(program->mp3Info.Label2().Caption(), "a.mp3");
}

TEST_F(Menus, ItemsThatOpenOtherWindows) {
    struct Case {
        // A pointer to the member function that returns the menu, so that one table can cover all
        // three menus.
        platform::MenuItem& (frmList::*menu)();
        QString item;
        platform::Form& window;
    } cases[] = {
        {&frmList::mnuFile2, "mnuFile2About", program->frmAbout},
        {&frmList::mnuFile3, "nothing", program->frmAbout},
        {&frmList::mnuFile, "mnuFileGetMp3s", program->Form2},
        {&frmList::mnuFile3, "mnuGetMp3s", program->Form2},
        {&frmList::mnuFile, "mnuSkins1", program->frmSkin},
        {&frmList::mnuFile3, "mnuOptionsSkins", program->frmSkin},
        {&frmList::mnuFile3, "mnuFile3PlayDir", program->Form1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        // Several windows occur twice in the table. Without this, frmAbout would still be visible
        // from the first case and the second would pass even if its command did nothing.
        c.window.Unload();
        // The inner parentheses are needed because a call binds more tightly than the .* operator.
        choose((list().*c.menu)(), c.item);
        EXPECT_TRUE(c.window.Visible());
    }
}

TEST_F(Menus, ContactAndSourceCodeGoToTheShell) {
    choose(list().mnuFile2(), "mnuFile2Contact");
    choose(list().mnuFile2(), "mnuFileWeb");
    // An assertion rather than an expectation, since the lines below index both elements.
    ASSERT_EQ(shell.opened.size(), 2u);
    EXPECT_TRUE(shell.opened[0].startsWith("mailto:"));
    EXPECT_EQ(shell.opened[0], "mailto:" + frmList::ContactMailAddress);
    EXPECT_TRUE(shell.opened[1].startsWith("https://"));
    for (const QString& address : shell.opened) EXPECT_TRUE(platform::isOpenableAddress(address));
}

TEST_F(Menus, ItemsWithoutACommandChangeNothing) {
    queueOf({"/m/a.mp3"});
    for (const char* item : {"mnuFile3PlayCd", "mnuSettings"}) choose(list().mnuFile3(), item);
    EXPECT_EQ(paths(), QStringList{"/m/a.mp3"});
    EXPECT_FALSE(ended);
    // The playlist window itself is not in this list, because SetUp has loaded it.
    for (platform::Form* window : std::initializer_list<platform::Form*>{
             &program->frmAbout, &program->Form1, &program->Form2, &program->frmSkin, &program->mp3Info,
             &program->frmListEntry, &program->Equalizer})
        EXPECT_FALSE(window->isLoaded()) << window->Name().toStdString();
}

// Each click on one of these menu items raises its counter, and the parity decides: an even count
// shows the window, an odd one ends it. From the starting value 1 the first click gives 2 and
// shows, the second gives 3 and ends.
class Toggles : public PlaylistFixture {
protected:
    void SetUp() override { list().Load(); }
    void choosePlaylist() {
        popupMenus.choices = {"mnuPlaylist"};
        // Fetches the menu from list() for each click, so no reference to it is held across the
        // reload that the second click causes.
        program->platform.popupMenus.popup(list().mnuFile3());
    }
};

TEST_F(Toggles, FirstPlaylistClickShowsSecondEndsAndTheWindowComesBackHidden) {
    queueOf({"/m/a.mp3", "/m/b.mp3"});
    choosePlaylist();
    EXPECT_TRUE(list().mnuPlaylist().Checked);
    EXPECT_TRUE(list().Visible());
    EXPECT_EQ(program->frmMain.Check1().Value(), 1);
    // Showing the playlist saves nothing; the files appear only when the next click ends the
    // window.
    EXPECT_FALSE(fileExists("load1.lst"));

    // The "PL" box's untick ends this window and loads it again while the menu's handler runs.
    QPointer<QWidget> before = &list().widget();
    choosePlaylist();
    EXPECT_EQ(program->frmMain.Check1().Value(), 0);
    EXPECT_EQ(fileBytes("load1.lst"), "/m/a.mp3\r\n/m/b.mp3\r\n");
    EXPECT_EQ(fileBytes("load2.lst"), "/m/a.mp3\r\n/m/b.mp3\r\n");  // written again after the reload
    ASSERT_TRUE(list().isLoaded());
    EXPECT_NE(&list().widget(), before.data());
    EXPECT_FALSE(list().Visible());
    EXPECT_FALSE(list().mnuPlaylist().Checked);
    // The reload has put the counter back to 1 instead of leaving it at 3, so the next click gives
    // 2 and shows the window again.
    EXPECT_EQ(list().PlaylistClicks, 1);
    EXPECT_EQ(program->Module1.PlaylistShown, -1);
    EXPECT_EQ(paths(), (QStringList{"/m/a.mp3", "/m/b.mp3"}));
    // The old widget may outlive the reload, since the menu handler was still running at that
    // point. The QPointer turns null when the widget is destroyed, which must have happened once
    // settle() is done.
    settle();
    EXPECT_FALSE(before);

    choosePlaylist();  // the cycle starts again
    EXPECT_TRUE(list().Visible());
    EXPECT_TRUE(list().mnuPlaylist().Checked);
}

TEST_F(Toggles, AfterThePlBoxShowedThePlaylistTheNextClickRepeatsTheTick) {
    program->frmMain.Check1().setValue(1);
    ASSERT_TRUE(list().mnuPlaylist().Checked);
    // The box ticked the menu item but left the counter odd, so this click makes it even and asks
    // for the window that is already open. Only the following click reaches an odd count and ends
    // it.
    choosePlaylist();
    EXPECT_TRUE(list().Visible());
    EXPECT_TRUE(list().mnuPlaylist().Checked);
    EXPECT_TRUE(list().isLoaded());
    choosePlaylist();
    EXPECT_FALSE(list().Visible());
    EXPECT_TRUE(fileExists("load1.lst"));
}

TEST_F(Toggles, EqualizerClicksOpenAndEndTheEqualizer) {
    popupMenus.choices = {"mnuEqualizer"};
    program->platform.popupMenus.popup(list().mnuFile3());
    EXPECT_TRUE(list().mnuEqualizer().Checked);
    EXPECT_TRUE(program->Equalizer.Visible());
    EXPECT_EQ(program->frmMain.Check2().Value(), 1);

    // One popup uses up the choice, so it has to be set again for the second.
    popupMenus.choices = {"mnuEqualizer"};
    program->platform.popupMenus.popup(list().mnuFile3());
    EXPECT_FALSE(list().mnuEqualizer().Checked);
    EXPECT_FALSE(program->Equalizer.isLoaded());
    EXPECT_EQ(program->Module1.EqualizerOpen, 0);
    EXPECT_EQ(program->frmMain.Check2().Value(), 0);
    EXPECT_TRUE(list().isLoaded());
}

TEST_F(Toggles, TheTickFollowsTheCountersParityPastTheLargestCount) {
    // The largest value of a signed 16-bit count. The next one is 32768, or -32768 if it wraps,
    // and both are even, so the tick comes on.
    list().PlaylistClicks = 32767;
    list().mnuPlaylist_Click();  // the next count is even, however it is written
    EXPECT_TRUE(list().mnuPlaylist().Checked);
    EXPECT_TRUE(list().Visible());
    // Now the count is 32769 or, wrapped, -32767. The remainder of a negative odd number by 2 is
    // -1 in C++, so a test for oddness must not compare with 1.
    list().mnuPlaylist_Click();
    EXPECT_FALSE(list().mnuPlaylist().Checked);
}

// Starts with two queued entries and an open equalizer, so that each way out shows whether it
// saves the queue and whether it ends the other window.
class Ending : public PlaylistFixture {
protected:
    void SetUp() override {
        list().Load();
        queueOf({"/m/a.mp3", "/m/b.mp3"});
        program->Equalizer.Show();
    }
    // The end of the program is only recorded in "ended", which lets the checks run afterwards.
    // The two files differ on this way out: load1.lst gets the full paths and load2.lst the bare
    // titles.
    void exitThrough(platform::MenuItem& menu, const QString& item) {
        popupMenus.choices = {item};
        program->platform.popupMenus.popup(menu);
        EXPECT_TRUE(ended);
        EXPECT_EQ(fileBytes("load1.lst"), "/m/a.mp3\r\n/m/b.mp3\r\n");
        EXPECT_EQ(fileBytes("load2.lst"), "a.mp3\r\nb.mp3\r\n");
        EXPECT_FALSE(program->Equalizer.isLoaded());
        EXPECT_EQ(program->Module1.EqualizerOpen, 0);
        EXPECT_TRUE(program->frmMain.isLoaded());  // ended without the main window's unload
    }
};

TEST_F(Ending, ProgramMenuExitSavesTheQueueAndEndsAtOnce) { exitThrough(list().mnuFile2(), "mnuFile2Exit"); }

TEST_F(Ending, MainMenuExitSavesTheQueueAndEndsAtOnce) { exitThrough(list().mnuFile3(), "mnuGetOut"); }

TEST_F(Ending, MainWindowEndsAtOnceAndWritesNothing) {
    // An older file with other content makes any write visible: saving the queue would replace
    // this line with the two entries from SetUp.
    writeFile("load1.lst", "/m/old.mp3\r\n");
    popupMenus.choices = {"mnuMainWindow"};
    program->platform.popupMenus.popup(list().mnuFile3());
    EXPECT_TRUE(ended);
    EXPECT_EQ(fileBytes("load1.lst"), "/m/old.mp3\r\n");
    EXPECT_FALSE(fileExists("load2.lst"));
}

TEST_F(Ending, CtrlF4InThePlaylistWindowIsTheProgramMenusExit) {
    list().Show();
    list().widget().activateWindow();
    // Activation is asynchronous and a window shortcut needs the active window, so the key must
    // not be sent before this wait succeeds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list().widget()));
    // The key goes to the list, not to the window, and no menu is open: the shortcut has to work
    // from a child that has the focus.
    QTest::keyClick(&list().List1(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(ended);
    EXPECT_EQ(fileBytes("load1.lst"), "/m/a.mp3\r\n/m/b.mp3\r\n");
}
