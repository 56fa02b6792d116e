/*
 * Draws the table pictures for a mahjong-style game, namely six thrown dice, ten tumbling dice
 * frames and nine coloured word banners, and registers them with a PictureCatalog. A die is a cube
 * with corners at ±1 that is turned by 3×3 matrices and projected by dropping z onto a 64-pixel
 * canvas. Its silhouette is the convex hull of the projected corners, and the faces that point at
 * the viewer are painted back to front with pips mapped through an affine transform. Words become
 * text paths that are fitted into a box, stroked twice and filled with a gradient.
 * AddTablePictures is the only function outside the anonymous namespace; it registers lambdas that
 * call these drawers.
 */
#include "drawing.h"
#include "picture_catalog.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// ---------------------------------------------------------------- dice

constexpr int DieSize = 64;
constexpr double Pi = 3.14159265358979323846;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// Only scaling and the dot product are needed here.
Vec3 operator*(const Vec3& v, double s) { return {v.x * s, v.y * s, v.z * s}; }
double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Used only on the fixed light direction, whose length is sqrt(1.1875), about 1.09.
Vec3 Normalised(const Vec3& v)
{
    const double length = std::sqrt(Dot(v, v));
    return v * (1.0 / length);
}

// Row-major and identity by default, so FaceForward's default case turns nothing.
struct Mat3 {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

    Vec3 operator*(const Vec3& v) const
    {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
    }
    // Returns this × o, so in a chain A * B * v the matrix B acts first; ThrownDie relies on this
    // to apply FaceForward before the tilts.
    Mat3 operator*(const Mat3& o) const
    {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i * 3 + j] = m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
        return r;
    }
};

// Screen axes: x right, y down, z toward the viewer.
Mat3 RotX(double degrees)
{
    // Degrees become radians. RotX(90) sends (0,1,0) to (0,0,1), which turns the +y face toward
    // the viewer.
    const double a = degrees * Pi / 180, c = std::cos(a), s = std::sin(a);
    return {{1, 0, 0, 0, c, -s, 0, s, c}};
}

Mat3 RotY(double degrees)
{
    // RotY(-90) has c = 0 and s = -1, so it sends (1,0,0) to (0,0,1).
    const double a = degrees * Pi / 180, c = std::cos(a), s = std::sin(a);
    return {{c, 0, s, 0, 1, 0, -s, 0, c}};
}

Mat3 RotZ(double degrees)
{
    const double a = degrees * Pi / 180, c = std::cos(a), s = std::sin(a);
    return {{c, -s, 0, s, c, 0, 0, 0, 1}};
}

// A face of the unit cube: centre = normal, spanned by u and v. Opposite
// faces add up to seven, as on a real die.
struct DieFace {
    // normal also marks the face centre. u and v are unit axes in the face, and pips are placed in
    // that frame, where the face spans -1 to 1.
    Vec3 normal, u, v;
    int value;
};

const std::array<DieFace, 6>& DieFaces()
{
    static const std::array<DieFace, 6> faces{{
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 1},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, 6},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 3},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 4},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 2},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 5},
    }};
    return faces;
}

// Turns the face showing value towards the viewer.
Mat3 FaceForward(int value)
{
    // Each case brings that face's normal to +z; for example face 3 has normal (1,0,0), which
    // RotY(-90) turns to (0,0,1). Value 1 and any unlisted value keep the identity.
    switch (value) {
    case 6: return RotY(180);
    case 3: return RotY(-90);
    case 4: return RotY(90);
    case 2: return RotX(90);
    case 5: return RotX(-90);
    default: return Mat3{};
    }
}

