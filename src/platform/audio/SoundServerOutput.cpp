#include "platform/audio/AudioOutput.h"

#include <out123.h>

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

// Left to its default order libout123 falls through to modules that fake success without a device.
constexpr const char* Modules = "pulse,alsa";
constexpr const char* LatencyVariable = "PULSE_LATENCY_MSEC";

// libout123's PulseAudio module leaves the stream's buffer to the server's default, which is
// unknown here and may be long. libpulse takes the latency from the environment instead: set it
// once, before any stream exists, unless the user already has. It bounds how late a change of
// volume is heard and tells buffered() how much the server holds.
double serverLatencySeconds() {
    static std::once_flag once;
    std::call_once(once, [] {
        setenv(LatencyVariable, QByteArray::number(static_cast<int>(DeviceBufferSeconds * 1000)).constData(),
               0);
    });
    const char* value = std::getenv(LatencyVariable);
    const int milliseconds = value ? std::atoi(value) : 0;
    return milliseconds > 0 ? milliseconds / 1000.0 : DeviceBufferSeconds;
}

QString out123Error(out123_handle* handle) { return QString::fromUtf8(out123_strerror(handle)); }

class SoundServerOutput final : public AudioOutput {
public:
    SoundServerOutput() : latencySeconds_(serverLatencySeconds()) {}
    ~SoundServerOutput() override {
        if (!handle_) return;
        out123_drop(handle_);
        out123_del(handle_);
    }

    OutputStart start(long rate, int channels) override {
        if (handle_ && started_ && rate == rate_ && channels == channels_) return {encoding_, {}};
        if (!handle_) {
            if (QString error = open(); !error.isEmpty()) return {std::nullopt, error};
        }
        stop();
        const int encodings = out123_encodings(handle_, rate, channels);
        if (encodings <= 0)
            return fail(QStringLiteral("the sound device takes no samples at %1 Hz").arg(rate));
        int encoding = 0;
        if (encodings & MPG123_ENC_FLOAT_32) {
            encoding = MPG123_ENC_FLOAT_32;
            encoding_ = SampleEncoding::Float32;
        } else if ((encodings & MPG123_ENC_SIGNED_16) == MPG123_ENC_SIGNED_16) {
            encoding = MPG123_ENC_SIGNED_16;
            encoding_ = SampleEncoding::Signed16;
        } else {
            return fail(QStringLiteral("the sound device takes neither float nor 16-bit samples"));
        }
        if (out123_start(handle_, rate, channels, encoding) != OUT123_OK) return fail(out123Error(handle_));
        started_ = true;
        rate_ = rate;
        channels_ = channels;
        frameBytes_ = static_cast<std::size_t>(out123_encsize(encoding) * channels);
        forget();
        return {encoding_, {}};
    }

    bool write(const void* frames, std::size_t count) override {
        if (!started_) return false;
        const std::size_t bytes = count * frameBytes_;
        // out123_play() may swap bytes in place; our buffer is the player's scratch space.
        const std::size_t played = out123_play(handle_, const_cast<void*>(frames), bytes);
        lastWrite_ = Clock::now();
        written_ += played / frameBytes_;
        return played == bytes;
    }

    // libout123 cannot tell what the server still holds. The stream starts once its buffer is full
    // and from then on a write returns as soon as room is made, so the buffer is taken as full
    // after each write and draining at the sample rate since.
    std::size_t buffered() override {
        if (!started_) return 0;
        const auto capacity = static_cast<std::size_t>(latencySeconds_ * rate_);
        const std::size_t full = std::min(written_, capacity);
        if (written_ < capacity) return full;
        const double since = std::chrono::duration<double>(Clock::now() - lastWrite_).count();
        const auto played = static_cast<std::size_t>(since * rate_);
        return played >= full ? 0 : full - played;
    }
    double playbackSpeed() const override { return 1.0; }

    std::size_t drop() override {
        if (!started_) return 0;
        const std::size_t dropped = buffered();
        out123_drop(handle_);
        forget();
        return dropped;
    }
    // Without a drain of its own the PulseAudio module drains by closing the stream; the next write
    // opens it again.
    void drain() override {
        if (!started_) return;
        out123_drain(handle_);
        forget();
    }
    void stop() override {
        if (!started_) return;
        out123_drop(handle_);
        out123_stop(handle_);
        started_ = false;
        forget();
    }

private:
    using Clock = std::chrono::steady_clock;

    QString open() {
        handle_ = out123_new();
        if (!handle_) return QStringLiteral("out of memory");
        out123_param(handle_, OUT123_ADD_FLAGS, OUT123_QUIET, 0, nullptr);
        out123_param(handle_, OUT123_NAME, 0, 0, "Sorvel Mp3");
        out123_param(handle_, OUT123_DEVICEBUFFER, 0, latencySeconds_, nullptr);
        if (out123_open(handle_, Modules, nullptr) == OUT123_OK) return {};
        const QString error =
            QStringLiteral("neither PulseAudio nor ALSA could be opened (%1)").arg(out123Error(handle_));
        out123_del(handle_);
        handle_ = nullptr;
        return error;
    }

    OutputStart fail(const QString& error) {
        started_ = false;
        return {std::nullopt, error};
    }

    void forget() { written_ = 0; }

    double latencySeconds_;
    out123_handle* handle_ = nullptr;
    bool started_ = false;
    long rate_ = 0;
    int channels_ = 0;
    SampleEncoding encoding_ = SampleEncoding::Float32;
    std::size_t frameBytes_ = 4;
    // Frames written since the stream last started to fill, and when the last write returned.
    std::size_t written_ = 0;
    Clock::time_point lastWrite_;
};

}  // namespace

std::unique_ptr<AudioOutput> makeSoundServerOutput() { return std::make_unique<SoundServerOutput>(); }

}  // namespace platform
