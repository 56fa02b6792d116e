/*
 * Draws twenty cartoon avatars and registers each one as a still numbered picture. A Look holds
 * one hair style, its colours, eyes, mouth, collar and five optional features. DrawPortrait paints
 * a look in back-to-front layers on a single painter: background, back hair, body, ears, face,
 * front hair and finally a frame, so each later layer covers the earlier ones. Every coordinate is
 * placed from the head centre and the half-size constants, so changing those moves every feature.
 * Looks supplies the fixed set, and AddPortraitPictures stores one drawing function per look.
 */
#include "drawing.h"
#include "picture_catalog.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Drawn at the own avatar's size; the other avatar places stretch it.
constexpr int Width = 85;
constexpr int Height = 90;
// Cx is half of Width, which centres the head; with Rx and Ry the head spans x 24..61 and y
// 22..64.
constexpr double Cx = 42.5;  // head centre
constexpr double Cy = 43;
constexpr double Rx = 18.5;  // head half width
constexpr double Ry = 21;    // head half height
constexpr double Pi = 3.14159265358979323846;

// Order matters: Face treats every value from LongStraight onwards as female (thinner brows,
// redder lips), so a new style must go on the side it should count as. Looks lists the ten styles
// before LongStraight first.
enum class Hair {
    SidePart, Spiky, Buzz, Curly, Cap, Grandpa, Fringe, SlickedBack, Quiff, Headband,
    LongStraight, Ponytail, Bob, Buns, Braids, Wavy, Pixie, SideSwept, GrannyBun, Beret,
};
enum class Eyes { Round, Dot, Happy, Lashes };
enum class Mouth { Smile, Grin, Laugh, SmallSmile };
enum class Collar { Round, Shirt, Tie, Mandarin, Vneck, Hoodie, Shawl };

// Filled positionally by Looks. The trailing flags follow declaration order, so "..., true, false,
// false, true" sets glasses and moustache, and any omitted flag stays false.
struct Look {
    Hair hair;
    QColor hairColour;
    QColor skin;
    Eyes eyes;
    Mouth mouth;
    QColor clothes;
    Collar collar;
    QColor backTop, backBottom;
    QColor accent;  // cap, headband, flower, beret, tie
    bool glasses = false;
    bool blush = false;
    bool beard = false;
    bool moustache = false;
    bool earrings = false;
};

// QColor::darker divides brightness by factor/100, so the default 150 keeps two thirds of it and
// 170 keeps about 59%.
QColor Dark(const QColor& colour, int factor = 150) { return colour.darker(factor); }

