#pragma once

// Controls with the semantics the window code relies on: 16-bit list counts and indexes, Click on a
// code-set index or value, scroll bars with Change and Scroll, labels moved by float twips.
// Every control lives on the UI thread and belongs to its window's widget.

#include "platform/Fonts.h"
#include "platform/Twips.h"

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace platform {

// Mouse buttons as the window code numbers them.
inline constexpr int vbLeftButton = 1;
inline constexpr int vbRightButton = 2;
inline constexpr int vbMiddleButton = 4;
int vbButton(Qt::MouseButton button);
int vbButtons(Qt::MouseButtons buttons);

// Places a widget at a twip rectangle of its parent.
void place(QWidget& widget, double left, double top, double width, double height);

// Mouse events of any widget, by button number. Click comes on a left press and release over the
// same widget.
class MouseEvents final : public QObject {
    Q_OBJECT
public:
    explicit MouseEvents(QWidget& widget);
    static MouseEvents& of(QWidget& widget);

signals:
    void MouseDown(int button);
    void MouseUp(int button);
    void MouseMove(int button);
    void Click();
    void DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool leftPressed_ = false;
};

class Label final : public QWidget {
    Q_OBJECT
public:
    explicit Label(QWidget* parent);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    float Left() const { return left_; }
    float Top() const { return top_; }
    void setLeft(float twips);
    void setTop(float twips);
    int Width() const { return pixelsToTwips(width()); }
    int Height() const { return pixelsToTwips(height()); }
    void setPlace(float left, float top, double width, double height);

    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    void setFont(const FontSpec& font);
    const FontSpec& fontSpec() const { return font_; }
    void setForeColor(std::uint32_t color);
    QColor ForeColor() const { return fore_; }
    void setBackColor(std::uint32_t color);
    void setTransparent(bool transparent);
    void setBorder(bool single);
    void setWordWrap(bool wrap);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void moveToPlace();
    // What the label shows has changed: drawn afresh at the next paint.
    void changed();
    void draw(QPainter& painter) const;

    QString caption_;
    float left_ = 0;
    float top_ = 0;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    FontSpec font_;
    QFont qfont_ = toQFont(font_);
    QColor fore_ = Qt::black;
    QColor back_ = vbColor(0x8000000F);
    bool transparent_ = false;
    bool border_ = false;
    bool wordWrap_ = true;
    QImage drawn_;
};

class TextBox final : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);
    // Like every text box, holds text only up to the first NUL character.
    QString Text() const { return text(); }
    void setText(const QString& text);
    void setFont(const FontSpec& font);
    void setColors(std::uint32_t back, std::uint32_t fore);
    void setBorder(bool border) { setFrame(border); }
    void setLocked(bool locked) { setReadOnly(locked); }
};

// A command button, drawn by us so that colours and pictogram captions look the same everywhere.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    void setFont(const FontSpec& font);
    const FontSpec& fontSpec() const { return font_; }
    void setBackColor(std::uint32_t color);
    void setForeColor(std::uint32_t color);
    QColor BackColor() const { return back_; }
    QColor ForeColor() const { return fore_; }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent*) override;

    FontSpec font_;
    QColor back_ = vbColor(0x8000000F);
    QColor fore_ = vbColor(0x80000012);
};

// A check box in push-button style: value 0 or 1. Click comes on a user click and whenever code
// changes the value.
class CheckBox final : public CommandButton {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent);
    int Value() const { return isChecked() ? 1 : 0; }
    void setValue(int value);
};

class OptionButton final : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent);
    bool Value() const { return isChecked(); }
    void setValue(bool value);
    void setFont(const FontSpec& font);
    void setColors(std::uint32_t back, std::uint32_t fore);

signals:
    void Click();
};

// A list box whose count and index are 16-bit signed, -1 for no selection. Setting the index by code
// fires Click like a user's selection; an index out of range fails and changes nothing.
class ListBox final : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);

    std::int16_t ListCount() const { return static_cast<std::int16_t>(count()); }
    std::int16_t ListIndex() const { return static_cast<std::int16_t>(currentRow()); }
    [[nodiscard]] bool setListIndex(int index);
    // The selected item's text, "" when nothing is selected.
    QString Text() const;
    // Item i's text; "" out of range.
    QString List(int index) const;
    bool Selected(int index) const;
    [[nodiscard]] bool setSelected(int index, bool selected);
    // Fails when the list already holds 32767 items.
    [[nodiscard]] bool AddItem(const QString& text);
    // Removing the selected item leaves the index at -1.
    [[nodiscard]] bool RemoveItem(int index);
    void Clear();
    void setFont(const FontSpec& font);
    void setColors(std::uint32_t back, std::uint32_t fore);

signals:
    void Click();
    void DblClick();
    void MouseDown(int button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // A press or drag moves the current row before it selects it; Click waits until both are done,
    // so that its handler finds the new row selected.
    template <typename Step>
    void selectByMouse(Step step);

    bool settingByCode_ = false;
    bool selectingByMouse_ = false;
};

// A scroll bar, horizontal unless asked otherwise. Change: the value has changed (a click, a key, the
// end of a drag, or code setting it). Scroll: repeatedly while the thumb is dragged.
class ScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(QWidget* parent, Qt::Orientation orientation = Qt::Horizontal);
    int Value() const { return value(); }
    [[nodiscard]] bool setValue(int value);
    void setRange(int min, int max) { QScrollBar::setRange(min, max); }

signals:
    void Change();
    void Scroll();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool settingByCode_ = false;
};

// The position slider. Setting a value outside Min..Max fails and changes nothing.
class Slider final : public QSlider {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent);
    int Value() const { return value(); }
    [[nodiscard]] bool setValue(int value);
    int Max() const { return maximum(); }
    [[nodiscard]] bool setMax(int max);

signals:
    void Click();
    void Scroll();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool settingByCode_ = false;
};

class SharedTick;

// Interval in milliseconds; 0 stops the timer. Intervals of one tick (15 ms) or less run at one tick,
// as the original platform's shortest interval did, and all such timers tick together on one shared
// clock, as they did there: the program then wakes once a tick, not once per timer. A timer's first tick
// comes at least one tick after it starts. Longer intervals run on a clock of their own.
class Timer final : public QObject {
    Q_OBJECT
public:
    static constexpr int TickMs = 15;
    explicit Timer(QObject* parent);
    ~Timer() override;
    int Interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isRunning() const;
    void stop();

signals:
    // The Timer event.
    void Tick();

private:
    friend class SharedTick;
    void apply();

    QTimer timer_;  // intervals above one tick
    int interval_ = 0;
    bool enabled_ = true;
    bool onSharedTick_ = false;
    std::uint64_t firstSharedTick_ = 0;
};

class PictureBox final : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);
    void setBackColor(std::uint32_t color);
    void setPicture(const QImage& picture);
    void setBorder(bool border);
    int ScaleWidth() const { return pixelsToTwips(width()); }
    int ScaleHeight() const { return pixelsToTwips(height()); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor back_ = vbColor(0x8000000F);
    QImage picture_;
    bool border_ = true;
};

// A line between two twip points of its window; never takes the mouse.
class Line final : public QWidget {
    Q_OBJECT
public:
    Line(QWidget* parent, double x1, double y1, double x2, double y2, std::uint32_t color = 0x80000008);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPointF from_;
    QPointF to_;
    QColor color_;
};

// A filled rectangle; never takes the mouse.
class Shape final : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent);
    void setFillColor(std::uint32_t color);
    void setBorderColor(std::uint32_t color);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor fill_ = Qt::transparent;
    QColor border_ = Qt::black;
};

}  // namespace platform
