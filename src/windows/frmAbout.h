#pragma once

#include "app/Program.h"
#include "platform/Controls.h"

struct frmAboutControls {
    explicit frmAboutControls(platform::FormWidget& form);

    platform::Timer* Timer1;
    platform::PictureBox* Picture1;
    platform::Label* Label2;
    platform::CommandButton* Command1;
};

// The about box: credits scrolling up through a black viewport until OK closes it.
class frmAbout final : public Window<frmAboutControls> {
public:
    explicit frmAbout(Program& program) : Window(program, "frmAbout") {}

    // The credits-scroll step.
    void Timer1_Timer();
    void Command1_Click();
    void Form_MouseDown(int button) override;
    void Picture1_MouseDown(int button);
    void Label2_MouseDown(int button);

    // Touching any of these loads the window, hidden.
    platform::Timer& Timer1() { return *ui().Timer1; }
    platform::PictureBox& Picture1() { return *ui().Picture1; }
    platform::Label& Label2() { return *ui().Label2; }
    platform::CommandButton& Command1() { return *ui().Command1; }

protected:
    Qt::WindowFlags windowFlags() const override;

private:
    void connectControls(frmAboutControls& controls) override;
};
