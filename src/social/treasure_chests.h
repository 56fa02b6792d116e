#pragma once

#include "platform/timer.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QString>

#include <array>
#include <cstdint>

class Clock;
class PictureControl;
class PropChestCalls;
class PropItemTargets;
class PropResultScreens;
class QLabel;
class QWidget;
struct PropHostState;
struct ToolbarControls;

struct TreasureChestParts {
    PropHostState& state;        // the hand's results and the chests' layout
    PropChestCalls& plugin;
    PropResultScreens& screens;  // the score screen that follows
    PropItemTargets& items;      // the chat history
    ToolbarControls& toolbar;    // the system message lines
    Clock& clock;
    QWidget* table;              // the chests and their label lie on it
};

// The chests' countdown and count-up as they stand.
struct TreasureChestState {
    std::array<int16_t, 4> ChestPick{-1, -1, -1, -1};  // chest image per relative seat
    bool ChestCountdownOn = false;
    int16_t ChestTicks = 0;
    int16_t ChestCountdown = 0;  // seconds left
    bool RewardStepsOn = false;
    int16_t RewardStepTicks = 0;
    int16_t RewardStepCount = 0;
    std::array<QString, 4> RewardName;
    std::array<float, 4> StepCoins{};
    std::array<double, 4> ShownCoins{};
    int NameWidth = 0;
    int CoinsWidth = 0;
};

// The treasure chests after a hand: the players who won something pick one
// of five, it opens, the coins count up in the label and the items follow,
// then the hand's score screen.
class TreasureChests {
public:
    static constexpr int ChestImages = 15;

    explicit TreasureChests(TreasureChestParts parts);
    ~TreasureChests();
    TreasureChests(const TreasureChests&) = delete;
    TreasureChests& operator=(const TreasureChests&) = delete;

    void ShowTreasureChests();
    // Once per main tick while the countdown runs.
    void RunChestCountdown();
    // The plug-in went away: countdown and count-up stop, the chests go.
    void RemoveTreasureChests();
    void ImgProp_Click(int index);
    // The count-up's tick (TimerProp).
    void TimerProp_Timer();

    const TreasureChestState& chestState() const { return m_chests; }
    // ImgProp(index); null when it is not there.
    PictureControl* ImgProp(int index) const;
    QLabel* LbProp() const;

private:
    bool TakesPart(int seat) const;
    int16_t RandomPick();
    PictureControl* ChestImage(int index);
    void PlaceClosedChest(int index, bool enabled);
    void OpenTreasureChest(int index);
    // False when the chest or the plug-in went away meanwhile.
    bool AnimateChestOpen(int pick, bool firstStage, int seat);
    bool MoveStepwise(int x0, int y0, int x1, int y1, PictureControl* control);
    bool StillThere(const QPointer<PictureControl>& control, int removals) const;
    void ShowChestRewards(int step);
    void ShowResultScreen();

    TreasureChestParts m_parts;
    TreasureChestState m_chests;
    std::array<QPointer<PictureControl>, ChestImages> m_images;
    QPointer<QLabel> m_label;
    Timer m_timerProp;
    QRandomGenerator m_random;
    int m_removals = 0;  // counts the times the chests were taken away
};
