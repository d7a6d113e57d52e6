#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

namespace platform {

// A font as the windows name it ("Terminal", "Trebuchet MS", ...), mapped to the nearest installed
// family at the same point size.
struct FontSpec {
    QString name = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

QFont toQFont(const FontSpec& spec);

// The symbol fonts whose characters stand for pictograms.
bool isSymbolFont(const QString& name);

enum class Pictogram { None, Play, Pause, Stop, Previous, Next, Open, Repeat, Close, Minimise, Menu };

Pictogram pictogramFor(const QString& fontName, const QString& caption);
void paintPictogram(QPainter& painter, const QRectF& box, Pictogram pictogram, const QColor& color);

// Draws a caption in its font; a symbol-font caption is drawn as its pictogram, crisp at any scale.
void paintCaption(QPainter& painter, const QRectF& box, const FontSpec& font, const QString& caption,
                  const QColor& color, Qt::Alignment alignment);

}  // namespace platform
