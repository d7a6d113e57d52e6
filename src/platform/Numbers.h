#pragma once

#include <QLocale>
#include <QString>

#include <cmath>
#include <limits>
#include <optional>

namespace platform {

// Converts to the nearest whole number of a signed integer type, an exact half to the even
// neighbour (59.5 -> 60, 120.5 -> 120, -0.5 -> 0). Fails for a value that is not finite or does not
// fit the type, as the original conversions overflow.
template <typename Int>
std::optional<Int> roundToWhole(double value) {
    static_assert(std::numeric_limits<Int>::is_signed);
    if (!std::isfinite(value)) return std::nullopt;
    double whole = std::floor(value);
    const double fraction = value - whole;  // exact for every double
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    if (whole < lowest || whole >= -lowest) return std::nullopt;
    return static_cast<Int>(whole);
}

// A number joined into a caption: plain decimal, no leading blank, no added zeros, a fraction in its
// shortest form with the decimal separator of the user's locale (QLocale(), which follows the
// system's unless a default has been set).
inline QString numberText(double value) {
    if (value == 0.0) value = 0.0;  // no "-0"
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

// One tick of a scrolling label along one axis, in twips: 10 towards the container's leading edge;
// once the label has wholly passed that edge (its place is less than minus its size) it restarts at
// the container's size minus 1 and moves 5 on in the same tick.
inline float scrollStep(float place, float size, float containerSize) {
    if (place < -size) {
        place = containerSize - 1.0f;
        return place - 5.0f;
    }
    return place - 10.0f;
}

}  // namespace platform
