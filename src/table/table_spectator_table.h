/*
 * Declares the spectator displays' view of the table: a SpectatorTable implementation that keeps
 * the tile-flow parts and a discard pool, and answers each call from the table state, tick state,
 * tile images or pool.
 */
#pragma once

#include "table/discard_pool.h"
#include "table/seams/spectator_table.h"
#include "table/tile_flow_parts.h"

// The table's side of what the spectator's displays ask of it.
class TableSpectatorTable : public SpectatorTable {
public:
    explicit TableSpectatorTable(TileFlowParts parts);

    SeatRecord& Seat(int seat) override;
    HandSlot& Slot(int seat, int slot) override;
    VoiceFields SeatVoice(int seat) const override;
    int16_t TileWidth(int view) const override;
    int16_t TileHeight(int view) const override;
    void SetTileSize(int view, int16_t width, int16_t height) override;
    // Computed from the view and the scale on each call, not stored.
    QSize PoolTileSize(int view) const override;
    int16_t WallHead() const override;
    void AdvanceWallHead() override;
    int16_t WallTail() const override;
    void AdvanceWallTail() override;
    bool DrawFromHead() const override;
    void SetDrawFromHead(bool fromHead) override;
    TileCode WildTile() const override;
    int16_t IndicatorImage() const override;
    void ShowIndicatorTile() override;
    bool SpectatorLive() const override;
    int16_t SpecialKongImage(int seat, int place) const override;
    void SetSpecialKongImage(int seat, int place, int16_t imageIndex) override;
    TileCode LastDiscardTile() const override;
    void SetLastDiscardTile(TileCode tile) override;
    int LastDiscardSeat() const override;
    void SetLastDiscardSeat(int seat) override;
    int LastDiscardImage() const override;
    void SetLastDiscardImage(int imageIndex) override;
    QPoint LastDiscardPlace() const override;
    void SetLastDiscardPlace(QPoint place) override;
    void LayInPool(int seat, int16_t imageIndex) override;
    int16_t RightDiscardCount() const override;
    void SetRightDiscardCount(int16_t count) override;
    PictureControl& Tile(int imageIndex) override;
    void SetTileImage(int imageIndex, int picture) override;

private:
    // A copy of the parts struct; its references point at the same shared objects as every other
    // copy.
    TileFlowParts m_parts;
    // Declared after m_parts, though it is built from the constructor argument, not from m_parts.
    DiscardPool m_pool;
};
