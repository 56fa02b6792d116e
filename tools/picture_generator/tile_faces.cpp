/*
 * Draws the symbol of one mahjong tile into a caller's box with a QPainter, so the same code
 * serves any tile size. DrawTileSymbol picks the painter for the suit index: honours, bamboo,
 * characters or dots. Each painter places its marks by fractions of the box width and height. Text
 * goes through drawing::CentredText. The helpers here that set a pen or brush wrap that work in
 * save and restore, so the caller's painter settings come back unchanged. DrawFourWindsSymbol
 * splits its box into a two-by-two grid and puts one wind in each cell.
 */
#include "tile_faces.h"

#include "drawing.h"

#include <QPainterPath>

#include <array>

namespace {

const QColor Ink(24, 36, 92);        // numerals and winds
const QColor Red(196, 30, 36);
const QColor Green(24, 120, 60);
const QColor Blue(28, 70, 150);

// Both tables are indexed by rank - 1, so numerals need ranks 1..9 and winds ranks 1..4; the
// four-winds face indexes Winds by cell number 0..3.
const std::array<const char*, 9> Numerals = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
const std::array<const char*, 4> Winds = {"東", "南", "西", "北"};

// Used for the winds, the two lettered dragons and the 萬 under a numeral; the text is given as
// UTF-8 and set in the serif face at the given size.
void Glyph(QPainter& painter, const QRectF& box, const char* text, double size, const QColor& colour)
{
    drawing::CentredText(painter, box, QString::fromUtf8(text), drawing::SerifFont(size, true), colour);
}

// Numerals have thin horizontal strokes in the serif face; the heavy sans
// keeps them legible on small tiles.
void Numeral(QPainter& painter, const QRectF& box, const char* text, double size, const QColor& colour)
{
    drawing::CentredText(painter, box, QString::fromUtf8(text), drawing::SansFont(size, true), colour);
}

// Dots: rings with a centre, in the classic layouts.
void DrawDot(QPainter& painter, const QPointF& centre, double radius, const QColor& colour)
{
    // The ring's pen is 0.28 r wide and centred on a radius of 0.82 r, so its outer edge sits at
    // 0.96 r, just inside the layout radius; the filled centre has radius 0.34 r.
    painter.save();
    painter.setPen(QPen(colour, radius * 0.28));
    // A fully transparent brush keeps the ring hollow, so the tile's ivory shows between the ring
    // and the centre.
    painter.setBrush(QColor(255, 255, 255, 0));
    painter.drawEllipse(centre, radius * 0.82, radius * 0.82);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius * 0.34, radius * 0.34);
    painter.restore();
}

void DrawDots(QPainter& painter, const QRectF& box, int rank)
{
    const double w = box.width();
    const double h = box.height();
    auto at = [&](double fx, double fy) { return QPointF(box.left() + fx * w, box.top() + fy * h); };
    // The radius shrinks as the dots get more: for a 40 x 50 box, one dot gets 16, ranks 2 to 4
    // get 9.2, ranks 5 and 6 get 8, and ranks 7 to 9 get 6.4.
    const double r = std::min(w, h) * (rank == 1 ? 0.40 : rank <= 4 ? 0.23 : rank <= 6 ? 0.2 : 0.16);
    struct Dot {
        double x, y;
        QColor colour;
    };
    std::vector<Dot> dots;
    // Each entry is a centre as fractions of the box plus its colour; any rank outside 1..8 falls
    // to the nine-dot layout.
    switch (rank) {
    case 1:
        dots = {{0.5, 0.5, Red}};
        break;
    case 2:
        dots = {{0.5, 0.27, Green}, {0.5, 0.73, Blue}};
        break;
    case 3:
        dots = {{0.24, 0.2, Blue}, {0.5, 0.5, Red}, {0.76, 0.8, Green}};
        break;
    case 4:
        dots = {{0.27, 0.27, Blue}, {0.73, 0.27, Green}, {0.27, 0.73, Green}, {0.73, 0.73, Blue}};
        break;
    case 5:
        dots = {{0.25, 0.22, Blue}, {0.75, 0.22, Green}, {0.5, 0.5, Red}, {0.25, 0.78, Green}, {0.75, 0.78, Blue}};
        break;
    case 6:
        dots = {{0.28, 0.18, Green}, {0.72, 0.18, Green}, {0.28, 0.5, Red},
                {0.72, 0.5, Red},   {0.28, 0.82, Red},   {0.72, 0.82, Red}};
        break;
    case 7:
        dots = {{0.2, 0.13, Green}, {0.5, 0.24, Green}, {0.8, 0.35, Green}, {0.3, 0.6, Red},
                {0.7, 0.6, Red},    {0.3, 0.85, Red},   {0.7, 0.85, Red}};
        break;
    case 8:
        dots = {{0.3, 0.13, Blue}, {0.7, 0.13, Blue}, {0.3, 0.38, Blue}, {0.7, 0.38, Blue},
                {0.3, 0.62, Blue}, {0.7, 0.62, Blue}, {0.3, 0.87, Blue}, {0.7, 0.87, Blue}};
        break;
    default:
        dots = {{0.2, 0.17, Blue},  {0.5, 0.17, Blue},  {0.8, 0.17, Blue},  {0.2, 0.5, Red},   {0.5, 0.5, Red},
                {0.8, 0.5, Red},    {0.2, 0.83, Green}, {0.5, 0.83, Green}, {0.8, 0.83, Green}};
        break;
    }
    for (const Dot& dot : dots)
        DrawDot(painter, at(dot.x, dot.y), r, dot.colour);
}