std::vector<QPointF> PipPositions(int value)
{
    // Face coordinates: with pip radius 0.19, a corner pip reaches 0.52 + 0.19 = 0.71, inside the
    // ±0.9 plate. The default covers six and any other value.
    const double a = 0.52;
    switch (value) {
    case 1: return {{0, 0}};
    case 2: return {{-a, -a}, {a, a}};
    case 3: return {{-a, -a}, {0, 0}, {a, a}};
    case 4: return {{-a, -a}, {a, -a}, {-a, a}, {a, a}};
    case 5: return {{-a, -a}, {a, -a}, {0, 0}, {-a, a}, {a, a}};
    default: return {{-a, -a}, {a, -a}, {-a, 0}, {a, 0}, {-a, a}, {a, a}};
    }
}

// Monotone chain. Points are sorted by x, then y; a lower and an upper chain are built, and a
// cross product ≤ 0 pops a point, which removes both collinear points and wrong-way turns. The
// parameter is a copy, so sorting leaves the caller's vector alone.
QPolygonF ConvexHull(std::vector<QPointF> points)
{
    std::sort(points.begin(), points.end(),
              [](const QPointF& a, const QPointF& b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    // Twice the input size is enough room for both chains before trimming.
    std::vector<QPointF> hull(points.size() * 2);
    size_t k = 0;
    for (const QPointF& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // t stops the upper pass from popping points that belong to the lower chain.
    for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The last point repeats the first, so it is dropped.
    hull.resize(k - 1);
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

QColor Shade(const QColor& colour, double light)
{
    // Each channel is scaled and clamped, so a light above 1 brightens; ivory red at 1.04 gives
    // 260, which clamps to 255.
    return QColor(std::clamp(static_cast<int>(std::lround(colour.red() * light)), 0, 255),
                  std::clamp(static_cast<int>(std::lround(colour.green() * light)), 0, 255),
                  std::clamp(static_cast<int>(std::lround(colour.blue() * light)), 0, 255));
}

// Draws the die turned by rotation, its half edge halfEdge pixels, centred.
QImage DrawDie(const Mat3& rotation, double halfEdge)
{
    QImage image = drawing::Canvas(DieSize, DieSize);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QPointF centre(DieSize / 2.0, DieSize / 2.0);
    // Orthographic: (1,0,0) at halfEdge 19.5 lands at x = 32 + 19.5 = 51.5.
    auto project = [&](const Vec3& v) { return centre + QPointF(v.x, v.y) * halfEdge; };

    std::vector<QPointF> corners;
    // Bits 0, 1 and 2 of i choose the signs of x, y and z, giving the eight cube corners.
    for (int i = 0; i < 8; ++i)
        corners.push_back(project(rotation * Vec3{i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0}));
    const QPolygonF hull = ConvexHull(corners);

    const QColor ivory(250, 246, 232);
    const QColor rim(214, 202, 172);
    const QColor outline(92, 74, 52);
    // Rounded edges: a thick round-joined stroke of the silhouette.
    painter.setPen(QPen(outline, 5.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(rim);
    painter.drawPolygon(hull);
    // Both strokes are centred on the hull edge, so the narrower rim stroke leaves (5.5 − 3.5) / 2
    // = 1 pixel of the outline showing outside.
    painter.setPen(QPen(rim, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(hull);

    const Vec3 light = Normalised({-0.45, -0.65, 0.75});
    std::vector<DieFace> visible;
    // Faces with z at or below 0.03 are seen almost edge-on and are skipped.
    for (const DieFace& face : DieFaces())
        if ((rotation * face.normal).z > 0.03)
            visible.push_back(face);
    // Ascending z means the face turned most toward the viewer is painted last and lies on top
    // where neighbouring plates meet.
    std::sort(visible.begin(), visible.end(), [&](const DieFace& a, const DieFace& b) {
        return (rotation * a.normal).z < (rotation * b.normal).z;
    });

    for (const DieFace& face : visible) {
        const Vec3 n = rotation * face.normal;
        const Vec3 u = rotation * face.u;
        const Vec3 v = rotation * face.v;
        const QPointF c = project(n);
        // Maps face point (s,t) to c + s·u + t·v in pixels, using only the x and y of u and v;
        // face point (0,0) lands on the projected centre c.
        const QTransform map(u.x * halfEdge, u.y * halfEdge, v.x * halfEdge, v.y * halfEdge, c.x(), c.y());
        // The factor runs from 0.7 for faces turned away from the light to 1.04 for faces lit
        // head-on.
        const double lit = 0.7 + 0.34 * std::max(0.0, Dot(n, light));

        QPainterPath plate;
        // The plate is inset to ±0.9, so the rim colour shows around every face.
        plate.addRoundedRect(QRectF(-0.9, -0.9, 1.8, 1.8), 0.3, 0.3);
        QLinearGradient gradient(map.map(QPointF(-1, -1)), map.map(QPointF(1, 1)));
        gradient.setColorAt(0, Shade(ivory, lit * 1.04));
        gradient.setColorAt(1, Shade(ivory, lit * 0.9));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawPath(map.map(plate));

        // Chinese dice paint the one and the four red; the one pip is large.
        const bool red = face.value == 1 || face.value == 4;
        const QColor pip = red ? QColor(204, 28, 32) : QColor(34, 30, 44);
        const double radius = face.value == 1 ? 0.36 : 0.19;
        for (const QPointF& p : PipPositions(face.value)) {
            QPainterPath dot;
            dot.addEllipse(p, radius, radius);
            // The pip is darker than the face light; the smaller highlight, offset toward +u and
            // +v, is brighter.
            painter.setBrush(Shade(pip, 0.55 + 0.45 * lit));
            painter.drawPath(map.map(dot));
            QPainterPath shine;
            shine.addEllipse(p + QPointF(radius * 0.3, radius * 0.3), radius * 0.55, radius * 0.55);
            painter.setBrush(Shade(pip, 0.8 + 0.5 * lit));
            painter.drawPath(map.map(shine));
        }
        if (face.value == 1) {
            // A gilt ring around the large pip, as on mahjong dice.
            QPainterPath ring;
            ring.addEllipse(QPointF(0, 0), radius + 0.1, radius + 0.1);
            painter.setBrush(Qt::NoBrush);
            // The ring width follows the die size and how squarely the face looks out: 0.07 × 19.5
            // × n.z, never below 0.8 pixels.
            painter.setPen(QPen(Shade(QColor(206, 160, 60), lit), std::max(0.8, 0.07 * halfEdge * n.z)));
            painter.drawPath(map.map(ring));
            painter.setPen(Qt::NoPen);
        }
    }
    return image;
}

QImage ThrownDie(int value)
{
    // Seen from the player's seat: the thrown face up, its lower and right
    // sides just showing.
    const Mat3 rotation = RotZ(-6) * RotY(-17) * RotX(20) * FaceForward(value);
    // With these tilts the corners extend past 19.5 pixels but stay inside the canvas.
    return DrawDie(rotation, 19.5);
}

QImage TumblingDie(int frame)
{
    // Each row is {x, y, z} in degrees for one frame; frame must lie in 0..9.
    static const std::array<std::array<double, 3>, 10> angles{{
        {35, 40, 15},
        {60, -25, 50},
        {-40, 55, -30},
        {80, 30, 70},
        {20, -70, 10},
        {-65, -35, 40},
        {45, 45, -60},
        {-20, 80, 25},
        {70, -55, -15},
        {-50, 15, 80},
    }};
    const auto& a = angles[static_cast<size_t>(frame)];
    // Matrix order applies X first, then Y, then Z.
    const Mat3 rotation = RotZ(a[2]) * RotY(a[1]) * RotX(a[0]);
    // Shrink until the turned cube fits, so no frame is clipped.
    double extent = 0;
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = rotation * Vec3{i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0};
        extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
    }
    // The farthest corner is kept at most 28 pixels from the centre, leaving room for the
    // 5.5-pixel outline before the 32-pixel edge; for example an extent of 1.6 gives a half edge
    // of 17.5.
    return DrawDie(rotation, std::min(19.5, 28.0 / extent));
}

// ---------------------------------------------------------------- words

constexpr int WordWidth = 52;
constexpr int WordHeight = 30;

struct WordStyle {
    // The fill gradient runs from top to bottom of the glyph box.
    QColor top, bottom;
};

// Bold word with a white inner and a dark outer outline, squeezed to fit.
QImage DrawWord(const QString& text, const WordStyle& style)
{
    QImage image = drawing::Canvas(WordWidth, WordHeight);
    QPainter painter(&image);
    drawing::Prepare(painter);

    QPainterPath path;
    path.addText(0, 0, drawing::SansFont(100, true), text);
    // Thinner outlines keep the strokes of three-character words apart.
    const bool longWord = text.size() >= 3;
    const double outer = longWord ? 1.6 : 2.4;
    const double inner = longWord ? 1.3 : 2.2;
    // The outer stroke reaches outer pixels beyond the glyph edge, so the room is inset by that
    // much to keep it on the canvas.
    const QRectF room(outer, outer, WordWidth - 2 * outer, WordHeight - 2 * outer);
    // Long words get narrower glyphs before they get smaller ones.
    const QPainterPath glyphs = drawing::FitGlyphs(path, room, 0.78);

    painter.setBrush(Qt::NoBrush);
    // Dark wide stroke, then light narrow stroke, then a fill covering their inner halves. For
    // short words this leaves a 1.1-pixel light band inside a 1.3-pixel dark band.
    painter.setPen(QPen(QColor(48, 12, 6), outer * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(glyphs);
    painter.setPen(QPen(QColor(255, 250, 232), inner, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(glyphs);

    const QRectF glyphBox = glyphs.boundingRect();
    QLinearGradient fill(glyphBox.topLeft(), glyphBox.bottomLeft());
    fill.setColorAt(0, style.top);
    fill.setColorAt(1, style.bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(glyphs);
    return image;
}

} // namespace

void AddTablePictures(PictureCatalog& catalog)
{
    // Values 1 to 6 get ids 161 to 166, and frames 0 to 9 get ids 167 to 176 with names numbered 1
    // to 10; each lambda captures its own copy of the loop value.
    for (int value = 1; value <= 6; ++value)
        catalog.addStill(160 + value, QStringLiteral("骰子%1").arg(value), [value] { return ThrownDie(value); });
    for (int frame = 0; frame < 10; ++frame)
        catalog.addStill(167 + frame, QStringLiteral("骰转%1").arg(frame + 1), [frame] { return TumblingDie(frame); });

    const WordStyle chow{QColor(150, 236, 110), QColor(22, 130, 40)};
    const WordStyle pung{QColor(130, 200, 255), QColor(20, 80, 190)};
    const WordStyle kong{QColor(255, 214, 90), QColor(226, 96, 10)};
    const WordStyle special{QColor(250, 110, 190), QColor(150, 16, 100)};
    const WordStyle win{QColor(255, 120, 90), QColor(190, 10, 10)};
    struct Word {
        int id;
        const char* text;
        WordStyle style;
    };
    const std::array<Word, 9> words{{
        {182, "吃", chow},
        {183, "碰", pung},
        {184, "杠", kong},
        {185, "暗杠", kong},
        {186, "红中杠", special},
        {187, "翠宝杠", special},
        {188, "补杠", kong},
        {189, "胡", win},
        {190, "皮子杠", special},
    }};
    for (const Word& word : words) {
        // The narrow literal is decoded as UTF-8.
        const QString text = QString::fromUtf8(word.text);
        // The lambda keeps copies of text and style rather than references into the local words
        // array.
        const WordStyle style = word.style;
        catalog.addStill(word.id, text, [text, style] { return DrawWord(text, style); });
    }
}
