/*
 * Procedural materials and small decorative shapes for generated pictures. Hash gives a repeatable
 * value per integer point; SmoothNoise blends those values into smooth noise; the texture
 * functions combine noise and hash grain per pixel and pass the result through Mix and Channel to
 * get an opaque colour. The painter helpers draw shadows, gold trim, recesses and textured fills,
 * most of them inside save/restore. KeyedPicture turns an image with alpha into an opaque one,
 * using a key colour where the drawing is transparent.
 */
#include "form_kit.h"

#include "drawing.h"

#include <QLinearGradient>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace formkit {

namespace {

// Rounds to the nearest integer and clamps to 0..255, so brightness factors above 1 saturate
// instead of wrapping; 270.4 becomes 255.
int Channel(double value)
{
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

// Interpolates each channel from a to b by t, then scales it by factor. For example, red 34 to 12
// at t = 0.5 gives 23, and factor 1.1 makes it 25.3, stored as 25. qRgb makes the result fully
// opaque.
QRgb Mix(const QColor& a, const QColor& b, double t, double factor)
{
    return qRgb(Channel((a.red() + (b.red() - a.red()) * t) * factor),
                Channel((a.green() + (b.green() - a.green()) * t) * factor),
                Channel((a.blue() + (b.blue() - a.blue()) * t) * factor));
}

// 3t² − 2t³ has zero slope at 0 and 1, so the noise has no creases at cell borders; t = 0.5 stays
// 0.5.
double SmoothStep(double t)
{
    return t * t * (3 - 2 * t);
}

} // namespace

double Hash(int x, int y, int seed)
{
    // A 32-bit integer mix; the same on every machine.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                      static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // Keeps the top 24 bits over 2^24, so the largest result is (2^24 − 1) / 2^24, which is below
    // 1.
    return (h >> 8) / 16777216.0;
}

double SmoothNoise(double x, double y, double cell, int seed)
{
    const double u = x / cell;
    const double v = y / cell;
    // floor rather than truncation, so negative coordinates fall in the cell to their left: u =
    // −0.3 gives ix = −1 with fraction 0.7.
    const double fu = std::floor(u);
    const double fv = std::floor(v);
    const int ix = static_cast<int>(fu);
    const int iy = static_cast<int>(fv);
    const double tx = SmoothStep(u - fu);
    const double ty = SmoothStep(v - fv);
    const double a = Hash(ix, iy, seed);
    const double b = Hash(ix + 1, iy, seed);
    const double c = Hash(ix, iy + 1, seed);
    const double d = Hash(ix + 1, iy + 1, seed);
    // Bilinear blend of the four corner hashes; the result never leaves their range, so it stays
    // in [0, 1).
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

void FillFelt(QImage& image, const QColor& centre, const QColor& edge, int seed)
{
    const double cx = image.width() / 2.0;
    // The light centre sits slightly above the middle of the image.
    const double cy = image.height() * 0.47;
    // Noise cells scale with image width relative to 1024 pixels, so smaller renders keep the same
    // look.
    const double scale = image.width() / 1024.0;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double dx = (x - cx) / (image.width() * 0.62);
            const double dy = (y - cy) / (image.height() * 0.62);
            // Distance is normalised to 0.62 of each dimension and capped at 1. The 1.8 power
            // keeps the centre bright longer. A square image's corner is 0.806 along each axis,
            // about 1.14 in all, so it gets the full edge colour.
            const double t = std::pow(std::min(1.0, std::sqrt(dx * dx + dy * dy)), 1.8);
            // Coarse and fine mottle give up to ±0.045 and ±0.025, and grain adds ±0.015, so the
            // brightness factor stays within about 0.915 to 1.085.
            const double mottle = (SmoothNoise(x, y, 70 * scale, seed) - 0.5) * 0.09 +
                                  (SmoothNoise(x, y, 14 * scale, seed + 1) - 0.5) * 0.05;
            const double grain = (Hash(x, y, seed + 2) - 0.5) * 0.03;
            line[x] = Mix(centre, edge, t, 1.0 + mottle + grain);
        }
    }
}

