/*
 * Checks the number helpers and then the readouts of the main window that depend on them: the
 * elapsed time, the scrolling title, and the volume and balance captions. Text6 is shared by three
 * of these, since it shows the title but is overwritten with the volume or balance text while a
 * bar is used. Tests therefore put Text6 and Timer2 into a known scrolling state first and then
 * look at what a handler changed and what it left alone. An interval of 0 means a timer is
 * stopped. Handlers are called directly where one step matters, and through Qt events or the event
 * loop where the wiring itself is under test.
 */
#include "platform/Numbers.h"
#include "player/MainWindowFixture.h"

#include <QFocusEvent>
#include <QTest>

#include <cmath>
#include <limits>

// ---- The number helpers behind the readouts

TEST(RoundToWhole, HalvesGoToTheEvenNeighbour) {
    // A tie goes to the even neighbour, so 1.5 and 2.5 both give 2, while anything off the tie
    // goes to the nearest number. The last value is the largest double below 0.5: adding 0.5 and
    // cutting off the fraction would give 1 for it, because the sum itself rounds up to 1.0.
    struct Case {
        double value;
        int expected;
    } cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2}, {59.5, 60}, {119.5, 120}, {120.5, 120}, {-0.5, 0},
        {-1.5, -2}, {-2.5, -2}, {9.4, 9}, {9.6, 10},  {-0.6, -1},   {754.6, 755}, {0.49999999999999994, 0}};
    for (const Case& c : cases) EXPECT_EQ(platform::roundToWhole<int>(c.value), c.expected) << c.value;
}

TEST(RoundToWhole, FailsWhereTheTypeOverflows) {
    // The range applies to the rounded result, not to the input. -32768.4 lies below the smallest
    // 16-bit value but rounds to -32768 and is accepted, while 32767.5 is a tie that goes to
    // 32768, one past the largest value, and gives no result.
    EXPECT_EQ(platform::roundToWhole<std::int16_t>(32766.5), 32766);
    EXPECT_EQ(platform::roundToWhole<std::int16_t>(-32768.4), -32768);
    EXPECT_FALSE(platform::roundToWhole<std::int16_t>(32767.5));
    EXPECT_FALSE(platform::roundToWhole<std::int16_t>(-32768.6));
    // 3e9 is beyond the 2147483647 of a 32-bit int. NaN and infinity have no whole value at all,
    // and a bare cast of any of the three to int would be undefined behaviour.
    EXPECT_FALSE(platform::roundToWhole<int>(3e9));
    EXPECT_FALSE(platform::roundToWhole<int>(std::nan("")));
    EXPECT_FALSE(platform::roundToWhole<int>(std::numeric_limits<double>::infinity()));
}

