#include "table/table_snapshot.h"

#include "table/hand_order.h"
#include "table/seams/meld_places.h"
#include "table/seat_record.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QRectF>
#include <QtGlobal>

#include <array>

namespace {

// Design sizes of the face-down hand by relative seat; the one-tile kongs'
// columns take the watched seat's meld sizes.
constexpr std::array<std::array<float, 2>, 4> ConcealedSizes = {{{48, 78}, {35, 66}, {36, 50}, {35, 66}}};

// A column of one-tile kongs holds the set's four tiles; each grows upwards.
constexpr int ColumnTiles = 4;
constexpr int WildColumn = 4;
constexpr int ColumnStep = 18;

bool IsFourthOfKong(const std::vector<TileCode>& melds, std::size_t i)
{
    return i >= 3 && melds[i] == melds[i - 3];
}

} // namespace

TableSnapshot::TableSnapshot(TileFlowParts parts, PictureLoader& pictures, const PictureIdTables& ids,
                             bool forSpectator)
    : m_parts(parts)
    , m_pictures(pictures)
    , m_ids(ids)
    , m_forSpectator(forSpectator)
{
}

std::optional<SnapshotSeatPlan> TableSnapshot::PlanSeat(int seat, const SnapshotLists& lists, int restoreIndex) const
{
    const TableState& table = m_parts.state;
    if (seat < 0 || seat > 3 || table.WallHead < 0 || table.WallHead >= WallTiles || table.WallTail < 0 ||
        table.WallTail >= WallTiles || restoreIndex < 0)
        return std::nullopt;
    const SeatRecord& record = table.custom[seat];
    int red = record.RedKongCount;
    int wild = record.WildKongCount;
    if (red < 0 || wild < 0)
        return std::nullopt;

    SnapshotSeatPlan plan;
    plan.seat = seat;
    for (TileCode tile : lists.exposed) {
        // The red dragon goes to its own column even when it is the wild tile.
        const bool isRed = tile == RedDragon;
        if (isRed || tile == table.WildTile) {
            int& count = isRed ? red : wild;
            if (count >= ColumnTiles) {
                qWarning("snapshot: a fifth one-tile kong of %#x for seat %d is left out", tile, seat);
                continue;
            }
            ++count;
            plan.specials.push_back(isRed);
            continue;
        }
        plan.melds.push_back(tile);
    }
    SortTiles(plan.melds);

    // Each meld tile takes the slot two before the cursor, as a claim's do.
    int cursor = record.MeldCursor;
    for (std::size_t i = 0; i < plan.melds.size(); ++i) {
        if (IsFourthOfKong(plan.melds, i))
            continue;
        if (cursor - 2 < 0 || cursor - 2 >= HandSlotCount)
            return std::nullopt;
        ++cursor;
        ++plan.slotsUsed;
    }
    plan.concealed = lists.concealed;
    // The melds push the hand the seat holds already (an earlier frame's)
    // along with the new tiles; the whole hand must stay in the slots.
    const int first = record.FirstConcealed + plan.slotsUsed;
    const int end = first + record.ConcealedCount + static_cast<int>(plan.concealed.size());
    if (record.ConcealedCount < 0 || (end > first && (first < 0 || end > HandSlotCount)))
        return std::nullopt;
    plan.images = static_cast<int>(plan.specials.size() + plan.melds.size() + plan.concealed.size());
    if (restoreIndex + plan.images > WallTiles)
        return std::nullopt;
    return plan;
}

void TableSnapshot::LaySeat(const SnapshotSeatPlan& plan)
{
    SetSizes(false);
    for (bool red : plan.specials)
        LaySpecial(plan.seat, red);
    LayMelds(plan);
    for (TileCode tile : plan.concealed)
        LayConcealed(plan.seat, tile);
    if (plan.seat == 1)
        StackLeftSeat();
    else if (plan.seat == 3)
        StackRightSeat();
}

int TableSnapshot::TailDraws() const
{
    return qBound(0, (WallTiles - 1) - m_parts.state.RestoreTailCount, WallTiles - 1);
}

// The hand's tiles left the wall from the head and, after kongs, from the
// tail; the restored tiles lie on those images, so that the wall left is
// whole. Tiles beyond them (a snapshot that holds more than the hand drew)
// take the images after the head range.
int TableSnapshot::RestoreImage(int index, int16_t firstTail) const
{
    const TableState& table = m_parts.state;
    const int head = table.RestoreHeadCount;
    const int tail = TailDraws();
    if (index >= head && index < head + tail)
        return ReplacementDrawImage(firstTail, index - head);
    const int headIndex = index < head ? index : index - tail;
    return (table.WallHead + headIndex) % WallTiles;
}

