#include "support/ProgramFixture.h"

#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

class EqualizerWindow : public ProgramFixture {
protected:
    Equalizer& eq() { return program->Equalizer; }
    Module1& flags() { return program->Module1; }

    // A press and release of one button over a point of the window's own background.
    void pressBackground(Qt::MouseButton button) {
        QTest::mousePress(&eq().widget(), button, {}, QPoint(3, 3));
        QTest::mouseRelease(&eq().widget(), button, {}, QPoint(3, 3));
    }
};

TEST_F(EqualizerWindow, HangsUnderTheMainWindowAtItsWidth) {
    program->frmMain.Move(1500, 0);
    program->frmMain.setWidth(3000);
    eq().Show();
    EXPECT_EQ(eq().Left(), 1500);
    EXPECT_EQ(eq().Top(), 1815);
    EXPECT_EQ(eq().Width(), 3000);
    EXPECT_EQ(eq().Height(), 1830);
    EXPECT_EQ(flags().EqualizerOpen, -1);
    EXPECT_EQ(flags().EqualizerShown, -1);
    EXPECT_FALSE(eq().Picture().isNull());  // no settings file: the built-in background
    EXPECT_TRUE(messageBoxes.shown.empty());
}

// The empty stored skin shows the settings error while the skin step runs, which lets the test look
// at the window in the middle of its load.
TEST_F(EqualizerWindow, TheSkinStepRunsBeforeTheFlagsAndThePlacement) {
    {
        QFile ini(programFile("Myini.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[]\r\nload=\r\n");
    }
    program->frmMain.Move(1500, 0);
    std::optional<std::int16_t> openDuringSkinStep;
    std::optional<int> topDuringSkinStep;
    messageBoxes.whileOpen = [&](const ShownMessage&) {
        openDuringSkinStep = flags().EqualizerOpen;
        if (eq().isLoaded()) topDuringSkinStep = eq().Top();
    };
    eq().Load();
    ASSERT_TRUE(openDuringSkinStep.has_value()) << "no message for the empty stored skin";
    EXPECT_EQ(*openDuringSkinStep, 0);
    EXPECT_NE(topDuringSkinStep, 1815);
    EXPECT_EQ(flags().EqualizerOpen, -1);
    EXPECT_EQ(eq().Top(), 1815);
}

TEST_F(EqualizerWindow, TakesTheStoredSkinsPicture) {
    QImage skin(296, 121, QImage::Format_RGB32);
    skin.fill(QColor(10, 20, 200));
    ASSERT_TRUE(skin.save(programFile("main2blue.jpg"), "JPG"));
    {
        QFile ini(programFile("Myini.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[]\r\nload=blue\r\n");
    }
    eq().Show();
    const QColor shown = eq().Picture().pixelColor(100, 60);
    EXPECT_NEAR(shown.blue(), 200, 8);
    EXPECT_NEAR(shown.red(), 10, 8);
}

TEST_F(EqualizerWindow, EndMeClosesItAndClearsBothFlagsOnceAndForAll) {
    eq().Show();
    eq().endMe();
    EXPECT_FALSE(eq().isLoaded());
    EXPECT_EQ(flags().EqualizerOpen, 0);
    EXPECT_EQ(flags().EqualizerShown, 0);

    eq().endMe();  // already closed: nothing happens, nothing loads
    EXPECT_FALSE(eq().isLoaded());
    EXPECT_EQ(flags().EqualizerOpen, 0);
    EXPECT_EQ(flags().EqualizerShown, 0);
}

TEST_F(EqualizerWindow, EndMeOnANeverOpenedWindowLoadsNothing) {
    eq().endMe();
    EXPECT_FALSE(eq().isLoaded());
    EXPECT_FALSE(program->anyLoaded());
    EXPECT_EQ(flags().EqualizerOpen, 0);
}

TEST_F(EqualizerWindow, AnyCloseClearsBothFlagsAndAReloadSetsThemAgain) {
    eq().Show();
    eq().widget().close();  // the window system's close
    EXPECT_FALSE(eq().isLoaded());
    EXPECT_EQ(flags().EqualizerOpen, 0);
    EXPECT_EQ(flags().EqualizerShown, 0);

    settle();
    eq().Hide();  // touching it loads it, hidden
    EXPECT_EQ(flags().EqualizerOpen, -1);
    EXPECT_EQ(flags().EqualizerShown, -1);
    EXPECT_EQ(eq().Height(), 1830);
}

TEST_F(EqualizerWindow, AMoveOverItAfterADragBringsItBackUnderTheMainWindow) {
    eq().Show();
    eq().Move(6000, 6000);  // where a drag left it
    eq().setHeight(2100);
    program->frmMain.Move(3000, 1500);
    QTest::mouseMove(&eq().widget(), QPoint(4, 4));
    EXPECT_EQ(eq().Left(), 3000);
    EXPECT_EQ(eq().Top(), 1500 + 1815);
    EXPECT_EQ(eq().Width(), program->frmMain.Width());
    EXPECT_EQ(eq().Height(), 2100);  // a move never touches the height
}

TEST_F(EqualizerWindow, ARightPressDragsThenOffersTheSkinChooser) {
    eq().Show();
    popupMenus.choices.push_back("mnuSkins2");
    pressBackground(Qt::RightButton);
    EXPECT_EQ(windowMove.moved, std::vector<QString>{"Equalizer"});
    ASSERT_EQ(popupMenus.popped, std::vector<QString>{"mnuFile"});
    ASSERT_EQ(eq().mnuFile().children.size(), 1u);
    EXPECT_EQ(eq().mnuFile().children[0]->Caption, "Skins");
    EXPECT_TRUE(program->frmSkin.isLoaded());
    EXPECT_TRUE(program->frmSkin.Visible());
    EXPECT_TRUE(eq().Visible());
    EXPECT_EQ(flags().EqualizerOpen, -1);
}

TEST_F(EqualizerWindow, OtherButtonsOnlyDrag) {
    eq().Show();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        windowMove.moved.clear();
        pressBackground(button);
        EXPECT_EQ(windowMove.moved, std::vector<QString>{"Equalizer"}) << button;
    }
    EXPECT_TRUE(popupMenus.popped.empty());
}

// None of its controls has a handler: pressing one moves nothing, opens nothing and re-docks nothing.
TEST_F(EqualizerWindow, ItsControlsAreNotDraggingSurfaces) {
    eq().Show();
    eq().Move(6000, 6000);
    std::vector<QWidget*> controls{&eq().Label1(), &eq().Label4(), &eq().Check1(), &eq().Command1()};
    for (QScrollBar* bar : eq().widget().findChildren<QScrollBar*>()) controls.push_back(bar);
    ASSERT_EQ(controls.size(), 4u + 11u);
    for (QWidget* control : controls) {
        const QPoint middle = control->rect().center();
        QTest::mouseMove(control, middle);
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mousePress(control, button, {}, middle);
            QTest::mouseRelease(control, button, {}, middle);
        }
    }
    EXPECT_TRUE(windowMove.moved.empty());
    EXPECT_TRUE(popupMenus.popped.empty());
    EXPECT_EQ(eq().Left(), 6000);
    EXPECT_EQ(eq().Check1().Value(), 1);  // "Auto" stays down until pressed again
}

