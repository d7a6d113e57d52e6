// Draws every picture the player shows, with QPainter alone:
//
//   make-skins OUTDIR            the fifteen skin pictures (JPEG), laid next to the executable
//   make-skins --builtin OUTDIR  the built-in backgrounds and the icon (PNG), compiled in as resources
//
// A picture is drawn at its window's own size and laid from the top-left corner behind the
// controls, so the panels below stand where the controls sit. Places are written in twips, as the
// windows place their controls, and turned into pixels at 15 twips a pixel.

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kTwipsPerPixel = 15;

// Divides in integers, so a value that is not a multiple of 15 loses its remainder and the panel
// shifts against its control. 1560 gives 104 and 2535 gives 169 without loss. The result is a
// QRect, whose right() and bottom() name the last pixel inside: left 104 and width 169 give
// right() 272, not 273. The offsets in the drawing code count on that.
constexpr QRect twipRect(int left, int top, int width, int height) {
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                 height / kTwipsPerPixel);
}

constexpr QSize twipSize(int width, int height) {
    return QSize(width / kTwipsPerPixel, height / kTwipsPerPixel);
}

// The places of the controls that the pictures frame, named after the controls.
namespace main_window {
// 297 by 121 pixels. The draw functions pull in one of these namespaces each, so the plain name
// size means a different window in each of them.
constexpr QSize size = twipSize(4455, 1815);
constexpr QRect menuLabel = twipRect(0, 0, 255, 135);            // Label5
constexpr QRect minimiseLabel = twipRect(3960, 0, 255, 135);     // Label3
constexpr QRect closeLabel = twipRect(4200, 0, 255, 255);        // Label4
constexpr QRect timeFrame = twipRect(240, 240, 1200, 720);       // Line2 to Line5
constexpr QRect titleStrip = twipRect(1560, 360, 2535, 255);     // Picture1
constexpr QRect bitrate = twipRect(1680, 720, 375, 195);         // Text5, its unit Label1 beside it
constexpr QRect sampleRateUnit = twipRect(2880, 720, 375, 135);  // Label2, right of Text4
constexpr QRect volume = twipRect(1560, 960, 1095, 135);         // HScroll1
constexpr QRect balance = twipRect(2880, 960, 1215, 135);        // HScroll2
constexpr QRect position = twipRect(600, 1200, 2775, 135);       // Slider1
constexpr QRect playlistBox = twipRect(3600, 1200, 255, 195);    // Check1
constexpr QRect equalizerBox = twipRect(3960, 1200, 255, 195);   // Check2
constexpr QRect previous = twipRect(120, 1440, 375, 255);        // Command4, first of the transport row
constexpr QRect next = twipRect(1560, 1440, 375, 255);           // Command3, last of the row
constexpr QRect open = twipRect(2040, 1440, 375, 255);           // Command5
constexpr QRect shuffle = twipRect(2520, 1440, 735, 195);        // OptRND
constexpr QRect repeat = twipRect(3360, 1440, 375, 180);         // OptRes
}  // namespace main_window

namespace equalizer {
constexpr QSize size = twipSize(4455, 1830);
constexpr QRect firstBand = twipRect(480, 240, 135, 855);  // VScroll8; the ten bands stand 360 twips apart
// 24 pixels. With a bar 9 pixels wide, 15 remain between neighbouring bars, which is the room
// drawBandTicks has for the ticks of two bars.
constexpr int bandPitch = 360 / kTwipsPerPixel;
constexpr int bandCount = 10;
constexpr QRect preamp = twipRect(4080, 120, 255, 1095);       // VScroll2
// Runs past the window: 256 plus 49 is 305, while the window is 297 wide. The plaque behind it is
// therefore sized from the window's width and not from this rectangle.
constexpr QRect preampLabel = twipRect(3840, 1200, 735, 255);  // Label1
constexpr QRect titleLabel = twipRect(1560, 1200, 1455, 255);  // Label4 "EQUALIZER"
constexpr QRect autoBox = twipRect(120, 1320, 735, 195);       // Check1
constexpr QRect presets = twipRect(120, 1560, 735, 195);       // Command1
}  // namespace equalizer

namespace playlist {
constexpr QSize size = twipSize(4455, 3555);
constexpr QRect list = twipRect(120, 120, 4095, 2940);        // List1
constexpr QRect firstButton = twipRect(120, 3120, 375, 255);  // "Add"; "REM", "List", "Sel" follow
constexpr QRect lastButton = twipRect(1560, 3120, 375, 255);
}  // namespace playlist

namespace about_box {
constexpr QSize size = twipSize(4455, 3300);
constexpr QRect viewport = twipRect(120, 240, 4215, 2055);  // Picture1
constexpr QRect okButton = twipRect(240, 2400, 855, 255);   // Command1
}  // namespace about_box

// Selects the drawing branch throughout the file. paintBody and drawPlate give a finish they do
// not name the plain gradient face, but drawOrnament and drawLettering list the finishes one by
// one and have no default, so a new value draws no ornament and no lettering until it gets its own
// case there.
enum class Finish {
    Classic,    // flat face and two-tone bevels: the built-in look, plainer than any skin
    Satin,      // smooth vertical gradient with a fine grain
    Glossy,     // gradient under a glass sheen, lit trim
    Spherized,  // radial shading, panels as glossy bulges
    Carbon,     // woven fibre under a deep gradient, lit trim
    Brushed,    // brushed metal streaks, rivets
};

// The palettes are filled in by position, so the order of the fields is part of the contract: a
// field moved or inserted here has to be moved in skinPalettes and classicPalette too.
struct SkinPalette {
    const char* suffix;  // file-name suffix: empty for "default", else the skin's identifier
    Finish finish;
    QColor bodyTop, bodyBottom;  // window face; for Spherized the centre and the rim
    QColor light, shadow;        // bevel edges
    // The built-in look fills its display panels with wellTop alone; the skins run a gradient from
    // one to the other. wellTop also colours the holes of the round-holed grilles.
    QColor wellTop, wellBottom;  // recessed panels under the controls
    QColor face;                 // raised plates behind the dark corner glyphs
    QColor accent;               // trim, lamps, lettering
    // Brushed needs a far larger value than the others, because grainLayer averages its noise
    // along the row and so flattens it.
    int grain;                   // noise amplitude; 0 for none
    // Steers the trim and the panel edges only. Lit lettering and lamps follow from the finish
    // instead, Glossy and Carbon, so a palette of those two kinds should set this as well to look
    // of one piece.
    bool glow;                   // trim drawn as lit lines with a halo
};

