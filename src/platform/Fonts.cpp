/*
 * Turns a font request made for another system's faces into something that can be drawn here. Text
 * fonts map to installed families of similar width, sized in pixels. Single characters of the
 * symbol fonts map to pictograms, which are drawn as shapes, so no symbol font has to be
 * installed. paintCaption() joins the two paths: it asks pictogramFor() first and draws ordinary
 * text through toQFont() when there is no pictogram.
 */
#include "platform/Fonts.h"

#include "platform/Twips.h"

#include <QPainterPath>
#include <QStringList>

namespace platform {

namespace {

// The installed faces nearest to the original ones, best first: the captions were laid out for the
// original widths.
QStringList familiesFor(const QString& name) {
    // The tests run on the lower-case name, so the request's letter case does not matter.
    const QString lower = name.toLower();
    if (lower == "terminal" || lower.startsWith("courier") || lower == "fixedsys")
        return {"DejaVu Sans Mono"};
    // P052 (URW's Palatino) has Palatino's widths; even the condensed DejaVu Serif is a quarter wider, so
    // "Preamp" would run off the equalizer's edge.
    if (lower.contains("palatino")) return {"P052", "DejaVu Serif Condensed"};
    // The OEM "Roman" is a thin stroke face; the readouts set in it are laid out that narrow.
    if (lower == "roman") return {"DejaVu Serif Condensed"};
    if (lower.startsWith("times") || lower == "georgia") return {"DejaVu Serif"};
    // The default face of the windows' captions is as narrow as Arial; DejaVu Sans would spill them.
    if (lower == "ms sans serif") return {"DejaVu Sans Condensed"};
    // Every other name ends here, including a symbol font whose caption has no pictogram; that
    // caption shows as ordinary letters.
    return {"DejaVu Sans"};
}

}  // namespace

QFont toQFont(const FontSpec& spec) {
    QFont font;
    font.setFamilies(familiesFor(spec.name));
    // A size in pixels keeps the text in step with controls that are themselves placed in pixels.
    font.setPixelSize(pointsToPixels(spec.points));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeout);
    font.setStyleStrategy(QFont::PreferAntialias);
    // The OEM "Terminal" cells from 6 points up are about three quarters as wide as DejaVu Sans Mono's
    // at the same height: without this the sample rate " 44100" does not fit its box. Its smallest
    // size has cells as wide as they are high.
    if (spec.name.compare("Terminal", Qt::CaseInsensitive) == 0 && spec.points >= 6) font.setStretch(75);
    return font;
}

// The match is exact and case-sensitive, unlike the one in familiesFor().
bool isSymbolFont(const QString& name) {
    return name == "Webdings" || name == "Wingdings" || name == "Wingdings 2" || name == "Wingdings 3";
}

Pictogram pictogramFor(const QString& fontName, const QString& caption) {
    // A caption of two or more characters is taken as text even in a symbol font.
    if (!isSymbolFont(fontName) || caption.size() != 1) return Pictogram::None;
    // A character outside Latin-1 becomes 0, which matches no case below and so gives None.
    const char c = caption.at(0).toLatin1();
    if (fontName == "Webdings") {
        // The same character stands for different signs in different fonts: '8' is Next here but
        // Menu in Wingdings 2, so the font has to be settled first.
        switch (c) {
            case '4':
                return Pictogram::Play;
            case ';':
                return Pictogram::Pause;
            case '<':
                return Pictogram::Stop;
            case '7':
                return Pictogram::Previous;
            case '8':
                return Pictogram::Next;
            case '5':
                return Pictogram::Open;
            case 'r':
                return Pictogram::Close;
            case '0':
                return Pictogram::Minimise;
            default:
                return Pictogram::None;
        }
    }
    if (fontName == "Wingdings 3" && c == 'Q') return Pictogram::Repeat;
    if (fontName == "Wingdings 2" && c == '-') return Pictogram::Minimise;
    if (fontName == "Wingdings 2" && c == '8') return Pictogram::Menu;
    if (fontName == "Wingdings" && c == 'x') return Pictogram::Close;
    return Pictogram::None;
}

