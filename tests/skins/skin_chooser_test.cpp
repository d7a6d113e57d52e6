/*
 * Drives the skin chooser with simulated mouse events and checks what it does to the main,
 * equalizer and playlist windows and to the settings file. SetUp writes the pictures and shows the
 * chooser; a test then picks options, clicks OK or APPLY, and compares the windows' pictures with
 * the picture files and the stored "load" value with the skin's identifier. Message boxes and
 * window moves go to recording fakes. Several tests use the message box hook as a probe: it runs
 * in the middle of an apply and shows which steps are done by then.
 */
#include "skins/frmSkin.h"

#include "SkinFixture.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

namespace {

// Compared for exact equality with a grabbed pixel, so a change of the labels' colours has to be
// made here too.
constexpr QColor Idle(0x40, 0x40, 0x40);
constexpr QColor Pressed(0x80, 0x80, 0x80);
// The two texts differ on purpose in these checks: the first stands only until the mouse moves
// over an option or the background, the second is what a move over the background sets.
const QString DesignStatus = "Choose a skin from above and click ok or Apply";
const QString BackgroundStatus = "Choose a skin and then click Ok or Apply";

// A point of the window's own background, away from every control, and one inside the circle above the
// strip that crosses it (pixels).
constexpr QPoint Background(310, 60);
constexpr QPoint InTheCircle(200, 50);

// Renders the widget anew on each call, so the result is the colour it would paint now. The widget
// must be at least 3 by 3 pixels, because a point outside the image gives an invalid colour.
QColor backgroundOf(QWidget& widget) { return widget.grab().toImage().pixelColor(2, 2); }

}  // namespace

class SkinChooser : public SkinFixture {
protected:
    // The pictures come first, so that any apply in a test body finds its files.
    void SetUp() override {
        writeAllPictures();
        skin().Show();
    }

    frmSkin& skin() { return program->frmSkin; }
    // Asked for anew on each call: after an unload, settle() deletes the widget, and a kept
    // reference would dangle.
    QWidget& window() { return skin().widget(); }

    // The stored skin, nothing when the settings file has no such key.
    std::optional<QString> stored() const {
        // Passed as the default, which comes back only for a missing key. So "load=" reads as an
        // empty string and a file without the key as nullopt.
        const QString none = "<none>";
        const platform::ProfileString read =
            platform::GetPrivateProfileString("", "load", none, 50, settingsPath());
        return read.text == none ? std::nullopt : std::optional(read.text);
    }

    // A move of the mouse, with no button down, to a point of the window: the event goes to the control
    // that the window system finds there and on as the toolkit passes it.
    void moveTo(QPoint point) {
        // childAt() gives null where no child lies under the point; the window itself then gets
        // the event.
        QWidget* target = window().childAt(point);
        if (!target) target = &window();
        // A mouse event carries its position in the receiver's own coordinates, not the window's.
        const QPoint local = target->mapFrom(&window(), point);
        QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // Delivered before the call returns, so a test can check the status text at once.
        QApplication::sendEvent(target, &move);
    }
    // Aims at the control's centre. If another control lay on top there, that one would get the
    // move.
    void moveOver(QWidget& control) { moveTo(control.mapTo(&window(), control.rect().center())); }

    // Press and release go straight to the control, at its centre, without asking what lies under
    // that point of the window.
    void click(QWidget& control) { QTest::mouseClick(&control, Qt::LeftButton); }

    void expectSkinShown(const QString& skinId) {
        // The default skin's files have no suffix: "default" gives main.jpg, main2.jpg and
        // main3.jpg, while "red" gives mainred.jpg, main2red.jpg and main3red.jpg.
        const QString suffix = skinId == "default" ? "" : skinId;
        EXPECT_EQ(program->frmMain.Picture(), picture("main" + suffix + ".jpg"));
        EXPECT_EQ(program->Equalizer.Picture(), picture("main2" + suffix + ".jpg"));
        EXPECT_EQ(program->frmList.Picture(), picture("main3" + suffix + ".jpg"));
    }
};

