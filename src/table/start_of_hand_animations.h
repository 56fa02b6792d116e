#pragma once

#include <QRandomGenerator>

#include <array>
#include <cstdint>

class Clock;
class LobbyContract;
class PictureControl;
class PictureLoader;
class SoundPlayer;
class TileImages;
struct PictureIdTables;
struct ScreenScale;
struct SoundState;
struct TableControls;
struct TableState;

// What the start-of-hand presentations draw with and wait on.
struct StartOfHandAnimationParts {
    Clock& clock;
    TableControls& table;
    TableState& state;
    TileImages& tiles;
    PictureLoader& pictures;
    const PictureIdTables& pictureIds;
    const ScreenScale& scale;
    const SoundState& sound;
    SoundPlayer& player;
    LobbyContract& lobby;
};

// The seat-wind draw, the compass, the wall build and the dice roll. Each
// blocks until it has finished; the pauses go through the clock.
class StartOfHandAnimations {
public:
    explicit StartOfHandAnimations(StartOfHandAnimationParts parts);

    void AnimateSeatWindDraw(int16_t wind);
    void ShowSeatCompass();
    void AnimateWallBuild();
    void AnimateDiceRoll(int16_t who, std::array<int16_t, 4>& dice);

private:
    void PlayIfSoundOn(int slot);
    void RollPair(int16_t& die0, int16_t& die1);
    PictureControl& DiceFace(int16_t value);
    PictureControl& TumblingFrame();
    void ClearHandTables();

    StartOfHandAnimationParts m_parts;
    QRandomGenerator m_random;
};
