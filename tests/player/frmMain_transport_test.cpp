#include "player/MainWindowFixture.h"

#include <QFile>
#include <QTest>

using platform::Pictogram;

// ---- Start-up

class StartUp : public ProgramFixture {};

TEST_F(StartUp, ShowsTheStillTitleAfterSendingTheVolume) {
    program->frmMain.Show();
    frmMain& main = program->frmMain;
    // An assertion rather than an expectation, because the next line already dereferences the
    // player.
    ASSERT_NE(player, nullptr);
    // The bar's starting value of 1700 minus 2500 is -800. The volume caption this produces must
    // be replaced by the title again, which the caption check below confirms.
    EXPECT_EQ(player->calls, QStringList{"volume -800"});
    EXPECT_EQ(main.HScroll1().Value(), 1700);
    EXPECT_EQ(main.Text6().Caption(), "Artist -Song");
    EXPECT_EQ(main.Text6().Left(), 0.0f);
    EXPECT_EQ(main.Text6().Alignment(), Qt::AlignLeft);
    EXPECT_EQ(main.Timer2().Interval(), 0);
    EXPECT_TRUE(main.Timer1().isRunning());
    // The same size in two units at 15 twips to the pixel: 297 * 15 is 4455 and 121 * 15 is 1815.
    EXPECT_EQ(main.widget().size(), QSize(297, 121));
    EXPECT_EQ(main.Width(), 4455);
    EXPECT_EQ(main.Height(), 1815);
    EXPECT_TRUE(main.Visible());
}

TEST_F(StartUp, LeavesEveryOtherWindowUnloaded) {
    program->frmMain.Show();
    // The forms are only pointed at and asked whether they are loaded. A form added to the program
    // has to be added here to be covered.
    const platform::Form* others[] = {&program->frmList,      &program->frmSkin, &program->frmAbout,
                                      &program->frmListEntry, &program->mp3Info, &program->Equalizer,
                                      &program->Form1,        &program->Form2};
    for (const platform::Form* other : others) EXPECT_FALSE(other->isLoaded()) << other->Name().toStdString();
    EXPECT_EQ(program->Module1.PlaylistShown, 0);
    EXPECT_EQ(program->Module1.EqualizerShown, 0);
}

TEST_F(StartUp, WithoutAMediaPlayerTheWindowStillWorks) {
    // The factory must be replaced before the restart, since the restarted program is the one that
    // asks it for a player.
    platform.makePlayer = [] { return std::unique_ptr<platform::MediaPlayer>(); };
    restart();
    frmMain& main = program->frmMain;
    main.Show();
    // A marker text, so that "0:00" below can only come from the tick. Without a player the
    // position counts as 0, unlike a player that reports no position, where the text is kept.
    main.lblTime().setCaption("x");
    main.Timer1_Timer();
    EXPECT_EQ(main.lblTime().Caption(), "0:00");
    main.cmdplay_Click();
    // The end-of-stream handler must also cope with having no player to open the next file with.
    main.MediaPlayer1().PlayerEndOfStream(0);
    EXPECT_TRUE(main.isLoaded());
}

// ---- Layout

class Layout : public MainWindowFixture {};

