#pragma once

#include <QColor>
#include <QRect>

#include <cmath>
#include <cstdint>

namespace platform {

// Window code keeps places and sizes in twips; widgets are placed at 96 dpi.
inline constexpr int TwipsPerPixel = 15;

inline int twipsToPixels(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }
inline int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }
inline QRect twipsRect(double left, double top, double width, double height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// Colours are written as &H00BBGGRR values; the high bit marks a system colour index.
QColor vbColor(std::uint32_t value);

// Point sizes are fixed at 96 dpi so windows look the same on every screen.
inline int pointsToPixels(double points) {
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

}  // namespace platform
