#pragma once

class QWidget;

namespace platform {

// Moves a window without a title bar with the mouse, as a press on its title bar would.
class WindowMove {
public:
    virtual ~WindowMove() = default;
    // Called from a mouse press on the window or one of its controls, for every button. The move
    // follows the left button; for any other button nothing moves and the caller goes on.
    virtual void startMove(QWidget& window) = 0;
};

// Asks the window manager for the move and waits until the left button is released; where there is
// none to ask (a bare X server, offscreen), follows the mouse itself until then.
class SystemWindowMove final : public WindowMove {
public:
    void startMove(QWidget& window) override;
};

}  // namespace platform
