/*
 * Writes samples to a WAV file, either at once or in step with a Pacer. Unpaced, write() appends
 * straight to the file; paced, frames wait in waiting_ and reach the file only when the pacer
 * counts them as heard, so that dropped frames stay out of it. start() writes a header for zero
 * frames, and drop(), drain() and stop() rewrite it with the sizes reached so far.
 */
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Pacer.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

namespace platform {

namespace {

constexpr quint16 WavePcm = 1;
constexpr quint16 WaveFloat = 3;
// RIFF header, "fmt " chunk with its extension size, "fact" chunk, "data" chunk header.
constexpr qint64 HeaderBytes = 12 + 8 + 18 + 12 + 8;

void putLe16(std::vector<char>& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.insert(out.end(), bytes, bytes + 2);
}
void putLe32(std::vector<char>& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.insert(out.end(), bytes, bytes + 4);
}
void putTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

class WavFileOutput final : public AudioOutput {
public:
    WavFileOutput(const QString& path, Pacing pacing, bool takesFloat)
        : file_(path),
          encoding_(takesFloat ? SampleEncoding::Float32 : SampleEncoding::Signed16),
          speed_(pacing.speed > 0 ? pacing.speed : 0) {
        if (pacing.speed > 0) pacer_.emplace(pacing.speed, DeviceBufferSeconds);
    }
    ~WavFileOutput() override { stop(); }

    OutputStart start(long rate, int channels) override {
        if (rate <= 0 || channels <= 0) return {std::nullopt, QStringLiteral("bad format")};
        if (file_.isOpen() && rate == rate_ && channels == channels_) return {encoding_, {}};
        // Must run before rate_ and channels_ change: frames still waiting are cut and written by
        // the old frame size, and the old header is completed with the old format.
        stop();
        file_.close();
        if (!file_.open(QIODevice::ReadWrite | QIODevice::Truncate))
            return {std::nullopt, file_.errorString()};
        rate_ = rate;
        channels_ = channels;
        dataFrames_ = 0;
        if (!writeHeader()) {
            file_.close();
            return {std::nullopt, file_.errorString()};
        }
        if (pacer_) pacer_->start(rate);
        return {encoding_, {}};
    }

    bool write(const void* frames, std::size_t count) override {
        if (!file_.isOpen()) return false;
        const char* bytes = static_cast<const char*>(frames);
        if (!pacer_) return append(bytes, count);
        // While paced, waiting_ holds the frames the pacer has taken beyond heardWritten_, so each
        // frame added to one must be added to the other.
        waiting_.insert(waiting_.end(), bytes, bytes + count * frameBytes());
        pacer_->add(count);
        return writeHeard();
    }

    std::size_t buffered() override {
        if (!pacer_) return 0;
        writeHeard();
        return pacer_->pending();
    }
    double playbackSpeed() const override { return speed_; }

    std::size_t drop() override {
        std::size_t dropped = 0;
        if (pacer_) {
            // The pacer settles the heard count first. Frames heard but not yet written are at the
            // front of the queue and still go to the file; only the rest is cleared.
            dropped = pacer_->drop();
            writeHeard();
            waiting_.clear();
        }
        finishHeader();
        return dropped;
    }
    void drain() override {
        if (pacer_) {
            pacer_->drain();
            writeHeard();
        }
        finishHeader();
    }
    void stop() override { drop(); }

private:
    std::size_t frameBytes() const {
        return static_cast<std::size_t>(channels_) * (encoding_ == SampleEncoding::Float32 ? 4 : 2);
    }

    // Moves the frames the pacer has let be heard from the waiting queue into the file.
    bool writeHeard() {
        const std::uint64_t heard = pacer_->heard();
        // With 1000 frames heard and 400 already written, the next 600 are due: 4800 bytes from
        // the front of the queue for stereo float.
        const std::size_t count = static_cast<std::size_t>(heard - heardWritten_);
        heardWritten_ = heard;
        if (count == 0) return true;
        const std::size_t bytes = count * frameBytes();
        // A deque is not contiguous, so the bytes are copied into a vector that can be written in
        // one call.
        std::vector<char> chunk(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(bytes));
        waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(bytes));
        return append(chunk.data(), count);
    }

    bool append(const char* bytes, std::size_t count) {
        const auto length = static_cast<qint64>(count * frameBytes());
        if (file_.write(bytes, length) != length) return false;
        // Raised only after a complete write, as the header's sizes are computed from this count.
        dataFrames_ += count;
        return true;
    }

    bool writeHeader() {
        const bool isFloat = encoding_ == SampleEncoding::Float32;
        const quint16 bits = isFloat ? 32 : 16;
        const quint32 dataBytes = static_cast<quint32>(dataFrames_ * frameBytes());
        std::vector<char> header;
        putTag(header, "RIFF");
        // The RIFF size leaves out its own tag and size field: 100 frames of stereo float give 50
        // + 800 = 850.
        putLe32(header, static_cast<quint32>(HeaderBytes - 8 + dataBytes));
        putTag(header, "WAVE");
        putTag(header, "fmt ");
        putLe32(header, 18);
        putLe16(header, isFloat ? WaveFloat : WavePcm);
        putLe16(header, static_cast<quint16>(channels_));
        putLe32(header, static_cast<quint32>(rate_));
        putLe32(header, static_cast<quint32>(rate_ * static_cast<long>(frameBytes())));
        putLe16(header, static_cast<quint16>(frameBytes()));
        putLe16(header, bits);
        // The extension size, zero here; these two bytes bring the chunk to the 18 announced
        // above.
        putLe16(header, 0);
        putTag(header, "fact");
        putLe32(header, 4);
        putLe32(header, static_cast<quint32>(dataFrames_));
        putTag(header, "data");
        putLe32(header, dataBytes);
        // The header is rewritten in place, so the position is restored afterwards, or the next
        // append would overwrite samples. In a new file the position is 0 and the maximum moves it
        // to 58, just behind the header.
        const qint64 end = file_.pos();
        if (!file_.seek(0) || file_.write(header.data(), HeaderBytes) != HeaderBytes) return false;
        return file_.seek(std::max(end, HeaderBytes));
    }

    void finishHeader() {
        if (!file_.isOpen()) return;
        writeHeader();
        file_.flush();
    }

    QFile file_;
    SampleEncoding encoding_;
    double speed_;
    std::optional<Pacer> pacer_;
    long rate_ = 0;
    int channels_ = 0;
    std::uint64_t dataFrames_ = 0;
    // Paced: frames handed over and not yet heard, and how many heard frames the file holds.
    std::deque<char> waiting_;
    std::uint64_t heardWritten_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> makeWavFileOutput(const QString& path, Pacing pacing, bool takesFloat) {
    return std::make_unique<WavFileOutput>(path, pacing, takesFloat);
}

}  // namespace platform
