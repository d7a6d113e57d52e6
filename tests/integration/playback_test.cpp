// Playing an entry end to end: the playlist's play routine reads the file's frame header into the
// main window's readouts and hands the path to the main window's player, whose end of file then moves
// the queue on.

#include "integration/WholeProgram.h"
#include "support/TestMp3.h"

class PlaybackEndToEnd : public WholeProgram {
protected:
    // The main menu's "Play" > "File": the chosen file is appended and the playlist shown.
    int addThroughTheMainMenu(const QString& path) {
        fileDialogs.choose(path);
        popupMenus.choices = {"mnuFile3PlayFile"};
        pressOn(main().widget(), Qt::RightButton, QPoint{3, 60});
        releaseOn(main().widget(), Qt::RightButton, QPoint{3, 60});
        EXPECT_TRUE(list().Visible());
        return list().List1().ListCount() - 1;
    }
    void doubleClickOn(int entry) {
        platform::ListBox& list1 = list().List1();
        QTest::mouseDClick(&handle(list1), Qt::LeftButton, {},
                           inWindow(*list1.viewport(), list1.visualItemRect(list1.item(entry)).center()));
    }

    testsupport::TestMp3Folder mp3s;
};

TEST_F(PlaybackEndToEnd, ADoubleClickPlaysTheEntryAndShowsItsHeader) {
    struct Case {
        testsupport::Tone tone;
        double duration;  // as the player reports it
        int sliderMax;
        QString bitrate, layer, sampleRate;
    } cases[] = {
        {{.seconds = 0.5}, 180.5, 180, "128", "MPEG-III", " 44100"},
        {{.seconds = 0.5, .sampleRate = 22050, .channels = 1, .kbps = 64},
         181.5,
         182,
         "64",
         "MPEG-III",
         " 22050"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sampleRate.toStdString());
        restartProgram();
        const QString name = QString("tone %1.mp3").arg(++n);
        const QString path = mp3s.tone(name, c.tone);
        ASSERT_FALSE(path.isEmpty());
        const int entry = addThroughTheMainMenu(path);
        ASSERT_EQ(list().List2().List(entry), path);
        player->calls.clear();
        player->duration = c.duration;

        doubleClickOn(entry);

        EXPECT_EQ(list().List1().ListIndex(), entry);
        EXPECT_EQ(list().List2().ListIndex(), entry);
        EXPECT_EQ(player->calls, (QStringList{"open " + path, "play"}));
        EXPECT_EQ(main().Text6().Caption(), name);
        EXPECT_EQ(main().Text1().Text(), path);
        EXPECT_EQ(main().Slider1().Max(), c.sliderMax);
        EXPECT_EQ(main().Text5().Text(), c.bitrate);
        EXPECT_EQ(main().Text2().Text(), c.layer);
        EXPECT_EQ(main().Text4().Text(), c.sampleRate);
        // The header was read through the file-information window, which stays out of sight.
        EXPECT_TRUE(program->mp3Info.isLoaded());
        EXPECT_FALSE(program->mp3Info.Visible());

        // From then on the position timer follows the player.
        player->position = 61.2;
        EXPECT_EQ(captionOnceItIs(main().lblTime(), "1:01"), "1:01");
        EXPECT_EQ(main().Slider1().Value(), 61);
    }
}

TEST_F(PlaybackEndToEnd, AFileWithoutAHeaderPlaysWithTheLastHeadersReadouts) {
    const QString good = mp3s.tone("good.mp3", {.seconds = 0.5});
    const QString noise = mp3s.randomBytes("noise.mp3", 3000);
    ASSERT_FALSE(good.isEmpty());
    const int first = addThroughTheMainMenu(good);
    const int second = addThroughTheMainMenu(noise);
    doubleClickOn(first);
    player->calls.clear();

    doubleClickOn(second);

    EXPECT_EQ(player->calls, (QStringList{"open " + noise, "play"}));
    EXPECT_EQ(main().Text6().Caption(), "noise.mp3");
    EXPECT_EQ(main().Text5().Text(), "128");
    EXPECT_EQ(main().Text2().Text(), "MPEG-III");
    EXPECT_EQ(main().Text4().Text(), " 44100");
}

