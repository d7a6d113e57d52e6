#pragma once

#include "app/Program.h"

struct EqualizerControls {
    explicit EqualizerControls(platform::FormWidget& form);
};

class Equalizer final : public Window<EqualizerControls> {
public:
    explicit Equalizer(Program& program) : Window(program, "Equalizer") {}

private:
    void connectControls(EqualizerControls&) override {}
};
