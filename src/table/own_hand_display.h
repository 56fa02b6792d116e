/*
 * Declares the table's implementation of the OwnHand interface. Its overrides read and change the
 * own seat's slots, tile size and discard marks in the shared table state, and move that seat's
 * tile controls.
 */
#pragma once

#include "table/seams/own_hand.h"

class TileImages;
struct ScreenScale;
struct TableControls;
struct TableState;
struct TickState;

// The table's side of what the play actions ask of the own hand.
class OwnHandDisplay : public OwnHand {
public:
    // Own tile sizes of the design: in the hand row, and lying in the centre.
    static constexpr int HandTileWidth = 48;
    static constexpr int HandTileHeight = 78;
    // These are design pixels. SetOwnTileSize scales them, while UseDesignHandTileSize and the
    // winning-discard placement use them as they are.
    static constexpr int DiscardTileWidth = 36;
    static constexpr int DiscardTileHeight = 50;

    // Holds references only, so every object passed in must outlive the display.
    OwnHandDisplay(TableState& table, TickState& tick, TileImages& tiles, TableControls& controls,
                   const ScreenScale& scale);

    uint8_t OwnSeat() const override;
    int16_t HandY() const override;
    int16_t ConcealedCount() const override;
    int HandSlotOfImage(int imageIndex) const override;
    bool IsHandTileImage(int imageIndex) const override;
    int LastConcealedSlot() const override;
    TileCode SlotTile(int slot) const override;
    int16_t SlotImage(int slot) const override;
    HandSlot Slot(int slot) const override;
    void SetSlot(int slot, const HandSlot& value) override;
    int16_t FirstConcealed() const override;
    int16_t MeldCursor() const override;
    bool HasExposedMeld() const override;
    int16_t OperationCount() const override;
    const std::array<std::array<int16_t, 10>, 4>& SeenCount() const override;
    VoiceFields OwnVoice() const override;
    TileCode LastDiscardTile() const override;
    int16_t LastDiscardImage() const override;
    TileCode WildTile() const override;
    TileCode IndicatorTile() const override;
    TileCode SecondPiziTile() const override;
    int16_t SpecialKongMode() const override;
    bool CanDiscard() const override;
    void SetCanDiscard(bool allowed) override;
    // Lifts a hand tile by LiftPixels when it lies in the hand row, first dropping a concealed
    // tile that is already lifted.
    void LiftHandTile(int imageIndex) override;
    QSize OwnTileSize() const override;
    void UseHandTileSize() override;
    void SortAndDrawHand() override;
    void SetTileImage(int imageIndex, int picture) override;
    void ShowOwnDiscard(int imageIndex, TileCode tile) override;
    void UseDesignHandTileSize() override;
    void ShowWinningDiscardInRow() override;
    // Removes a concealed slot, closes the gap, re-sorts and redraws the rest, and lowers the
    // count by one.
    void TakeOutOfHand(int slot) override;
    void DropLastConcealed() override;

private:
    // Stores the width and height, scaled and rounded, as the own tile size.
    void SetOwnTileSize(int width, int height);

    TableState& m_table;
    TickState& m_tick;
    TileImages& m_tiles;
    TableControls& m_controls;
    const ScreenScale& m_scale;
};
