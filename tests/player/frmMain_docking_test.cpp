/*
 * Drives the main window with mouse events, box clicks and window state changes, and checks what
 * happens to the playlist and equalizer windows that accompany it. Window moves and popup menus go
 * to recording fakes, so a press can be judged by the names they noted. Docking and restoring are
 * steered by flags in Module1, where -1 means yes and 0 means no. Several tests call restart() for
 * each case, because a window loaded by one case would hide a failure in the next.
 */
#include "player/MainWindowFixture.h"

#include <QTest>

#include <functional>

// ---- Presses: dragging and the main window's menus

class Presses : public MainWindowFixture {
protected:
    // Sends a press without its release and compares the whole record, so a second move or an
    // extra menu fails as surely as a missing one. An empty menu name means that no menu may open.
    void pressAndExpect(const char* name, QWidget& surface, QPoint at, Qt::MouseButton button, bool moves,
                        const QString& menu) {
        windowMove.moved.clear();
        popupMenus.popped.clear();
        press(surface, button, at);
        const std::vector<QString> expectedMoves =
            moves ? std::vector<QString>{"frmMain"} : std::vector<QString>{};
        const std::vector<QString> expectedMenus =
            menu.isEmpty() ? std::vector<QString>{} : std::vector<QString>{menu};
        EXPECT_EQ(windowMove.moved, expectedMoves) << name << " button " << button;
        EXPECT_EQ(popupMenus.popped, expectedMenus) << name << " button " << button;
    }
};

TEST_F(Presses, SurfacesMoveTheWindowAndTheRightButtonOpensTheMainMenu) {
    struct Case {
        const char* name;
        QWidget* surface;
        QPoint at;
    } cases[] = {
        {"background", &main().widget(), {5, 50}}, {"Label1", &main().Label1(), {2, 2}},
        {"Label2", &main().Label2(), {2, 2}},      {"lblTime", &main().lblTime(), {2, 2}},
        {"Text2", &main().Text2(), {2, 2}},        {"Text6", &main().Text6(), {2, 2}},
    };
    // The right button does both things: it starts a window move and then opens mnuFile3. The
    // other two buttons only move the window.
    for (const Case& c : cases) {
        pressAndExpect(c.name, *c.surface, c.at, Qt::LeftButton, true, "");
        pressAndExpect(c.name, *c.surface, c.at, Qt::MiddleButton, true, "");
        pressAndExpect(c.name, *c.surface, c.at, Qt::RightButton, true, "mnuFile3");
    }
}

// Unlike the other surfaces, this label opens a menu for the left and middle buttons too, and it
// is mnuFile2 instead of mnuFile3.
TEST_F(Presses, TheTopLeftLabelOpensTheProgramMenuForEveryButton) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        pressAndExpect("Label5", main().Label5(), {2, 2}, button, true, "mnuFile2");
}

TEST_F(Presses, OtherControlsNeitherMoveTheWindowNorOpenAMenu) {
    struct Case {
        const char* name;
        QWidget* control;
        QPoint at;
    } cases[] = {
        {"cmdplay", &main().cmdplay(), {2, 2}},    {"Command1", &main().Command1(), {2, 2}},
        {"Command3", &main().Command3(), {2, 2}},  {"Command4", &main().Command4(), {2, 2}},
        {"Command5", &main().Command5(), {2, 2}},  {"Command7", &main().Command7(), {2, 2}},
        {"OptRND", &main().OptRND(), {2, 2}},      {"OptRes", &main().OptRes(), {2, 2}},
        {"Check1", &main().Check1(), {2, 2}},      {"Check2", &main().Check2(), {2, 2}},
        {"HScroll1", &main().HScroll1(), {30, 4}}, {"HScroll2", &main().HScroll2(), {30, 4}},
        {"Slider1", &main().Slider1(), {90, 4}},   {"Label3", &main().Label3(), {2, 2}},
        {"Label4", &main().Label4(), {2, 2}},      {"Text4", &main().Text4(), {2, 2}},
        {"Text5", &main().Text5(), {2, 2}},        {"Picture1 uncovered", &main().Picture1(), {5, 5}},
    };
    // Qt passes a mouse press that a widget ignores on to its parent. The test therefore also
    // shows that no press on these controls leaks through to the background, which would move the
    // window.
    for (const Case& c : cases) {
        pressAndExpect(c.name, *c.control, c.at, Qt::LeftButton, false, "");
        // Ends the left press before the right one begins, so that a slider or button is not still
        // held down.
        release(*c.control, Qt::LeftButton, c.at);
        pressAndExpect(c.name, *c.control, c.at, Qt::RightButton, false, "");
    }
}

