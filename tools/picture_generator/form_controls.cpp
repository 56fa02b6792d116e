/*
 * Paints the fixed pictures of the table forms: lacquer plaques with dark wells that other text is
 * written over, a speech bubble, a win backdrop, a compass, a clock, frames for video and web
 * content, small buttons and a hand cursor. Every Draw function makes its own transparent canvas
 * of a fixed size (DrawNameBar takes its width), paints back to front with one painter, ends the
 * painter and returns the image. They share no state and can run in any order. Shared looks come
 * from the formkit helpers and drawing panels, while the local Plaque, Polar and TileBack cover
 * shapes used more than once.
 */
#include "form_parts.h"

#include "drawing.h"
#include "form_kit.h"
#include "tile_faces.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

using namespace formkit;

namespace forms {

namespace {

// A small lacquer plaque with a gold edge; most table plates use it.
void Plaque(QPainter& painter, const QRectF& box, double radius, int seed)
{
    // Layers go bottom to top: the shadow first, so the plate hides all of it but its offset, then
    // the textured lacquer, the sheen and the gold trim. The texture size runs from the canvas
    // origin to the box's far corner plus 2 px, not the box's own size. Each plaque passes its own
    // seed (91, 101, 111, 121).
    const QPainterPath shape = RoundedPath(box, radius);
    DropShadow(painter, shape, QPointF(0, 1), 1.5, 90);
    FillTextured(painter, shape, LacquerTexture(QSize(int(box.right()) + 2, int(box.bottom()) + 2), seed));
    Sheen(painter, shape);
    GoldTrim(painter, shape, 1.2);
}

QPointF Polar(QPointF centre, double radius, double angle)
{
    // Angles run clockwise from straight up in screen coordinates: angle 0 points up, and
    // Polar((40, 40), 10, pi/2) is (50, 40).
    return QPointF(centre.x() + radius * std::sin(angle), centre.y() - radius * std::cos(angle));
}

void TileBack(QPainter& painter, const QRectF& box)
{
    // Lying face down: the green back with the ivory layer at its front edge.
    const double edge = box.height() * 0.16;
    // The whole box is painted ivory first. The green back then covers all but the bottom 16 %,
    // leaving that strip as the ivory edge; on a 48 px tile the strip is about 7.7 px.
    drawing::Panel(painter, box, 4, IvoryLight, IvoryDark, QColor(70, 70, 60), 1);
    drawing::Panel(painter, box.adjusted(0, 0, 0, -edge), 4, TileBackLight, TileBackDark, QColor(70, 70, 60), 1);
    painter.setPen(QPen(TileBackLight.lighter(125), 1));
    painter.setBrush(Qt::NoBrush);
    // A lighter line runs 3.5 px inside the green part; the half-pixel insets put the 1 px pen on
    // pixel centres.
    painter.drawRoundedRect(box.adjusted(3.5, 3.5, -3.5, -edge - 3.5), 3, 3);
}

// The arrow of a pointing hand, drawn in a 32 x 32 box with the fingertip
// at (9, 1).
QPainterPath HandOutline()
{
    QPainterPath hand;
    hand.moveTo(7, 3);
    // At its midpoint this curve reaches (9, 1.125), the fingertip.
    hand.cubicTo(7, 0.5, 11, 0.5, 11, 3);
    hand.lineTo(11, 12);
    hand.cubicTo(11.5, 10, 15, 10, 15, 12.5);
    hand.cubicTo(15.5, 10.5, 19, 10.5, 19, 13.5);
    hand.cubicTo(19.5, 12, 23, 12, 23, 14.5);
    hand.lineTo(23, 21);
    hand.cubicTo(23, 25, 21, 27, 20, 29);
    hand.lineTo(10, 29);
    hand.cubicTo(8, 26, 5, 22, 2.5, 18.5);
    hand.cubicTo(1.2, 16.5, 3.5, 14.5, 5.5, 16);
    hand.lineTo(7, 17.5);
    hand.closeSubpath();
    return hand;
}

} // namespace

QImage DrawWordBubble(BubbleSeat seat)
{
    // The word picture lands at 17 % / 24 % of the bubble (52 x 30 at
    // (13.6, 15.4)); the body keeps that place clear, the tail points to
    // the seat.
    QImage image = drawing::Canvas(80, 64);
    QPainter painter(&image);
    drawing::Prepare(painter);
    QPainterPath body;
    QPainterPath tail;
    // Only Left and Top have their own layouts. Any other seat takes the default, an exact mirror
    // of Left about x 40: the body runs from 2 to 71 and the tail reaches out to x 79 on the
    // right.
    switch (seat) {
    case BubbleSeat::Left:
        body = RoundedPath(QRectF(9, 5, 69, 53), 16);
        // The tail runs through two quadratic curves from inside the body out to a point at the
        // canvas edge and back inside; closeSubpath below joins its ends.
        tail.moveTo(14, 14);
        tail.quadTo(6, 12, 1, 8);
        tail.quadTo(7, 20, 11, 28);
        break;
    case BubbleSeat::Top:
        body = RoundedPath(QRectF(2, 9, 76, 51), 16);
        tail.moveTo(16, 14);
        tail.quadTo(16, 6, 12, 1);
        tail.quadTo(24, 6, 32, 11);
        break;
    default:
        body = RoundedPath(QRectF(2, 5, 69, 53), 16);
        tail.moveTo(66, 14);
        tail.quadTo(74, 12, 79, 8);
        tail.quadTo(73, 20, 69, 28);
        break;
    }
    tail.closeSubpath();
    // The shapes are united and simplified so the single stroke below outlines one shape, with no
    // seam where the tail joins the body.
    const QPainterPath shape = body.united(tail).simplified();
    DropShadow(painter, shape, QPointF(1, 2), 2, 70);
    // The gradient spans the whole 64 px canvas whatever the seat, so every layout is shaded the
    // same way.
    QLinearGradient fill(0, 0, 0, 64);
    fill.setColorAt(0, QColor(255, 255, 250));
    fill.setColorAt(1, QColor(232, 238, 246));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(60, 72, 96), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(shape);
    painter.end();
    return image;
}

QImage DrawWinBackdrop()
{
    // A burst of light behind the win animation; it stays until the next
    // hand, so it is calm: soft rays and a gold ring, clear at the edge.
    QImage image = drawing::Canvas(225, 225);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QPointF c(112.5, 112.5);
    // There are 24 rays, each 0.56 of its 15-degree slot (about 8.4 degrees) and centred on the
    // slot, with gaps between. Even rays use alpha 150 and odd ones 90, so neighbours alternate.
    for (int k = 0; k < 24; ++k) {
        const double a0 = (k - 0.28) * 2 * std::numbers::pi / 24;
        const double a1 = (k + 0.28) * 2 * std::numbers::pi / 24;
        QPainterPath ray;
        ray.moveTo(c);
        ray.lineTo(Polar(c, 110, a0));
        ray.lineTo(Polar(c, 110, a1));
        ray.closeSubpath();
        // Each ray fades to clear at radius 110, 2.5 px short of the canvas half-width.
        QRadialGradient fade(c, 110);
        fade.setColorAt(0, QColor(255, 236, 150, k % 2 == 0 ? 150 : 90));
        fade.setColorAt(1, QColor(255, 200, 80, 0));
        painter.fillPath(ray, fade);
    }
    // The glow is painted over the rays and is clear by radius 90.
    QRadialGradient glow(c, 90);
    glow.setColorAt(0, QColor(255, 250, 210, 230));
    glow.setColorAt(0.45, QColor(255, 214, 110, 150));
    glow.setColorAt(1, QColor(230, 120, 30, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(c, 90, 90);
    QPainterPath ring;
    ring.addEllipse(c, 96, 96);
    // The ring at radius 96 lies past the glow but inside the rays' reach, and is drawn at 80 %
    // opacity. Opacity returns to 1 before the painter ends.
    painter.setOpacity(0.8);
    GoldTrim(painter, ring, 2);
    painter.setOpacity(1);
    painter.end();
    return image;
}

QImage DrawWildPanel()
{
    // 74 x 130: a caption over a socket for the wild tile (36 x 56 at
    // (20, 59)).
    QImage image = drawing::Canvas(74, 130);
    QPainter painter(&image);
    drawing::Prepare(painter);
    Plaque(painter, QRectF(1, 1, 72, 127), 8, 91);
    painter.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 160), 1));
    // The rule at y 48.5 splits the caption area from the socket below.
    painter.drawLine(QPointF(10, 48.5), QPointF(64, 48.5));
    EngravedText(painter, QRectF(0, 6, 74, 40), QStringLiteral("翠宝"), drawing::SerifFont(23, true), GoldLight,
                 QColor(0, 0, 0, 200));
    Well(painter, QRectF(17, 56, 40, 62), 5, QColor(20, 8, 6), 3);
    painter.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 90), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // A 1 px pen on this 35 x 55 rectangle at half-pixel offsets covers exactly the 36 x 56 socket
    // at (20, 59) named above.
    painter.drawRoundedRect(QRectF(20.5, 59.5, 35, 55), 4, 4);
    painter.end();
    return image;
}

