/*
 * Paints the treasure chest pictures, one closed and one open, on transparent antialiased images
 * of the asked size. Both share DrawBody, a wooden box with two gold bands and a lock plate, and
 * every part is sized as a fraction of the image. The closed chest adds a curved lid and a
 * keyhole. The open chest paints back to front: the raised lid, then a glow and coins, then the
 * box over them.
 */
#include "chest_pictures.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRectF>

namespace {

const QColor Wood(0x8B, 0x4A, 0x1C);
const QColor DarkWood(0x5A, 0x2E, 0x0E);
const QColor Gold(0xF2, 0xC2, 0x38);
const QColor DarkGold(0xB0, 0x80, 0x10);
const QColor Coin(0xFF, 0xDE, 0x4A);

QImage Blank(QSize size)
{
    // A zero or negative size is raised to 1 x 1, so the painter always has an image to draw on.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The box without its lid, from top to the bottom of the picture.
void DrawBody(QPainter& painter, const QRectF& body)
{
    QLinearGradient wood(body.topLeft(), body.bottomLeft());
    wood.setColorAt(0, Wood);
    wood.setColorAt(1, DarkWood);
    // The outline is 1/40 of the width, e.g. 1.6 px on a 64 px chest.
    painter.setPen(QPen(DarkGold, body.width() / 40));
    painter.setBrush(wood);
    painter.drawRect(body);
    // Two gold bands and the lock plate.
    const double band = body.width() / 10;
    painter.setBrush(Gold);
    // The bands are a tenth of the width, centred at a fifth in from each side: on a 64 px body
    // their centres are 12.8 and 51.2 from the left.
    painter.drawRect(QRectF(body.left() + body.width() / 5 - band / 2, body.top(), band, body.height()));
    painter.drawRect(QRectF(body.right() - body.width() / 5 - band / 2, body.top(), band, body.height()));
    const double plate = body.width() / 6;
    // The lock plate is a sixth of the width and 1.2 times as tall, hanging from the top centre.
    painter.drawRect(QRectF(body.center().x() - plate / 2, body.top(), plate, plate * 1.2));
}

} // namespace

QImage ClosedChestPicture(QSize size)
{
    QImage image = Blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts 1 px strokes on pixel centres, so outlines stay inside the image.
    const QRectF whole(0.5, 0.5, image.width() - 1.0, image.height() - 1.0);
    // The lid takes the top 40% and the box the rest.
    const double lidHeight = whole.height() * 0.4;
    DrawBody(painter, QRectF(whole.left(), whole.top() + lidHeight, whole.width(), whole.height() - lidHeight));

    // The lid: a half barrel over the box.
    QPainterPath lid;
    lid.moveTo(whole.left(), whole.top() + lidHeight);
    // With both control points on the top edge, the curve's middle reaches a quarter of the lid
    // height below the top.
    lid.cubicTo(whole.left(), whole.top(), whole.right(), whole.top(), whole.right(), whole.top() + lidHeight);
    // Closing runs a straight line back along the top of the box.
    lid.closeSubpath();
    QLinearGradient shine(whole.topLeft(), QPointF(whole.left(), whole.top() + lidHeight));
    shine.setColorAt(0, Gold.lighter(130));
    shine.setColorAt(1, Wood);
    painter.setPen(QPen(DarkGold, whole.width() / 40));
    painter.setBrush(shine);
    painter.drawPath(lid);
    // The keyhole.
    painter.setPen(Qt::NoPen);
    painter.setBrush(DarkWood);
    const double hole = whole.width() / 20;
    // The keyhole's centre is a tenth of the width below the box top, with radius a twentieth, so
    // it sits inside the lock plate, which hangs down a fifth of the width.
    painter.drawEllipse(QPointF(whole.center().x(), whole.top() + lidHeight + hole * 2), hole, hole);
    return image;
}

QImage OpenChestPicture(QSize size)
{
    QImage image = Blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(0.5, 0.5, image.width() - 1.0, image.height() - 1.0);
    const double lidHeight = whole.height() * 0.35;
    // The rim, where the coins heap and the box begins, is 45% of the way down.
    const double rim = whole.top() + lidHeight + whole.height() * 0.1;

    // The raised lid behind the box, showing its dark inside.
    const QRectF lid(whole.left() + whole.width() * 0.05, whole.top(), whole.width() * 0.9, rim - whole.top());
    painter.setPen(QPen(DarkGold, whole.width() / 40));
    painter.setBrush(DarkWood);
    painter.drawRoundedRect(lid, whole.width() / 12, whole.width() / 12);

    // The glow and the coins heaped over the rim.
    QRadialGradient glow(QPointF(whole.center().x(), rim), whole.width() / 2);
    glow.setColorAt(0, QColor(0xFF, 0xF5, 0xB0, 0xE0));
    glow.setColorAt(1, QColor(0xFF, 0xF5, 0xB0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(whole.center().x(), rim), whole.width() / 2, lidHeight);
    painter.setPen(QPen(DarkGold, whole.width() / 60));
    painter.setBrush(Coin);
    const double coin = whole.width() / 9;
    // Five coins run from 22% to 78% of the width, even ones 0.6 and odd ones 1.1 coin radii above
    // the rim, flattened to 0.7 height.
    for (int i = 0; i < 5; ++i) {
        const double x = whole.left() + whole.width() * (0.22 + 0.14 * i);
        const double y = rim - coin * (i % 2 == 0 ? 0.6 : 1.1);
        painter.drawEllipse(QPointF(x, y), coin, coin * 0.7);
    }

    // The box is drawn last, so it covers the foot of the lid and the lower parts of the coins and
    // glow.
    DrawBody(painter, QRectF(whole.left(), rim, whole.width(), whole.bottom() - rim));
    return image;
}