class NumberText : public testing::Test {
protected:
    // The default locale belongs to the whole process, so a German one left behind would change
    // the number texts of later tests.
    ~NumberText() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(NumberText, IsPlainDecimalInItsShortestForm) {
    // Set explicitly so that the expected points do not depend on the locale of the machine
    // running the test. Among the values, negative zero has to lose its sign, and 501 / 50.0 must
    // come out as 10.02 without trailing binary noise.
    QLocale::setDefault(QLocale::c());
    struct Case {
        double value;
        const char* text;
    } cases[] = {{20, "20"},     {24.68, "24.68"}, {501 / 50.0, "10.02"}, {100, "100"},
                 {0.02, "0.02"}, {-0.0, "0"},      {-3.5, "-3.5"},        {1234567, "1234567"}};
    for (const Case& c : cases) EXPECT_EQ(platform::numberText(c.value), c.text) << c.value;
}

TEST_F(NumberText, UsesTheLocaleDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(platform::numberText(10.02), "10,02");
    EXPECT_EQ(platform::numberText(1234.5), "1234,5");  // no group separator
}

// ---- Position tick

class PositionTick : public MainWindowFixture {
protected:
    PositionTick() { main().Timer1().setInterval(0); }  // ticks come from the test alone
};

TEST_F(PositionTick, ShowsMinutesAndSecondsOfTheRoundedPosition) {
    // The text is built from the rounded position, the same number the slider gets: 59.5 becomes
    // 60 and shows 1:00, and 754.6 becomes 755, which is 12 * 60 + 35. Minutes do not carry into
    // hours, so 3600 shows 60:00.
    struct Case {
        double position;
        int slider;
        const char* text;
    } cases[] = {{0, 0, "0:00"},       {9.4, 9, "0:09"},    {59.5, 60, "1:00"},    {119.5, 120, "2:00"},
                 {120.5, 120, "2:00"}, {61.2, 61, "1:01"},  {754.6, 755, "12:35"}, {3600, 3600, "60:00"},
                 {69.5, 70, "1:10"},   {599.4, 599, "9:59"}};
    // The range has to cover the largest case, 3600, because a position the slider cannot take
    // changes neither the slider nor the text.
    ASSERT_TRUE(main().Slider1().setMax(10000));
    for (const Case& c : cases) {
        player->position = c.position;
        main().Timer1_Timer();
        EXPECT_EQ(main().Slider1().Value(), c.slider) << c.position;
        EXPECT_EQ(main().lblTime().Caption(), c.text) << c.position;
    }
}

TEST_F(PositionTick, APositionPastTheSliderLeavesBothStanding) {
    ASSERT_TRUE(main().Slider1().setMax(100));
    player->position = 99.6;
    main().Timer1_Timer();
    ASSERT_EQ(main().lblTime().Caption(), "1:40");
    // What counts is the rounded position against the maximum of 100. Exactly 100.5 would tie to
    // 100 and still fit, so a little is added to reach 101; -0.6 rounds to -1, which is refused at
    // the other end.
    for (double past : {100.5 + 0.01, 150.0, -0.6}) {
        player->position = past;
        main().Timer1_Timer();
        EXPECT_EQ(main().Slider1().Value(), 100) << past;
        EXPECT_EQ(main().lblTime().Caption(), "1:40") << past;
    }
    player->position = 120;
    main().Timer1_Timer();
    EXPECT_EQ(main().lblTime().Caption(), "1:40");
    ASSERT_TRUE(main().Slider1().setMax(200));
    main().Timer1_Timer();  // moves again once the position fits
    EXPECT_EQ(main().Slider1().Value(), 120);
    EXPECT_EQ(main().lblTime().Caption(), "2:00");
}

TEST_F(PositionTick, NoPositionKeepsTheText) {
    // A player that cannot tell its position is not treated as being at 0: that would write
    // "0:00", which differs from the design text.
    player->position.reset();
    main().Timer1_Timer();
    EXPECT_EQ(main().lblTime().Caption(), "00:00");  // the design text
}

TEST_F(PositionTick, RunsFromTheEventLoop) {
    player->position = 75;
    ASSERT_TRUE(main().Slider1().setMax(100));
    // Restarts the timer that the constructor stopped; from here the tick has to arrive through
    // the event loop.
    main().Timer1().setInterval(1);
    // QTRY_* would end the test quietly on a timeout: gtest never hears of a QtTest failure.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main().lblTime().Caption() == "1:15"; }))
        << main().lblTime().Caption().toStdString();
}

// ---- Title scroll

class TitleScroll : public MainWindowFixture {};

TEST_F(TitleScroll, MovesTenTwipsUntilTheTitleHasWhollyPassedTheEdge) {
    // The wrap point depends on these two sizes, so they are pinned before the cases that use
    // them.
    ASSERT_EQ(main().Text6().Width(), 3015);
    ASSERT_EQ(main().Picture1().ScaleWidth(), 2535);
    // The old position decides, and the comparison with minus the title width is strict: -3015
    // still moves on to -3025, whereas -3015.5 and -3025 jump to 2529, just inside the right edge
    // of the 2535 wide box.
    struct Case {
        float left, expected;
    } cases[] = {{0, -10},         {100.5f, 90.5f}, {-3005, -3015}, {-3015, -3025},
                 {-3015.5f, 2529}, {-3025, 2529},   {2529, 2519}};
    for (const Case& c : cases) {
        main().Text6().setLeft(c.left);
        main().Timer2_Timer();
        EXPECT_EQ(main().Text6().Left(), c.expected) << c.left;
    }
}

TEST_F(TitleScroll, ScrollsOnceStarted) {
    press(main().widget(), Qt::LeftButton, {5, 50});
    EXPECT_EQ(main().Timer2().Interval(), 1);
    // From place 0 it takes three steps of 10 to get below -20, so a single stray tick cannot
    // satisfy this.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main().Text6().Left() < -20.0f; })) << main().Text6().Left();
}

// ---- Volume

class VolumeBar : public MainWindowFixture {};

TEST_F(VolumeBar, ChangeStopsTheScrollAndShowsTheLevel) {
    // The bar runs from 0 to 2500. The player gets the value minus 2500, and the caption shows the
    // value divided by 25 with the fraction cut off: 2499 gives -1 and 99 %, not 100 %.
    struct Case {
        int value;
        const char* caption;
        int volume;
    } cases[] = {{24, "Volume 0 %", -2476}, {25, "Volume 1 %", -2475}, {2499, "Volume 99 %", -1},
                 {2500, "Volume 100 %", 0}, {0, "Volume 0 %", -2500},  {1700, "Volume 68 %", -800}};
    for (const Case& c : cases) {
        // Each pass starts with a title in motion and out of place; otherwise the stop and the
        // move home would show only in the first one.
        main().Timer2().setInterval(1);
        main().Text6().setLeft(-400);
        player->calls.clear();
        ASSERT_TRUE(main().HScroll1().setValue(c.value));
        EXPECT_EQ(main().Text6().Caption(), c.caption) << c.value;
        EXPECT_EQ(player->calls, QStringList{QString("volume %1").arg(c.volume)}) << c.value;
        EXPECT_EQ(main().Timer2().Interval(), 0);
        EXPECT_EQ(main().Text6().Left(), 0.0f);
    }
}

TEST_F(VolumeBar, ScrollLeavesTheTitlePlaceAndTheScrollAlone) {
    main().Timer2().setInterval(1);
    main().Text6().setLeft(-400);
    // Without the block, setting the value would run the change handler too, which stops the
    // scroll and moves the title home. Only the scroll handler may act here.
    main().HScroll1().blockSignals(true);
    ASSERT_TRUE(main().HScroll1().setValue(1250));
    main().HScroll1().blockSignals(false);
    main().HScroll1_Scroll();
    EXPECT_EQ(main().Text6().Caption(), "Volume 50 %");
    EXPECT_EQ(player->calls, QStringList{"volume -1250"});
    EXPECT_EQ(main().Timer2().Interval(), 1);
    EXPECT_EQ(main().Text6().Left(), -400.0f);
}

TEST_F(VolumeBar, ARefusedVolumeLeavesTheTitle) {
    // The caption is written only once the player has taken the volume, so a refusal keeps the
    // title although the bar itself moves.
    player->refuse = true;
    ASSERT_TRUE(main().HScroll1().setValue(100));
    EXPECT_EQ(main().Text6().Caption(), "Artist -Song");
}

// ---- Balance

class BalanceBar : public MainWindowFixture {
protected:
    ~BalanceBar() override { QLocale::setDefault(QLocale::c()); }
    // Gives caption, place, alignment and timer values that the handlers would not produce by
    // themselves, so that any write to one of them shows.
    void titleScrolling() {
        main().Text6().setCaption("before");
        main().Text6().setLeft(-400);
        main().Text6().setAlignment(Qt::AlignHCenter);
        main().Timer2().setInterval(1);
        player->calls.clear();
    }
    // Moves the bar without running its change handler.
    void setQuietly(int value) {
        main().HScroll2().blockSignals(true);
        ASSERT_TRUE(main().HScroll2().setValue(value));
        main().HScroll2().blockSignals(false);
    }
};

TEST_F(BalanceBar, ChangeShowsTheSideAndStopsTheScroll) {
    QLocale::setDefault(QLocale::c());
    // Up to 500 on either side counts as centre; beyond that the percentage is the distance
    // divided by 50, so 501 gives 10.02. Only the right-hand side moves the title home and
    // left-aligns it. The blanks around the colon differ between the sides and are compared
    // exactly.
    struct Case {
        int value;
        const char* caption;
        bool movedLeft;  // place 0 and left-aligned
    } cases[] = {
        {499, "Center", false},
        {-499, "Center", false},
        {0, "Center", false},
        {501, "Balance :10.02 % Right ", true},
        {1000, "Balance :20 % Right ", true},
        {5000, "Balance :100 % Right ", true},
        {-501, "Balance:10.02 % Left ", false},
        {-1234, "Balance:24.68 % Left ", false},
        {500, "Center", false},  // the thresholds themselves are the centre
        {-500, "Center", false},
    };
    for (const Case& c : cases) {
        // The bar must stand somewhere other than the tested value, or setting it would be no
        // change and the handler would not run.
        setQuietly(c.value == 0 ? 1 : 0);
        titleScrolling();
        ASSERT_TRUE(main().HScroll2().setValue(c.value));
        EXPECT_EQ(main().Text6().Caption(), c.caption) << c.value;
        EXPECT_EQ(player->calls, QStringList{QString("balance %1").arg(c.value)}) << c.value;
        EXPECT_EQ(main().Timer2().Interval(), 0) << c.value;
        EXPECT_EQ(main().Text6().Left(), c.movedLeft ? 0.0f : -400.0f) << c.value;
        EXPECT_EQ(main().Text6().Alignment(), c.movedLeft ? Qt::AlignLeft : Qt::AlignHCenter) << c.value;
    }
}

TEST_F(BalanceBar, ScrollHasTheWiderCentreAndTouchesNothingElse) {
    QLocale::setDefault(QLocale::c());
    // While the bar is dragged the centre reaches to 2500, so 2400 reads "Center" here but would
    // show 48 % through the change handler. The percentage is still the distance divided by 50.
    struct Case {
        int value;
        const char* caption;
    } cases[] = {{2400, "Center"},
                 {-2400, "Center"},
                 {2501, "Balance:50.02 % Right "},
                 {-2501, "Balance:50.02 % Left "},
                 {2500, "Center"},
                 {-2500, "Center"}};
    for (const Case& c : cases) {
        setQuietly(c.value);
        titleScrolling();
        main().HScroll2_Scroll();
        EXPECT_EQ(main().Text6().Caption(), c.caption) << c.value;
        EXPECT_EQ(player->calls, QStringList{QString("balance %1").arg(c.value)});
        EXPECT_EQ(main().Timer2().Interval(), 1);
        EXPECT_EQ(main().Text6().Left(), -400.0f);
        EXPECT_EQ(main().Text6().Alignment(), Qt::AlignHCenter);
    }
}

TEST_F(BalanceBar, TheNumberTakesTheLocaleSeparator) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(main().HScroll2().setValue(501));
    EXPECT_EQ(main().Text6().Caption(), "Balance :10,02 % Right ");
}