void Fill(QPainter& painter, const QPainterPath& path, const QColor& fill, const QColor& outline, double width = 1.2)
{
    // A width of 0 or less draws the fill alone, as used for pupils, highlights and stubble. Round
    // caps and joins keep the corners of thin outlines rounded.
    painter.setPen(width > 0 ? QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawPath(path);
}

void Stroke(QPainter& painter, const QPainterPath& path, const QColor& colour, double width)
{
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

QPainterPath Ellipse(double x, double y, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(QPointF(x, y), rx, ry);
    return path;
}

// A closed shape through the points, its corners rounded by midpoint quads.
QPainterPath Smooth(const std::vector<QPointF>& points)
{
    QPainterPath path;
    const size_t n = points.size();
    // Indices wrap with modulo, so the segment after the last point runs back to the first. Every
    // call here passes at least three points.
    auto mid = [&](size_t i) { return (points[i % n] + points[(i + 1) % n]) / 2; };
    // Starting on the midpoint between the last and first points lets the final curve end exactly
    // where the path began, so the closed outline has no corner there.
    path.moveTo(mid(n - 1));
    for (size_t i = 0; i < n; ++i)
        path.quadTo(points[i], mid(i));
    path.closeSubpath();
    return path;
}

// Head-covering hair cap: the top of an ellipse around the head down to the
// temples, closed along the given fringe points (right to left).
QPainterPath HairCap(double grow, double templeY, const std::vector<QPointF>& fringe)
{
    QPainterPath path;
    // grow enlarges the ellipse beyond the head on every side, so the hair outline stands clear of
    // the face edge.
    const double rx = Rx + grow, ry = Ry + grow;
    // The clamp keeps the value passed to asin inside -1..1 even when templeY lies beyond the
    // grown ellipse.
    const double t = std::asin(std::clamp((templeY - Cy) / ry, -1.0, 1.0));
    // For SidePart (grow 2.5, templeY Cy - 2) this gives ry = 23.5 and t = asin(-2/23.5) ≈ -4.9°,
    // so the arc starts at about 184.9°, just past the left side.
    const double startDeg = 180 - t * 180 / Pi;  // left temple, in Qt's counter-clockwise degrees
    const QRectF box(Cx - rx, Cy - ry, 2 * rx, 2 * ry);
    path.arcMoveTo(box, startDeg);
    // A negative sweep runs clockwise on screen, from the left side over the top. Its size is 180
    // - 2t degrees (about 189.8 for SidePart), so it ends at the mirror angle, about -4.9°, on the
    // right.
    path.arcTo(box, startDeg, -(180 + 2 * (-t * 180 / Pi)));
    // The fringe points must run right to left so the outline continues from the arc's right end
    // back across the forehead. closeSubpath then joins the last fringe point to the start of the
    // arc.
    for (const QPointF& p : fringe)
        path.lineTo(p);
    path.closeSubpath();
    return path;
}

QPainterPath HeadShape()
{
    // Slightly fuller cheeks than an ellipse.
    QPainterPath path;
    // Four cubics go from the top to the right, bottom and left and back to the top. The side
    // points sit at Cy - 0.05 Ry, about one unit above the centre. The lower control arms are 0.6
    // of the half sizes, longer than the 0.552 that approximates an ellipse, which fills out the
    // cheeks and chin.
    path.moveTo(Cx, Cy - Ry);
    path.cubicTo(Cx + Rx * 0.58, Cy - Ry, Cx + Rx, Cy - Ry * 0.55, Cx + Rx, Cy - Ry * 0.05);
    path.cubicTo(Cx + Rx, Cy + Ry * 0.55, Cx + Rx * 0.6, Cy + Ry, Cx, Cy + Ry);
    path.cubicTo(Cx - Rx * 0.6, Cy + Ry, Cx - Rx, Cy + Ry * 0.55, Cx - Rx, Cy - Ry * 0.05);
    path.cubicTo(Cx - Rx, Cy - Ry * 0.55, Cx - Rx * 0.58, Cy - Ry, Cx, Cy - Ry);
    return path;
}

// ---------------------------------------------------------------- layers

void Background(QPainter& painter, const Look& look)
{
    // The gradient is centred 6 above the head with radius 62. The bottom corners lie about 68
    // from that centre, so the default pad spread paints them plain backBottom.
    QRadialGradient glow(QPointF(Cx, Cy - 6), 62);
    glow.setColorAt(0, look.backTop);
    glow.setColorAt(1, look.backBottom);
    painter.fillRect(QRectF(0, 0, Width, Height), glow);
    // A soft ring for depth.
    painter.setPen(QPen(QColor(255, 255, 255, 40), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(Cx, Cy - 2), 36, 36);
}

void BackHair(QPainter& painter, const Look& look)
{
    const QColor& c = look.hairColour;
    const QColor line = Dark(c, 170);
    // Only styles with hair or ornaments behind the head have a case here. The body and face are
    // painted afterwards and hide whatever overlaps them; every other style falls to default and
    // draws nothing.
    switch (look.hair) {
    case Hair::LongStraight:
        Fill(painter, Smooth({{Cx - Rx - 5, Cy - 4}, {Cx - Rx + 4, Cy - Ry + 4}, {Cx + Rx - 4, Cy - Ry + 4},
                              {Cx + Rx + 5, Cy - 4}, {Cx + Rx + 8, Cy + 40}, {Cx - Rx - 8, Cy + 40}}),
             c, line);
        break;
    case Hair::SideSwept:
        Fill(painter, Smooth({{Cx - Rx - 4, Cy - 4}, {Cx - Rx + 4, Cy - Ry + 4}, {Cx + Rx - 4, Cy - Ry + 4},
                              {Cx + Rx + 6, Cy - 2}, {Cx + Rx + 10, Cy + 38}, {Cx + 6, Cy + 44},
                              {Cx - Rx - 4, Cy + 26}}),
             c, line);
        break;
    case Hair::Wavy: {
        std::vector<QPointF> points{{Cx - Rx - 4, Cy - 4}, {Cx - Rx + 4, Cy - Ry + 4}, {Cx + Rx - 4, Cy - Ry + 4},
                                    {Cx + Rx + 4, Cy - 4}};
        // Wavy adds seven points per side, 7.5 apart. The right side runs down from Cy - 6 to Cy +
        // 39 with x alternating Cx + Rx + 6 and + 11; the left side then climbs back up with x
        // alternating Cx - Rx - 11 and - 6, so Smooth gets a single loop around the head.
        for (int i = 0; i <= 6; ++i)
            points.push_back({Cx + Rx + 7 + (i % 2 ? 4 : -1), Cy - 6 + i * 7.5});
        for (int i = 0; i <= 6; ++i)
            points.push_back({Cx - Rx - 7 - (i % 2 ? -1 : 4), Cy + 39 - i * 7.5});
        Fill(painter, Smooth(points), c, line);
        break;
    }
    case Hair::Bob:
        Fill(painter, Smooth({{Cx - Rx - 5, Cy - 2}, {Cx - Rx + 4, Cy - Ry + 4}, {Cx + Rx - 4, Cy - Ry + 4},
                              {Cx + Rx + 5, Cy - 2}, {Cx + Rx + 7, Cy + 16}, {Cx + Rx - 2, Cy + 20},
                              {Cx - Rx + 2, Cy + 20}, {Cx - Rx - 7, Cy + 16}}),
             c, line);
        break;
    case Hair::Ponytail:
        // The ponytail lies wholly right of the centre line and hangs to Cy + 26. FrontHair adds
        // an accent tie near its top.
        Fill(painter, Smooth({{Cx + Rx - 6, Cy - Ry + 2}, {Cx + Rx + 16, Cy - Ry - 4}, {Cx + Rx + 14, Cy + 6},
                              {Cx + Rx + 8, Cy + 26}, {Cx + Rx + 2, Cy + 10}, {Cx + Rx - 2, Cy - 6}}),
             c, line);
        break;
    case Hair::Beret:
        Fill(painter, Smooth({{Cx - Rx - 5, Cy - 4}, {Cx - Rx + 4, Cy - Ry + 4}, {Cx + Rx - 4, Cy - Ry + 4},
                              {Cx + Rx + 5, Cy - 4}, {Cx + Rx + 7, Cy + 30}, {Cx + Rx - 4, Cy + 34},
                              {Cx - Rx + 4, Cy + 34}, {Cx - Rx - 7, Cy + 30}}),
             c, line);
        break;
    case Hair::Buns:
        for (double side : {-1.0, 1.0}) {
            // The buns sit 14 either side of the centre and 2 above the head top. The inner ring
            // reads as a coiled strand.
            Fill(painter, Ellipse(Cx + side * 14, Cy - Ry - 2, 8.5, 8.5), c, line);
            Stroke(painter, Ellipse(Cx + side * 14, Cy - Ry - 2, 4.5, 4.5), Dark(c, 130), 1);
        }
        break;
    case Hair::GrannyBun:
        Fill(painter, Ellipse(Cx, Cy - Ry - 4, 10, 8), c, line);
        Stroke(painter, Ellipse(Cx, Cy - Ry - 4, 5, 4), Dark(c, 125), 1);
        break;
    default:
        break;
    }
}

// Neck, shoulders and collar are painted in that order, each overlapping the last.
void Body(QPainter& painter, const Look& look)
{
    const QColor skinLine = Dark(look.skin, 140);
    // Neck, with a shadow under the chin.
    QPainterPath neck;
    // The neck runs from 8 above the chin down to y 76. The torso drawn next covers it below y 69,
    // and Face later paints the head over its top, so only the throat shows.
    neck.addRoundedRect(QRectF(Cx - 7, Cy + Ry - 8, 14, 20), 4, 4);
    Fill(painter, neck, look.skin, skinLine);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Dark(look.skin, 118));
    // This chin shadow at Cy + Ry + 1 is half covered by the head that Face draws later.
    painter.drawEllipse(QPointF(Cx, Cy + Ry + 1), 7, 3.5);

    QPainterPath torso;
    // Starting and ending at Height + 2, below the bottom edge, keeps the closing segment off the
    // canvas, so no outline shows along the bottom.
    torso.moveTo(4, Height + 2);
    torso.cubicTo(4, 78, 14, 71, 30, 69);
    torso.lineTo(55, 69);
    torso.cubicTo(71, 71, 81, 78, 81, Height + 2);
    torso.closeSubpath();
    // Shades from lighter(118) at shoulder height, y 68, to darker(115) at the bottom edge.
    QLinearGradient cloth(0, 68, 0, Height);
    cloth.setColorAt(0, look.clothes.lighter(118));
    cloth.setColorAt(1, look.clothes.darker(115));
    painter.setPen(QPen(Dark(look.clothes, 170), 1.2));
    painter.setBrush(cloth);
    painter.drawPath(torso);

    const QColor trim = Dark(look.clothes, 135);
    // Each Collar value has its own case. The neck opening is repainted in skin (or in white for a
    // tie) over the torso before the trim is drawn on top of it.
    switch (look.collar) {
    case Collar::Round:
        Fill(painter, Smooth({{Cx - 10, 69}, {Cx, 78}, {Cx + 10, 69}, {Cx, 72}}), look.skin, skinLine, 0.8);
        // An immediately invoked lambda builds the trim curve inline. The curve is one unit wider
        // than the opening on each side and dips towards y 80.
        Stroke(painter, [] {
            QPainterPath p;
            p.moveTo(Cx - 11, 69);
            p.quadTo(Cx, 80, Cx + 11, 69);
            return p;
        }(), trim, 2.2);
        break;
    case Collar::Vneck: {
        QPainterPath v;
        v.moveTo(Cx - 9, 69);
        v.lineTo(Cx, 83);
        v.lineTo(Cx + 9, 69);
        v.closeSubpath();
        Fill(painter, v, look.skin, skinLine, 0.8);
        QPainterPath edge;
        edge.moveTo(Cx - 10, 68.5);
        edge.lineTo(Cx, 84);
        edge.lineTo(Cx + 10, 68.5);
        Stroke(painter, edge, trim, 2);
        break;
    }
    case Collar::Shirt:
    case Collar::Tie: {
        QPainterPath v;
        v.moveTo(Cx - 8, 69);
        v.lineTo(Cx, 80);
        v.lineTo(Cx + 8, 69);
        v.closeSubpath();
        // A tie gets a white shirt front inside the V instead of bare skin.
        Fill(painter, v, look.collar == Collar::Tie ? QColor(250, 250, 250) : look.skin, skinLine, 0.8);
        if (look.collar == Collar::Tie) {
            // The tie blade runs from y 72 past the bottom edge at 92. The knot is drawn next so
            // that it covers the top of the blade.
            Fill(painter, Smooth({{Cx - 2.5, 72}, {Cx + 2.5, 72}, {Cx + 3.5, 88}, {Cx, 92}, {Cx - 3.5, 88}}),
                 look.accent, Dark(look.accent), 0.8);
            Fill(painter, Ellipse(Cx, 71.5, 3, 2.2), look.accent, Dark(look.accent), 0.8);
        }
        const QColor white(248, 248, 244);
        // The collar wings come last so they lie over the tie knot and the opening; side mirrors
        // each wing about Cx.
        for (double side : {-1.0, 1.0}) {
            QPainterPath wing;
            wing.moveTo(Cx + side * 7.5, 66);
            wing.lineTo(Cx + side * 1, 73);
            wing.lineTo(Cx + side * 4, 78);
            wing.lineTo(Cx + side * 12, 70);
            wing.closeSubpath();
            Fill(painter, wing, white, QColor(120, 120, 130), 0.9);
        }
        break;
    }
    case Collar::Mandarin: {
        // Standing collar and the crossed front of a Chinese jacket, trimmed.
        QPainterPath seam;
        // The crossing seam curves from just left of the centre to Cx + 13 below the bottom edge.
        // The standing band drawn next covers its upper end.
        seam.moveTo(Cx - 1, 72);
        seam.cubicTo(Cx + 6, 74, Cx + 10, 78, Cx + 13, Height + 2);
        Stroke(painter, seam, look.accent, 1.4);
        QPainterPath band;
        band.addRoundedRect(QRectF(Cx - 9, 66.5, 18, 6), 2.5, 2.5);
        Fill(painter, band, look.clothes, look.accent, 1.1);
        // Two buttons lie along the seam, each a short accent bar with a small lighter knob.
        for (const QPointF& p : {QPointF(Cx + 5.5, 75.5), QPointF(Cx + 9.5, 82)}) {
            QPainterPath knot;
            knot.moveTo(p + QPointF(-3, 0));
            knot.lineTo(p + QPointF(3, 0));
            Stroke(painter, knot, look.accent, 1.3);
            Fill(painter, Ellipse(p.x(), p.y(), 1.3, 1.3), look.accent.lighter(120), Dark(look.accent), 0.5);
        }
        break;
    }
    case Collar::Hoodie: {
        // The hood outline is drawn lighter than the clothes, then a smaller skin V over it, then
        // two drawstrings either side of the centre.
        Fill(painter, Smooth({{Cx - 20, 72}, {Cx - 12, 64}, {Cx + 12, 64}, {Cx + 20, 72}, {Cx + 10, 78},
                              {Cx - 10, 78}}),
             look.clothes.lighter(112), Dark(look.clothes, 160));
        Fill(painter, Smooth({{Cx - 9, 68}, {Cx, 76}, {Cx + 9, 68}, {Cx, 70}}), look.skin, skinLine, 0.8);
        for (double side : {-1.0, 1.0}) {
            QPainterPath cord;
            cord.moveTo(Cx + side * 5, 75);
            cord.lineTo(Cx + side * 6, 86);
            Stroke(painter, cord, QColor(245, 245, 240), 1.4);
        }
        break;
    }
    case Collar::Shawl: {
        Fill(painter, Smooth({{Cx - 9, 69}, {Cx, 77}, {Cx + 9, 69}, {Cx, 71}}), look.skin, skinLine, 0.8);
        QPainterPath shawl;
        // Two lapels rise from the bottom corners to the shoulders and dip towards y 84 under the
        // neck. The inner edge returns between x 60 and 25, leaving the torso visible between the
        // lapels.
        shawl.moveTo(8, Height + 2);
        shawl.cubicTo(10, 78, 22, 70, 33, 69);
        shawl.quadTo(Cx, 84, 52, 69);
        shawl.cubicTo(63, 70, 75, 78, 77, Height + 2);
        shawl.lineTo(60, Height + 2);
        shawl.quadTo(Cx, 82, 25, Height + 2);
        shawl.closeSubpath();
        const QColor wool = look.clothes.lighter(150);
        Fill(painter, shawl, wool, Dark(look.clothes, 130), 1);
        QPainterPath hem;
        hem.moveTo(12, Height - 1);
        hem.cubicTo(14, 80, 24, 73, 33, 72);
        hem.moveTo(52, 72);
        hem.cubicTo(61, 73, 71, 80, 73, Height - 1);
        // The hem has two separate pieces, because the second moveTo starts a new subpath, and
        // both are stroked as dots along the lapels.
        QPen dots(Dark(look.clothes, 110), 1.6, Qt::DotLine, Qt::RoundCap);
        painter.setPen(dots);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(hem);
        break;
    }
    }
}

void Ears(QPainter& painter, const Look& look)
{
    const QColor line = Dark(look.skin, 140);
    // The ears are drawn before Face, whose head shape then covers their inner halves; side = -1
    // and 1 mirror each ear about Cx.
    for (double side : {-1.0, 1.0}) {
        Fill(painter, Ellipse(Cx + side * (Rx - 0.5), Cy + 3, 4.2, 5.8), look.skin, line);
        QPainterPath inner;
        inner.moveTo(Cx + side * (Rx + 1.5), Cy + 0.5);
        inner.quadTo(Cx + side * (Rx - 0.5), Cy + 3, Cx + side * (Rx + 1), Cy + 6);
        Stroke(painter, inner, Dark(look.skin, 125), 1);
        // The earrings hang below each ear: a gold stud at Cy + 11 and an accent drop at Cy + 15.
        if (look.earrings) {
            Fill(painter, Ellipse(Cx + side * (Rx + 0.5), Cy + 11, 1.8, 1.8), QColor(255, 214, 80),
                 QColor(170, 120, 20), 0.7);
            Fill(painter, Ellipse(Cx + side * (Rx + 0.5), Cy + 15, 2.4, 2.8), look.accent, Dark(look.accent), 0.7);
        }
    }
}

// Paints the skin, blush, brows, eyes, nose and mouth, then the beard, moustache and glasses, each
// layer over the one before.
void Face(QPainter& painter, const Look& look)
{
    // The skin gradient spans the head's full height, from lighter(104) at the top to darker(104)
    // at the chin.
    QLinearGradient skin(0, Cy - Ry, 0, Cy + Ry);
    skin.setColorAt(0, look.skin.lighter(104));
    skin.setColorAt(1, look.skin.darker(104));
    painter.setPen(QPen(Dark(look.skin, 140), 1.2));
    painter.setBrush(skin);
    painter.drawPath(HeadShape());

    // The eyes sit 2 below the head centre, at x 35 and 50. The brows, nose, mouth and glasses are
    // all placed from eyeY.
    const double eyeY = Cy + 2;
    const double eyeDx = 7.5;
    const QColor ink(46, 32, 28);

    // The blush goes first so the eyes, nose and mouth paint over it; it is red at alpha 90 on
    // each cheek, 11 from the centre.
    if (look.blush) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 120, 130, 90));
        painter.drawEllipse(QPointF(Cx - 11, eyeY + 7), 4.2, 2.6);
        painter.drawEllipse(QPointF(Cx + 11, eyeY + 7), 4.2, 2.6);
    }

    // Brows.
    const QColor brow = look.hair == Hair::Grandpa || look.hair == Hair::GrannyBun ? QColor(150, 150, 150)
                                                                                    : Dark(look.hairColour, 130);
    // This relies on Hair order: every style from LongStraight onwards counts as female, which
    // gives 1.2-wide brows instead of 2.0 and a redder lip colour.
    const bool female = look.hair >= Hair::LongStraight;
    for (double side : {-1.0, 1.0}) {
        QPainterPath b;
        b.moveTo(Cx + side * (eyeDx - 4), eyeY - 7);
        b.quadTo(Cx + side * eyeDx, eyeY - 9.5, Cx + side * (eyeDx + 4), eyeY - 7.5);
        Stroke(painter, b, brow, female ? 1.2 : 2.0);
    }

    for (double side : {-1.0, 1.0}) {
        const QPointF e(Cx + side * eyeDx, eyeY);
        // Round and Lashes share the layered eye: white, iris, pupil and two white highlights, one
        // to the upper left and one to the lower right. Lashes adds an upper lid and one outer
        // lash, which side turns outwards.
        switch (look.eyes) {
        case Eyes::Round:
        case Eyes::Lashes: {
            Fill(painter, Ellipse(e.x(), e.y(), 3.5, 4.3), QColor(255, 255, 255), ink, 0.7);
            Fill(painter, Ellipse(e.x() + side * 0.2, e.y() + 0.5, 2.8, 3.5), QColor(86, 52, 32), ink, 0);
            Fill(painter, Ellipse(e.x() + side * 0.2, e.y() + 0.7, 1.6, 2.0), ink, ink, 0);
            Fill(painter, Ellipse(e.x() - 0.9, e.y() - 0.9, 1.1, 1.1), QColor(255, 255, 255), ink, 0);
            Fill(painter, Ellipse(e.x() + 1.0, e.y() + 1.8, 0.5, 0.5), QColor(255, 255, 255), ink, 0);
            if (look.eyes == Eyes::Lashes) {
                QPainterPath lid;
                lid.moveTo(e.x() - 3.8, e.y() - 1.2);
                lid.quadTo(e.x(), e.y() - 5.6, e.x() + 3.8, e.y() - 1.2);
                Stroke(painter, lid, ink, 1.3);
                QPainterPath lash;
                lash.moveTo(e.x() + side * 3.4, e.y() - 2.4);
                lash.lineTo(e.x() + side * 5.4, e.y() - 3.8);
                Stroke(painter, lash, ink, 1.1);
            }
            break;
        }
        case Eyes::Dot:
            Fill(painter, Ellipse(e.x(), e.y(), 2.1, 2.9), ink, ink, 0);
            Fill(painter, Ellipse(e.x() - 0.6, e.y() - 1.0, 0.8, 0.8), QColor(255, 255, 255), ink, 0);
            break;
        // Happy eyes are closed arcs bulging upwards, with no white or pupil.
        case Eyes::Happy: {
            QPainterPath arc;
            arc.moveTo(e.x() - 3.5, e.y() + 1);
            arc.quadTo(e.x(), e.y() - 4, e.x() + 3.5, e.y() + 1);
            Stroke(painter, arc, ink, 1.6);
            break;
        }
        }
    }

    // Nose.
    QPainterPath nose;
    nose.moveTo(Cx - 1.5, eyeY + 6.5);
    nose.quadTo(Cx + 0.5, eyeY + 8.5, Cx + 2, eyeY + 6.8);
    Stroke(painter, nose, Dark(look.skin, 135), 1.1);

    // mouthY comes to y 57; the mouth shapes and the moustache are all placed from it.
    const double mouthY = eyeY + 12;
    const QColor lip = female ? QColor(196, 60, 70) : QColor(150, 60, 50);
    switch (look.mouth) {
    case Mouth::Smile:
    case Mouth::SmallSmile: {
        // Smile spans ±5.5 and SmallSmile ±3.5; both bend down towards 3.5 below mouthY.
        const double w = look.mouth == Mouth::Smile ? 5.5 : 3.5;
        QPainterPath m;
        m.moveTo(Cx - w, mouthY - 1);
        m.quadTo(Cx, mouthY + 3.5, Cx + w, mouthY - 1);
        Stroke(painter, m, lip, 1.4);
        break;
    }
    case Mouth::Grin:
    case Mouth::Laugh: {
        // Laugh opens wider and deeper than Grin. For Laugh the lower lip's controls sit at mouthY
        // + 6.5, which puts the tongue centre at mouthY + 4.875.
        const double w = look.mouth == Mouth::Grin ? 5.5 : 6.5;
        const double h = look.mouth == Mouth::Grin ? 4.5 : 6.5;
        QPainterPath m;
        m.moveTo(Cx - w, mouthY - 1.5);
        m.quadTo(Cx, mouthY - 0.5, Cx + w, mouthY - 1.5);
        m.cubicTo(Cx + w * 0.8, mouthY + h, Cx - w * 0.8, mouthY + h, Cx - w, mouthY - 1.5);
        m.closeSubpath();
        Fill(painter, m, QColor(150, 36, 44), QColor(110, 30, 30), 1);
        // The teeth and tongue are clipped to the mouth outline, so the full-width teeth rectangle
        // shows only inside it. restore drops the clip again before the beard and glasses are
        // drawn.
        painter.save();
        painter.setClipPath(m);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255));
        painter.drawRect(QRectF(Cx - w, mouthY - 3, 2 * w, 2.6));
        painter.setBrush(QColor(240, 120, 130));
        painter.drawEllipse(QPointF(Cx, mouthY + h * 0.75), w * 0.5, h * 0.35);
        painter.restore();
        break;
    }
    }

    // Grandpa gets near-white whiskers; every other look gets a slightly darker shade of its hair
    // colour.
    const QColor whisker = look.hair == Hair::Grandpa ? QColor(236, 236, 232) : Dark(look.hairColour, 110);
    if (look.beard) {
        QPainterPath jaw;
        jaw.moveTo(Cx - Rx + 1, Cy + 2);
        // The jaw band lies between an outer curve near the chin and an inner curve higher up,
        // both ending at Cy + 2 on the sides of the face.
        jaw.cubicTo(Cx - Rx + 2, Cy + Ry + 1, Cx + Rx - 2, Cy + Ry + 1, Cx + Rx - 1, Cy + 2);
        jaw.cubicTo(Cx + Rx - 5, Cy + Ry - 6, Cx - Rx + 5, Cy + Ry - 6, Cx - Rx + 1, Cy + 2);
        QColor stubble = whisker;
        // Stubble is translucent (alpha 150) so the skin shows through, except for Grandpa's full
        // white beard.
        stubble.setAlpha(look.hair == Hair::Grandpa ? 255 : 150);
        Fill(painter, jaw, stubble, Qt::transparent, 0);
    }
    if (look.moustache) {
        Fill(painter, Smooth({{Cx, mouthY - 3.2}, {Cx + 4, mouthY - 5}, {Cx + 8, mouthY - 2}, {Cx + 4, mouthY - 2.4},
                              {Cx, mouthY - 1.6}, {Cx - 4, mouthY - 2.4}, {Cx - 8, mouthY - 2}, {Cx - 4, mouthY - 5}}),
             whisker, Dark(whisker, 140), 0.8);
    }
    if (look.glasses) {
        const QColor frame(60, 50, 50);
        for (double side : {-1.0, 1.0}) {
            painter.setPen(QPen(frame, 1.3));
            painter.setBrush(QColor(255, 255, 255, 50));
            // SlickedBack alone gets rectangular lenses; all other looks get 5-unit circles. The
            // alpha-50 white brush lightly tints the eyes beneath.
            if (look.hair == Hair::SlickedBack)
                painter.drawRoundedRect(QRectF(Cx + side * eyeDx - 5, eyeY - 4, 10, 8), 2, 2);
            else
                painter.drawEllipse(QPointF(Cx + side * eyeDx, eyeY), 5, 5);
        }
        QPainterPath bridge;
        bridge.moveTo(Cx - 2.5, eyeY - 1);
        bridge.quadTo(Cx, eyeY - 3, Cx + 2.5, eyeY - 1);
        Stroke(painter, bridge, frame, 1.2);
        for (double side : {-1.0, 1.0}) {
            QPainterPath arm;
            // The arms run from each lens edge to the ear, Rx - 0.5 from the centre.
            arm.moveTo(Cx + side * (eyeDx + 5), eyeY - 1);
            arm.lineTo(Cx + side * (Rx - 0.5), eyeY - 2);
            Stroke(painter, arm, frame, 1.2);
        }
    }
}

