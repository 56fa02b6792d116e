/*
 * Works out where the treasure chests stand and move on the 1024 x 768 table, scaled to the
 * screen. Fifteen chests stand in three groups of five, centred on one column. The result also
 * holds the meeting point, a point per seat, the prompt's point, the count-up timing and both
 * chest pictures, drawn at the rounded scaled sizes.
 */
#include "chest_layout.h"

#include "chest_pictures.h"

#include <QSize>

#include <array>
#include <cmath>

namespace {

// Coordinates of the 1024 x 768 table.
constexpr int ChestsPerGroup = 5;
constexpr int Groups = 3;
constexpr double ClosedWidth = 64;
constexpr double ClosedHeight = 56;
constexpr double OpenWidth = 80;
constexpr double OpenHeight = 68;
constexpr double RowCentre = 512;
constexpr double ChestSpacing = 96;
// The own group first; the others' groups under it. The prompt stands above them.
constexpr std::array<double, Groups> GroupTops = {260, 350, 440};
constexpr double LabelTop = 190;
constexpr double MeetX = 512;
constexpr double MeetY = 400;
// An opened chest ends beside its seat's portrait, clear of the seat's name.
constexpr std::array<std::array<double, 2>, 4> SeatChestPlaces = {{{100, 680}, {80, 12}, {423, 12}, {766, 12}}};
constexpr int16_t CountUpStepMs = 300;
constexpr int16_t CountUpSteps = 5;

int32_t Scaled(double value, double scale)
{
    return static_cast<int32_t>(std::lround(value * scale));
}

} // namespace

ChestLayout MakeChestLayout(double scale)
{
    ChestLayout layout;
    for (int group = 0; group < Groups; ++group) {
        for (int i = 0; i < ChestsPerGroup; ++i) {
            // i - 2 gives offsets -2..2 slots from the centre, e.g. i = 0 has its left edge at 512
            // - 192 - 32 = 288 and i = 4 at 672.
            const double left = RowCentre + (i - ChestsPerGroup / 2) * ChestSpacing - ClosedWidth / 2;
            layout.positions[group * ChestsPerGroup + i] = {Scaled(left, scale), Scaled(GroupTops[group], scale)};
        }
    }
    layout.centre = {Scaled(MeetX, scale), Scaled(MeetY, scale)};
    for (std::size_t seat = 0; seat < SeatChestPlaces.size(); ++seat)
        layout.seatPoints[seat] = {Scaled(SeatChestPlaces[seat][0], scale), Scaled(SeatChestPlaces[seat][1], scale)};
    layout.labelPoint = {Scaled(RowCentre, scale), Scaled(LabelTop, scale)};
    // The count-up timing is in milliseconds and steps, so it is not scaled.
    layout.steps = {CountUpStepMs, CountUpSteps};
    layout.closedSize = {Scaled(ClosedWidth, scale), Scaled(ClosedHeight, scale)};
    layout.openSize = {Scaled(OpenWidth, scale), Scaled(OpenHeight, scale)};
    // Pictures are drawn at the rounded sizes stored in the layout, so an image and its size
    // always match.
    layout.closedChest = ClosedChestPicture(QSize(layout.closedSize[0], layout.closedSize[1]));
    layout.openChest = OpenChestPicture(QSize(layout.openSize[0], layout.openSize[1]));
    return layout;
}
