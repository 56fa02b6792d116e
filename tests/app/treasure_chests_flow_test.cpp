#include "doubles/prop_plugin_doubles.h"
#include "doubles/screenshot.h"
#include "session_world.h"
#include "social/prop_host_state.h"
#include "social/treasure_chests.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// The attended launch line with the props switch on.
const QString PropsLaunchLine = QStringLiteral("alice$k3y$127.0.0.1$4000$一号桌$0$$0$$$0$$$1$$");

QImage Chest(bool open)
{
    QImage picture(80, 60, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(60, 30, 10), 2));
    painter.setBrush(QColor(140, 80, 30));
    painter.drawRect(4, open ? 28 : 10, 72, open ? 30 : 48);
    painter.setBrush(QColor(250, 210, 40));
    if (open)
        painter.drawEllipse(14, 18, 52, 18);
    else
        painter.drawRect(34, 20, 12, 14);
    return picture;
}

// The client seated at a table whose props component offers chests.
struct ChestSession {
    explicit ChestSession(QSize screen)
        : platform{world.clock,  world.exit,   world.notice, world.screen,   world.instance, world.lobbyLink,
                   world.videoComponent, world.pictures, world.socket, world.audio, loader, world.webViews,
                   world.folder.path(), world.urlOpener}
    {
        auto made = std::make_unique<RecordingPropComponent>();
        component = made.get();
        component->journal = &world.journal;
        component->chestsOffered = true;
        const double f = screen.width() / 1024.0;
        auto at = [f](double v) { return static_cast<int32_t>(v * f); };
        for (int m = 0; m < TreasureChests::ChestImages; ++m)
            component->chestPositions[m] = {at(220 + 120 * (m % 5)), at(300)};
        component->chestCentre = {at(512), at(380)};
        component->seatRewardPoints = {{{at(470), at(560)}, {at(80), at(330)}, {at(470), at(80)}, {at(880), at(330)}}};
        component->rewardLabelPoint = {at(512), at(200)};
        component->rewardSteps = {300, 5};
        component->closedChestPicture = Chest(false);
        component->closedChestSize = {at(80), at(60)};
        component->openChestPicture = Chest(true);
        component->openChestSize = {at(100), at(75)};
        loader.component = std::move(made);
        world.screen = FixedScreenInfo(screen);
        world.socket.state = GameSocket::StateClosed;
        EXPECT_TRUE(client.Form_Load(PropsLaunchLine));
        world.socket.state = GameSocket::StateConnected;
        world.clock.advanceBy(200);
        Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
        const char* names[] = {"bob", "carol", "alice", "dave"};
        for (int server = 0; server < 4; ++server)
            Arrive(ServerFrame(CmdSeatName, {{6, 1 << server}}, names[server]));
        const PlayerFrameFields players[] = {
            {.seat = 15, .account = "alice", .username = QStringLiteral("爱丽丝")},
            {.seat = 2, .account = "carol", .username = "Carol"},
            {.seat = 1, .account = "bob", .username = QStringLiteral("鲍勃")},
            {.seat = 8, .account = "dave", .username = "Dave"},
        };
        for (const PlayerFrameFields& player : players)
            Arrive(PlayerFrame(player));
        Arrive(ServerFrame(CmdHandStart, {{6, 1}, {9, 6}, {11, 5}, {13, 3}, {15, 2}}));
        form.show();
        world.journal.clear();
    }
    void Arrive(const Frame& frame)
    {
        world.socket.onDataArrival(QByteArray(reinterpret_cast<const char*>(frame.data()), FrameSize));
        world.clock.advanceBy(200);
    }

    PlatformWorld world;
    OnePropComponentLoader loader;
    RecordingPropComponent* component = nullptr;
    PlatformServices platform;
    TableClient client{platform};
    ClientState& state = client.state();
    MainForm& form = client.form();
    TreasureChests& chests = client.treasureChests();
};

} // namespace

// The hand ends with 50 coins and an item for the player: the chests come up
// on the table, the countdown runs with the main tick, the clicked chest
// opens and its coins count up; pictures at both scales while choosing and
// mid-count.
TEST(TreasureChestsFlow, HandEndShowsTheChestsAndTheClickedOneCountsUp)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        ChestSession s(screen);
        ASSERT_EQ(s.state.propHost.Prop_GameDllState, 2);
        s.component->scoreCoins = {50, 0, 0, 0};
        s.component->rewardTexts[1][0] = QStringLiteral("金钥匙");
        s.Arrive(ServerFrame(CmdPropResult, {}));
        // A drawn hand: four result frames, nobody's coins change.
        for (int seatBit : {1, 2, 4, 8})
            s.Arrive(ServerFrame(CmdHandResult, {{6, seatBit}}));
        s.world.clock.advanceBy(100);
        ASSERT_TRUE(s.chests.ImgProp(2));
        for (int m = 0; m < 5; ++m)
            EXPECT_TRUE(s.chests.ImgProp(m)->isVisible()) << m;
        EXPECT_EQ(s.chests.ImgProp(2)->parentWidget(), s.form.table.Pic1);
        EXPECT_TRUE(s.chests.LbProp()->text().startsWith(QStringLiteral("请选择一个宝箱打开\n")));
        const QString before = s.chests.LbProp()->text();
        s.world.clock.advanceBy(1000);
        EXPECT_NE(s.chests.LbProp()->text(), before) << "the main tick counts down";
        QCoreApplication::processEvents();
        KeepScreenshot(s.form.grab().toImage(), QStringLiteral("treasure-chests-choosing-table-%1x%2.png")
                                                    .arg(screen.width())
                                                    .arg(screen.height()));

        QTest::mouseClick(s.chests.ImgProp(2), Qt::LeftButton);
        EXPECT_TRUE(s.state.propHost.PropBusy);
        EXPECT_EQ(s.world.journal.filter("ShowGif"), QStringList{"ShowGif 1 1"});
        s.world.clock.advanceBy(2 * 300);
        EXPECT_EQ(s.chests.LbProp()->text(), QStringLiteral("10金币"));
        QCoreApplication::processEvents();
        KeepScreenshot(s.form.grab().toImage(),
                       QStringLiteral("treasure-chests-table-%1x%2.png").arg(screen.width()).arg(screen.height()));

        s.world.clock.advanceBy(3 * 300 + 2000);
        EXPECT_EQ(s.world.journal.filter("ShowGif"), (QStringList{"ShowGif 1 1", "ShowGif 1 0"}));
        EXPECT_EQ(s.world.journal.filter("InitShowNext").last(), QStringLiteral("InitShowNext 0"));
        EXPECT_FALSE(s.chests.LbProp()->isVisible());
    }
}
