// The playlist and the equalizer hang under the main window, re-docked by the pointer's moves over the
// main window's seven docking surfaces, whatever moved the main window in between.

#include "integration/WholeProgram.h"

namespace {

// A place for the pointer to go. The control is looked up through a function when the move is
// made, so a row outlives restartProgram() and works on the main window of the moment.
struct Surface {
    const char* name;
    std::function<QWidget&(frmMain&)> widget;
    std::optional<QPoint> at;  // the control's middle unless given
};

// The background at a point no control covers: between the time display's frame and the readouts.
const QPoint BareBackground{3, 60};

// The lambdas spell out their return type because a deduced one would drop the reference and try
// to copy the widget.
std::vector<Surface> dockingSurfaces() {
    return {
        {"background", [](frmMain& m) -> QWidget& { return m.widget(); }, BareBackground},
        {"Label1", [](frmMain& m) -> QWidget& { return m.Label1(); }, {}},
        {"Label2", [](frmMain& m) -> QWidget& { return m.Label2(); }, {}},
        {"Label5", [](frmMain& m) -> QWidget& { return m.Label5(); }, {}},
        {"lblTime", [](frmMain& m) -> QWidget& { return m.lblTime(); }, {}},
        {"Text2", [](frmMain& m) -> QWidget& { return m.Text2(); }, {}},
        {"Text6", [](frmMain& m) -> QWidget& { return m.Text6(); }, QPoint{4, 4}},
    };
}

// The counterpart of dockingSurfaces(): a move here must neither load nor move a companion. The
// last row needs uncoverTheTitleStripsLeft() first, or the pointer would meet Text6, which does
// dock.
std::vector<Surface> otherControls() {
    return {
        {"cmdplay", [](frmMain& m) -> QWidget& { return m.cmdplay(); }, {}},
        {"Command1", [](frmMain& m) -> QWidget& { return m.Command1(); }, {}},
        {"Command3", [](frmMain& m) -> QWidget& { return m.Command3(); }, {}},
        {"Command4", [](frmMain& m) -> QWidget& { return m.Command4(); }, {}},
        {"Command5", [](frmMain& m) -> QWidget& { return m.Command5(); }, {}},
        {"Command7", [](frmMain& m) -> QWidget& { return m.Command7(); }, {}},
        {"OptRND", [](frmMain& m) -> QWidget& { return m.OptRND(); }, {}},
        {"OptRes", [](frmMain& m) -> QWidget& { return m.OptRes(); }, {}},
        {"Check1", [](frmMain& m) -> QWidget& { return m.Check1(); }, {}},
        {"Check2", [](frmMain& m) -> QWidget& { return m.Check2(); }, {}},
        {"HScroll1", [](frmMain& m) -> QWidget& { return m.HScroll1(); }, {}},
        {"HScroll2", [](frmMain& m) -> QWidget& { return m.HScroll2(); }, {}},
        {"Slider1", [](frmMain& m) -> QWidget& { return m.Slider1(); }, {}},
        {"Label3", [](frmMain& m) -> QWidget& { return m.Label3(); }, {}},
        {"Label4", [](frmMain& m) -> QWidget& { return m.Label4(); }, {}},
        {"Text4", [](frmMain& m) -> QWidget& { return m.Text4(); }, {}},
        {"Text5", [](frmMain& m) -> QWidget& { return m.Text5(); }, {}},
        // The title label is moved to the strip's right part, leaving its left part bare.
        {"Picture1 uncovered", [](frmMain& m) -> QWidget& { return m.Picture1(); }, QPoint{4, 4}},
    };
}

}  // namespace

