/*
 * Builds the core's units over a TableWorld the way the program wires them, for tests to drive
 * through Start and check through the world's recorders. CoreWorld's members are built in the
 * order they are declared, each unit taking references to the world and to units declared above
 * it. Its constructor then connects the client events, and its destructor disconnects them.
 * CoreFixture lets a TEST_F reach these members by name.
 */
#pragma once

#include "core/event_wiring.h"
#include "core/frame_transport.h"
#include "core/keep_alive.h"
#include "core/lobby_window_proc.h"
#include "core/main_tick.h"
#include "core/start_up.h"
#include "core/table_leaving.h"
#include "core/window_events.h"
#include "doubles/table_world.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// A '$'-separated start-up line that Start hands to Form_Load when a test gives no other.
inline const QString PlayerLine = QStringLiteral("alice$k3y$127.0.0.1$4000$一号桌$0$$0$$$0$$$0$$");
inline const QString ConnectingLine = QStringLiteral("正在连接服务器...");

// The core's units built as the program builds them, from a world whose
// recorders stand for everything above the core: the table, seat video, the
// plug-in host, the dispatcher and the core's parts not built yet.
struct CoreWorld {
    CoreWorld()
    {
        // Runs after every member is built, so the socket starts closed before the client events
        // are wired to transport and events.
        w.socket.state = GameSocket::StateClosed;
        ConnectClientEvents(w.fatal, w.socket, transport, w.form, events);
    }
    ~CoreWorld() { DisconnectClientEvents(w.socket, w.form); }

    bool Start(const QString& line = PlayerLine) { return startUp.Form_Load(line); }

    QString VideoSettings() const
    {
        QFile file(QDir(w.folder.path()).filePath("vidiosetting.ini"));
        // A missing or unreadable file reads as an empty string, just like an empty file.
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    void WriteVideoSettings(const QByteArray& text)
    {
        QFile file(QDir(w.folder.path()).filePath("vidiosetting.ini"));
        // A failed ASSERT here ends only this helper, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    TableWorld w;
    ClientState& state = w.state;
    TableLeaving leaving{w.clock, w.state.link, w.state.session, w.state.tick, w.timers, w.socket, w.lobby, w.form,
                         w.tableSeam, w.seatVideo, w.videoComponent, w.propPlugin, w.leaveExtras, w.folder.path()};
    // Takes leaving, which is declared above it; moving a unit below one that uses it would hand
    // over a reference to an object not yet built.
    FrameTransport transport{w.state.link, w.state.session, w.socket, w.timers.TimerKeepAlive, w.lobby, w.exit,
                             w.dispatcher, w.chat, w.proxy, w.propPlugin, w.tableSeam, leaving};
    KeepAlive keepAlive{w.timers.TimerKeepAlive, transport, w.tableSeam};
    MainTick mainTick{w.timers.TimerBong, w.state.tick, w.state.link, w.state.session, transport, w.socket, w.lobby,
                      w.exit, w.propPlugin, w.tickJobs, w.reconnect, w.seatVideo, w.form.table, w.form.toolbar,
                      w.form.seats, w.pictures, w.state.pictureIds};
    LobbyWindowProc windowProc{w.form, w.fatal, w.lobby, w.state.session, w.state.tick, w.state.link,
                               w.state.launch, w.socket, transport, leaving, w.proxy, w.timers.TimerBong,
                               w.form.toolbar, w.form.claims, w.pictures, w.state.pictureIds, w.windowListeners};
    WindowEvents events{w.platform, w.state.session, w.timers, w.form, w.lobby, windowProc, w.sound, w.seatVideo,
                        w.propPlugin, w.popups};
    StartUp startUp{w.platform, w.state.launch, w.state.scale, w.state.pictureIds, w.state.link, w.state.session,
                    w.state.tick, w.timers, w.form, transport, w.lobby, windowProc, events, w.sound, w.skin,
                    w.proxy, w.tableSeam, w.seatVideo};
};

class CoreFixture : public ::testing::Test, public CoreWorld {
};
