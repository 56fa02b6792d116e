/*
 * Draws the animated pictures and the zoom-window backgrounds and registers them with the catalog
 * under their ids. Each one-shot animation is a drawing function that DrawStates calls with a
 * frame index k on a fresh 150 by 143 canvas. Animate then encodes those states with EncodeStates,
 * using 8 cs per frame and 150 cs for the last. The drawing functions take their timing from small
 * per-frame tables through Step, which holds the last entry, so later frames keep the final value.
 * The looping wait indicator is built whole frame by whole frame, and the zoom backgrounds come
 * from ZoomFrame.
 */
#include "animation_kit.h"
#include "drawing.h"
#include "picture_catalog.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using animation::FestiveText;
using animation::Ribbon;
using animation::Star;
using animation::Twinkle;

constexpr double Pi = 3.14159265358979323846;
// The canvas size of every one-shot animation; EncodeStates takes its screen from the first state.
constexpr int ScreenWidth = 150;
constexpr int ScreenHeight = 143;
// Delays are in hundredths of a second, so 8 is 80 ms.
constexpr int FrameCs = 8;
constexpr int FinalCs = 150;  // the finished picture stays a moment before the control clears it

const QColor Gold(255, 214, 72);
const QColor DeepGold(232, 150, 24);
const QColor Ember(150, 60, 0);
const QColor Lacquer(120, 8, 8);
const QColor Ivory(255, 250, 226);

// The y axis points down on screen, so 0 degrees is right, 90 is down and -90 is up.
QPointF Polar(const QPointF& centre, double radius, double degrees)
{
    const double a = degrees * Pi / 180;
    return centre + QPointF(std::cos(a) * radius, std::sin(a) * radius);
}

// Each state is painted from scratch, so draw must paint everything visible at frame k;
// EncodeStates finds the differences.
std::vector<QImage> DrawStates(int count, const std::function<void(QPainter&, int)>& draw)
{
    std::vector<QImage> states;
    for (int k = 0; k < count; ++k) {
        QImage image = drawing::Canvas(ScreenWidth, ScreenHeight);
        QPainter painter(&image);
        drawing::Prepare(painter);
        draw(painter, k);
        // The painter is ended before the image is stored, so the stored copy holds the finished
        // drawing.
        painter.end();
        states.push_back(image);
    }
    return states;
}

std::vector<int> Delays(int count)
{
    // count must be at least 1, since the last delay is overwritten.
    std::vector<int> delays(static_cast<size_t>(count), FrameCs);
    delays.back() = FinalCs;
    return delays;
}

// Picks a value from a per-frame table, holding the last one.
double Step(const std::vector<double>& table, int k)
{
    // A k below 0 gives the first entry and a k past the end gives the last, so Step({14, 30, 44,
    // 52, 55}, 7) is 55. The table must not be empty.
    return table[static_cast<size_t>(std::clamp(k, 0, static_cast<int>(table.size()) - 1))];
}

// ---------------------------------------------------------------- 876

