/*
 * Turns volume and balance into one gain per channel, applies the gains to stereo samples and
 * converts float samples to 16-bit counts. The functions share no state.
 */
#include "platform/audio/SampleScaling.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float decibelHundredthsToGain(int hundredths) {
    // 20 dB are a factor of ten in amplitude, hence 2000 hundredths: -2000 gives 0.1.
    return static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}

}  // namespace

ChannelGains channelGains(int volume, int balance) {
    const float gain = decibelHundredthsToGain(volume);
    ChannelGains gains{gain, gain};
    if (balance > 0) gains.left *= decibelHundredthsToGain(-balance);
    if (balance < 0) gains.right *= decibelHundredthsToGain(balance);
    return gains;
}

void scaleSamples(float* samples, std::size_t frames, ChannelGains gains) {
    if (gains.left == 1.0f && gains.right == 1.0f) return;
    for (std::size_t i = 0; i < frames; ++i) {
        samples[2 * i] = std::clamp(samples[2 * i] * gains.left, -1.0f, 1.0f);
        samples[2 * i + 1] = std::clamp(samples[2 * i + 1] * gains.right, -1.0f, 1.0f);
    }
}

void toSigned16(const float* samples, std::size_t count, std::int16_t* out) {
    for (std::size_t i = 0; i < count; ++i) {
        // 1.0 scales to 32768, one more than 16 bits hold, so the clamp to 32767 must precede the
        // cast.
        const float scaled = std::clamp(samples[i] * 32768.0f, -32768.0f, 32767.0f);
        out[i] = static_cast<std::int16_t>(std::lrint(scaled));
    }
}

}  // namespace platform