// Draws inside a square cell g, with every measure a fraction of its side, so a sign keeps its
// proportions at any size. The painter's state is saved and restored because pen, brush and
// antialiasing are changed on the way.
void paintPictogram(QPainter& painter, const QRectF& box, Pictogram pictogram, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // A square glyph cell centred in the box, like a font's em square.
    const qreal side = std::max<qreal>(3.0, std::min(box.width(), box.height()) * 0.62);
    // A box of 40 by 20 at the origin gives a side of 12.4 and a cell whose corner is at (13.8,
    // 3.8). The minimum side of 3 takes over once the box's shorter edge is below about 4.8
    // pixels.
    const QRectF g(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    // Fills a triangle as high as the cell between two x positions; the flag chooses which of them
    // holds the tip.
    auto triangle = [&](qreal left, qreal right, bool pointsRight) {
        QPainterPath path;
        if (pointsRight) {
            path.moveTo(left, g.top());
            path.lineTo(right, g.center().y());
            path.lineTo(left, g.bottom());
        } else {
            path.moveTo(right, g.top());
            path.lineTo(left, g.center().y());
            path.lineTo(right, g.bottom());
        }
        path.closeSubpath();
        painter.drawPath(path);
    };
    const qreal w = g.width();
    switch (pictogram) {
        case Pictogram::Play:
            triangle(g.left() + w * 0.15, g.right() - w * 0.05, true);
            break;
        case Pictogram::Pause:
            // The bars cover 0.12 to 0.40 and 0.60 to 0.88 of the width, which leaves equal
            // margins and a gap of 0.20.
            painter.drawRect(QRectF(g.left() + w * 0.12, g.top(), w * 0.28, g.height()));
            painter.drawRect(QRectF(g.right() - w * 0.40, g.top(), w * 0.28, g.height()));
            break;
        case Pictogram::Stop:
            painter.drawRect(g.adjusted(w * 0.08, w * 0.08, -w * 0.08, -w * 0.08));
            break;
        case Pictogram::Previous:
            // From the left: the bar to 0.14 of the width, then two triangles of 0.43 each,
            // meeting at 0.57. Next is the mirror image, so a change to one needs the same in the
            // other.
            painter.drawRect(QRectF(g.left(), g.top(), w * 0.14, g.height()));
            triangle(g.left() + w * 0.14, g.center().x() + w * 0.07, false);
            triangle(g.center().x() + w * 0.07, g.right(), false);
            break;
        case Pictogram::Next:
            triangle(g.left(), g.center().x() - w * 0.07, true);
            triangle(g.center().x() - w * 0.07, g.right() - w * 0.14, true);
            painter.drawRect(QRectF(g.right() - w * 0.14, g.top(), w * 0.14, g.height()));
            break;
        case Pictogram::Open: {
            QPainterPath path;
            // The triangle ends at 0.62 of the height and the bar starts at 0.78, so a gap of 0.16
            // parts them.
            path.moveTo(g.left(), g.top() + g.height() * 0.62);
            path.lineTo(g.center().x(), g.top());
            path.lineTo(g.right(), g.top() + g.height() * 0.62);
            path.closeSubpath();
            painter.drawPath(path);
            painter.drawRect(QRectF(g.left(), g.bottom() - g.height() * 0.22, w, g.height() * 0.22));
            break;
        }
        case Pictogram::Repeat: {
            // This sign is stroked, so it needs a pen in place of the NoPen set above; the width
            // never falls below one pixel, which keeps the ring visible in small boxes.
            QPen pen(color, std::max<qreal>(1.0, w * 0.16));
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            const QRectF ring = g.adjusted(w * 0.12, w * 0.12, -w * 0.12, -w * 0.12);
            // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The
            // arc runs from 60 to 340 degrees and leaves an opening of 80 degrees at the upper
            // right for the arrow head.
            painter.drawArc(ring, 60 * 16, 280 * 16);
            // Back to a filled shape without outline for the arrow head.
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            QPainterPath head;
            // A quarter of the ring's width is half its radius, and the cosine of 60 degrees is
            // 0.5, so the head sits at the x position where the arc begins. It points right, into
            // the opening.
            const QPointF tip(ring.center().x() + ring.width() * 0.25, ring.top() - w * 0.02);
            head.moveTo(tip + QPointF(w * 0.22, 0));
            head.lineTo(tip + QPointF(-w * 0.08, -w * 0.2));
            head.lineTo(tip + QPointF(-w * 0.08, w * 0.2));
            head.closeSubpath();
            painter.drawPath(head);
            break;
        }
        case Pictogram::Close: {
            QPen pen(color, std::max<qreal>(1.0, w * 0.16), Qt::SolidLine, Qt::RoundCap);
            painter.setPen(pen);
            // The inset of 0.15 is more than half the pen's 0.16, so the round ends stay within
            // the cell unless the one-pixel minimum widens the pen.
            painter.drawLine(g.topLeft() + QPointF(w * 0.15, w * 0.15),
                             g.bottomRight() - QPointF(w * 0.15, w * 0.15));
            painter.drawLine(g.topRight() + QPointF(-w * 0.15, w * 0.15),
                             g.bottomLeft() + QPointF(w * 0.15, -w * 0.15));
            break;
        }
        case Pictogram::Minimise:
            painter.drawRect(
                QRectF(g.left() + w * 0.1, g.bottom() - g.height() * 0.3, w * 0.8, g.height() * 0.2));
            break;
        case Pictogram::Menu:
            // The bars start at 0.12, 0.42 and 0.72 of the height and are 0.16 high; the last ends
            // at 0.88, which leaves the same margin below as above.
            for (int i = 0; i < 3; ++i)
                painter.drawRect(QRectF(g.left() + w * 0.1, g.top() + g.height() * (0.12 + 0.3 * i), w * 0.8,
                                        g.height() * 0.16));
            break;
        case Pictogram::None:
            break;
    }
    painter.restore();
}

void paintCaption(QPainter& painter, const QRectF& box, const FontSpec& font, const QString& caption,
                  const QColor& color, Qt::Alignment alignment) {
    // A pictogram is centred in the box whatever the alignment, and only the font's name counts:
    // size, bold and italic have no effect on it.
    if (const Pictogram pictogram = pictogramFor(font.name, caption); pictogram != Pictogram::None) {
        paintPictogram(painter, box, pictogram, color);
        return;
    }
    painter.save();
    painter.setFont(toQFont(font));
    painter.setPen(color);
    // TextSingleLine treats line breaks as spaces, so a caption stays on one line.
    painter.drawText(box, int(alignment) | Qt::TextSingleLine, caption);
    painter.restore();
}

}  // namespace platform
