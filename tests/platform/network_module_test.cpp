/*
 * Checks NetworkModule, which loads the network module from a given folder on a background thread
 * and makes game sockets, window listeners, lobby links, peer links and URL fetchers from it. It
 * also checks LateGameSocket and LateLobbyLink, which take a factory in place of the object. The
 * first test drives each kind of object against local servers. The second checks that without the
 * module each one fails quietly with a single warning, and the last tests LateGameSocket alone
 * against a fake.
 */
#include "platform/late_game_socket.h"
#include "platform/late_lobby_link.h"
#include "platform/network_module.h"
#include "platform/url_fetcher.h"
#include "platform/window_message_server.h"

#include "doubles/fake_game_socket.h"
#include "doubles/virtual_clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Runs this thread's events in 10 ms slices until the condition holds or timeoutMs passes. It then
// checks once more, so a condition met at the deadline still counts.
template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

QString Caption(const char* name)
{
    // The process id keeps captions from test runs on the same machine apart, since a window's
    // endpoint is named from its caption.
    return QStringLiteral("%1-%2-test").arg(QString::fromUtf8(name)).arg(QCoreApplication::applicationPid());
}

// The warnings that start with "network:", while it lives.
class NetworkWarnings {
public:
    NetworkWarnings()
    {
        // The list is static, so each new watcher clears it.
        lines().clear();
        // A QtMessageHandler is a plain function pointer and cannot capture, so the handler writes
        // to the static list. All other messages are dropped while the watcher lives.
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (text.startsWith(QLatin1String("network:")))
                lines() << text;
        });
    }
    // Puts back whatever handler was installed before.
    ~NetworkWarnings() { qInstallMessageHandler(m_previous); }
    static QStringList& lines()
    {
        static QStringList seen;
        return seen;
    }

private:
    QtMessageHandler m_previous;
};

} // namespace

// The program's start: the module is loaded on a worker while the window is
// built, and each object is made on the thread that asks for it, where its
// sockets' events are delivered.
TEST(NetworkModule, LoadedOnAWorkerItMakesWorkingObjectsOnTheAskingThread)
{
    const NetworkWarnings warnings;
    // MJ_NETWORK_MODULE is a path given by the build; its folder is where NetworkModule looks.
    NetworkModule network(QFileInfo(QStringLiteral(MJ_NETWORK_MODULE)).path());
    // The objects below are asked for while loading may still be running.
    network.LoadInBackground();

    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    LateGameSocket socket([&network] { return network.CreateGameSocket(); });
    QByteArray arrived;
    socket.onDataArrival = [&arrived](const QByteArray& bytes) { arrived += bytes; };
    socket.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
    // Both sides must see the connection before any data is sent.
    ASSERT_TRUE(WaitFor([&] { return server.hasPendingConnections() && socket.State() == GameSocket::StateConnected; }));
    QTcpSocket* peer = server.nextPendingConnection();
    peer->write("from the server");
    socket.SendData("from the table");
    // "from the table" is 14 bytes, so the peer has all of it.
    ASSERT_TRUE(WaitFor([&] { return arrived == "from the server" && peer->bytesAvailable() == 14; }));
    EXPECT_EQ(peer->readAll(), QByteArray("from the table"));

    QList<uint32_t> heard;
    std::unique_ptr<WindowListener> window = network.CreateWindowListener([&heard](uint32_t message, int32_t, int32_t) {
        heard << message;
        return 0;
    });
    ASSERT_TRUE(window);
    // The listener is a QObject, and its thread must be this one, where its socket's events
    // arrive.
    auto* windowObject = dynamic_cast<QObject*>(window.get());
    ASSERT_TRUE(windowObject);
    EXPECT_EQ(windowObject->thread(), QThread::currentThread());
    const QString caption = Caption("network-module");
    ASSERT_TRUE(window->Listen(caption));
    LateLobbyLink lobby([&network] { return network.CreateLobbyLink(); });
    EXPECT_TRUE(lobby.FindWindow(caption));
    EXPECT_TRUE(lobby.PostMessage(caption, 1125, 0, 0));
    // The post reaches the handler through this thread's events, hence the wait.
    EXPECT_TRUE(WaitFor([&] { return heard == QList<uint32_t>{1125}; }));

    VirtualClock clock;
    std::unique_ptr<PeerLink> link = network.CreatePeerLink(clock, nullptr);
    ASSERT_TRUE(link);
    link->SetUserCount(3);
    link->ConnectPeer(1, "west");
    // The link keeps the name given for peer 1.
    EXPECT_EQ(link->PeerName(1), QByteArray("west"));

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("picture.gif")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("GIF89a and the rest");
    file.close();
    std::unique_ptr<UrlFetcher> fetcher = network.CreateUrlFetcher();
    ASSERT_TRUE(fetcher);
    std::optional<QByteArray> fetched;
    // Fetches a local file URL. A failed fetch is stored as "nothing", so the wait still ends and
    // the mismatch shows.
    const std::unique_ptr<UrlFetch> fetch =
        fetcher->Fetch(QUrl::fromLocalFile(file.fileName()).toString(), 1000,
                       [&fetched](const std::optional<QByteArray>& bytes) { fetched = bytes.value_or("nothing"); });
    ASSERT_TRUE(fetch);
    EXPECT_TRUE(WaitFor([&] { return fetched.has_value(); }));
    EXPECT_EQ(fetched, QByteArray("GIF89a and the rest"));

    EXPECT_TRUE(network.Loaded());
    // A good load writes no network warning.
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join(u'\n').toStdString();
}