// Bamboo: jointed sticks; the one of bamboo is a bird.
void DrawStick(QPainter& painter, const QPointF& top, double length, double width, const QColor& colour)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The corner radius of half the width gives the stick round ends.
    const QRectF stick(top.x() - width / 2, top.y(), width, length);
    painter.drawRoundedRect(stick, width / 2, width / 2);
    painter.setBrush(colour.darker(140));
    // Three darker joint bands, each 0.32 width tall and 1.24 width wide: for width 10 and length
    // 40 their tops are at 0.7, 18.25 and 36.5 below the stick's top, so the last band ends at
    // 39.7, inside the stick.
    for (double f : {0.0, 0.5, 1.0}) {
        const double y = top.y() + f * length - width * 0.35 * (f == 1.0 ? 1 : f == 0.0 ? -0.2 : 0.5);
        painter.drawRect(QRectF(top.x() - width * 0.62, y, width * 1.24, width * 0.32));
    }
    painter.restore();
}

void DrawBird(QPainter& painter, const QRectF& box)
{
    const double w = box.width();
    const double h = box.height();
    // Every point of the bird is a fraction of the box, so it scales with the tile.
    auto p = [&](double fx, double fy) { return QPointF(box.left() + fx * w, box.top() + fy * h); };
    painter.save();
    // The outline is 3% of the width but never under 0.8 px. Parts are painted back to front:
    // tail, body, wing, head, beak, eye, so each covers the root of the one before.
    painter.setPen(QPen(Green.darker(130), std::max(0.8, w * 0.03)));
    // Tail feathers.
    painter.setBrush(Green);
    QPainterPath tail;
    tail.moveTo(p(0.45, 0.62));
    tail.cubicTo(p(0.1, 0.7), p(0.05, 0.95), p(0.3, 0.95));
    tail.cubicTo(p(0.4, 0.85), p(0.5, 0.8), p(0.55, 0.66));
    painter.drawPath(tail);
    // Body.
    painter.setBrush(QColor(40, 150, 90));
    painter.drawEllipse(QRectF(p(0.3, 0.35), p(0.78, 0.72)));
    // Wing.
    painter.setBrush(Red);
    QPainterPath wing;
    wing.moveTo(p(0.4, 0.45));
    wing.cubicTo(p(0.55, 0.3), p(0.75, 0.4), p(0.7, 0.55));
    wing.cubicTo(p(0.6, 0.62), p(0.45, 0.6), p(0.4, 0.45));
    painter.drawPath(wing);
    // Head and beak.
    painter.setBrush(Blue);
    painter.drawEllipse(QRectF(p(0.58, 0.13), p(0.82, 0.36)));
    painter.setBrush(QColor(230, 150, 30));
    QPainterPath beak;
    beak.moveTo(p(0.8, 0.22));
    beak.lineTo(p(0.95, 0.27));
    beak.lineTo(p(0.8, 0.31));
    beak.closeSubpath();
    painter.drawPath(beak);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(p(0.72, 0.23), w * 0.035, w * 0.035);
    painter.restore();
}

