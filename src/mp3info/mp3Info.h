#pragma once

#include "app/Program.h"

struct mp3InfoControls {
    explicit mp3InfoControls(platform::FormWidget& form);
};

class mp3Info final : public Window<mp3InfoControls> {
public:
    explicit mp3Info(Program& program) : Window(program, "mp3Info") {}

private:
    void connectControls(mp3InfoControls&) override {}
};