// Pins the window before any input. ReopensInItsDesignState expects the same position, status text
// and OK colour after a close, so a change here usually belongs there as well.
TEST_F(SkinChooser, OpensInItsDesignState) {
    EXPECT_EQ(skin().Left(), 5625);
    EXPECT_EQ(skin().Top(), 4095);
    EXPECT_EQ(skin().Width(), 4920);
    EXPECT_EQ(skin().Height(), 3315);
    EXPECT_TRUE(window().windowFlags() & Qt::FramelessWindowHint);
    // Compared as a whole type, because Qt::Tool is a combination of type bits and testing it as a
    // single flag would match other window types too.
    EXPECT_EQ(window().windowType(), Qt::Tool);  // no taskbar button
    EXPECT_EQ(skin().Label1().Caption(), " Skins Browser");
    const QString captions[] = {"Default", "Skin2(Blue)", "Skin3 (spherized)", "Skin4 (RED)", "Skin5 (Iron)"};
    platform::OptionButton* options[] = {&skin().Option1(), &skin().Option2(), &skin().Option3(),
                                         &skin().Option4(), &skin().Option5()};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(options[i]->text(), captions[i]);
        EXPECT_FALSE(options[i]->Value());
    }
    EXPECT_EQ(skin().Label7().Caption(), DesignStatus);
    EXPECT_EQ(backgroundOf(skin().Label2()), Idle);
    EXPECT_EQ(backgroundOf(skin().Label5()), Idle);
    EXPECT_FALSE(skin().txtLoad().isVisible());
}

// Choosing Option4 must clear Option2, and the choice alone must neither load the playlist nor
// store anything; that is left to OK and APPLY.
TEST_F(SkinChooser, TheOptionsFormOneGroup) {
    click(skin().Option2());
    click(skin().Option4());
    EXPECT_FALSE(skin().Option2().Value());
    EXPECT_TRUE(skin().Option4().Value());
    EXPECT_FALSE(program->frmList.isLoaded()) << "selecting an option applies nothing";
    EXPECT_FALSE(settings());
}

// The steps depend on their order, since a control that sets no text leaves the last one standing.
// APPLY, for example, is expected to show "BLUE SKIN" only because Option2 came just before it.
// The circle counts as background, but the strip across it does not.
TEST_F(SkinChooser, StatusTextFollowsTheMouse) {
    EXPECT_EQ(skin().Label7().Caption(), DesignStatus);
    struct Step {
        const char* over;
        std::function<void()> move;
        QString status;
    } steps[] = {
        {"Default", [&] { moveOver(skin().Option1()); }, "Default Skin"},
        {"Skin2(Blue)", [&] { moveOver(skin().Option2()); }, "BLUE SKIN"},
        {"APPLY", [&] { moveOver(skin().Label5()); }, "BLUE SKIN"},
        {"the background", [&] { moveTo(Background); }, BackgroundStatus},
        {"Skin3 (spherized)", [&] { moveOver(skin().Option3()); }, "Spherized"},
        {"the title strip", [&] { moveOver(skin().Label1()); }, "Spherized"},
        {"the close mark", [&] { moveOver(skin().Label4()); }, "Spherized"},
        {"the strip across the circle", [&] { moveOver(skin().Label6()); }, "Spherized"},
        {"the status strip", [&] { moveOver(skin().Picture1()); }, "Spherized"},
        {"OK", [&] { moveOver(skin().Label2()); }, "Spherized"},
        {"the circle", [&] { moveTo(InTheCircle); }, BackgroundStatus},
        {"Skin4 (RED)", [&] { moveOver(skin().Option4()); }, "RED"},
        {"Skin5 (Iron)", [&] { moveOver(skin().Option5()); }, "Iron"},
    };
    for (const Step& step : steps) {
        step.move();
        EXPECT_EQ(skin().Label7().Caption(), step.status) << "after a move over " << step.over;
    }
}