QImage DrawPiziTile()
{
    QImage image = drawing::Canvas(33, 49);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // Half-pixel placement inside a 33 x 49 canvas leaves room for the panels' 1 px border.
    TileBack(painter, QRectF(0.5, 0.5, 32, 48));
    painter.end();
    return image;
}

QImage DrawCompassPlate()
{
    // A bronze plate with the winds as an East seat sees them (own wind at
    // the bottom, the next seat's wind on the right).
    QImage image = drawing::Canvas(80, 79);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QPointF c(40, 39.5);
    QPainterPath disc;
    disc.addEllipse(c, 38, 38);
    DropShadow(painter, disc, QPointF(0, 1), 1.5, 100);
    // The gradient's centre sits 10 px left of and 12 px above the disc centre, so the bronze is
    // lightest toward the top left.
    QRadialGradient bronze(c - QPointF(10, 12), 50);
    bronze.setColorAt(0, QColor(120, 60, 36));
    bronze.setColorAt(1, QColor(44, 16, 10));
    painter.fillPath(disc, bronze);
    GoldTrim(painter, disc, 2);
    painter.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 120), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, 30, 30);
    // Rose.
    painter.setPen(Qt::NoPen);
    for (int k = 0; k < 8; ++k) {
        // The pi/8 offset keeps every rose point away from the wind letters at 0, 90, 180 and 270
        // degrees. Each point is a kite from the centre, 5 px to either side and 17 px out to its
        // tip, alternating alpha 200 and 130.
        const double angle = k * std::numbers::pi / 4 + std::numbers::pi / 8;
        const double length = 17;
        QPolygonF point({c, Polar(c, 5, angle - std::numbers::pi / 2), Polar(c, length, angle),
                         Polar(c, 5, angle + std::numbers::pi / 2)});
        painter.setBrush(QColor(Gold.red(), Gold.green(), Gold.blue(), k % 2 == 0 ? 200 : 130));
        painter.drawPolygon(point);
    }
    const std::array<const char*, 4> winds = {"西", "北", "东", "南"};  // top, right, bottom, left
    for (int k = 0; k < 4; ++k) {
        // k * pi/2 walks top, right, bottom, left, the order of winds. The 18 px boxes, centred 28
        // px out, straddle the 30 px ring.
        const QPointF at = Polar(c, 28, k * std::numbers::pi / 2);
        const QRectF box(at - QPointF(9, 9), QSizeF(18, 18));
        // Index 2, the bottom letter, is the own wind: it gets a red disc with a light gold edge,
        // white text and no outline. The others are light gold with a 1 px dark outline.
        const bool own = k == 2;
        if (own) {
            painter.setBrush(QColor(170, 30, 20));
            painter.setPen(QPen(GoldLight, 1));
            painter.drawEllipse(at, 9, 9);
        }
        drawing::CentredText(painter, box, QString::fromUtf8(winds[static_cast<size_t>(k)]),
                             drawing::SerifFont(14, true), own ? Qt::white : GoldLight, QColor(0, 0, 0, 160),
                             own ? 0 : 1);
    }
    painter.setBrush(GoldBrush(QRectF(c - QPointF(3, 3), QSizeF(6, 6))));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(c, 3, 3);
    painter.end();
    return image;
}