TEST_F(Presses, BackgroundPressScrollsThePlayersFileNameThenOpensTheMenu) {
    player->fileName = "held.mp3";
    QString captionWhenMenuOpened;
    std::size_t movesWhenMenuOpened = 0;
    // The probe item runs while the menu is open, because the fake menu is told to choose it. It
    // notes the state at that moment, which proves the order: the move and the new caption come
    // before the menu.
    program->frmList.mnuFile3().add("probe", "probe", [&] {
        captionWhenMenuOpened = main().Text6().Caption();
        movesWhenMenuOpened = windowMove.moved.size();
    });
    popupMenus.choices = {"probe"};
    press(main().widget(), Qt::RightButton, {5, 50});
    EXPECT_EQ(main().Timer2().Interval(), 1);
    EXPECT_EQ(main().Text6().Caption(), "held.mp3");
    EXPECT_EQ(captionWhenMenuOpened, "held.mp3");
    EXPECT_EQ(movesWhenMenuOpened, 1u);
}

TEST_F(Presses, BackgroundPressWithNoFileBlanksTheTitle) {
    // Calls the handler directly. With no file name in the player the caption becomes empty, yet
    // the scroll timer is still set to 1.
    main().Form_MouseDown(platform::vbLeftButton);
    EXPECT_EQ(main().Text6().Caption(), "");
    EXPECT_EQ(main().Timer2().Interval(), 1);
    EXPECT_TRUE(popupMenus.popped.empty());
}

// ---- Docking

class Docking : public MainWindowFixture {};

TEST_F(Docking, MovesOverTheSurfacesDockThePlaylistLoadingItHidden) {
    struct Case {
        const char* name;
        // Stored as a function and not a pointer, because restart() replaces the windows and a
        // pointer taken earlier would be stale. The test of the other controls never restarts, so
        // it can keep plain pointers.
        std::function<QWidget&()> surface;
    } cases[] = {
        {"background", [&]() -> QWidget& { return main().widget(); }},
        {"Label1", [&]() -> QWidget& { return main().Label1(); }},
        {"Label2", [&]() -> QWidget& { return main().Label2(); }},
        {"Label5", [&]() -> QWidget& { return main().Label5(); }},
        {"lblTime", [&]() -> QWidget& { return main().lblTime(); }},
        {"Text2", [&]() -> QWidget& { return main().Text2(); }},
        {"Text6", [&]() -> QWidget& { return main().Text6(); }},
    };
    for (const Case& c : cases) {
        restart();
        program->frmMain.Show();
        hover(c.surface(), {5, 5});
        ASSERT_TRUE(program->frmList.isLoaded()) << c.name;
        EXPECT_FALSE(program->frmList.Visible()) << c.name;
        // The flag is already -1 although the playlist is hidden and its box unticked, so it must
        // not be read as "visible now".
        EXPECT_EQ(program->Module1.PlaylistShown, -1) << c.name;
        EXPECT_EQ(main().Check1().Value(), 0) << c.name;
    }
}

