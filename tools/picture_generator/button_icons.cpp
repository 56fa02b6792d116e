/*
 * Draws the small pictures that share the gold-and-jade button look and registers each under a
 * fixed id and name. The video bar buttons come from one plate renderer, VideoButton, combined
 * with icon functions that draw on a 16×14 grid in a given ink. The compass, dice, wind badges and
 * the large four-winds tile each have their own renderer. The public Add… functions give the
 * catalog one callable per picture, capturing the parameters by value, so each callable holds
 * everything needed to draw its picture.
 */
#include "button_style.h"

#include "drawing.h"
#include "tile_faces.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace buttons {
namespace {

// Shared by the compass star, the wind labels and the round badges.
const QColor GoldLight(250, 222, 140);
const QColor GoldDark(140, 92, 24);
const QColor Cream(255, 240, 196);

// ---------------------------------------------------------------- video buttons

enum class IconLook { Normal, Hover, Disabled };

using IconPainter = std::function<void(QPainter&, const QColor&)>;

// A small plate in the name bar: dark slate normally, gold under the pointer,
// flat grey when the function is off.
QImage VideoButton(const IconPainter& icon, IconLook look)
{
    QImage image = Blank(16, 14);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF box(0, 0, 16, 14);
    // These are the normal-look colours; Hover and Disabled replace all four plate colours and the
    // ink. The icon is drawn in ink after the plate.
    PlateColours colours{QColor(150, 156, 166), QColor(20, 22, 26), QColor(78, 84, 94), QColor(34, 37, 43)};
    QColor ink(226, 232, 238);
    if (look == IconLook::Hover) {
        colours = {QColor(255, 246, 190), QColor(150, 94, 14), QColor(255, 214, 104), QColor(208, 140, 28)};
        ink = QColor(60, 30, 0);
    } else if (look == IconLook::Disabled) {
        colours = {QColor(140, 140, 140), QColor(70, 70, 70), QColor(110, 110, 110), QColor(86, 86, 86)};
        ink = QColor(160, 160, 160);
    }
    // The last argument is 0.3 for the disabled plate and 0.8 otherwise.
    Plate(painter, box, 3, 1, colours, look == IconLook::Disabled ? 0.3 : 0.8);
    icon(painter, ink);
    painter.end();
    return image;
}

// Icons draw straight into the 16×14 button space and take every colour from ink, so one shape
// serves all three looks.
void CloseIcon(QPainter& painter, const QColor& ink)
{
    painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5, 4), QPointF(11, 10));
    painter.drawLine(QPointF(11, 4), QPointF(5, 10));
}

void ZoomIcon(QPainter& painter, const QColor& ink)
{
    painter.setPen(QPen(ink, 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(7, 6), 3.3, 3.3);
    painter.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(9.6, 8.6), QPointF(12.2, 11.2));
}

void CameraIcon(QPainter& painter, const QColor& ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(3, 4.5, 10, 6.5), 1.2, 1.2);
    painter.drawRect(QRectF(5.5, 3, 3.5, 2));
    painter.setPen(QPen(ink, 1));
    // The lens fill contrasts with the ink. Light ink (the normal look, and the grey disabled ink
    // of lightness 160) gives a dark lens, and the dark hover ink gives a gold one.
    painter.setBrush(ink.lightness() > 128 ? QColor(40, 44, 50) : QColor(255, 220, 110));
    painter.drawEllipse(QPointF(8, 7.7), 2.1, 2.1);
}

void PowerIcon(QPainter& painter, const QColor& ink)
{
    painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt arc angles are sixteenths of a degree, counter-clockwise from three o'clock. Starting at
    // 125° and sweeping 290° leaves a 70° gap centred on the top, where the stem line is drawn.
    painter.drawArc(QRectF(4, 3, 8, 8), 125 * 16, 290 * 16);
    painter.drawLine(QPointF(8, 2.4), QPointF(8, 6.6));
}