// All three mouse buttons darken the two labels. The playlist and equalizer still being unloaded
// at the end proves that no apply ran, as an apply would have loaded both.
TEST_F(SkinChooser, OkAndApplyDarkenWhilePressed) {
    for (platform::Label* button : {&skin().Label2(), &skin().Label5()}) {
        for (Qt::MouseButton mouse : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            QTest::mousePress(button, mouse);
            EXPECT_EQ(backgroundOf(*button), Pressed) << button->Caption().toStdString();
            // Released off the label: restored, and no command runs.
            QTest::mouseRelease(button, mouse, {}, QPoint(-20, -20));
            EXPECT_EQ(backgroundOf(*button), Idle) << button->Caption().toStdString();
        }
    }
    EXPECT_EQ(backgroundOf(skin().Label3()), Idle);
    EXPECT_TRUE(skin().isLoaded());
    EXPECT_FALSE(program->frmList.isLoaded());
    EXPECT_FALSE(program->Equalizer.isLoaded());
}

// The label must be painted idle before the apply begins, not after it. The message that the
// playlist's load opens gives a moment inside the apply at which to grab the colour.
TEST_F(SkinChooser, ApplyIsIdleAgainWhenTheApplyStepsStart) {
    bool idleWhenShown = false;
    // The playlist's load, the first apply step, shows a message for the empty value.
    writeSettings("[]\r\nload=\r\n");
    messageBoxes.whileOpen = [&](const ShownMessage&) {
        if (!idleWhenShown) idleWhenShown = backgroundOf(skin().Label5()) == Idle;
    };
    click(skin().Label5());
    // Without a message the hook never ran; this check tells that apart from a label that was
    // still dark.
    ASSERT_FALSE(messageBoxes.shown.empty());
    EXPECT_TRUE(idleWhenShown);
}

// Even with no option chosen, an apply shows both windows and ticks their menu items. The picture
// and the box values taken first are the reference for what it must leave alone.
TEST_F(SkinChooser, ApplyWithNoOptionShowsTheWindowsAndTicksTheirItems) {
    const QImage before = program->frmMain.Picture();
    const int playlistBox = program->frmMain.Check1().Value();
    const int equalizerBox = program->frmMain.Check2().Value();

    click(skin().Label5());

    EXPECT_TRUE(program->frmList.Visible());
    EXPECT_TRUE(program->Equalizer.Visible());
    EXPECT_TRUE(program->frmList.mnuPlaylist().Checked);
    EXPECT_TRUE(program->frmList.mnuEqualizer().Checked);
    EXPECT_EQ(program->frmMain.Check1().Value(), playlistBox);
    EXPECT_EQ(program->frmMain.Check2().Value(), equalizerBox);
    EXPECT_EQ(program->frmMain.Picture(), before);
    EXPECT_FALSE(settings()) << "nothing stored";
    EXPECT_TRUE(skin().Visible());
    EXPECT_TRUE(messageBoxes.shown.empty());
}

TEST_F(SkinChooser, OkWithNoOptionDoesTheSameAndCloses) {
    click(skin().Label2());
    // The unload is complete when the click returns; only the deletion of the widget waits for
    // settle().
    EXPECT_FALSE(skin().isLoaded());
    EXPECT_TRUE(program->frmList.Visible());
    EXPECT_TRUE(program->Equalizer.Visible());
    EXPECT_TRUE(program->frmList.mnuPlaylist().Checked);
    EXPECT_TRUE(program->frmList.mnuEqualizer().Checked);
    EXPECT_FALSE(settings());
}

// Setting the ticks must not go through the items' click handlers. The equalizer therefore ends up
// visible while its box on the main window stays unticked.
TEST_F(SkinChooser, TickingTheItemsRunsNeitherItemNorTouchesTheBoxes) {
    program->frmMain.Show();
    program->frmList.Load();
    ASSERT_FALSE(program->frmMain.Check2().Value()) << "the equalizer is closed";
    // Counted after the two windows are loaded, so that only clicks caused by OK can make a
    // difference.
    const int playlistClicks = program->frmList.PlaylistClicks;
    const int equalizerClicks = program->frmList.EqualizerClicks;

    click(skin().Option4());
    click(skin().Label2());

    EXPECT_TRUE(program->Equalizer.Visible());
    EXPECT_FALSE(program->frmMain.Check2().Value());
    EXPECT_EQ(program->frmList.PlaylistClicks, playlistClicks);
    EXPECT_EQ(program->frmList.EqualizerClicks, equalizerClicks);
}

