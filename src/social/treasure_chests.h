#pragma once

#include "platform/prop_plugin.h"
#include "platform/timer.h"
#include "social/prop_show_reset.h"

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
    // The plug-in's label stays for LabelHoldCount ticks of TimerProp.
    bool LabelHoldOn = false;
    int16_t LabelHoldTicks = 0;
    int16_t LabelHoldCount = 0;
};

// The plug-in's show on the table. The treasure chests after a hand: the
// players who won something pick one of five, it opens, the coins count up
// in the label and the items follow, then the hand's score screen. Between
// chests the label carries the plug-in's own texts.
class TreasureChests : public PropShowReset {
public:
    static constexpr int ChestImages = 15;

    explicit TreasureChests(TreasureChestParts parts);
    ~TreasureChests() override;
    TreasureChests(const TreasureChests&) = delete;
    TreasureChests& operator=(const TreasureChests&) = delete;

    // The plug-in was loaded: its chest images wait hidden and disabled.
    void PrepareChestImages();
    // The plug-in's label: width, height, left, top; shown for style 0 ms
    // times style 1 when both are at least 1, else until replaced; during the
    // chests' count-up until the count-up's next step. Style 2 is the font
    // size, 3 the colour (0xBBGGRR), 4 the alignment.
    void ShowPropLabel(const QString& text, const PropPlugin::Geometry& geometry, const PropPlugin::Style& style);
    void ResetPropShow() override;

    void ShowTreasureChests();
    // Once per main tick while the countdown runs.
    void RunChestCountdown();
    // The plug-in went away: countdown and count-up stop, the chests go.
    void RemoveTreasureChests();
    void ImgProp_Click(int index);
    // The count-up's and the label's tick (TimerProp).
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
    void CountUpTick();
    void LabelHoldTick();

    TreasureChestParts m_parts;
    TreasureChestState m_chests;
    std::array<QPointer<PictureControl>, ChestImages> m_images;
    QPointer<QLabel> m_label;
    Timer m_timerProp;
    QRandomGenerator m_random;
    int m_removals = 0;  // counts the times the chests were taken away
};
