/*
 * Implements SeatMelds over TableState and TileImages held by reference. Sizes, slots, meld
 * counters, exposed-meld flags and the concealed-kong list are read and written per seat in
 * TableState; Tile and SetTileImage forward to TileImages.
 */
#pragma once

#include "table/seams/seat_melds.h"

class TileImages;
struct TableState;

// The table's side of what the operation display asks of the seats.
class TableSeatMelds : public SeatMelds {
public:
    TableSeatMelds(TableState& table, TileImages& tiles);

    uint8_t OwnSeat() const override;
    int16_t TileWidth(int seat) const override;
    int16_t TileHeight(int seat) const override;
    void SetTileSize(int seat, int16_t width, int16_t height) override;
    HandSlot& Slot(int seat, int slot) override;
    MeldCounters Counters(int seat) const override;
    void SetCounters(int seat, const MeldCounters& counters) override;
    bool HasExposedMeld(int seat) const override;
    void SetHasExposedMeld(int seat) override;
    void CountOperation(bool win) override;
    SpecialKongTiles SpecialTiles() const override;
    VoiceFields SeatVoice(int seat) const override;
    void TakeKongReplacementFromTail() override;
    void RecordConcealedKong(int imageIndex, TileCode tile, int seat) override;
    PictureControl& Tile(int imageIndex) override;
    void SetTileImage(int imageIndex, int picture) override;

private:
    TableState& m_table;
    TileImages& m_tiles;
};
