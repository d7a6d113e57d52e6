/*
 * Checks the platform controls on live Qt widgets, without any of the program's forms. Each test
 * sets a control by code or sends it an event, then compares the value it reports with the number
 * of signals a QSignalSpy caught. A setter that can fail returns a bool, and the tests check that
 * a refused value leaves the old one in place. The list box tests share a fixture that owns the
 * parent, the list and the click spy. The timer tests run in real time, so they need an event loop
 * and allow a little slack.
 */
#include "platform/Controls.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

using namespace platform;

// Rounds to the nearest pixel: 7 twips is 0.47 of a pixel and gives 0, 8 is 0.53 and gives 1, and
// 2529 is 168.6 and gives 169.
TEST(Twips, ConvertAtFifteenTwipsAPixel) {
    struct Case {
        double twips;
        int pixels;
    } cases[] = {{4455, 297}, {1815, 121}, {0, 0},    {7, 0},       {8, 1},
                 {22, 1},     {23, 2},     {-15, -1}, {2529.0, 169}};
    for (const Case& c : cases) EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips;
}

// The lowest byte is red, so 0x000080FF splits into red FF, green 80 and blue 00. With the top bit
// set, as in 0x80000005, the value is a system colour number and not a mix of bytes.
TEST(Twips, ColoursAreBlueGreenRed) {
    EXPECT_EQ(vbColor(0x000080FF), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(vbColor(0x00FF0000), QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(vbColor(0x80000005), QColor(Qt::white));  // system window colour
}

class ListBoxTest : public testing::Test {
protected:
    // Declaration order matters. Members are destroyed in reverse, so the list leaves its parent
    // before the parent goes; the other way round, the parent would try to delete a child that is
    // not on the heap.
    QWidget parent;
    ListBox list{&parent};
    QSignalSpy clicks{&list, &ListBox::Click};

    void fill(int n) {
        // A failed ASSERT here returns from fill() only, and the calling test goes on.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(list.AddItem(QString("item %1").arg(i)));
        clicks.clear();
    }
};

TEST_F(ListBoxTest, EmptyListHasNoSelectionAndEmptyText) {
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), "");
    EXPECT_EQ(list.List(0), "");
}

TEST_F(ListBoxTest, SettingTheIndexByCodeFiresClick) {
    fill(3);
    ASSERT_TRUE(list.setListIndex(2));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.Text(), "item 2");
    EXPECT_TRUE(list.Selected(2));
    // -1 is a valid index that clears the selection, and it fires Click like any other change,
    // taking the count from 1 to 2.
    ASSERT_TRUE(list.setListIndex(-1));
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), "");
}

TEST_F(ListBoxTest, IndexOutOfRangeFailsAndChangesNothing) {
    fill(3);
    ASSERT_TRUE(list.setListIndex(1));
    clicks.clear();
    // With three items the valid indexes run from -1 to 2, so 3 and -2 are the nearest values
    // outside on either side.
    for (int bad : {3, 4, -2, 32767}) {
        EXPECT_FALSE(list.setListIndex(bad)) << bad;
        EXPECT_EQ(list.ListIndex(), 1);
    }
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ListBoxTest, AFullListRefusesMoreItems) {
    // Fills through addItem, not AddItem, because only AddItem's refusal at 32767 items is under
    // test.
    for (int i = 0; i < 32767; ++i) list.addItem(QString());
    EXPECT_EQ(list.ListCount(), 32767);
    EXPECT_FALSE(list.AddItem("one too many"));
    EXPECT_EQ(list.ListCount(), 32767);
}

TEST_F(ListBoxTest, UserSelectionFiresClickAndRightPressLeavesSelection) {
    fill(3);
    parent.resize(200, 200);
    list.setGeometry(0, 0, 200, 200);
    parent.show();
    // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not to the
    // list itself.
    const QPoint second = list.visualItemRect(list.item(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(clicks.count(), 1);

    QSignalSpy presses(&list, &ListBox::MouseDown);
    const QPoint third = list.visualItemRect(list.item(2)).center();
    // The right press is reported through MouseDown, yet the index stays at 1 although the pointer
    // is on row 2.
    QTest::mousePress(list.viewport(), Qt::RightButton, {}, third);
    EXPECT_EQ(list.ListIndex(), 1);
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses.at(0).at(0).toInt(), vbRightButton);

    QSignalSpy doubles(&list, &ListBox::DblClick);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(doubles.count(), 1);
}

TEST_F(ListBoxTest, TakingTheFocusSelectsNothing) {
    fill(3);
    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        // The event is sent straight to the list, so the test does not depend on the window system
        // granting focus. A Qt item view may pick a current item when focus arrives, which would
        // show here as an index other than -1.
        QFocusEvent focusIn(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(&list, &focusIn);
        EXPECT_EQ(list.ListIndex(), -1) << reason;
    }
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ListBoxTest, RemoveAndClear) {
    fill(3);
    // Three items have indexes 0 to 2, so 3 is refused. Removing item 0 then moves "item 1" up
    // into its place.
    EXPECT_FALSE(list.RemoveItem(3));
    ASSERT_TRUE(list.RemoveItem(0));
    EXPECT_EQ(list.List(0), "item 1");
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks.count(), 0);
}