TEST_F(SkinChooser, ApplySetsTheThreePicturesAndStoresTheSkin) {
    click(skin().Option4());
    click(skin().Label5());

    expectSkinShown("red");
    EXPECT_EQ(stored(), "red");
    EXPECT_EQ(skin().KeyName, "load");
    EXPECT_EQ(skin().KeyValue, "red");
    EXPECT_TRUE(skin().Visible());
    // APPLY keeps the option chosen, and the second APPLY below relies on that.
    EXPECT_TRUE(skin().Option4().Value());

    // A second APPLY runs every step again.
    program->frmList.Hide();
    // The same file in a new colour: the pictures can match only if the second APPLY reads the
    // file again.
    writePicture("mainred.jpg", Qt::darkRed);
    click(skin().Label5());
    EXPECT_TRUE(program->frmList.Visible());
    EXPECT_EQ(program->frmMain.Picture(), picture("mainred.jpg"));
    EXPECT_TRUE(messageBoxes.shown.empty());
}

// The identifier is both the stored value and the suffix of the file names, so its exact spelling
// and case matter: Option3 stores "L" and shows mainL.jpg. Only "default" is stored as a word but
// adds no suffix.
TEST_F(SkinChooser, EachOptionStoresItsSkin) {
    struct Case {
        platform::OptionButton& option;
        QString skinId;
    } cases[] = {{skin().Option1(), "default"},
                 {skin().Option2(), "blue"},
                 {skin().Option3(), "L"},
                 {skin().Option4(), "red"},
                 {skin().Option5(), "Iron"}};
    // The chooser stays open throughout, so each apply must replace the skin and the stored value
    // of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skinId.toStdString());
        click(c.option);
        click(skin().Label5());
        expectSkinShown(c.skinId);
        EXPECT_EQ(stored(), c.skinId);
    }
}

TEST_F(SkinChooser, OkAppliesAndCloses) {
    click(skin().Option1());
    click(skin().Label2());
    // Deletes the chooser's widget, so the checks below show that the applied skin does not depend
    // on it.
    settle();
    EXPECT_FALSE(skin().isLoaded());
    expectSkinShown("default");
    EXPECT_EQ(stored(), "default");
}

// Closing takes back nothing that an earlier APPLY did: the pictures, the stored value and the
// shown playlist all stay.
TEST_F(SkinChooser, CancelAndTheCloseMarkCloseAndUndoNothing) {
    click(skin().Option3());
    click(skin().Label5());
    click(skin().Label3());
    EXPECT_FALSE(skin().isLoaded());
    expectSkinShown("L");
    EXPECT_EQ(stored(), "L");
    EXPECT_TRUE(program->frmList.Visible());
    EXPECT_EQ(skin().KeyValue, "L") << "the window's strings outlive it";

    // The first close unloaded the window, so it has to be opened again before the close mark can
    // be tried.
    skin().Show();
    click(skin().Label4());
    EXPECT_FALSE(skin().isLoaded());
}

// Moves the option, status text, position and label colour away from their design values, then
// expects a close and a new Show to bring them all back.
TEST_F(SkinChooser, ReopensInItsDesignState) {
    click(skin().Option2());
    moveOver(skin().Option2());
    skin().Move(300, 450);
    // Never released, so OK is still dark when the window closes; a colour kept from this showing
    // would be seen after the next.
    QTest::mousePress(&skin().Label2(), Qt::LeftButton);
    click(skin().Label3());
    settle();

    skin().Show();
    for (platform::OptionButton* option :
         {&skin().Option1(), &skin().Option2(), &skin().Option3(), &skin().Option4(), &skin().Option5()})
        EXPECT_FALSE(option->Value());
    EXPECT_EQ(skin().Label7().Caption(), DesignStatus);
    EXPECT_EQ(backgroundOf(skin().Label2()), Idle);
    EXPECT_EQ(skin().Left(), 5625);
    EXPECT_EQ(skin().Top(), 4095);
}