// Built by value on each call. The suffixes point to string literals, so they stay valid after the
// array is gone. Adding a skin means changing the array's size as well as its rows, and writeSkins
// then writes three more pictures.
std::array<SkinPalette, 5> skinPalettes() {
    return {{
        {"", Finish::Satin, QColor::fromRgb(0x5c6169), QColor::fromRgb(0x2c2f34), QColor::fromRgb(0x9aa1ab),
         QColor::fromRgb(0x141619), QColor::fromRgb(0x060709), QColor::fromRgb(0x15171a),
         QColor::fromRgb(0xa9afb8), QColor::fromRgb(0x8fa3bd), 5, false},
        {"blue", Finish::Glossy, QColor::fromRgb(0x3f83e4), QColor::fromRgb(0x0a215a),
         QColor::fromRgb(0xa8d4ff), QColor::fromRgb(0x030d26), QColor::fromRgb(0x010510),
         QColor::fromRgb(0x0a1834), QColor::fromRgb(0x9cc8ff), QColor::fromRgb(0x5fe0ff), 3, true},
        {"L", Finish::Spherized, QColor::fromRgb(0x86ecd8), QColor::fromRgb(0x063a39),
         QColor::fromRgb(0xd8fff6), QColor::fromRgb(0x021e1d), QColor::fromRgb(0x021312),
         QColor::fromRgb(0x073331), QColor::fromRgb(0x5fd4c2), QColor::fromRgb(0xc4fff3), 2, false},
        {"red", Finish::Carbon, QColor::fromRgb(0x861212), QColor::fromRgb(0x240303),
         QColor::fromRgb(0xff8a7a), QColor::fromRgb(0x120000), QColor::fromRgb(0x070101),
         QColor::fromRgb(0x1c0404), QColor::fromRgb(0xe3a9a0), QColor::fromRgb(0xff3a28), 3, true},
        {"Iron", Finish::Brushed, QColor::fromRgb(0xb8bcc1), QColor::fromRgb(0x7a7e84),
         QColor::fromRgb(0xf4f6f8), QColor::fromRgb(0x383b3f), QColor::fromRgb(0x18191b),
         QColor::fromRgb(0x2e3034), QColor::fromRgb(0xdcdfe3), QColor::fromRgb(0x55595e), 18, false},
    }};
}

// Both body colours are equal because this look has a flat face, and paintBody reads just the
// first. The suffix plays no part here: writeBuiltins gives its files fixed names.
SkinPalette classicPalette() {
    return {"",
            Finish::Classic,
            QColor::fromRgb(0xc0c0c0),
            QColor::fromRgb(0xc0c0c0),
            QColor::fromRgb(0xffffff),
            QColor::fromRgb(0x808080),
            QColor::fromRgb(0x000000),
            QColor::fromRgb(0x000000),
            QColor::fromRgb(0xc0c0c0),
            QColor::fromRgb(0x000080),
            0,
            false};
}

// Takes the colour by value, so the palette's own entry keeps its alpha. The alpha runs from 0,
// clear, to 255, opaque.
QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

// Straight blend of the three channels: t of 0 gives a, 1 gives b, and values between stay in
// range. A red of 134 against 6 at 0.25 comes to 102. The alpha of both inputs is dropped and the
// result is opaque.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

QPainterPath roundedPath(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Light and shade for a texture, as premultiplied white or black at a low alpha.
QRgb shade(int value) {
    // The clamp keeps the alpha within a byte. Colour channels equal to the alpha are what
    // premultiplied white requires. Laid over a grey of 128, shade(22) lifts it to about 139 and
    // shade(-26) lowers it to about 115, so a positive value lightens and a negative one darkens.
    value = std::clamp(value, -255, 255);
    return value >= 0 ? qRgba(value, value, value, value) : qRgba(0, 0, 0, -value);
}

// Noise from a fixed seed, so that every build draws the same pictures.
QImage grainLayer(QSize size, int amplitude, bool brushed, unsigned seed) {
    // The new image holds undefined pixels; the loops below write each one, so no fill is needed.
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-amplitude, amplitude);
    constexpr int streakLength = 24;
    // One row of raw noise with 24 spare entries at the end, so that the averaging window can
    // still slide past the last pixel of the row without a bounds check.
    std::vector<int> raw(size.width() + streakLength);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        if (!brushed) {
            // One number is drawn per pixel, row by row. Changing the order or the count of draws
            // changes the whole pattern even under the same seed.
            for (int x = 0; x < size.width(); ++x) line[x] = shade(noise(random));
            continue;
        }
        // Brushing: noise averaged along the row gives long streaks; each row has its own tone.
        for (int& v : raw) v = noise(random);
        // Half the amplitude at most, so rows differ slightly in tone without turning into
        // stripes.
        const int rowTone = noise(random) / 2;
        int sum = 0;
        // Fills the window for x = 0; from then on the loop below keeps the sum current by adding
        // the entry that comes in and taking off the one that leaves, instead of adding up 24
        // values per pixel.
        for (int x = 0; x < streakLength; ++x) sum += raw[x];
        for (int x = 0; x < size.width(); ++x) {
            // Averaging 24 values shrinks their spread almost five times, and the factor 4 brings
            // most of it back; the quarter of the raw value adds a little grit on top. With an
            // amplitude of 18 the extremes are 9 + 72 + 4 = 85, well inside the range of shade.
            line[x] = shade(rowTone + sum * 4 / streakLength + raw[x] / 4);
            // At the last pixel, x = width - 1, this reads raw[width + 23], the final entry of the
            // vector.
            sum += raw[x + streakLength] - raw[x];
        }
    }
    return layer;
}

// Twill weave: tiles of three pixels alternate between lengthwise and crosswise fibres.
QImage weaveLayer(QSize size) {
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Neighbouring tiles differ by one in this sum, which gives a chequerboard. Pixel (4,
            // 0) lies in tile (1, 0), so it is crosswise.
            const bool lengthwise = ((x / 3) + (y / 3)) % 2 == 0;
            const int along = lengthwise ? y % 3 : x % 3;
            // Profile across a fibre: a bright ridge in the middle, a near neutral first pixel and
            // a dark last one, so the light seems to come from the top left. Pixel (4, 0) is
            // crosswise with 4 % 3 = 1 and gets the ridge value 22.
            line[x] = shade(along == 1 ? 22 : (along == 0 ? -4 : -26));
        }
    }
    return layer;
}

// Draws a one-pixel edge that lies wholly inside r, so a second bevel is nested by shrinking r by
// one on each side. Swapping the two colours turns a raised edge into a sunken one. The bottom and
// right lines come second and so own the two shared corners. Antialiasing is off because it would
// smear lines at whole coordinates over two pixel rows.
void bevel(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.restore();
}

