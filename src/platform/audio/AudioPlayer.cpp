#include "platform/audio/AudioPlayer.h"

#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/SampleScaling.h"

#include <QDir>
#include <QSocketNotifier>
#include <QtGlobal>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// One MPEG-1 frame: small enough that a volume change is heard within the device buffer plus this.
constexpr std::size_t ChunkFrames = 1152;

void reportNoSound(const QString& why) {
    static std::atomic<bool> reported{false};
    if (reported.exchange(true)) return;
    qWarning("Sorvel Mp3: no sound: %s. Going on without sound.", qUtf8Printable(why));
}

class AudioPlayer final : public MediaPlayer {
public:
    explicit AudioPlayer(std::unique_ptr<AudioOutput> output)
        : endNotifier_(endSignal_, QSocketNotifier::Read),
          output_(std::move(output)),
          speed_(output_->playbackSpeed()),
          thread_([this] { run(); }) {
        connect(&endNotifier_, &QSocketNotifier::activated, this, [this] { takeEnd(); });
    }

    ~AudioPlayer() override {
        {
            std::lock_guard lock(mutex_);
            abort_ = true;
        }
        wake_.notify_all();
        thread_.join();
        endNotifier_.setEnabled(false);
        ::close(endSignal_);
    }

    bool setPlayerFileName(const QString& name) override {
        name_ = name;
        std::unique_lock lock(mutex_);
        if (name.isEmpty()) {
            command(Mode::Empty, 0);
            return true;
        }
        loadPath_ = QDir(QDir::currentPath()).absoluteFilePath(name);
        const std::uint64_t epoch = command(Mode::Loading, 0);
        done_.wait(lock, [&] { return doneEpoch_ >= epoch; });
        return mode_ != Mode::Empty;
    }
    QString PlayerFileName() const override { return name_; }

    bool PlayerPlay() override {
        std::lock_guard lock(mutex_);
        switch (mode_) {
            case Mode::Empty:
            case Mode::Loading:
                return false;
            case Mode::Playing:
                return true;
            case Mode::Paused:
            case Mode::Stopped:
                command(Mode::Playing, startFrame_);
                return true;
            case Mode::Ended:
                command(Mode::Playing, 0);
                return true;
        }
        return false;
    }

    // Waits for the decoder thread, which alone knows exactly what the output has played.
    bool PlayerPause() override {
        std::unique_lock lock(mutex_);
        if (mode_ == Mode::Empty || mode_ == Mode::Loading) return false;
        if (mode_ != Mode::Playing) return true;
        refineFrom_ = epoch_;
        const std::uint64_t epoch = command(Mode::Paused, heardFrame());
        done_.wait(lock, [&] { return doneEpoch_ >= epoch; });
        return true;
    }

    bool PlayerStop() override {
        std::lock_guard lock(mutex_);
        if (mode_ == Mode::Empty || mode_ == Mode::Loading) return false;
        command(Mode::Stopped, 0);
        return true;
    }

    std::optional<double> PlayerDuration() const override {
        std::lock_guard lock(mutex_);
        if (!holdsFile()) return std::nullopt;
        return static_cast<double>(length_) / rate_;
    }

    std::optional<double> PlayerPosition() const override {
        std::lock_guard lock(mutex_);
        if (!holdsFile()) return std::nullopt;
        return static_cast<double>(heardFrame()) / rate_;
    }

    // Playing goes on from the new place; otherwise the place is held until play.
    bool setPlayerPosition(double seconds) override {
        std::lock_guard lock(mutex_);
        if (!holdsFile() || !std::isfinite(seconds) || seconds < 0) return false;
        const auto frame = std::min<std::int64_t>(std::llround(seconds * rate_), length_);
        command(mode_ == Mode::Playing ? Mode::Playing : Mode::Paused, frame);
        return true;
    }

    // The component's own ranges; the window code keeps within -2500..0 and -5000..5000.
    bool setPlayerVolume(int volume) override {
        if (volume < -10000 || volume > 0) return false;
        volume_ = volume;
        return true;
    }
    bool setPlayerBalance(int balance) override {
        if (balance < -10000 || balance > 10000) return false;
        balance_ = balance;
        return true;
    }
    std::optional<int> PlayerBalance() const override { return balance_.load(); }

private:
    enum class Mode { Empty, Loading, Playing, Paused, Stopped, Ended };

    // ---- user-interface thread, mutex_ held

    bool holdsFile() const { return mode_ != Mode::Empty && mode_ != Mode::Loading; }

    // Tells the decoder thread what to do next; a newer command replaces one it has not taken yet.
    std::uint64_t command(Mode mode, std::int64_t startFrame) {
        mode_ = mode;
        startFrame_ = startFrame;
        ++epoch_;
        wake_.notify_all();
        return epoch_;
    }