void MicrophoneIcon(QPainter& painter, const QColor& ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(6.5, 2.5, 3, 5.5), 1.5, 1.5);
    painter.setPen(QPen(ink, 1.1, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Sweeping 140° from 200° draws the lower part of a ring, centred on the bottom (270°), as the
    // holder under the capsule.
    painter.drawArc(QRectF(4.8, 3.5, 6.4, 6.4), 200 * 16, 140 * 16);
    painter.drawLine(QPointF(8, 10), QPointF(8, 11.5));
    painter.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
}

void AlbumIcon(QPainter& painter, const QColor& ink)
{
    // A folder holding a picture.
    QPainterPath folder;
    folder.moveTo(3, 4);
    folder.lineTo(6.5, 4);
    folder.lineTo(7.5, 5);
    folder.lineTo(13, 5);
    folder.lineTo(13, 11);
    folder.lineTo(3, 11);
    folder.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(folder);
    QPainterPath hill;
    hill.moveTo(4.5, 10);
    hill.lineTo(7.5, 7);
    hill.lineTo(9.5, 8.8);
    hill.lineTo(10.5, 8);
    hill.lineTo(12, 10);
    hill.closeSubpath();
    // Hill and sun use a contrast fill chosen from the ink lightness, by the same rule as the
    // camera lens.
    painter.setBrush(ink.lightness() > 128 ? QColor(52, 58, 66) : QColor(255, 226, 130));
    painter.drawPath(hill);
    painter.drawEllipse(QPointF(11, 6.8), 0.9, 0.9);
}

void AddVideoButton(PictureCatalog& catalog, int id, const QString& label, IconPainter icon, IconLook look)
{
    // The icon is moved into the callable and the look is copied, so the callable owns what it
    // needs to draw the button.
    catalog.addStill(id, label, [icon = std::move(icon), look] { return VideoButton(icon, look); });
}

// ---------------------------------------------------------------- compass

// Wind index 0 North, 1 West, 2 South, 3 East.
constexpr std::array<const char*, 4> WindByIndex = {"北", "西", "南", "东"};

// Each point is drawn along +y, which is downward on screen, then rotated by 90° per point, so
// point 0 stays unrotated and points down toward the own wind. A point is two triangles split
// along its axis, one light and one dark, for a bevel. width is both the half-width and how far
// down the widest part sits.
void CompassStar(QPainter& painter, const QPointF& centre, double length, double width)
{
    // Four points; the one toward the own wind (down) is red.
    for (int point = 0; point < 4; ++point) {
        // save/restore keeps each rotation from adding to the next.
        painter.save();
        painter.translate(centre);
        painter.rotate(90.0 * point);
        const bool own = point == 0;
        QPainterPath left;
        left.moveTo(0, 0);
        left.lineTo(-width, width);
        left.lineTo(0, length);
        left.closeSubpath();
        QPainterPath right;
        right.moveTo(0, 0);
        right.lineTo(width, width);
        right.lineTo(0, length);
        right.closeSubpath();
        painter.setPen(QPen(QColor(50, 30, 6), 0.6));
        painter.setBrush(own ? QColor(236, 64, 48) : GoldLight);
        painter.drawPath(left);
        painter.setBrush(own ? QColor(150, 20, 14) : GoldDark);
        painter.drawPath(right);
        painter.restore();
    }
    painter.setPen(QPen(QColor(50, 30, 6), 0.8));
    painter.setBrush(GoldLight);
    painter.drawEllipse(centre, 2.2, 2.2);
}

// A round gold-rimmed plate of dark jade lacquer.
void RoundPlate(QPainter& painter, const QPointF& centre, double radius, double rim)
{
    painter.save();
    QLinearGradient rimGradient(centre.x(), centre.y() - radius, centre.x(), centre.y() + radius);
    rimGradient.setColorAt(0, QColor(255, 236, 160));
    rimGradient.setColorAt(0.5, QColor(206, 150, 50));
    rimGradient.setColorAt(1, QColor(110, 66, 14));
    painter.setPen(QPen(QColor(60, 36, 6), 1));
    painter.setBrush(rimGradient);
    painter.drawEllipse(centre, radius - 0.5, radius - 0.5);
    QRadialGradient disc(centre - QPointF(0, radius * 0.3), radius * 1.1);
    disc.setColorAt(0, QColor(40, 104, 80));
    disc.setColorAt(1, QColor(8, 38, 28));
    painter.setPen(QPen(QColor(60, 36, 6), 0.8));
    painter.setBrush(disc);
    painter.drawEllipse(centre, radius - rim, radius - rim);
    painter.restore();
}

QImage CompassPicture(int ownWind)
{
    QImage image = Blank(80, 79);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QPointF centre(40, 39.5);
    const double radius = 39.5;
    RoundPlate(painter, centre, radius, 4);
    // Ticks between the winds.
    for (int tick = 0; tick < 16; ++tick) {
        // Sixteen directions 22.5° apart. Multiples of 4 are the wind directions covered by the
        // star and are skipped. Odd ticks are thin and end at 33.5; the others are thicker and
        // reach 34.5.
        if (tick % 4 == 0)
            continue;
        const double angle = tick * std::numbers::pi / 8;
        // (sin, cos) makes tick 0 point straight down, the same way as the star's own-wind point.
        const QPointF direction(std::sin(angle), std::cos(angle));
        painter.setPen(QPen(QColor(206, 170, 90), tick % 2 ? 0.8 : 1.3));
        painter.drawLine(centre + direction * 30.5, centre + direction * (tick % 2 ? 33.5 : 34.5));
    }
    CompassStar(painter, centre, 17, 4.2);

    const double distance = 24.5;
    // Bottom, right, top, left: the own wind and then the next wind indexes.
    const std::array<QPointF, 4> places = {QPointF(0, distance), QPointF(distance, 0), QPointF(0, -distance),
                                           QPointF(-distance, 0)};
    for (int place = 0; place < 4; ++place) {
        // Each place steps one wind index on from ownWind. With ownWind 0 the bottom reads 北,
        // right 西, top 南 and left 东. With ownWind 2 the bottom reads 南 and the top 北.
        const QString wind = QString::fromUtf8(WindByIndex[static_cast<size_t>((ownWind + place) % 4)]);
        const QPointF at = centre + places[static_cast<size_t>(place)];
        const QRectF box(at.x() - 10, at.y() - 10, 20, 20);
        // Only the own wind at the bottom gets the red badge and its slightly smaller caption with
        // a red-brown outline colour.
        if (place == 0) {
            QRadialGradient badge(at - QPointF(0, 3), 11);
            badge.setColorAt(0, QColor(240, 70, 50));
            badge.setColorAt(1, QColor(150, 16, 10));
            painter.setPen(QPen(GoldLight, 1.4));
            painter.setBrush(badge);
            painter.drawEllipse(at, 9.5, 9.5);
            Caption(painter, box, wind, 14.5, {QColor(255, 246, 200), QColor(90, 6, 0)}, 1.0);
        } else {
            Caption(painter, box, wind, 15, {Cream, QColor(10, 30, 20)}, 1.2);
        }
    }
    painter.end();
    return image;
}

// ---------------------------------------------------------------- small dice

QImage DiceValue(int value)
{
    QImage image = Blank(24, 24);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF body(0.5, 0.5, 23, 23);
    QLinearGradient face(body.topLeft(), body.bottomRight());
    face.setColorAt(0, QColor(255, 255, 250));
    face.setColorAt(1, QColor(214, 206, 188));
    painter.setPen(QPen(QColor(110, 100, 84), 1));
    painter.setBrush(face);
    painter.drawRoundedRect(body, 5, 5);
    // The one and the four are red on Chinese dice.
    const bool red = value == 1 || value == 4;
    const QColor pip = red ? QColor(210, 24, 30) : QColor(28, 28, 34);
    // Pips sit on a 3×3 grid at 6.5, 12 and 17.5 inside the 24-pixel face.
    const double lo = 6.5;
    const double mid = 12;
    const double hi = 17.5;
    std::vector<QPointF> pips;
    switch (value) {
    case 1:
        pips = {{mid, mid}};
        break;
    case 2:
        pips = {{lo, lo}, {hi, hi}};
        break;
    case 3:
        pips = {{lo, lo}, {mid, mid}, {hi, hi}};
        break;
    case 4:
        pips = {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}};
        break;
    case 5:
        pips = {{lo, lo}, {hi, lo}, {mid, mid}, {lo, hi}, {hi, hi}};
        break;
    // Any value outside 1..5 lands here and is drawn with six pips.
    default:
        pips = {{lo, lo}, {hi, lo}, {lo, mid}, {hi, mid}, {lo, hi}, {hi, hi}};
        break;
    }
    // The single pip is large and six or more are smaller to fit. Value 3 uses 2.4, and so does a
    // value below 1, which then gets the six-pip layout.
    const double pipRadius = value == 1 ? 4.2 : value >= 6 ? 2.1 : 2.4;
    for (const QPointF& at : pips) {
        // The gradient centre is offset up and left so each pip looks lit from that side.
        QRadialGradient ball(at - QPointF(0.6, 0.6), pipRadius * 1.3);
        ball.setColorAt(0, pip.lighter(150));
        ball.setColorAt(1, pip);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ball);
        painter.drawEllipse(at, pipRadius, pipRadius);
    }
    painter.end();
    return image;
}