QImage WoodTexture(QSize size, int seed, double scale)
{
    QImage image(size, QImage::Format_ARGB32);
    const QColor dark(52, 28, 15);
    const QColor light(112, 66, 36);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Rings run along x, bent by slow noise; fibres are long streaks.
            const double warp = 16 * SmoothNoise(x, y * 3.0, 120 * scale, seed);
            // Rings repeat every 13·scale pixels down y. Warp shifts their phase by up to 16
            // units, and sampling it at y·3 makes the bends change faster along y than along x.
            const double ring = 0.5 + 0.5 * std::sin((y / scale + warp) * 2 * std::numbers::pi / 13.0);
            // Dividing x by 9 stretches the noise nine times along x, producing long horizontal
            // streaks.
            const double fibre = SmoothNoise(x / 9.0, y * 1.0, 1.2 * scale, seed + 1);
            const double grain = Hash(x, y, seed + 2);
            // The weights keep t between 0.18 and 0.98. Cubing the ring value narrows the light
            // bands.
            const double t = 0.18 + 0.42 * std::pow(ring, 3) + 0.28 * fibre + 0.1 * grain;
            line[x] = Mix(dark, light, std::clamp(t, 0.0, 1.0), 1.0);
        }
    }
    return image;
}

QImage ParchmentTexture(QSize size, int seed)
{
    QImage image(size, QImage::Format_ARGB32);
    const double cx = size.width() / 2.0;
    const double cy = size.height() / 2.0;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double dx = (x - cx) / cx;
            const double dy = (y - cy) / cy;
            // Dividing by 1.3 softens the ageing. At the middle of an edge (distance 1) the age is
            // about 0.56. Corners (distance √2) reach the cap of 1.
            const double age = std::pow(std::min(1.0, std::sqrt(dx * dx + dy * dy) / 1.3), 2.2);
            const double mottle =
                (SmoothNoise(x, y, 40, seed) - 0.5) * 0.5 + (SmoothNoise(x, y, 9, seed + 1) - 0.5) * 0.3;
            const double grain = (Hash(x, y, seed + 2) - 0.5) * 0.025;
            // Mottle is halved before it moves the colour toward dark. Grain only changes
            // brightness, by ±1.25%.
            line[x] = Mix(ParchmentLight, ParchmentDark, std::clamp(age + mottle * 0.5, 0.0, 1.0), 1.0 + grain);
        }
    }
    return image;
}

QImage LacquerTexture(QSize size, int seed)
{
    // Flat colour: each panel adds its own sheen, wherever it lies.
    QImage image(size, QImage::Format_ARGB32);
    // Integer average of the two lacquer colours. Mix(base, base, 0, …) then just scales that
    // average by the cloud and grain factor.
    const QColor base((LacquerTop.red() + LacquerBottom.red()) / 2, (LacquerTop.green() + LacquerBottom.green()) / 2,
                      (LacquerTop.blue() + LacquerBottom.blue()) / 2);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double cloud = (SmoothNoise(x, y, 50, seed) - 0.5) * 0.16;
            const double grain = (Hash(x, y, seed + 1) - 0.5) * 0.03;
            line[x] = Mix(base, base, 0, 1.0 + cloud + grain);
        }
    }
    return image;
}

void Sheen(QPainter& painter, const QPainterPath& shape)
{
    const QRectF box = shape.boundingRect();
    // The gradient runs vertically over the shape's bounding box: a warm highlight that fades out
    // by 45% of the height, then darkens toward the bottom.
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, QColor(255, 200, 170, 42));
    gradient.setColorAt(0.45, QColor(255, 200, 170, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 70));
    painter.fillPath(shape, gradient);
}

void DropShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, double blur, int alpha)
{
    constexpr int Layers = 6;
    painter.save();
    painter.setPen(Qt::NoPen);
    // Layers go from widest to narrowest. Each stroke is 2·blur·k/6 wide, so it grows the shape by
    // blur·k/6 on every side, and uniting it with the shape fills the interior. The fills overlap,
    // so the shadow darkens toward the shape. max(1, …) keeps a small alpha visible.
    for (int k = Layers; k >= 1; --k) {
        QPainterPathStroker stroker;
        stroker.setWidth(2 * blur * k / Layers);
        stroker.setJoinStyle(Qt::RoundJoin);
        const QPainterPath grown = stroker.createStroke(shape).united(shape).translated(offset);
        painter.fillPath(grown, QColor(0, 0, 0, std::max(1, alpha / Layers)));
    }
    painter.restore();
}

