#include "spectator/spectator_kong_stacks.h"

#include "spectator/sixteen_bit.h"
#include "spectator/spectator_meld_regrouping.h"
#include "table/seams/meld_places.h"
#include "table/seams/spectator_table.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QRectF>

namespace {

// Design pixels: a stack's rise per tile and a kong tile's rise over a
// pung's middle tile (bottom and top seats), the side seats' meld overlap,
// their slant per slot and the right column's further shift left.
constexpr double StackRise = 18;
constexpr double SideOverlap = 17;
constexpr double SideSlant = 5;
constexpr double RightShift = 10;
// Plain pixels of the wild stacks, not scaled: the bottom stack stands this
// much short of a meld tile's width right of the origin, and the right one
// is lifted by a meld tile less this overlap.
constexpr int BottomWildGap = 2;
constexpr int RightWildOverlap = 17;

// Entries of SpecialKongImage: red-dragon kongs from 0, wild-tile kongs from 4.
constexpr int RedDragonPlaces = 0;
constexpr int WildPlaces = 4;

bool IsRedDragon(TileCode tile)
{
    return ((tile >> 4) & 15) == 1 && (tile & 15) == 5;
}

} // namespace

SpectatorKongStacks::SpectatorKongStacks(SpectatorTable& table, const ScreenScale& scale)
    : m_table(table)
    , m_scale(scale)
{
}

void SpectatorKongStacks::LayOneTileKong(int seat, TileCode tile)
{
    m_table.SetDrawFromHead(false);
    SeatRecord& record = m_table.Seat(seat);
    const int mc = record.MeldCursor;
    const int fc = record.FirstConcealed;
    const int cc = record.ConcealedCount;
    // The next meld's first slot holds the kong tile until a meld takes it.
    HandSlot& kong = m_table.Slot(seat, mc - 2);
    kong = m_table.Slot(seat, fc + cc - 1);
    const int image = kong.ImageIndex;
    PictureControl& control = m_table.Tile(image);
    control.raise();
    control.resizeExact(m_table.TileWidth(seat), m_table.TileHeight(seat));
    record.ConcealedCount = Checked16(cc - 1L);
    // Slot 0 showing a tile marks that the seat has a red-dragon stack.
    if (tile == RedDragon && record.RedKongCount == 0)
        m_table.Slot(seat, 0) = kong;

    if (IsRedDragon(tile))
        StackRedDragon(seat, image, tile);
    else if (tile == m_table.WildTile())
        StackWildTile(seat, image, tile);
    else
        LayOnPung(seat, image, tile);
}

void SpectatorKongStacks::StackRedDragon(int seat, int image, TileCode tile)
{
    SeatRecord& record = m_table.Seat(seat);
    const int n = record.RedKongCount;
    const double sx = m_scale.ScaleX;
    const double top = record.HandY - StackRise * n * m_scale.ScaleY;
    PictureControl& control = m_table.Tile(image);
    control.moveExact(seat == 3 ? record.HandX - RightShift * sx : record.HandX, top);
    m_table.SetTileImage(image, SpectatorFacePicture(seat, tile));
    if (seat == 1)
        control.lower();
    else if (seat == 3)
        control.raise();
    // The top seat's stack is never re-stacked, so it is not kept.
    if (seat != 2)
        m_table.SetSpecialKongImage(seat, RedDragonPlaces + n, Checked16(image));
    record.RedKongCount = Checked16(n + 1L);
}

void SpectatorKongStacks::StackWildTile(int seat, int image, TileCode tile)
{
    SeatRecord& record = m_table.Seat(seat);
    const int n = record.WildKongCount;
    const double sx = m_scale.ScaleX;
    const double sy = m_scale.ScaleY;
    const double rise = StackRise * n * sy;
    QPointF place;
    switch (seat) {
    case 0:
        place = {double(Checked16(record.HandX + long(m_table.TileWidth(0)) - BottomWildGap)), record.HandY - rise};
        break;
    case 1:
        place = {record.HandX - SideSlant * sx, record.HandY + m_table.TileHeight(1) - SideOverlap * sy - rise};
        break;
    case 2:
        place = {double(Checked16(record.HandX - long(m_table.TileWidth(2)))), record.HandY - rise};
        break;
    default:
        place = {record.HandX - SideSlant * sx - RightShift * sx,
                 record.HandY - Checked16(m_table.TileHeight(3) - long(RightWildOverlap)) - rise};
        break;
    }
    PictureControl& control = m_table.Tile(image);
    control.moveExact(place.x(), place.y());
    m_table.SetTileImage(image, SpectatorFacePicture(seat, tile));
    if (seat == 1)
        control.lower();
    else if (seat == 3)
        control.raise();
    if (seat != 2)
        m_table.SetSpecialKongImage(seat, WildPlaces + n, Checked16(image));
    record.WildKongCount = Checked16(n + 1L);
}

void SpectatorKongStacks::LayOnPung(int seat, int image, TileCode tile)
{
    const SeatRecord& record = m_table.Seat(seat);
    // Melds run from slot 1 (watched seat) or 2 up to the one before the
    // next meld's first slot; a chow is never marked as a pung.
    const int firstMeldSlot = seat == 0 ? 1 : 2;
    for (int first = firstMeldSlot; first <= record.MeldCursor - 5; first += 3) {
        const HandSlot& slot = m_table.Slot(seat, first);
        if (slot.Status != SlotPung || slot.Tile != tile)
            continue;
        // Over the pung's middle tile, 18 design pixels higher at the bottom
        // and top seats, 17 at the side seats.
        const QPointF middle =
            MeldSlotPlace(seat, first + 1, QPoint(record.HandX, record.HandY),
                          QSize(m_table.TileWidth(seat), m_table.TileHeight(seat)), m_scale.ScaleX, m_scale.ScaleY);
        const double rise = (seat == 1 || seat == 3 ? SideOverlap : StackRise) * m_scale.ScaleY;
        m_table.Tile(image).moveExact(middle.x(), middle.y() - rise);
        m_table.SetTileImage(image, SpectatorFacePicture(seat, tile));
        return;
    }
    // Without a pung the tile stays in the row, face down.
}

void SpectatorKongStacks::RestackSpecialKongs(int seat)
{
    if (seat == 1)
        RestackLeft();
    else if (seat == 3)
        RestackRight();
}

void SpectatorKongStacks::RestackLeft()
{
    const SeatRecord& record = m_table.Seat(1);
    const auto entry = [this](int place) -> PictureControl& {
        return m_table.Tile(m_table.SpecialKongImage(1, place));
    };
    const int slotOne = m_table.Slot(1, 1).ImageIndex;
    if (slotOne >= 0)
        m_table.Tile(slotOne).lower();
    for (int place = WildPlaces + 1; place <= WildPlaces - 1 + record.WildKongCount; ++place)
        entry(place).raise();
    if (m_table.Slot(1, 0).ImageIndex < 0)
        return;
    for (int place = RedDragonPlaces; place < record.RedKongCount; ++place)
        entry(place).lower();
    for (int place = record.WildKongCount; place < record.RedKongCount; ++place)
        entry(place).raise();
}

void SpectatorKongStacks::RestackRight()
{
    const SeatRecord& record = m_table.Seat(3);
    for (int n = 0; n < record.WildKongCount; ++n)
        m_table.Tile(m_table.SpecialKongImage(3, WildPlaces + n)).raise();
    for (int n = 0; n < record.RedKongCount; ++n)
        m_table.Tile(m_table.SpecialKongImage(3, RedDragonPlaces + n)).raise();
}
