/*
 * Asks the plug-in for its chest layout through GetBaoInfo and checks, at both screen modes, that
 * every closed chest, the prompt and the opened chests fit on the table without overlapping, then
 * paints them into a kept screenshot. Ask() is the one place the out-parameters are filled; each
 * test reads the returned ChestInfo.
 */
#include "doubles/screenshot.h"
#include "plugin_world.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

namespace {

// Holds every out-parameter of GetBaoInfo plus whether it offered chests at all; all start zeroed
// or empty.
struct ChestInfo {
    bool offered = false;
    PropPlugin::ChestPositions positions{};
    PropPlugin::ChestPoint centre{};
    PropPlugin::SeatPoints seatPoints{};
    PropPlugin::ChestPoint labelPoint{};
    PropPlugin::RewardSteps steps{};
    QImage closed;
    PropPlugin::ChestSize closedSize{};
    QImage open;
    PropPlugin::ChestSize openSize{};
};

// The prompt's label: 18 columns of 14 pixels, 50 high (the chest screen's).
constexpr int PromptWidth = 18 * 14;
constexpr int PromptHeight = 50;

} // namespace

class ChestLayoutTest : public PluginWorld {
public:
    ChestInfo Ask()
    {
        ChestInfo info;
        info.offered = plugin->GetBaoInfo(info.positions, info.centre, info.seatPoints, info.labelPoint, info.steps,
                                          info.closed, info.closedSize, info.open, info.openSize);
        return info;
    }
};

TEST_F(ChestLayoutTest, ChestsStandApartOnTheTableUnderThePromptAtBothScales)
{
    const struct {
        int16_t screenMode;
        QRect table;
        PropPlugin::ChestSize closed, open;
        const char* shot;
    } cases[] = {
        {LargeScreen, QRect(0, 0, 1024, 768), {64, 56}, {80, 68}, "prop_chests_large.png"},
        {SmallScreen, QRect(0, 0, 800, 600), {50, 44}, {63, 53}, "prop_chests_small.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        Start(c.screenMode);
        const ChestInfo info = Ask();
        ASSERT_TRUE(info.offered);
        EXPECT_EQ(info.steps, (PropPlugin::RewardSteps{300, 5}));
        EXPECT_EQ(info.closedSize, c.closed);
        EXPECT_EQ(info.openSize, c.open);
        EXPECT_EQ(info.closed.size(), QSize(c.closed[0], c.closed[1]));
        EXPECT_EQ(info.open.size(), QSize(c.open[0], c.open[1]));
        // The closed picture must not just be the open one scaled down: two distinct images.
        EXPECT_NE(info.closed, info.open.scaled(info.closed.size()));

        // labelPoint gives the prompt's horizontal centre and its top, so the rect starts half a
        // width to the left; large screen: 252 wide, left = x - 126.
        const QRect prompt(info.labelPoint[0] - PromptWidth / 2, info.labelPoint[1], PromptWidth, PromptHeight);
        EXPECT_TRUE(c.table.contains(prompt));
        std::vector<QRect> chests;
        // Positions are top-left corners of closed chests; each is compared against all earlier
        // ones, so no pair may overlap.
        for (const PropPlugin::ChestPoint& place : info.positions) {
            const QRect chest(place[0], place[1], c.closed[0], c.closed[1]);
            EXPECT_TRUE(c.table.contains(chest));
            EXPECT_FALSE(chest.intersects(prompt));
            for (const QRect& other : chests)
                EXPECT_FALSE(chest.intersects(other));
            chests.push_back(chest);
        }
        // Five to a row, a row per group.
        for (int m = 0; m < 15; ++m)
            EXPECT_EQ(info.positions[m][1], info.positions[m - m % 5][1]) << m;
        // centre is the middle of the open chest, so its box starts half the open size back;
        // large: 80 x 68 gives left = x - 40, top = y - 34.
        EXPECT_TRUE(c.table.contains(QRect(info.centre[0] - c.open[0] / 2, info.centre[1] - c.open[1] / 2,
                                           c.open[0], c.open[1])));
        // Seat points, unlike centre, are top-left corners of open chests.
        for (const PropPlugin::ChestPoint& place : info.seatPoints)
            EXPECT_TRUE(c.table.contains(QRect(place[0], place[1], c.open[0], c.open[1])));

        // The three groups, the prompt's place and the opened chests beside the portraits.
        QImage shot(c.table.size(), QImage::Format_RGB32);
        shot.fill(QColor(0x1E, 0x5A, 0x32));
        QPainter painter(&shot);
        painter.setPen(Qt::red);
        painter.drawRect(prompt);
        for (const PropPlugin::ChestPoint& place : info.positions)
            painter.drawImage(place[0], place[1], info.closed);
        for (const PropPlugin::ChestPoint& place : info.seatPoints)
            painter.drawImage(place[0], place[1], info.open);
        painter.drawImage(info.centre[0] - c.open[0] / 2, info.centre[1] - c.open[1] / 2, info.open);
        // Painting must end before the image is saved.
        painter.end();
        KeepScreenshot(shot, QString::fromLatin1(c.shot));
    }
}