QImage DrawClockPlate()
{
    // 81 x 38: an alarm clock on the left; the green seconds are written at
    // (48, 5) 24 x 24 on the dark window to its right.
    QImage image = drawing::Canvas(81, 38);
    QPainter painter(&image);
    drawing::Prepare(painter);
    Plaque(painter, QRectF(1, 1, 79, 35), 8, 101);
    Well(painter, QRectF(45, 4, 31, 28), 5, QColor(6, 4, 3), 3);
    const QPointF c(22, 20);
    // Bells and feet.
    painter.setPen(QPen(GoldDark, 0.8));
    painter.setBrush(GoldBrush(QRectF(8, 4, 28, 28)));
    // Chord angles are in sixteenths of a degree, counter-clockwise from three o'clock. The left
    // bell spans 30 to 180 degrees and the right one 0 to 150, so each leans outward.
    painter.drawChord(QRectF(9, 3.5, 11, 11), 30 * 16, 150 * 16);
    painter.drawChord(QRectF(24, 3.5, 11, 11), 0, 150 * 16);
    painter.setPen(QPen(Gold, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(-7, 10), c + QPointF(-10, 14));
    painter.drawLine(c + QPointF(7, 10), c + QPointF(10, 14));
    // Face.
    painter.setPen(QPen(GoldDark, 0.8));
    painter.setBrush(GoldBrush(QRectF(c - QPointF(12, 12), QSizeF(24, 24))));
    painter.drawEllipse(c, 12, 12);
    painter.setBrush(IvoryLight);
    painter.drawEllipse(c, 9.2, 9.2);
    painter.setPen(QPen(QColor(60, 30, 20), 1.2));
    // k takes 0, 3, 6 and 9, so only the four quarter ticks are drawn, each from radius 7.6 to
    // 8.8.
    for (int k = 0; k < 12; k += 3)
        painter.drawLine(Polar(c, 7.6, k * std::numbers::pi / 6), Polar(c, 8.8, k * std::numbers::pi / 6));
    painter.setPen(QPen(QColor(40, 20, 10), 1.6, Qt::SolidLine, Qt::RoundCap));
    // The dark hand points straight up. The red hand, at 2.2 radians (about 126 degrees clockwise
    // from up), points to the lower right.
    painter.drawLine(c, Polar(c, 5, 0));
    painter.setPen(QPen(QColor(190, 30, 20), 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c, Polar(c, 7, 2.2));
    painter.end();
    return image;
}

QImage DrawMultiplierPlate(const QString& word)
{
    // 80 x 29: the word on the left; the green number is written from x 56
    // on the dark window to the right.
    QImage image = drawing::Canvas(80, 29);
    QPainter painter(&image);
    drawing::Prepare(painter);
    Plaque(painter, QRectF(1, 1, 78, 26), 6, 111);
    // The well begins at x 53, 3 px before the number's x 56, and the word gets the 50 px from x 3
    // up to it.
    Well(painter, QRectF(53, 3.5, 24, 22), 4, QColor(6, 4, 3), 3);
    EngravedText(painter, QRectF(3, 0, 50, 28), word, drawing::SansFont(14, true), GoldLight, QColor(0, 0, 0, 200));
    painter.end();
    return image;
}

QImage DrawDealerPlate()
{
    // About 70 x 30: "庄家" in the left 36 px, the wind letter goes at x 39.
    QImage image = drawing::Canvas(70, 30);
    QPainter painter(&image);
    drawing::Prepare(painter);
    Plaque(painter, QRectF(1, 1, 68, 27), 6, 121);
    const QRectF seal(4, 4, 32, 21);
    drawing::Panel(painter, seal, 4, QColor(214, 50, 34), QColor(150, 22, 14), GoldLight, 1);
    drawing::CentredText(painter, seal, QStringLiteral("庄家"), drawing::SansFont(13, true), GoldLight,
                         QColor(90, 10, 6), 1);
    // The well from x 39 to 66 stays empty for the wind letter.
    Well(painter, QRectF(39, 4, 27, 21), 4, QColor(14, 6, 4), 3);
    painter.end();
    return image;
}

QImage DrawReadyMark()
{
    // About 50 x 40: a gold badge with a tick and "准备".
    QImage image = drawing::Canvas(50, 40);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF badge(2, 3, 46, 33);
    const QPainterPath shape = RoundedPath(badge, 9);
    DropShadow(painter, shape, QPointF(0, 1.5), 2, 110);
    QLinearGradient fill(badge.topLeft(), badge.bottomLeft());
    fill.setColorAt(0, QColor(255, 236, 150));
    fill.setColorAt(0.5, QColor(236, 180, 60));
    fill.setColorAt(1, QColor(186, 120, 30));
    painter.fillPath(shape, fill);
    painter.setPen(QPen(QColor(120, 60, 10), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.setPen(QPen(QColor(255, 250, 220, 150), 1));
    painter.drawRoundedRect(badge.adjusted(2, 2, -2, -2), 7, 7);
    // The text fills the lower part of the badge (y 14 to 34). The tick, drawn last, sits above it
    // with its lowest corner at (23, 14).
    drawing::CentredText(painter, QRectF(2, 14, 46, 20), QStringLiteral("准备"), drawing::SansFont(15, true),
                         QColor(150, 20, 12));
    painter.setPen(QPen(QColor(30, 130, 50), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(18.5, 9.5), QPointF(23, 14), QPointF(32, 6)}));
    painter.end();
    return image;
}

QImage DrawWebFrame()
{
    // 82 x 80; the web page covers it from (2, 2) once it loads.
    QImage image = drawing::Canvas(82, 80);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF whole(0, 0, 82, 80);
    FillTextured(painter, RoundedPath(whole, 0), LacquerTexture(image.size(), 131));
    Sheen(painter, RoundedPath(whole, 0));
    GoldTrim(painter, whole.adjusted(1.5, 1.5, -1.5, -1.5), 4, 1.4);
    // A red-dragon tile as the house mark.
    const QRectF tile(27, 12, 28, 38);
    drawing::Panel(painter, tile, 4, TileBackLight, TileBackDark, QColor(30, 40, 30), 1);
    // The ivory face is 5 px shorter than the green panel under it, leaving a 5 px green base.
    const QRectF face(tile.left(), tile.top(), tile.width(), tile.height() - 5);
    drawing::Panel(painter, face, 4, IvoryLight, IvoryDark, QColor(90, 84, 70), 1);
    DrawTileSymbol(painter, face.adjusted(3, 3, -3, -3), 0, 5);
    EngravedText(painter, QRectF(0, 53, 82, 20), QStringLiteral("麻 将"), drawing::SerifFont(14, true), GoldLight,
                 QColor(0, 0, 0, 200));
    painter.end();
    return image;
}

QImage DrawLocationStrip()
{
    // 394 x 39: the word buttons at (8, 5) and (8, 21), the bank button at
    // (67, 4) 54 x 31, the green table caption from (128, 14).
    QImage image = drawing::Canvas(394, 39);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF body(0.5, 0.5, 393, 38);
    const QPainterPath shape = RoundedPath(body, 6);
    QLinearGradient fill(0, 0, 0, 39);
    fill.setColorAt(0, QColor(34, 22, 16));
    fill.setColorAt(1, QColor(12, 8, 6));
    painter.fillPath(shape, fill);
    GoldTrim(painter, body.adjusted(1, 1, -1, -1), 5, 1);
    painter.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 120), 1));
    // The divider at x 124.5 sits between the bank button, which ends at 121, and the caption that
    // starts at 128.
    painter.drawLine(QPointF(124.5, 6), QPointF(124.5, 33));
    painter.end();
    return image;
}