// Show on a window that is already loaded must not reset it, in contrast to a Show after a close.
TEST_F(SkinChooser, ShowingItAgainWhileOpenKeepsItsState) {
    click(skin().Option5());
    moveOver(skin().Option5());
    skin().Show();
    EXPECT_TRUE(skin().Option5().Value());
    EXPECT_EQ(skin().Label7().Caption(), "Iron");
}

// The playlist and the equalizer, both closed, load first and take the skin stored until then; the new
// skin's pictures and its identifier follow.
TEST_F(SkinChooser, TheApplyStepsRunInTheirOrder) {
    writeSettings("[]\r\nload=\r\n");  // so that each load shows the message: a moment to look at
    struct Moment {
        bool playlistLoaded, playlistShown, equalizerLoaded, equalizerShown;
        std::optional<QString> stored;
    };
    std::vector<Moment> moments;
    messageBoxes.whileOpen = [&](const ShownMessage&) {
        moments.push_back({program->frmList.isLoaded(),
                           program->frmList.isLoaded() && program->frmList.Visible(),
                           program->Equalizer.isLoaded(),
                           program->Equalizer.isLoaded() && program->Equalizer.Visible(), stored()});
    };
    program->frmMain.Show();
    // Drops whatever the main window's own load recorded, so that moments[0] belongs to the apply.
    moments.clear();

    click(skin().Option4());
    click(skin().Label5());

    // One message for each of the two loads, the playlist's and then the equalizer's; the main
    // window is already loaded and adds none. The indexing below needs both.
    ASSERT_EQ(moments.size(), 2u);
    // The playlist's load: nothing else has happened yet.
    EXPECT_TRUE(moments[0].playlistLoaded);
    EXPECT_FALSE(moments[0].playlistShown);
    EXPECT_FALSE(moments[0].equalizerLoaded);
    EXPECT_EQ(moments[0].stored, "");
    // The equalizer's load: the playlist is shown, the skin not stored yet.
    EXPECT_TRUE(moments[1].playlistShown);
    EXPECT_TRUE(moments[1].equalizerLoaded);
    EXPECT_FALSE(moments[1].equalizerShown);
    EXPECT_EQ(moments[1].stored, "");
    // Both docked under the main window, one over the other, until the main window docks them again.
    EXPECT_EQ(program->frmList.Top(), program->frmMain.Top() + program->frmMain.Height());
    EXPECT_EQ(program->Equalizer.Top(), program->frmList.Top());
    expectSkinShown("red");
    EXPECT_EQ(stored(), "red");
}

// The write is the last step before the close. When its message opens, the windows, ticks and
// pictures must all be in place and the chooser still loaded; afterwards OK closes it all the
// same.
TEST_F(SkinChooser, AFailedWriteComesLastAndOkStillCloses) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("Myini.ini"));  // root may write anywhere, but not over a folder
    bool appliedBeforeTheMessage = false;
    messageBoxes.whileOpen = [&](const ShownMessage&) {
        appliedBeforeTheMessage = program->frmList.Visible() && program->Equalizer.Visible() &&
                                  program->frmList.mnuPlaylist().Checked &&
                                  program->frmList.mnuEqualizer().Checked &&
                                  program->frmMain.Picture() == picture("mainred.jpg") &&
                                  program->Equalizer.Picture() == picture("main2red.jpg") &&
                                  program->frmList.Picture() == picture("main3red.jpg") && skin().isLoaded();
    };

    click(skin().Option4());
    click(skin().Label2());

    // Exactly one message means that only the write was reported and that the flag above was set
    // at that moment.
    ASSERT_EQ(messageBoxes.shown.size(), 1u);
    EXPECT_EQ(messageBoxes.shown[0].text, "An error has occurred while calling the API function");
    EXPECT_EQ(messageBoxes.shown[0].title, "SorvelMp3");
    EXPECT_TRUE(appliedBeforeTheMessage);
    EXPECT_FALSE(skin().isLoaded());
    expectSkinShown("red");
}

