/*
 * Builds a set of controls on Qt widgets, with places given in twips, colours as 32-bit numbers
 * and events sent as signals. Setters store a value and ask for a repaint, or pass it on to the Qt
 * base class. The list, scroll bar and slider raise flags around changes made by code, so that
 * their handlers can tell these from the user's. Timers of one tick or less share a clock that
 * belongs to the application, while longer ones run a QTimer of their own.
 */
#include "platform/Controls.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <vector>

namespace platform {

// For the one button that caused an event; a button other than these three gives 0.
int vbButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return vbLeftButton;
        case Qt::RightButton:
            return vbRightButton;
        case Qt::MiddleButton:
            return vbMiddleButton;
        default:
            return 0;
    }
}

// For the buttons held during a move: left and right together give both bits.
int vbButtons(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? vbLeftButton : 0) | (buttons & Qt::RightButton ? vbRightButton : 0) |
           (buttons & Qt::MiddleButton ? vbMiddleButton : 0);
}

void place(QWidget& widget, double left, double top, double width, double height) {
    widget.setGeometry(twipsRect(left, top, width, height));
}

namespace {

// A control takes its own mouse events, as the original controls did: a press or a move over it never
// reaches the window beneath (no window move, no docking) unless the window code says so.
void ownMouse(QWidget& control) { control.setAttribute(Qt::WA_NoMousePropagation); }

}  // namespace

// ---- MouseEvents

MouseEvents::MouseEvents(QWidget& widget) : QObject(&widget) {
    // The name is what of() searches for. As a child of the widget, the filter is deleted along
    // with it.
    setObjectName("MouseEvents");
    // Without tracking, Qt sends moves only while a button is held.
    widget.setMouseTracking(true);
    widget.installEventFilter(this);
}

// Callers asking for the same widget share one filter, and with it one set of signals and one
// leftPressed_. Only direct children are searched, so the filter of a nested control is not
// mistaken for this widget's own.
MouseEvents& MouseEvents::of(QWidget& widget) {
    if (auto* existing = widget.findChild<MouseEvents*>("MouseEvents", Qt::FindDirectChildrenOnly))
        return *existing;
    return *new MouseEvents(widget);
}

// Returns false for every event, so the widget still handles it itself after the signal has gone
// out.
bool MouseEvents::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) leftPressed_ = true;
            emit MouseDown(vbButton(mouse->button()));
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            emit MouseUp(vbButton(mouse->button()));
            // Click comes after MouseUp and needs both a left press seen here and a release inside
            // the widget. A release outside clears the flag without a Click.
            if (mouse->button() == Qt::LeftButton && leftPressed_) {
                leftPressed_ = false;
                if (widget->rect().contains(mouse->position().toPoint())) emit Click();
            }
            return false;
        }
        case QEvent::MouseMove:
            emit MouseMove(vbButtons(static_cast<QMouseEvent*>(event)->buttons()));
            return false;
        // Qt sends this in place of the second press, so leftPressed_ stays false: the second
        // release gives MouseUp but no second Click.
        case QEvent::MouseButtonDblClick:
            emit DblClick();
            return false;
        default:
            return false;
    }
}

// ---- Label

// A label that is not transparent fills itself: nothing beneath it needs painting when it changes.
Label::Label(QWidget* parent) : QWidget(parent) {
    ownMouse(*this);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Label::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    changed();
}

// The unrounded value is kept, so steps smaller than a pixel add up until moveToPlace sees a new
// pixel.
void Label::setLeft(float twips) {
    left_ = twips;
    moveToPlace();
}

void Label::setTop(float twips) {
    top_ = twips;
    moveToPlace();
}

void Label::moveToPlace() {
    // The title scroll moves by two thirds of a pixel a tick: a step within the same pixel costs nothing.
    const QPoint place(twipsToPixels(left_), twipsToPixels(top_));
    if (place != pos()) move(place);
}

// Both fields must be stored along with the geometry: a later setLeft also uses top_, and an old
// value there would make the label jump.
void Label::setPlace(float left, float top, double width, double height) {
    left_ = left;
    top_ = top;
    place(*this, left, top, width, height);
}

void Label::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    changed();
}

void Label::setFont(const FontSpec& font) {
    font_ = font;
    qfont_ = toQFont(font);
    changed();
}

void Label::setForeColor(std::uint32_t color) {
    fore_ = vbColor(color);
    changed();
}

void Label::setBackColor(std::uint32_t color) {
    back_ = vbColor(color);
    changed();
}

