#pragma once

#include "platform/Twips.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace platform {

class Form;

// The window system's window of a loaded form: paints the back colour and the background picture and
// hands mouse, resize and close events to its form.
class FormWidget final : public QWidget {
    Q_OBJECT
public:
    FormWidget(Form& form, Qt::WindowFlags flags);
    void setBackColor(std::uint32_t color);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Form& form_;
    QColor back_ = vbColor(0x8000000F);
    QImage picture_;
};

enum WindowStates { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

// One window of the program, loaded on demand.
//
// The Form object lives for the whole run and holds the window-level variables; its controls are
// built afresh by every load and destroyed by every unload, so a reloaded window starts from its
// design state. Touching a control or a property of a window that is not loaded loads it, hidden,
// and runs its Load first; unloading a window that is not loaded does nothing. An unload may run
// while one of the window's own handlers is on the stack: the old widgets are deleted only when
// control returns to the event loop.
class Form {
public:
    explicit Form(QString name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& Name() const { return name_; }
    bool isLoaded() const { return widget_ != nullptr; }

    void Load();
    void Show();
    void Hide();
    void Unload();
    // Brings a shown window to the front.
    void ZOrder();

    bool Visible();
    int Left();
    int Top();
    int Width();
    int Height();
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void Move(int left, int top);
    int WindowState();
    void setWindowState(int state);
    void setPicture(const QImage& picture);
    QImage Picture();
    FormWidget& widget();

    // Runs after each unload, so the program can end once no window is left.
    std::function<void(Form&)> afterUnload;

protected:
    // The window's frame and controls in their design state; called once per load, before Form_Load.
    virtual Qt::WindowFlags windowFlags() const;
    virtual void createControls(FormWidget& widget) = 0;
    // Hands the controls over to the dying widget, which destroys them with itself.
    virtual void releaseControls(FormWidget& widget) = 0;

    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    virtual void Form_Resize() {}
    virtual void Form_MouseDown(int /*button*/) {}
    virtual void Form_MouseMove(int /*button*/) {}
    virtual void Form_MouseUp(int /*button*/) {}

private:
    friend class FormWidget;
    void widgetResized();
    void widgetStateChanged();
    void widgetCloseRequested();

    QString name_;
    QPointer<FormWidget> widget_;
    bool unloading_ = false;
    bool shownOnce_ = false;
    bool inResize_ = false;
    QSize reportedSize_;
    int reportedState_ = vbNormal;
};

// Keeps an object alive until a widget is destroyed.
template <typename T>
void keepUntilDestroyed(QObject& owner, std::unique_ptr<T> object) {
    struct Holder final : QObject {
        Holder(QObject& parent, std::unique_ptr<T> held) : QObject(&parent), held(std::move(held)) {}
        std::unique_ptr<T> held;
    };
    new Holder(owner, std::move(object));
}

// A form whose controls are a struct built by each load. The struct's constructor takes the widget.
template <typename Controls>
class FormWith : public Form {
public:
    using Form::Form;

protected:
    // Touching a control loads the window.
    Controls& ui() {
        Load();
        return *ui_;
    }
    // Connects the fresh controls' events to the handlers.
    virtual void connectControls(Controls& controls) = 0;

private:
    void createControls(FormWidget& widget) final {
        ui_ = std::make_unique<Controls>(widget);
        connectControls(*ui_);
    }
    void releaseControls(FormWidget& widget) final { keepUntilDestroyed(widget, std::move(ui_)); }

    std::unique_ptr<Controls> ui_;
};

}  // namespace platform