// The steps shared by the docking tests: open the equalizer, push the companions out of place,
// then let a pointer move dock them and compare positions in twips.
class DockedColumn : public WholeProgram {
protected:
    void uncoverTheTitleStripsLeft() { main().Text6().setLeft(1800); }
    void openEqualizerByItsBox() {
        clickOn(main().Check2());
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(main().Check2().Value(), 1);
        ASSERT_EQ(program->Module1.EqualizerOpen, -1);
    }
    // Puts both companions where only a docking would take them away from.
    void displaceCompanions() {
        // The docked left edge in these tests is that of the main window, 1500 or more, so a
        // window still at 0 was not docked.
        list().Move(0, 0);
        // Without an equalizer there is nothing to displace, and the cases that leave it closed
        // expect it to be still unloaded at the end.
        if (program->Equalizer.isLoaded()) program->Equalizer.Move(0, 0);
    }
};

// Whole pixels of 15 twips: the main window is placed where its twips fall on a pixel.
TEST_F(DockedColumn, EverySurfaceDocksTheColumnUnderTheMainWindow) {
    // The column adds up from the main window's top: 1815 twips down to the first companion, and
    // 1830 more for the playlist when the equalizer is between them. With the main window at 3000
    // that gives 4815 and 6645. An equalizerTop of 0 in the cases without an equalizer is a filler
    // that is not compared.
    struct Case {
        bool equalizer;
        int mainTop;
        int equalizerTop;
        int playlistTop;
    } cases[] = {
        {true, 0, 1815, 3645}, {false, 0, 0, 1815}, {true, 3000, 4815, 6645}, {false, 3000, 0, 4815}};
    for (const Surface& surface : dockingSurfaces()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << surface.name << (c.equalizer ? ", equalizer open" : "")
                                            << ", main top " << c.mainTop);
            // Each case starts afresh, so no equalizer or playlist position is left from the one
            // before.
            restartProgram();
            main().Move(1500, c.mainTop);
            // Loaded but not shown: docking has to place the hidden window without making it
            // visible.
            list().Load();
            if (c.equalizer) openEqualizerByItsBox();
            // This has to follow the opening, because the equalizer already opens in its docked
            // place. Otherwise the checks below could pass without the move having done anything.
            displaceCompanions();

            moveOnto(surface.widget(main()), surface.at);

            EXPECT_EQ(list().Left(), 1500);
            EXPECT_EQ(list().Top(), c.playlistTop);
            EXPECT_EQ(list().Width(), main().Width());
            EXPECT_FALSE(list().Visible());
            if (c.equalizer) {
                EXPECT_EQ(program->Equalizer.Left(), 1500);
                EXPECT_EQ(program->Equalizer.Top(), c.equalizerTop);
                EXPECT_EQ(program->Equalizer.Height(), Module1::EqualizerHeight);
            } else {
                EXPECT_FALSE(program->Equalizer.isLoaded());
            }
        }
    }
}

TEST_F(DockedColumn, TheFirstMoveOverASurfaceLoadsThePlaylistHiddenWithTheStoredQueue) {
    for (const Surface& surface : dockingSurfaces()) {
        SCOPED_TRACE(surface.name);
        restartProgram();
        // The list file must be in place before the pointer moves, since the move loads the
        // playlist window and with it the queue.
        writeFile("load1.lst", "/m/a.mp3\r\n/m/b.mp3\r\n");
        main().Move(1500, 3000);

        moveOnto(surface.widget(main()), surface.at);

        ASSERT_TRUE(list().isLoaded());
        EXPECT_FALSE(list().Visible());
        // Both lists are filled from load1.lst, the only list file written here, so List1 shows
        // whole paths too and not bare titles.
        EXPECT_EQ(items(list().List1()), (QStringList{"/m/a.mp3", "/m/b.mp3"}));
        EXPECT_EQ(items(list().List2()), (QStringList{"/m/a.mp3", "/m/b.mp3"}));
        EXPECT_EQ(list().Left(), 1500);
        EXPECT_EQ(list().Top(), 4815);
        // The flag tells that the window is loaded, not that it is visible, so it is -1 while the
        // box and the menu tick stay off.
        EXPECT_EQ(program->Module1.PlaylistShown, -1);
        EXPECT_EQ(main().Check1().Value(), 0);
        EXPECT_FALSE(list().mnuPlaylist().Checked);
    }
}