TEST_F(Layout, ControlsSitAtTheirPlaces) {
    // Places and sizes are in twips and are converted to pixels for the comparison; a left of
    // 2040, for example, is pixel 136.
    struct Case {
        const char* name;
        QWidget* control;
        int left, top, width, height;
    } cases[] = {
        {"OptRes", &main().OptRes(), 3360, 1440, 375, 180},
        {"OptRND", &main().OptRND(), 2520, 1440, 735, 195},
        {"Command5", &main().Command5(), 2040, 1440, 375, 255},
        {"Command4", &main().Command4(), 120, 1440, 375, 255},
        {"cmdplay", &main().cmdplay(), 480, 1440, 375, 255},
        {"Command3", &main().Command3(), 1560, 1440, 375, 255},
        {"Command1", &main().Command1(), 840, 1440, 375, 255},
        {"Command7", &main().Command7(), 1200, 1440, 375, 255},
        {"Check2", &main().Check2(), 3960, 1200, 255, 195},
        {"Check1", &main().Check1(), 3600, 1200, 255, 195},
        {"HScroll2", &main().HScroll2(), 2880, 960, 1215, 135},
        {"HScroll1", &main().HScroll1(), 1560, 960, 1095, 135},
        {"Text4", &main().Text4(), 2520, 720, 375, 195},
        {"Text5", &main().Text5(), 1680, 720, 375, 195},
        {"Text2", &main().Text2(), 480, 600, 735, 255},
        {"Picture1", &main().Picture1(), 1560, 360, 2535, 255},
        {"Text6", &main().Text6(), 0, 0, 3015, 255},  // moved home by the start-up's volume
        {"Slider1", &main().Slider1(), 600, 1200, 2775, 135},
        {"lblTime", &main().lblTime(), 480, 360, 615, 255},
        {"Label3", &main().Label3(), 3960, 0, 255, 135},
        {"Label5", &main().Label5(), 0, 0, 255, 135},
        {"Label4", &main().Label4(), 4200, 0, 255, 255},
        {"Label2", &main().Label2(), 2880, 720, 375, 135},
        {"Label1", &main().Label1(), 2040, 720, 375, 135},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.control->geometry(), platform::twipsRect(c.left, c.top, c.width, c.height)) << c.name;
        EXPECT_TRUE(c.control->isVisible()) << c.name;
    }
    // These two stay hidden. Text1 is still used, as the box that holds the path handed over by
    // play.
    EXPECT_FALSE(main().txtLoad().isVisible());
    EXPECT_FALSE(main().Text1().isVisible());
}

TEST_F(Layout, SymbolCaptionsDrawTheirPictograms) {
    // A pictogram depends on the font name together with the caption, so changing either on a
    // control can lose its symbol. OptRND is the counterexample, whose pair must give none.
    struct Case {
        const char* name;
        QString font;
        QString caption;
        Pictogram expected;
    } cases[] = {
        {"Command5", main().Command5().fontSpec().name, main().Command5().Caption(), Pictogram::Open},
        {"Command4", main().Command4().fontSpec().name, main().Command4().Caption(), Pictogram::Previous},
        {"cmdplay", main().cmdplay().fontSpec().name, main().cmdplay().Caption(), Pictogram::Play},
        {"Command3", main().Command3().fontSpec().name, main().Command3().Caption(), Pictogram::Next},
        {"Command1", main().Command1().fontSpec().name, main().Command1().Caption(), Pictogram::Pause},
        {"Command7", main().Command7().fontSpec().name, main().Command7().Caption(), Pictogram::Stop},
        {"OptRes", main().OptRes().fontSpec().name, main().OptRes().Caption(), Pictogram::Repeat},
        {"Label3", main().Label3().fontSpec().name, main().Label3().Caption(), Pictogram::Minimise},
        {"Label5", main().Label5().fontSpec().name, main().Label5().Caption(), Pictogram::Menu},
        {"Label4", main().Label4().fontSpec().name, main().Label4().Caption(), Pictogram::Close},
        {"OptRND", main().OptRND().fontSpec().name, main().OptRND().Caption(), Pictogram::None},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::pictogramFor(c.font, c.caption), c.expected) << c.name;
}

TEST_F(Layout, UsesTheBuiltInBackgroundWhenThereIsOne) {
    // Holds with and without the image resource: the picture is null exactly when the resource
    // does not exist.
    EXPECT_EQ(main().Picture().isNull(), !QFile::exists(":/builtin/frmMain.png"));
}

// ---- Play, pause, stop, seek

class Transport : public MainWindowFixture {};

TEST_F(Transport, PlayWithNothingSelectedHandsTheEmptyTextAndStartsNothing) {
    queueOf(2);
    player->calls.clear();
    main().cmdplay_Click();
    // The recorded call is "open " followed by the path, so the trailing blank stands for an empty
    // path. The queue has entries, but none is selected, and no "play" follows.
    EXPECT_EQ(player->calls, QStringList{"open "});
    EXPECT_EQ(main().Text1().Text(), "");
}

