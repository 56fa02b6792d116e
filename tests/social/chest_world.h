/*
 * Runs the treasure-chest screen for real on a prop host whose recording component offers chests,
 * while the other score screens are only noted. ChestScreens forwards the chest calls to the
 * TreasureChests member, so the end of a hand reaches the chests through the host's ticks. The
 * component's layout points are scaled from a 1024-wide table. Results are delivered by setting
 * them on the component, starting the hand end and polling once.
 */
#pragma once

#include "doubles/prop_plugin_doubles.h"
#include "doubles/seam_doubles.h"
#include "doubles/virtual_clock.h"
#include "host_world.h"
#include "social/prop_host_state.h"
#include "social/prop_plugin_host.h"
#include "social/treasure_chests.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

// The score screens noted, the chest screen run for real.
class ChestScreens : public PropResultScreens, public Recorder {
public:
    void ShowSettlement() override { note(QStringLiteral("ShowSettlement")); }
    void ShowFinalScoreWithProps() override { note(QStringLiteral("ShowFinalScoreWithProps")); }
    void PrepareTreasureChests() override { chests->PrepareChestImages(); }
    void ShowTreasureChests() override { chests->ShowTreasureChests(); }
    void RunChestCountdown() override { chests->RunChestCountdown(); }
    void RemoveTreasureChests() override { chests->RemoveTreasureChests(); }
    // Set by ChestWorld before any chest call is made.
    TreasureChests* chests = nullptr;
};

// A closed chest: a brown box with a gold lock; an open one shows its gold.
inline QImage ChestPicture(bool open)
{
    // Drawn on an 80 by 60 transparent canvas.
    QImage picture(80, 60, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(60, 30, 10), 2));
    painter.setBrush(QColor(140, 80, 30));
    // The open chest draws its lower body, gold in the middle and the raised lid at the top; the
    // closed one draws a single body split by a line, with a gold lock over the seam.
    if (open) {
        painter.drawRect(4, 28, 72, 30);
        painter.setBrush(QColor(250, 210, 40));
        painter.drawEllipse(14, 18, 52, 18);
        painter.setBrush(QColor(110, 60, 20));
        painter.drawRect(4, 2, 72, 14);
    } else {
        painter.drawRect(4, 10, 72, 48);
        painter.drawLine(4, 26, 76, 26);
        painter.setBrush(QColor(250, 210, 40));
        painter.drawRect(34, 20, 12, 14);
    }
    return picture;
}

// A host whose component offers chests, on a table of the given size; the
// layout scales with it as a component would lay out its screen modes.
struct ChestWorld {
    explicit ChestWorld(QSize tableSize = QSize(1024, 738))
    {
        // Layout points scale by width alone: an 800-wide table gives f = 0.78125, so at(512) is
        // 400.
        const double f = tableSize.width() / 1024.0;
        auto at = [f](double v) { return static_cast<int32_t>(v * f); };
        loader.component = std::make_unique<RecordingPropComponent>();
        component = loader.component.get();
        component->journal = &journal;
        screens.journal = &journal;
        doubles.items.journal = &journal;
        screens.chests = &chests;
        component->chestsOffered = true;
        for (int m = 0; m < TreasureChests::ChestImages; ++m)
            component->chestPositions[m] = {at(200 + 120 * (m % 5)), at(250 + 90 * (m / 5))};
        component->chestCentre = {at(512), at(360)};
        component->seatRewardPoints = {{{at(472), at(560)}, {at(60), at(330)}, {at(472), at(60)}, {at(900), at(330)}}};
        component->rewardLabelPoint = {at(512), at(150)};
        component->rewardSteps = {300, 5};
        component->closedChestPicture = ChestPicture(false);
        component->closedChestSize = {at(80), at(60)};
        component->openChestPicture = ChestPicture(true);
        component->openChestSize = {at(100), at(75)};
        table.resize(tableSize);
        table.setAutoFillBackground(true);
        QPalette palette = table.palette();
        palette.setColor(QPalette::Window, QColor(20, 90, 50));
        table.setPalette(palette);
    }
    bool Load() { return host.InitPropPlugin(true, "alice", "key", 1, 0); }
    // The hand's results arrive and the next tick fetches them.
    void Results(const PropPlugin::ScoreCoins& coins, const PropPlugin::RewardTexts& texts, bool drawnHand = false)
    {
        component->scoreCoins = coins;
        component->rewardTexts = texts;
        host.StartPropHandEnd(drawnHand);
        // The result is marked ready after StartPropHandEnd and before the poll, so that single
        // tick finds it.
        state.PropResultReady = true;
        host.PollPropPlugin();
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            host.PollPropPlugin();
    }
    QString Label() const { return chests.LbProp()->text(); }
    PictureControl* Chest(int index) const { return chests.ImgProp(index); }

    QStringList journal;
    PropHostState state;
    OnePropComponentLoader loader;
    RecordingPropComponent* component = nullptr;
    OutletDoubles doubles;
    ChestScreens screens;
    // Declared before chests, which is handed the host.
    PropPluginHost host{state, loader,
                        PropHostOutlets{doubles.sender, doubles.toolbar, doubles.moves, doubles.items, screens,
                                        doubles.clock, &doubles.window}};
    QWidget table;
    // The chests are shown on the table widget declared above.
    TreasureChests chests{TreasureChestParts{state, host, screens, doubles.items, doubles.toolbar, doubles.clock, &table}};
};