// Lays the window's background in layers: face, weave, glass, grain and last the outer edge, so
// that no texture dulls the edge. It has to run before anything else in a picture, since it covers
// the whole area, including the undefined pixels of the new image.
void paintBody(QPainter& p, QSize size, const SkinPalette& pal, unsigned seed) {
    const QRectF all(QPointF(0, 0), size);
    const double w = size.width();
    const double h = size.height();
    switch (pal.finish) {
        case Finish::Classic:
            p.fillRect(all, pal.bodyTop);
            break;
        case Finish::Spherized: {
            // The face as a lens: bright in the middle, falling off towards the rim and darkest in
            // the corners. The gradient is squeezed to the window's shape.
            p.save();
            p.translate(w * 0.5, h * 0.42);
            // Turns the circle into an ellipse that follows the window's proportions. The radius
            // of 0.56 w becomes 0.56 × 1.6 = 0.896 h in height, so all four corners fall just
            // beyond the end of the gradient and take the rim colour.
            p.scale(1.0, h / w * 1.6);
            QRadialGradient lens(0, 0, w * 0.56);
            lens.setColorAt(0, pal.bodyTop);
            lens.setColorAt(0.45, mix(pal.bodyTop, pal.bodyBottom, 0.25));
            lens.setColorAt(0.8, mix(pal.bodyTop, pal.bodyBottom, 0.65));
            lens.setColorAt(1, pal.bodyBottom);
            // The rectangle is in the shifted and squeezed coordinates: it reaches w to either
            // side and 1.6 h up and down from the centre, which covers the window with room to
            // spare.
            p.fillRect(QRectF(-w, -w, 2 * w, 2 * w), lens);
            p.restore();
            // A soft reflection across the top makes the face read as curved glass.
            QRadialGradient sheen(w * 0.5, -h * 0.35, w * 0.75);
            sheen.setColorAt(0, QColor(255, 255, 255, 90));
            sheen.setColorAt(0.7, QColor(255, 255, 255, 25));
            sheen.setColorAt(1, QColor(255, 255, 255, 0));
            p.fillRect(all, sheen);
            break;
        }
        default: {
            QLinearGradient face(0, 0, 0, h);
            face.setColorAt(0, pal.bodyTop);
            face.setColorAt(1, pal.bodyBottom);
            p.fillRect(all, face);
            break;
        }
    }
    if (pal.finish == Finish::Carbon) p.drawImage(0, 0, weaveLayer(size));
    // The sheen stops at 42 percent of the height while still at alpha 14. That small step is the
    // visible edge of the reflection; fading to 0 would lose it.
    if (pal.finish == Finish::Glossy) {
        QLinearGradient glass(0, 0, 0, h * 0.42);
        glass.setColorAt(0, QColor(255, 255, 255, 70));
        glass.setColorAt(1, QColor(255, 255, 255, 14));
        p.fillRect(QRectF(0, 0, w, h * 0.42), glass);
    }
    // The caller passes the seed, a different one for each window, so the windows do not share one
    // grain pattern.
    if (pal.grain > 0) p.drawImage(0, 0, grainLayer(size, pal.grain, pal.finish == Finish::Brushed, seed));

    const QRect edge(QPoint(0, 0), size);
    if (pal.finish == Finish::Classic) {
        bevel(p, edge, pal.light, pal.shadow.darker(200));
        // The second step of the raised frame, one pixel further in. The skins below have a plain
        // dark outline in the first step instead, with the light and shade inside it.
        bevel(p, edge.adjusted(1, 1, -1, -1), pal.face.lighter(110), pal.shadow);
    } else {
        bevel(p, edge, pal.shadow, pal.shadow);
        bevel(p, edge.adjusted(1, 1, -1, -1), withAlpha(pal.light, 170), withAlpha(pal.shadow, 200));
    }
}