TEST_F(Transport, PlayHandsThePathAndSetsTheSliderToTheRoundedDuration) {
    // The slider maximum uses the same half-to-even rounding as the position, so 60.5 gives 60 but
    // 61.5 gives 62, and a file shorter than half a second gets a maximum of 0.
    struct Case {
        double duration;
        int max;
    } cases[] = {{59.5, 60}, {60.5, 60}, {61.5, 62}, {0.4, 0}, {183.7, 184}};
    for (const Case& c : cases) {
        queue({{"bare.mp3", "/music/bare.mp3"}});
        select(0);
        player->duration = c.duration;
        main().cmdplay_Click();
        EXPECT_EQ(player->calls, (QStringList{"open /music/bare.mp3", "play"})) << c.duration;
        EXPECT_EQ(main().Text1().Text(), "/music/bare.mp3");
        EXPECT_EQ(main().Slider1().Max(), c.max) << c.duration;
    }
    // Playing changes neither the title nor the selection.
    EXPECT_EQ(main().Text6().Caption(), "Artist -Song");
    EXPECT_EQ(list1().ListIndex(), 0);
}

TEST_F(Transport, PlayGoesOnWhenThePlayerRefusesTheFile) {
    queue({{"broken.mp3", "/music/broken.mp3"}});
    select(0);
    // The play button sends "play" and reads the duration even after a refused open. The advance
    // at the end of a file behaves differently and stops at the refusal.
    player->refuse = true;
    player->duration = 30;
    main().cmdplay_Click();
    EXPECT_EQ(player->calls, (QStringList{"open /music/broken.mp3", "play"}));
    EXPECT_EQ(main().Slider1().Max(), 30);
}

TEST_F(Transport, PlayKeepsTheSliderWhenTheDurationIsUnknown) {
    queue({{"a.mp3", "/a.mp3"}});
    select(0);
    ASSERT_TRUE(main().Slider1().setMax(77));
    // An unknown duration is not taken as 0; the previous maximum of 77 stays.
    player->duration.reset();
    main().cmdplay_Click();
    EXPECT_EQ(main().Slider1().Max(), 77);
}

TEST_F(Transport, PauseOnlyWhenAFileIsHeld) {
    // With an empty file name the click must not reach the player at all.
    main().Command1_Click();
    EXPECT_TRUE(player->calls.isEmpty());
    player->fileName = "a.mp3";
    main().Command1_Click();
    EXPECT_EQ(player->calls, QStringList{"pause"});
}

TEST_F(Transport, StopShowsDashesUntilTheNextTick) {
    ASSERT_TRUE(main().Slider1().setMax(100));
    // Moves the slider off 0 so that the reset by the stop button is visible.
    ASSERT_TRUE(main().Slider1().setValue(40));
    main().Command7_Click();
    EXPECT_EQ(main().Slider1().Value(), 0);
    // No events are processed between the click and this check, so the running position timer
    // cannot overwrite the dashes first.
    EXPECT_EQ(main().lblTime().Caption(), "--:--:--");
    EXPECT_EQ(player->calls, QStringList{"stop"});
    player->position = 0;
    main().Timer1_Timer();
    EXPECT_EQ(main().lblTime().Caption(), "0:00");
}

TEST_F(Transport, TheSliderSeeksWhenTheUserMovesIt) {
    main().Timer1().setInterval(0);  // no tick may move the slider meanwhile
    ASSERT_TRUE(main().Slider1().setMax(100));
    ASSERT_TRUE(main().Slider1().setValue(41));
    EXPECT_TRUE(player->calls.isEmpty());  // a value set by code seeks nothing
    // A key press takes the path of a user's move: one step right from 41, which seeks to 42.
    QTest::keyClick(&main().Slider1(), Qt::Key_Right);
    EXPECT_EQ(player->calls, QStringList{"seek 42"});
    main().Slider1_Click();
    EXPECT_EQ(player->calls.last(), "seek 42");
}

TEST_F(Transport, ShuffleBoxSwitchesItsColourAndNothingElse) {
    QTest::mouseClick(&main().OptRND(), Qt::LeftButton);
    // A real click and a value set by code both have to update the colour, so one is used for each
    // direction.
    EXPECT_EQ(main().OptRND().Value(), 1);
    EXPECT_EQ(main().OptRND().BackColor(), platform::vbColor(0x00008000));
    main().OptRND().setValue(0);
    EXPECT_EQ(main().OptRND().BackColor(), platform::vbColor(0x8000000F));
    EXPECT_TRUE(player->calls.isEmpty());
    EXPECT_FALSE(program->frmList.isLoaded());
}