TEST_F(BalanceBar, ARefusedBalanceLeavesTheTitle) {
    // As with the volume, the caption waits for the player to accept.
    player->refuse = true;
    titleScrolling();
    ASSERT_TRUE(main().HScroll2().setValue(3000));
    EXPECT_EQ(main().Text6().Caption(), "before");
}

// ---- Focus rules

class FocusRules : public MainWindowFixture {
protected:
    // Sends the event by hand, because real focus depends on the window system activating the
    // window. sendEvent delivers before it returns and does not take ownership, so the event can
    // live on the stack.
    static void focus(QWidget& widget, QEvent::Type type) {
        QFocusEvent event(type, Qt::MouseFocusReason);
        QApplication::sendEvent(&widget, &event);
    }
};

TEST_F(FocusRules, VolumeBarStopsTheScrollOnFocusAndScrollsTheSelectedTitleAfter) {
    queueOf(3);
    select(1);
    main().Timer2().setInterval(1);
    main().Text6().setLeft(-400);
    main().Text6().setAlignment(Qt::AlignHCenter);
    // Gaining the focus stops and left-aligns the title but leaves it where it had scrolled to.
    focus(main().HScroll1(), QEvent::FocusIn);
    EXPECT_EQ(main().Timer2().Interval(), 0);
    EXPECT_EQ(main().Text6().Alignment(), Qt::AlignLeft);
    EXPECT_EQ(main().Text6().Left(), -400.0f);

    focus(main().HScroll1(), QEvent::FocusOut);
    EXPECT_EQ(main().Timer2().Interval(), 1);
    EXPECT_EQ(main().Text6().Alignment(), Qt::AlignHCenter);
    EXPECT_EQ(main().Text6().Caption(), "song1.mp3");
}

