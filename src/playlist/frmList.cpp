/*
 * Builds the playlist window's controls, wires their signals to the window's handlers, and ties
 * the window's position, size and list files to its life cycle. The shown list and the hidden list
 * belong together by index alone: an entry is item i of both, so whatever adds, removes or
 * reorders items must do the same in each. A load creates the controls, connects them and then
 * docks the window under the main window. A resize puts left edge, width and height back, and an
 * unload saves both lists while their controls still exist.
 */
#include "playlist/frmList.h"

#include "app/Forms.h"
#include "playlist/ListFile.h"
#include "skins/Settings.h"

#include <QMouseEvent>
#include <QWindow>

namespace {

using platform::CommandButton;
using platform::FontSpec;

// The playlist keeps the main window's width and this height, however its border is dragged.
constexpr int ListWindowHeight = 3555;

const FontSpec TerminalSmall{"Terminal", 4.5};
const FontSpec TerminalBold{"Terminal", 6, true};
// Has the same value as Grey in frmList_panel.cpp, the colour a sub-button returns to after
// hovering. Change both together, or a button changes its shade after its first hover.
constexpr std::uint32_t SubButtonGrey = 0x00E0E0E0;

// Every panel button has the same size, 375 by 255. The main buttons start 480 apart (120, 600,
// 1080, 1560), which leaves gaps of 105.
void setUpButton(CommandButton& button, const QString& caption, double left, double top, const FontSpec& font,
                 bool shown) {
    button.setCaption(caption);
    button.setFont(font);
    platform::place(button, left, top, 375, 255);
    button.setVisible(shown);
}

// Sub-buttons start hidden and are shown in pairs by the main buttons' clicks. A pair takes its
// main button's left position and stacks upwards: tops 2880 and 2640, above the main row at 3120.
void setUpSubButton(CommandButton& button, const QString& caption, double left, double top,
                    const FontSpec& font) {
    setUpButton(button, caption, left, top, font, false);
    button.setBackColor(SubButtonGrey);
    // They lie over the list's lower edge and must stay clickable there.
    button.raise();
}

// The sizing border of a tool window, which a frameless window lacks: a press near an edge resizes
// the window through the window system or, where it refuses (no window manager), by following the
// mouse until the left button is released. Presses and moves on the border are the frame's, not the
// window's background's.
class SizingBorder final : public QObject {
public:
    // The window is the parent and so destroys the filter along with itself; that is why the
    // reference cannot outlive its target and the creator keeps no pointer.
    explicit SizingBorder(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                return press(*static_cast<QMouseEvent*>(event));
            case QEvent::MouseMove:
                return move(*static_cast<QMouseEvent*>(event));
            case QEvent::MouseButtonRelease:
                // Empty also when the window system took over the resize, so a release is consumed
                // only if this class did the dragging.
                if (!dragging_) return false;
                dragging_ = {};
                return true;
            case QEvent::Leave:
                // During a drag the pointer may run ahead of the edge and leave the window; the
                // resize cursor has to stay then.
                if (!dragging_) window_.unsetCursor();
                return false;
            default:
                return false;
        }
    }

private:
    static constexpr int Thickness = 4;  // pixels

    // Tests the four sides independently, so a corner gives two flags. In a window 200 pixels
    // wide, x from 0 to 3 is the left edge and 196 to 199 the right; the point (2, 1) gives left
    // and top together. An empty result means the interior.
    Qt::Edges edgesAt(QPoint pos) const {
        Qt::Edges edges;
        if (pos.x() < Thickness) edges |= Qt::LeftEdge;
        if (pos.x() >= window_.width() - Thickness) edges |= Qt::RightEdge;
        if (pos.y() < Thickness) edges |= Qt::TopEdge;
        if (pos.y() >= window_.height() - Thickness) edges |= Qt::BottomEdge;
        return edges;
    }