QBrush GoldBrush(const QRectF& box)
{
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0.0, GoldLight);
    gradient.setColorAt(0.3, Gold);
    gradient.setColorAt(0.5, GoldLight);
    gradient.setColorAt(0.75, Gold.darker(115));
    gradient.setColorAt(1.0, Gold);
    return QBrush(gradient);
}

void GoldTrim(QPainter& painter, const QPainterPath& path, double width)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // The dark pen is 1.2 wider and drawn first, so a 0.6-pixel dark rim shows on each side of the
    // gold band.
    painter.setPen(QPen(QColor(40, 24, 6, 200), width + 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(GoldBrush(path.boundingRect()), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.restore();
}

void GoldTrim(QPainter& painter, const QRectF& box, double radius, double width)
{
    GoldTrim(painter, RoundedPath(box, radius), width);
}

QPainterPath RoundedPath(const QRectF& box, double radius)
{
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

void Well(QPainter& painter, const QPainterPath& shape, const QColor& fill, double depth)
{
    painter.save();
    // The light lower lip, outside the recess.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 240, 200, 46), 1.2));
    // The lip is stroked 0.8 pixels down before the fill. The fill covers most of it, leaving a
    // light line just below the lower edge.
    painter.drawPath(shape.translated(0, 0.8));
    painter.setPen(Qt::NoPen);
    painter.fillPath(shape, fill);
    // The clip keeps the inner shading inside the shape; restore() removes the clip again.
    painter.setClipPath(shape, Qt::IntersectClip);
    // depth is truncated, so depth below 1 draws no shading and the division below never sees
    // zero. Outlines shifted down darken the top inside edge. With depth 4 the alphas are 90, 68,
    // 45 and 23.
    for (int k = 0; k < static_cast<int>(depth); ++k) {
        painter.setPen(QPen(QColor(0, 0, 0, std::max(8, 90 - k * 90 / static_cast<int>(depth))), 1.5));
        painter.drawPath(shape.translated(0, k + 0.5));
    }
    painter.restore();
}

void Well(QPainter& painter, const QRectF& box, double radius, const QColor& fill, double depth)
{
    Well(painter, RoundedPath(box, radius), fill, depth);
}

void FillTextured(QPainter& painter, const QPainterPath& shape, const QImage& texture)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // A texture brush tiles the image from the brush origin, so neighbouring shapes share one
    // continuous texture.
    painter.setBrush(QBrush(texture));
    painter.drawPath(shape);
    painter.restore();
}

void EngravedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                  const QColor& colour, const QColor& shadow)
{
    // The shadow copy is drawn one pixel lower first, so the main text covers all of it except its
    // lower edge.
    drawing::CentredText(painter, box.translated(0, 1), text, font, shadow);
    drawing::CentredText(painter, box, text, font, colour);
}

QImage KeyedPicture(const QImage& drawn, const QColor& key, const QColor& edge)
{
    // Converting to non-premultiplied ARGB32 makes qAlpha and the colour channels independent
    // values.
    const QImage source = drawn.convertToFormat(QImage::Format_ARGB32);
    QImage out(source.size(), QImage::Format_ARGB32);
    const QRgb keyRgb = key.rgb();
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int alpha = qAlpha(in[x]);
            // Forcing the last column to the key colour holds for every row, whatever the drawing
            // there.
            if (alpha < 128 || x == source.width() - 1) {
                line[x] = keyRgb;
                continue;
            }
            // Kept pixels are blended over the edge colour, so antialiased borders take its tint.
            // At alpha 128, red 200 over an edge red of 0 gives 100.
            const double a = alpha / 255.0;
            QRgb pixel = qRgb(Channel(qRed(in[x]) * a + edge.red() * (1 - a)),
                              Channel(qGreen(in[x]) * a + edge.green() * (1 - a)),
                              Channel(qBlue(in[x]) * a + edge.blue() * (1 - a)));
            // The key colour must not occur inside the bubble.
            if (pixel == keyRgb)
                pixel = qRgb(qRed(pixel), qGreen(pixel) ^ 1, qBlue(pixel));
            line[x] = pixel;
        }
    }
    return out;
}

} // namespace formkit
