#pragma once

#include <random>

namespace platform {

// The random-number source of the shuffle pick: seeded from the clock, then drawn from.
class Random {
public:
    virtual ~Random() = default;
    virtual void Randomize() = 0;
    // A number r with 0 <= r < 1.
    virtual double Rnd() = 0;
};

class ClockRandom final : public Random {
public:
    void Randomize() override;
    double Rnd() override;

private:
    std::mt19937_64 engine_{std::random_device{}()};
};

}  // namespace platform