    // Expects at least one edge, which move() checks first: an empty set would come out as the
    // vertical cursor. Top left and bottom right share one diagonal, the other two corners the
    // opposite one.
    static Qt::CursorShape cursorFor(Qt::Edges edges) {
        const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
        const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
        if (horizontal && vertical)
            return (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
                       ? Qt::SizeFDiagCursor
                       : Qt::SizeBDiagCursor;
        return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    }

    bool press(const QMouseEvent& event) {
        const Qt::Edges edges = edgesAt(event.position().toPoint());
        if (!edges) return false;
        // Other buttons start no resize, but their press is still consumed because it fell on the
        // border.
        if (event.button() != Qt::LeftButton) return true;
        if (window_.windowHandle() && window_.windowHandle()->startSystemResize(edges)) return true;
        // Setting this starts the manual resize. The mouse position and geometry stored with it
        // are the fixed reference that move() measures from.
        dragging_ = edges;
        pressGlobal_ = event.globalPosition().toPoint();
        pressGeometry_ = window_.geometry();
        return true;
    }

    bool move(const QMouseEvent& event) {
        if (!dragging_) {
            const Qt::Edges edges = edgesAt(event.position().toPoint());
            // A button held without a drag means the press began elsewhere, so the border neither
            // shows its cursor nor takes the move.
            if (!edges || event.buttons()) {
                window_.unsetCursor();
                return false;
            }
            window_.setCursor(cursorFor(edges));
            return true;
        }
        // Measured from the press, not from the previous move, and in global coordinates:
        // positions relative to the window would shift as its left or top edge moves.
        const QPoint delta = event.globalPosition().toPoint() - pressGlobal_;
        QRect geometry = pressGeometry_;
        // Each side is clamped against the opposite one, so the rectangle never turns inside out.
        // With left 100 and right 149, a drag of +80 gives min(180, 149) = 149, a width of one
        // pixel.
        if (dragging_ & Qt::LeftEdge)
            geometry.setLeft(std::min(geometry.left() + delta.x(), geometry.right()));
        if (dragging_ & Qt::RightEdge)
            geometry.setRight(std::max(geometry.right() + delta.x(), geometry.left()));
        if (dragging_ & Qt::TopEdge) geometry.setTop(std::min(geometry.top() + delta.y(), geometry.bottom()));
        if (dragging_ & Qt::BottomEdge)
            geometry.setBottom(std::max(geometry.bottom() + delta.y(), geometry.top()));
        window_.setGeometry(geometry);
        return true;
    }

    QWidget& window_;
    // The edges being dragged by hand; empty when no manual resize is running.
    Qt::Edges dragging_;
    QPoint pressGlobal_;
    QRect pressGeometry_;
};

}  // namespace

// The controls take the form as their parent, and the pointers here are plain references to them.
// CommonDialog2 is not set here, since it needs the program's file dialogs; connectControls makes
// it.
frmListControls::frmListControls(platform::FormWidget& form)
    : txtLoad(new platform::TextBox(&form)),
      List1(new platform::ListBox(&form)),
      List2(new platform::ListBox(&form)),
      Command5(new CommandButton(&form)),
      cmdRem(new CommandButton(&form)),
      Command2(new CommandButton(&form)),
      Command3(new CommandButton(&form)),
      addFileSub(new CommandButton(&form)),
      addDirSub(new CommandButton(&form)),
      remOne(new CommandButton(&form)),
      remTwo(new CommandButton(&form)),
      Command7(new CommandButton(&form)),
      Command8(new CommandButton(&form)),
      exitShortcut(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), &form)) {
    platform::place(form, 6720, 3645, 4380, 3450);
    form.setBackColor(0x00000000);
    const QImage builtin(":/builtin/frmList.png");
    // Without the built-in picture the form keeps the plain back colour set above.
    if (!builtin.isNull()) form.setPicture(builtin);
    new SizingBorder(form);

    // Below the window's fixed height: never seen.
    txtLoad->setText("Text1");
    platform::place(*txtLoad, 120, 3720, 1935, 285);
    txtLoad->hide();

    platform::place(*List1, 120, 120, 4095, 2940);
    List1->setColors(0x00000000, 0x000080FF);
    List1->setFont(FontSpec{"Trebuchet MS", 8.25});
    platform::place(*List2, 120, 600, 3375, 1815);
    List2->hide();

    setUpButton(*Command5, "Add", 120, 3120, TerminalSmall, true);
    setUpButton(*cmdRem, "REM", 600, 3120, TerminalSmall, true);
    setUpButton(*Command2, "List", 1080, 3120, TerminalSmall, true);
    setUpButton(*Command3, "Sel", 1560, 3120, TerminalSmall, true);
    setUpSubButton(*addFileSub, "File", 120, 2880, TerminalSmall);
    setUpSubButton(*addDirSub, "Dir", 120, 2640, TerminalBold);
    setUpSubButton(*remOne, "Sel", 600, 2880, TerminalBold);
    setUpSubButton(*remTwo, "All", 600, 2640, TerminalBold);
    setUpSubButton(*Command7, "Load", 1080, 2880, TerminalSmall);
    setUpSubButton(*Command8, "Save", 1080, 2640, TerminalSmall);
}

// Frameless, so the window system offers no border to drag; SizingBorder supplies one.
Qt::WindowFlags frmList::windowFlags() const { return Qt::Tool | Qt::FramelessWindowHint; }