TEST_F(Docking, MovesOverOtherControlsDockNothing) {
    struct Case {
        const char* name;
        QWidget* control;
    } cases[] = {
        {"cmdplay", &main().cmdplay()},
        {"Command5", &main().Command5()},
        {"OptRND", &main().OptRND()},
        {"Check1", &main().Check1()},
        {"Check2", &main().Check2()},
        {"HScroll1", &main().HScroll1()},
        {"HScroll2", &main().HScroll2()},
        {"Slider1", &main().Slider1()},
        {"Label3", &main().Label3()},
        {"Label4", &main().Label4()},
        {"Text4", &main().Text4()},
        {"Text5", &main().Text5()},
        {"Picture1 uncovered", &main().Picture1()},
    };
    for (const Case& c : cases) {
        hover(*c.control, {3, 3});
        // A move with a button held reaches a widget even without mouse tracking, so this covers
        // controls that would never see the plain hover above.
        mouse(*c.control, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {3, 3});
        EXPECT_FALSE(program->frmList.isLoaded()) << c.name;
    }
}

TEST_F(Docking, CompanionsHangUnderTheMainWindowInOneColumn) {
    // Places are whole pixels of 15 twips: a left of 1005 twips is pixel 67.
    struct Case {
        std::int16_t equalizerOpen;
        int mainTop;
        int equalizerTop;  // 0: the equalizer is not touched
        int playlistTop;
    } cases[] = {{-1, 0, 1815, 3645}, {0, 0, 0, 1815}, {-1, 3000, 4815, 6645}, {0, 3000, 0, 4815}};
    for (const Case& c : cases) {
        restart();
        program->frmMain.Show();
        main().Move(1005, c.mainTop);
        if (c.equalizerOpen == -1) program->Equalizer.Load();
        // Docking goes by this flag, so the test sets it by hand instead of ticking the box.
        program->Module1.EqualizerOpen = c.equalizerOpen;
        // Both companions are first put in the corner, so the places checked below can only come
        // from the hover.
        program->frmList.Move(0, 0);
        if (c.equalizerOpen == -1) program->Equalizer.Move(0, 0);

        hover(main().widget(), {5, 50});

        EXPECT_EQ(program->frmList.Left(), 1005);
        EXPECT_EQ(program->frmList.Top(), c.playlistTop) << c.equalizerOpen << " " << c.mainTop;
        if (c.equalizerTop) {
            EXPECT_EQ(program->Equalizer.Left(), 1005);
            EXPECT_EQ(program->Equalizer.Top(), c.equalizerTop) << c.mainTop;
        } else {
            // A closed equalizer must not be loaded merely by being asked about during docking.
            EXPECT_FALSE(program->Equalizer.isLoaded());
        }
    }
}

// Only -1 and 0 are acted on. With 1 the call neither places the windows nor loads them.
TEST_F(Docking, AnyOtherFlagValueMovesNothing) {
    program->Module1.EqualizerOpen = 1;
    main().DockWindows();
    EXPECT_FALSE(program->frmList.isLoaded());
    EXPECT_FALSE(program->Equalizer.isLoaded());
}

TEST_F(Docking, OpeningTheEqualizerMovesThePlaylistDownAtTheNextMove) {
    main().Move(1005, 0);
    main().Check1().setValue(1);
    ASSERT_EQ(program->frmList.Top(), 1815);
    // The equalizer takes its place at once, but the playlist stays at 1815 until the pointer next
    // moves over a surface. Only then does it go down to 3645, and closing the equalizer works the
    // same way in reverse.
    main().Check2().setValue(1);
    EXPECT_EQ(program->Equalizer.Top(), 1815);
    EXPECT_EQ(program->frmList.Top(), 1815);
    hover(main().Label1());
    EXPECT_EQ(program->frmList.Top(), 3645);
    main().Check2().setValue(0);
    EXPECT_EQ(program->frmList.Top(), 3645);  // a gap until the next move
    hover(main().Text6());
    EXPECT_EQ(program->frmList.Top(), 1815);
}

// ---- The "PL" and "EQ" boxes, minimise, restore and close

class CompanionBoxes : public MainWindowFixture {
protected:
    std::vector<QString> unloads;

