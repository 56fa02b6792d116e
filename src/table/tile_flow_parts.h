#pragma once

class Clock;
class SoundPlayer;
class TileImages;
struct ScreenScale;
struct SoundState;
struct TableControls;
struct TableState;
struct TickState;

// What the deal, draw and discard displays move tiles with, wait on and
// speak through.
struct TileFlowParts {
    Clock& clock;
    TableControls& table;
    TableState& state;
    TickState& tick;
    TileImages& tiles;
    const ScreenScale& scale;
    const SoundState& sound;
    SoundPlayer& player;
};