// The attribute has to follow the flag. It tells Qt to skip what lies beneath, which a transparent
// label needs painted.
void Label::setTransparent(bool transparent) {
    transparent_ = transparent;
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    changed();
}

void Label::setBorder(bool single) {
    border_ = single;
    changed();
}

void Label::setWordWrap(bool wrap) {
    wordWrap_ = wrap;
    changed();
}

// Setters that alter the look must come through here: update() alone would only copy the old image
// again.
void Label::changed() {
    drawn_ = QImage();
    update();
}

void Label::resizeEvent(QResizeEvent*) { drawn_ = QImage(); }

void Label::paintEvent(QPaintEvent*) {
    // The scroll moves the title label every tick: laying its text out again each time would cost more
    // than all else the tick does. What it shows is drawn once and copied until something changes.
    const qreal ratio = devicePixelRatioF();
    // The ratio differs after a move to a screen with another scale, and the image would then be
    // blurred or coarse.
    if (drawn_.isNull() || drawn_.devicePixelRatio() != ratio) {
        // The image is sized in device pixels: a label of 100 by 20 at ratio 1.5 needs 150 by 30.
        // Setting the ratio on it lets draw keep working in widget coordinates.
        drawn_ = QImage((QSizeF(size()) * ratio).toSize(),
                        transparent_ ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        drawn_.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, and a transparent label does not paint over them
        // all.
        drawn_.fill(Qt::transparent);
        QPainter onImage(&drawn_);
        draw(onImage);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, drawn_);
}

void Label::draw(QPainter& painter) const {
    if (!transparent_) painter.fillRect(rect(), back_);
    if (border_) {
        painter.setPen(QColor(0x40, 0x40, 0x40));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so at a
        // width of 100 the reduced rectangle covers columns 0 to 99.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // A font and caption that stand for a pictogram are painted as one, and the text is not drawn
    // at all.
    if (pictogramFor(font_.name, caption_) != Pictogram::None) {
        paintPictogram(painter, rect(), pictogramFor(font_.name, caption_), fore_);
        return;
    }
    painter.setFont(qfont_);
    painter.setPen(fore_);
    painter.drawText(rect(), int(alignment_ | Qt::AlignTop) | (wordWrap_ ? Qt::TextWordWrap : 0), caption_);
}

// ---- TextBox

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    ownMouse(*this);
    setTextMargins(0, 0, 0, 0);
}

void TextBox::setText(const QString& text) {
    // The text ends at the first NUL: "ab", NUL, "cd" shows as "ab".
    const qsizetype nul = text.indexOf(QChar(0));
    QLineEdit::setText(nul < 0 ? text : text.left(nul));
    // Show the start of a text wider than the box, as the original boxes did.
    setCursorPosition(0);
}

void TextBox::setFont(const FontSpec& font) { QLineEdit::setFont(toQFont(font)); }

void TextBox::setColors(std::uint32_t back, std::uint32_t fore) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, vbColor(back));
    palette.setColor(QPalette::Text, vbColor(fore));
    setPalette(palette);
}

// ---- CommandButton

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
    ownMouse(*this);
    // The button takes the focus from the Tab key but not from a mouse click.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

void CommandButton::setCaption(const QString& caption) {
    setText(caption);
    update();
}

void CommandButton::setFont(const FontSpec& font) {
    font_ = font;
    update();
}

void CommandButton::setBackColor(std::uint32_t color) {
    back_ = vbColor(color);
    update();
}

void CommandButton::setForeColor(std::uint32_t color) {
    fore_ = vbColor(color);
    update();
}

// Light falls from the top left: a raised button has light top and left edges, and a sunken one
// swaps them and shifts its caption by a pixel each way. isChecked keeps a checked CheckBox
// sunken.
void CommandButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const bool sunken = isDown() || isChecked();
    painter.fillRect(rect(), back_);
    painter.setPen(sunken ? back_.darker(170) : back_.lighter(150));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(sunken ? back_.lighter(150) : back_.darker(170));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    const QRectF inner = QRectF(rect()).adjusted(1, 1, -1, -1).translated(sunken ? 1 : 0, sunken ? 1 : 0);
    paintCaption(painter, inner, font_, text(), isEnabled() ? fore_ : fore_.lighter(200), Qt::AlignCenter);
}

// ---- CheckBox

CheckBox::CheckBox(QWidget* parent) : CommandButton(parent) {
    setCheckable(true);
    // The base constructor has already connected clicked; left in place, that connection would run
    // beside the one below on a user's click.
    disconnect(this, &QPushButton::clicked, this, &CommandButton::Click);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
}

