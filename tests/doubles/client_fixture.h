/*
 * Builds one TableClient for a test from doubles, with a single RecordingNeighbours standing in
 * for every neighbour. The constructor points the lobby, neighbour and video doubles at one shared
 * journal, so their calls interleave in call order. The client is created on first use, and its
 * video settings file lives in a temporary folder that tests seed and read back.
 */
#pragma once

#include "core/table_client.h"

#include "doubles/fake_game_socket.h"
#include "doubles/fake_lobby_link.h"
#include "doubles/recording_neighbours.h"
#include "platform/notice.h"
#include "platform/process_exit.h"
#include "platform/screen_info.h"
#include "platform/virtual_clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A whole client on virtual time, with every platform service and neighbour
// replaced by a recorder that writes into one journal.
inline const QString PlayerLine = QStringLiteral("alice$k3y$127.0.0.1$4000$一号桌$0$$0$$$0$$$0$$");
inline const QString ConnectingLine = QStringLiteral("正在连接服务器...");
inline const QString NoCameraLine = QStringLiteral("您没有视频设备或您的视频源正在使用。");

class ClientFixture : public ::testing::Test {
protected:
    // The socket starts closed, not in the double's own connected default.
    ClientFixture()
    {
        socket.state = GameSocket::StateClosed;
        lobbyLink.journal = &journal;
        neighbours.journal = &journal;
        video.journal = &journal;
    }

    TableClient& Client()
    {
        // The client is built only once, so changes a test makes to the doubles before this first
        // call are what it starts with.
        if (!client) {
            client = std::make_unique<TableClient>(
                PlatformServices{clock, exit, notice, screen, instance, lobbyLink, video, pictures, socket,
                                 folder.path()},
                ClientNeighbours{neighbours, neighbours, neighbours, neighbours, neighbours, neighbours, neighbours,
                                 neighbours, neighbours, neighbours, neighbours});
        }
        return *client;
    }

    // Returns what Form_Load reports for the startup line.
    bool Start(const QString& line = PlayerLine) { return Client().Form_Load(line); }

    QString VideoSettings() const
    {
        QFile file(QDir(folder.path()).filePath("vidiosetting.ini"));
        // Empty when the client has not written the file yet.
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    void WriteVideoSettings(const QByteArray& text)
    {
        QFile file(QDir(folder.path()).filePath("vidiosetting.ini"));
        // On failure ASSERT_TRUE returns from this function, so nothing is written.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir folder;
    VirtualClock clock;
    RecordingExit exit;
    RecordingNotice notice;
    FixedScreenInfo screen{QSize(1024, 768)};
    FakeInstanceGuard instance;
    FakeLobbyLink lobbyLink;
    RecordingVideo video;
    RecordingPictureLoader pictures;
    FakeGameSocket socket;
    RecordingNeighbours neighbours;
    QStringList journal;
    // Declared last, so it is destroyed first, before the doubles and the folder it was built
    // from.
    std::unique_ptr<TableClient> client;
};