QImage DrawWordButton(const QString& text)
{
    // 57 x 13, on the dark location strip.
    QImage image = drawing::Canvas(57, 13);
    QPainter painter(&image);
    drawing::Prepare(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Gold);
    // A small gold triangle points right before the text at x 8. The text box runs from y -1 to
    // 13, so vertical centring puts the text's middle at 6, half a pixel above the canvas middle.
    painter.drawPolygon(QPolygonF({QPointF(1.5, 3), QPointF(6.5, 6.5), QPointF(1.5, 10)}));
    painter.setPen(GoldLight);
    painter.setFont(drawing::SansFont(11.5, true));
    painter.drawText(QRectF(8, -1, 49, 14), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.end();
    return image;
}

QImage DrawShuffleBanner()
{
    // 752 x 60; the caption is written 6 px below its top.
    QImage image = drawing::Canvas(752, 60);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF whole(0, 0, 752, 60);
    FillTextured(painter, RoundedPath(whole, 0), LacquerTexture(image.size(), 141));
    Sheen(painter, RoundedPath(whole, 0));
    for (double y : {3.5, 56.5}) {
        // Two 2 px gold bands run the full width, centred 3.5 px from the top and from the bottom.
        painter.fillRect(QRectF(0, y - 1, 752, 2), GoldBrush(QRectF(0, y - 1, 752, 2)));
    }
    // Tiles drawn face down at either end.
    for (int k = 0; k < 4; ++k) {
        // Each end gets four tile backs at 25 px steps (23 px wide plus a 2 px gap). The left set
        // runs right from x 12 and reaches x 110; the right set runs left from x 717. Both sets
        // end 12 px from their edge.
        TileBack(painter, QRectF(12 + k * 25, 14, 23, 33));
        TileBack(painter, QRectF(752 - 35 - k * 25, 14, 23, 33));
    }
    painter.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 150), 1));
    // Short rules from x 120 to 160 and from 592 to 632 start 10 px past each tile set and frame
    // the space between.
    painter.drawLine(QPointF(120, 30.5), QPointF(160, 30.5));
    painter.drawLine(QPointF(592, 30.5), QPointF(632, 30.5));
    painter.end();
    return image;
}

