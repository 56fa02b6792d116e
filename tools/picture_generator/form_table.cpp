#include "form_table.h"

#include "drawing.h"
#include "form_kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace formkit;

namespace forms {

namespace {

// Layout places in pixels of the 1024 x 768 design; every control of the
// table is laid out from these, so the zones below follow them.
constexpr double DesignWidth = 1024;
constexpr double TopBandBottom = 112;      // opponent panels: video frames y 3..108
constexpr double LeftColumnRight = 100;    // compass x 8..88, multipliers x 6..86
constexpr double RightColumnLeft = 880;    // wild-tile panel from x 890
constexpr double BottomBandTop = 655;      // own hand row ends at y 652
constexpr std::array<double, 3> SeatLefts = {0, 342, 685};

const QColor WellDark(10, 8, 6);
const QColor PlateTrim(150, 110, 50);

class TablePainter {
public:
    explicit TablePainter(QSize size)
        : m_size(size), m_scale(size.width() / DesignWidth), m_image(drawing::Canvas(size.width(), size.height()))
    {
    }

    QImage draw()
    {
        FillFelt(m_image, FeltCentre, FeltEdge, 11);
        QPainter painter(&m_image);
        drawing::Prepare(painter);
        m_wood = WoodTexture(m_size, 21, m_scale);
        m_lacquer = LacquerTexture(m_size, 31);
        wallSquare(painter);
        frame(painter);
        seatPlates(painter);
        leftColumn(painter);
        rightColumn(painter);
        bottomBand(painter);
        vignette(painter);
        painter.end();
        return m_image;
    }

private:
    QRectF r(double x, double y, double w, double h) const
    {
        return QRectF(x * m_scale, y * m_scale, w * m_scale, h * m_scale);
    }
    QPointF p(double x, double y) const { return QPointF(x * m_scale, y * m_scale); }
    double d(double length) const { return length * m_scale; }
    // Lines stay at least a pixel wide on the small table.
    double line(double width) const { return std::max(1.0, width * m_scale); }

    // The lighter felt square the wall stands on (x 164..860, y 192..548),
    // with a sewn seam and a faint rose in the middle.
    void wallSquare(QPainter& painter)
    {
        const QRectF square = r(154, 182, 716, 376);
        const QPainterPath shape = RoundedPath(square, d(18));
        painter.save();
        painter.setPen(QPen(QColor(0, 0, 0, 60), line(3)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape.translated(0, d(1)));
        QRadialGradient glow(square.center(), square.width() * 0.62);
        glow.setColorAt(0, QColor(150, 230, 150, 46));
        glow.setColorAt(1, QColor(120, 210, 130, 22));
        painter.fillPath(shape, glow);
        painter.setPen(QPen(QColor(8, 48, 26, 150), line(1.5)));
        painter.drawPath(shape);
        QPen seam(QColor(200, 236, 190, 70), line(1.2), Qt::CustomDashLine, Qt::FlatCap);
        seam.setDashPattern({4, 3});
        painter.setPen(seam);
        painter.drawPath(RoundedPath(square.adjusted(d(7), d(7), -d(7), -d(7)), d(12)));

        // A compass rose pressed into the felt, too faint to disturb the tiles.
        const QPointF centre = p(512, 384);
        painter.setPen(QPen(QColor(200, 240, 200, 26), line(2)));
        painter.drawEllipse(centre, d(88), d(88));
        painter.drawEllipse(centre, d(80), d(80));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 240, 200, 18));
        for (int k = 0; k < 8; ++k) {
            const double length = d(k % 2 == 0 ? 74 : 46);
            const double angle = k * std::numbers::pi / 4;
            const QPointF tip(centre.x() + length * std::sin(angle), centre.y() - length * std::cos(angle));
            const QPointF left(centre.x() + d(12) * std::sin(angle - std::numbers::pi / 2),
                               centre.y() - d(12) * std::cos(angle - std::numbers::pi / 2));
            const QPointF right(centre.x() + d(12) * std::sin(angle + std::numbers::pi / 2),
                                centre.y() - d(12) * std::cos(angle + std::numbers::pi / 2));
            painter.drawPolygon(QPolygonF({tip, left, centre, right}));
        }
        painter.restore();
    }

