#pragma once

// Fakes of the outside services: each records what the windows asked of it and answers from a script.

#include "platform/Platform.h"

#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

struct ShownMessage {
    QString text;
    QString title;
    platform::MessageButtons buttons;
    platform::MessageIcon icon;
};

class FakeMessageBoxes final : public platform::MessageBoxes {
public:
    platform::MessageAnswer show(const QString& text, const QString& title, platform::MessageButtons buttons,
                                 platform::MessageIcon icon) override;
    std::vector<ShownMessage> shown;
    // Runs while the box is "open", as the user's time in front of it.
    std::function<void(const ShownMessage&)> whileOpen;
};

struct ShownDialog {
    bool save;
    QString title;
    QStringList nameFilters;
    QString presetName;
};

class FakeFileDialogs final : public platform::FileDialogs {
public:
    platform::DialogAnswer open(const QString& title, const QStringList& nameFilters,
                                const QString& presetName) override;
    platform::DialogAnswer save(const QString& title, const QStringList& nameFilters,
                                const QString& presetName) override;
    // Next answers, first first; a missing answer cancels.
    void choose(const QString& path) { answers.push_back(path); }
    void cancel() { answers.push_back(std::nullopt); }
    std::deque<std::optional<QString>> answers;
    std::vector<ShownDialog> shown;

private:
    platform::DialogAnswer next();
};

class FakePopupMenus final : public platform::PopupMenus {
public:
    void popup(platform::MenuItem& menu) override;
    // The item to choose at the next popup, by its Name; none chosen when the queue is empty.
    std::deque<QString> choices;
    std::vector<QString> popped;  // the Names of the menus popped up
    platform::MenuItem* lastMenu = nullptr;
};

class FakeShell final : public platform::Shell {
public:
    bool open(const QString& address) override {
        opened.push_back(address);
        return platform::isOpenableAddress(address);
    }
    std::vector<QString> opened;
};

class FakeWindowMove final : public platform::WindowMove {
public:
    void startMove(QWidget& window) override;
    std::vector<QString> moved;  // object names of the moved windows
};

class FakeRandom final : public platform::Random {
public:
    void Randomize() override { ++seeded; }
    double Rnd() override;
    std::deque<double> values;  // next draws; 0 when empty
    int seeded = 0;
    int drawn = 0;
};

// A media player that records every request. Its duration and position are set by the test.
class FakePlayer final : public platform::MediaPlayer {
    Q_OBJECT
public:
    bool setPlayerFileName(const QString& name) override;
    QString PlayerFileName() const override { return fileName; }
    bool PlayerPlay() override { return record("play"); }
    bool PlayerPause() override { return record("pause"); }
    bool PlayerStop() override { return record("stop"); }
    std::optional<double> PlayerDuration() const override { return duration; }
    std::optional<double> PlayerPosition() const override { return position; }
    bool setPlayerPosition(double seconds) override;
    bool setPlayerVolume(int volume) override;
    bool setPlayerBalance(int balance) override;
    std::optional<int> PlayerBalance() const override { return balance; }

    void endOfStream() { emit PlayerEndOfStream(0); }

    QString fileName;
    std::optional<double> duration = 0.0;
    std::optional<double> position = 0.0;
    std::optional<int> volume;
    std::optional<int> balance = 0;
    bool refuse = false;  // every request fails
    QStringList calls;    // "open <name>", "play", "pause", "stop", "seek <s>", "volume <v>", "balance <b>"

private:
    bool record(const QString& call) {
        calls << call;
        return !refuse;
    }
};
