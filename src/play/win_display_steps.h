#pragma once

#include "play/win_animation.h"
#include "play/win_display.h"

class Clock;
class HandWins;
class MeldTiles;
class ScoreNames;
struct ScreenScale;
struct TableControls;

// What the win display is built from.
struct WinDisplayParts {
    Clock& clock;
    TableControls& table;
    MeldTiles& tiles;
    HandWins& wins;
    ScoreNames& scoreNames;
    const ScreenScale& scale;
};

// The win steps of the operation display: how many seats win on the
// discard, the robbed-kong and several-winners animations, and the hand's
// first winner: marked on the score sheet, and when it is the own seat
// winning on another seat's tile, that tile taken into the own row.
class WinDisplaySteps : public WinDisplay {
public:
    // The own hand's tile size in design pixels.
    static constexpr int OwnTileWidth = 48;
    static constexpr int OwnTileHeight = 78;
    // The robbed-kong picture; the several-winners ones follow it by count.
    static constexpr int RobbedKongPicture = 876;
    static constexpr int SeveralWinnersBase = 875;

    explicit WinDisplaySteps(const WinDisplayParts& parts);

    void SetExpectedWinners(const std::array<int16_t, 3>& tiles) override;
    void PlayWinAnimations(int16_t op, const std::array<int16_t, 3>& tiles) override;
    void ShowWin(int seat) override;

private:
    void TakeWinningTile();

    WinDisplayParts m_parts;
    WinAnimation m_animation;
};