// Each connection has a control as its context object, so it ends when that control is destroyed.
// The handlers capture the frmList object, whose own members outlive an unload, and a new set of
// controls needs this wiring again.
void frmList::connectControls(frmListControls& controls) {
    controls.CommonDialog2 = std::make_unique<platform::CommonDialog>(program.platform.fileDialogs);

    platform::ListBox* list1 = controls.List1;
    QObject::connect(list1, &platform::ListBox::Click, list1, [this] { List1_Click(); });
    QObject::connect(list1, &platform::ListBox::DblClick, list1, [this] { List1_DblClick(); });
    QObject::connect(list1, &platform::ListBox::MouseDown, list1,
                     [this](int button) { List1_MouseDown(button); });
    // A list's mouse moves arrive at its viewport.
    QObject::connect(&platform::MouseEvents::of(*list1->viewport()), &platform::MouseEvents::MouseMove, list1,
                     [this](int) { List1_MouseMove(); });
    QObject::connect(controls.List2, &platform::ListBox::DblClick, controls.List2,
                     [this] { List2_DblClick(); });
    QObject::connect(controls.exitShortcut, &QShortcut::activated, controls.exitShortcut,
                     [this] { mnuFile2Exit_Click(); });

    connectPanel(controls);
    buildMenus(controls);
}

QString frmList::listFile(const QString& name) const { return program.platform.programFile(name); }

// ---- The queue's operations

void frmList::List_Save(platform::ListBox& TheList, const QString& Filename) {
    QStringList items;
    items.reserve(TheList.ListCount());
    for (int i = 0; i < TheList.ListCount(); ++i) items << TheList.List(i);
    // The file is replaced whole, or keeps what it held.
    saveListFile(items, Filename);
}

// The result matters where an entry goes into both lists: adding to the second after the first
// refused would shift the indexes against each other.
bool frmList::List_Add(platform::ListBox& List, const QString& txt) { return List.AddItem(txt); }

void frmList::List_Load(platform::ListBox& TheList, const QString& Filename) {
    // An item that does not fit into a full list is skipped, as every failing step here is.
    for (const QString& item : loadListFile(Filename)) (void)List_Add(TheList, item);
}

void frmList::SaveTitles() { List_Save(List1(), listFile("load2.lst")); }

// Saving has to come before Unload(): touching List1() or List2() afterwards would load the window
// again.
void frmList::endTheList() {
    SaveTitles();
    List_Save(List2(), listFile("load1.lst"));
    Unload();
}

// ---- Life cycle

void frmList::Form_Load() {
    List_Load(List1(), listFile("load1.lst"));
    List_Load(List2(), listFile("load1.lst"));
    // Odd means unticked: the next click on the menu item counts to 2, which is even, and sets the
    // tick. The counters survive an unload, so each load has to reset them.
    PlaylistClicks = 1;
    EqualizerClicks = 1;
    skinLoadStep(program, *this, KeyName, KeyValue, txtLoad(), "3");
    // The main window is the start-up window; should it still be unloaded, it loads before this window
    // counts as shown, so that its own first Resize does not show this one.
    frmMain& main = program.frmMain;
    main.Load();
    // The flag is -1 from the load on, even while the window is still hidden, and goes back to 0
    // in Form_Unload.
    program.Module1.PlaylistShown = -1;

    // Docks under the main window, or one equalizer height lower when the equalizer is open and
    // takes the place directly below. The main window must be loaded by now, as its geometry is
    // read here.
    setLeft(main.Left());
    if (program.Module1.EqualizerOpen == -1)
        setTop(main.Top() + main.Height() + Module1::EqualizerHeight);
    else
        setTop(main.Top() + main.Height());
    setWidth(main.Width());
}

// Undoes whatever a border drag did to left, width and height; the top is not restored. The values
// do not depend on this window's current size, so repeated resizes settle on the same geometry.
void frmList::Form_Resize() {
    frmMain& main = program.frmMain;
    setLeft(main.Left());
    setWidth(main.Width());
    setHeight(ListWindowHeight);
}

void frmList::Form_Unload() {
    program.Module1.PlaylistShown = 0;
    SaveTitles();
    List_Save(List2(), listFile("load1.lst"));
}

// ---- Selection mirror

void frmList::List1_Click() {
    // Copies the state of the current item only, deselection included. Clicking the third title
    // gives i = 2 and selects item 2 of List2, the path the entry commands then read.
    platform::ListBox& list1 = List1();
    const int i = list1.ListIndex();
    if (i < 0) return;
    // Fails, leaving List2 as it is, when List2 has no item i.
    (void)List2().setSelected(i, list1.Selected(i));
}
