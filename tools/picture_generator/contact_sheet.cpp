/*
 * Lays every picture entry on one grid image for inspection: twelve 150 px cells per row, each a
 * 120 px picture area over a 30 px label band. The three vectors are read by the same index, so
 * they must match in length and order.
 */
#include "contact_sheet.h"

#include "drawing.h"

namespace {

constexpr int Columns = 12;
constexpr int CellWidth = 150;
constexpr int PictureHeight = 120;
constexpr int LabelHeight = 30;
constexpr int CellHeight = PictureHeight + LabelHeight;

// A checkerboard shows where pictures are transparent.
void Checkerboard(QPainter& painter, const QRect& area)
{
    constexpr int Square = 8;
    for (int y = area.top(); y < area.bottom(); y += Square) {
        for (int x = area.left(); x < area.right(); x += Square) {
            // Squares are counted from the area's corner, so each area starts with a light square
            // at its top left.
            const bool dark = ((x - area.left()) / Square + (y - area.top()) / Square) % 2;
            painter.fillRect(QRect(x, y, Square, Square).intersected(area), dark ? QColor(200, 200, 200) : Qt::white);
        }
    }
}

} // namespace

QImage ContactSheet(const std::vector<PictureEntry>& entries, const std::vector<QImage>& firstFrames,
                    const std::vector<int>& frameCounts)
{
    // Rows round up: 25 entries need 3.
    const int rows = (static_cast<int>(entries.size()) + Columns - 1) / Columns;
    QImage sheet = drawing::Canvas(Columns * CellWidth, rows * CellHeight, QColor(245, 245, 240));
    QPainter painter(&sheet);
    drawing::Prepare(painter);
    const QFont font = drawing::SansFont(11);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int column = static_cast<int>(i) % Columns;
        const int row = static_cast<int>(i) / Columns;
        const QRect cell(column * CellWidth, row * CellHeight, CellWidth, CellHeight);
        const QImage& picture = firstFrames[i];
        QSize shown = picture.size();
        // Only pictures larger than the cell less 4 px on each side are scaled, keeping their
        // aspect: a 300 x 100 picture becomes 142 x 47. Smaller ones keep their size.
        if (shown.width() > CellWidth - 8 || shown.height() > PictureHeight - 8)
            shown.scale(CellWidth - 8, PictureHeight - 8, Qt::KeepAspectRatio);
        const QRect target(cell.left() + (CellWidth - shown.width()) / 2,
                           cell.top() + (PictureHeight - shown.height()) / 2, shown.width(), shown.height());
        Checkerboard(painter, target);
        painter.drawImage(target, picture);
        painter.setPen(QColor(180, 180, 180));
        // Shrinking by one pixel keeps the 1 px frame inside this cell.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        QString label = entries[i].label;
        label += QStringLiteral(" %1×%2").arg(picture.width()).arg(picture.height());
        if (frameCounts[i] > 1)
            label += QStringLiteral(" (%1 frames)").arg(frameCounts[i]);
        painter.setPen(Qt::black);
        painter.setFont(font);
        painter.drawText(QRect(cell.left() + 2, cell.top() + PictureHeight, CellWidth - 4, LabelHeight),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label);
    }
    return sheet;
}
