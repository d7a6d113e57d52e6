// The button panel under the list: the main buttons fold out their pairs of sub-buttons, and the
// removal and clearing of entries.

#include "app/Forms.h"
#include "playlist/frmList.h"

namespace {

using platform::CommandButton;

// The resting colour, equal to SubButtonGrey in frmList.cpp, which the sub-buttons are created
// with.
constexpr std::uint32_t Grey = 0x00E0E0E0;
constexpr std::uint32_t Red = 0x000000FF;

// The button is sender and context at once, so the connection goes when the button does.
template <typename Handler>
void onClick(CommandButton* button, Handler handler) {
    QObject::connect(button, &CommandButton::Click, button, handler);
}

// Drops the signal's button argument, since the hover handlers need only know that the mouse
// moved.
template <typename Handler>
void onMouseMove(CommandButton* button, Handler handler) {
    QObject::connect(&platform::MouseEvents::of(*button), &platform::MouseEvents::MouseMove, button,
                     [handler](int) { handler(); });
}

void showPair(CommandButton& first, CommandButton& second) {
    first.show();
    second.show();
}

void hidePair(CommandButton& first, CommandButton& second) {
    first.hide();
    second.hide();
}

}  // namespace

// Called by connectControls during each load. Command3 gets no handler at all, and Command7 and
// Command8 get no hover handler, so that pair keeps its resting colour.
void frmList::connectPanel(frmListControls& c) {
    onClick(c.Command5, [this] { Command5_Click(); });
    onClick(c.cmdRem, [this] { cmdRem_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
    onClick(c.addFileSub, [this] { addFileSub_Click(); });
    onClick(c.addDirSub, [this] { addDirSub_Click(); });
    onClick(c.remOne, [this] { remOne_Click(); });
    onClick(c.remTwo, [this] { remTwo_Click(); });
    onClick(c.Command7, [this] { Command7_Click(); });
    onClick(c.Command8, [this] { Command8_Click(); });

    onMouseMove(c.Command5, [this] { Command5_MouseMove(); });
    onMouseMove(c.cmdRem, [this] { cmdRem_MouseMove(); });
    onMouseMove(c.addFileSub, [this] { addFileSub_MouseMove(); });
    onMouseMove(c.addDirSub, [this] { addDirSub_MouseMove(); });
    onMouseMove(c.remOne, [this] { remOne_MouseMove(); });
    onMouseMove(c.remTwo, [this] { remTwo_MouseMove(); });
}

// ---- Folding out: each main button shows its own pair and hides the other two.

void frmList::Command5_Click() {
    showPair(addFileSub(), addDirSub());
    hidePair(remOne(), remTwo());
    hidePair(Command7(), Command8());
    addFileSub().setBackColor(Grey);
}

void frmList::cmdRem_Click() {
    showPair(remOne(), remTwo());
    hidePair(addFileSub(), addDirSub());
    hidePair(Command7(), Command8());
}

void frmList::Command2_Click() {
    showPair(Command7(), Command8());
    hidePair(addFileSub(), addDirSub());
    hidePair(remOne(), remTwo());
}

void frmList::hideAllSubButtons() {
    hidePair(addFileSub(), addDirSub());
    hidePair(remOne(), remTwo());
    hidePair(Command7(), Command8());
}

// ---- Hover colours

void frmList::addFileSub_MouseMove() {
    // No handler here reacts to the mouse leaving a button. The red therefore stays until a move
    // over a neighbouring control, the list or the form sets it back to grey.
    addFileSub().setBackColor(Red);
    addDirSub().setBackColor(Grey);
}

void frmList::addDirSub_MouseMove() {
    addDirSub().setBackColor(Red);
    addFileSub().setBackColor(Grey);
}

void frmList::remOne_MouseMove() {
    remOne().setBackColor(Red);
    remTwo().setBackColor(Grey);
}

void frmList::remTwo_MouseMove() {
    remTwo().setBackColor(Red);
    remOne().setBackColor(Grey);
}

void frmList::Command5_MouseMove() {
    addFileSub().setBackColor(Grey);
    addDirSub().setBackColor(Grey);
}

void frmList::cmdRem_MouseMove() { remOne().setBackColor(Grey); }

void frmList::List1_MouseMove() {
    // Sets the colours whether or not the buttons are visible, so it needs no knowledge of which
    // pair is open. Form_MouseMove relies on it too.
    addFileSub().setBackColor(Grey);
    addDirSub().setBackColor(Grey);
    remOne().setBackColor(Grey);
    remTwo().setBackColor(Grey);
}

void frmList::Form_MouseMove(int) { List1_MouseMove(); }

// ---- Presses that fold every pair away

void frmList::Form_MouseDown(int) {
    program.Module1.DragForm(*this);
    hideAllSubButtons();
}

void frmList::List1_MouseDown(int button) {
    // The press leaves the selection alone, so the entry commands act on the entry selected before.
    if (button == platform::vbRightButton) program.platform.popupMenus.popup(mnuFile());
    hideAllSubButtons();
}

// ---- Removing and clearing

void frmList::removeSelectedEntry() {
    // The index is read once, before anything is removed, and used for both lists. With entries A,
    // B, C and index 1, B goes from each and C becomes item 1 in both.
    const int i = List1().ListIndex();
    if (i < 0) return;
    // List2 is touched only if List1 really lost its item; otherwise titles and paths would no
    // longer match by index.
    if (List1().RemoveItem(i)) (void)List2().RemoveItem(i);
}

// Both lists must be emptied together. The list files are not touched here; they follow at the
// next save.
void frmList::clearQueue() {
    List1().Clear();
    List2().Clear();
}

void frmList::remOne_Click() {
    // The pair folds away first, so it is already hidden while the message below is up.
    hidePair(remOne(), remTwo());
    // Checked here only for the message: removeSelectedEntry() itself returns silently when
    // nothing is selected.
    if (List1().ListIndex() == -1) {
        program.platform.messageBoxes.show("     No file selected    ",
                                           "Sorvel Mp3 Player -No file Selected");
        return;
    }
    removeSelectedEntry();
}

void frmList::remTwo_Click() {
    hidePair(remOne(), remTwo());
    clearQueue();
}

// Unlike the panel's "Sel" button, this shows no message when no entry is selected.
void frmList::mnuFileRemove_Click() { removeSelectedEntry(); }

void frmList::mnuFileClearPlaylist_Click() { clearQueue(); }
