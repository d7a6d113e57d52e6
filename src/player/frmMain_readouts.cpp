/*
 * Keeps the position slider and time label up to date from one timer, scrolls the title from
 * another, and passes the volume and balance bars on to the player. Text6 is shared: the scrolling
 * title and both bars' readouts appear in it. A bar's Change or GotFocus therefore stops Timer2
 * with interval 0, and LostFocus centres the strip, restarts the timer and puts a title back.
 */
#include "platform/Numbers.h"
#include "player/frmMain.h"
#include "playlist/frmList.h"

#include <cstdint>

// ---- Position and time

void frmMain::Timer1_Timer() {
    // The first failure ends the tick: the slider and the time keep what they showed.
    const std::optional<double> position = MediaPlayer1().PlayerPosition();
    if (!position) return;
    const std::optional<int> value = platform::roundToWhole<int>(*position);
    if (!value || !Slider1().setValue(*value)) return;

    // The position is read afresh, so the label may be slightly ahead of the slider. At 65.2 it
    // shows "1:05". At 119.6 the whole is 120, giving 2 minutes and a rest of -0.4, which rounds
    // to 0: "2:00".
    const std::optional<double> p = MediaPlayer1().PlayerPosition();
    if (!p) return;
    const std::optional<int> whole = platform::roundToWhole<int>(*p);
    if (!whole) return;
    const int minutesWide = *whole / 60;
    // The range is checked before narrowing to 16 bits; by now the slider has already moved.
    if (minutesWide < INT16_MIN || minutesWide > INT16_MAX) return;
    const auto minutes = static_cast<std::int16_t>(minutesWide);
    // The minutes were rounded, so the rest may come out a little below zero.
    std::optional<std::int16_t> seconds = platform::roundToWhole<std::int16_t>(*p - 60.0 * minutes);
    if (!seconds) return;
    if (*seconds == -1) seconds = 0;
    lblTime().setCaption(QString::number(minutes) + (*seconds >= 10 ? ":" : ":0") +
                         QString::number(*seconds));
}

// ---- Title scroll

void frmMain::Timer2_Timer() {
    platform::Label& title = Text6();
    title.setLeft(platform::scrollStep(title.Left(), static_cast<float>(title.Width()),
                                       static_cast<float>(Picture1().ScaleWidth())));
}

// ---- Volume

void frmMain::HScroll1_Change() {
    // The scroll must stop before the strip is moved to 0, or the next tick would shift the
    // readout.
    Timer2().setInterval(0);
    Text6().setLeft(0);
    HScroll1_Scroll();
}

void frmMain::HScroll1_Scroll() {
    const int value = HScroll1().Value();
    // The bar's 0 to 2500 maps to a player volume of -2500 to 0: 1250 sets -1250 and shows 50 %. A
    // refused volume leaves the caption alone.
    if (!MediaPlayer1().setPlayerVolume(value - 2500)) return;
    Text6().setCaption("Volume " + QString::number(value / 25) + " %");
}

void frmMain::HScroll1_GotFocus() {
    Timer2().setInterval(0);
    Text6().setAlignment(Qt::AlignLeft);
}

void frmMain::HScroll1_LostFocus() {
    Text6().setAlignment(Qt::AlignHCenter);
    Timer2().setInterval(1);
    Text6().setCaption(program.frmList.List1().Text());
}

// ---- Balance

void frmMain::HScroll2_Change() { balanceReadout(true); }

void frmMain::HScroll2_Scroll() { balanceReadout(false); }

// The side comes from the bar's value, the percentage from what the player reports back. At 1000 a
// Scroll still says "Center", but a Change, if the player reports 1000, shows 20 % right.
void frmMain::balanceReadout(bool change) {
    const int value = HScroll2().Value();
    const int threshold = change ? 500 : 2500;
    if (change) Timer2().setInterval(0);
    // Any failure ends the readout, leaving the strip's text as it was.
    if (!MediaPlayer1().setPlayerBalance(value)) return;
    const std::optional<int> balance = MediaPlayer1().PlayerBalance();
    if (!balance) return;
    const double percent = *balance / 50.0;
    // The thresholds themselves show "Center" too.
    if (-threshold <= value && value <= threshold) {
        Text6().setCaption("Center");
    } else if (value < -threshold) {
        Text6().setCaption("Balance:" + platform::numberText(-percent) + " % Left ");
    } else {
        if (change) {
            Text6().setLeft(0);
            Text6().setAlignment(Qt::AlignLeft);
            Text6().setCaption("Balance :" + platform::numberText(percent) + " % Right ");
        } else {
            Text6().setCaption("Balance:" + platform::numberText(percent) + " % Right ");
        }
    }
}

void frmMain::HScroll2_GotFocus() {
    Text6().setLeft(0);
    Timer2().setInterval(0);
}

void frmMain::HScroll2_LostFocus() {
    Text6().setAlignment(Qt::AlignHCenter);
    Timer2().setInterval(1);
    Text6().setCaption(MediaPlayer1().PlayerFileName());
}