TEST_F(FocusRules, VolumeBarLosingTheFocusWithNothingSelectedScrollsAnEmptyTitle) {
    queueOf(3);
    // With no entry selected the title text comes from no entry and is empty; the earlier title is
    // not kept.
    main().HScroll1_LostFocus();
    EXPECT_EQ(main().Text6().Caption(), "");
}

TEST_F(FocusRules, BalanceBarMovesTheTitleHomeOnFocusAndScrollsTheFileNameAfter) {
    main().Timer2().setInterval(1);
    main().Text6().setLeft(-400);
    main().Text6().setAlignment(Qt::AlignHCenter);
    // The reverse of the volume bar: the place goes to 0 and the alignment stays.
    focus(main().HScroll2(), QEvent::FocusIn);
    EXPECT_EQ(main().Timer2().Interval(), 0);
    EXPECT_EQ(main().Text6().Left(), 0.0f);
    EXPECT_EQ(main().Text6().Alignment(), Qt::AlignHCenter);

    // This bar takes the title from the player's file name rather than from the selected entry,
    // which is why the playlist window is still unloaded at the end.
    player->fileName = "now.mp3";
    focus(main().HScroll2(), QEvent::FocusOut);
    EXPECT_EQ(main().Timer2().Interval(), 1);
    EXPECT_EQ(main().Text6().Alignment(), Qt::AlignHCenter);
    EXPECT_EQ(main().Text6().Caption(), "now.mp3");
    EXPECT_FALSE(program->frmList.isLoaded());
}