void DrawBamboo(QPainter& painter, const QRectF& box, int rank)
{
    // The one of bamboo is the bird, so rank 1 never reaches the layout table.
    if (rank == 1) {
        DrawBird(painter, box);
        return;
    }
    const double w = box.width();
    const double h = box.height();
    // Columns and rows of sticks per rank; 3, 5, 7 and 9 use a red middle.
    struct Layout {
        int rows;
        std::vector<int> columnsPerRow;
    };
    // Indexed by rank; entries 0 and 1 are empty. Each row count matches the length of its column
    // list, and the columns add up to the rank, e.g. 7 is 1 + 3 + 3.
    static const std::array<Layout, 10> layouts = {{{0, {}}, {0, {}}, {2, {1, 1}}, {2, {1, 2}}, {2, {2, 2}},
                                                    {2, {2, 3}}, {2, {3, 3}}, {3, {1, 3, 3}}, {2, {4, 4}},
                                                    {3, {3, 3, 3}}}};
    const Layout& layout = layouts[static_cast<size_t>(rank)];
    // Example for a 40 x 60 box at rank 4: rows are 30 tall, sticks 23.4 long, and the width is
    // min(8, 7.3125) = 7.3125, so long thin boxes still get sticks that fit across.
    const double rowHeight = h / layout.rows;
    const double stickLength = rowHeight * 0.78;
    const double stickWidth = std::min(w / 5.0, stickLength / 3.2);
    for (int row = 0; row < layout.rows; ++row) {
        const int columns = layout.columnsPerRow[static_cast<size_t>(row)];
        for (int c = 0; c < columns; ++c) {
            // Sticks sit in the middle of equal slots: with two columns their centres are at a
            // quarter and three quarters of the width.
            const double x = box.left() + w * (c + 0.5) / columns;
            // The spare row height is split above and below the stick: (30 - 23.4) / 2 = 3.3 in
            // the example.
            const double y = box.top() + row * rowHeight + (rowHeight - stickLength) / 2;
            // Red goes to the single top stick of 3, the second stick of the first row of 5, the
            // whole first row of 7, and the second column in every row of 9; all other sticks are
            // green.
            const bool middle = (rank == 5 && row == 0 && c == 1) || (rank == 7 && row == 0)
                || (rank == 9 && c == 1) || (rank == 3 && row == 0);
            DrawStick(painter, QPointF(x, y), stickLength, stickWidth, middle ? Red : Green);
        }
    }
}

void DrawCharacters(QPainter& painter, const QRectF& box, int rank)
{
    const double h = box.height();
    // The top 45% holds the numeral and the bottom 55% the 萬.
    const QRectF upper(box.left(), box.top(), box.width(), h * 0.45);
    const QRectF lower(box.left(), box.top() + h * 0.45, box.width(), h * 0.55);
    // Each glyph size is the smaller of a width share and a height share, so it fits whichever way
    // the box is narrow.
    Numeral(painter, upper, Numerals[static_cast<size_t>(rank - 1)], std::min(box.width() * 0.8, h * 0.44), Ink);
    Glyph(painter, lower, "萬", std::min(box.width() * 0.9, h * 0.5), Red);
}

void DrawHonour(QPainter& painter, const QRectF& box, int rank)
{
    // Letters take 86% of the smaller side of the box.
    const double size = std::min(box.width(), box.height()) * 0.86;
    // Ranks up to 4 are winds; 5 is 中 in red, 6 is 發 in green, and any higher rank draws the white
    // dragon frame.
    if (rank <= 4) {
        Glyph(painter, box, Winds[static_cast<size_t>(rank - 1)], size, Ink);
    } else if (rank == 5) {
        Glyph(painter, box, "中", size, Red);
    } else if (rank == 6) {
        Glyph(painter, box, "發", size, Green);
    } else {
        // The white dragon: an empty blue frame.
        painter.save();
        // Example for a 40 x 40 box: the inset is 4.8, the frame 30.4 wide with a 2.736 px outer
        // line, and the inner rectangle sits 4.864 further in with a 1.064 px line.
        const double inset = std::min(box.width(), box.height()) * 0.12;
        const QRectF frame = box.adjusted(inset, inset, -inset, -inset);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Blue, std::max(1.2, frame.width() * 0.09)));
        painter.drawRect(frame);
        painter.setPen(QPen(Blue, std::max(0.6, frame.width() * 0.035)));
        const double gap = frame.width() * 0.16;
        painter.drawRect(frame.adjusted(gap, gap, -gap, -gap));
        painter.restore();
    }
}

} // namespace

void DrawTileSymbol(QPainter& painter, const QRectF& box, int suitIndex, int rank)
{
    // Any suit index other than 0, 1 or 2 draws dots.
    switch (suitIndex) {
    case 0:
        DrawHonour(painter, box, rank);
        break;
    case 1:
        DrawBamboo(painter, box, rank);
        break;
    case 2:
        DrawCharacters(painter, box, rank);
        break;
    default:
        DrawDots(painter, box, rank);
        break;
    }
}

void DrawFourWindsSymbol(QPainter& painter, const QRectF& box)
{
    // Cell i lies in column i % 2 and row i / 2, so East is top left, South top right, West bottom
    // left and North bottom right.
    const double w = box.width() / 2;
    const double h = box.height() / 2;
    for (int i = 0; i < 4; ++i) {
        const QRectF cell(box.left() + (i % 2) * w, box.top() + (i / 2) * h, w, h);
        // i % 3 == 0 holds for cells 0 and 3, so East and North are in ink and South and West in
        // red, one diagonal each.
        Glyph(painter, cell, Winds[static_cast<size_t>(i)], std::min(w, h) * 0.9, i % 3 == 0 ? Ink : Red);
    }
}