// ---- Next and previous

class NextAndPrevious : public MainWindowFixture {};

TEST_F(NextAndPrevious, NextInOrder) {
    // The next index is the selected one plus 1, held at the last entry. No selection counts as -1
    // and so leads to entry 0; an empty queue keeps -1 and hands over an empty path.
    struct Case {
        int count, selected, expected;
        QString handed;
    } cases[] = {
        {3, -1, 0, "/music/song0.mp3"},
        {3, 0, 1, "/music/song1.mp3"},
        {3, 1, 2, "/music/song2.mp3"},
        {3, 2, 2, "/music/song2.mp3"},  // the last entry is handed again
        {0, -1, -1, ""},
    };
    for (const Case& c : cases) {
        queueOf(c.count);
        if (c.selected >= 0) select(c.selected);
        player->calls.clear();
        // A duration tied to the expected entry shows that the maximum was set in this pass. The
        // empty queue sets it as well, to 99.
        player->duration = 100 + c.expected;
        // Next leaves the path box alone, whereas the in-order advance at the end of a file writes
        // it.
        main().Text1().setText("kept");
        main().Command3_Click();
        EXPECT_EQ(list1().ListIndex(), c.expected) << c.selected;
        EXPECT_EQ(player->calls, QStringList{"open " + c.handed})
            << c.selected;  // no play: the file starts itself
        EXPECT_EQ(main().Slider1().Max(), 100 + c.expected);
        EXPECT_EQ(main().Text1().Text(), "kept");
    }
}

TEST_F(NextAndPrevious, NextWithShufflePicksFromTheRandomDraw) {
    // The entry is the draw times the count with the fraction cut off: 0.999 * 4 is 3.996 and
    // gives 3, so a draw below 1 cannot reach past the end. With no entries nothing is selected
    // and the path is empty.
    struct Case {
        int count;
        double draw;
        int expected;
        QString handed;
    } cases[] = {
        {1, 0.99, 0, "/music/song0.mp3"},
        {4, 0.0, 0, "/music/song0.mp3"},
        {4, 0.5, 2, "/music/song2.mp3"},
        {4, 0.999, 3, "/music/song3.mp3"},
        {0, 0.5, -1, ""},
    };
    main().OptRND().setValue(1);
    for (const Case& c : cases) {
        queueOf(c.count);
        player->calls.clear();
        random.values = {c.draw};
        const int seeded = random.seeded;
        main().Command3_Click();
        // Each click seeds the random source exactly once.
        EXPECT_EQ(random.seeded, seeded + 1);
        EXPECT_EQ(list1().ListIndex(), c.expected) << c.count << " " << c.draw;
        EXPECT_EQ(player->calls, QStringList{"open " + c.handed});
    }
}

TEST_F(NextAndPrevious, PreviousWrapsToTheLastEntry) {
    // One less than the selection, where both the first entry and no selection lead to the last
    // entry, 2.
    struct Case {
        int selected, expected;
    } cases[] = {{2, 1}, {1, 0}, {0, 2}, {-1, 2}};
    main().OptRND().setValue(1);  // previous ignores shuffle
    for (const Case& c : cases) {
        queueOf(3);
        if (c.selected >= 0) select(c.selected);
        player->calls.clear();
        player->duration = 200 + c.expected;
        main().Command4_Click();
        EXPECT_EQ(list1().ListIndex(), c.expected) << c.selected;
        // The path is read from the second list, so it must follow the selection of the first.
        EXPECT_EQ(list2().ListIndex(), c.expected) << c.selected;
        EXPECT_EQ(player->calls, QStringList{QString("open /music/song%1.mp3").arg(c.expected)});
        EXPECT_EQ(main().Slider1().Max(), 200 + c.expected);
    }
    // Shuffle is on during the whole loop, yet no random number may be used.
    EXPECT_EQ(random.drawn, 0);
}