int TableSnapshot::TakeImage(int16_t firstTail)
{
    TableState& table = m_parts.state;
    const int image = RestoreImage(table.RestoreIndex, firstTail);
    ++table.RestoreIndex;
    return image;
}

void TableSnapshot::SetSizes(bool concealed)
{
    for (int seat = 0; seat < 4; ++seat) {
        const float width = concealed ? ConcealedSizes[seat][0] : MeldTileWidths[seat];
        const float height = concealed ? ConcealedSizes[seat][1] : WatchedMeldTileHeights[seat];
        m_parts.state.TileWidth[seat] = RoundHalfEven(width * m_parts.scale.ScaleX);
        m_parts.state.TileHeight[seat] = RoundHalfEven(height * m_parts.scale.ScaleY);
    }
}

void TableSnapshot::LaySpecial(int seat, bool red)
{
    TableState& table = m_parts.state;
    SeatRecord& record = table.custom[seat];
    int16_t& count = red ? record.RedKongCount : record.WildKongCount;
    const int n = count;
    const int image = TakeImage(table.WallTail);
    PictureControl& tile = m_parts.tiles.Tile(image);
    const double w = table.TileWidth[seat];
    const double h = table.TileHeight[seat];
    const double x = record.HandX;
    const double y = record.HandY - ColumnStep * n;
    QPointF place;
    switch (seat) {
    case 0:
        place = red ? QPointF(x, y) : QPointF(x + w - 2, y);
        break;
    case 1:
        place = red ? QPointF(x, y) : QPointF(x - 5, y + h - 17);
        break;
    case 2:
        place = red ? QPointF(x, y) : QPointF(x - w, y);
        break;
    default:
        place = red ? QPointF(x - 10, y) : QPointF(x - 15, y - (h - 17));
        break;
    }
    tile.setExactGeometry(QRectF(place, QSizeF(w, h)));
    table.SpecialKongImage[seat][red ? n : WildColumn + n] = static_cast<int16_t>(image);
    ++count;
    m_parts.tiles.SetTileImage(image, TilePictureIndex(seat, red ? RedDragon : table.WildTile));
    // The left seat's first red dragon lies under its neighbours, later
    // ones over them; its wild tiles lie under.
    if (seat == 1 && (!red || count <= 1))
        tile.lower();
    else
        tile.raise();
    tile.show();
}

// The melds take the slots and places the seat's claims would have given
// them: each tile the slot two before the cursor, a kong's fourth tile none,
// lying on its middle tile.
void TableSnapshot::LayMelds(const SnapshotSeatPlan& plan)
{
    TableState& table = m_parts.state;
    const int seat = plan.seat;
    SeatRecord& record = table.custom[seat];
    const std::vector<TileCode>& melds = plan.melds;
    record.FirstConcealed = static_cast<int16_t>(record.FirstConcealed + plan.slotsUsed);

    // Tiles in a run of three or more equal ones belong to a pung or kong.
    std::vector<bool> inRun(melds.size(), false);
    for (std::size_t i = 0; i + 2 < melds.size(); ++i) {
        if (melds[i] == melds[i + 1] && melds[i] == melds[i + 2])
            inRun[i] = inRun[i + 1] = inRun[i + 2] = true;
    }

    const QSize size = MeldTileSize(seat);
    std::vector<int> images(melds.size(), -1);
    for (std::size_t i = 0; i < melds.size(); ++i) {
        const int image = TakeImage(table.WallTail);
        images[i] = image;
        PictureControl& tile = m_parts.tiles.Tile(image);
        m_parts.tiles.SetTileImage(image, TilePictureIndex(seat, melds[i]));
        if (IsFourthOfKong(melds, i)) {
            const QPointF middle = m_parts.tiles.Tile(images[i - 2]).exactGeometry().topLeft();
            tile.setExactGeometry(QRectF(QPointF(middle.x(), middle.y() - FourthKongTileRaise * m_parts.scale.ScaleY),
                                         QSizeF(size)));
            tile.raise();
            tile.show();
            continue;
        }
        const int slot = record.MeldCursor - 2;
        HandSlot& held = record.Hand[slot];
        held.ImageIndex = static_cast<int16_t>(image);
        held.Tile = melds[i];
        if (inRun[i])
            held.Status = SlotPung;
        tile.setExactGeometry(QRectF(MeldPlace(seat, slot, size), QSizeF(size)));
        if (seat == 3)
            tile.lower();
        else if (seat != 2)
            tile.raise();
        tile.show();
        ++record.MeldCursor;
    }
}

