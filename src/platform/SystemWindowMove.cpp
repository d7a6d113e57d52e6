#include "platform/WindowMove.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// Follows the pointer with the window until the left button goes up; removes itself then.
class MouseFollower final : public QObject {
public:
    MouseFollower(QWidget& window) : window_(&window), offset_(QCursor::pos() - window.pos()) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!window_) {
            finish();
            return false;
        }
        if (event->type() == QEvent::MouseMove) {
            // Like the window system's own move, this one is modal: the windows see no moves until
            // the button is up (the equalizer would otherwise re-dock itself at every step).
            window_->move(QCursor::pos() - offset_);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            finish();
        }
        return false;
    }

private:
    void finish() {
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> window_;
    QPoint offset_;
};

}  // namespace

void SystemWindowMove::startMove(QWidget& window) {
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
    QWidget* topLevel = window.window();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (QWindow* handle = topLevel->windowHandle(); handle && handle->startSystemMove()) return;
    // Like a press on a title bar, the move has ended when this returns: the caller's later steps
    // (a menu, say) come after the button is released.
    QEventLoop loop;
    QObject::connect(new MouseFollower(*topLevel), &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace platform
