/*
 * Draws the window-frame skin, title-bar buttons, window icon, pop-up boards, dialogs, sound
 * labels and quick-phrase bubbles, with each public Draw function returning a new QImage. The skin
 * is written pixel by pixel. Everything else is painted with a QPainter on a drawing::Canvas,
 * using the formkit textures, trims and shadows. The two boards start from LacquerBoard. The small
 * windows, dialogs and sound dialog start from ParchmentWindow, which ends its painter before the
 * caller opens a second painter on the returned image to add a close mark, seal or rule. The
 * phrase bubbles are built by BubbleShape and PaintBubble and then passed to KeyedPicture.
 */
#include "form_parts.h"

#include "drawing.h"
#include "form_kit.h"
#include "tile_faces.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <array>
#include <cmath>

using namespace formkit;

namespace forms {

namespace {

// Key colour handed to KeyedPicture together with each phrase bubble.
const QColor Key(255, 0, 255);
// Ink of the sound-label icons and of the rule in the sound dialog.
const QColor Brown(92, 56, 24);

// ---- Window skin --------------------------------------------------------

// The skin is cut into parts and stretched: the top band's middle must not
// change along x, the side strips must not change along y. Drawing it pixel
// by pixel without antialiasing keeps that exact.
QRgb TitleRow(int y)
{
    // A dark lacquer title band, a little lighter near its top.
    const double t = y / 17.0;
    // t runs from 0 at y 0 to 1 at y 17, so red falls from 96 to 34, green from 28 to 8 and blue
    // from 22 to 8; Skin calls this only for rows 2..17, because rows 0 and 1 are the outer and
    // gold rings.
    const int r = static_cast<int>(96 - 62 * t);
    const int g = static_cast<int>(28 - 20 * t);
    const int b = static_cast<int>(22 - 14 * t);
    return qRgb(r, g, b);
}

QImage Skin()
{
    constexpr int W = 46;
    constexpr int H = 220;
    QImage image(W, H, QImage::Format_ARGB32);
    const QRgb outer = qRgb(18, 8, 6);
    const QRgb gold = qRgb(214, 172, 82);
    const QRgb goldDark = qRgb(140, 100, 40);
    const QRgb inner = qRgb(8, 5, 4);
    // Four shades for the side rings 2..5 counted from the outer edge, indexed by fromOuter - 2.
    const std::array<QRgb, 4> side = {qRgb(70, 22, 18), qRgb(88, 28, 22), qRgb(70, 22, 18), qRgb(52, 16, 12)};
    // Every pixel the loop skips, the inner rectangle x 8..37, y 20..211, keeps this felt colour.
    image.fill(FeltCentre);
    // Rings counted from the outer edge and from the inner rectangle that
    // the table covers (x 8..37, y 20..211).
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Distance to the nearest outer edge: 0 on the border, 1 one pixel in; for example x
            // 3, y 100 gives 3.
            const int fromOuter = std::min({x, W - 1 - x, y, H - 1 - y});
            // Positive only outside the inner rectangle, where it counts the distance out from it;
            // for example x 6, y 100 gives 2, and x 20, y 19 gives 1.
            const int fromInner = std::max({8 - x, x - 37, 20 - y, y - 211});
            if (fromInner <= 0)
                continue;
            // Outer rings take precedence over inner ones. In the middle columns, row 18
            // (fromInner 2) is the dark gold line, row 19 (fromInner 1) the near-black line and
            // rows 2..17 the title gradient. Along the left strip, x 2..5 take side[0..3], and
            // along the bottom, rows 217 down to 214 take side[0..3].
            QRgb colour;
            if (fromOuter == 0)
                colour = outer;
            else if (fromOuter == 1)
                colour = gold;
            else if (fromInner == 1)
                colour = inner;
            else if (fromInner == 2)
                colour = goldDark;
            else if (y <= 17)
                colour = TitleRow(y);
            else
                colour = side[static_cast<size_t>(std::clamp(fromOuter - 2, 0, 3))];
            // qRgb gives full alpha, so the frame rings are opaque.
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

// ---- Title-bar buttons --------------------------------------------------

struct ButtonLook {
    QColor top;
    QColor bottom;
    QColor border;
    QColor glyph;
    // Offset of the glyph centre down and right in pixels; 0.8 on a pressed button, so the mark
    // looks pushed in.
    double shift;
};

// danger is set for the close button and picks the red hover and pressed looks; Normal breaks out
// of the switch to the final look, which both buttons share.
ButtonLook TitleButtonLook(ButtonState state, bool danger)
{
    switch (state) {
    case ButtonState::Hover:
        return danger ? ButtonLook{QColor(232, 84, 64), QColor(168, 30, 20), GoldLight, Qt::white, 0}
                      : ButtonLook{QColor(140, 60, 44), QColor(88, 28, 20), GoldLight, Qt::white, 0};
    case ButtonState::Pressed:
        return danger ? ButtonLook{QColor(120, 20, 14), QColor(170, 40, 28), Gold, QColor(255, 230, 220), 0.8}
                      : ButtonLook{QColor(40, 12, 8), QColor(76, 26, 18), Gold, QColor(255, 236, 200), 0.8};
    case ButtonState::Normal:
        break;
    }
    return ButtonLook{QColor(92, 34, 26), QColor(46, 12, 10), Gold, GoldLight, 0};
}

QImage TitleButton(ButtonState state, bool close)
{
    QImage image = drawing::Canvas(16, 16);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const ButtonLook look = TitleButtonLook(state, close);
    drawing::Panel(painter, QRectF(1, 1, 14, 14), 3, look.top, look.bottom, look.border, 1);
    // A pressed button gets a dark line along the top as an inner shadow, the others a faint white
    // highlight; both lie on row 2.5, so the 1 px pen covers a single pixel row.
    if (state == ButtonState::Pressed) {
        painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
        painter.drawLine(QPointF(2.5, 2.5), QPointF(13.5, 2.5));
    } else {
        painter.setPen(QPen(QColor(255, 255, 255, 50), 1));
        painter.drawLine(QPointF(3, 2.5), QPointF(13, 2.5));
    }
    // The cross is drawn a little thinner than the minimise bar, 1.8 against 2.0 px.
    painter.setPen(QPen(look.glyph, close ? 1.8 : 2.0, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(8 + look.shift, 8 + look.shift);
    // Close draws two diagonals 6.4 px across; minimise draws one 7 px bar 3 px below the centre.
    if (close) {
        painter.drawLine(c + QPointF(-3.2, -3.2), c + QPointF(3.2, 3.2));
        painter.drawLine(c + QPointF(-3.2, 3.2), c + QPointF(3.2, -3.2));
    } else {
        painter.drawLine(c + QPointF(-3.5, 3), c + QPointF(3.5, 3));
    }
    painter.end();
    return image;
}

// ---- Shared parts of the pop-up windows ---------------------------------

// A red button with a white cross, the close mark of a window.
void CloseMark(QPainter& painter, QPointF centre, double radius)
{
    painter.save();
    // The gradient centre sits up and to the left of the circle, so the button looks lit from
    // there; a radius of 1.3 times the circle covers all of it.
    QRadialGradient fill(centre - QPointF(radius * 0.3, radius * 0.4), radius * 1.3);
    fill.setColorAt(0, QColor(236, 92, 70));
    fill.setColorAt(1, QColor(140, 22, 14));
    painter.setBrush(fill);
    // The ring is stroked with a gold brush sized to the circle's bounding square.
    painter.setPen(QPen(GoldBrush(QRectF(centre - QPointF(radius, radius), centre + QPointF(radius, radius))), 1.6));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
    // The cross arms reach 0.42 of the radius from the centre; with radius 9.5 that is about 4 px
    // each way.
    const double a = radius * 0.42;
    painter.drawLine(centre + QPointF(-a, -a), centre + QPointF(a, a));
    painter.drawLine(centre + QPointF(-a, a), centre + QPointF(a, -a));
    painter.restore();
}

// Gold corner flourishes just inside a frame.
void CornerFlourishes(QPainter& painter, const QRectF& box, double size)
{
    painter.save();
    painter.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 200), 1.2));
    painter.setBrush(Qt::NoBrush);
    // Corner 0 is top-left, 1 top-right, 2 bottom-left and 3 bottom-right; sx and sy turn the arms
    // inward from each corner.
    for (int corner = 0; corner < 4; ++corner) {
        const double sx = corner % 2 == 0 ? 1 : -1;
        const double sy = corner < 2 ? 1 : -1;
        const QPointF o(corner % 2 == 0 ? box.left() : box.right(), corner < 2 ? box.top() : box.bottom());
        QPainterPath path;
        path.moveTo(o + QPointF(sx * size, 0));
        path.lineTo(o);
        path.lineTo(o + QPointF(0, sy * size));
        // A second, shorter L 3 px further in, with arms 0.55 of size.
        path.moveTo(o + QPointF(sx * size * 0.55, sy * 3));
        path.lineTo(o + QPointF(sx * 3, sy * 3));
        path.lineTo(o + QPointF(sx * 3, sy * size * 0.55));
        painter.drawPath(path);
        painter.setBrush(QColor(Gold.red(), Gold.green(), Gold.blue(), 200));
        painter.drawEllipse(o + QPointF(sx * 6.5, sy * 6.5), 1.4, 1.4);
        // The brush goes back to none so the next corner's lines are not filled.
        painter.setBrush(Qt::NoBrush);
    }
    painter.restore();
}

// The lacquer body of the boards: gold frame and a title band.
void LacquerBoard(QImage& image, QPainter& painter, double band, const QString& title, double titleSize)
{
    // The image is read only for its size; the board is filled edge to edge, so it is opaque.
    const QRectF whole(0, 0, image.width(), image.height());
    FillTextured(painter, RoundedPath(whole, 0), LacquerTexture(image.size(), 41));
    Sheen(painter, RoundedPath(whole, 0));
    // Title band: darker, with a gold rule under it.
    QLinearGradient bandFill(0, 0, 0, band);
    bandFill.setColorAt(0, QColor(24, 6, 6, 200));
    bandFill.setColorAt(1, QColor(10, 2, 2, 230));
    painter.fillRect(QRectF(0, 0, whole.width(), band), bandFill);
    // A 1.4 px gold rule just under the band, 4 px in from each side.
    painter.fillRect(QRectF(4, band - 1, whole.width() - 8, 1.4), GoldBrush(QRectF(0, band - 1, whole.width(), 2)));
    painter.setPen(QPen(QColor(10, 4, 2), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(whole.adjusted(0.5, 0.5, -0.5, -0.5));
    // The gold trim on the rectangle inset by 2.5 px lies inside the 1 px black outline.
    GoldTrim(painter, whole.adjusted(2.5, 2.5, -2.5, -2.5), 2, 1.6);
    EngravedText(painter, QRectF(0, 0, whole.width(), band), title, drawing::SerifFont(titleSize, true), GoldLight,
                 QColor(0, 0, 0, 200));
    // Rules with a diamond on either side of the title.
    const double mid = whole.width() / 2;
    const double y = band / 2;
    for (int side : {-1, 1}) {
        // The rules run from 3.2 to 9 title sizes out from the centre. For the score board (width
        // 640, size 17) that is x 265.6 to 167 on the left and 374.4 to 473 on the right, fading
        // out toward the edges.
        const double inner = mid + side * titleSize * 3.2;
        const double outer = mid + side * titleSize * 9;
        QLinearGradient fade(inner, 0, outer, 0);
        fade.setColorAt(0, Gold);
        fade.setColorAt(1, QColor(Gold.red(), Gold.green(), Gold.blue(), 0));
        painter.setPen(QPen(QBrush(fade), 1));
        painter.drawLine(QPointF(inner, y - 2), QPointF(outer, y - 2));
        painter.drawLine(QPointF(inner, y + 2), QPointF(outer, y + 2));
        // The diamond's centre sits 2 px from the rules' inner ends, toward the title.
        const QPointF tip(inner - side * 2, y);
        QPolygonF diamond({tip + QPointF(0, -4), tip + QPointF(4, 0), tip + QPointF(0, 4), tip + QPointF(-4, 0)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(GoldBrush(diamond.boundingRect()));
        painter.drawPolygon(diamond);
    }
}

// A thin gold line around the place of a list or picture.
void PlaceFrame(QPainter& painter, const QRectF& box)
{
    painter.save();
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 190), 1));
    // Moving each side in by half a pixel puts the 1 px outline on pixel centres, inside the given
    // box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.restore();
}

// A parchment window with a lacquer frame and title band.
QImage ParchmentWindow(int width, int height, const QString& title, double band, int seed)
{
    QImage image = drawing::Canvas(width, height);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF whole(0, 0, width, height);
    FillTextured(painter, RoundedPath(whole, 0), LacquerTexture(image.size(), seed));
    Sheen(painter, RoundedPath(whole, 0));
    // The parchment body is inset 6 px at the sides and bottom and starts at the band; for 320 x
    // 180 with band 24 it is (6, 24, 308, 150).
    const QRectF body(6, band, width - 12, height - band - 6);
    // The lacquer uses the caller's seed and the parchment uses seed + 1, so the two textures come
    // from different seeds.
    FillTextured(painter, RoundedPath(body, 3), ParchmentTexture(image.size(), seed + 1));
    painter.setPen(QPen(QColor(60, 20, 8, 120), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    GoldTrim(painter, body.adjusted(-1.5, -1.5, 1.5, 1.5), 4, 1.2);
    CornerFlourishes(painter, body.adjusted(5, 5, -5, -5), 14);
    painter.setPen(QPen(QColor(10, 4, 2), 1));
    painter.drawRect(whole.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 150), 1));
    painter.drawRect(whole.adjusted(1.5, 1.5, -1.5, -1.5));
    // The title font size is 0.6 of the band height, for example 14.4 for band 24.
    EngravedText(painter, QRectF(0, 0, width, band), title, drawing::SerifFont(band * 0.6, true), GoldLight,
                 QColor(0, 0, 0, 200));
    // The painter must end here, because callers open a new painter on the returned image.
    painter.end();
    return image;
}

// ---- Quick-phrase bubbles -----------------------------------------------

QPainterPath BubbleShape(const QRectF& body, double radius, QPointF tip, QPointF base1, QPointF base2)
{
    QPainterPath shape = RoundedPath(body, radius);
    QPainterPath tail;
    tail.moveTo(base1);
    // Each control point lies at the middle of its segment, so both quadratic curves run straight
    // and the tail is the triangle base1, tip, base2.
    tail.quadTo((base1 + tip) / 2 + QPointF(0, 0), tip);
    tail.quadTo((base2 + tip) / 2, base2);
    tail.closeSubpath();
    // Uniting and simplifying gives one outline, so the stroke does not cross the join between
    // body and tail.
    return shape.united(tail).simplified();
}

void PaintBubble(QPainter& painter, const QPainterPath& shape, double outline)
{
    const QRectF box = shape.boundingRect();
    // The gradient runs from the top to the bottom of the whole shape, tail included.
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, QColor(255, 255, 252));
    fill.setColorAt(1, QColor(236, 242, 248));
    // This outline colour is also the one DrawPhraseBubble passes to KeyedPicture.
    painter.setPen(QPen(QColor(70, 82, 104), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(shape);
}

} // namespace

QImage DrawSkin()
{
    return Skin();
}

QImage DrawTitleClose(ButtonState state)
{
    return TitleButton(state, true);
}

QImage DrawTitleMinimise(ButtonState state)
{
    return TitleButton(state, false);
}

QImage DrawIcon(int size)
{
    // A red-dragon tile: the program's mark in the title bar and task bar.
    QImage image = drawing::Canvas(size, size);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // s scales the 16 px design: 1 for size 16, 2 for size 32.
    const double s = size / 16.0;
    const QRectF body(2.5 * s, 0.5 * s, 11 * s, 15 * s);
    // The pen is 0.7 s wide but never below 0.8 px: 0.8 at size 16, 1.4 at size 32.
    drawing::Panel(painter, body, 2 * s, TileBackLight, TileBackDark, QColor(30, 40, 30), std::max(0.8, 0.7 * s));
    // The ivory face stops 2.6 s short of the body's bottom, leaving a strip of the tile back in
    // view.
    const QRectF face(body.left(), body.top(), body.width(), body.height() - 2.6 * s);
    drawing::Panel(painter, face, 2 * s, IvoryLight, IvoryDark, QColor(90, 84, 70), std::max(0.8, 0.7 * s));
    // DrawTileSymbol is used only at 32 px or more; smaller icons get a single bold character,
    // moved 0.3 px down.
    if (size >= 32)
        DrawTileSymbol(painter, face.adjusted(1.2 * s, 1.2 * s, -1.2 * s, -1.2 * s), 0, 5);
    else
        drawing::CentredText(painter, face.adjusted(0, 0.3, 0, 0), QStringLiteral("中"), drawing::SansFont(11, true),
                             QColor(200, 24, 20));
    painter.end();
    return image;
}

QImage DrawScoreBoard()
{
    QImage image = drawing::Canvas(640, 480);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // The close mark drawn next, radius 9.5 at (619, 19), spans x 609.5..628.5 and y 9.5..28.5,
    // inside its click area.
    LacquerBoard(image, painter, 28, QStringLiteral("战 绩 板"), 17);
    // Close mark under the click areas at x 598..640, y 8..31.
    CloseMark(painter, QPointF(619, 19), 9.5);
    // Four seat columns 160 px apart: portrait 45 x 41 at (8, 32), name from
    // (56, 40), sheet list at y 84..412, result list at y 422..472.
    constexpr std::array<double, 4> sheetLeft = {6, 162, 322, 485};
    constexpr std::array<double, 4> sheetWidth = {151, 155, 155, 149};
    constexpr std::array<double, 4> resultLeft = {8, 164, 326, 486};
    constexpr std::array<double, 4> resultWidth = {147, 151, 149, 147};
    // Column i starts at x 160 i for the portrait, name strip and rule; the sheet and result
    // frames take their places from the per-column tables, which do not keep that spacing exactly.
    for (size_t i = 0; i < 4; ++i) {
        const double x = 160.0 * i;
        painter.fillRect(QRectF(x + 5, 31, 151, 47), QColor(0, 0, 0, 70));
        // The frame is 2 px outside the 45 x 41 portrait at (x + 8, 32).
        PlaceFrame(painter, QRectF(x + 6, 30, 49, 45));
        painter.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 110), 1));
        // The rule under the name lies at y 60.5, so it covers a single pixel row.
        painter.drawLine(QPointF(x + 58, 60.5), QPointF(x + 152, 60.5));
        // Each frame is 2 px outside its list; the sheet list at y 84..412 gets a frame at y
        // 82..414.
        PlaceFrame(painter, QRectF(sheetLeft[i] - 2, 82, sheetWidth[i] + 4, 332));
        PlaceFrame(painter, QRectF(resultLeft[i] - 2, 420, resultWidth[i] + 4, 54));
    }
    painter.end();
    return image;
}