// Robbing a kong: a gold burst behind a red medallion with 胡, the ribbon
// "抢杠" above it, then twinkles.
void DrawRobbedKong(QPainter& painter, int k)
{
    const QPointF centre(75, 82);
    {
        const double reach = Step({14, 30, 44, 52, 55}, k);
        const int rays = 16;
        for (int i = 0; i < rays; ++i) {
            const double a = i * 360.0 / rays - 90;
            QPolygonF ray;
            // Each ray is a five-point blade, 16 degrees wide at radius 6 and ending in a point at
            // reach plus 4.
            ray << Polar(centre, 6, a - 8) << Polar(centre, reach, a - 4.5) << Polar(centre, reach + 4, a)
                << Polar(centre, reach, a + 4.5) << Polar(centre, 6, a + 8);
            painter.setPen(QPen(Ember, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(i % 2 ? DeepGold : Gold);
            painter.drawPolygon(ray);
        }
    }
    if (k <= 2) {
        const double flash = Step({10, 17, 12}, k);
        Star(painter, centre, flash, flash * 0.45, 8, 22.5 * k, Ivory, Gold, 1.4);
    }
    if (k >= 3) {
        // The medallion overshoots and settles: r is 33 × 1.55 = 51.15 at k 3, then 41.25, 30.36
        // and 34.65, and stays 33 from k 7.
        const double s = Step({1.55, 1.25, 0.92, 1.05, 1.0}, k - 3);
        const double r = 33 * s;
        QRadialGradient disc(centre - QPointF(r * 0.3, r * 0.35), r * 1.2);
        disc.setColorAt(0, QColor(246, 70, 50));
        disc.setColorAt(1, QColor(160, 14, 14));
        painter.setPen(QPen(Lacquer, 1.6));
        painter.setBrush(disc);
        painter.drawEllipse(centre, r, r);
        painter.setPen(QPen(Gold, std::max(1.5, 2.6 * s)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, r - 3.5 * s, r - 3.5 * s);
        FestiveText(painter, QRectF(centre.x() - 24 * s, centre.y() - 24 * s, 48 * s, 48 * s), QStringLiteral("胡"),
                    QColor(255, 248, 190), DeepGold, Lacquer, 1.8 * s, Qt::transparent, 0);
    }
    if (k >= 7)
        Ribbon(painter, QRectF(37, 4, 76, 28), QStringLiteral("抢杠"), Step({0.4, 0.75, 1.0}, k - 7));

    struct Glint {
        int from;
        double x, y, r;
    };
    static const std::array<Glint, 14> glints{{
        {8, 24, 50, 6},  {9, 128, 62, 7},  {10, 30, 118, 6}, {10, 112, 30, 5}, {11, 122, 116, 7},
        {12, 18, 80, 5}, {12, 96, 20, 5},  {13, 134, 90, 6}, {13, 44, 24, 5},  {14, 22, 104, 7},
        {14, 116, 48, 5}, {15, 130, 120, 5}, {15, 16, 44, 6}, {16, 126, 76, 6},
    }};
    for (const Glint& g : glints) {
        const int age = k - g.from;
        // Each glint shows for three frames from its from frame. A glint of r 6 is 8 across its
        // middle frame: (6 + 2) × 1.0.
        if (age < 0 || age > 2)
            continue;
        // The last frame keeps its twinkles; earlier ones come and go.
        const double r = (g.r + 2) * Step({0.7, 1.0, 0.55}, age);
        Twinkle(painter, QPointF(g.x, g.y), r, Ivory, DeepGold);
    }
}

// ---------------------------------------------------------------- 877

struct Burst {
    // The point where the rocket bursts.
    QPointF centre;
    // The rocket's starting x, at y 150, just below the 143-pixel canvas.
    double launchX;
    // colours[0] is the main colour, colours[1] the alternate and colours[2] the highlight.
    std::array<QColor, 3> colours;
    // Offsets the spark angles so the two bursts are not aligned.
    double turn;
};

// Two winners on one discard: two rockets, two bursts, then the words drop
// in one by one.
void DrawDoubleFirework(QPainter& painter, int k)
{
    const std::array<Burst, 2> bursts{{
        {{40, 44}, 30, {QColor(255, 216, 60), QColor(255, 90, 60), QColor(255, 246, 200)}, 0},
        {{110, 42}, 122, {QColor(90, 220, 255), QColor(255, 110, 210), QColor(236, 255, 255)}, 12},
    }};
    for (const Burst& b : bursts) {
        if (k <= 2) {
            // Rocket with a fizzing trail.
            const double t = (k + 1) / 3.0;
            const QPointF head(b.launchX + (b.centre.x() - b.launchX) * t, 150 - (150 - b.centre.y()) * t);
            // back points down and against the sideways travel, so the trail lags behind the head.
            const QPointF back((b.launchX - b.centre.x()) * 0.05, 1.0);
            // Dots run from the farthest and smallest (r 1.0) to the nearest (r 2.65), so nearer
            // dots overlap farther ones.
            for (int i = 4; i >= 1; --i) {
                const QPointF dot = head + back * (6.5 * i);
                const double r = 3.2 - 0.55 * i;
                painter.setPen(QPen(Ember, 0.8));
                painter.setBrush(i % 2 ? DeepGold : b.colours[0]);
                painter.drawEllipse(dot, r, r);
            }
            Twinkle(painter, head, 7, Ivory, b.colours[0]);
        } else if (k == 3) {
            Star(painter, b.centre, 14, 5, 8, 0, Ivory, b.colours[0], 1.6);
        } else {
            // Grows for five frames, then twinkles in place.
            const int age = k - 4;
            // The radius grows during ages 0 to 4 and holds at 36 from age 5 (k 9) on.
            const double r = Step({12, 22, 29, 34, 36}, age);
            const int sparks = 14;
            for (int i = 0; i < sparks; ++i) {
                const double a = i * 360.0 / sparks + b.turn;
                const QPointF tip = Polar(b.centre, r, a);
                // Once grown, the colours trade places each frame.
                const bool swap = age >= 5 && (k + i) % 2 == 0;
                // Before age 5 a spark keeps its colour by index. From then on adding k flips both
                // colours every frame while the shapes stay put.
                const QColor& c = b.colours[static_cast<size_t>((i + (age >= 5 ? k : 0)) % 2)];
                // The tail starts further out as the burst grows: at age 2 the line runs from 0.6
                // × 29 = 17.4 to 29.
                const double from = Step({0.35, 0.45, 0.6, 0.72, 0.8}, age);
                const QPointF tail = Polar(b.centre, r * from, a);
                painter.setPen(QPen(c.darker(150), 3.4, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(tail, tip);
                painter.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(tail, tip);
                const double dot = 2.8;
                painter.setPen(QPen(c.darker(160), 1));
                painter.setBrush(swap ? b.colours[2] : c);
                painter.drawEllipse(tip, dot, dot);
                if (age >= 1) {
                    // Inner dots sit halfway between sparks. From age 5, every third one in turn
                    // shows colours[0] instead of the highlight.
                    const QPointF inner = Polar(b.centre, r * 0.45, a + 180.0 / sparks);
                    const bool lit = age < 5 || (k + i) % 3 != 0;
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(lit ? b.colours[2] : b.colours[0]);
                    painter.drawEllipse(inner, 1.7, 1.7);
                }
            }
            // Shapes hold still from here on and only their colours flicker.
            if (age >= 5)
                Twinkle(painter, b.centre, 5.5, k % 2 ? Ivory : b.colours[0], b.colours[0].darker(130));
        }
    }

    // The words drop in one after another.
    const QString words = QStringLiteral("一炮双响");
    for (int i = 0; i < 4; ++i) {
        // Word i starts at k 6 + i, so the last word starts at k 9 and every word has settled by k
        // 11.
        const int age = k - 6 - i;
        if (age < 0)
            continue;
        // Each word falls from 16 pixels high, overshoots 3 pixels below, then rests.
        const double lift = Step({-16, 3, 0}, age);
        const QRectF box(11 + i * 32, 96 + lift, 32, 38);
        FestiveText(painter, box, words.mid(i, 1), QColor(255, 246, 180), QColor(236, 120, 20), Lacquer, 2.2, Ivory,
                    1.2);
    }
}

// ---------------------------------------------------------------- 878

// Three winners on one discard: three firecracker bangs, a red seal with 胡
// stamped down, the ribbon "一炮三响", then falling confetti.
void Bang(QPainter& painter, const QPointF& centre, int age, double turn)
{
    if (age < 0 || age > 4)
        return;
    if (age <= 2) {
        const double r = Step({14, 25, 28}, age);
        Star(painter, centre, r, r * 0.6, 11, turn + age * 8, QColor(255, 232, 80), QColor(200, 30, 20), 1.8);
        // The inner star has outline width 0, so it is drawn with no pen.
        Star(painter, centre, r * 0.62, r * 0.38, 9, turn + 10, QColor(255, 140, 30), QColor(255, 140, 30), 0);
        if (age >= 1)
            FestiveText(painter, QRectF(centre.x() - r * 0.55, centre.y() - r * 0.55, r * 1.1, r * 1.1),
                        QStringLiteral("砰"), QColor(255, 255, 240), QColor(255, 240, 180), QColor(170, 10, 10), 1.6,
                        Qt::transparent, 0, false);
        return;
    }
    // Bits of red paper flying apart.
    const double r = age == 3 ? 28 : 36;
    for (int i = 0; i < 9; ++i) {
        const double a = i * 40 + turn;
        const QPointF p = Polar(centre, r, a) + QPointF(0, age == 4 ? 3 : 0);
        painter.save();
        painter.translate(p);
        painter.rotate(a * 2);
        painter.setPen(QPen(QColor(110, 10, 10), 0.8));
        painter.setBrush(i % 3 == 0 ? Gold : QColor(226, 36, 30));
        const double size = age == 3 ? 4.0 : 3.0;
        painter.drawRect(QRectF(-size, -size * 0.6, size * 2, size * 1.2));
        painter.restore();
    }
}

// Runs from k 12: each flake falls speed pixels a frame from y0 above the top and sways up to 4
// pixels sideways. The flake {60, -40, 11} is at y 48 at k 20.
void Confetti(QPainter& painter, int k)
{
    if (k < 12)
        return;
    struct Flake {
        double x, y0, speed, spin;
        int colour;
    };
    static const std::array<Flake, 16> flakes{{
        {12, -6, 9, 40, 0},   {28, -30, 10, 70, 1},  {44, -14, 8, 25, 2},   {60, -40, 11, 55, 3},
        {78, -8, 9, 80, 0},   {94, -26, 10, 35, 2},  {110, -12, 8, 65, 1},  {126, -36, 11, 45, 3},
        {140, -4, 9, 75, 0},  {20, -56, 9, 30, 3},   {52, -62, 10, 60, 1},  {86, -52, 9, 50, 0},
        {118, -60, 10, 20, 2}, {36, -80, 8, 85, 0},  {100, -86, 9, 40, 3},  {134, -74, 10, 60, 1},
    }};
    const std::array<QColor, 4> colours{Gold, QColor(230, 40, 36), QColor(80, 200, 110), QColor(255, 120, 190)};
    for (const Flake& flake : flakes) {
        const int t = k - 12;
        const double y = flake.y0 + flake.speed * t;
        // Flakes more than 6 pixels outside the canvas are skipped.
        if (y < -6 || y > ScreenHeight + 6)
            continue;
        const double x = flake.x + 4 * std::sin(t * 0.9 + flake.x);
        const QColor& c = colours[static_cast<size_t>(flake.colour)];
        painter.save();
        painter.translate(x, y);
        painter.rotate(flake.spin * t);
        // Tumbling paper: its width narrows and widens.
        const double w = 4.2 * (0.35 + 0.65 * std::abs(std::cos(t * 0.8 + flake.spin)));
        painter.setPen(QPen(c.darker(170), 0.8));
        painter.setBrush(c);
        painter.drawRect(QRectF(-w, -2.8, 2 * w, 5.6));
        painter.restore();
    }
}

// Over 21 frames: confetti is drawn first, so it stays behind everything. The bangs start at k 0,
// 3 and 6, the seal lands from k 9 at scales 1.7, 1.3, 0.94 and 1.0, and the ribbon, drawn last
// and on top, unrolls from 12.
void DrawTripleBang(QPainter& painter, int k)
{
    Confetti(painter, k);
    Bang(painter, QPointF(32, 40), k, 0);
    Bang(painter, QPointF(118, 38), k - 3, 17);
    Bang(painter, QPointF(75, 30), k - 6, 33);

    if (k >= 9) {
        const double s = Step({1.7, 1.3, 0.94, 1.0}, k - 9);
        const QPointF centre(75, 68);
        painter.save();
        painter.translate(centre);
        painter.rotate(-6);
        painter.scale(s, s);
        const QRectF seal(-31, -31, 62, 62);
        QLinearGradient red(seal.topLeft(), seal.bottomRight());
        red.setColorAt(0, QColor(240, 60, 44));
        red.setColorAt(1, QColor(170, 16, 16));
        painter.setPen(QPen(Lacquer, 1.8));
        painter.setBrush(red);
        painter.drawRoundedRect(seal, 7, 7);
        painter.setPen(QPen(Ivory, 2.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(seal.adjusted(4.5, 4.5, -4.5, -4.5), 4, 4);
        FestiveText(painter, seal.adjusted(7, 6, -7, -8), QStringLiteral("胡"), Ivory, QColor(255, 226, 150),
                    Lacquer, 1.2, Qt::transparent, 0);
        painter.restore();
    }
    // Twinkles around the landed seal, alternating.
    if (k >= 13) {
        static const std::array<QPointF, 6> spots{
            {{30, 44}, {120, 50}, {38, 90}, {112, 92}, {46, 24}, {106, 26}}};
        for (size_t i = 0; i < spots.size(); ++i)
            if ((static_cast<size_t>(k) + i) % 2 == 0 || k == 20)
                Twinkle(painter, spots[i], i % 3 == 0 ? 7 : 5.5, Ivory, DeepGold);
    }
    if (k >= 12)
        Ribbon(painter, QRectF(21, 106, 108, 30), QStringLiteral("一炮三响"), Step({0.35, 0.7, 1.0}, k - 12));
}

// ---------------------------------------------------------------- 420

// A looping wait indicator: a bright bead runs round a ring of thirteen
// around an old copper coin.
QImage DrawWaiting(int frame)
{
    constexpr int Size = 48;
    constexpr int Beads = 13;
    QImage image = drawing::Canvas(Size, Size);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QPointF centre(Size / 2.0, Size / 2.0);
    for (int i = 0; i < Beads; ++i) {
        const int age = (frame - i + Beads) % Beads;
        const QPointF p = Polar(centre, 18, i * 360.0 / Beads - 90);
        const double r = age < 6 ? 4.0 - age * 0.42 : 1.7;
        // The five beads behind the head lose green step by step (from 160 to 120); older beads
        // take the dull colour.
        const QColor fill = age == 0 ? QColor(255, 236, 120) : age < 6 ? QColor(240, 170 - age * 10, 40) : QColor(196, 160, 110);
        painter.setPen(QPen(QColor(96, 48, 8), 1));
        painter.setBrush(fill);
        painter.drawEllipse(p, r, r);
    }
    QPainterPath coin;
    coin.addEllipse(centre, 9.5, 9.5);
    QPainterPath hole;
    hole.addRect(QRectF(centre.x() - 3, centre.y() - 3, 6, 6));
    QRadialGradient metal(centre - QPointF(3, 3), 12);
    metal.setColorAt(0, QColor(255, 228, 130));
    metal.setColorAt(1, QColor(206, 140, 40));
    painter.setPen(QPen(QColor(110, 60, 10), 1.2));
    painter.setBrush(metal);
    // The square hole is cut out of the path, so it stays transparent.
    painter.drawPath(coin.subtracted(hole));
    painter.setPen(QPen(QColor(150, 90, 20), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 6.8, 6.8);
    return image;
}

GifPicture Waiting()
{
    // Whole frames, each cleared after showing, so the loop restarts clean.
    GifPicture picture;
    picture.screen = QSize(48, 48);
    // 0 rather than the -1 that Animate passes, so this picture carries a loop count.
    picture.loopCount = 0;
    for (int k = 0; k < 13; ++k)
        picture.frames.push_back({DrawWaiting(k), QPoint(0, 0), FrameCs, 2});
    return picture;
}

// frames is the number of states; the last one gets FinalCs.
GifPicture Animate(int frames, const std::function<void(QPainter&, int)>& draw)
{
    // Played once by the table, so no loop extension.
    return animation::EncodeStates(DrawStates(frames, draw), Delays(frames), -1);
}

} // namespace

// Registers the looping wait picture 420, six zoom backgrounds 870 to 875 and three one-shot
// animations 876 to 878, each as a factory function.
void AddAnimationPictures(PictureCatalog& catalog)
{
    catalog.addAnimated(420, QStringLiteral("等待"), [] { return Waiting(); });

    struct Zoom {
        int id;
        int width, height;
        double scale;
        QRectF field;
        const char* label;
    };
    // Field rectangles in full-size design units; the small screen scales them.
    const std::array<Zoom, 6> zooms{{
        {870, 175, 138, 1.0, QRectF(7.3, 15.3, 160, 120), "视频小"},
        {871, 276, 215, 1.0, QRectF(10, 16, 256, 192), "视频中"},
        {872, 434, 341, 1.0, QRectF(16, 32, 400, 300), "视频大"},
        {873, 137, 108, 0.78125, QRectF(7.3, 15.3, 160, 120), "视频小(小屏)"},
        {874, 216, 168, 0.78125, QRectF(10, 16, 256, 192), "视频中(小屏)"},
        {875, 339, 266, 0.78125, QRectF(16, 32, 400, 300), "视频大(小屏)"},
    }};
    for (const Zoom& z : zooms)
        catalog.addJpeg(z.id, QString::fromUtf8(z.label),
                        [z] { return animation::ZoomFrame(z.width, z.height, z.scale, z.field, z.field.top()); });

    // The frame counts 17, 16 and 21 make the last k 16, 15 and 20, which the drawing functions'
    // timing tables and their k == 20 test are built around.
    catalog.addAnimated(876, QStringLiteral("抢杠胡"), [] { return Animate(17, DrawRobbedKong); });
    catalog.addAnimated(877, QStringLiteral("一炮双响"), [] { return Animate(16, DrawDoubleFirework); });
    catalog.addAnimated(878, QStringLiteral("一炮三响"), [] { return Animate(21, DrawTripleBang); });
}
