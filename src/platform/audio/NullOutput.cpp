/*
 * Accepts samples and discards them, while an optional Pacer keeps the time a device would need to
 * play them. With a positive speed write() blocks once the modelled buffer is full, and buffered()
 * and drop() count what is still unheard. Otherwise there is no pacer: writes return at once and
 * nothing is ever pending.
 */
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Pacer.h"

#include <optional>

namespace platform {

namespace {

class NullOutput final : public AudioOutput {
public:
    explicit NullOutput(Pacing pacing) : speed_(pacing.speed > 0 ? pacing.speed : 0) {
        if (pacing.speed > 0) pacer_.emplace(pacing.speed, DeviceBufferSeconds);
    }

    OutputStart start(long rate, int) override {
        if (pacer_) pacer_->start(rate);
        return {SampleEncoding::Float32, {}};
    }
    bool write(const void*, std::size_t count) override {
        if (pacer_) pacer_->add(count);
        return true;
    }
    std::size_t buffered() override { return pacer_ ? pacer_->pending() : 0; }
    double playbackSpeed() const override { return speed_; }
    std::size_t drop() override { return pacer_ ? pacer_->drop() : 0; }
    void drain() override {
        if (pacer_) pacer_->drain();
    }
    void stop() override { drop(); }

private:
    double speed_;
    std::optional<Pacer> pacer_;
};

}  // namespace

std::unique_ptr<AudioOutput> makeNullOutput(Pacing pacing) { return std::make_unique<NullOutput>(pacing); }

}  // namespace platform