QImage DrawHistoryBoard()
{
    QImage image = drawing::Canvas(655, 454);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // The close mark radius 7.5 at (630, 14) spans x 622.5..637.5 and y 6.5..21.5, inside its
    // click area.
    LacquerBoard(image, painter, 22, QStringLiteral("英 雄 榜"), 15);
    // Close mark under the click areas at x 608..649, y 8..25.
    CloseMark(painter, QPointF(630, 14), 7.5);
    // Portraits 41 x 41 at y 24, hand numbers (8, 74) 121 x 316, results at
    // y 74 in four columns, the red totals line at y 408 on a light strip.
    constexpr std::array<double, 4> portraitLeft = {136, 264, 392, 528};
    constexpr std::array<double, 4> gradeLeft = {134, 260, 394, 526};
    constexpr std::array<double, 4> gradeWidth = {123, 125, 127, 123};
    painter.fillRect(QRectF(6, 24, 643, 45), QColor(0, 0, 0, 60));
    for (size_t i = 0; i < 4; ++i) {
        // Portrait frames are 1 px outside the 41 px portraits; result frames are 2 px outside the
        // lists.
        PlaceFrame(painter, QRectF(portraitLeft[i] - 1, 23, 42, 43));
        PlaceFrame(painter, QRectF(gradeLeft[i] - 2, 72, gradeWidth[i] + 4, 318));
    }
    // The frame is 2 px outside the hand-number list at (8, 74), 121 x 316.
    PlaceFrame(painter, QRectF(6, 72, 125, 320));
    // The parchment strip at y 399..444 lies behind the totals line at y 408.
    const QRectF totals(6, 399, 643, 45);
    FillTextured(painter, RoundedPath(totals, 3), ParchmentTexture(image.size(), 43));
    GoldTrim(painter, totals, 3, 1.2);
    painter.end();
    return image;
}

