/*
 * Declares the showdown's view of the table: a ShowdownTiles implementation that holds references
 * to the table state, tick state, tile images and screen scale, and forwards each call to one of
 * them.
 */
#pragma once

#include "table/seams/showdown_tiles.h"

class TileImages;
struct ScreenScale;
struct TableState;
struct TickState;

// The table's side of what the showdown and the reveal after the win ask of it.
class TableShowdownTiles : public ShowdownTiles {
public:
    TableShowdownTiles(TableState& table, const TickState& tick, TileImages& tiles, const ScreenScale& scale);

    // Seat and Slot return references into the table state, so callers change the hand in place.
    SeatRecord& Seat(int seat) override;
    HandSlot& Slot(int seat, int slot) override;
    int16_t TileWidth(int seat) const override;
    int16_t TileHeight(int seat) const override;
    // Takes design pixels and stores scaled ones.
    void SetDesignTileSize(int seat, int width, int height) override;
    TileCode RevealedTile(int seat, int row) const override;
    void SetRevealedTile(int seat, int row, TileCode tile) override;
    void SortAndDrawHand(int seat, int count) override;
    int16_t WinnerSeat() const override;
    TileCode LastDiscardTile() const override;
    int LastDiscardImage() const override;
    int HandPickCount() const override;
    int16_t HandPickA(int entry) const override;
    TileCode HandPickB(int entry) const override;
    int16_t HandPickFlag(int entry) const override;
    void SetHandPickA(int entry, int16_t imageIndex) override;
    int ShowdownCount() const override;
    TileCode ShowdownTile(int entry) const override;
    int16_t ShowdownImage(int entry) const override;
    void SetShowdownImage(int entry, int16_t imageIndex) override;
    int16_t WallHead() const override;
    int16_t WallTail() const override;
    int16_t IndicatorImage() const override;
    PictureControl& Tile(int imageIndex) override;
    void SetTileImage(int imageIndex, int picture) override;

private:
    // All four are references, and the tick state and scale are only read; each referent must
    // outlive this object.
    TableState& m_table;
    const TickState& m_tick;
    TileImages& m_tiles;
    const ScreenScale& m_scale;
};