// ---------------------------------------------------------------- wind badges

QImage WindBadge(const QString& wind)
{
    QImage image = Blank(32, 32);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QPointF centre(16, 16);
    // The same plate as the compass, here 32 pixels across with a 3-pixel rim.
    RoundPlate(painter, centre, 16, 3);
    Caption(painter, QRectF(0, 0, 32, 32), wind, 17, {Cream, QColor(10, 30, 20)}, 1.2);
    painter.end();
    return image;
}

// ---------------------------------------------------------------- four-winds choice

// The large upright tile of the own hand, carrying the four winds.
QImage FourWindsLarge()
{
    const QColor ivoryLight(252, 249, 238);
    const QColor ivoryDark(228, 220, 196);
    const QColor backLight(46, 140, 96);
    const QColor backDark(22, 92, 60);
    const QColor outline(70, 70, 60);
    QImage image = Blank(48, 78);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF whole(0.5, 0.5, 47, 77);
    // Corner radius is 14% of the tile width.
    const double radius = 47 * 0.14;
    drawing::Panel(painter, whole, radius, backLight, backDark, outline, 1);
    // The ivory face starts 7 pixels lower, so the green back panel shows as a strip along the
    // top.
    const QRectF face = whole.adjusted(0, 7, 0, 0);
    drawing::Panel(painter, face, radius, ivoryLight, ivoryDark, outline, 1);
    // The symbol is inset by 10% of the face width at the sides and by 7% of its height at top and
    // bottom.
    const QRectF symbol = face.adjusted(face.width() * 0.1, face.height() * 0.07, -face.width() * 0.1,
                                        -face.height() * 0.07);
    DrawFourWindsSymbol(painter, symbol);
    painter.end();
    return image;
}

} // namespace