void FrontHair(QPainter& painter, const Look& look)
{
    const QColor& c = look.hairColour;
    const QColor line = Dark(c, 170);
    const QColor shine = c.lighter(135);
    // top is the head's highest point, y 22.
    const double top = Cy - Ry;
    // Front hair is painted after the face, so fringes and hats cover the forehead. Every Hair
    // value has a case here.
    switch (look.hair) {
    case Hair::SidePart: {
        Fill(painter, HairCap(2.5, Cy - 2, {{Cx + Rx + 1, Cy - 4}, {Cx + 12, Cy - 11}, {Cx, Cy - 12},
                                             {Cx - 9, Cy - 10}, {Cx - 14, Cy - 12}, {Cx - Rx - 1, Cy - 3}}),
             c, line);
        QPainterPath part;
        part.moveTo(Cx - 7, top - 1);
        part.quadTo(Cx - 9, top + 4, Cx - 10, top + 10);
        Stroke(painter, part, line, 1);
        QPainterPath gloss;
        gloss.moveTo(Cx + 2, top + 1);
        gloss.quadTo(Cx + 10, top + 1, Cx + 14, top + 6);
        Stroke(painter, gloss, shine, 1.8);
        break;
    }
    case Hair::Spiky: {
        std::vector<QPointF> points;
        const int spikes = 9;
        for (int i = 0; i <= spikes * 2; ++i) {
            // Nineteen points sweep the upper half; angles π to 2π point upwards because y grows
            // downwards. Odd points sit at 1.35 times the radius as spike tips and even points at
            // 1.05. The middle point, i = 9, is a tip at Cy - 3 - 23 × 1.35 ≈ 8.95, near the top
            // of the canvas.
            const double a = Pi * (1.0 + static_cast<double>(i) / (spikes * 2));
            const double r = i % 2 ? 1.35 : 1.05;
            points.push_back({Cx + std::cos(a) * (Rx + 2) * r, Cy - 3 + std::sin(a) * (Ry + 2) * r});
        }
        // The fringe points then come back from right to left beneath the spikes, closing the
        // shape over the forehead.
        for (const QPointF& p : std::vector<QPointF>{{Cx + Rx + 1, Cy - 2}, {Cx + 12, Cy - 8}, {Cx + 8, Cy - 12},
                                                     {Cx + 3, Cy - 9}, {Cx - 2, Cy - 13}, {Cx - 6, Cy - 9},
                                                     {Cx - 11, Cy - 12}, {Cx - 14, Cy - 7}, {Cx - Rx - 1, Cy - 2}})
            points.push_back(p);
        QPainterPath path;
        path.moveTo(points.front());
        for (const QPointF& p : points)
            path.lineTo(p);
        path.closeSubpath();
        Fill(painter, path, c, line);
        QPainterPath gloss;
        gloss.moveTo(Cx - 6, top - 2);
        gloss.lineTo(Cx + 4, top - 3);
        Stroke(painter, gloss, shine, 1.6);
        break;
    }
    case Hair::Buzz: {
        Fill(painter, HairCap(0.8, Cy - 6, {{Cx + Rx - 1, Cy - 8}, {Cx + 8, Cy - 13}, {Cx - 8, Cy - 13},
                                             {Cx - Rx + 1, Cy - 8}}),
             c, line, 0.8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shine);
        for (int i = 0; i < 18; ++i) {
            // The dot positions come from fixed modular sequences rather than random numbers, so
            // every redraw produces the same pixels. For example, i = 1 gives a = 1.411π and r ≈
            // 0.836.
            const double a = Pi * (1.1 + 0.8 * ((i * 7) % 18) / 18.0);
            const double r = 0.55 + 0.4 * ((i * 5) % 7) / 7.0;
            painter.drawEllipse(QPointF(Cx + std::cos(a) * Rx * r, Cy - 3 + std::sin(a) * Ry * r), 0.6, 0.6);
        }
        break;
    }
    case Hair::Curly: {
        QPainterPath cloud;
        const std::vector<QPointF> puffs{{Cx - Rx, Cy - 4},      {Cx - Rx - 1, Cy - 12}, {Cx - Rx + 3, Cy - 20},
                                         {Cx - 10, Cy - Ry - 2}, {Cx - 2, Cy - Ry - 4},  {Cx + 7, Cy - Ry - 3},
                                         {Cx + Rx - 4, Cy - 20}, {Cx + Rx, Cy - 12},     {Cx + Rx + 0.5, Cy - 4},
                                         {Cx - 8, Cy - 12},      {Cx + 1, Cy - 13},      {Cx + 9, Cy - 12}};
        for (const QPointF& p : puffs)
            cloud.addEllipse(p, 6.5, 6.5);
        cloud.addEllipse(QPointF(Cx, Cy - 16), 14, 7);
        // The overlapping circles are merged: WindingFill plus simplified() leaves one outline, so
        // only the outer edge is stroked and not the edge of every circle.
        cloud.setFillRule(Qt::WindingFill);
        cloud = cloud.simplified();
        Fill(painter, cloud, c, line);
        // Curls go on every other puff, six of the twelve.
        for (size_t i = 0; i < puffs.size(); i += 2) {
            QPainterPath curl;
            curl.moveTo(puffs[i] + QPointF(-2.5, -1));
            curl.quadTo(puffs[i] + QPointF(0, -3.5), puffs[i] + QPointF(2.5, -1));
            Stroke(painter, curl, c.lighter(125), 0.9);
        }
        break;
    }
    case Hair::Cap: {
        Fill(painter, HairCap(1.5, Cy - 1, {{Cx + Rx, Cy - 2}, {Cx + Rx - 3, Cy - 8}, {Cx - Rx + 3, Cy - 8},
                                             {Cx - Rx, Cy - 2}}),
             c, line);
        QPainterPath dome;
        dome.moveTo(Cx - Rx - 2.5, Cy - 9);
        // The crown reaches 2.5 beyond the head on each side, with control points 10 above the
        // head top. Its lower edge is a shallow curve back to the start.
        dome.cubicTo(Cx - Rx - 2, top - 10, Cx + Rx + 2, top - 10, Cx + Rx + 2.5, Cy - 9);
        dome.quadTo(Cx, Cy - 13, Cx - Rx - 2.5, Cy - 9);
        QLinearGradient capFill(0, top - 6, 0, Cy - 9);
        capFill.setColorAt(0, look.accent.lighter(125));
        capFill.setColorAt(1, look.accent);
        painter.setPen(QPen(Dark(look.accent, 170), 1.2));
        painter.setBrush(capFill);
        painter.drawPath(dome);
        // The peak reaches Cx + 30 on the right only, so it points sideways.
        Fill(painter, Smooth({{Cx - 15, Cy - 11}, {Cx + 2, Cy - 14}, {Cx + 28, Cy - 12}, {Cx + 30, Cy - 8},
                              {Cx + 4, Cy - 8}, {Cx - 15, Cy - 8}}),
             Dark(look.accent, 125), Dark(look.accent, 180));
        // A button on top of the crown, then a cream badge with an accent dot on the front.
        Fill(painter, Ellipse(Cx, top - 3.5, 2, 1.4), Dark(look.accent, 130), Dark(look.accent, 180), 0.6);
        Fill(painter, Ellipse(Cx, top + 1.5, 3.2, 3.2), QColor(255, 246, 220), Dark(look.accent, 150), 0.6);
        Fill(painter, Ellipse(Cx, top + 1.5, 1.4, 1.4), look.accent, look.accent, 0);
        break;
    }
    case Hair::Grandpa: {
        // Grandpa has only side tufts. The bald crown is shown by a lighter skin highlight and a
        // forehead wrinkle.
        for (double side : {-1.0, 1.0}) {
            QPainterPath tuft;
            tuft.moveTo(Cx + side * (Rx - 5), Cy - 14);
            tuft.quadTo(Cx + side * (Rx + 3), Cy - 14, Cx + side * (Rx + 2.5), Cy - 5);
            tuft.lineTo(Cx + side * (Rx + 4), Cy - 3);
            tuft.lineTo(Cx + side * (Rx + 1), Cy - 2.5);
            tuft.lineTo(Cx + side * (Rx + 1.5), Cy + 0.5);
            tuft.quadTo(Cx + side * (Rx - 1.5), Cy - 4, Cx + side * (Rx - 2), Cy - 9);
            tuft.quadTo(Cx + side * (Rx - 4), Cy - 12, Cx + side * (Rx - 5), Cy - 14);
            Fill(painter, tuft, c, Dark(c, 140), 1);
        }
        QPainterPath shineTop;
        shineTop.moveTo(Cx - 8, top + 4);
        shineTop.quadTo(Cx - 3, top + 1.5, Cx + 2, top + 2.5);
        Stroke(painter, shineTop, look.skin.lighter(118), 2);
        QPainterPath wrinkle;
        wrinkle.moveTo(Cx - 6, top + 9);
        wrinkle.quadTo(Cx, top + 7.5, Cx + 6, top + 9);
        Stroke(painter, wrinkle, Dark(look.skin, 118), 0.9);
        break;
    }
    case Hair::Fringe: {
        Fill(painter, HairCap(2.5, Cy + 6, {{Cx + Rx + 2, Cy + 6}, {Cx + Rx - 2, Cy - 4}, {Cx + 11, Cy - 5},
                                             {Cx + 6, Cy - 9}, {Cx + 1, Cy - 5}, {Cx - 4, Cy - 9}, {Cx - 9, Cy - 5},
                                             {Cx - 14, Cy - 8}, {Cx - Rx + 1, Cy - 3}, {Cx - Rx - 2, Cy + 6}}),
             c, line);
        QPainterPath gloss;
        gloss.moveTo(Cx - 10, top + 1);
        gloss.quadTo(Cx - 2, top - 2, Cx + 8, top);
        Stroke(painter, gloss, shine, 1.8);
        break;
    }
    case Hair::SlickedBack: {
        Fill(painter, HairCap(2.5, Cy - 3, {{Cx + Rx + 1, Cy - 4}, {Cx + Rx - 3, Cy - 12}, {Cx + 6, Cy - 15},
                                             {Cx - 6, Cy - 15}, {Cx - Rx + 3, Cy - 12}, {Cx - Rx - 1, Cy - 4}}),
             c, line);
        // Three comb lines start at the hairline and spread outwards, to 1.3 and then 1.6 times
        // their offset, as they rise.
        for (double dx : {-6.0, 0.0, 6.0}) {
            QPainterPath comb;
            comb.moveTo(Cx + dx, Cy - 14.5);
            comb.quadTo(Cx + dx * 1.3, top + 1, Cx + dx * 1.6, top - 1);
            Stroke(painter, comb, shine, 1);
        }
        break;
    }
    case Hair::Quiff: {
        QPainterPath path;
        path.moveTo(Cx - Rx - 1, Cy - 3);
        // The outline climbs from the left temple to a crest 10 above the head top, curls back to
        // Cx + 12 and comes down the right side, then closes along a hairline arch.
        path.cubicTo(Cx - Rx - 3, top - 2, Cx - 8, top - 9, Cx + 4, top - 10);
        path.cubicTo(Cx + 16, top - 11, Cx + 22, top - 4, Cx + 12, top + 1);
        path.cubicTo(Cx + Rx + 2, top + 2, Cx + Rx + 2, Cy - 8, Cx + Rx + 1, Cy - 3);
        path.lineTo(Cx + Rx - 2, Cy - 10);
        path.quadTo(Cx, Cy - 14, Cx - Rx + 2, Cy - 10);
        path.closeSubpath();
        Fill(painter, path, c, line);
        QPainterPath wave;
        wave.moveTo(Cx - 8, top - 3);
        wave.cubicTo(Cx - 2, top - 8, Cx + 10, top - 8, Cx + 12, top - 3);
        Stroke(painter, wave, shine, 1.6);
        break;
    }
    case Hair::Headband: {
        std::vector<QPointF> fringe{{Cx + Rx + 1, Cy - 3}, {Cx + 13, Cy - 8}, {Cx + 9, Cy - 11}, {Cx + 4, Cy - 8},
                                    {Cx, Cy - 12},         {Cx - 5, Cy - 8},  {Cx - 10, Cy - 11},
                                    {Cx - 14, Cy - 7},     {Cx - Rx - 1, Cy - 3}};
        Fill(painter, HairCap(3.5, Cy - 2, fringe), c, line);
        // Tufts above the band.
        for (double dx : {-10.0, -2.0, 7.0})
            Fill(painter, Smooth({{Cx + dx - 4, top + 2}, {Cx + dx - 1, top - 8}, {Cx + dx + 4, top + 1}}), c, line,
                 1);
        // Stroking the same curve twice, first 6.4 wide in a dark shade and then 4.4 wide in the
        // accent colour, leaves a one-unit dark edge on each side of the band.
        QPainterPath band;
        band.moveTo(Cx - Rx - 2, Cy - 10);
        band.quadTo(Cx, Cy - 21, Cx + Rx + 2, Cy - 10);
        Stroke(painter, band, Dark(look.accent, 170), 6.4);
        Stroke(painter, band, look.accent, 4.4);
        break;
    }
    case Hair::LongStraight: {
        // The long hair's cap runs down to Cy + 14 on both sides, covering the face edge over the
        // back hair drawn earlier.
        Fill(painter, HairCap(3, Cy + 14, {{Cx + Rx + 3, Cy + 14}, {Cx + Rx - 1, Cy + 8}, {Cx + Rx - 2, Cy - 6},
                                            {Cx - Rx + 2, Cy - 6}, {Cx - Rx + 1, Cy + 8}, {Cx - Rx - 3, Cy + 14}}),
             c, line);
        QPainterPath gloss;
        gloss.moveTo(Cx - 11, top + 1);
        gloss.quadTo(Cx - 2, top - 3, Cx + 10, top + 1);
        Stroke(painter, gloss, shine, 2);
        break;
    }
    case Hair::Ponytail: {
        Fill(painter, HairCap(3, Cy + 2, {{Cx + Rx + 2, Cy + 2}, {Cx + Rx - 1, Cy - 8}, {Cx + 4, Cy - 12},
                                           {Cx - 6, Cy - 8},       {Cx - 14, Cy - 4}, {Cx - Rx - 1, Cy + 4}}),
             c, line);
        // The accent bobble sits at the top right, where the ponytail from BackHair leaves the
        // head.
        Fill(painter, Ellipse(Cx + Rx + 1, Cy - Ry + 3, 3, 3), look.accent, Dark(look.accent), 0.8);
        QPainterPath gloss;
        gloss.moveTo(Cx - 8, top + 1);
        gloss.quadTo(Cx + 1, top - 2, Cx + 10, top + 1);
        Stroke(painter, gloss, shine, 1.8);
        break;
    }
    case Hair::Bob: {
        Fill(painter, HairCap(3.5, Cy + 14, {{Cx + Rx + 4, Cy + 14}, {Cx + Rx, Cy + 12}, {Cx + Rx - 2, Cy - 4},
                                              {Cx + 8, Cy - 7},       {Cx - 4, Cy - 6}, {Cx - 12, Cy - 7},
                                              {Cx - Rx + 2, Cy - 4},  {Cx - Rx, Cy + 12}, {Cx - Rx - 4, Cy + 14}}),
             c, line);
        QPainterPath gloss;
        gloss.moveTo(Cx - 12, top + 2);
        gloss.quadTo(Cx, top - 3, Cx + 12, top + 2);
        Stroke(painter, gloss, shine, 2);
        break;
    }
    case Hair::Buns: {
        Fill(painter, HairCap(2.5, Cy - 2, {{Cx + Rx + 1, Cy - 2}, {Cx + Rx - 3, Cy - 8}, {Cx + 10, Cy - 8},
                                             {Cx + 5, Cy - 6},      {Cx, Cy - 8},       {Cx - 5, Cy - 6},
                                             {Cx - 10, Cy - 8},     {Cx - Rx + 3, Cy - 8}, {Cx - Rx - 1, Cy - 2}}),
             c, line);
        for (double side : {-1.0, 1.0})
            Fill(painter, Ellipse(Cx + side * 9, Cy - Ry - 1, 2.6, 1.6), look.accent, Dark(look.accent), 0.6);
        break;
    }
    case Hair::Braids: {
        // The braids are drawn before the cap so that it covers their tops. Each side has five
        // ellipses stepping down 6 units from Cy + 4 and out 0.6 each time while narrowing by
        // 0.25, ending with an accent tie at Cy + 31.
        for (double side : {-1.0, 1.0}) {
            for (int i = 0; i < 5; ++i) {
                const double y = Cy + 4 + i * 6;
                Fill(painter, Ellipse(Cx + side * (Rx + 3 + i * 0.6), y, 4 - i * 0.25, 3.6), c, line, 1);
            }
            Fill(painter, Ellipse(Cx + side * (Rx + 6), Cy + 31, 2.4, 1.6), look.accent, Dark(look.accent), 0.6);
        }
        Fill(painter, HairCap(2.5, Cy + 4, {{Cx + Rx + 3, Cy + 4}, {Cx + Rx, Cy - 6}, {Cx + 10, Cy - 9},
                                             {Cx + 1, Cy - 7},      {Cx - 6, Cy - 10}, {Cx - Rx + 1, Cy - 6},
                                             {Cx - Rx - 3, Cy + 4}}),
             c, line);
        QPainterPath part;
        part.moveTo(Cx, top - 2.5);
        part.lineTo(Cx, top + 4);
        Stroke(painter, part, line, 1);
        break;
    }
    case Hair::Wavy: {
        Fill(painter, HairCap(3, Cy + 12, {{Cx + Rx + 3, Cy + 12}, {Cx + Rx - 2, Cy + 2}, {Cx + Rx - 4, Cy - 8},
                                            {Cx + 6, Cy - 12},      {Cx - 4, Cy - 8},  {Cx - 10, Cy - 11},
                                            {Cx - Rx + 2, Cy - 6},  {Cx - Rx - 1, Cy + 4}, {Cx - Rx - 3, Cy + 12}}),
             c, line);
        for (double side : {-1.0, 1.0}) {
            QPainterPath wave;
            wave.moveTo(Cx + side * (Rx + 4), Cy + 8);
            wave.quadTo(Cx + side * (Rx + 8), Cy + 16, Cx + side * (Rx + 4), Cy + 24);
            Stroke(painter, wave, shine, 1.2);
        }
        break;
    }
    case Hair::Pixie: {
        Fill(painter, HairCap(2.5, Cy + 2, {{Cx + Rx + 2, Cy + 2}, {Cx + Rx - 1, Cy - 6}, {Cx + 8, Cy - 10},
                                             {Cx + 2, Cy - 7},      {Cx - 6, Cy - 6},  {Cx - 12, Cy - 3},
                                             {Cx - 15, Cy - 1},     {Cx - Rx - 1, Cy + 2}}),
             c, line);
        for (double dy : {0.0, 4.0}) {
            QPainterPath strand;
            strand.moveTo(Cx + 12, top + 2 + dy);
            strand.quadTo(Cx, top + 3 + dy, Cx - 12, Cy - 5 + dy * 0.5);
            Stroke(painter, strand, shine, 1);
        }
        for (double side : {-1.0, 1.0})
            Fill(painter, Smooth({{Cx + side * (Rx + 1.5), Cy - 4}, {Cx + side * (Rx + 2.5), Cy + 4},
                                  {Cx + side * (Rx - 1), Cy + 1}}),
                 c, line, 1);
        break;
    }
    case Hair::SideSwept: {
        Fill(painter, HairCap(3, Cy + 8, {{Cx + Rx + 3, Cy + 8}, {Cx + Rx - 1, Cy - 2}, {Cx + 12, Cy - 9},
                                           {Cx, Cy - 11},         {Cx - 9, Cy - 12}, {Cx - Rx + 2, Cy - 9},
                                           {Cx - Rx - 2, Cy}}),
             c, line);
        // A plum blossom pin.
        const QPointF pin(Cx + Rx - 1, Cy - 13);
        for (int i = 0; i < 5; ++i) {
            // Five petals at 72° steps, starting straight up (-90°) and 3.1 from the pin centre;
            // the gold centre is drawn last, over them.
            const double a = i * 2 * Pi / 5 - Pi / 2;
            Fill(painter, Ellipse(pin.x() + std::cos(a) * 3.1, pin.y() + std::sin(a) * 3.1, 2.5, 2.5), look.accent,
                 Dark(look.accent), 0.7);
        }
        Fill(painter, Ellipse(pin.x(), pin.y(), 1.6, 1.6), QColor(255, 220, 90), QColor(180, 120, 20), 0.6);
        break;
    }
    case Hair::GrannyBun: {
        Fill(painter, HairCap(2.5, Cy - 2, {{Cx + Rx + 1, Cy - 2}, {Cx + Rx - 2, Cy - 10}, {Cx + 6, Cy - 13},
                                             {Cx, Cy - 11},         {Cx - 6, Cy - 13}, {Cx - Rx + 2, Cy - 10},
                                             {Cx - Rx - 1, Cy - 2}}),
             c, Dark(c, 140));
        for (double dx : {-8.0, 8.0}) {
            QPainterPath strand;
            strand.moveTo(Cx + dx * 0.2, top - 1);
            strand.quadTo(Cx + dx, top, Cx + dx * 1.6, Cy - 9);
            Stroke(painter, strand, Dark(c, 118), 0.9);
        }
        // A jade hairpin through the bun.
        QPainterPath stick;
        // The hairpin crosses the bun drawn in BackHair, from the upper left to the right of the
        // crown.
        stick.moveTo(Cx - 13, top - 8);
        stick.lineTo(Cx + 12, top - 1);
        Stroke(painter, stick, look.accent, 1.8);
        break;
    }
    case Hair::Beret: {
        Fill(painter, HairCap(3, Cy + 10, {{Cx + Rx + 3, Cy + 10}, {Cx + Rx - 1, Cy}, {Cx + Rx - 3, Cy - 8},
                                            {Cx + 4, Cy - 9},       {Cx - 8, Cy - 6}, {Cx - Rx + 2, Cy - 4},
                                            {Cx - Rx - 3, Cy + 10}}),
             c, line);
        QPainterPath beret;
        beret.addEllipse(QPointF(Cx - 3, top + 1), Rx + 5, 8.5);
        QLinearGradient fill(0, top - 8, 0, top + 9);
        fill.setColorAt(0, look.accent.lighter(125));
        fill.setColorAt(1, look.accent.darker(110));
        painter.setPen(QPen(Dark(look.accent, 170), 1.2));
        painter.setBrush(fill);
        // The beret is tilted -10° about its own centre: translate there, rotate, then translate
        // back. save and restore keep the rotation from reaching the stalk and any later drawing.
        painter.save();
        painter.translate(Cx - 3, top + 1);
        painter.rotate(-10);
        painter.translate(-(Cx - 3), -(top + 1));
        painter.drawPath(beret);
        painter.restore();
        // The stalk is drawn after restore, so it stays upright.
        Fill(painter, Ellipse(Cx - 2, top - 8, 1.8, 2.2), Dark(look.accent, 120), Dark(look.accent, 170), 0.8);
        break;
    }
    }
}

