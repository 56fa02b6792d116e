#pragma once

#include "app/client_state.h"
#include "app/table_client.h"
#include "doubles/player_frames.h"
#include "doubles/table_world.h"

#include <QByteArray>

#include <initializer_list>
#include <utility>

// A frame from the server with the session's stamp: command, then bytes by
// offset, then text from byte 16.
inline Frame ServerFrame(int command, std::initializer_list<std::pair<int, int>> bytes, const QByteArray& text = {})
{
    Frame frame{};
    frame[3] = static_cast<uint8_t>(command);
    frame[260] = 0x12;
    frame[261] = 0x34;
    for (const auto& [offset, value] : bytes)
        frame.at(offset) = static_cast<uint8_t>(value);
    for (int i = 0; i < text.size(); ++i)
        frame.at(16 + i) = static_cast<uint8_t>(text[i]);
    return frame;
}

// The client as the program builds it, on the platform's doubles (with the
// real pictures when asked): frames go in through the socket's events and
// the main tick hands them on.
inline const QString SessionLaunchLine = QStringLiteral("alice$k3y$127.0.0.1$4000$一号桌$0$$0$$$0$$$0$$");
// The same table for an unattended client: the automatic player moves.
inline const QString UnattendedLaunchLine = QStringLiteral("alice$k3y$127.0.0.1$4000$一号桌$0$$0$$$1$大厅$桌$0$$");

struct Session {
    explicit Session(PictureLoader* pictures = nullptr, QSize screen = QSize(1024, 768),
                     const QString& launchLine = SessionLaunchLine)
        : platform{world.clock,  world.exit,     world.notice, world.screen, world.instance, world.lobbyLink,
                   world.videoComponent, pictures ? *pictures : world.pictures, world.socket, world.audio,
                   world.propPlugins, world.webViews, world.folder.path(), world.urlOpener, world.windowListeners}
    {
        world.screen = FixedScreenInfo(screen);
        world.socket.state = GameSocket::StateClosed;
        EXPECT_TRUE(client.Form_Load(launchLine));
        world.socket.state = GameSocket::StateConnected;
        world.clock.advanceBy(200);
        world.socket.sent.clear();
    }
    void Arrive(const Frame& frame)
    {
        world.socket.onDataArrival(QByteArray(reinterpret_cast<const char*>(frame.data()), FrameSize));
        world.clock.advanceBy(200);
    }
    // The connection drops and the client connects again in virtual time,
    // within ten seconds; false when it made no attempt or more than one.
    bool DropAndReconnect()
    {
        world.socket.state = GameSocket::StateClosed;
        world.socket.onClose();
        const qint64 lost = world.clock.nowMs();
        world.socket.connects = 0;
        while (world.socket.connects == 0 && world.clock.nowMs() < lost + 10000)
            world.clock.advanceBy(50);
        if (world.socket.connects != 1)
            return false;
        world.socket.state = GameSocket::StateConnected;
        world.clock.advanceBy(200);
        return true;
    }
    // The frames the client sent since the last call.
    QList<QByteArray> TakeSent()
    {
        QList<QByteArray> sent = world.socket.sent;
        world.socket.sent.clear();
        return sent;
    }

    PlatformWorld world;
    PlatformServices platform;
    TableClient client{platform};
    ClientState& state = client.state();
    MainForm& form = client.form();
};

// Logs in and seats alice (server seat bit 4) with bob on top (bit 1, the
// dealer), carol left (bit 2) and dave right (bit 8), then starts a hand.
// The login reply may carry the web panels' address.
inline void SeatTableAndStartHand(Session& s, const QByteArray& webAddress = {})
{
    s.Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}, webAddress));
    const char* names[] = {"bob", "carol", "alice", "dave"};
    for (int server = 0; server < 4; ++server)
        s.Arrive(ServerFrame(CmdSeatName, {{6, 1 << server}}, names[server]));
    const PlayerFrameFields players[] = {
        {.seat = 15, .account = "alice", .username = QStringLiteral("爱丽丝"), .showId = "10086", .faceId = "w2",
         .sex = 0, .coins = 12000, .level = QStringLiteral("雀圣")},
        {.seat = 2, .account = "carol", .username = "Carol", .showId = "10087", .faceId = "w5", .sex = 0,
         .coins = 3500},
        {.seat = 1, .account = "bob", .username = QStringLiteral("鲍勃"), .showId = "10088", .faceId = "m7",
         .coins = 800},
        {.seat = 8, .account = "dave", .username = "Dave", .showId = "10089", .faceId = "m10", .coins = 64000},
    };
    for (const PlayerFrameFields& player : players) {
        Frame frame = PlayerFrame(player);
        frame[260] = 0x12;
        frame[261] = 0x34;
        s.Arrive(frame);
    }
    s.Arrive(ServerFrame(CmdHandStart, {{6, 1}, {9, 6}, {11, 5}, {13, 3}, {15, 2}}));
}
