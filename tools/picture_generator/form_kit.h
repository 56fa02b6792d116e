#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// Materials and small shapes shared by the form pictures: felt, wood, lacquer,
// parchment, gold trim and carved wells. Everything random comes from a hash
// of the pixel position, so every run draws the same pixels.
namespace formkit {

// Palette.
inline const QColor FeltCentre(34, 122, 72);
inline const QColor FeltEdge(12, 66, 38);
inline const QColor GoldLight(255, 232, 160);
inline const QColor Gold(218, 176, 78);
inline const QColor GoldDark(128, 88, 28);
inline const QColor LacquerTop(78, 20, 16);
inline const QColor LacquerBottom(34, 8, 8);
inline const QColor InkDark(22, 16, 12);
inline const QColor ParchmentLight(248, 236, 206);
inline const QColor ParchmentDark(226, 204, 160);
inline const QColor TileBackLight(46, 140, 96);
inline const QColor TileBackDark(22, 92, 60);
inline const QColor IvoryLight(252, 249, 238);
inline const QColor IvoryDark(228, 220, 196);

// Uniform value in [0, 1) for a pixel and a seed.
double Hash(int x, int y, int seed);

// Smooth value noise in [0, 1), one lattice cell per `cell` pixels.
double SmoothNoise(double x, double y, double cell, int seed);

// Green felt with a soft light in the middle, darker edges and a fine grain.
void FillFelt(QImage& image, const QColor& centre, const QColor& edge, int seed);

// A walnut texture with horizontal grain; `scale` shrinks the grain for a
// picture drawn at a smaller size.
QImage WoodTexture(QSize size, int seed, double scale = 1.0);

// Parchment: warm paper with faint mottling.
QImage ParchmentTexture(QSize size, int seed);

// Dark red lacquer, flat; Sheen() lights a panel of it from above.
QImage LacquerTexture(QSize size, int seed);
void Sheen(QPainter& painter, const QPainterPath& shape);

// A shadow cast by a shape on what lies under it.
void DropShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, double blur, int alpha);

// A thin gold trim along a path: a metallic band with a dark outer line.
void GoldTrim(QPainter& painter, const QPainterPath& path, double width);
void GoldTrim(QPainter& painter, const QRectF& box, double radius, double width);

// A recess carved into a panel: filled, shaded inside along the top, with a
// light lower lip.
void Well(QPainter& painter, const QRectF& box, double radius, const QColor& fill, double depth = 4);
void Well(QPainter& painter, const QPainterPath& shape, const QColor& fill, double depth = 4);

// Fills a shape with a texture image, aligned to the picture's origin.
void FillTextured(QPainter& painter, const QPainterPath& shape, const QImage& texture);

// Rounded rectangle as a path.
QPainterPath RoundedPath(const QRectF& box, double radius);

// A gold gradient brush across a box.
QBrush GoldBrush(const QRectF& box);

// Text with a one-pixel dark shadow below it, centred in a box.
void EngravedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                  const QColor& colour, const QColor& shadow);

// A picture for a window shaped by a colour key: every pixel whose coverage
// is below half becomes `key`, the others are made opaque over `edge`, and
// the last column is all `key`.
QImage KeyedPicture(const QImage& drawn, const QColor& key, const QColor& edge);

} // namespace formkit