// setChecked does not send clicked, so Click is sent here, after the change, and a handler reads
// the new state. Going from 1 to 2 is no change, as any value but 0 means checked.
void CheckBox::setValue(int value) {
    const bool checked = value != 0;
    if (checked == isChecked()) return;
    setChecked(checked);
    emit Click();
}

// ---- OptionButton

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
    ownMouse(*this);
    // clicked also comes when the user presses a button that is already on, so Click does not
    // prove a change.
    connect(this, &QRadioButton::clicked, this, &OptionButton::Click);
}

// Only switching on sends Click; switching off by code is silent.
void OptionButton::setValue(bool value) {
    if (value == isChecked()) return;
    setChecked(value);
    if (value) emit Click();
}

void OptionButton::setFont(const FontSpec& font) { QRadioButton::setFont(toQFont(font)); }

void OptionButton::setColors(std::uint32_t back, std::uint32_t fore) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, vbColor(back));
    palette.setColor(QPalette::WindowText, vbColor(fore));
    setPalette(palette);
    // A radio button does not fill its background by itself, so the Window colour would not show
    // without these two calls.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

// ---- ListBox

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    ownMouse(*this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row can change in three ways. Code raises settingByCode_ and the mouse raises
    // selectingByMouse_, and their methods decide about Click themselves; what remains, such as
    // the arrow keys, sends it here.
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!settingByCode_ && !selectingByMouse_) emit Click();
    });
}

// With three items, -1 to 2 are accepted and -1 selects nothing. Choosing the current row again
// succeeds without a Click.
bool ListBox::setListIndex(int index) {
    if (index < -1 || index >= count()) return false;
    if (index == currentRow()) return true;
    settingByCode_ = true;
    if (index == -1) {
        setCurrentRow(-1);
        // Qt keeps the current row and the selection apart, so both have to be cleared.
        clearSelection();
    } else {
        setCurrentRow(index);
    }
    // Lowered before Click, so a change of row that the handler causes is not taken for this one.
    settingByCode_ = false;
    emit Click();
    return true;
}

QString ListBox::Text() const {
    return currentRow() >= 0 && currentItem() ? currentItem()->text() : QString();
}

QString ListBox::List(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

bool ListBox::Selected(int index) const {
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

// Unlike setListIndex, this sends no Click. Selecting also makes the row current, while
// deselecting leaves the current row where it is.
bool ListBox::setSelected(int index, bool selected) {
    QListWidgetItem* it = item(index);
    if (!it) return false;
    settingByCode_ = true;
    if (selected)
        setCurrentRow(index);
    else
        it->setSelected(false);
    settingByCode_ = false;
    return true;
}

bool ListBox::AddItem(const QString& text) {
    // The count stops at 32767, the largest signed 16-bit number, so counts and indexes fit in
    // that type; a further item is refused.
    if (count() >= std::numeric_limits<std::int16_t>::max()) return false;
    addItem(text);
    return true;
}

bool ListBox::RemoveItem(int index) {
    if (index < 0 || index >= count()) return false;
    // Read first, because takeItem itself moves the current row.
    const bool wasCurrent = index == currentRow();
    settingByCode_ = true;
    // takeItem hands the item over to the caller, who must delete it.
    delete takeItem(index);
    // Taking out the selected item leaves nothing selected, rather than the item after it.
    if (wasCurrent) {
        setCurrentRow(-1);
        clearSelection();
    }
    settingByCode_ = false;
    return true;
}

void ListBox::Clear() {
    settingByCode_ = true;
    clear();
    settingByCode_ = false;
}

void ListBox::setFont(const FontSpec& font) { QListWidget::setFont(toQFont(font)); }

void ListBox::setColors(std::uint32_t back, std::uint32_t fore) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, vbColor(back));
    palette.setColor(QPalette::Text, vbColor(fore));
    palette.setColor(QPalette::Highlight, vbColor(fore));
    palette.setColor(QPalette::HighlightedText, vbColor(back));
    setPalette(palette);
}

// Compares the row before and after Qt has handled the event, so one event gives at most one
// Click, and none when the row stays the same. Click goes out after the base class is done, so a
// handler may change the list.
template <typename Step>
void ListBox::selectByMouse(Step step) {
    const int before = currentRow();
    selectingByMouse_ = true;
    step();
    selectingByMouse_ = false;
    if (currentRow() != before) emit Click();
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    // Sent before the selection moves, so a handler still sees the old row.
    emit MouseDown(vbButton(event->button()));
    // A right press opens a menu and leaves the selection as it is.
    if (event->button() == Qt::RightButton) return;
    selectByMouse([&] { QListWidget::mousePressEvent(event); });
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
    selectByMouse([&] { QListWidget::mouseMoveEvent(event); });
}