// A broken install: without the module nothing crashes; the game socket stays
// closed as when the server refuses, the lobby's window is never found, no
// window listens, and one line says why.
TEST(NetworkModule, WithoutTheModuleNothingIsReachedAndOneLineSaysWhy)
{
    const NetworkWarnings warnings;
    QTemporaryDir noModule;
    ASSERT_TRUE(noModule.isValid());
    // An empty folder, so the module cannot load.
    NetworkModule network(noModule.path());
    network.LoadInBackground();

    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    LateGameSocket socket([&network] { return network.CreateGameSocket(); });
    int events = 0;
    socket.onConnected = [&events] { ++events; };
    socket.onClose = [&events] { ++events; };
    socket.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
    // Sent while there is no socket, so it goes nowhere.
    socket.SendData("login");
    // No connection reaches the server within half a second.
    EXPECT_FALSE(WaitFor([&] { return server.hasPendingConnections(); }, 500));
    EXPECT_EQ(socket.State(), GameSocket::StateClosed);
    socket.Close();
    socket.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
    EXPECT_EQ(socket.State(), GameSocket::StateClosed);
    // Neither onConnected nor onClose was ever called.
    EXPECT_EQ(events, 0);

    // A window that does listen, made without the module: still not found.
    const QString caption = Caption("no-network-module");
    // Made directly rather than through the module, and it does listen.
    WindowMessageServer lobbyWindow([](uint32_t, int32_t, int32_t) { return 0; });
    ASSERT_TRUE(lobbyWindow.Listen(caption));
    LateLobbyLink lobby([&network] { return network.CreateLobbyLink(); });
    // Without the module the lobby link finds nothing, posts nothing and gets no answer.
    EXPECT_FALSE(lobby.FindWindow(caption));
    EXPECT_FALSE(lobby.PostMessage(caption, 22, 0, 0));
    EXPECT_EQ(lobby.SendMessage(caption, 1125, 0, 0), std::nullopt);

    // The module's other factories all give null.
    EXPECT_EQ(network.CreateWindowListener([](uint32_t, int32_t, int32_t) { return 0; }), nullptr);
    VirtualClock clock;
    EXPECT_EQ(network.CreatePeerLink(clock, nullptr), nullptr);
    EXPECT_EQ(network.CreateUrlFetcher(), nullptr);
    EXPECT_FALSE(network.Loaded());
    // Exactly one warning explains the failure, however many objects were asked for.
    EXPECT_EQ(warnings.lines().size(), 1) << warnings.lines().join(u'\n').toStdString();
}

// Until the first Connect the socket is one not yet connected, and nothing
// makes the real one; from then on the real one's events are the socket's.
TEST(LateGameSocket, MakesTheRealSocketOnceAtTheFirstConnectAndPassesItsEventsOn)
{
    int made = 0;
    FakeGameSocket* real = nullptr;
    // Counts each make and keeps the fake so the test can fire its events.
    LateGameSocket socket([&] {
        ++made;
        auto fake = std::make_unique<FakeGameSocket>();
        fake->state = GameSocket::StateClosed;
        real = fake.get();
        return fake;
    });
    QStringList heard;
    socket.onConnected = [&heard] { heard << QStringLiteral("connected"); };
    socket.onDataArrival = [&heard](const QByteArray& bytes) { heard << QString::fromLatin1(bytes); };
    socket.onClose = [&heard] { heard << QStringLiteral("closed"); };

    // Before any Connect the socket reports closed, and these calls do not make the real one.
    EXPECT_EQ(socket.State(), GameSocket::StateClosed);
    socket.SendData("early");
    socket.Close();
    socket.Abort();
    EXPECT_EQ(made, 0);

    socket.Connect(QStringLiteral("table.example"), 4000);
    ASSERT_EQ(made, 1);
    EXPECT_EQ(real->connectedTo, qMakePair(QStringLiteral("table.example"), quint16(4000)));
    // Data sent before the connect was not kept for later.
    EXPECT_TRUE(real->sent.isEmpty());
    real->state = GameSocket::StateConnected;
    // LateGameSocket set the fake's callbacks, so firing them here reaches the test's handlers.
    real->onConnected();
    real->onDataArrival("dealt");
    EXPECT_EQ(socket.State(), GameSocket::StateConnected);
    socket.SendData("discard");
    EXPECT_EQ(real->sent, QList<QByteArray>{"discard"});
    real->onClose();
    // A new Connect after a close reuses the same real socket: made stays 1 and connects becomes
    // 2.
    socket.Connect(QStringLiteral("table.example"), 4001);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(real->connects, 2);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("connected"), QStringLiteral("dealt"), QStringLiteral("closed")}));
}