QImage DrawPortrait(const Look& look)
{
    QImage image = drawing::Canvas(Width, Height, look.backBottom);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // The call order is the stacking order, so moving a call changes what covers what; FrontHair
    // before Face, for instance, would hide the fringes under the skin.
    Background(painter, look);
    BackHair(painter, look);
    Body(painter, look);
    Ears(painter, look);
    Face(painter, look);
    FrontHair(painter, look);
    // A thin frame so the stretched avatar keeps a clean edge.
    painter.setPen(QPen(Dark(look.backBottom, 140), 1));
    painter.setBrush(Qt::NoBrush);
    // Offsetting by half a unit puts the one-wide line on pixel centres, so it covers exactly the
    // outermost ring of pixels.
    painter.drawRect(QRectF(0.5, 0.5, Width - 1, Height - 1));
    return image;
}

// Skin tones from fair to deep.
const QColor SkinA(255, 228, 204);
const QColor SkinB(250, 214, 180);
const QColor SkinC(238, 196, 156);
const QColor SkinD(214, 164, 120);
const QColor SkinE(182, 128, 90);

std::array<Look, 20> Looks()
{
    using H = Hair;
    using E = Eyes;
    using M = Mouth;
    using C = Collar;
    // The first ten entries use the ten styles before LongStraight and the last ten use the rest.
    // This matches both the i < 10 split in AddPortraitPictures and Face's female test.
    std::array<Look, 20> looks{{
        // Men.
        {H::SidePart, QColor(40, 34, 36), SkinB, E::Round, M::Smile, QColor(52, 96, 170), C::Shirt,
         QColor(214, 232, 250), QColor(120, 164, 214), QColor(200, 40, 40)},
        {H::Spiky, QColor(120, 70, 36), SkinA, E::Round, M::Grin, QColor(226, 92, 40), C::Round,
         QColor(255, 236, 200), QColor(236, 170, 90), QColor(200, 40, 40)},
        {H::Buzz, QColor(50, 44, 42), SkinD, E::Dot, M::Laugh, QColor(60, 130, 80), C::Vneck, QColor(220, 244, 214),
         QColor(120, 180, 120), QColor(200, 40, 40), false, false, true},
        {H::Curly, QColor(70, 44, 30), SkinE, E::Round, M::Grin, QColor(240, 190, 40), C::Hoodie,
         QColor(250, 240, 200), QColor(210, 170, 80), QColor(200, 40, 40)},
        {H::Cap, QColor(44, 36, 32), SkinC, E::Dot, M::Grin, QColor(40, 60, 90), C::Round, QColor(230, 230, 240),
         QColor(150, 156, 186), QColor(206, 38, 40)},
        {H::Grandpa, QColor(214, 214, 210), SkinC, E::Happy, M::Smile, QColor(150, 40, 36), C::Mandarin,
         QColor(252, 226, 200), QColor(214, 140, 100), QColor(236, 190, 70), true, false, false, true},
        {H::Fringe, QColor(200, 100, 36), SkinA, E::Round, M::SmallSmile, QColor(96, 70, 160), C::Hoodie,
         QColor(230, 220, 250), QColor(150, 130, 210), QColor(200, 40, 40)},
        {H::SlickedBack, QColor(30, 28, 34), SkinB, E::Dot, M::Smile, QColor(58, 60, 70), C::Tie,
         QColor(226, 228, 232), QColor(140, 146, 160), QColor(180, 30, 40), true},
        {H::Quiff, QColor(232, 196, 92), SkinA, E::Round, M::Grin, QColor(30, 150, 160), C::Vneck,
         QColor(210, 246, 244), QColor(90, 190, 190), QColor(200, 40, 40)},
        {H::Headband, QColor(36, 30, 30), SkinD, E::Happy, M::Laugh, QColor(250, 250, 250), C::Round,
         QColor(255, 226, 220), QColor(230, 130, 120), QColor(214, 36, 40), false, false, false, false},
        // Women.
        {H::LongStraight, QColor(34, 28, 34), SkinA, E::Lashes, M::Smile, QColor(220, 70, 110), C::Round,
         QColor(255, 228, 236), QColor(236, 150, 180), QColor(220, 70, 110), false, true},
        {H::Ponytail, QColor(130, 76, 40), SkinB, E::Lashes, M::Grin, QColor(90, 170, 220), C::Vneck,
         QColor(222, 240, 255), QColor(130, 186, 236), QColor(240, 90, 120), false, true},
        {H::Bob, QColor(120, 40, 30), SkinA, E::Round, M::SmallSmile, QColor(240, 200, 60), C::Shirt,
         QColor(255, 246, 214), QColor(236, 200, 110), QColor(200, 40, 40), false, true},
        {H::Buns, QColor(30, 26, 30), SkinB, E::Happy, M::Laugh, QColor(210, 40, 40), C::Mandarin,
         QColor(255, 232, 214), QColor(240, 150, 120), QColor(246, 200, 70), false, true},
        {H::Braids, QColor(90, 56, 32), SkinC, E::Lashes, M::Smile, QColor(90, 150, 80), C::Round,
         QColor(236, 250, 220), QColor(160, 206, 130), QColor(230, 70, 80), false, true},
        {H::Wavy, QColor(196, 140, 80), SkinA, E::Lashes, M::Grin, QColor(130, 80, 170), C::Vneck,
         QColor(240, 226, 252), QColor(180, 146, 220), QColor(120, 200, 220), false, true, false, false, true},
        {H::Pixie, QColor(96, 44, 70), SkinD, E::Round, M::Grin, QColor(240, 120, 60), C::Round,
         QColor(255, 236, 214), QColor(242, 170, 120), QColor(60, 160, 200), false, true, false, false, true},
        {H::SideSwept, QColor(40, 30, 30), SkinB, E::Lashes, M::SmallSmile, QColor(30, 120, 130), C::Mandarin,
         QColor(214, 240, 236), QColor(110, 186, 180), QColor(240, 110, 150), false, true},
        {H::GrannyBun, QColor(206, 206, 206), SkinC, E::Happy, M::Smile, QColor(120, 60, 110), C::Shawl,
         QColor(250, 236, 246), QColor(206, 160, 196), QColor(80, 170, 120), true, true},
        {H::Beret, QColor(186, 70, 40), SkinE, E::Lashes, M::Grin, QColor(60, 70, 130), C::Round,
         QColor(255, 232, 222), QColor(226, 150, 150), QColor(200, 40, 60), false, true, false, false, true},
    }};
    return looks;
}

} // namespace

void AddPortraitPictures(PictureCatalog& catalog)
{
    const std::array<Look, 20> looks = Looks();
    for (int i = 0; i < 20; ++i) {
        const Look look = looks[static_cast<size_t>(i)];
        const bool male = i < 10;
        // i = 0..9 map to ids 191..200 and i = 10..19 to ids 401..410. The number in the label is
        // i % 10 + 1, so it runs 1..10 in each half.
        const int id = male ? 191 + i : 401 + i - 10;
        // The lambda captures its own copy of the look, so the portrait can be drawn after this
        // loop has ended.
        catalog.addStill(id, QStringLiteral("%1头像%2").arg(male ? QStringLiteral("男") : QStringLiteral("女")).arg(i % 10 + 1),
                         [look] { return DrawPortrait(look); });
    }
}