// Ids 850 to 864. Names ending in 亮 are the hover look and those ending in 灰 the disabled look.
void AddVideoButtonPictures(PictureCatalog& catalog)
{
    AddVideoButton(catalog, 850, QStringLiteral("关视频"), CloseIcon, IconLook::Normal);
    AddVideoButton(catalog, 851, QStringLiteral("放大"), ZoomIcon, IconLook::Normal);
    AddVideoButton(catalog, 852, QStringLiteral("拍照"), CameraIcon, IconLook::Normal);
    AddVideoButton(catalog, 853, QStringLiteral("视频开关"), PowerIcon, IconLook::Normal);
    AddVideoButton(catalog, 854, QStringLiteral("关视频亮"), CloseIcon, IconLook::Hover);
    AddVideoButton(catalog, 855, QStringLiteral("放大亮"), ZoomIcon, IconLook::Hover);
    AddVideoButton(catalog, 856, QStringLiteral("拍照亮"), CameraIcon, IconLook::Hover);
    AddVideoButton(catalog, 857, QStringLiteral("视频开关亮"), PowerIcon, IconLook::Hover);
    AddVideoButton(catalog, 858, QStringLiteral("话筒"), MicrophoneIcon, IconLook::Normal);
    AddVideoButton(catalog, 859, QStringLiteral("话筒亮"), MicrophoneIcon, IconLook::Hover);
    // Greyed copies of the bar's functions for when they are unavailable.
    AddVideoButton(catalog, 860, QStringLiteral("放大灰"), ZoomIcon, IconLook::Disabled);
    AddVideoButton(catalog, 861, QStringLiteral("拍照灰"), CameraIcon, IconLook::Disabled);
    AddVideoButton(catalog, 862, QStringLiteral("视频开关灰"), PowerIcon, IconLook::Disabled);
    AddVideoButton(catalog, 863, QStringLiteral("像册"), AlbumIcon, IconLook::Normal);
    AddVideoButton(catalog, 864, QStringLiteral("像册亮"), AlbumIcon, IconLook::Hover);
}

void AddCompassPictures(PictureCatalog& catalog)
{
    // Ids 126 to 129, one per own-wind index, named by appending that wind's character.
    for (int wind = 0; wind < 4; ++wind) {
        catalog.addStill(126 + wind, QStringLiteral("指南") + QString::fromUtf8(WindByIndex[static_cast<size_t>(wind)]),
                         [wind] { return CompassPicture(wind); });
    }
}

void AddDiceValuePictures(PictureCatalog& catalog)
{
    // Ids 600 to 605 for values 1 to 6.
    for (int value = 1; value <= 6; ++value) {
        catalog.addStill(599 + value, QStringLiteral("小骰%1").arg(value), [value] { return DiceValue(value); });
    }
}

void AddWindBadgePictures(PictureCatalog& catalog)
{
    // This list runs 东, 南, 西, 北, an order different from WindByIndex, and ids 885 to 888 follow
    // this list.
    constexpr std::array<const char*, 4> Winds = {"东", "南", "西", "北"};
    for (int i = 0; i < 4; ++i) {
        const QString wind = QString::fromUtf8(Winds[static_cast<size_t>(i)]);
        catalog.addStill(885 + i, QStringLiteral("风牌") + wind, [wind] { return WindBadge(wind); });
    }
}

void AddFourWindsChoicePicture(PictureCatalog& catalog)
{
    catalog.addStill(880, QStringLiteral("手四风"), [] { return FourWindsLarge(); });
}

} // namespace buttons