QImage DrawEmptyAvatar()
{
    // 85 x 90: the place of the own portrait before it loads.
    QImage image = drawing::Canvas(85, 90);
    QPainter painter(&image);
    drawing::Prepare(painter);
    QLinearGradient fill(0, 0, 0, 90);
    fill.setColorAt(0, QColor(58, 52, 48));
    fill.setColorAt(1, QColor(24, 20, 18));
    painter.fillRect(QRectF(0, 0, 85, 90), fill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 110, 100));
    // A head ellipse and a shoulder arch closed along the bottom edge form a muted grey
    // placeholder figure.
    painter.drawEllipse(QPointF(42.5, 35), 15, 17);
    QPainterPath shoulders;
    shoulders.moveTo(10, 90);
    shoulders.cubicTo(10, 60, 75, 60, 75, 90);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    painter.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 160), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, 0.5, 84, 89));
    painter.end();
    return image;
}

QImage DrawVideoFrame()
{
    // 126 x 105; the video covers all but a 5 px border, so the middle is
    // left clear.
    QImage image = drawing::Canvas(126, 105);
    QPainter painter(&image);
    drawing::Prepare(painter);
    QPainterPath frame = RoundedPath(QRectF(0, 0, 126, 105), 4);
    frame.addRect(QRectF(5, 5, 116, 95));
    // With odd-even fill the inner rectangle cuts a hole, so only the 5 px border is filled and
    // the middle stays transparent.
    frame.setFillRule(Qt::OddEvenFill);
    QLinearGradient metal(0, 0, 126, 105);
    metal.setColorAt(0, GoldLight);
    metal.setColorAt(0.4, Gold);
    metal.setColorAt(0.6, GoldLight);
    metal.setColorAt(1, GoldDark);
    painter.fillPath(frame, metal);
    painter.setPen(QPen(QColor(60, 36, 8), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 125, 104), 4, 4);
    // Both dark edges sit on half pixels so the 1 px pen covers whole pixels; the inner one covers
    // pixel row and column 4.
    painter.drawRect(QRectF(4.5, 4.5, 117, 96));
    painter.setPen(QPen(QColor(255, 250, 220, 120), 1));
    painter.drawLine(QPointF(3, 2), QPointF(123, 2));
    painter.end();
    return image;
}