// A lit or engraved line between areas of a window.
void drawTrim(QPainter& p, const QLineF& line, const SkinPalette& pal) {
    p.save();
    // The lit line needs antialiasing for its soft halo and takes it from the painter's current
    // state. A one-pixel line is then sharp only at half coordinates, which is why several callers
    // add 0.5.
    if (pal.glow) {
        // The wide faint stroke goes down first, and the thin core is drawn over its middle.
        p.setPen(QPen(withAlpha(pal.accent, 45), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(line);
        p.setPen(QPen(withAlpha(pal.accent, 220), 1));
        p.drawLine(line);
    } else {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(withAlpha(pal.shadow, 200));
        p.drawLine(line);
        p.setPen(withAlpha(pal.light, 110));
        // A light line one pixel below and to the right of the dark one reads as a groove lit from
        // the top left.
        p.drawLine(line.translated(1, 1));
    }
    p.restore();
}

// A rounded bulge standing out of the face: the spherized skin's frame around its panels.
void drawBulge(QPainter& p, const QRectF& r, const SkinPalette& pal) {
    // Half the height gives full round ends; from 16 pixels of height upwards the corners stay at
    // 8. The title band's bulge is 9 high and gets 4.5, a frame of 17 around a level bar gets 8.
    const double radius = std::min(r.height() / 2, 8.0);
    const QPainterPath body = roundedPath(r, radius);
    QLinearGradient round(r.topLeft(), r.bottomLeft());
    round.setColorAt(0, pal.face.lighter(150));
    round.setColorAt(0.45, pal.face);
    round.setColorAt(1, pal.face.darker(260));
    p.fillPath(body, round);
    QRadialGradient spot(r.center().x(), r.top() + r.height() * 0.2, std::max(r.width(), r.height()) * 0.55);
    spot.setColorAt(0, QColor(255, 255, 255, 70));
    spot.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(body, spot);
    // Pulled in from both ends by 0.6 of the radius, so that the highlight stays clear of the
    // round corners. It covers the upper 42 percent and fades to nothing.
    const QRectF gloss(r.left() + radius * 0.6, r.top() + 1, r.width() - radius * 1.2, r.height() * 0.42);
    QLinearGradient glossFade(gloss.topLeft(), gloss.bottomLeft());
    glossFade.setColorAt(0, QColor(255, 255, 255, 150));
    glossFade.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(roundedPath(gloss, std::min(gloss.height() / 2, radius)), glossFade);
    // Stroked last, because the fills above would otherwise cover the inner half of the outline.
    p.strokePath(body, QPen(withAlpha(pal.shadow, 160), 1));
}

// A recessed panel that controls sit in: a display panel under read-outs and bars, or a tray
// under push buttons (which the built-in look leaves in the face colour).
enum class WellKind { Display, Tray };

struct Well {
    QRect rect;  // the whole panel, edges included
    // Matters to the built-in look alone: drawInset reads it in its Classic branch, and the other
    // finishes draw a tray like a display panel. Most panels leave it out and get Display.
    WellKind kind = WellKind::Display;
};

void drawInset(QPainter& p, const Well& well, const SkinPalette& pal) {
    const QRect& r = well.rect;
    if (pal.finish == Finish::Classic) {
        if (well.kind == WellKind::Tray) {
            // Sunken outside and raised inside make an etched line two pixels wide. Nothing is
            // filled, so the face shows through between the edges.
            bevel(p, r, pal.shadow, pal.light);
            bevel(p, r.adjusted(1, 1, -1, -1), pal.light, pal.shadow);
            return;
        }
        bevel(p, r, pal.shadow, pal.light);
        bevel(p, r.adjusted(1, 1, -1, -1), pal.shadow.darker(200), pal.face.lighter(115));
        // The two bevels take two pixels on each side, so the fill starts inside them.
        p.fillRect(r.adjusted(2, 2, -2, -2), pal.wellTop);
        return;
    }
    const QRectF outer(r);
    double radius = 1.5;
    if (pal.finish == Finish::Glossy) radius = 3;
    // The other finishes keep nearly square corners. Here the radius is 4, or half the height on a
    // panel lower than 8 pixels.
    if (pal.finish == Finish::Spherized) radius = std::min(r.height() / 2.0, 4.0);
    // The halo reaches outside the panel and goes first, so that the panel's own fills cover its
    // inner part.
    if (pal.glow) {
        p.strokePath(roundedPath(outer.adjusted(-1, -1, 1, 1), radius + 1),
                     QPen(withAlpha(pal.accent, 40), 3));
    }
    // The edges come from three stacked fills. The light one takes the full panel; the dark one is
    // a pixel shorter at the right and bottom and leaves a light lip there; the inner one starts a
    // pixel further in at the left and top and leaves a dark edge there. Together they read as a
    // hollow lit from the top left. Changing their order hides one edge or the other.
    p.fillPath(roundedPath(outer, radius), withAlpha(pal.light, 150));
    p.fillPath(roundedPath(outer.adjusted(0, 0, -1, -1), radius), pal.shadow);
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    // One less than the outer radius keeps the two curves parallel; the floor at 0 guards very low
    // panels against a negative radius.
    const double innerRadius = std::max(radius - 1, 0.0);
    QLinearGradient depth(inner.topLeft(), inner.bottomLeft());
    depth.setColorAt(0, pal.wellTop);
    depth.setColorAt(1, pal.wellBottom);
    p.fillPath(roundedPath(inner, innerRadius), depth);
    if (pal.finish == Finish::Glossy || pal.finish == Finish::Spherized) {
        // Glass over the panel: a faint reflection in its upper half.
        QRectF upper = inner.adjusted(1, 1, -1, 0);
        upper.setHeight(inner.height() * 0.45);
        p.fillPath(roundedPath(upper, innerRadius), QColor(255, 255, 255, 16));
    }
    // A thin lit line on the inner edge, in addition to the halo laid around the panel at the
    // start.
    if (pal.glow) p.strokePath(roundedPath(inner, innerRadius), QPen(withAlpha(pal.accent, 70), 1));
}

// Bulges first, then every inset, so that neighbouring bulges of the spherized skin flow into one
// another without covering a panel.
void drawWells(QPainter& p, const std::vector<Well>& wells, const SkinPalette& pal) {
    if (pal.finish == Finish::Spherized) {
        // A bulge is 3 pixels larger than its panel on each side. In the main window the volume
        // panel's bulge ends at y = 77 and the position panel's begins at 76, so they merge. The
        // order holds within one call only: bulges of a later call are painted over what an
        // earlier call drew.
        for (const Well& well : wells) drawBulge(p, QRectF(well.rect).adjusted(-3, -3, 3, 3), pal);
    }
    for (const Well& well : wells) drawInset(p, well, pal);
}

// A raised plate, behind the corner glyphs that are drawn dark on the window itself.
void drawPlate(QPainter& p, const QRect& r, const SkinPalette& pal) {
    const QRectF f(r);
    switch (pal.finish) {
        case Finish::Classic:
            p.fillRect(r, pal.face);
            bevel(p, r, pal.light, pal.shadow.darker(200));
            return;
        case Finish::Spherized: {
            // Half the shorter side, which makes a square plate round and a wide one a capsule.
            const QPainterPath pill = roundedPath(f, std::min(f.height(), f.width()) / 2);
            // The bright centre sits to the left and above the middle, as the light does elsewhere
            // in the pictures.
            QRadialGradient ball(f.center().x() - f.width() * 0.15, f.top() + f.height() * 0.3,
                                 f.width() * 0.7);
            ball.setColorAt(0, pal.face.lighter(160));
            ball.setColorAt(0.6, pal.face);
            ball.setColorAt(1, pal.face.darker(200));
            p.fillPath(pill, ball);
            p.strokePath(pill, QPen(withAlpha(pal.shadow, 180), 1));
            return;
        }
        default: {
            // Among the finishes that come here, Glossy has visibly rounded corners and a sheen
            // over its upper part; Satin, Carbon and Brushed share the plain plate.
            const double radius = pal.finish == Finish::Glossy ? 2.5 : 1;
            const QPainterPath plate = roundedPath(f, radius);
            QLinearGradient face(f.topLeft(), f.bottomLeft());
            face.setColorAt(0, pal.face.lighter(125));
            face.setColorAt(1, pal.face.darker(125));
            p.fillPath(plate, face);
            if (pal.finish == Finish::Glossy) {
                p.fillPath(
                    roundedPath(QRectF(f.left() + 1, f.top() + 1, f.width() - 2, f.height() * 0.45), radius),
                    QColor(255, 255, 255, 90));
            }
            p.strokePath(plate, QPen(withAlpha(pal.shadow, 200), 1));
            return;
        }
    }
}

// Leaves the painter without pen and brush instead of restoring them. drawOrnament saves and
// restores around it, and another caller would have to do the same.
void drawRivet(QPainter& p, const QPointF& centre, const SkinPalette& pal, double radius) {
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(pal.shadow, 150));
    // The cast shadow is larger than the dome and shifted down and right, so a dark crescent stays
    // visible once the dome is drawn on top.
    p.drawEllipse(centre + QPointF(0.6, 0.8), radius + 0.8, radius + 0.8);
    QRadialGradient dome(centre - QPointF(radius * 0.4, radius * 0.45), radius * 1.5);
    dome.setColorAt(0, QColor(255, 255, 255));
    dome.setColorAt(0.35, pal.face);
    dome.setColorAt(1, pal.shadow);
    p.setBrush(dome);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::NoBrush);
}

