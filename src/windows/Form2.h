#pragma once

#include "app/Program.h"

struct Form2Controls {
    explicit Form2Controls(platform::FormWidget& form);
};

class Form2 final : public Window<Form2Controls> {
public:
    explicit Form2(Program& program) : Window(program, "Form2") {}

private:
    void connectControls(Form2Controls&) override {}
};
