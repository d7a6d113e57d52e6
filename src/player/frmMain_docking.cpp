/*
 * Handles presses and moves on the main window's surfaces, keeps the equalizer and the playlist
 * placed under it, and takes both along when it is minimised, restored or closed. The handlers
 * share flags in Module1: EqualizerOpen chooses the docking layout, while PlaylistShown and
 * EqualizerShown decide what a restore brings back. The menus belong to the playlist window, so
 * using them reaches into that window too.
 */
#include "app/Forms.h"
#include "player/frmMain.h"

// ---- Dragging and the main window's menus

void frmMain::popupMainMenuOnRightPress(int button) {
    if (button == platform::vbRightButton) program.platform.popupMenus.popup(program.frmList.mnuFile3());
}

void frmMain::Form_MouseDown(int button) {
    program.Module1.DragForm(*this);
    // The volume and balance bars stop the title scroll with interval 0 and write over the
    // caption; a press on the form starts the scroll again and puts the file name back.
    Timer2().setInterval(1);
    Text6().setCaption(MediaPlayer1().PlayerFileName());
    popupMainMenuOnRightPress(button);
}

void frmMain::Label1_MouseDown(int button) {
    program.Module1.DragForm(*this);
    popupMainMenuOnRightPress(button);
}

void frmMain::Label2_MouseDown(int button) {
    program.Module1.DragForm(*this);
    popupMainMenuOnRightPress(button);
}

void frmMain::lblTime_MouseDown(int button) {
    program.Module1.DragForm(*this);
    popupMainMenuOnRightPress(button);
}

void frmMain::Text2_MouseDown(int button) {
    program.Module1.DragForm(*this);
    popupMainMenuOnRightPress(button);
}

void frmMain::Text6_MouseDown(int button) {
    program.Module1.DragForm(*this);
    popupMainMenuOnRightPress(button);
}

// Unlike the other surfaces, this one opens its own menu, and does so for every button, so the
// button is not looked at.
void frmMain::Label5_MouseDown(int /*button*/) {
    program.Module1.DragForm(*this);
    program.platform.popupMenus.popup(program.frmList.mnuFile2());
}

// ---- Docking

void frmMain::Form_MouseMove(int /*button*/) { DockWindows(); }

// Stacks the windows downwards from the main window's bottom edge. With Top 1000 and Height 2000,
// an open equalizer (-1) goes to 3000 and the playlist to 3000 plus EqualizerHeight; with 0 the
// playlist itself goes to 3000. Any other value moves neither.
void frmMain::DockWindows() {
    // Set on every move, moved or not; setting the playlist's place loads it, hidden.
    if (program.Module1.EqualizerOpen == -1) {
        program.Equalizer.setLeft(Left());
        program.Equalizer.setTop(Height() + Top());
        program.frmList.setLeft(Left());
        program.frmList.setTop(Height() + Top() + Module1::EqualizerHeight);
    } else if (program.Module1.EqualizerOpen == 0) {
        program.frmList.setLeft(Left());
        program.frmList.setTop(Height() + Top());
    }
}

void frmMain::connectDockingSurfaces(frmMainControls& c) {
    using platform::MouseEvents;
    // The widget is the context of both connections, so they end with it and cannot call into
    // controls that are gone. The form itself is not wired here: its presses and moves arrive
    // through the Form_ overrides.
    const auto surface = [this](QWidget* widget, void (frmMain::*pressed)(int)) {
        MouseEvents& events = MouseEvents::of(*widget);
        QObject::connect(&events, &MouseEvents::MouseDown, widget,
                         [this, pressed](int button) { (this->*pressed)(button); });
        QObject::connect(&events, &MouseEvents::MouseMove, widget, [this](int) { DockWindows(); });
    };
    surface(c.Label1, &frmMain::Label1_MouseDown);
    surface(c.Label2, &frmMain::Label2_MouseDown);
    surface(c.Label5, &frmMain::Label5_MouseDown);
    surface(c.lblTime, &frmMain::lblTime_MouseDown);
    surface(c.Text2, &frmMain::Text2_MouseDown);
    surface(c.Text6, &frmMain::Text6_MouseDown);

    QObject::connect(c.Check1, &platform::CheckBox::Click, c.Check1, [this] { Check1_Click(); });
    QObject::connect(c.Check2, &platform::CheckBox::Click, c.Check2, [this] { Check2_Click(); });
    QObject::connect(&MouseEvents::of(*c.Label3), &MouseEvents::Click, c.Label3, [this] { Label3_Click(); });
    QObject::connect(&MouseEvents::of(*c.Label4), &MouseEvents::Click, c.Label4, [this] { Label4_Click(); });
}

// ---- The "PL" and "EQ" boxes

void frmMain::Check1_Click() {
    if (Check1().Value() == 1) {
        program.frmList.Show();
        program.Module1.PlaylistShown = -1;
        program.frmList.mnuPlaylist().Checked = true;
    } else {
        program.frmList.endTheList();
        // Touching the menu loads the playlist window again, hidden.
        program.frmList.mnuPlaylist().Checked = false;
    }
}

// The menu tick lives in the playlist window, so switching the equalizer loads that window as
// well.
void frmMain::Check2_Click() {
    if (Check2().Value() == 1) {
        program.Equalizer.Show();
        program.Module1.EqualizerShown = -1;
        program.frmList.mnuEqualizer().Checked = true;
    } else {
        program.Equalizer.endMe();
        program.frmList.mnuEqualizer().Checked = false;
    }
}

// ---- Minimise, restore, close

void frmMain::Label3_Click() {
    setWindowState(platform::vbMinimized);
    // Ticked boxes keep their window for the restore; unticked ones end it.
    if (Check1().Value() == 0)
        program.frmList.endTheList();
    else
        program.frmList.Hide();
    if (Check2().Value() == 0)
        program.Equalizer.endMe();
    else
        program.Equalizer.Hide();
}

// Runs on any resize, so the state is tested first: minimising shows nothing. Label3_Click leaves
// both flags alone itself, and -1 is what the box handlers set on showing a window.
void frmMain::Form_Resize() {
    if (WindowState() == platform::vbNormal && program.Module1.PlaylistShown == -1) program.frmList.Show();
    if (WindowState() == platform::vbNormal && program.Module1.EqualizerShown == -1) program.Equalizer.Show();
}

void frmMain::Label4_Click() {
    program.Equalizer.endMe();
    program.frmList.endTheList();
    program.frmAbout.Unload();
    program.frmListEntry.Unload();
    program.frmSkin.Unload();
    program.mp3Info.Unload();
    program.Form1.Unload();
    program.Form2.Unload();
    // Its Unload ends the companions once more; nothing of this window may be touched afterwards.
    Unload();
}

// Ends the companions here as well, so that a close which does not come through Label4_Click still
// takes them along.
void frmMain::Form_Unload() {
    program.frmList.endTheList();
    program.Equalizer.endMe();
    // The player goes with its window: no end of stream may reach a handler once the window is gone.
    ui().MediaPlayer1->blockSignals(true);
}