TEST_F(DockedColumn, MovesOverOtherControlsLoadNothing) {
    uncoverTheTitleStripsLeft();
    for (const Surface& control : otherControls()) {
        moveOnto(control.widget(main()), control.at);
        // The program is not restarted between controls, so once one of them loads the playlist
        // the later ones fail as well; the first name reported is the one to look at.
        EXPECT_FALSE(list().isLoaded()) << control.name;
    }
}

TEST_F(DockedColumn, MovesOverOtherControlsLeaveTheCompanionsWhereTheyAre) {
    main().Move(1500, 3000);
    openEqualizerByItsBox();
    uncoverTheTitleStripsLeft();
    for (const Surface& control : otherControls()) {
        // Done again for every control, so that one which docks the companions does not spoil the
        // check of the next.
        displaceCompanions();
        moveOnto(control.widget(main()), control.at);
        EXPECT_EQ(list().widget().pos(), QPoint(0, 0)) << control.name;
        EXPECT_EQ(program->Equalizer.widget().pos(), QPoint(0, 0)) << control.name;
    }
}

TEST_F(DockedColumn, AMoveAfterTheMainWindowMovedBringsTheColumnAlong) {
    main().Move(1500, 0);
    clickOn(main().Check1());
    openEqualizerByItsBox();
    moveOnto(main().lblTime());
    // Confirms the column at its start, 0 + 1815 + 1830 = 3645, before the main window leaves it
    // behind.
    ASSERT_EQ(list().Top(), 3645);

    main().Move(3000, 1500);  // as a drag leaves it: nothing follows yet
    EXPECT_EQ(list().Left(), 1500);
    EXPECT_EQ(program->Equalizer.Left(), 1500);
    // One move brings both along: the equalizer to 1500 + 1815 = 3315, the playlist to 3315 + 1830
    // = 5145. Both were opened by their boxes, so they must also stay visible.
    moveOnto(main().widget(), BareBackground);
    EXPECT_EQ(program->Equalizer.Left(), 3000);
    EXPECT_EQ(program->Equalizer.Top(), 3315);
    EXPECT_EQ(list().Left(), 3000);
    EXPECT_EQ(list().Top(), 5145);
    EXPECT_TRUE(list().Visible());
    EXPECT_TRUE(program->Equalizer.Visible());
}

TEST_F(DockedColumn, TheEqualizerOpensOverThePlaylistWhichMakesRoomAtTheNextMove) {
    main().Move(1500, 0);
    clickOn(main().Check1());
    ASSERT_EQ(list().Top(), 1815);

    // Opening places only the equalizer. Both windows then share the top 1815 until a move over a
    // docking surface sends the playlist down to 3645.
    openEqualizerByItsBox();
    EXPECT_EQ(program->Equalizer.Top(), 1815);
    EXPECT_EQ(list().Top(), 1815);
    moveOnto(main().Text2());
    EXPECT_EQ(list().Top(), 3645);

    // The second click unticks the box and unloads the equalizer, again without touching the
    // playlist.
    clickOn(main().Check2());
    ASSERT_FALSE(program->Equalizer.isLoaded());
    EXPECT_EQ(list().Top(), 3645);  // a gap until the next move
    moveOnto(main().Label2());
    EXPECT_EQ(list().Top(), 1815);
}

TEST_F(DockedColumn, TheEqualizerDraggedAwayComesBackAtAMoveOverItself) {
    main().Move(1500, 3000);
    openEqualizerByItsBox();
    program->Equalizer.Move(6000, 150);
    // The equalizer's own background docks as well, so the pointer need not return to the main
    // window: 3000 + 1815 = 4815.
    moveOnto(program->Equalizer.widget(), QPoint{3, 3});
    EXPECT_EQ(program->Equalizer.Left(), 1500);
    EXPECT_EQ(program->Equalizer.Top(), 4815);
    EXPECT_EQ(program->Equalizer.Width(), main().Width());
}
