#pragma once

#include <array>
#include <cstdint>

class ShowdownTiles;
struct LaunchSettings;
struct ScreenScale;

// The hands laid open when a hand is over: the other seats' concealed tiles
// are filed as the server reveals them, and once all three are complete every
// hand is drawn face up, with the winning discard beside a first winner who
// won on another seat's tile.
class Showdown {
public:
    // Showdown tile sizes of the four views, in design pixels.
    static constexpr std::array<int, 4> ShowdownTileWidth = {48, 45, 36, 45};
    static constexpr std::array<int, 4> ShowdownTileHeight = {60, 35, 39, 35};

    Showdown(ShowdownTiles& tiles, const ScreenScale& scale, const LaunchSettings& launch);

    // One showdown message: up to four of a seat's tiles, taken from
    // tiles[3] down.
    void RevealSeatTiles(uint8_t seatBit, const std::array<int16_t, 4>& tiles);

private:
    void SetShowdownTileSizes();
    // The first empty revealed row of another seat, 14 when 0..13 are full.
    int FirstEmptyRow(int seat) const;
    bool AllOthersComplete();
    void LayOpenOwnHand();
    void LayOpenSeat(int seat);
    void PlaceWinningDiscard(int seat, int last, int count);

    ShowdownTiles& m_tiles;
    const ScreenScale& m_scale;
    const LaunchSettings& m_launch;
};
