#include "platform/WindowMove.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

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

// Whether the left button is down, as the X server sees it; nothing when there is no X connection to ask.
std::optional<bool> leftButtonDown() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    if (!reply) return std::nullopt;
    const bool down = reply->mask & XCB_BUTTON_MASK_1;
    std::free(reply);
    return down;
}

// The window manager moves the window holding the pointer, so the release never reaches us: the move
// has ended when the X server reports the left button up.
void waitForTheButtonUp(QWidget& window) {
    QPointer<QWidget> moving(&window);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const std::optional<bool> down = leftButtonDown();
        if (!moving || !down || !*down) loop.quit();
    });
    poll.start(10);
    if (leftButtonDown().value_or(false)) loop.exec();
}

}  // namespace

void SystemWindowMove::startMove(QWidget& window) {
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
    QWidget* topLevel = window.window();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    // Like a press on a title bar, the move has ended when this returns: the caller's later steps
    // (a menu, say) come after the button is released.
    if (QWindow* handle = topLevel->windowHandle(); handle && handle->startSystemMove()) {
        waitForTheButtonUp(*topLevel);
        return;
    }
    QEventLoop loop;
    QObject::connect(new MouseFollower(*topLevel), &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace platform
