#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>

struct mpg123_handle_struct;

namespace platform {

// One MP3 file opened with libmpg123, decoding to interleaved stereo 32-bit float (mono files are
// doubled onto both channels). Lengths and positions are in frames of the file's sample rate,
// with the encoder's delay and padding removed where the file records them. Used by one thread at
// a time; not copyable.
class Mp3Decoder {
public:
    static constexpr int Channels = 2;

    // Opens and scans the whole file, so the exact length is known at once. Fails with the reason
    // for anything that is not a regular file holding decodable MPEG audio.
    static std::variant<std::unique_ptr<Mp3Decoder>, QString> open(const QString& path);
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    long rate() const { return rate_; }
    std::int64_t length() const { return length_; }

    enum class Read { Frames, End, Failed };
    struct ReadResult {
        Read outcome;
        std::size_t frames = 0;  // decoded into the buffer; may be more than 0 also with End
    };
    // Decodes up to capacity frames into samples (capacity * Channels floats).
    ReadResult read(float* samples, std::size_t capacity);
    // Moves to a frame, exactly; the next read starts there. False when the stream cannot seek.
    bool seek(std::int64_t frame);
    // Why the last read or seek failed.
    QString error() const { return error_; }

private:
    explicit Mp3Decoder(mpg123_handle_struct* handle) : handle_(handle) {}

    mpg123_handle_struct* handle_;
    long rate_ = 0;
    std::int64_t length_ = 0;
    QString error_;
};

}  // namespace platform
