#pragma once

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>

namespace platform {

// How the samples of one frame lie in memory: interleaved, one value per channel.
enum class SampleEncoding {
    Float32,   // native-endian float, full scale at +-1.0
    Signed16,  // native-endian 16-bit counts
};

// The outcome of starting a stream: the encoding the device takes, or why it takes none.
struct OutputStart {
    std::optional<SampleEncoding> encoding;
    QString error;
};

// Where a player's decoder thread sends its samples: a device, a file, or nowhere.
//
// Contract for every implementation:
// - Every member, the destructor included, is called on the decoder thread of the one player that
//   owns the output, or before that thread starts or after it has been joined. No lock of the
//   player is held during a call, so a member may block (write waits while the device is full)
//   without stalling the user interface.
// - An output never calls into the player; the player reads what it needs from return values and
//   from buffered() right after each call.
// - Frames are counted per channel set: one frame of stereo is two samples.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Gets ready to take frames of this rate and channel count and says which encoding to send:
    // Float32 where the device takes it, Signed16 otherwise. A stream already started with the same
    // rate and channels goes on; another format ends it first, dropping what it still buffers.
    virtual OutputStart start(long rate, int channels) = 0;
    // Hands frames over, in the encoding that start() gave; blocks while the device buffer is full.
    // Returns false when the device failed; the stream is then of no further use until start().
    virtual bool write(const void* frames, std::size_t count) = 0;
    // Frames handed over that have not been heard yet, at the moment of the call.
    virtual std::size_t buffered() = 0;
    // How fast what buffered() reports drains as time goes on, in multiples of the sample rate: 1
    // for a device, 0 when frames count as heard as soon as they are handed over.
    virtual double playbackSpeed() const = 0;
    // Throws away what is buffered and not yet heard, and says how many frames that was; the next
    // frames play at once.
    virtual std::size_t drop() = 0;
    // Returns when everything handed over has been heard.
    virtual void drain() = 0;
    // Ends the stream without playing what it still buffers; the next start() opens it again.
    virtual void stop() = 0;
};

// Outputs that play in real time hold this much audio ahead of what is heard: the sound server's
// buffer, and the paced outputs that model one. Less costs CPU time in wake-ups (at 0.15 s about a
// fifth more than mpg123 playing the same file), more delays every change of volume and balance.
inline constexpr double DeviceBufferSeconds = 0.25;

// The desktop's sound server through libout123, trying PulseAudio (which PipeWire also serves)
// and then ALSA. start() fails with the reason when neither opens a device.
std::unique_ptr<AudioOutput> makeSoundServerOutput();

// How a null or file output lets time pass.
struct Pacing {
    // 0: untimed, frames count as heard at once and nothing waits (tests run faster than real
    // time). Above 0: frames are heard at this many times the sample rate, through a buffer of
    // DeviceBufferSeconds, as a device would.
    double speed = 0;

    static Pacing untimed() { return {0}; }
    static Pacing realTime(double speed = 1.0) { return {speed}; }
};

// Takes every frame and keeps none.
std::unique_ptr<AudioOutput> makeNullOutput(Pacing pacing = Pacing::untimed());

// Writes what is heard to a WAV file: 32-bit float, or 16-bit PCM when takesFloat is false (a
// device that lacks float). Streams of the same format follow each other in the file; a start()
// with another rate or channel count begins the file anew. The header is brought up to date after
// every drop, drain and stop, so the file can be read whenever the player has reported an end.
std::unique_ptr<AudioOutput> makeWavFileOutput(const QString& path, Pacing pacing = Pacing::untimed(),
                                               bool takesFloat = true);

}  // namespace platform