    std::int64_t heardFrame() const {
        if (mode_ == Mode::Paused || mode_ == Mode::Stopped) return startFrame_;
        if (progressEpoch_ != epoch_) return startFrame_;
        std::size_t buffered = bufferedAtHanding_;
        if (speed_ > 0 && buffered > 0) {
            const double since = std::chrono::duration<double>(Clock::now() - handedAt_).count();
            const double played = since * rate_ * speed_;
            buffered =
                played >= static_cast<double>(buffered) ? 0 : buffered - static_cast<std::size_t>(played);
        }
        return std::max(startFrame_, handedEnd_ - static_cast<std::int64_t>(buffered));
    }

    // Queued to this object's thread, so the handler runs on the user-interface thread. Dropped
    // when another command came after the end.
    // The decoder thread has marked an end: reported unless a newer command has come since.
    void takeEnd() {
        std::uint64_t marks = 0;
        if (::read(endSignal_, &marks, sizeof marks) != static_cast<ssize_t>(sizeof marks)) return;
        {
            std::lock_guard lock(mutex_);
            if (endedEpoch_ != epoch_ || mode_ != Mode::Ended) return;
        }
        emit PlayerEndOfStream(0);
    }

    // ---- decoder thread

    struct Command {
        std::uint64_t epoch;
        Mode mode;
        std::int64_t startFrame;
        QString path;
        bool refine;  // a pause that takes its place from what the output has played
    };