TEST_F(NextAndPrevious, PreviousInAnEmptyQueueHandsNothing) {
    queueOf(0);
    player->calls.clear();
    main().Command4_Click();
    // Unlike next, which hands over an empty path here, previous makes no call.
    EXPECT_TRUE(player->calls.isEmpty());
}

TEST_F(NextAndPrevious, RestoredEntriesAreHandedByTheirFullPath) {
    // The title is a full path too. The path handed over has to be the stored one, not a folder
    // joined with the title.
    queue({{"/music/full path.mp3", "/music/full path.mp3"}});
    main().Command3_Click();
    EXPECT_EQ(player->calls, QStringList{"open /music/full path.mp3"});
}

// ---- Open one file

class OpenOneFile : public MainWindowFixture {};

TEST_F(OpenOneFile, ReplacesTheQueueWithTheChosenFileAndShowsThePlaylist) {
    queueOf(3);
    select(1);
    const QString path = folder.filePath("tune.mp3");
    // The answer has to be prepared before the click, because the dialog is shown and answered
    // inside the handler.
    fileDialogs.choose(path);
    main().Command5_Click();
    ASSERT_EQ(fileDialogs.shown.size(), 1u);
    EXPECT_FALSE(fileDialogs.shown[0].save);
    EXPECT_EQ(fileDialogs.shown[0].presetName, "");
    // The brackets accept either case for each letter, so names ending in .MP3 or .Mp3 are offered
    // as well.
    EXPECT_EQ(fileDialogs.shown[0].nameFilters, QStringList{"MP3 Files (*.[mM][pP]3)"});
    ASSERT_EQ(list1().ListCount(), 1);
    // The first list shows the bare file name while the second keeps the full path.
    EXPECT_EQ(list1().List(0), "tune.mp3");
    EXPECT_EQ(list2().List(0), path);
    EXPECT_EQ(list1().ListIndex(), -1);
    EXPECT_TRUE(program->frmList.Visible());
    EXPECT_TRUE(player->calls.isEmpty());
    // Showing the playlist this way does not tick the box.
    EXPECT_EQ(main().Check1().Value(), 0);

    main().cmdplay_Click();  // the new entry is not selected
    EXPECT_EQ(player->calls, QStringList{"open "});
}

TEST_F(OpenOneFile, ACancelLeavesTheQueueAsItWasWithoutAMessage) {
    queueOf(3);
    select(1);
    // The queue may be cleared only after a file has been chosen, so a cancel keeps both lists and
    // the selection.
    fileDialogs.cancel();
    main().Command5_Click();
    EXPECT_EQ(list1().ListCount(), 3);
    EXPECT_EQ(list2().ListCount(), 3);
    EXPECT_EQ(list1().ListIndex(), 1);
    EXPECT_FALSE(program->frmList.Visible());
    EXPECT_TRUE(messageBoxes.shown.empty());
}

// ---- End-of-file advance

class EndOfFile : public MainWindowFixture {};

