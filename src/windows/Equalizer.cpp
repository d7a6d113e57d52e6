/*
 * Builds the equalizer window, keeps it docked under the main window and records in Module1
 * whether it is open. The bars, check box and button have no handlers here; the working parts are
 * dragging, the right-click menu that leads to the skin chooser, and the skin picture. Form_Load
 * reads the stored skin, raises both flags and takes position and width from the main window.
 * Form_MouseMove repeats the docking, and Form_Unload lowers the flags again.
 */
#include "windows/Equalizer.h"

#include "player/frmMain.h"
#include "skins/Settings.h"
#include "skins/frmSkin.h"

#include <QFile>

namespace {

// The bars run in the grooves of the background picture: no arrows and no trough of their own, only a
// small bevelled knob with a notch.
const char* const BandBarStyle = R"(
QScrollBar:vertical { background: transparent; border: none; margin: 0px; }
QScrollBar::handle:vertical {
    min-height: 9px; border: 1px solid #101010; border-radius: 2px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfbfb, stop:0.42 #d4d4d4,
                                stop:0.43 #404040, stop:0.57 #404040, stop:0.58 #c4c4c4, stop:1 #8c8c8c);
}
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; border: none; background: none; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
)";

platform::ScrollBar* bandBar(platform::FormWidget& form, int left, int top, int width, int height) {
    auto* bar = new platform::ScrollBar(&form, Qt::Vertical);
    // Without this a right click on the bar would open the scroll bar's own menu from Qt.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setStyleSheet(BandBarStyle);
    platform::place(*bar, left, top, width, height);
    return bar;
}

platform::Label* caption(platform::FormWidget& form, const QString& text) {
    auto* label = new platform::Label(&form);
    label->setCaption(text);
    label->setTransparent(true);
    return label;
}

}  // namespace

// Members are initialized in the order the struct declares them, whatever the order here. mnuFile
// is declared before mnuSkins2, so the menu exists when the entry is added to it. The ten band
// bars stand 360 apart, from 480 to 3720.
EqualizerControls::EqualizerControls(platform::FormWidget& form)
    : VScroll8(bandBar(form, 480, 240, 135, 855)),
      VScroll7(bandBar(form, 840, 240, 135, 855)),
      VScroll6(bandBar(form, 1200, 240, 135, 855)),
      VScroll5(bandBar(form, 1560, 240, 135, 855)),
      VScroll4(bandBar(form, 1920, 240, 135, 855)),
      VScroll3(bandBar(form, 2280, 240, 135, 855)),
      VScroll1(bandBar(form, 2640, 240, 135, 855)),
      VScroll9(bandBar(form, 3000, 240, 135, 855)),
      VScroll10(bandBar(form, 3360, 240, 135, 855)),
      VScroll11(bandBar(form, 3720, 240, 135, 855)),
      VScroll2(bandBar(form, 4080, 120, 255, 1095)),
      Label1(caption(form, "Preamp")),
      Label4(caption(form, "EQUALIZER")),
      Check1(new platform::CheckBox(&form)),
      Command1(new platform::CommandButton(&form)),
      txtLoad(new platform::TextBox(&form)),
      mnuSkins2(&mnuFile.add("mnuSkins2", "Skins")) {
    form.setWindowTitle("Equalizer");
    form.setBackColor(0x00000000);
    // When the built-in picture is absent the background stays black. A stored skin whose picture
    // can be read replaces either one in Form_Load.
    if (QFile::exists(":/builtin/Equalizer.png")) form.setPicture(QImage(":/builtin/Equalizer.png"));
    // A provisional place and size: Form_Load sets all four values anew.
    platform::place(form, 0, 0, 4440, 1815);

    Label1->setPlace(3840, 1200, 735, 255);
    Label1->setForeColor(0x000000FF);
    Label1->setFont({"Palatino Linotype", 8.25, true});

    Label4->setPlace(1560, 1200, 1455, 255);
    Label4->setForeColor(0x0080FFFF);
    Label4->setAlignment(Qt::AlignHCenter);
    Label4->setFont({"MS Sans Serif", 9.75});

    platform::place(*Check1, 120, 1320, 735, 195);
    Check1->setCaption("Auto");
    Check1->setBackColor(0x00E0E0E0);
    Check1->setForeColor(0x00400000);
    Check1->setFont({"Trebuchet MS", 8.25, true});

    platform::place(*Command1, 120, 1560, 735, 195);
    Command1->setCaption("Presets");
    Command1->setBackColor(0x00E0E0E0);
    Command1->setFont({"Trebuchet MS", 8.25, true});

    // Below the visible area: carries the stored skin for the skin-load step.
    platform::place(*txtLoad, 1080, 2880, 1335, 285);
    txtLoad->setText("Text1");

    // The controls have no handlers: a press or a move over one must not reach the background, which
    // would drag or re-dock the window.
    for (QWidget* control : form.findChildren<QWidget*>()) control->setAttribute(Qt::WA_NoMousePropagation);
}

Qt::WindowFlags Equalizer::windowFlags() const { return Qt::Tool | Qt::FramelessWindowHint; }

void Equalizer::connectControls(EqualizerControls& controls) {
    controls.mnuSkins2->Click = [this] { mnuSkins2_Click(); };
}

void Equalizer::Form_Load() {
    skinLoadStep(program, *this, KeyName, KeyValue, *ui().txtLoad, "2");
    // -1 stands for true and 0 for false. Both flags are set on loading, whether or not the window
    // is visible yet.
    program.Module1.EqualizerOpen = -1;
    program.Module1.EqualizerShown = -1;
    setLeft(program.frmMain.Left());
    // The top edge is the main window's lower edge: a main window at 1000 with a height of 1500
    // puts this one at 2500.
    setTop(program.frmMain.Top() + program.frmMain.Height());
    setWidth(program.frmMain.Width());
    setHeight(Module1::EqualizerHeight);
}

void Equalizer::Form_MouseDown(int button) {
    program.Module1.DragForm(*this);
    // Dragging is offered for whichever button was pressed; the menu follows for the right button
    // alone, after DragForm has returned.
    if (button == platform::vbRightButton) program.platform.popupMenus.popup(ui().mnuFile);
}

// Dragged away, the window comes back under the main window at the next move over it.
void Equalizer::Form_MouseMove(int) {
    // Left, top and width follow the main window again; the height keeps the value from Form_Load.
    setLeft(program.frmMain.Left());
    setTop(program.frmMain.Top() + program.frmMain.Height());
    setWidth(program.frmMain.Width());
}

void Equalizer::mnuSkins2_Click() { program.frmSkin.Show(); }

void Equalizer::Form_Unload() {
    program.Module1.EqualizerOpen = 0;
    program.Module1.EqualizerShown = 0;
}

void Equalizer::endMe() {
    // Cleared here as well as in Form_Unload, because unloading a window that is not loaded does
    // nothing and would leave the flag untouched.
    program.Module1.EqualizerOpen = 0;
    Unload();
}
