/*
 * Records what the program asks of its message boxes, dialogs, menus, window moves, random numbers
 * and player, and answers from what a test has set beforehand. Queued answers are used up from the
 * front, and an empty queue has a fixed outcome: a cancelled dialog, no menu choice or a draw of
 * 0.
 */
#include "support/Fakes.h"

#include <QWidget>

platform::MessageAnswer FakeMessageBoxes::show(const QString& text, const QString& title,
                                               platform::MessageButtons buttons, platform::MessageIcon icon) {
    shown.push_back({text, title, buttons, icon});
    // The message is recorded first, so the hook already finds it in shown. Its argument refers
    // into that vector, and a further message opened from the hook may invalidate it.
    if (whileOpen) whileOpen(shown.back());
    return platform::MessageAnswer::OK;
}

platform::DialogAnswer FakeFileDialogs::open(const QString& title, const QStringList& nameFilters,
                                             const QString& presetName) {
    shown.push_back({false, title, nameFilters, presetName});
    return next();
}

platform::DialogAnswer FakeFileDialogs::save(const QString& title, const QStringList& nameFilters,
                                             const QString& presetName) {
    shown.push_back({true, title, nameFilters, presetName});
    return next();
}

platform::DialogAnswer FakeFileDialogs::next() {
    platform::DialogAnswer answer;
    if (answers.empty()) return answer;
    // A queued nullopt cancels, just as an empty queue does.
    answer.path.swap(answers.front());
    answers.pop_front();
    return answer;
}

void FakePopupMenus::popup(platform::MenuItem& menu) {
    popped.push_back(menu.Name);
    lastMenu = &menu;
    if (choices.empty()) return;
    const QString choice = choices.front();
    choices.pop_front();
    platform::MenuItem* item = menu.find(choice);
    // The choice is used up even when the item is unknown, disabled or hidden and so cannot be
    // clicked.
    if (!item || !item->Enabled || !item->Visible) return;
    // Copied, so that a handler that replaces Click does not destroy itself while running.
    const auto click = item->Click;
    if (click) click();
}

// Records the top-level window, even when a control inside it is passed.
void FakeWindowMove::startMove(QWidget& window) { moved.push_back(window.window()->objectName()); }

double FakeRandom::Rnd() {
    ++drawn;
    if (values.empty()) return 0.0;
    const double value = values.front();
    values.pop_front();
    return value;
}

bool FakePlayer::setPlayerFileName(const QString& name) {
    fileName = name;
    return record("open " + name);
}

bool FakePlayer::setPlayerPosition(double seconds) {
    // A refused request is still recorded but leaves the position unchanged.
    if (!refuse) position = seconds;
    return record(QString("seek %1").arg(seconds));
}

bool FakePlayer::setPlayerVolume(int value) {
    if (!refuse) volume = value;
    return record(QString("volume %1").arg(value));
}

bool FakePlayer::setPlayerBalance(int value) {
    if (!refuse) balance = value;
    return record(QString("balance %1").arg(value));
}
