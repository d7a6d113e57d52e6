#pragma once

#include "app/Program.h"

struct Form1Controls {
    explicit Form1Controls(platform::FormWidget& form);
};

class Form1 final : public Window<Form1Controls> {
public:
    explicit Form1(Program& program) : Window(program, "Form1") {}

private:
    void connectControls(Form1Controls&) override {}
};
