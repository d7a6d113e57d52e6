#pragma once

#include "app/Program.h"
#include "platform/Controls.h"
#include "platform/Menu.h"

struct EqualizerControls {
    explicit EqualizerControls(platform::FormWidget& form);

    // Band bars 1 to 10, left to right, then the preamp bar; nothing reads them.
    platform::ScrollBar* VScroll8;
    platform::ScrollBar* VScroll7;
    platform::ScrollBar* VScroll6;
    platform::ScrollBar* VScroll5;
    platform::ScrollBar* VScroll4;
    platform::ScrollBar* VScroll3;
    platform::ScrollBar* VScroll1;
    platform::ScrollBar* VScroll9;
    platform::ScrollBar* VScroll10;
    platform::ScrollBar* VScroll11;
    platform::ScrollBar* VScroll2;
    platform::Label* Label1;
    platform::Label* Label4;
    platform::CheckBox* Check1;
    platform::CommandButton* Command1;
    platform::TextBox* txtLoad;
    platform::MenuItem mnuFile{"mnuFile", "file"};
    platform::MenuItem* mnuSkins2;
};

// The decorative equalizer window, docked between the main window and the playlist.
class Equalizer final : public Window<EqualizerControls> {
public:
    explicit Equalizer(Program& program) : Window(program, "Equalizer") {}

    QString KeyName;
    QString KeyValue;

    // Clears EqualizerOpen and unloads the window; closing it when it is not loaded does nothing.
    void endMe();

    void Form_MouseDown(int button) override;
    void Form_MouseMove(int button) override;
    void mnuSkins2_Click();

    // Touching any of these loads the window, hidden.
    platform::MenuItem& mnuFile() { return ui().mnuFile; }
    platform::ScrollBar& VScroll2() { return *ui().VScroll2; }
    platform::CheckBox& Check1() { return *ui().Check1; }
    platform::CommandButton& Command1() { return *ui().Command1; }
    platform::Label& Label1() { return *ui().Label1; }
    platform::Label& Label4() { return *ui().Label4; }
    platform::TextBox& txtLoad() { return *ui().txtLoad; }

protected:
    Qt::WindowFlags windowFlags() const override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    void connectControls(EqualizerControls& controls) override;
};