    // The wooden rail: the band of the three opponents along the top, with
    // the left and right columns hanging from it.
    QPainterPath frameShape() const
    {
        QPainterPath band;
        band.addRect(r(-20, -20, DesignWidth + 40, TopBandBottom + 20));
        const Columns c = columns();
        QPainterPath left = RoundedPath(QRectF(-d(20), -d(20), d(LeftColumnRight + 20), c.leftBottom + d(20)), d(14));
        QPainterPath right = RoundedPath(
            QRectF(d(RightColumnLeft), -d(20), d(DesignWidth - RightColumnLeft + 20), c.rightBottom + d(20)), d(14));
        QPainterPath shape = band.united(left).united(right);
        // Fillets where the columns meet the band.
        const double f = 14;
        QPainterPath fillets;
        fillets.addRect(r(LeftColumnRight, TopBandBottom, f, f));
        fillets.addRect(r(RightColumnLeft - f, TopBandBottom, f, f));
        QPainterPath cuts;
        cuts.addEllipse(p(LeftColumnRight + f, TopBandBottom + f), d(f), d(f));
        cuts.addEllipse(p(RightColumnLeft - f, TopBandBottom + f), d(f), d(f));
        return shape.united(fillets.subtracted(cuts)).simplified();
    }

    void frame(QPainter& painter)
    {
        const QPainterPath shape = frameShape();
        DropShadow(painter, shape, QPointF(0, d(4)), d(10), 150);
        FillTextured(painter, shape, m_wood);
        GoldTrim(painter, shape, line(2));
        painter.save();
        painter.setClipPath(shape);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 220, 160, 40), line(1)));
        painter.drawPath(shape.translated(0, -d(3)));
        painter.restore();
    }

    // A dark lacquered plate with a gold edge, sunk a little into the wood.
    void plate(QPainter& painter, const QRectF& box, double radius)
    {
        const QPainterPath shape = RoundedPath(box, radius);
        DropShadow(painter, shape, QPointF(0, d(1.5)), d(4), 110);
        FillTextured(painter, shape, m_lacquer);
        Sheen(painter, shape);
        GoldTrim(painter, shape, line(1.3));
    }

    // Small gold icons before the name, coin and level lines.
    void personIcon(QPainter& painter, QPointF c)
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(GoldBrush(QRectF(c - p(7, 7), c + p(7, 7))));
        painter.drawEllipse(c + p(0, -3.2), d(3.4), d(3.4));
        QPainterPath body;
        body.moveTo(c + p(-6.5, 7));
        body.cubicTo(c + p(-6.5, 0.5), c + p(6.5, 0.5), c + p(6.5, 7));
        body.closeSubpath();
        painter.drawPath(body);
    }

    void coinIcon(QPainter& painter, QPointF c)
    {
        painter.setBrush(GoldBrush(QRectF(c - p(6, 6), c + p(6, 6))));
        painter.setPen(QPen(GoldDark, line(0.8)));
        painter.drawEllipse(c, d(5.8), d(5.8));
        painter.setBrush(QColor(60, 20, 14));
        painter.setPen(Qt::NoPen);
        painter.drawRect(QRectF(c - p(1.8, 1.8), c + p(1.8, 1.8)));
    }

    void starIcon(QPainter& painter, QPointF c)
    {
        QPolygonF star;
        for (int k = 0; k < 10; ++k) {
            const double radius = d(k % 2 == 0 ? 6.5 : 2.8);
            const double angle = k * std::numbers::pi / 5;
            star << QPointF(c.x() + radius * std::sin(angle), c.y() - radius * std::cos(angle));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(GoldBrush(star.boundingRect()));
        painter.drawPolygon(star);
    }

    // Icons and faint rules for the three label lines of a seat (name 25 px
    // high, coins and level 17 px each, from the given tops).
    void infoLines(QPainter& painter, double iconX, double left, double right, const std::array<double, 3>& tops)
    {
        const std::array<double, 3> heights = {25, 17, 17};
        for (size_t k = 0; k < 3; ++k) {
            const QPointF c = p(iconX, tops[k] + heights[k] / 2 - (k == 0 ? 2 : 0));
            if (k == 0)
                personIcon(painter, c);
            else if (k == 1)
                coinIcon(painter, c);
            else
                starIcon(painter, c);
            const double y = tops[k] + heights[k] + 2;
            painter.setPen(QPen(QColor(PlateTrim.red(), PlateTrim.green(), PlateTrim.blue(), 70), line(1)));
            painter.drawLine(p(left, y), p(right, y));
        }
    }

    // A black recess for a video picture or an avatar.
    void screenWell(QPainter& painter, const QRectF& box)
    {
        Well(painter, box, d(4), WellDark, 4);
        painter.save();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(PlateTrim.red(), PlateTrim.green(), PlateTrim.blue(), 150), line(1)));
        painter.drawRoundedRect(box, d(4), d(4));
        painter.restore();
    }

    // Opponent panels: video frame 126 x 105 at y 3 with the avatar inside,
    // labels from x + 165 at y 15 / 40 / 64.
    void seatPlates(QPainter& painter)
    {
        for (double left : SeatLefts) {
            plate(painter, r(left + 2, 2, 333, 106), d(8));
            screenWell(painter, r(left + 5, 6, 118, 98));
            // The avatar's place inside the video frame (70 x 62 at +7, 15).
            painter.save();
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(PlateTrim.red(), PlateTrim.green(), PlateTrim.blue(), 70), line(1)));
            painter.drawRoundedRect(r(left + 6, 14, 72, 64), d(3), d(3));
            painter.restore();
            infoLines(painter, left + 150, left + 140, left + 326, {15, 40, 64});
        }
    }

    // Pixel places of the side-column controls. The multiplier pictures, the
    // wild-tile panel and its tile keep their size on the small table, so
    // the columns there are not a plain scaling of the large ones.
    struct Columns {
        QRectF dealer;       // dealer plate and its wind letter
        QRectF multipliers;  // small dice, dice and wealth multipliers
        double leftBottom;
        QRectF wildPanel;    // 74 x 130 at (890, 100)
        QRectF wildTile;     // 36 x 56 at +20, +59
        QRectF clock;        // 81 x 38 under the wild-tile panel
        double rightBottom;
    };

    Columns columns() const
    {
        Columns c;
        const bool small = m_scale < 1;
        c.dealer = small ? QRectF(3, 147, d(92), 23) : r(4, 189, 92, 36);
        c.multipliers = small ? QRectF(3, 171, d(92), 88) : r(4, 227, 92, 94);
        c.leftBottom = c.multipliers.bottom() + d(7);
        c.wildPanel = QRectF(d(890), d(100), 74, 130);
        c.wildTile = QRectF(c.wildPanel.left() + 20, c.wildPanel.top() + 59, 36, 56);
        c.clock = QRectF(c.wildPanel.left(), c.wildPanel.bottom(), d(81), d(38));
        c.rightBottom = c.clock.bottom() + d(12);
        return c;
    }

    // Compass, dealer plate, dice and wealth multipliers.
    void leftColumn(QPainter& painter)
    {
        const QPointF compass = p(48, 143.5);
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 90));
        painter.drawEllipse(compass + p(0, 1.5), d(44), d(44));
        QPainterPath ring;
        ring.addEllipse(compass, d(43), d(43));
        Well(painter, ring, QColor(24, 14, 8), 4);
        GoldTrim(painter, ring, line(1.6));
        painter.setPen(QPen(QColor(PlateTrim.red(), PlateTrim.green(), PlateTrim.blue(), 90), line(1)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(compass, d(38), d(38));
        for (int k = 0; k < 4; ++k) {
            const double angle = k * std::numbers::pi / 2;
            const QPointF dir(std::sin(angle), -std::cos(angle));
            painter.drawLine(compass + dir * d(30), compass + dir * d(37));
        }
        painter.restore();

        const Columns c = columns();
        Well(painter, c.dealer, d(5), QColor(26, 14, 8), 3);
        Well(painter, c.multipliers, d(5), QColor(26, 14, 8), 3);
    }

    // Wild-tile panel with the two pizi places, and the countdown clock.
    void rightColumn(QPainter& painter)
    {
        const Columns c = columns();
        const QRectF pizi(c.wildTile.right() + d(5), c.wildTile.top(), d(33), d(49));
        const double right = std::min(pizi.right() + 2 * pizi.width() + d(4), m_size.width() - d(3));
        Well(painter, QRectF(c.wildPanel.left() - d(4), c.wildPanel.top() + d(14), right - c.wildPanel.left() + d(4),
                             c.wildPanel.height() - d(14)),
             d(6), QColor(26, 14, 8), 4);
        painter.save();
        QPen dashed(QColor(PlateTrim.red(), PlateTrim.green(), PlateTrim.blue(), 110), line(1), Qt::CustomDashLine);
        dashed.setDashPattern({3, 2});
        painter.setPen(dashed);
        painter.setBrush(Qt::NoBrush);
        for (int k = 0; k < 2; ++k) {
            const QRectF place = pizi.translated(k * pizi.width(), 0).adjusted(d(1), d(1), -d(1), -d(1));
            if (place.right() < m_size.width() - 2)
                painter.drawRoundedRect(place, d(3), d(3));
        }
        painter.restore();
        Well(painter, c.clock.adjusted(-d(3), -d(2), d(3), d(2)), d(6), QColor(26, 14, 8), 3);
    }

    // Own avatar, own labels, system lines, chat box, send button, location
    // strip, toolbar and web panel frame.
    void bottomBand(QPainter& painter)
    {
        QPainterPath band;
        band.addRect(r(-20, BottomBandTop, DesignWidth + 40, 768 - BottomBandTop + 20));
        DropShadow(painter, band, QPointF(0, -d(2)), d(8), 120);
        FillTextured(painter, band, m_wood);
        GoldTrim(painter, band, line(2));

        // Own avatar 85 x 90 at (10, 668) with the name bar at (9, 742).
        screenWell(painter, r(5, 663, 96, 101));
        // Own labels from x 181 at y 700 / 724 / 744.
        plate(painter, r(106, 662, 200, 103), d(8));
        infoLines(painter, 166, 156, 300, {700, 724, 744});
        ornament(painter, 206, 680, 84);

        // System message lines (312..593, 696..722) and chat box
        // (312..562, 732..765): black with a gold edge.
        // The small table moves the lines 2 px up and makes each 12.2 px high.
        blackBox(painter, m_scale < 1 ? QRectF(d(312), d(696) - 2, d(281), 24.4) : r(312, 696, 281, 26));
        blackBox(painter, r(312, 732, 250, 33));
        chatMark(painter, r(594, 694, 25, 33));
        Well(painter, r(570, 727, 56, 36), d(5), QColor(26, 14, 8), 3);
        ornament(painter, 470, 676, 130);

        // Location strip, toolbar tray and web panel frame.
        Well(painter, r(630, 657, 394, 36), d(5), QColor(20, 12, 6), 3);
        Well(painter, r(643, 696, 280, 68), d(6), QColor(26, 14, 8), 4);
        screenWell(painter, r(932, 677, 90, 88));
    }

    void blackBox(QPainter& painter, const QRectF& box)
    {
        const QRectF outer = box.adjusted(-d(2), -d(2), d(2), d(2));
        Well(painter, outer, d(3), Qt::black, 2);
        painter.save();
        painter.fillRect(box, Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(Gold.red(), Gold.green(), Gold.blue(), 170), line(1)));
        painter.drawRoundedRect(outer, d(3), d(3));
        painter.restore();
    }

    // The click area right of the system lines opens the chat history: a
    // small speech balloon says so.
    void chatMark(QPainter& painter, const QRectF& box)
    {
        const QRectF balloon(box.center().x() - d(9), box.center().y() - d(8), d(18), d(12));
        QPainterPath shape = RoundedPath(balloon, d(4));
        QPolygonF tail({balloon.bottomLeft() + p(4, -1), balloon.bottomLeft() + p(3, 6),
                        balloon.bottomLeft() + p(10, -1)});
        shape.addPolygon(tail);
        shape = shape.simplified();
        painter.save();
        painter.setPen(QPen(GoldDark, line(0.8)));
        painter.setBrush(GoldBrush(balloon));
        painter.drawPath(shape);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 30, 12));
        for (int k = -1; k <= 1; ++k)
            painter.drawEllipse(QPointF(balloon.center().x() + k * d(4.5), balloon.center().y()), d(1.3), d(1.3));
        painter.restore();
    }

    // A gold rule with a diamond, to fill a quiet stretch of wood.
    void ornament(QPainter& painter, double cx, double cy, double halfWidth)
    {
        painter.save();
        QLinearGradient fade(p(cx - halfWidth, cy), p(cx + halfWidth, cy));
        fade.setColorAt(0, QColor(Gold.red(), Gold.green(), Gold.blue(), 0));
        fade.setColorAt(0.5, QColor(Gold.red(), Gold.green(), Gold.blue(), 200));
        fade.setColorAt(1, QColor(Gold.red(), Gold.green(), Gold.blue(), 0));
        painter.setPen(QPen(QBrush(fade), line(1)));
        painter.drawLine(p(cx - halfWidth, cy - 2.5), p(cx + halfWidth, cy - 2.5));
        painter.drawLine(p(cx - halfWidth, cy + 2.5), p(cx + halfWidth, cy + 2.5));
        QPolygonF diamond({p(cx, cy - 7), p(cx + 9, cy), p(cx, cy + 7), p(cx - 9, cy)});
        painter.setPen(QPen(GoldDark, line(0.8)));
        painter.setBrush(GoldBrush(diamond.boundingRect()));
        painter.drawPolygon(diamond);
        painter.setBrush(QColor(120, 24, 18));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(p(cx, cy), d(2.5), d(2.5));
        painter.restore();
    }

    // Darkened corners draw the eye to the middle.
    void vignette(QPainter& painter)
    {
        QRadialGradient shade(p(512, 370), d(700));
        shade.setColorAt(0.0, QColor(0, 0, 0, 0));
        shade.setColorAt(0.7, QColor(0, 0, 0, 0));
        shade.setColorAt(1.0, QColor(0, 0, 0, 70));
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(m_size)), shade);
    }

    QSize m_size;
    double m_scale;
    QImage m_image;
    QImage m_wood;
    QImage m_lacquer;
};

} // namespace

QImage DrawTablePicture(QSize size)
{
    return TablePainter(size).draw();
}

} // namespace forms