    void recordUnloads() {
        // Unloads are noted only from this call on, so tests call it after their setup. The names
        // are kept in the order the windows end.
        watchUnloads([this](platform::Form& unloaded) { unloads.push_back(unloaded.Name()); });
    }
    void clickLabel(QWidget& label) {
        // Sends both halves of a click, since these labels act as buttons: Label3 minimises and
        // Label4 closes.
        press(label, Qt::LeftButton);
        release(label, Qt::LeftButton);
    }
};

TEST_F(CompanionBoxes, TickingPLShowsThePlaylistAndTicksItsMenuItem) {
    QTest::mouseClick(&main().Check1(), Qt::LeftButton);
    ASSERT_EQ(main().Check1().Value(), 1);
    EXPECT_TRUE(program->frmList.Visible());
    EXPECT_EQ(program->Module1.PlaylistShown, -1);
    EXPECT_TRUE(program->frmList.mnuPlaylist().Checked);
}

TEST_F(CompanionBoxes, UntickingPLEndsThePlaylistAndLoadsItAgainHidden) {
    main().Check1().setValue(1);
    // The playlist is unloaded exactly once and then loaded again without being shown.
    // PlaylistShown stays -1 throughout, while the menu item loses its tick.
    recordUnloads();
    main().Check1().setValue(0);
    EXPECT_EQ(unloads, std::vector<QString>{"frmList"});
    EXPECT_TRUE(program->frmList.isLoaded());
    EXPECT_FALSE(program->frmList.Visible());
    EXPECT_FALSE(program->frmList.mnuPlaylist().Checked);
    EXPECT_EQ(program->Module1.PlaylistShown, -1);
}

TEST_F(CompanionBoxes, TickingEQShowsTheEqualizerAndUntickingEndsIt) {
    main().Check2().setValue(1);
    EXPECT_TRUE(program->Equalizer.Visible());
    EXPECT_EQ(program->Module1.EqualizerShown, -1);
    EXPECT_EQ(program->Module1.EqualizerOpen, -1);
    EXPECT_TRUE(program->frmList.mnuEqualizer().Checked);
    // Ticking EQ sets the tick on a menu item that belongs to the playlist form, and this must not
    // bring the playlist into view.
    EXPECT_FALSE(program->frmList.Visible());

    main().Check2().setValue(0);
    // In contrast to the playlist, the equalizer is not loaded again after its box is unticked,
    // and both of its flags return to 0.
    EXPECT_FALSE(program->Equalizer.isLoaded());
    EXPECT_EQ(program->Module1.EqualizerOpen, 0);
    EXPECT_EQ(program->Module1.EqualizerShown, 0);
    EXPECT_FALSE(program->frmList.mnuEqualizer().Checked);
}

TEST_F(CompanionBoxes, MinimiseHidesTickedCompanionsAndEndsTheOthersAndRestoreShowsTheHidden) {
    struct Case {
        bool playlistTicked, equalizerTicked;
    } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    // All four combinations are tried, each on a fresh program.
    for (const Case& c : cases) {
        restart();
        program->frmMain.Show();
        // An unticked box's window may still be open, as after a skin change.
        if (c.playlistTicked)
            main().Check1().setValue(1);
        else
            program->frmList.Show();
        if (c.equalizerTicked)
            main().Check2().setValue(1);
        else
            program->Equalizer.Show();
        // A place of its own, away from the docked one: 1500 and 2400 twips are pixels 100 and
        // 160. Finding the playlist there after the restore shows that it was not docked again.
        program->frmList.Move(1500, 2400);
        // Clears the record so that the click on Label3 can be shown to start no window move.
        windowMove.moved.clear();

        clickLabel(main().Label3());
        EXPECT_EQ(main().WindowState(), platform::vbMinimized);
        EXPECT_TRUE(windowMove.moved.empty());
        // A ticked companion stays loaded and is only hidden, so it keeps its state. An unticked
        // one is unloaded.
        EXPECT_EQ(program->frmList.isLoaded(), c.playlistTicked);
        if (c.playlistTicked) {
            EXPECT_FALSE(program->frmList.Visible());
        }
        EXPECT_EQ(program->Equalizer.isLoaded(), c.equalizerTicked);
        if (c.equalizerTicked) {
            EXPECT_FALSE(program->Equalizer.Visible());
        }

        main().setWindowState(platform::vbNormal);
        // isLoaded() is asked first, so Visible() is not called on a window that has been ended.
        EXPECT_EQ(program->frmList.isLoaded() && program->frmList.Visible(), c.playlistTicked);
        if (c.playlistTicked) {
            EXPECT_EQ(program->frmList.widget().pos(), QPoint(100, 160));
        }
        EXPECT_EQ(program->Equalizer.isLoaded() && program->Equalizer.Visible(), c.equalizerTicked);
    }
}

