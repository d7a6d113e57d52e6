#pragma once

#include "app/Program.h"
#include "platform/Controls.h"

#include <array>

// The links window's eleven links, top to bottom: where each leads, what it shows and what the status
// strip says about it. The addresses are fixed here and nowhere else.
struct Form2Link {
    const char* control;
    const char* address;
    const char* caption;  // nullptr: the address itself
    int width;            // twips
    const char* description;
};
extern const std::array<Form2Link, 11> Form2Links;

struct Form2Controls {
    explicit Form2Controls(platform::FormWidget& form);

    platform::Label* Label1;
    platform::PictureBox* Picture1;
    // Label2, Label3, Label14, Label5 ... Label12, in the order of Form2Links.
    std::array<platform::Label*, 11> links;
    platform::PictureBox* Picture2;
    platform::Label* Label4;
    platform::Label* Label13;
};

// The links window: web sites that offer music legally for free, opened with the desktop's browser.
class Form2 final : public Window<Form2Controls> {
public:
    explicit Form2(Program& program) : Window(program, "Form2") {}

    // Link n (1 to 11): any button opens its address; a move over it describes it and turns it red.
    void link_MouseDown(int n, int button);
    void link_MouseMove(int n, int button);
    void Picture1_MouseMove(int button);
    void Form_MouseDown(int button) override;
    void Label1_MouseDown(int button);
    void Label13_Click();

    // Touching any of these loads the window, hidden.
    platform::Label& link(int n) { return *ui().links.at(n - 1); }
    platform::Label& Label1() { return *ui().Label1; }
    platform::Label& Label4() { return *ui().Label4; }
    platform::Label& Label13() { return *ui().Label13; }
    platform::PictureBox& Picture1() { return *ui().Picture1; }
    platform::PictureBox& Picture2() { return *ui().Picture2; }

protected:
    Qt::WindowFlags windowFlags() const override;

private:
    void connectControls(Form2Controls& controls) override;
    void ResetLinkColors();
};