// A small finishing touch for the free spots of a window, in the skin's own kind.
void drawOrnament(QPainter& p, const QPointF& centre, const SkinPalette& pal) {
    // Covers the pens and brushes set in all branches below, including those that drawRivet
    // changes.
    p.save();
    switch (pal.finish) {
        case Finish::Classic:
            break;
        case Finish::Brushed:
            drawRivet(p, centre, pal, 2.6);
            break;
        case Finish::Spherized: {
            QRadialGradient bubble(centre - QPointF(1.2, 1.4), 4.6);
            bubble.setColorAt(0, QColor(255, 255, 255, 230));
            bubble.setColorAt(0.3, withAlpha(pal.face.lighter(130), 200));
            bubble.setColorAt(1, withAlpha(pal.shadow, 200));
            p.setPen(Qt::NoPen);
            p.setBrush(bubble);
            p.drawEllipse(centre, 3.6, 3.6);
            break;
        }
        case Finish::Glossy:
        case Finish::Carbon: {
            // An indicator lamp.
            QRadialGradient halo(centre, 5);
            // The glow ends at alpha 0 on its rim, so the circle shows no edge. It reaches 5
            // pixels from the centre, more than any other ornament, and that is the clearance a
            // spot needs.
            halo.setColorAt(0, withAlpha(pal.accent, 120));
            halo.setColorAt(1, withAlpha(pal.accent, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawEllipse(centre, 5, 5);
            QRadialGradient lamp(centre - QPointF(0.6, 0.6), 2.4);
            lamp.setColorAt(0, QColor(255, 255, 255));
            lamp.setColorAt(0.4, pal.accent);
            lamp.setColorAt(1, pal.accent.darker(250));
            p.setBrush(lamp);
            p.setPen(QPen(withAlpha(pal.shadow, 220), 0.8));
            p.drawEllipse(centre, 2, 2);
            break;
        }
        case Finish::Satin: {
            // A slotted screw head, set flush.
            p.setPen(QPen(withAlpha(pal.shadow, 220), 0.8));
            QRadialGradient head(centre - QPointF(0.8, 0.8), 3.2);
            head.setColorAt(0, pal.face.lighter(120));
            head.setColorAt(1, pal.face.darker(190));
            p.setBrush(head);
            p.drawEllipse(centre, 2.4, 2.4);
            p.setPen(QPen(withAlpha(pal.shadow, 230), 0.9));
            // The slot rises from left to right and ends inside the head: its half length is 2,
            // the head's radius 2.4.
            p.drawLine(centre + QPointF(-1.6, 1.2), centre + QPointF(1.6, -1.2));
            break;
        }
    }
    p.restore();
}

// Rows of small openings, like a speaker grille.
void drawGrille(QPainter& p, const QRect& r, const SkinPalette& pal) {
    p.save();
    if (pal.finish == Finish::Classic || pal.finish == Finish::Brushed) {
        // Horizontal slots, engraved.
        p.setRenderHint(QPainter::Antialiasing, false);
        // A slot takes a dark row, a light row and one row of face. The condition asks for room
        // for the pair, so no slot loses its light row: a height of 14 gives four slots, at
        // offsets 1, 4, 7 and 10.
        for (int y = r.top() + 1; y + 1 <= r.bottom(); y += 3) {
            p.setPen(withAlpha(pal.shadow.darker(130), 230));
            p.drawLine(r.left() + 1, y, r.right() - 1, y);
            p.setPen(withAlpha(pal.light, 160));
            p.drawLine(r.left() + 1, y + 1, r.right() - 1, y + 1);
        }
        p.restore();
        return;
    }
    p.setPen(Qt::NoPen);
    int row = 0;
    for (double y = r.top() + 2; y <= r.bottom() - 1; y += 3.5, ++row) {
        // Odd rows start half a pitch, 1.75, further right, so the holes are staggered. The
        // margins of 2 at the start and 1 at the end keep the dots within r. A height of 14 gives
        // three rows, at offsets 2, 5.5 and 9.
        for (double x = r.left() + 2 + (row % 2) * 1.75; x <= r.right() - 1; x += 3.5) {
            if (pal.finish == Finish::Spherized) {
                QRadialGradient dot(QPointF(x - 0.4, y - 0.4), 1.5);
                dot.setColorAt(0, withAlpha(pal.light, 220));
                dot.setColorAt(1, withAlpha(pal.shadow, 220));
                p.setBrush(dot);
            } else {
                p.setBrush(withAlpha(pal.light, 70));
                // A pale dot slightly below and to the right of the hole; the hole drawn over it
                // leaves a thin light rim on that side.
                p.drawEllipse(QPointF(x + 0.4, y + 0.5), 1.0, 1.0);
                p.setBrush(pal.wellTop);
            }
            p.drawEllipse(QPointF(x, y), 0.95, 0.95);
        }
    }
    p.restore();
}

// The size is set in pixels and not in points, so the lettering keeps its size whatever the
// screen's resolution. The spacing is in pixels as well and is added after each letter. Qt picks a
// substitute if the font is not installed, and the text may then come out wider or narrower.
QFont letteringFont(int pixelSize, double spacing) {
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// The player's name, stamped into the face: lit on skins with lit trim, embossed or engraved on
// the others.
void drawLettering(QPainter& p, const QRect& r, const QString& text, const SkinPalette& pal,
                   const QFont& font, Qt::Alignment alignment) {
    // Each style draws its shadow, lip or halo first and the letters themselves last, so that only
    // the part that sticks out stays visible.
    p.save();
    p.setFont(font);
    switch (pal.finish) {
        case Finish::Glossy:
        case Finish::Carbon:
            p.setPen(withAlpha(pal.accent, 60));
            // Four faint copies, one pixel off in each direction, overlap into a soft halo around
            // the strokes.
            for (const QPoint offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
                p.drawText(r.translated(offset), alignment, text);
            p.setPen(pal.accent.lighter(130));
            p.drawText(r, alignment, text);
            break;
        case Finish::Spherized:
        case Finish::Brushed:
        case Finish::Classic:
            // Engraved: dark letters with a light lip below.
            p.setPen(withAlpha(pal.light, pal.finish == Finish::Spherized ? 150 : 220));
            p.drawText(r.translated(0, 1), alignment, text);
            // The built-in look keeps its plain grey. The shadow colours of the skins are much
            // darker and are lightened here.
            p.setPen(pal.finish == Finish::Classic ? pal.shadow : pal.shadow.lighter(140));
            p.drawText(r, alignment, text);
            break;
        case Finish::Satin:
            // Embossed: light letters casting a shadow.
            p.setPen(withAlpha(pal.shadow, 230));
            p.drawText(r.translated(1, 1), alignment, text);
            p.setPen(pal.accent.lighter(115));
            p.drawText(r, alignment, text);
            break;
    }
    p.restore();
}

// The strip along a window's top edge: a classic caption bar on the built-in look, grip ridges
// around the lettering on the skins.
void drawTitleBand(QPainter& p, const QRect& r, const QString& text, const SkinPalette& pal) {
    if (pal.finish == Finish::Classic) {
        // The caption has colours of its own, apart from the palette, and runs from left to right.
        QLinearGradient caption(r.topLeft(), r.topRight());
        caption.setColorAt(0, QColor::fromRgb(0x000080));
        caption.setColorAt(1, QColor::fromRgb(0x1084d0));
        p.fillRect(r, caption);
        p.save();
        p.setFont(letteringFont(8, 0.3));
        p.setPen(Qt::white);
        p.drawText(r.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        p.restore();
        return;
    }
    const QFont font = letteringFont(7, 1.6);
    // Measured so that the ridges can stop 5 pixels short of the text on both sides. In the main
    // window the band spans 18 to 261 with its centre at 139, so a text 80 wide would give gaps at
    // 94 and 184. A text about as wide as the band would push gapLeft past the band's left end and
    // the ridges would run outwards.
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    const int gapLeft = r.center().x() - textWidth / 2 - 5;
    const int gapRight = r.center().x() + textWidth / 2 + 5;
    if (pal.finish == Finish::Spherized) {
        drawBulge(p, QRectF(r).adjusted(0, 0.5, 0, -0.5), pal);
    } else {
        // The band of the main window is 10 high and starts at 1, which gives two ridges, at 3 and
        // 6.
        for (int y = r.top() + 2; y <= r.bottom() - 2; y += 3) {
            drawTrim(p, QLineF(r.left() + 2, y, gapLeft, y), pal);
            drawTrim(p, QLineF(gapRight, y, r.right() - 2, y), pal);
        }
    }
    drawLettering(p, r, text, pal, font, Qt::AlignCenter);
}

// Scale ticks on both sides of one of the equalizer's bars.
void drawBandTicks(QPainter& p, const QRect& bar, const SkinPalette& pal) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor tick = pal.finish == Finish::Classic ? pal.shadow : withAlpha(pal.accent, 150);
    const QColor zero = pal.finish == Finish::Classic ? pal.accent : pal.accent.lighter(140);
    for (int step = 0; step <= 6; ++step) {
        // Multiplies before dividing, to keep the rounding error below one pixel. For a bar 57
        // high the offsets are 0, 8, 17, 26, 34, 43 and 52. Step 3 then lands at 2 + 26 = 28, the
        // exact middle of the bar; dividing 52 by 6 first would put it at 26.
        const int y = bar.top() + 2 + step * (bar.height() - 5) / 6;
        // Both ends and the middle get the long ticks.
        const int length = step % 3 == 0 ? 4 : 2;
        p.setPen(step == 3 ? zero : tick);
        // Starts 3 pixels from the bar: one belongs to the groove drawn around it later, one stays
        // free. Both end points are drawn, so the tick is exactly length pixels long, and the
        // right side mirrors it.
        p.drawLine(bar.left() - 2 - length, y, bar.left() - 3, y);
        p.drawLine(bar.right() + 3, y, bar.right() + 2 + length, y);
    }
    p.restore();
}

// Faint level lines across the floor of the bands' panel.
void drawLevelLines(QPainter& p, const QRect& panel, const QRect& bands, const SkinPalette& pal) {
    // On the built-in look the bands stand on the bare face, without a panel to draw on.
    if (pal.finish == Finish::Classic) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int step = 0; step <= 6; ++step) {
        // The same formula as in drawBandTicks, and it has to stay the same: bands has the top and
        // height of a single bar, so the lines meet the ticks.
        const int y = bands.top() + 2 + step * (bands.height() - 5) / 6;
        p.setPen(withAlpha(pal.accent, step == 3 ? 60 : 22));
        p.drawLine(panel.left() + 3, y, panel.right() - 3, y);
    }
    p.restore();
}

QImage drawMain(const SkinPalette& pal) {
    using namespace main_window;
    // RGB32 has no transparency, which suits JPEG. The image is declared before the painter, so
    // that the painter is destroyed first.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintBody(p, size, pal, 101);

    // Spans the space between the corner labels, from 18 to 261, with a pixel or two free on
    // either side.
    drawTitleBand(p, QRect(menuLabel.right() + 2, 1, minimiseLabel.left() - menuLabel.right() - 4, 10),
                  pal.finish == Finish::Classic ? QStringLiteral("Sorvel Mp3") : QStringLiteral("SORVEL MP3"),
                  pal);
    drawPlate(p, menuLabel.adjusted(1, 1, -1, 0), pal);
    // This label and the close label share pixel column 280. Pulling both in by one on each side
    // leaves that column free between the plates.
    drawPlate(p, minimiseLabel.adjusted(1, 1, -1, 0), pal);
    drawPlate(p, closeLabel.adjusted(1, 1, -1, -1), pal);

    // Upper deck: the read-outs and the level bars; lower deck: position and the buttons.
    const double deckLine = (volume.bottom() + position.top()) / 2.0 + 0.5;
    // The panel edges are at y = 73 above and 79 below; (72 + 80) / 2 + 0.5 is 76.5, the middle of
    // pixel row 76, so the lit trim comes out sharp.
    drawTrim(p, QLineF(timeFrame.left() - 4, deckLine, balance.right() + 4, deckLine), pal);
    drawWells(p,
              {
                  {timeFrame.adjusted(-4, -4, 4, 4)},  // the time display's frame lines lie inside
                  {titleStrip.adjusted(-2, -2, 2, 2)},
                  {bitrate.united(sampleRateUnit).adjusted(-3, -2, 3, 1)},
                  {volume.adjusted(-2, -1, 2, 1)},
                  {balance.adjusted(-2, -1, 2, 1)},
                  {position.adjusted(-2, -1, 2, 1)},
                  {playlistBox.united(equalizerBox).adjusted(-3, -2, 3, 1), WellKind::Tray},
                  {previous.united(next).adjusted(-2, -2, 2, 2), WellKind::Tray},
                  {open.adjusted(-2, -2, 2, 2), WellKind::Tray},
                  {shuffle.united(repeat).adjusted(-2, -2, 2, 2), WellKind::Tray},
              },
              pal);

    // The read-out panel reaches 3 pixels past the label, to 219, so the grille begins at 221 with
    // one column between them. Its width leaves 5 pixels at the window's right edge.
    const int grilleLeft = sampleRateUnit.right() + 5;
    drawGrille(p, QRect(grilleLeft, bitrate.top() - 2, size.width() - grilleLeft - 5, 14), pal);
    drawGrille(p, QRect(repeat.right() + 6, repeat.top() + 1, size.width() - repeat.right() - 12, 16), pal);
    drawTrim(p,
             QLineF(timeFrame.left() - 3, position.center().y() + 0.5, position.left() - 6,
                    position.center().y() + 0.5),
             pal);

    // Written in pixels of this window and not derived from the controls: left of the time panel,
    // which starts at 12, and right of the title and balance panels, which end at 274. If those
    // controls move, these spots have to be moved by hand.
    for (const QPointF spot : {QPointF(6, 20), QPointF(6, 68), QPointF(287, 31), QPointF(289, 71)})
        drawOrnament(p, spot, pal);
    return image;
}

QImage drawEqualizer(const SkinPalette& pal) {
    using namespace equalizer;
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintBody(p, size, pal, 202);

    // Two rectangles are enough: the union of the first and last band spans all ten, from 32 to
    // 256.
    const QRect bands = firstBand.united(firstBand.translated(bandPitch * (bandCount - 1), 0));
    // Wider on the left than on the right, because the preamp's panel starts at 269 and this one
    // ends at 263.
    const QRect bandPanel = bands.adjusted(-10, -6, 7, 6);
    if (pal.finish == Finish::Classic) {
        // An etched outline instead of a filled panel, so the ticks can be dark on the grey face.
        bevel(p, bandPanel, pal.shadow, pal.light);
        bevel(p, bandPanel.adjusted(1, 1, -1, -1), pal.light, pal.shadow);
    } else {
        drawWells(p, {{bandPanel}}, pal);
        // After the panel, which would cover the lines, and before the grooves, which interrupt
        // them at each bar.
        drawLevelLines(p, bandPanel, bands, pal);
    }
    // Collected first and drawn in one call after the loop, so that drawWells can lay all the
    // bulges before any of the grooves.
    std::vector<Well> grooves;
    for (int band = 0; band < bandCount; ++band) {
        const QRect bar = firstBand.translated(band * bandPitch, 0);
        drawBandTicks(p, bar, pal);
        grooves.push_back({bar.adjusted(-1, -1, 1, 1)});
    }
    drawWells(p, grooves, pal);

    // Dark plaques keep the transparent captions legible on every face.
    drawWells(
        p,
        {
            {preamp.adjusted(-3, -3, 3, 2)},
            {titleLabel.adjusted(-3, 1, 3, -1)},
            {QRect(preampLabel.left() - 3, preamp.bottom() + 4, size.width() - preampLabel.left() - 1, 13)},
            {autoBox.united(presets).adjusted(-3, -2, 3, 2), WellKind::Tray},
        },
        pal);

    drawGrille(p, QRect(autoBox.right() + 8, presets.top() - 2, size.width() - autoBox.right() - 14, 14),
               pal);
    // Shared by the two trim lines and the ornament in front of them. The ornament is centred 6
    // pixels before the first line, which leaves a lamp's halo of 5 just clear of it.
    const double captionLine = titleLabel.center().y() + 0.5;
    drawTrim(p, QLineF(autoBox.right() + 14, captionLine, titleLabel.left() - 8, captionLine), pal);
    drawTrim(p, QLineF(titleLabel.right() + 8, captionLine, preampLabel.left() - 8, captionLine), pal);
    for (const QPointF spot : {QPointF(11, 12), QPointF(11, 76), QPointF(autoBox.right() + 8, captionLine)})
        drawOrnament(p, spot, pal);
    return image;
}

QImage drawPlaylist(const SkinPalette& pal) {
    using namespace playlist;
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintBody(p, size, pal, 303);

    const QRect buttons = firstButton.united(lastButton);
    // The list's panel grows by 3 on three sides but by 1 at the bottom, to 204. The buttons' tray
    // starts at 206, so a margin of 3 there would make the two overlap.
    drawWells(p, {{list.adjusted(-3, -3, 3, 1)}, {buttons.adjusted(-3, -2, 3, 2), WellKind::Tray}}, pal);
    // A rail along the list's right side.
    const int railX = list.right() + 8;
    drawTrim(p, QLineF(railX, list.top() + 8, railX, list.bottom() - 8), pal);
    // The second rail runs 3 pixels further right. Both start and end 8 pixels inside the list's
    // height, which leaves room for the ornaments at their ends.
    drawTrim(p, QLineF(railX + 3, list.top() + 8, railX + 3, list.bottom() - 8), pal);

    const QRect grille(buttons.right() + 8, buttons.top(), 92, buttons.height());
    drawGrille(p, grille, pal);
    // Takes what is left to the right of the grille, 60 pixels from 231 to 290, and is a little
    // taller than the buttons so that the letters are not cut.
    drawLettering(p, QRect(grille.right() + 4, buttons.top() - 2, size.width() - grille.right() - 10, 21),
                  pal.finish == Finish::Classic ? QStringLiteral("Playlist") : QStringLiteral("SORVEL"), pal,
                  letteringFont(9, pal.finish == Finish::Classic ? 0.3 : 1.2), Qt::AlignCenter);

    // The first two sit halfway between the rails, hence the 1.5; the others are measured from the
    // window's bottom corners.
    for (const QPointF spot : {QPointF(railX + 1.5, list.top() + 2), QPointF(railX + 1.5, list.bottom() - 2),
                               QPointF(8, size.height() - 6), QPointF(size.width() - 8, size.height() - 6)})
        drawOrnament(p, spot, pal);
    return image;
}

// Declared ahead because drawAbout places the icon as its emblem.
QImage drawIcon();

// Only the built-in look has an about box picture; no skin replaces it.
QImage drawAbout(const SkinPalette& pal) {
    using namespace about_box;
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintBody(p, size, pal, 404);

    drawTitleBand(p, QRect(2, 2, size.width() - 4, 11), QStringLiteral("About Sorvel Mp3"), pal);
    drawWells(p, {{viewport.adjusted(-2, -2, 2, 2)}, {okButton.adjusted(-2, -2, 2, 2), WellKind::Tray}}, pal);

    // The free space right of the button. The name is aligned to its right end and the emblem to
    // its left, so a longer name or a larger font would run into the emblem.
    const QRect nameArea(okButton.right() + 10, okButton.top() - 4, size.width() - okButton.right() - 18, 26);
    drawLettering(p, nameArea, QStringLiteral("Sorvel Mp3 Player"), pal, letteringFont(13, 0.5),
                  Qt::AlignRight | Qt::AlignVCenter);
    // Adds to the antialiasing already switched on. Without it, shrinking the icon from 64 to 28
    // pixels would drop whole rows and columns.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int emblem = 28;
    p.drawImage(QRect(nameArea.left(), nameArea.center().y() - emblem / 2, emblem, emblem), drawIcon());
    drawTrim(p, QLineF(okButton.left(), size.height() - 10, size.width() - 9, size.height() - 10), pal);
    return image;
}

// The program's icon: a disc in the player's orange with a play mark on its label.
QImage drawIcon() {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    // The image starts with undefined pixels, and the corners outside the rounded tile are not
    // painted afterwards, so they have to be made clear first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF tile(2, 2, 60, 60);
    QLinearGradient steel(tile.topLeft(), tile.bottomLeft());
    steel.setColorAt(0, QColor::fromRgb(0x4a5058));
    steel.setColorAt(1, QColor::fromRgb(0x15171b));
    p.fillPath(roundedPath(tile, 12), steel);
    // Pulled in by half a pixel so that the one-pixel line lies inside the tile and on whole
    // pixels; the corner radius shrinks by the same half.
    p.strokePath(roundedPath(tile.adjusted(0.5, 0.5, -0.5, -0.5), 11.5), QPen(QColor(255, 255, 255, 60), 1));

    const QPointF centre(32, 32);
    QRadialGradient disc(centre - QPointF(6, 8), 30);
    disc.setColorAt(0, QColor::fromRgb(0xffc080));
    disc.setColorAt(0.45, QColor::fromRgb(0xff8000));
    disc.setColorAt(1, QColor::fromRgb(0x8a3a00));
    p.setPen(QPen(QColor::fromRgb(0x2a1200), 1.2));
    p.setBrush(disc);
    p.drawEllipse(centre, 23, 23);
    p.setBrush(Qt::NoBrush);
    // Five rings, at 12, 14.2, 16.4, 18.6 and 20.8, between the label's edge at 9.5 and the disc's
    // rim at 23.
    for (double groove = 12; groove <= 21; groove += 2.2) {
        p.setPen(QPen(QColor(90, 30, 0, 70), 0.7));
        p.drawEllipse(centre, groove, groove);
    }
    QRadialGradient label(centre - QPointF(2, 2), 11);
    label.setColorAt(0, QColor::fromRgb(0x3a3f46));
    label.setColorAt(1, QColor::fromRgb(0x101114));
    p.setPen(QPen(QColor::fromRgb(0x000000), 1));
    p.setBrush(label);
    p.drawEllipse(centre, 9.5, 9.5);
    QPainterPath play;
    // The triangle's centre of gravity is at x = 31.8, close to the disc's centre of 32, so the
    // mark looks centred although it reaches further to the right.
    play.moveTo(29, 26.5);
    play.lineTo(37.5, 32);
    play.lineTo(29, 37.5);
    play.closeSubpath();
    p.fillPath(play, QColor::fromRgb(0xff9a30));

    QPainterPath shine;
    shine.addEllipse(QRectF(14, 11, 30, 16));
    QLinearGradient shineFade(0, 11, 0, 27);
    shineFade.setColorAt(0, QColor(255, 255, 255, 110));
    shineFade.setColorAt(1, QColor(255, 255, 255, 0));
    // Cuts a circle out of the reflection, so that it lies on the disc and not on the label. The
    // radius of 10.5 also clears the label's outline, which ends at 10.
    p.fillPath(shine.subtracted([&] {
        QPainterPath hole;
        hole.addEllipse(centre, 10.5, 10.5);
        return hole;
    }()),
               shineFade);
    return image;
}

// Names the failed path on stderr and returns false, so that the caller can go on with the
// remaining pictures. The default quality of -1 leaves the choice to Qt. QImage::save also fails
// when Qt has no writer for the format, so the message does not have to mean a problem with the
// directory.
bool save(const QImage& image, const QDir& dir, const QString& name, const char* format, int quality = -1) {
    const QString path = dir.filePath(name);
    if (image.save(path, format, quality)) return true;
    std::fprintf(stderr, "make-skins: cannot write %s\n", qPrintable(path));
    return false;
}

// "main" + window digit (none for the main window, 2 the equalizer, 3 the playlist) + skin suffix.
bool writeSkins(const QDir& dir) {
    bool ok = true;
    for (const SkinPalette& pal : skinPalettes()) {
        const QString suffix = QString::fromLatin1(pal.suffix);
        // &= evaluates the call even when ok is already false, so one failure does not stop the
        // rest; && in front of the call would. The names come out as main.jpg, main2.jpg and
        // main3.jpg for the empty suffix and, for example, main2blue.jpg for a skin.
        ok &= save(drawMain(pal), dir, "main" + suffix + ".jpg", "JPG", 92);
        ok &= save(drawEqualizer(pal), dir, "main2" + suffix + ".jpg", "JPG", 92);
        ok &= save(drawPlaylist(pal), dir, "main3" + suffix + ".jpg", "JPG", 92);
    }
    return ok;
}

// Same handling of failures as in writeSkins. PNG is lossless, so the flat areas and one-pixel
// bevels of this look stay exact.
bool writeBuiltins(const QDir& dir) {
    const SkinPalette classic = classicPalette();
    bool ok = true;
    ok &= save(drawMain(classic), dir, "frmMain.png", "PNG");
    ok &= save(drawEqualizer(classic), dir, "Equalizer.png", "PNG");
    ok &= save(drawPlaylist(classic), dir, "frmList.png", "PNG");
    ok &= save(drawAbout(classic), dir, "frmAbout.png", "PNG");
    ok &= save(drawIcon(), dir, "icon.png", "PNG");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to exist before any text is measured or drawn, since Qt's fonts need it. It also takes
    // Qt's own options, such as -platform, out of the argument list, so they do not count as ours
    // below.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool builtin = args.size() == 2 && args[0] == "--builtin";
    // The size is tested before args[0] is read, so an empty list is not indexed. A lone --builtin
    // without a directory ends here too, instead of creating a directory of that name.
    if (!builtin && (args.size() != 1 || args[0].startsWith("--"))) {
        std::fprintf(stderr, "usage: make-skins OUTDIR | make-skins --builtin OUTDIR\n");
        return 2;
    }
    const QString outDir = args.last();
    // Creates missing parent directories as well and succeeds if the directory is already there.
    // The exit code is 1 for failures here and while writing, 2 for wrong usage.
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "make-skins: cannot create %s\n", qPrintable(outDir));
        return 1;
    }
    const QDir dir(outDir);
    return (builtin ? writeBuiltins(dir) : writeSkins(dir)) ? 0 : 1;
}
