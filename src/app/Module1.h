#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace platform {
class Form;
class WindowMove;
}  // namespace platform

// Program-wide flags and values, and the routine that moves a window without a title bar.
struct Module1 {
    explicit Module1(platform::WindowMove& windowMove) : windowMove_(windowMove) {}

    // -1 true, 0 false.
    std::int16_t EqualizerOpen = 0;
    std::int16_t PlaylistShown = 0;
    std::int16_t EqualizerShown = 0;

    // Left behind by the frame-header reader; empty until a header has been decoded.
    std::optional<double> BitrateKbps;
    QString LayerName;

    // The equalizer window's height, and the playlist's extra offset under the main window.
    static constexpr int EqualizerHeight = 1830;

    // Moves the window with the mouse until the left button is released. Called first in every press
    // handler of a moving surface, for every button, with the surface's own window.
    void DragForm(platform::Form& window);

private:
    platform::WindowMove& windowMove_;
};