void ListBox::focusInEvent(QFocusEvent* /*event*/) {
    // Qt's view makes the first row current when a list without one takes the focus from the keyboard
    // or from a closing dialog; a list box selects nothing by taking the focus. The view does not do it
    // for the mouse, whose press chooses the row itself.
    QFocusEvent byMouse(QEvent::FocusIn, Qt::MouseFocusReason);
    QListWidget::focusInEvent(&byMouse);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    // A double click on the empty space below the items gives no DblClick.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint())) emit DblClick();
}

// ---- ScrollBar

ScrollBar::ScrollBar(QWidget* parent, Qt::Orientation orientation) : QScrollBar(orientation, parent) {
    ownMouse(*this);
    setFocusPolicy(Qt::StrongFocus);
    // Dragging the slider gives Scroll at each new value; other changes, by arrows, wheel or code,
    // give Change. settingByCode_ makes a change by code count as Change even in the middle of a
    // drag.
    connect(this, &QScrollBar::valueChanged, this, [this](int) {
        if (isSliderDown() && !settingByCode_)
            emit Scroll();
        else
            emit Change();
    });
    // Closes a drag with one Change, since its steps sent only Scroll. It comes even if the slider
    // ends where it began.
    connect(this, &QScrollBar::sliderReleased, this, [this] { emit Change(); });
}

// A value out of range is refused, where Qt would move it to the nearest limit. Setting the
// present value returns true and sends nothing.
bool ScrollBar::setValue(int value) {
    if (value < minimum() || value > maximum()) return false;
    settingByCode_ = true;
    QScrollBar::setValue(value);
    settingByCode_ = false;
    return true;
}

void ScrollBar::focusInEvent(QFocusEvent* event) {
    QScrollBar::focusInEvent(event);
    emit GotFocus();
}

void ScrollBar::focusOutEvent(QFocusEvent* event) {
    QScrollBar::focusOutEvent(event);
    emit LostFocus();
}

// ---- Slider

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    ownMouse(*this);
    setMinimum(0);
    setMaximum(10);
    setFocusPolicy(Qt::StrongFocus);
    // Only the user's moves are announced; unlike ScrollBar, a change by code is silent.
    connect(this, &QSlider::valueChanged, this, [this](int) {
        if (!settingByCode_) emit Scroll();
    });
}

bool Slider::setValue(int value) {
    if (value < minimum() || value > maximum()) return false;
    settingByCode_ = true;
    QSlider::setValue(value);
    settingByCode_ = false;
    return true;
}

bool Slider::setMax(int max) {
    if (max < minimum()) return false;
    // Lowering the maximum can pull the value down: at value 8, a maximum of 5 makes it 5. The
    // flag keeps that from going out as Scroll.
    settingByCode_ = true;
    setMaximum(max);
    settingByCode_ = false;
    return true;
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit Click();
}

// ---- Timer

// The clock of every timer of one tick or less. It lives with the application and runs while any such
// timer does.
class SharedTick final : public QObject {
public:
    // The constructor stores itself in current_, and the application, as parent, deletes it.
    static SharedTick& instance() {
        if (!current_) new SharedTick(QCoreApplication::instance());
        return *current_;
    }
    // Does not create the clock, so a timer that stops after the application has gone does not
    // bring up a new one.
    static SharedTick* existing() { return current_; }

    // With ticks_ at 10, a timer joining a running clock first fires at 12, and one that starts
    // the clock at 11, a full tick away. The timer must not be in the list already; apply sees to
    // that by stopping it first.
    void join(Timer& timer) {
        // Before the next tick less than a tick may be left: the timer's first one is the tick after.
        timer.firstSharedTick_ = ticks_ + (clock_.isActive() ? 2 : 1);
        timer.onSharedTick_ = true;
        timers_.push_back(&timer);
        if (!clock_.isActive()) clock_.start(Timer::TickMs);
    }