TEST_F(CompanionBoxes, RestoreFollowsTheFlagsOnly) {
    // The flags are set by hand while both boxes stay unticked, so the restore can only be
    // following the flags. It loads and shows a playlist that was not loaded before.
    program->Module1.PlaylistShown = -1;
    program->Module1.EqualizerShown = 0;
    main().setWindowState(platform::vbMinimized);
    EXPECT_FALSE(program->frmList.isLoaded());  // nothing is shown while minimised
    main().setWindowState(platform::vbNormal);
    EXPECT_TRUE(program->frmList.Visible());
    EXPECT_FALSE(program->Equalizer.isLoaded());
}

TEST_F(CompanionBoxes, CloseEndsEveryWindowInOrderAndTheProgramWithThem) {
    main().Check2().setValue(1);
    main().Check1().setValue(1);
    // These windows are loaded but never shown, because closing must end hidden windows as well.
    program->frmAbout.Load();
    program->frmListEntry.Load();
    program->frmSkin.Load();
    program->mp3Info.Load();
    program->Form1.Load();
    program->Form2.Load();
    recordUnloads();

    clickLabel(main().Label4());

    // The main window's own unload ends the playlist once more, loading it again for that.
    const std::vector<QString> expected{"Equalizer", "frmList", "frmAbout", "frmListEntry", "frmSkin",
                                        "mp3Info",   "Form1",   "Form2",    "frmList",      "frmMain"};
    EXPECT_EQ(unloads, expected);
    EXPECT_FALSE(program->anyLoaded());
    EXPECT_TRUE(ended);
    EXPECT_EQ(program->Module1.EqualizerOpen, 0);
}

TEST_F(CompanionBoxes, AWindowSystemCloseEndsTheCompanionsToo) {
    main().Check2().setValue(1);
    recordUnloads();
    main().widget().close();
    // Closing through the window system skips Label4's steps and runs only the main window's own
    // unload, which ends the playlist before the equalizer.
    EXPECT_EQ(unloads, (std::vector<QString>{"frmList", "Equalizer", "frmMain"}));
    EXPECT_TRUE(ended);
}

TEST_F(CompanionBoxes, AnEndOfFileAfterTheCloseReachesNoHandler) {
    FakePlayer* held = player;
    queueOf(2);
    // select() also clears the player's calls, so the final check covers the close as well as the
    // end of the file.
    select(0);
    main().Label4_Click();
    ASSERT_FALSE(program->anyLoaded());
    // Touching a form can load it, so a handler that still ran here would show up as a loaded
    // window or as a new call to the player.
    held->endOfStream();
    EXPECT_FALSE(program->anyLoaded());
    EXPECT_TRUE(held->calls.isEmpty());
}

TEST_F(CompanionBoxes, EndingTheProgramAtOnceRunsNoneOfTheClosingSteps) {
    main().Check1().setValue(1);
    recordUnloads();
    // End() stops the program without unloading its windows, so nothing is recorded even though
    // the playlist and the main window are loaded.
    program->End();
    EXPECT_TRUE(unloads.empty());
}