QImage DrawSmallWindow(const QString& title)
{
    QImage image = ParchmentWindow(320, 180, title, 24, 51);
    // A second painter opens on the image ParchmentWindow returned; the close mark, radius 8 at
    // (305, 12), spans x 297..313 and y 4..20, inside the click area.
    QPainter painter(&image);
    drawing::Prepare(painter);
    // Close mark at the right of the title band (x 296..314, y 3..21).
    CloseMark(painter, QPointF(305, 12), 8);
    painter.end();
    return image;
}

QImage DrawDialog(int width, int height, const QString& title)
{
    QImage image = ParchmentWindow(width, height, title, 26, 61);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // A faint seal in the lower right corner.
    const QPointF seal(width - 34, height - 32);
    // The seal box is 26 x 26, centred at (width - 34, height - 32); for the 280 x 150 exit dialog
    // that is x 233..259, y 105..131, and alpha 60 keeps it faint.
    painter.setPen(QPen(QColor(170, 40, 30, 60), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(seal - QPointF(13, 13), QSizeF(26, 26)), 3, 3);
    drawing::CentredText(painter, QRectF(seal - QPointF(13, 13), QSizeF(26, 26)), QStringLiteral("雀"),
                         drawing::SerifFont(17, true), QColor(170, 40, 30, 60));
    painter.end();
    return image;
}

QImage DrawSoundDialog()
{
    QImage image = ParchmentWindow(212, 370, QStringLiteral("音效设置"), 28, 71);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // A rule above the OK and Cancel buttons at y 320.
    QLinearGradient rule(14, 0, 198, 0);
    // The rule is transparent at both ends and strongest at x 106; it is drawn at y 308.5 so it
    // covers one pixel row.
    rule.setColorAt(0, QColor(Brown.red(), Brown.green(), Brown.blue(), 0));
    rule.setColorAt(0.5, QColor(Brown.red(), Brown.green(), Brown.blue(), 170));
    rule.setColorAt(1, QColor(Brown.red(), Brown.green(), Brown.blue(), 0));
    painter.setPen(QPen(QBrush(rule), 1));
    painter.drawLine(QPointF(14, 308.5), QPointF(198, 308.5));
    painter.end();
    return image;
}

QImage DrawSoundLabel(int row)
{
    static const std::array<const char*, 5> texts = {"背景音乐", "游戏音效", "提示语音", "语音方言", "视频聊天"};
    QImage image = drawing::Canvas(100, 24);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // Icon on the left: note, speaker, voice, speech balloon, camera.
    painter.setPen(QPen(Brown, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Brown);
    // Any row outside 0..3, negative ones included, draws the camera icon of the default case.
    switch (row) {
    case 0:
        painter.drawEllipse(QPointF(7, 16.5), 3, 2.4);
        painter.drawEllipse(QPointF(15, 14.5), 3, 2.4);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF({QPointF(9.6, 16), QPointF(9.6, 5.5), QPointF(17.6, 4), QPointF(17.6, 14)}));
        break;
    case 1:
        painter.drawPolygon(QPolygonF({QPointF(3, 9.5), QPointF(6.5, 9.5), QPointF(11, 5.5), QPointF(11, 18.5),
                                       QPointF(6.5, 14.5), QPointF(3, 14.5)}));
        painter.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree; these span -60..60 degrees, the right-hand
        // side, as sound waves.
        painter.drawArc(QRectF(9, 7.5, 7, 9), -60 * 16, 120 * 16);
        painter.drawArc(QRectF(9, 4.5, 11, 15), -60 * 16, 120 * 16);
        break;
    case 2:
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(7.5, 3.5, 6, 10), 3, 3);
        // 180 to 360 degrees is the lower half of the ellipse, the cradle under the microphone.
        painter.drawArc(QRectF(4.5, 6.5, 12, 11), 180 * 16, 180 * 16);
        painter.drawLine(QPointF(10.5, 17.5), QPointF(10.5, 20.5));
        painter.drawLine(QPointF(7.5, 20.5), QPointF(13.5, 20.5));
        break;
    case 3: {
        QPainterPath balloon = RoundedPath(QRectF(2.5, 4.5, 16, 11), 4);
        balloon.addPolygon(QPolygonF({QPointF(6, 14), QPointF(5, 20), QPointF(11, 15)}));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(balloon.simplified());
        painter.setBrush(Brown);
        for (int k = 0; k < 3; ++k)
            painter.drawEllipse(QPointF(6.5 + 4 * k, 10), 1, 1);
        break;
    }
    default:
        painter.drawRoundedRect(QRectF(2.5, 7.5, 12, 10), 2, 2);
        painter.drawPolygon(QPolygonF({QPointF(15, 10.5), QPointF(19.5, 8), QPointF(19.5, 17), QPointF(15, 14.5)}));
        break;
    }
    // The text index is clamped to 0..4, so row -1 shows the first text beside the camera icon,
    // and row 7 shows the last.
    const QString text = QString::fromUtf8(texts[static_cast<size_t>(std::clamp(row, 0, 4))]);
    painter.setPen(QColor(70, 36, 12));
    painter.setFont(drawing::SansFont(15, true));
    painter.drawText(QRectF(24, 0, 76, 24), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.end();
    return image;
}

QImage DrawDialogButton(const QString& text)
{
    QImage image = drawing::Canvas(70, 30);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF body(1, 1, 68, 28);
    // The shadow is cast by the body inset 1 px and moved 1 px down.
    DropShadow(painter, RoundedPath(body.adjusted(1, 1, -1, -1), 5), QPointF(0, 1), 1.5, 80);
    drawing::Panel(painter, body, 6, QColor(168, 44, 32), QColor(104, 18, 12), QColor(60, 10, 6), 1);
    GoldTrim(painter, body.adjusted(1.5, 1.5, -1.5, -1.5), 4.5, 1);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    // A faint highlight line along the top of the button at y 4.5.
    painter.drawLine(QPointF(7, 4.5), QPointF(63, 4.5));
    drawing::CentredText(painter, body, text, drawing::SansFont(15, true), GoldLight, QColor(60, 10, 6), 1.2);
    painter.end();
    return image;
}

QImage DrawFanNotice()
{
    // Fills its whole window, so it is opaque to the corners.
    QImage image = drawing::Canvas(300, 60);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF whole(0, 0, 300, 60);
    // Square-cornered parchment over the full rectangle leaves no transparent pixel.
    FillTextured(painter, RoundedPath(whole, 0), ParchmentTexture(image.size(), 81));
    painter.setPen(QPen(QColor(60, 20, 8), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(whole.adjusted(0.5, 0.5, -0.5, -0.5));
    GoldTrim(painter, whole.adjusted(3, 3, -3, -3), 5, 1.2);
    CornerFlourishes(painter, whole.adjusted(7, 7, -7, -7), 9);
    drawing::CentredText(painter, whole, QStringLiteral("当前番数不够！不能胡牌！"), drawing::SerifFont(20, true),
                         QColor(176, 24, 16), QColor(255, 246, 220), 1.5);
    painter.end();
    return image;
}

QImage DrawPhraseBubble(BubbleSeat seat)
{
    // The window is cut out of this picture by its top-left colour, so the
    // outside is one plain colour and the outline is drawn solid.
    QSize size;
    QPainterPath shape;
    // Each case sets both the canvas size and the shape; for example, Own's tail tip at (6, 89)
    // sits 3 px above the bottom of its 92 px canvas, toward the avatar.
    switch (seat) {
    case BubbleSeat::Own:
        // Phrase at (17, 12); the own avatar is below and to the left.
        size = QSize(174, 92);
        shape = BubbleShape(QRectF(3, 3, 166, 66), 16, QPointF(6, 89), QPointF(22, 62), QPointF(46, 68));
        break;
    case BubbleSeat::Left:
        // Phrase at (38, 23); the left seat is to the left.
        size = QSize(198, 92);
        shape = BubbleShape(QRectF(24, 4, 169, 84), 18, QPointF(3, 26), QPointF(28, 20), QPointF(28, 46));
        break;
    case BubbleSeat::Top:
        // Phrase at (30, 41); the top avatar is above and to the left.
        size = QSize(208, 104);
        shape = BubbleShape(QRectF(3, 24, 199, 77), 18, QPointF(14, 3), QPointF(26, 30), QPointF(58, 26));
        break;
    case BubbleSeat::Right:
        // Phrase at (18, 31); the tail points up and to the right.
        size = QSize(208, 104);
        shape = BubbleShape(QRectF(3, 20, 199, 81), 18, QPointF(203, 3), QPointF(150, 22), QPointF(186, 30));
        break;
    }
    QImage drawn = drawing::Canvas(size.width(), size.height());
    QPainter painter(&drawn);
    drawing::Prepare(painter);
    PaintBubble(painter, shape, 2.2);
    painter.end();
    // KeyedPicture gets Key and the same outline colour that PaintBubble strokes with; changing
    // one colour without the other makes them differ.
    return KeyedPicture(drawn, Key, QColor(70, 82, 104));
}

} // namespace forms