    void leave(Timer& timer) {
        timer.onSharedTick_ = false;
        const auto found = std::find(timers_.begin(), timers_.end(), &timer);
        // A gap, not an erase: erasing during a tick would shift the later timers, and the loop
        // would skip one.
        if (found != timers_.end()) *found = nullptr;
        if (ticking_ == 0) forgetLeft();
    }

private:
    explicit SharedTick(QObject* parent) : QObject(parent) {
        clock_.setTimerType(Qt::PreciseTimer);
        connect(&clock_, &QTimer::timeout, this, &SharedTick::tick);
        current_ = this;
    }
    // Timers may outlive the clock; clearing their flags keeps isRunning from reporting a clock
    // that has gone.
    ~SharedTick() override {
        for (Timer* timer : timers_)
            if (timer) timer->onSharedTick_ = false;
        current_ = nullptr;
    }

    void tick() {
        ++ticks_;
        // A count rather than a flag: should a handler lead to a tick within a tick, the inner one
        // leaves the gaps to the outer loop.
        ++ticking_;
        // By index: a handler may start timers, which join at the end, or stop any, which leave a gap.
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            // Read afresh for each index, since a join may move the vector's storage. The timer is
            // not touched after its signal, as a handler may delete it.
            Timer* timer = timers_[i];
            if (timer && ticks_ >= timer->firstSharedTick_) emit timer->Tick();
        }
        --ticking_;
        if (ticking_ == 0) forgetLeft();
    }

    // Runs only outside a tick. Once the list is empty the clock stops, and the next join starts
    // it again with ticks_ carrying on.
    void forgetLeft() {
        std::erase(timers_, nullptr);
        if (timers_.empty()) clock_.stop();
    }

    static inline SharedTick* current_ = nullptr;
    QTimer clock_;
    std::vector<Timer*> timers_;
    std::uint64_t ticks_ = 0;
    int ticking_ = 0;
};

Timer::Timer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::Tick);
}

// Leaving the shared list here keeps it from holding a pointer to a deleted timer, even when a
// Tick handler does the deleting.
Timer::~Timer() { stop(); }

void Timer::setInterval(int milliseconds) {
    // Negative values become 0, and 0 means that the timer does not run even when enabled.
    interval_ = std::max(0, milliseconds);
    apply();
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    apply();
}

bool Timer::isRunning() const { return onSharedTick_ || timer_.isActive(); }

void Timer::stop() {
    if (onSharedTick_) {
        if (SharedTick* clock = SharedTick::existing()) clock->leave(*this);
        onSharedTick_ = false;
    }
    timer_.stop();
}

// Stops first in every case, so setting an interval or enabling again starts the wait anew. An
// interval below TickMs fires once a tick, no faster.
void Timer::apply() {
    stop();
    if (!enabled_ || interval_ == 0) return;
    if (interval_ <= TickMs)
        SharedTick::instance().join(*this);
    else
        timer_.start(interval_);
}

// ---- PictureBox

// It fills itself whole, so the window beneath it is not painted when it or a label on it changes.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    ownMouse(*this);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBackColor(std::uint32_t color) {
    back_ = vbColor(color);
    update();
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureBox::setBorder(bool border) {
    border_ = border;
    update();
}

// The fill must cover the whole widget, because the opaque attribute leaves nothing beneath it.
// The picture is drawn unscaled from the top left corner, and the border goes over it.
void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), back_);
    if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
    if (border_) {
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// ---- Line

Line::Line(QWidget* parent, double x1, double y1, double x2, double y2, std::uint32_t color)
    : QWidget(parent), color_(vbColor(color)) {
    // Presses and moves pass through the line to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int left = twipsToPixels(std::min(x1, x2));
    const int top = twipsToPixels(std::min(y1, y2));
    // Both end pixels count: ends at pixels 10 and 30 need a width of 21. The added pixel also
    // keeps a level or upright line from having no height or width.
    setGeometry(left, top, std::abs(twipsToPixels(x2) - twipsToPixels(x1)) + 1,
                std::abs(twipsToPixels(y2) - twipsToPixels(y1)) + 1);
    // Made relative to the widget's own corner. Each end keeps its own x and y, so the line's
    // slant is kept whichever end comes first.
    from_ = QPointF(twipsToPixels(x1) - left, twipsToPixels(y1) - top);
    to_ = QPointF(twipsToPixels(x2) - left, twipsToPixels(y2) - top);
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_);
    painter.drawLine(from_, to_);
}

// ---- Shape

Shape::Shape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Shape::setFillColor(std::uint32_t color) {
    fill_ = vbColor(color);
    update();
}

void Shape::setBorderColor(std::uint32_t color) {
    border_ = vbColor(color);
    update();
}

// The outline is painted after the fill, or the fill would cover it.
void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fill_);
    painter.setPen(border_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace platform