TEST_F(SkinChooser, AMissingPictureLeavesThatWindowAsItWas) {
    // Both windows are loaded up front, so that the equalizer has a picture to keep when its new
    // one is missing.
    program->frmMain.Load();
    program->Equalizer.Load();
    const QImage equalizerBefore = program->Equalizer.Picture();
    // Only the equalizer's file goes. The other two windows must still change, the skin must still
    // be stored, and no message may appear.
    QFile::remove(programFile("main2blue.jpg"));

    click(skin().Option2());
    click(skin().Label2());

    EXPECT_EQ(program->frmMain.Picture(), picture("mainblue.jpg"));
    EXPECT_EQ(program->Equalizer.Picture(), equalizerBefore);
    EXPECT_EQ(program->frmList.Picture(), picture("main3blue.jpg"));
    EXPECT_EQ(stored(), "blue");
    EXPECT_TRUE(messageBoxes.shown.empty());
    EXPECT_FALSE(skin().isLoaded());
}

// A press with either tested button on the background, the circle or the title strip starts one
// move of the window; a press on any other control listed starts none.
TEST_F(SkinChooser, MovesByItsBackgroundAndTitleStripOnly) {
    struct Case {
        const char* surface;
        std::function<QWidget&()> control;  // the control under the press
        QPoint at;                          // in the control
        bool moves;
    } cases[] = {
        {"the background", [&]() -> QWidget& { return window(); }, Background, true},
        {"the circle", [&]() -> QWidget& { return window(); }, InTheCircle, true},
        {"the title strip", [&]() -> QWidget& { return skin().Label1(); }, QPoint(20, 8), true},
        {"the close mark", [&]() -> QWidget& { return skin().Label4(); }, QPoint(8, 8), false},
        {"an option", [&]() -> QWidget& { return skin().Option3(); }, QPoint(20, 8), false},
        {"OK", [&]() -> QWidget& { return skin().Label2(); }, QPoint(20, 8), false},
        {"the strip across the circle", [&]() -> QWidget& { return skin().Label6(); }, QPoint(20, 8), false},
        {"the status strip", [&]() -> QWidget& { return skin().Picture1(); }, QPoint(280, 8), false},
        {"the status text", [&]() -> QWidget& { return skin().Label7(); }, QPoint(20, 8), false},
    };
    for (const Case& c : cases) {
        for (Qt::MouseButton mouse : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(std::string(c.surface) + (mouse == Qt::LeftButton ? ", left" : ", right"));
            windowMove.moved.clear();
            QWidget& control = c.control();
            // The press below goes straight to the control, so this makes sure that a user's press
            // at the same point would reach it too. A null from childAt() stands for the window
            // itself.
            ASSERT_EQ(window().childAt(control.mapTo(&window(), c.at)) ?: &window(), &control);
            QTest::mousePress(&control, mouse, {}, c.at);
            // Released outside the control, so that the close mark and OK do not run their
            // commands and close the window between cases.
            QTest::mouseRelease(&control, mouse, {}, QPoint(-20, -20));
            EXPECT_EQ(windowMove.moved, c.moves ? std::vector<QString>{"frmSkin"} : std::vector<QString>{});
        }
    }
    EXPECT_TRUE(skin().isLoaded());
    EXPECT_FALSE(program->frmList.isLoaded());
}

// The keys go to the window and to an option in turn, since either could handle them. With Option4
// chosen, a triggered OK would load the playlist and store a skin, which the checks would notice.
TEST_F(SkinChooser, EnterAndEscapeTriggerNothing) {
    click(skin().Option4());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(&window(), key);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(&skin().Option4(), key);
    EXPECT_TRUE(skin().isLoaded());
    EXPECT_FALSE(program->frmList.isLoaded());
    EXPECT_FALSE(settings());
}
