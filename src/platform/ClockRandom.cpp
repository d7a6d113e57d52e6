/*
 * Seeds the engine from the steady clock's tick count and draws doubles from 0.0 up to, but not
 * including, 1.0.
 */
#include "platform/Random.h"

#include <chrono>

namespace platform {

void ClockRandom::Randomize() {
    engine_.seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

double ClockRandom::Rnd() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

}  // namespace platform
