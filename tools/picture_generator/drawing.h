#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// Small drawing helpers shared by the picture groups. Everything is drawn
// into ARGB images with antialiasing; sizes are pixels.
namespace drawing {

QImage Canvas(int width, int height, const QColor& fill = Qt::transparent);

// Painter with antialiasing for shapes and text.
void Prepare(QPainter& painter);

// The CJK faces of fonts-noto-cjk: sans for labels, serif for tile faces.
QFont SansFont(double pixelSize, bool bold = false);
QFont SerifFont(double pixelSize, bool bold = false);

// Text centred in a rectangle, with an optional outline around the glyphs.
void CentredText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
                 const QColor& outline = Qt::transparent, double outlineWidth = 0);

// A panel with a vertical gradient and a border.
void Panel(QPainter& painter, const QRectF& box, double radius, const QColor& top, const QColor& bottom,
           const QColor& border, double borderWidth = 1);

// Glyph outlines scaled into a box: as high as the box, narrowed down to
// `narrowest` of their width before they are made smaller, centred.
QPainterPath FitGlyphs(const QPainterPath& path, const QRectF& room, double narrowest);


} // namespace drawing
