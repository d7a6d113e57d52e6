#pragma once

#include "app/Program.h"
#include "platform/CommonDialog.h"
#include "platform/Controls.h"
#include "platform/audio/MediaPlayer.h"

#include <memory>

struct frmMainControls {
    explicit frmMainControls(platform::FormWidget& form);

    platform::TextBox* txtLoad;
    platform::Timer* Timer2;
    platform::TextBox* Text1;
    std::unique_ptr<platform::CommonDialog> CommonDialog1;
    platform::Timer* Timer1;
    platform::CheckBox* OptRes;
    platform::CheckBox* OptRND;
    platform::CommandButton* Command5;
    platform::CommandButton* Command4;
    platform::CommandButton* cmdplay;
    platform::CommandButton* Command3;
    platform::CommandButton* Command1;
    platform::CommandButton* Command7;
    platform::CheckBox* Check2;
    platform::CheckBox* Check1;
    platform::ScrollBar* HScroll2;
    platform::ScrollBar* HScroll1;
    platform::TextBox* Text4;
    platform::TextBox* Text5;
    platform::TextBox* Text2;
    platform::PictureBox* Picture1;
    platform::Label* Text6;
    platform::Slider* Slider1;
    platform::Label* lblTime;
    platform::Label* Label3;
    platform::Label* Label5;
    std::unique_ptr<platform::MediaPlayer> MediaPlayer1;
    platform::Label* Label4;
    platform::Label* Label2;
    platform::Label* Label1;
};

// The main window: the start-up window and the only owner of the media player.
//
// The transport works on the PlayQueue of the playlist window: touching its lists loads that window,
// hidden. Handlers are public so that tests may call them as well as raise the events.
class frmMain final : public Window<frmMainControls> {
public:
    explicit frmMain(Program& program) : Window(program, "frmMain") {}

    // Settings pair of this window.
    QString KeyName;
    QString KeyValue;

    // Touching any of these loads the window.
    platform::MediaPlayer& MediaPlayer1() { return *ui().MediaPlayer1; }
    platform::TextBox& txtLoad() { return *ui().txtLoad; }
    platform::TextBox& Text1() { return *ui().Text1; }
    platform::TextBox& Text2() { return *ui().Text2; }
    platform::TextBox& Text4() { return *ui().Text4; }
    platform::TextBox& Text5() { return *ui().Text5; }
    platform::Label& Text6() { return *ui().Text6; }
    platform::Label& lblTime() { return *ui().lblTime; }
    platform::Slider& Slider1() { return *ui().Slider1; }
    platform::CheckBox& Check1() { return *ui().Check1; }
    platform::CheckBox& Check2() { return *ui().Check2; }
    platform::CheckBox& OptRND() { return *ui().OptRND; }
    platform::CheckBox& OptRes() { return *ui().OptRes; }
    platform::ScrollBar& HScroll1() { return *ui().HScroll1; }
    platform::ScrollBar& HScroll2() { return *ui().HScroll2; }
    platform::Timer& Timer1() { return *ui().Timer1; }
    platform::Timer& Timer2() { return *ui().Timer2; }
    platform::CommonDialog& CommonDialog1() { return *ui().CommonDialog1; }
    platform::CommandButton& cmdplay() { return *ui().cmdplay; }
    platform::CommandButton& Command1() { return *ui().Command1; }
    platform::CommandButton& Command3() { return *ui().Command3; }
    platform::CommandButton& Command4() { return *ui().Command4; }
    platform::CommandButton& Command5() { return *ui().Command5; }
    platform::CommandButton& Command7() { return *ui().Command7; }
    platform::PictureBox& Picture1() { return *ui().Picture1; }
    platform::Label& Label1() { return *ui().Label1; }
    platform::Label& Label2() { return *ui().Label2; }
    platform::Label& Label3() { return *ui().Label3; }
    platform::Label& Label4() { return *ui().Label4; }
    platform::Label& Label5() { return *ui().Label5; }

    // Transport (frmMain.cpp).
    void cmdplay_Click();
    void Command1_Click();
    void Command7_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void OptRND_Click();
    void Slider1_Click();
    void Slider1_Scroll();
    // End-of-file advance.
    void MediaPlayer1_EndOfStream(int result);

    // Readouts and level bars (frmMain_readouts.cpp).
    void Timer1_Timer();
    void Timer2_Timer();
    void HScroll1_Change();
    void HScroll1_Scroll();
    void HScroll1_GotFocus();
    void HScroll1_LostFocus();
    void HScroll2_Change();
    void HScroll2_Scroll();
    void HScroll2_GotFocus();
    void HScroll2_LostFocus();

    // Dragging, menus, docking and the companion-window boxes (frmMain_docking.cpp).
    void Form_MouseDown(int button) override;
    void Label1_MouseDown(int button);
    void Label2_MouseDown(int button);
    void lblTime_MouseDown(int button);
    void Text2_MouseDown(int button);
    void Text6_MouseDown(int button);
    void Label5_MouseDown(int button);
    // Mouse moves over the seven docking surfaces.
    void Form_MouseMove(int button) override;
    void DockWindows();
    void Check1_Click();
    void Check2_Click();
    void Label3_Click();
    void Label4_Click();
    void Form_Resize() override;
    void Form_Unload() override;

private:
    void connectControls(frmMainControls& controls) override;
    void connectDockingSurfaces(frmMainControls& controls);
    void Form_Load() override;

    // Sets the position slider's maximum to the held file's duration in whole seconds.
    bool setSliderMaxFromDuration();
    // Seeds the random-number source and picks an index 0 <= k < count (0 for an empty queue).
    int shufflePick(int count);
    // The right press on a surface of the main window opens the main menu.
    void popupMainMenuOnRightPress(int button);
    // The balance bar's readout; Change and Scroll differ in their threshold and the right side's text.
    void balanceReadout(bool change);
};
