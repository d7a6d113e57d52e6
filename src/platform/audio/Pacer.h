#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace platform {

// A model of a device buffer for the paced outputs: frames handed over are heard at speed times
// the sample rate, from the first frame after a start, a drop or a run dry; add() blocks while more
// than the buffer's capacity waits. Counts are frames since construction. Used by one thread.
class Pacer {
public:
    Pacer(double speed, double bufferSeconds);

    void start(long rate);
    // Takes count more frames; returns once no more than the capacity waits to be heard.
    void add(std::size_t count);
    // Frames heard so far.
    std::uint64_t heard();
    // Frames taken and not yet heard.
    std::size_t pending() { return static_cast<std::size_t>(queued_ - heard()); }
    // Forgets what is not yet heard and says how many frames that was.
    std::size_t drop();
    // Returns once everything taken has been heard.
    void drain();

private:
    using Clock = std::chrono::steady_clock;

    void sleepFor(std::size_t frames) const;

    double speed_;
    double bufferSeconds_;
    double framesPerSecond_ = 44100;
    std::size_t capacity_ = 0;
    std::uint64_t queued_ = 0;
    // While running, heard = anchorHeard_ + the frames that fit into the time since anchorTime_.
    bool running_ = false;
    std::uint64_t anchorHeard_ = 0;
    Clock::time_point anchorTime_;
};

}  // namespace platform
