#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Per-channel gains of the sample path, as factors.
struct ChannelGains {
    float left = 1.0f;
    float right = 1.0f;
};

// Gains from the original component's units, hundredths of a decibel: volume v gives 10^(v/2000)
// on both channels; a positive balance b lowers the left channel by b/100 dB, a negative one the
// right channel by -b/100 dB.
ChannelGains channelGains(int volume, int balance);

// Scales interleaved stereo float samples in place, clamped to full scale. Leaves them untouched
// at unity gain.
void scaleSamples(float* samples, std::size_t frames, ChannelGains gains);

// Float samples to 16-bit counts, rounded and clamped; count is the number of samples.
void toSigned16(const float* samples, std::size_t count, std::int16_t* out);

}  // namespace platform
