#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace platform {

// The hidden media-player component that the main window holds as MediaPlayer1.
//
// Every member is called on the UI thread. Requests that cannot be carried out return false
// (or an empty optional); the caller's window code decides what follows. Units are those of the
// original component: seconds for time, hundredths of a decibel for volume and balance.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MediaPlayer() override = default;

    // Opens the file and starts it from its beginning, also when the same name is written again.
    // A bare name resolves against the process's current folder at the moment of the call.
    // The empty text unloads the current file and succeeds. Returns false when the file does not
    // open; the name is still remembered, and nothing plays.
    virtual bool setPlayerFileName(const QString& name) = 0;
    // The name last written; "" when none.
    virtual QString PlayerFileName() const = 0;

    virtual bool PlayerPlay() = 0;
    virtual bool PlayerPause() = 0;
    // Stops and rewinds to the start.
    virtual bool PlayerStop() = 0;

    // The held file's exact length in seconds, known as soon as the name is written.
    virtual std::optional<double> PlayerDuration() const = 0;
    // Seconds heard so far: what the output has played, not what has been decoded.
    virtual std::optional<double> PlayerPosition() const = 0;
    virtual bool setPlayerPosition(double seconds) = 0;

    // -2500 (quietest used) to 0 (full): a gain of 10^(v/2000).
    virtual bool setPlayerVolume(int volume) = 0;
    // -5000 (left) to 5000 (right): b > 0 attenuates the left channel by b/100 dB, b < 0 the right
    // channel by -b/100 dB.
    virtual bool setPlayerBalance(int balance) = 0;
    // The value last written.
    virtual std::optional<int> PlayerBalance() const = 0;

signals:
    // Raised once each time the held file has played to its end, on the UI thread.
    void PlayerEndOfStream(int result);
};

}  // namespace platform