TEST(CheckBox, ClickFiresOnCodeChangeAndUserClickOnly) {
    QWidget parent;
    CheckBox box(&parent);
    QSignalSpy clicks(&box, &CheckBox::Click);
    // Only a change of value fires Click. The box starts at 0, so setting 0 is silent, and so is
    // the second setValue(1) below.
    box.setValue(0);
    EXPECT_EQ(clicks.count(), 0);
    box.setValue(1);
    EXPECT_EQ(box.Value(), 1);
    EXPECT_EQ(clicks.count(), 1);
    box.setValue(1);
    EXPECT_EQ(clicks.count(), 1);
    // mouseClick without a position aims at the middle of the widget, so the box needs a definite
    // size for the click to land on it.
    box.resize(40, 20);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(ScrollBar, CodeAndKeysChangeWhileDraggingScrolls) {
    QWidget parent;
    ScrollBar bar(&parent);
    bar.setRange(0, 2500);
    QSignalSpy changes(&bar, &ScrollBar::Change);
    QSignalSpy scrolls(&bar, &ScrollBar::Scroll);
    ASSERT_TRUE(bar.setValue(1700));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(bar.setValue(2501));
    EXPECT_EQ(bar.Value(), 1700);

    // While the slider is held down each new position fires Scroll and not Change. Letting go
    // fires a single Change for the whole drag, whose final value is 1900.
    bar.setSliderDown(true);
    bar.setSliderPosition(1800);
    bar.setSliderPosition(1900);
    EXPECT_EQ(scrolls.count(), 2);
    bar.setSliderDown(false);
    EXPECT_EQ(changes.count(), 2);  // the end of the drag
    EXPECT_EQ(bar.Value(), 1900);
}

TEST(ScrollBar, FocusEvents) {
    QWidget parent;
    ScrollBar bar(&parent);
    QLineEdit other(&parent);
    parent.show();
    QSignalSpy got(&bar, &ScrollBar::GotFocus);
    QSignalSpy lost(&bar, &ScrollBar::LostFocus);
    bar.setFocus();
    QApplication::processEvents();
    // LostFocus needs another widget to take the focus, which is the line edit's only job here.
    other.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(got.count(), 1);
    EXPECT_EQ(lost.count(), 1);
}

TEST(Slider, ValueOutsideItsRangeFails) {
    QWidget parent;
    Slider slider(&parent);
    // The maximum itself is allowed, so 180 passes while 181 and -1 fail and leave 180 standing.
    ASSERT_TRUE(slider.setMax(180));
    EXPECT_TRUE(slider.setValue(180));
    EXPECT_FALSE(slider.setValue(181));
    EXPECT_FALSE(slider.setValue(-1));
    EXPECT_EQ(slider.Value(), 180);
}

TEST(TextBox, HoldsTextUpToTheFirstNul) {
    QWidget parent;
    TextBox box(&parent);
    box.setText(QString("red") + QChar(0) + QChar(0) + "junk");
    EXPECT_EQ(box.Text(), "red");
}

TEST(Timer, ShortIntervalsRunAtOneTickAndZeroStops) {
    QObject owner;
    Timer timer(&owner);
    QSignalSpy ticks(&timer, &Timer::Tick);
    timer.setInterval(1);
    EXPECT_TRUE(timer.isRunning());
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ticks.wait(1000));
    // An interval of 1 still waits a whole tick. The 2 ms allowance covers the coarseness of
    // timers and of the clock.
    EXPECT_GE(clock.elapsed(), Timer::TickMs - 2);
    timer.setInterval(0);
    EXPECT_FALSE(timer.isRunning());
    timer.setInterval(10);
    // Disabling stops the timer even though its interval of 10 is not zero.
    timer.setEnabled(false);
    EXPECT_FALSE(timer.isRunning());
}

// The position and title-scroll timers must wake the program once a tick between them, not once each.
TEST(Timer, ShortTimersTickTogetherAndNoSoonerThanATickAfterTheirStart) {
    QObject owner;
    Timer first(&owner);
    Timer second(&owner);
    QElapsedTimer clock;
    clock.start();
    qint64 firstTickedAt = -1;
    std::vector<qint64> apart;
    QObject::connect(&first, &Timer::Tick, [&] { firstTickedAt = clock.nsecsElapsed(); });
    // Each gap runs back to the latest tick of first. If second ticked on its own, or ahead of
    // first in the same wake, the gap would reach back to an earlier wake and break the 2 ms limit
    // below.
    QObject::connect(&second, &Timer::Tick, [&] { apart.push_back(clock.nsecsElapsed() - firstTickedAt); });
    first.setInterval(1);
    // Started half a tick later, as a scroll starts at any moment.
    QTest::qWait(Timer::TickMs / 2);
    // Read before setInterval, so the measured wait cannot come out shorter than the real one.
    const qint64 secondStarted = clock.elapsed();
    second.setInterval(10);
    QSignalSpy secondTicks(&second, &Timer::Tick);
    ASSERT_TRUE(secondTicks.wait(1000));
    EXPECT_GE(clock.elapsed() - secondStarted, Timer::TickMs - 2);
    while (apart.size() < 4) ASSERT_TRUE(secondTicks.wait(1000));
    for (const qint64 nanoseconds : apart) EXPECT_LT(nanoseconds, 2'000'000);

    // Stopping one leaves the other on the clock.
    second.setInterval(0);
    EXPECT_FALSE(second.isRunning());
    QSignalSpy firstTicks(&first, &Timer::Tick);
    EXPECT_TRUE(firstTicks.wait(1000));
}

TEST(Label, KeepsItsPlaceInFloatTwips) {
    QWidget parent;
    Label label(&parent);
    label.setPlace(1800, 0, 3015, 255);
    // Ten twips is less than a pixel, so the place must be kept unrounded. Rounding to pixels at
    // each step would go 1785, 1770, 1755, whereas the kept value ends at 1770, which is pixel
    // 118.
    for (int i = 0; i < 3; ++i) label.setLeft(label.Left() - 10.0f);
    EXPECT_FLOAT_EQ(label.Left(), 1770.0f);
    EXPECT_EQ(label.x(), 118);
    EXPECT_EQ(label.Width(), 3015);
}
