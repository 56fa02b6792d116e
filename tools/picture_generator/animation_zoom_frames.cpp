/*
 * Renders the zoomed video frame as one image: a carved wooden border around a dark, sunk opening.
 * ZoomFrame first fills every pixel itself. For each pixel it picks the border strip the pixel
 * belongs to and a grain value from the value-noise helpers. It then paints seams, bevels, a bead,
 * the opening, a faint camera mark and an optional caption with QPainter in design units scaled to
 * the device. The field rectangle and stripHeight are in design units, so width/scale and
 * height/scale give the design size.
 */
#include "animation_kit.h"

#include "drawing.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace animation {

namespace {

// Deterministic value noise for the wood grain.
double Hash(int x, int y)
{
    // Mixes both coordinates into one 32-bit value; unsigned arithmetic wraps on overflow, and the
    // same cell always gives the same value.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits divided by 65535 give a value from 0 to 1 inclusive.
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Value noise: hashes the four lattice corners around (x, y) and blends them bilinearly with
// smoothstep weights, so at a lattice point it returns that corner's hash.
double Noise(double x, double y)
{
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    // Smoothstep 3f² − 2f³ flattens the blend near cell edges; for f = 0.25 the weight is 0.15625,
    // for f = 0.5 it is 0.5.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Grain running along "along"; across picks the growth ring.
double Grain(double along, double across, double seed)
{
    // Two noise octaves bend the otherwise straight ring lines; the seed offsets give each strip
    // its own pattern.
    const double warp = 2.6 * Noise(along * 0.03 + seed, across * 0.12) + 0.8 * Noise(along * 0.11, across * 0.4 + seed);
    const double rings = across * 0.55 + warp * 2.2;
    // band lies in 0..1; cubing it in the return keeps only the crests high, so rings show as
    // narrow deep lines over pale wood.
    const double band = 0.5 + 0.5 * std::sin(rings * 2.1);
    const double fleck = Noise(along * 0.6 + seed, across * 1.7);
    // The weights add to 1, so with inputs in 0..1 the clamp only guards rounding.
    return std::clamp(0.72 * std::pow(band, 3.0) + 0.28 * fleck, 0.0, 1.0);
}

// g picks a colour between pale (0) and deep (1), then light scales every channel, clamped to
// 0..255. For g = 0.5 and light 1.1 the red channel is (204 − 44) × 1.1 = 176.
QRgb Wood(double g, double light)
{
    const QColor pale(204, 138, 78), deep(116, 62, 28);
    auto channel = [&](int a, int b) { return std::clamp(static_cast<int>((a + (b - a) * g) * light), 0, 255); };
    return qRgb(channel(pale.red(), deep.red()), channel(pale.green(), deep.green()),
                channel(pale.blue(), deep.blue()));
}

} // namespace

QImage ZoomFrame(int width, int height, double scale, const QRectF& field, double stripHeight)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Design coordinates: the full-size layout; the small screen scales it.
    const double W = width / scale, H = height / scale;
    const QRectF f = field;
    for (int py = 0; py < height; ++py) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = 0; px < width; ++px) {
            // Pixel centres, converted to design units so the grain keeps its size at any scale.
            const double x = (px + 0.5) / scale, y = (py + 0.5) / scale;
            // Mitred joints: the nearest outer edge, relative to its width.
            const double top = y / std::max(1.0, f.top());
            const double bottom = (H - y) / std::max(1.0, H - f.bottom());
            const double left = x / std::max(1.0, f.left());
            const double right = (W - x) / std::max(1.0, W - f.right());
            const double nearest = std::min({top, bottom, left, right});
            double g;
            double light = 1.0;
            // Top and bottom pass (x, y) so their grain runs horizontally; the sides swap the
            // arguments so theirs runs vertically. The light factors brighten the top and darken
            // the bottom and right.
            if (nearest == top) {
                g = Grain(x, y, 1.7);
                light = 1.06;
            } else if (nearest == bottom) {
                g = Grain(x, y, 5.3);
                light = 0.9;
            } else if (nearest == left) {
                g = Grain(y, x, 9.1);
                light = 1.0;
            } else {
                g = Grain(y, x, 13.4);
                light = 0.94;
            }
            // A rounded moulding: bright near the outside, falling toward the opening.
            const double t = std::clamp(nearest, 0.0, 1.0);
            // The factor runs from 1.1 at the outer edge to 0.82 where the strip meets the field;
            // pixels inside the field clamp to 0.82 and are later covered by the opening.
            line[px] = Wood(g, light * (1.1 - 0.28 * t * t));
        }
    }

    QPainter painter(&image);
    drawing::Prepare(painter);
    painter.scale(scale, scale);
    // Used as pen width so each line stays one device pixel thick after painter.scale.
    const double px = 1.0 / scale;  // one device pixel in design units

    // Mitre seams.
    painter.setPen(QPen(QColor(80, 44, 20, 120), px));
    painter.drawLine(QPointF(0, 0), f.topLeft());
    painter.drawLine(QPointF(W, 0), f.topRight());
    painter.drawLine(QPointF(0, H), f.bottomLeft());
    painter.drawLine(QPointF(W, H), f.bottomRight());

    // Raised outer edge: light above and left, dark below and right.
    const QRectF outer(px / 2, px / 2, W - px, H - px);
    painter.setPen(QPen(QColor(255, 226, 170, 170), px));
    painter.drawLine(outer.topLeft(), outer.topRight());
    painter.drawLine(outer.topLeft(), outer.bottomLeft());
    painter.setPen(QPen(QColor(50, 24, 8, 200), px));
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());

    // A gilt bead around the opening where the border is wide enough.
    const double thinnest = std::min({f.left(), f.top(), W - f.right(), H - f.bottom()}) * scale;
    if (thinnest >= 5) {
        painter.setPen(QPen(QColor(236, 190, 96), 1.2 * px));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(f.adjusted(-2.5 * px, -2.5 * px, 2.5 * px, 2.5 * px));
    }

    // The opening is sunk into the frame: shadow above and left.
    QLinearGradient black(f.topLeft(), f.bottomLeft());
    black.setColorAt(0, QColor(18, 18, 20));
    black.setColorAt(1, QColor(4, 4, 6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(black);
    painter.drawRect(f);
    painter.setPen(QPen(QColor(40, 20, 6), px));
    // Each line sits half a pixel outside the field, dark on top and left and light on bottom and
    // right, so the opening reads as recessed.
    painter.drawLine(f.topLeft() + QPointF(0, -px / 2), f.topRight() + QPointF(0, -px / 2));
    painter.drawLine(f.topLeft() + QPointF(-px / 2, 0), f.bottomLeft() + QPointF(-px / 2, 0));
    painter.setPen(QPen(QColor(236, 196, 140), px));
    painter.drawLine(f.bottomLeft() + QPointF(0, px / 2), f.bottomRight() + QPointF(0, px / 2));
    painter.drawLine(f.topRight() + QPointF(px / 2, 0), f.bottomRight() + QPointF(px / 2, 0));

    // A faint camera in the empty field, hidden once video plays.
    const QPointF c = f.center();
    // The camera shape is laid out for a field 120 units across its shorter side and scaled from
    // there.
    const double s = std::min(f.width(), f.height()) / 120.0;
    const QColor faint(44, 46, 52);
    painter.setPen(Qt::NoPen);
    painter.setBrush(faint);
    painter.drawRoundedRect(QRectF(c.x() - 22 * s, c.y() - 13 * s, 32 * s, 26 * s), 5 * s, 5 * s);
    QPolygonF lens;
    lens << QPointF(c.x() + 12 * s, c.y() - 4 * s) << QPointF(c.x() + 24 * s, c.y() - 11 * s)
         << QPointF(c.x() + 24 * s, c.y() + 11 * s) << QPointF(c.x() + 12 * s, c.y() + 4 * s);
    painter.drawPolygon(lens);
    painter.setBrush(QColor(22, 22, 26));
    painter.drawEllipse(QPointF(c.x() - 6 * s, c.y()), 7 * s, 7 * s);

    // Caption on the left of the wider top strip; the buttons sit on the right.
    if (stripHeight * scale >= 24) {
        // Drawn only when the strip is at least 24 device pixels tall. The text box starts just
        // inside the field's left edge, is 60 units wide and spans the strip above the field. The
        // font is 60% of that height, at most 16.
        const QRectF label(f.left() + 2 * px, 0, 60, f.top());
        QPainterPath path;
        path.addText(0, 0, drawing::SansFont(std::min(16.0, f.top() * 0.6), true), QStringLiteral("视频"));
        const QRectF b = path.boundingRect();
        // Moves the text so its bounding box starts at the label's left edge and is centred on it
        // vertically.
        path.translate(label.left() - b.left(), label.center().y() - b.center().y());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(70, 36, 12, 200));
        // A dark copy offset one device pixel down and right, then the light text over it, gives a
        // drop shadow.
        painter.drawPath(path.translated(px, px));
        painter.setBrush(QColor(255, 232, 180));
        painter.drawPath(path);
    }
    return image;
}

} // namespace animation
