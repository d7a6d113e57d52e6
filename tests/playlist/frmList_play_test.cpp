// The playlist's play routine: a double-click on an entry, or "Play" from the entry menu.

#include "playlist/PlaylistFixture.h"

#include <QLocale>

// Every test starts from a shown list window, known readouts of 128 and ------ and an empty call
// log. The test for an empty name looks for these same readouts again to show that they were left
// alone.
class PlayEntry : public PlaylistFixture {
protected:
    void SetUp() override {
        list().Show();
        main().Text5().setText("128");
        main().Text2().setText("------");
        player->calls.clear();
    }
    frmMain& main() { return program->frmMain; }
    void doubleClick(int i) {
        platform::ListBox& list1 = list().List1();
        QTest::mouseDClick(list1.viewport(), Qt::LeftButton, {},
                           list1.visualItemRect(list1.item(i)).center());
    }
};

TEST_F(PlayEntry, DoubleClickOnAnAddedFilePlaysItsPathAndShowsItsBareName) {
    const QString chosen = folder.filePath("Tone.mp3");
    fileDialogs.choose(chosen);
    list().addFileSub_Click();  // the first entry: the missing list file gave none
    player->duration = 180.5;
    program->Module1.BitrateKbps = 128;
    program->Module1.LayerName = "MPEG-III";

    doubleClick(0);
    EXPECT_EQ(list().List2().ListIndex(), 0);
    EXPECT_EQ(main().Text6().Caption(), "Tone.mp3");
    EXPECT_EQ(main().Text1().Text(), chosen);
    EXPECT_EQ(player->calls, (QStringList{"open " + chosen, "play"}));
    EXPECT_EQ(main().Slider1().Max(), 180);
    EXPECT_EQ(main().Text5().Text(), "128");
    EXPECT_EQ(main().Text2().Text(), "MPEG-III");
    EXPECT_TRUE(program->mp3Info.isLoaded());  // the frame header was read for the entry
}

TEST_F(PlayEntry, AnEntryRestoredAtLoadShowsItsFullPath) {
    list().Unload();
    // Written only after Unload, which writes load1.lst itself and would replace these lines. The
    // next Show then loads them, and index 1 is /music/b.mp3.
    writeFile("load1.lst", "/music/a.mp3\r\n/music/b.mp3\r\n");
    list().Show();
    ASSERT_TRUE(list().List1().setListIndex(1));
    list().List1_DblClick();
    EXPECT_EQ(main().Text6().Caption(), "/music/b.mp3");
    EXPECT_EQ(main().Text1().Text(), "/music/b.mp3");
    EXPECT_EQ(player->fileName, "/music/b.mp3");
}

TEST_F(PlayEntry, NothingOrAnEmptyEntrySelectedHandsTheEmptyNameAndStopsThere) {
    queueOf({"/m/a.mp3", ""});
    ASSERT_TRUE(main().Slider1().setMax(77));
    main().Text6().setCaption("Artist -Song");
    main().Text1().setText("/m/earlier.mp3");
    program->Module1.BitrateKbps = 320;
    // -1 is no selection and 1 is the empty entry. Both hand on an empty name, which clears the
    // caption and the path, logs an open without a play and changes neither the slider's maximum
    // of 77 nor the two readouts.
    for (int selected : {-1, 1}) {
        SCOPED_TRACE(selected);
        ASSERT_TRUE(list().List1().setListIndex(selected));
        player->calls.clear();
        list().mnuFilePlay_Click();
        EXPECT_EQ(main().Text6().Caption(), "");
        EXPECT_EQ(main().Text1().Text(), "");
        EXPECT_EQ(player->calls, QStringList{"open "});
        EXPECT_EQ(main().Slider1().Max(), 77);
        EXPECT_EQ(main().Text5().Text(), "128");
        EXPECT_EQ(main().Text2().Text(), "------");
    }
}

TEST_F(PlayEntry, SliderMaximumIsTheDurationRoundedHalfToEven) {
    // Ties go to the even neighbour: 180.5 gives 180 but 181.5 gives 182, 0.5 gives 0 and 2.5
    // gives 2. 59.49 and 59.51 are no ties and go to the nearest whole number.
    struct Case {
        std::optional<double> duration;
        int max;
    } cases[] = {{180.5, 180}, {181.5, 182}, {59.49, 59},        {59.51, 60}, {0.5, 0},
                 {2.5, 2},     {0.0, 0},     {std::nullopt, 33},  // the player cannot tell: the maximum stays
                 {-3.0, 33}};  // a length below the slider's minimum does not fit
    queueOf({"/m/a.mp3"});
    ASSERT_TRUE(list().List1().setListIndex(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration.value_or(-1));
        // Reset in each pass, so that an unchanged maximum reads 33 and not the value of the case
        // before.
        ASSERT_TRUE(main().Slider1().setMax(33));
        player->duration = c.duration;
        list().List2_DblClick();
        EXPECT_EQ(main().Slider1().Max(), c.max);
    }
}

TEST_F(PlayEntry, ReadoutsCopyTheLastDecodedHeaderEvenWhenThePlayerRefuses) {
    struct Case {
        std::optional<double> bitrate;
        QString layer;
        QString bitrateText;
    } cases[] = {
        {std::nullopt, "", ""},  // no header decoded since the start
        {128.0, "MPEG-III", "128"},
        {8.0, "MPEG-II", "8"},
        {112.5, "MPEG-1", QString("112") + QLocale().decimalPoint() + "5"},
    };
    queueOf({"/m/broken.mp3"});
    ASSERT_TRUE(list().List1().setListIndex(0));
    // The refusal does not cut the routine short: play is still logged after open, the 12.0
    // seconds still reach the slider and the readouts are still filled.
    player->refuse = true;
    player->duration = 12.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitrateText.toStdString());
        // Set by hand in place of a decoded header. Playing /m/broken.mp3 must copy the values to
        // the readouts as they are; a bitrate with no value gives an empty text, and 112.5 takes
        // the decimal separator of the default locale.
        program->Module1.BitrateKbps = c.bitrate;
        program->Module1.LayerName = c.layer;
        player->calls.clear();
        list().List1_DblClick();
        EXPECT_EQ(player->calls, (QStringList{"open /m/broken.mp3", "play"}));
        EXPECT_EQ(main().Slider1().Max(), 12);
        EXPECT_EQ(main().Text5().Text(), c.bitrateText);
        EXPECT_EQ(main().Text2().Text(), c.layer);
    }
}
