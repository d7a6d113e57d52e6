/*
 * Models playback by arithmetic on a steady clock, without a thread of its own. add() raises
 * queued_, heard() derives the progress from the time since the anchor, and add() and drain()
 * sleep until the difference is small enough.
 */
#include "platform/audio/Pacer.h"

#include <algorithm>
#include <thread>

namespace platform {

Pacer::Pacer(double speed, double bufferSeconds) : speed_(speed), bufferSeconds_(bufferSeconds) {}

void Pacer::start(long rate) {
    drop();
    framesPerSecond_ = static_cast<double>(rate) * speed_;
    // Counted at the plain sample rate, without the speed: 0.5 s at 44100 Hz are 22050 frames,
    // heard in 0.25 s at speed 2.
    capacity_ = std::max<std::size_t>(1, static_cast<std::size_t>(bufferSeconds_ * rate));
}

std::uint64_t Pacer::heard() {
    if (!running_) return anchorHeard_;
    const double seconds = std::chrono::duration<double>(Clock::now() - anchorTime_).count();
    const auto played = static_cast<std::uint64_t>(seconds * framesPerSecond_);
    if (anchorHeard_ + played < queued_) return anchorHeard_ + played;
    // Ran dry: the clock stops until more comes.
    running_ = false;
    anchorHeard_ = queued_;
    return queued_;
}

void Pacer::add(std::size_t count) {
    // Notices a run dry first; otherwise the idle time would count as playing time for the new
    // frames.
    heard();
    if (!running_) {
        running_ = true;
        anchorTime_ = Clock::now();
    }
    queued_ += count;
    for (std::size_t waiting = pending(); waiting > capacity_; waiting = pending())
        sleepFor(waiting - capacity_);
}

std::size_t Pacer::drop() {
    anchorHeard_ = heard();
    const auto dropped = static_cast<std::size_t>(queued_ - anchorHeard_);
    queued_ = anchorHeard_;
    running_ = false;
    return dropped;
}

void Pacer::drain() {
    for (std::size_t waiting = pending(); waiting > 0; waiting = pending()) sleepFor(waiting);
}

void Pacer::sleepFor(std::size_t frames) const {
    // One frame more than the exact time, so the loop does not spin on rounding.
    std::this_thread::sleep_for(std::chrono::duration<double>((frames + 1) / framesPerSecond_));
}

}  // namespace platform