    void run() {
        for (;;) {
            std::optional<Command> next;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return abort_ || epoch_ != carrying_ || playing_; });
                if (abort_) return;
                if (epoch_ != carrying_)
                    next = Command{epoch_, mode_, startFrame_, loadPath_, refineFrom_ == carrying_};
            }
            if (next)
                carryOut(*next);
            else
                playChunk();
        }
    }

    void carryOut(const Command& next) {
        const std::size_t dropped = output_->drop();
        const std::int64_t heard = handed_ - static_cast<std::int64_t>(dropped);
        const bool wasPlaying = playing_;
        carrying_ = next.epoch;
        playing_ = false;
        if (next.mode == Mode::Loading) {
            load(next.path);
            return;
        }
        std::int64_t startFrame = next.startFrame;
        bool seekFailed = false;
        switch (next.mode) {
            case Mode::Empty:
                decoder_.reset();
                output_->stop();
                break;
            case Mode::Paused:
                if (next.refine && wasPlaying) startFrame = heard;
                seekTo(startFrame);
                break;
            case Mode::Playing:
                playing_ = seekTo(startFrame);
                seekFailed = !playing_;
                break;
            default:
                break;
        }
        handed_ = startFrame;
        {
            std::lock_guard lock(mutex_);
            if (epoch_ == carrying_) {
                startFrame_ = startFrame;
                noteProgress(0);
            }
            doneEpoch_ = carrying_;
        }
        done_.notify_all();
        if (seekFailed) finish();
    }

    void load(const QString& path) {
        decoder_.reset();
        path_ = path;
        auto opened = Mp3Decoder::open(path);
        if (auto* decoder = std::get_if<std::unique_ptr<Mp3Decoder>>(&opened)) {
            const OutputStart start = output_->start((*decoder)->rate(), Mp3Decoder::Channels);
            if (start.encoding) {
                decoder_ = std::move(*decoder);
                encoding_ = *start.encoding;
            } else {
                reportNoSound(start.error);
            }
        }
        decodedTo_ = 0;
        handed_ = 0;
        playing_ = decoder_ != nullptr;
        {
            std::lock_guard lock(mutex_);
            if (decoder_) {
                rate_ = decoder_->rate();
                length_ = decoder_->length();
                mode_ = Mode::Playing;
                noteProgress(0);
            } else {
                mode_ = Mode::Empty;
            }
            doneEpoch_ = carrying_;
        }
        done_.notify_all();
    }

    bool seekTo(std::int64_t frame) {
        if (!decoder_) return false;
        if (frame == decodedTo_) return true;
        if (!decoder_->seek(frame)) {
            qWarning("Sorvel Mp3: %s: %s", qUtf8Printable(path_), qUtf8Printable(decoder_->error()));
            return false;
        }
        decodedTo_ = frame;
        return true;
    }

    void playChunk() {
        samples_.resize(ChunkFrames * Mp3Decoder::Channels);
        const Mp3Decoder::ReadResult read = decoder_->read(samples_.data(), ChunkFrames);
        decodedTo_ += static_cast<std::int64_t>(read.frames);
        bool written = true;
        if (read.frames > 0) {
            scaleSamples(samples_.data(), read.frames, channelGains(volume_, balance_));
            const void* frames = samples_.data();
            if (encoding_ == SampleEncoding::Signed16) {
                counts_.resize(samples_.size());
                toSigned16(samples_.data(), read.frames * Mp3Decoder::Channels, counts_.data());
                frames = counts_.data();
            }
            written = output_->write(frames, read.frames);
            handed_ += static_cast<std::int64_t>(read.frames);
            const std::size_t buffered = output_->buffered();
            std::lock_guard lock(mutex_);
            if (epoch_ == carrying_) noteProgress(buffered);
        }
        if (!written) {
            qWarning("Sorvel Mp3: the sound output failed while playing %s", qUtf8Printable(path_));
            output_->stop();
            finish();
        } else if (read.outcome == Mp3Decoder::Read::Failed) {
            qWarning("Sorvel Mp3: %s: %s; playback ends here", qUtf8Printable(path_),
                     qUtf8Printable(decoder_->error()));
            finish();
        } else if (read.outcome == Mp3Decoder::Read::End) {
            finish();
        }
    }

    // Lets the output play out what it holds, still answering commands, then reports the end once.
    void finish() {
        const double framesPerSecond = static_cast<double>(decoder_->rate()) * speed_;
        for (std::size_t buffered = output_->buffered(); buffered > 0 && framesPerSecond > 0;
             buffered = output_->buffered()) {
            std::unique_lock lock(mutex_);
            const auto wait = std::chrono::duration<double>(buffered / framesPerSecond);
            if (wake_.wait_for(lock, wait, [&] { return abort_ || epoch_ != carrying_; })) return;
        }
        output_->drain();
        playing_ = false;
        {
            std::lock_guard lock(mutex_);
            if (epoch_ != carrying_) return;
            mode_ = Mode::Ended;
            noteProgress(0);
            endedEpoch_ = carrying_;
        }
        const std::uint64_t mark = 1;
        if (::write(endSignal_, &mark, sizeof mark) != static_cast<ssize_t>(sizeof mark))
            qWarning("Sorvel Mp3: the end of a file could not be reported");
    }

    // mutex_ held, and the command being carried out is the newest.
    void noteProgress(std::size_t buffered) {
        progressEpoch_ = carrying_;
        handedEnd_ = handed_;
        bufferedAtHanding_ = buffered;
        handedAt_ = Clock::now();
    }

    // Written on the user-interface thread only.
    QString name_;
    std::atomic<int> volume_{0};
    std::atomic<int> balance_{0};

    // Shared, guarded by mutex_. The user-interface thread writes
    // the command (mode_, startFrame_, loadPath_, refineFrom_, epoch_); the decoder thread writes
    // what it found (rate_, length_, the mode after a load or an end, the refined pause place) and
    // its progress, which the user-interface thread reads for the position.
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the decoder thread waits here for commands
    std::condition_variable done_;  // the user-interface thread waits here for a load or pause
    bool abort_ = false;
    std::uint64_t epoch_ = 0;
    std::uint64_t doneEpoch_ = 0;
    Mode mode_ = Mode::Empty;
    std::int64_t startFrame_ = 0;
    QString loadPath_;
    std::uint64_t refineFrom_ = 0;
    long rate_ = 44100;
    std::int64_t length_ = 0;
    std::uint64_t progressEpoch_ = 0;
    std::int64_t handedEnd_ = 0;
    std::size_t bufferedAtHanding_ = 0;
    Clock::time_point handedAt_;
    std::uint64_t endedEpoch_ = 0;  // the command whose file the decoder thread last played to its end

    // The decoder thread marks an end on this descriptor, which wakes the user-interface thread. A
    // descriptor rather than a queued call: Qt's event queue synchronises the threads inside the
    // library, out of sight of the thread checker that the tests run under.
    const int endSignal_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    QSocketNotifier endNotifier_;

    // Decoder thread only, but for speed_, which is fixed.
    std::unique_ptr<AudioOutput> output_;
    const double speed_;
    std::unique_ptr<Mp3Decoder> decoder_;
    SampleEncoding encoding_ = SampleEncoding::Float32;
    QString path_;
    std::uint64_t carrying_ = 0;  // the epoch of the command being carried out
    bool playing_ = false;        // decoding and writing, or playing out the end
    std::int64_t handed_ = 0;     // the file frame after the last one handed to the output
    std::int64_t decodedTo_ = 0;  // the file frame the decoder reads next
    std::vector<float> samples_;
    std::vector<std::int16_t> counts_;

    std::thread thread_;  // last, so that it starts when everything above exists
};

}  // namespace

std::unique_ptr<MediaPlayer> makeSoundServerPlayer() { return makePlayer(makeSoundServerOutput()); }

std::unique_ptr<MediaPlayer> makePlayer(std::unique_ptr<AudioOutput> output) {
    return std::make_unique<AudioPlayer>(std::move(output));
}

}  // namespace platform
