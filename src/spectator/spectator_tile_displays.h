#pragma once

#include <array>
#include <cstdint>

class Clock;
class SoundPlayer;
class SpectatorTable;
struct ScreenScale;
struct SoundState;
struct TableControls;

// What the spectator's deal, draw and discard displays lay tiles with, wait
// on and speak through.
struct SpectatorTileParts {
    Clock& clock;
    SpectatorTable& table;
    TableControls& controls;
    const ScreenScale& scale;
    const SoundState& sound;
    SoundPlayer& player;
};

// The deal, the draws and the discards of a watched table. Every hand lies
// face down; only discards show their faces.
class SpectatorTileDisplays {
public:
    explicit SpectatorTileDisplays(SpectatorTileParts parts);

    // Lays `count` wall tiles (4 a deal batch, 1 a draw) face down into the
    // seat's hand row. Only the watched seat keeps the tile codes: all four
    // words of a batch, word 3 of a draw. A row that cannot hold them, or a
    // special kong place past the row, is a RunTimeError.
    void SpectatorGiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles);

    // Says the tile in the discarder's voice, turns the seat's newest hand
    // tile into it, shows it enlarged in the table's centre for a second once
    // the view is live, and lays it into the seat's pool. After the voice
    // every step that fails is left out and the next one runs.
    void SpectatorShowDiscard(uint8_t seatBit, int16_t tile);

private:
    void SetHandSizes();
    void GiveWatchedDraw(int slot, const std::array<int16_t, 4>& tiles);
    void GiveWatchedBatch(int slot, uint8_t count, const std::array<int16_t, 4>& tiles);
    void GiveOther(int seat, int slot, uint8_t count);
    void LayInHand(int seat, int slot, int16_t image);
    void KeepWildKongsInFront();

    void SayTile(int seat, int16_t tile);
    int TurnNewestHandTile(int seat, int16_t tile);
    void ShowEnlarged(int seat, int image);

    SpectatorTileParts m_parts;
};
