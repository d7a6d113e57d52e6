// The program's menus as the user reaches them: presses on the main window's surfaces and on the
// playlist, and the commands of the items they offer.

#include "integration/WholeProgram.h"

// A test puts the wanted item into popupMenus.choices before it presses, because the menu is
// answered while the press and release are handled. Afterwards popupMenus.popped tells which menus
// came up.
class ProgramMenus : public WholeProgram {
protected:
    // The release repeats the button and the point of the press, so no button is still held when
    // the next step starts.
    void pressAndRelease(QWidget& surface, Qt::MouseButton button, std::optional<QPoint> at = std::nullopt) {
        pressOn(surface, button, at);
        releaseOn(surface, button, at);
    }
    // The point is the one of the "background" row below, where a right press raises mnuFile3, so
    // the item is looked for in that menu.
    void chooseFromMainMenu(const QString& item) {
        popupMenus.choices = {item};
        pressAndRelease(main().widget(), Qt::RightButton, QPoint{3, 60});
    }
};

// Each row gets a right, a middle and, where harmless, a left press. Surfaces with "" in both
// columns must raise nothing at all.
TEST_F(ProgramMenus, PressesOnTheMainWindowPopUpThePlaylistWindowsMenus) {
    struct Case {
        const char* name;
        std::function<QWidget&(frmMain&)> surface;
        std::optional<QPoint> at;
        const char* left;  // the menu a left press pops up, "" for none
        const char* right;
    } cases[] = {
        {"background", [](frmMain& m) -> QWidget& { return m.widget(); }, QPoint{3, 60}, "", "mnuFile3"},
        {"Label1", [](frmMain& m) -> QWidget& { return m.Label1(); }, {}, "", "mnuFile3"},
        {"Label2", [](frmMain& m) -> QWidget& { return m.Label2(); }, {}, "", "mnuFile3"},
        {"lblTime", [](frmMain& m) -> QWidget& { return m.lblTime(); }, {}, "", "mnuFile3"},
        {"Text2", [](frmMain& m) -> QWidget& { return m.Text2(); }, {}, "", "mnuFile3"},
        {"Text6", [](frmMain& m) -> QWidget& { return m.Text6(); }, QPoint{4, 4}, "", "mnuFile3"},
        {"Label5", [](frmMain& m) -> QWidget& { return m.Label5(); }, {}, "mnuFile2", "mnuFile2"},
        {"cmdplay", [](frmMain& m) -> QWidget& { return m.cmdplay(); }, {}, "", ""},
        {"Check1", [](frmMain& m) -> QWidget& { return m.Check1(); }, {}, "", ""},
        {"HScroll2", [](frmMain& m) -> QWidget& { return m.HScroll2(); }, {}, "", ""},
        {"Slider1", [](frmMain& m) -> QWidget& { return m.Slider1(); }, {}, "", ""},
        {"Label3", [](frmMain& m) -> QWidget& { return m.Label3(); }, {}, "", ""},
        {"Text4", [](frmMain& m) -> QWidget& { return m.Text4(); }, {}, "", ""},
        {"Text5", [](frmMain& m) -> QWidget& { return m.Text5(); }, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh program for each row keeps a playlist window loaded by an earlier row from
        // satisfying the isLoaded check at the end.
        restartProgram();
        main().Text6().setLeft(1800);
        // Turns "" into an empty list, so such a row demands that no menu came up. A name becomes
        // a list of one, so a menu popped up twice fails as well.
        const auto popped = [&](const char* menu) {
            return *menu ? std::vector<QString>{menu} : std::vector<QString>{};
        };
        pressAndRelease(c.surface(main()), Qt::RightButton, c.at);
        EXPECT_EQ(popupMenus.popped, popped(c.right)) << "right";
        // The record grows with every press. Left uncleared, Label5 would show mnuFile2 twice
        // after the middle press and fail against a list of one.
        popupMenus.popped.clear();
        // The middle button is held to the left column: Label5 raises mnuFile2 for it, while the
        // background, which answers a right press, stays silent.
        pressAndRelease(c.surface(main()), Qt::MiddleButton, c.at);
        EXPECT_EQ(popupMenus.popped, popped(c.left)) << "middle";
        popupMenus.popped.clear();
        // A left click would tick the box or minimise the window.
        if (std::string(c.name) != "Check1" && std::string(c.name) != "Label3") {
            pressAndRelease(c.surface(main()), Qt::LeftButton, c.at);
            EXPECT_EQ(popupMenus.popped, popped(c.left)) << "left";
        }
        // Rows without a menu are skipped because they prove nothing here: a click on cmdplay, for
        // example, also loads the playlist hidden, in order to play.
        if (*c.left || *c.right) {
            // Popping up a menu of the playlist window loaded it, hidden.
            EXPECT_TRUE(list().isLoaded());
            EXPECT_FALSE(list().Visible());
        }
    }
}

TEST_F(ProgramMenus, ARightPressOnTheListPopsUpTheEntryMenuForTheSelectedEntry) {
    clickOn(main().Check1());
    queueOf({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    platform::ListBox& list1 = list().List1();
    clickOn(*list1.viewport(), list1.visualItemRect(list1.item(0)).center());
    ASSERT_EQ(list().List2().ListIndex(), 0);

    popupMenus.choices = {"mnuFilePlaylistInfo"};
    // The press lands on the third row while the first is selected. The index staying 0 and the
    // window showing "/m/a.mp3" prove that the menu acts on the selection and not on the row under
    // the pointer.
    pressOn(*list1.viewport(), Qt::RightButton, list1.visualItemRect(list1.item(2)).center());
    releaseOn(*list1.viewport(), Qt::RightButton, list1.visualItemRect(list1.item(2)).center());

    EXPECT_EQ(popupMenus.popped, std::vector<QString>{"mnuFile"});
    EXPECT_EQ(list1.ListIndex(), 0);
    EXPECT_TRUE(program->frmListEntry.Visible());
    EXPECT_EQ(program->frmListEntry.Text1().Text(), "/m/a.mp3");
}

TEST_F(ProgramMenus, ItemsWithoutACommandChangeNothing) {
    // Written before Check1 opens the playlist, since loading that window is what restores the
    // queue from this file.
    writeFile("load1.lst", "/m/a.mp3\r\n");
    main().Move(1500, 3000);
    clickOn(main().Check1());
    ASSERT_TRUE(list().List1().setListIndex(0));
    const QPoint placed = list().widget().pos();
    // Cleared last, so that a single call made by one of the items below is enough to fail the
    // check.
    player->calls.clear();

    // Two can be chosen and do nothing; the disabled ones cannot be chosen.
    for (const char* item : {"mnuFile3PlayCd", "mnuSettings", "mnuFile3PlayLocation", "mnuPlayback"})
        chooseFromMainMenu(item);
    // This item belongs to mnuFile2, which only Label5 raises here, and the next one to the
    // playlist's entry menu, so each needs its own surface.
    popupMenus.choices = {"mnuFile2Chk4Upds"};
    pressAndRelease(main().Label5(), Qt::LeftButton);
    popupMenus.choices = {"mnuFileEdit"};
    pressAndRelease(*list().List1().viewport(), Qt::RightButton, QPoint{3, 3});

    EXPECT_FALSE(ended);
    EXPECT_TRUE(player->calls.isEmpty());
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(messageBoxes.shown.empty());
    EXPECT_TRUE(fileDialogs.shown.empty());
    EXPECT_EQ(items(list().List2()), QStringList{"/m/a.mp3"});
    EXPECT_EQ(list().List1().ListIndex(), 0);
    EXPECT_TRUE(list().Visible());
    EXPECT_EQ(list().widget().pos(), placed);
    EXPECT_TRUE(list().mnuPlaylist().Checked);
    EXPECT_FALSE(list().mnuEqualizer().Checked);
    EXPECT_EQ(list().PlaylistClicks, 1);
    EXPECT_EQ(list().EqualizerClicks, 1);
    EXPECT_EQ(main().Check1().Value(), 1);
    EXPECT_EQ(main().Check2().Value(), 0);
    // The playlist is absent from this list because Check1 opened it; its state is checked above.
    for (platform::Form* window : std::initializer_list<platform::Form*>{
             &program->frmAbout, &program->Form1, &program->Form2, &program->frmSkin, &program->mp3Info,
             &program->frmListEntry, &program->Equalizer})
        EXPECT_FALSE(window->isLoaded()) << window->Name().toStdString();
    // Unloading the playlist writes both list files. The test made load1.lst itself, so only a
    // missing load2.lst shows that no item closed and saved the queue.
    EXPECT_FALSE(QFile::exists(programFile("load2.lst")));
    EXPECT_FALSE(QFile::exists(programFile("Myini.ini")));
}

TEST_F(ProgramMenus, ItemsOpenTheirWindowsFromWhereverTheMenuWasPoppedUp) {
    struct Case {
        const char* item;
        std::function<QWidget&(Program&)> surface;
        Qt::MouseButton button;
        std::function<platform::Form&(Program&)> window;
    } cases[] = {
        {"nothing", [](Program& p) -> QWidget& { return p.frmMain.lblTime(); }, Qt::RightButton,
         [](Program& p) -> platform::Form& { return p.frmAbout; }},
        {"mnuFile2About", [](Program& p) -> QWidget& { return p.frmMain.Label5(); }, Qt::LeftButton,
         [](Program& p) -> platform::Form& { return p.frmAbout; }},
        {"mnuOptionsSkins", [](Program& p) -> QWidget& { return p.frmMain.Text2(); }, Qt::RightButton,
         [](Program& p) -> platform::Form& { return p.frmSkin; }},
        {"mnuGetMp3s", [](Program& p) -> QWidget& { return p.frmMain.Label1(); }, Qt::RightButton,
         [](Program& p) -> platform::Form& { return p.Form2; }},
        {"mnuFile3PlayDir", [](Program& p) -> QWidget& { return p.frmMain.Label2(); }, Qt::RightButton,
         [](Program& p) -> platform::Form& { return p.Form1; }},
        // The equalizer's own menu, once the "EQ" box has opened it.
        {"mnuSkins2", [](Program& p) -> QWidget& { return p.Equalizer.widget(); }, Qt::RightButton,
         [](Program& p) -> platform::Form& { return p.frmSkin; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // frmAbout and frmSkin are each the target of two rows, so a window left open by the first
        // would let the second pass without its menu working.
        restartProgram();
        // Needed by the mnuSkins2 row, which presses on the equalizer itself. The other rows do it
        // too, and so show that their items leave the equalizer open.
        clickOn(main().Check2());
        popupMenus.choices = {c.item};
        pressAndRelease(c.surface(*program), c.button, QPoint{3, 3});
        // A chosen item is taken off the list, so an empty list shows that a menu really offered
        // it.
        EXPECT_TRUE(popupMenus.choices.empty());
        EXPECT_TRUE(c.window(*program).Visible());
        EXPECT_TRUE(program->Equalizer.Visible());
    }
}
