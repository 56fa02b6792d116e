#pragma once

#include "platform/prop_plugin.h"

#include <QImage>

// Where the treasure chests stand and go on the table picture at the
// screen's scale, with their pictures: what GetBaoInfo answers.
struct ChestLayout {
    PropPlugin::ChestPositions positions{};
    PropPlugin::ChestPoint centre{};
    PropPlugin::SeatPoints seatPoints{};
    PropPlugin::ChestPoint labelPoint{};
    PropPlugin::RewardSteps steps{};
    QImage closedChest;
    PropPlugin::ChestSize closedSize{};
    QImage openChest;
    PropPlugin::ChestSize openSize{};
};

ChestLayout MakeChestLayout(double scale);
