#include "table/table_snapshot.h"

#include "core/tick_state.h"
#include "table/discard_pool.h"
#include "table/indicator_tile.h"
#include "table/seat_record.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/table_controls.h"

#include <QtGlobal>

namespace {

int LyingBackOfWallImage(int image)
{
    return PicturesPerView * (image / TilesPerSide) + LyingBackPicture;
}

} // namespace

bool TableSnapshot::CanComplete(int restoreIndex) const
{
    const TableState& table = m_parts.state;
    return table.WallHead >= 0 && table.WallHead < WallTiles && table.WallTail >= 0 && table.WallTail < WallTiles &&
           restoreIndex >= 0 && restoreIndex < WallTiles;
}

void TableSnapshot::Complete()
{
    TableState& table = m_parts.state;
    table.SetupCounter = 0;
    const int16_t firstTail = table.WallTail;
    ShowWildPanel();
    RestoreWall();
    ShowIndicator(firstTail);
    LayFaceDownDiscards(firstTail);
    table.WallHead = static_cast<int16_t>((table.WallHead + table.RestoreHeadCount) % WallTiles);
    table.SpectatorLive = true;
}

void TableSnapshot::ShowWildPanel()
{
    const TileCode wild = m_parts.state.WildTile;
    PictureControl& panel = *m_parts.table.CB_Image;
    panel.show();
    if (!IsTile(wild)) {
        qWarning("snapshot: wild tile code %d is no tile; the wild-tile panel keeps its picture", wild);
        return;
    }
    m_pictures.LoadGifResource(m_ids.TilePicIds[LargeFacePictureIndex(wild)], panel);
}

void TableSnapshot::RestoreWall()
{
    TableState& table = m_parts.state;
    const int tailValue = table.RestoreTailCount;
    const int tailDraws = (WallTiles - 1) - tailValue;
    // From where the dice put it to where that many replacement draws leave it.
    const int step = tailValue + (tailDraws % 2 == 0 ? 1 : 3);
    table.WallTail = static_cast<int16_t>((table.WallTail + step) % WallTiles);

    auto layBack = [this](int image) { m_parts.tiles.SetTileImage(image, LyingBackOfWallImage(image)); };
    const int start = (table.WallHead + table.RestoreHeadCount) % WallTiles;
    if (start <= table.WallTail) {
        for (int i = start; i <= table.WallTail; ++i)
            layBack(i);
    } else {
        for (int i = start; i < WallTiles; ++i)
            layBack(i);
        for (int i = 0; i <= table.WallTail; ++i)
            layBack(i);
    }

    // An odd number of replacement draws took the tail stack's upper tile
    // (the indicator or a discard goes there next); an even number left its
    // lower one.
    if (tailDraws % 2 == 1)
        m_parts.tiles.Tile((table.WallTail + WallTiles - 1) % WallTiles).hide();
    else
        layBack((table.WallTail + 1) % WallTiles);
}

void TableSnapshot::ShowIndicator(int16_t firstTail)
{
    TableState& table = m_parts.state;
    const int image = TakeImage(firstTail);
    if (IsTile(table.IndicatorTile))
        ShowIndicatorTileAt(table, m_parts.tiles, image, m_parts.scale);
    else
        qWarning("snapshot: indicator code %d is no tile; its image stays as it was", table.IndicatorTile);
    table.IndicatorImage = static_cast<int16_t>(image);
}

// The hand's discards so far, face down on the images after the indicator,
// while images the hand has drawn are left. Each is laid as a discard of its
// seat is, the right seat's beyond its list too.
void TableSnapshot::LayFaceDownDiscards(int16_t firstTail)
{
    TableState& table = m_parts.state;
    DiscardPool pool(m_parts);
    pool.SetPoolSizes();
    for (int seat = 0; seat < 4; ++seat) {
        for (int n = 0; n < table.HiddenDiscardCount[seat]; ++n) {
            if (table.RestoreIndex >= table.RestoreHeadCount + TailDraws() || table.RestoreIndex >= WallTiles)
                return;
            const int image = TakeImage(firstTail);
            SeatRecord& record = table.custom[seat];
            table.LastDiscardX = record.PoolX;
            table.LastDiscardY = record.PoolY;
            pool.LayInPool(seat, static_cast<int16_t>(image));
            m_parts.tiles.SetTileImage(image, PicturesPerView * seat + LyingBackPicture);
            m_parts.tick.LastDiscardImage = image;
            table.LastDiscardSeat = static_cast<uint8_t>(seat);
            // The latest discard lies in its pool already: the next tiles
            // given leave it there, a claim takes it back out.
            table.DiscardFiled = true;
        }
    }
}