TEST_F(EndOfFile, AdvancesByTheShuffleAndRepeatBoxes) {
    // Shuffle is looked at first and wins over repeat; it opens a drawn entry and plays it, for
    // instance 0.6 * 4 = 2.4 for entry 2. In order, the next file is opened without "play" and its
    // path goes into Text1, and the last entry ends the run. Repeat alone calls nothing: it moves
    // the selection from the last entry to the first and otherwise leaves it.
    struct Case {
        const char* what;
        int shuffle, repeat, count, selected;
        double draw;
        int expected;
        QStringList calls;
        QString text1;  // the path box afterwards
        bool message;
    } cases[] = {
        {"shuffle, one entry", 1, 0, 1, 0, 0.7, 0, {"open /music/song0.mp3", "play"}, "kept", false},
        {"shuffle, draw", 1, 0, 4, 0, 0.6, 2, {"open /music/song2.mp3", "play"}, "kept", false},
        {"shuffle and repeat", 1, 1, 4, 3, 0.3, 1, {"open /music/song1.mp3", "play"}, "kept", false},
        {"shuffle, empty queue", 1, 0, 0, -1, 0.5, -1, {"open "}, "kept", true},
        {"in order", 0, 0, 3, 0, 0, 1, {"open /music/song1.mp3"}, "/music/song1.mp3", false},
        {"in order, none selected", 0, 0, 3, -1, 0, 0, {"open /music/song0.mp3"}, "/music/song0.mp3", false},
        {"in order, last entry", 0, 0, 3, 2, 0, 2, {}, "kept", false},
        {"in order, empty queue", 0, 0, 0, -1, 0, -1, {}, "kept", false},
        {"repeat, last entry", 0, 1, 3, 2, 0, 0, {}, "kept", false},
        {"repeat, other entry", 0, 1, 3, 1, 0, 1, {}, "kept", false},
        {"repeat, none selected", 0, 1, 3, -1, 0, -1, {}, "kept", false},
        {"repeat, empty queue", 0, 1, 0, -1, 0, -1, {}, "kept", false},
    };
    for (const Case& c : cases) {
        main().OptRND().setValue(c.shuffle);
        main().OptRes().setValue(c.repeat);
        queueOf(c.count);
        if (c.selected >= 0) select(c.selected);
        player->calls.clear();
        player->duration = 300;
        // A maximum of 5 and the text "kept" are markers that show whether this pass wrote the
        // slider and the path box.
        ASSERT_TRUE(main().Slider1().setMax(5));
        main().Text1().setText("kept");
        random.values = {c.draw};
        messageBoxes.shown.clear();

        // Raises the event from the player's side, so the connection to the window is tested along
        // with the handler.
        player->endOfStream();

        EXPECT_EQ(list1().ListIndex(), c.expected) << c.what;
        EXPECT_EQ(player->calls, c.calls) << c.what;
        EXPECT_EQ(main().Text1().Text(), c.text1) << c.what;
        // The conditional covers the whole "or": 5 is expected when no file was opened or the
        // message appeared, and 300, the reported duration, otherwise.
        EXPECT_EQ(main().Slider1().Max(), c.calls.isEmpty() || c.message ? 5 : 300) << c.what;
        EXPECT_EQ(messageBoxes.shown.size(), c.message ? 1u : 0u) << c.what;
        EXPECT_EQ(main().Text6().Caption(), "Artist -Song") << c.what;
    }
}

TEST_F(EndOfFile, ShuffleOnAnEmptyEntrySaysThereIsNoFile) {
    // One entry with an empty path: the queue is not empty, so the draw does select entry 0, and
    // the message depends on the path rather than on the count.
    queue({{"", ""}});
    main().OptRND().setValue(1);
    random.values = {0.2};
    player->endOfStream();
    ASSERT_EQ(messageBoxes.shown.size(), 1u);
    EXPECT_EQ(messageBoxes.shown[0].text, "No file to play");
    EXPECT_EQ(messageBoxes.shown[0].title, "Error");
    EXPECT_EQ(messageBoxes.shown[0].buttons, platform::MessageButtons::OK);
    EXPECT_EQ(messageBoxes.shown[0].icon, platform::MessageIcon::None);
    EXPECT_EQ(list1().ListIndex(), 0);
    // The empty path is still handed to the player, but "play" is not sent.
    EXPECT_EQ(player->calls, QStringList{"open "});
}

TEST_F(EndOfFile, APlayerRefusalEndsTheAdvanceQuietly) {
    queueOf(3);
    main().OptRND().setValue(1);
    player->refuse = true;
    random.values = {0.5};
    player->endOfStream();
    // The draw 0.5 * 3 = 1.5 selects entry 1 before the file is opened, so the selection stays
    // moved although the player refuses. Neither "play" nor a message follows.
    EXPECT_EQ(list1().ListIndex(), 1);
    EXPECT_EQ(player->calls, QStringList{"open /music/song1.mp3"});
    EXPECT_TRUE(messageBoxes.shown.empty());
}

TEST_F(EndOfFile, RepeatReturnsToTheFirstEntryForTheNextPlay) {
    queueOf(3);
    select(2);
    main().OptRes().setValue(1);
    player->endOfStream();
    // Reaching the end with repeat on only prepares the first entry; the file starts when play is
    // next pressed.
    EXPECT_TRUE(player->calls.isEmpty());
    main().cmdplay_Click();
    EXPECT_EQ(player->calls, (QStringList{"open /music/song0.mp3", "play"}));
}
