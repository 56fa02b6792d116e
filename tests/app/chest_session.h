/*
 * Builds a client on recording doubles with a props component that offers treasure chests, logs
 * alice in at a four-seat table and starts a hand, so chest tests begin from a shown table with an
 * empty journal. Every chest and reward position is scaled by the screen width over 1024. The
 * member order is what the constructor needs: world, loader and platform are built before client,
 * and the state, form and chests references are bound from client after it.
 */
#pragma once

#include "doubles/prop_plugin_doubles.h"
#include "session_world.h"
#include "social/treasure_chests.h"

#include <QPainter>

#include <memory>
#include <utility>


// The attended launch line with the props switch on.
inline const QString PropsLaunchLine = QStringLiteral("alice$k3y$127.0.0.1$4000$一号桌$0$$0$$$0$$$1$$");

// Closed, a tall box with a small lock; open, a lower box with an ellipse above it; both are drawn
// on a transparent 80 by 60 picture.
inline QImage Chest(bool open)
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

// The client seated at a table whose props component offers chests (or,
// told so, none) with the count-up given; or whose component the loader
// given makes.
struct ChestSession {
    // When otherLoader is given the platform uses it, and the component set up below goes only
    // into the fixture's own loader.
    explicit ChestSession(QSize screen, bool chestsOffered = true, PropPluginLoader* otherLoader = nullptr,
                          PropPlugin::RewardSteps rewardSteps = {300, 5})
        : platform{world.clock,  world.exit,   world.notice, world.screen,   world.instance, world.lobbyLink,
                   world.videoComponent, world.pictures, world.socket, world.audio,
                   otherLoader ? *otherLoader : loader, world.webViews, world.folder.path(), world.urlOpener,
                   world.windowListeners}
    {
        auto made = std::make_unique<RecordingPropComponent>();
        component = made.get();
        component->journal = &world.journal;
        component->chestsOffered = chestsOffered;
        // At 800 wide, f is 0.78125, so chest 0 sits at 220 * f = 171.875, truncated to 171, and y
        // 300 * f = 234.375, truncated to 234.
        const double f = screen.width() / 1024.0;
        auto at = [f](double v) { return static_cast<int32_t>(v * f); };
        // m % 5 puts the chests in five columns 120 apart, every one on the row at 300.
        for (int m = 0; m < TreasureChests::ChestImages; ++m)
            component->chestPositions[m] = {at(220 + 120 * (m % 5)), at(300)};
        component->chestCentre = {at(512), at(380)};
        component->seatRewardPoints = {{{at(470), at(560)}, {at(80), at(330)}, {at(470), at(80)}, {at(880), at(330)}}};
        component->rewardLabelPoint = {at(512), at(200)};
        component->rewardSteps = rewardSteps;
        component->closedChestPicture = Chest(false);
        component->closedChestSize = {at(80), at(60)};
        component->openChestPicture = Chest(true);
        component->openChestSize = {at(100), at(75)};
        loader.component = std::move(made);
        world.screen = FixedScreenInfo(screen);
        // Form_Load runs with the socket closed; the socket is marked connected only before the
        // first frame arrives.
        world.socket.state = GameSocket::StateClosed;
        EXPECT_TRUE(client.Form_Load(PropsLaunchLine));
        world.socket.state = GameSocket::StateConnected;
        world.clock.advanceBy(200);
        Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
        // Seat bits 1, 2, 4 and 8 go to bob, carol, alice and dave, so alice sits at bit 4.
        const char* names[] = {"bob", "carol", "alice", "dave"};
        for (int server = 0; server < 4; ++server)
            Arrive(ServerFrame(CmdSeatName, {{6, 1 << server}}, names[server]));
        const PlayerFrameFields players[] = {
            {.seat = 15, .account = "alice", .username = QStringLiteral("爱丽丝"), .coins = 12000},
            {.seat = 2, .account = "carol", .username = "Carol", .coins = 3500},
            {.seat = 1, .account = "bob", .username = QStringLiteral("鲍勃"), .coins = 800},
            {.seat = 8, .account = "dave", .username = "Dave", .coins = 64000},
        };
        for (const PlayerFrameFields& player : players)
            Arrive(PlayerFrame(player));
        Arrive(ServerFrame(CmdHandStart, {{6, 1}, {9, 6}, {11, 5}, {13, 3}, {15, 2}}));
        form.show();
        // Cleared so tests see only what happens after setup.
        world.journal.clear();
    }
    void Arrive(const Frame& frame)
    {
        // Delivers the whole frame as one chunk, then advances 200 ms so timers due after it run.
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