QSize TableSnapshot::MeldTileSize(int seat) const
{
    const auto& heights = seat == 0 && !m_forSpectator ? OwnMeldTileHeights : WatchedMeldTileHeights;
    return QSize(RoundHalfEven(MeldTileWidths[seat] * m_parts.scale.ScaleX),
                 RoundHalfEven(heights[seat] * m_parts.scale.ScaleY));
}

QPointF TableSnapshot::MeldPlace(int seat, int slot, QSize meldTile) const
{
    const SeatRecord& record = m_parts.state.custom[seat];
    const QPoint origin(record.HandX, record.HandY);
    if (seat == 0 && !m_forSpectator)
        return OwnMeldSlotPlace(slot, origin, meldTile, m_parts.scale.ScaleX);
    return MeldSlotPlace(seat, slot, origin, meldTile, m_parts.scale.ScaleX, m_parts.scale.ScaleY);
}

void TableSnapshot::LayConcealed(int seat, TileCode tileCode)
{
    TableState& table = m_parts.state;
    SetSizes(true);
    SeatRecord& record = table.custom[seat];
    ++record.ConcealedCount;
    const int k = record.FirstConcealed + record.ConcealedCount - 1;
    const int image = TakeImage(table.WallTail);
    HandSlot& slot = record.Hand[k];
    slot.ImageIndex = static_cast<int16_t>(image);
    slot.Tile = tileCode;
    PictureControl& tile = m_parts.tiles.Tile(image);
    tile.show();

    const double w = table.TileWidth[seat];
    const double h = table.TileHeight[seat];
    const double x = record.HandX;
    const double y = record.HandY;
    QPointF place;
    switch (seat) {
    case 0:
        place = QPointF(x + k * w, y);
        break;
    case 1:
        place = QPointF(x - 5 * k, y + 0.5 * k * w);
        break;
    case 2:
        place = QPointF(x - k * w, y);
        break;
    default:
        // The right seat's hand starts one step further than its slot.
        place = QPointF(x - 5 * (k + 1), y - 0.5 * (k + 1) * w);
        break;
    }
    tile.setExactGeometry(QRectF(place, QSizeF(w, h)));
    m_parts.tiles.SetTileImage(image, PicturesPerView * seat + StandingBackPicture);
    if (seat == 1)
        tile.raise();
    else if (seat == 3)
        tile.lower();
}

// The left seat's column runs downwards: its hand lies over the melds, and
// what the slots and columns before it hold is put back in order.
void TableSnapshot::StackLeftSeat()
{
    TableState& table = m_parts.state;
    const SeatRecord& record = table.custom[1];
    const auto& special = table.SpecialKongImage[1];
    for (int k = record.FirstConcealed; k < record.FirstConcealed + record.ConcealedCount; ++k)
        m_parts.tiles.Tile(record.Hand[k].ImageIndex).raise();
    if (record.Hand[1].ImageIndex > -1)
        m_parts.tiles.Tile(record.Hand[1].ImageIndex).lower();
    const int wild = qMin<int>(record.WildKongCount, ColumnTiles);
    const int red = qMin<int>(record.RedKongCount, ColumnTiles);
    for (int e = 1; e < wild; ++e)
        m_parts.tiles.Tile(special[WildColumn + e]).raise();
    if (record.Hand[0].ImageIndex > -1) {
        for (int e = 0; e < red; ++e)
            m_parts.tiles.Tile(special[e]).lower();
        for (int e = wild; e < red; ++e)
            m_parts.tiles.Tile(special[e]).raise();
    }
}

// The right seat's column runs upwards: the hand lies under, the one-tile
// kongs over everything.
void TableSnapshot::StackRightSeat()
{
    TableState& table = m_parts.state;
    const SeatRecord& record = table.custom[3];
    const auto& special = table.SpecialKongImage[3];
    for (int k = record.FirstConcealed; k < record.FirstConcealed + record.ConcealedCount; ++k)
        m_parts.tiles.Tile(record.Hand[k].ImageIndex).lower();
    for (int e = 0; e < qMin<int>(record.WildKongCount, ColumnTiles); ++e)
        m_parts.tiles.Tile(special[WildColumn + e]).raise();
    for (int e = 0; e < qMin<int>(record.RedKongCount, ColumnTiles); ++e)
        m_parts.tiles.Tile(special[e]).raise();
}
