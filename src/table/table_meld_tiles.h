/*
 * Implements MeldTiles over TableState, TickState, TileImages and ScreenScale held by reference,
 * so all four must outlive it. Most members read or write one state field; SetDesignTileSize
 * scales design sizes, and Tile and SetTileImage forward to TileImages.
 */
#pragma once

#include "table/seams/meld_tiles.h"

class TileImages;
struct ScreenScale;
struct TableState;
struct TickState;

// The table's side of what the meld layouts ask of it.
class TableMeldTiles : public MeldTiles {
public:
    TableMeldTiles(TableState& table, TickState& tick, TileImages& tiles, const ScreenScale& scale);

    SeatRecord& Seat(int seat) override;
    HandSlot& Slot(int seat, int slot) override;
    int16_t TileWidth(int seat) const override;
    int16_t TileHeight(int seat) const override;
    void SetDesignTileSize(int seat, int width, int height) override;
    SpecialKongTiles SpecialKongs() const override;
    int16_t SpecialKongImage(int seat, int place) const override;
    void SetSpecialKongImage(int seat, int place, int16_t imageIndex) override;
    int LastDiscardImage() const override;
    void SetLastDiscardImage(int imageIndex) override;
    TileCode LastDiscardTile() const override;
    void SetLastDiscardTile(TileCode tile) override;
    void TakeReplacementFromBack() override;
    PictureControl& Tile(int imageIndex) override;
    void SetTileImage(int imageIndex, int picture) override;

private:
    TableState& m_table;
    TickState& m_tick;
    TileImages& m_tiles;
    const ScreenScale& m_scale;
};
