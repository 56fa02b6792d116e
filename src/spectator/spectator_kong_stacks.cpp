#include "spectator/spectator_kong_stacks.h"

#include "spectator/sixteen_bit.h"
#include "spectator/spectator_meld_regrouping.h"
#include "table/seams/spectator_table.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QRectF>

#include <algorithm>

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
    // Looked for before the kong's slot is written: a rebuilt seat's melds
    // lie two slots further on than live ones, so that slot may be the
    // middle of its last pung.
    const std::optional<int> pungMiddle = PungMiddleImage(seat, tile);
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
    else if (pungMiddle)
        LayOnPung(seat, image, tile, *pungMiddle);
    // Without a pung the tile stays in the row, face down.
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

std::optional<int> SpectatorKongStacks::PungMiddleImage(int seat, TileCode tile)
{
    const SeatRecord& record = m_table.Seat(seat);
    const auto isPungOf = [&](int slot) {
        const HandSlot& held = m_table.Slot(seat, slot);
        return held.Status == SlotPung && held.Tile == tile;
    };
    // Melds start at slot 1 (watched seat) or 2, live or rebuilt, and end
    // before the concealed run; a chow is never marked as a pung. A pung
    // whose middle slot a later meld took over is not found.
    const int end = std::min<int>(record.FirstConcealed, HandSlotCount);
    for (int first = seat == 0 ? 1 : 2; first + 1 < end; ++first) {
        if (isPungOf(first) && isPungOf(first + 1))
            return m_table.Slot(seat, first + 1).ImageIndex;
    }
    return std::nullopt;
}

void SpectatorKongStacks::LayOnPung(int seat, int image, TileCode tile, int middleImage)
{
    // On the middle tile where it lies, whether laid live or rebuilt.
    const QPointF middle = m_table.Tile(middleImage).exactGeometry().topLeft();
    const double rise = (seat == 1 || seat == 3 ? SideOverlap : StackRise) * m_scale.ScaleY;
    m_table.Tile(image).moveExact(middle.x(), middle.y() - rise);
    m_table.SetTileImage(image, SpectatorFacePicture(seat, tile));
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