QImage DrawNameBar(int width)
{
    // 17 px high; four 16 x 14 video buttons sit on it at its top.
    QImage image = drawing::Canvas(width, 17);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // The body spans 0.5 to width - 0.5, so the 1 px border stays inside the canvas at any width.
    const QRectF body(0.5, 0.5, width - 1, 16);
    QLinearGradient fill(0, 0, 0, 17);
    fill.setColorAt(0, QColor(64, 40, 30));
    fill.setColorAt(0.5, QColor(34, 20, 14));
    fill.setColorAt(1, QColor(16, 10, 8));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 200), 1));
    painter.drawRoundedRect(body, 3, 3);
    painter.setPen(QPen(QColor(255, 240, 200, 50), 1));
    painter.drawLine(QPointF(3, 1.5), QPointF(width - 3, 1.5));
    painter.end();
    return image;
}

QImage DrawVideoShowButton()
{
    // 16 x 14: a small camera that reopens a seat's video.
    QImage image = drawing::Canvas(16, 14);
    QPainter painter(&image);
    drawing::Prepare(painter);
    drawing::Panel(painter, QRectF(0.5, 0.5, 15, 13), 3, QColor(80, 40, 28), QColor(30, 14, 10), Gold, 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(GoldLight);
    painter.drawRoundedRect(QRectF(3, 4.5, 7, 5), 1, 1);
    painter.drawPolygon(QPolygonF({QPointF(10, 7), QPointF(13.5, 4.5), QPointF(13.5, 9.5)}));
    painter.end();
    return image;
}

QImage DrawZoomButton(ZoomButton button)
{
    // 17 x 16 in the wooden top strip of the zoom windows.
    QImage image = drawing::Canvas(17, 16);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // Only Close gets a red panel and white cross; Enlarge and Shrink share a brown panel and
    // light gold strokes.
    const bool close = button == ZoomButton::Close;
    drawing::Panel(painter, QRectF(0.5, 0.5, 16, 15), 3, close ? QColor(200, 60, 44) : QColor(96, 60, 34),
                   close ? QColor(130, 22, 14) : QColor(46, 26, 14), Gold, 1);
    painter.setPen(QPen(close ? Qt::white : GoldLight, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (button) {
    case ZoomButton::Close:
        painter.drawLine(QPointF(5, 4.5), QPointF(12, 11.5));
        painter.drawLine(QPointF(5, 11.5), QPointF(12, 4.5));
        break;
    case ZoomButton::Enlarge:
        // Enlarge draws two overlapping 7 x 6 frames with a thinner pen. The back one, at the
        // upper right, is unfilled; the front one is drawn after it and filled dark brown, so it
        // hides the overlap.
        painter.setPen(QPen(GoldLight, 1.2));
        painter.drawRect(QRectF(6.5, 3.5, 7, 6));
        painter.setBrush(QColor(70, 40, 22));
        painter.drawRect(QRectF(3.5, 6.5, 7, 6));
        break;
    case ZoomButton::Shrink:
        // Shrink is a single horizontal bar.
        painter.drawLine(QPointF(4.5, 8), QPointF(12.5, 8));
        break;
    }
    painter.end();
    return image;
}

QImage DrawHandCursor(bool withTile)
{
    // 32 x 32, fingertip (the hot spot) at (9, 1).
    QImage image = drawing::Canvas(32, 32);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // Lifting the outline half a pixel moves the fingertip from (9, 1.125) to (9, 0.625). With the
    // 1.4 px stroke, the tip then reaches the top row at the hot spot.
    const QPainterPath hand = HandOutline().translated(0, -0.5);
    painter.setPen(QPen(Qt::black, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(hand);
    painter.setPen(QPen(QColor(0, 0, 0, 150), 1, Qt::SolidLine, Qt::RoundCap));
    // Crease lines sit at x 15 and 19, where the folded finger curves meet, and at x 11 beside the
    // pointing finger.
    for (double x : {15.0, 19.0}) {
        painter.drawLine(QPointF(x, 13.5), QPointF(x, 17.5));
    }
    painter.drawLine(QPointF(11, 13), QPointF(11, 17.5));
    if (withTile) {
        // A small tile at the lower right: this tile can be played.
        const QRectF tile(20.5, 17.5, 10, 13.5);
        drawing::Panel(painter, tile, 2, TileBackLight, TileBackDark, Qt::black, 1);
        // The ivory face is 2.5 px shorter than the green back under it; the red mark is a
        // vertical line through a small rectangle.
        const QRectF face(tile.left(), tile.top(), tile.width(), tile.height() - 2.5);
        drawing::Panel(painter, face, 2, IvoryLight, IvoryDark, Qt::black, 1);
        painter.setPen(QPen(QColor(200, 24, 20), 1.3));
        painter.drawLine(QPointF(25.5, 20), QPointF(25.5, 26.5));
        painter.drawRect(QRectF(23, 21.5, 5, 3));
    }
    painter.end();
    return image;
}

} // namespace forms
