#include "platform/WindowMove.h"

#include <QApplication>
#include <QCursor>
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
            window_->move(QCursor::pos() - offset_);
        } else if (event->type() == QEvent::MouseButtonRelease &&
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
    new MouseFollower(*topLevel);
}

}  // namespace platform