// The main window moves List1 and relies on the queue to keep List2 on the same entry.
TEST_F(PlaybackEndToEnd, TheEndOfAFileMovesBothListsOnAndHandsTheNextPath) {
    clickOn(main().Check1());
    queueOf({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    doubleClickOn(0);
    ASSERT_EQ(player->calls, (QStringList{"open /m/a.mp3", "play"}));

    struct Step {
        int selected;
        QStringList calls;
    } steps[] = {{1, {"open /m/b.mp3"}}, {2, {"open /m/c.mp3"}}, {2, {}}};
    for (const Step& step : steps) {
        player->calls.clear();
        player->endOfStream();
        EXPECT_EQ(list().List1().ListIndex(), step.selected);
        EXPECT_EQ(list().List2().ListIndex(), step.selected);
        EXPECT_EQ(player->calls, step.calls) << step.selected;
        // The advance leaves the title strip to the play routine.
        EXPECT_EQ(main().Text6().Caption(), "a.mp3");
    }
}

TEST_F(PlaybackEndToEnd, AShuffledEndOfFileMovesBothLists) {
    clickOn(main().Check1());
    queueOf({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3", "/m/d.mp3"});
    clickOn(main().OptRND());
    doubleClickOn(3);
    player->calls.clear();
    random.values = {0.3};

    player->endOfStream();

    EXPECT_EQ(list().List1().ListIndex(), 1);
    EXPECT_EQ(list().List2().ListIndex(), 1);
    EXPECT_EQ(player->calls, (QStringList{"open /m/b.mp3", "play"}));
}

TEST_F(PlaybackEndToEnd, StopFromTheEntryMenuStopsThePlayerAndTheTimeFollowsIt) {
    clickOn(main().Check1());
    queueOf({"/m/a.mp3"});
    player->duration = 100;
    doubleClickOn(0);
    player->position = 42;
    ASSERT_EQ(captionOnceItIs(main().lblTime(), "0:42"), "0:42");
    player->calls.clear();

    popupMenus.choices = {"mnuFileStop"};
    pressOn(*list().List1().viewport(), Qt::RightButton, QPoint{3, 3});
    releaseOn(*list().List1().viewport(), Qt::RightButton, QPoint{3, 3});
    player->position = 0;  // a stopped player is back at the start

    EXPECT_EQ(player->calls, QStringList{"stop"});
    EXPECT_EQ(captionOnceItIs(main().lblTime(), "0:00"), "0:00");
}

// The first transport step loads the playlist hidden, restoring the queue from "load1.lst".
TEST_F(PlaybackEndToEnd, TheFirstTransportStepRestoresTheQueue) {
    struct Case {
        const char* name;
        std::function<QWidget&(frmMain&)> button;
        int selected;
        QStringList calls;
    } cases[] = {
        {"play", [](frmMain& m) -> QWidget& { return m.cmdplay(); }, -1, {"open "}},
        {"next", [](frmMain& m) -> QWidget& { return m.Command3(); }, 0, {"open /m/a.mp3"}},
        {"previous", [](frmMain& m) -> QWidget& { return m.Command4(); }, 2, {"open /m/c.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartProgram();
        writeFile("load1.lst", "/m/a.mp3\r\n/m/b.mp3\r\n/m/c.mp3\r\n");
        ASSERT_FALSE(list().isLoaded());

        clickOn(c.button(main()));

        ASSERT_TRUE(list().isLoaded());
        EXPECT_FALSE(list().Visible());
        EXPECT_EQ(items(list().List2()), (QStringList{"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}));
        EXPECT_EQ(list().List1().ListIndex(), c.selected);
        EXPECT_EQ(list().List2().ListIndex(), c.selected);
        EXPECT_EQ(player->calls, c.calls);
    }
}

// An entry added through a dialog is shown by its bare name; the transport must still find the file
// when the current folder is another.
TEST_F(PlaybackEndToEnd, TheMainWindowsTransportPlaysAnOpenedFileByItsPath) {
    const QString path = mp3s.tone("opened.mp3", {.seconds = 0.5});
    ASSERT_FALSE(path.isEmpty());
    fileDialogs.choose(path);
    clickOn(main().Command5());
    ASSERT_TRUE(list().Visible());
    ASSERT_EQ(items(list().List1()), QStringList{"opened.mp3"});
    platform::ListBox& list1 = list().List1();
    clickOn(*list1.viewport(), list1.visualItemRect(list1.item(0)).center());
    player->calls.clear();

    clickOn(main().cmdplay());
    EXPECT_EQ(player->calls, (QStringList{"open " + path, "play"}));
    EXPECT_EQ(main().Text1().Text(), path);
    player->calls.clear();
    clickOn(main().Command3());  // on the last entry: the same one again
    EXPECT_EQ(player->calls, QStringList{"open " + path});
    player->calls.clear();
    clickOn(main().Command4());
    EXPECT_EQ(player->calls, QStringList{"open " + path});

    // Opening again and cancelling keeps the queue.
    fileDialogs.cancel();
    clickOn(main().Command5());
    EXPECT_EQ(items(list().List2()), QStringList{path});
}