// With no window manager to move it, the window follows the pointer itself until the button is up;
// its own moves must not re-dock it meanwhile.
TEST_F(EqualizerWindow, ALeftDragMovesItUntilTheNextMoveAfterTheRelease) {
    platform::SystemWindowMove realMove;
    platform::Platform withRealMove{messageBoxes, fileDialogs, popupMenus,          shell,
                                    realMove,     random,      platform.makePlayer, platform.programFolder};
    Program run(withRealMove);
    run.frmMain.Move(1500, 0);
    run.Equalizer.Show();
    QWidget& window = run.Equalizer.widget();
    const QPoint docked = window.pos();
    auto pointerTo = [&](QPoint offset) {
        QCursor::setPos(docked + offset);  // the follower reads the pointer, as the window system would
        QTest::mouseMove(&window, window.mapFromGlobal(docked + offset));
    };

    pointerTo({3, 3});
    // The press returns only when the move has ended, so the drag runs from inside it.
    std::vector<QPoint> whileDragging;
    QTimer::singleShot(0, [&] {
        pointerTo({43, 23});
        whileDragging.push_back(window.pos());
        pointerTo({63, 33});
        whileDragging.push_back(window.pos());
        QTest::mouseRelease(&window, Qt::LeftButton, {}, window.mapFromGlobal(docked + QPoint(63, 33)));
    });
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(whileDragging, (std::vector<QPoint>{docked + QPoint(40, 20), docked + QPoint(60, 30)}));
    EXPECT_EQ(window.pos(), docked + QPoint(60, 30));

    pointerTo({70, 40});  // the first move after the drag
    EXPECT_EQ(window.pos(), docked);
    run.End();
}
