#include "platform/local_lobby_link.h"
#include "platform/window_message_server.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

namespace {

struct Received {
    uint32_t message;
    int32_t wParam;
    int32_t lParam;
    bool operator==(const Received&) const = default;
    friend void PrintTo(const Received& r, std::ostream* os)
    {
        *os << "{" << r.message << ", " << r.wParam << ", " << r.lParam << "}";
    }
};

// What reached a window, filled on the window's thread and read on the test's.
class Inbox {
public:
    void add(const Received& received)
    {
        const std::lock_guard lock(m_mutex);
        m_received.push_back(received);
        m_changed.notify_all();
    }
    bool waitForCount(size_t count, int timeoutMs = 3000)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return m_received.size() >= count; });
    }
    std::vector<Received> received()
    {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Received> m_received;
};

// A window on a thread of its own with its own event loop, as the other
// program's window would be: the link blocks while it waits for an answer.
class WindowThread {
public:
    explicit WindowThread(WindowMessageServer::Handler handler)
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        onThread([&] { m_server = std::make_unique<WindowMessageServer>(std::move(handler)); });
    }
    ~WindowThread()
    {
        onThread([&] { m_server.reset(); });
        m_thread.quit();
        m_thread.wait();
    }

    bool Listen(const QString& caption)
    {
        bool listening = false;
        onThread([&] { listening = m_server->Listen(caption); });
        return listening;
    }
    void Close()
    {
        onThread([&] { m_server->Close(); });
    }
    void Destroy()
    {
        onThread([&] { m_server.reset(); });
    }
    QThread* thread() { return &m_thread; }

private:
    template <typename Fn>
    void onThread(Fn fn)
    {
        QMetaObject::invokeMethod(&m_context, fn, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_context;
    std::unique_ptr<WindowMessageServer> m_server;
};

// Answers sent records with wParam - lParam, so a wrong or swapped field shows.
WindowMessageServer::Handler Recording(Inbox& inbox)
{
    return [&inbox](uint32_t message, int32_t wParam, int32_t lParam) {
        inbox.add({message, wParam, lParam});
        return int32_t(uint32_t(wParam) - uint32_t(lParam));
    };
}

// Captions of their own keep runs apart from each other and from a lobby
// someone is running on this machine.
QString UniqueCaption(const char* name)
{
    return QStringLiteral("%1-%2-test").arg(QString::fromUtf8(name)).arg(QCoreApplication::applicationPid());
}

QByteArray Record(uint32_t message, int32_t wParam, int32_t lParam, uint32_t flags)
{
    return EncodeWindowRecord({message, wParam, lParam, flags});
}

// A peer that speaks raw bytes, as a broken or hostile program might.
class RawPeer {
public:
    explicit RawPeer(const QString& caption)
    {
        m_socket.connectToServer(WindowEndpointName(caption));
        m_connected = m_socket.waitForConnected(1000);
    }
    bool connected() const { return m_connected; }
    void write(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(1000)) {
        }
    }
    QByteArray readReply(int timeoutMs = 2000)
    {
        QElapsedTimer waited;
        waited.start();
        while (m_socket.bytesAvailable() < WindowReplySize && waited.elapsed() < timeoutMs)
            m_socket.waitForReadyRead(int(timeoutMs - waited.elapsed()));
        return m_socket.read(WindowReplySize);
    }
    void close() { m_socket.abort(); }

private:
    QLocalSocket m_socket;
    bool m_connected = false;
};

constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();

TEST(WindowEndpointName, IsMjwinAndTheLowerCaseHexOfTheUtf8CaptionInTheTemporaryFolder)
{
    struct Case {
        QString caption;
        QString name;
    };
    const Case cases[] = {
        {QStringLiteral("翠宝山庄"), QStringLiteral("mjwin-e7bfa0e5ae9de5b1b1e5ba84")},
        {QStringLiteral("岚港麻将"), QStringLiteral("mjwin-e5b29ae6b8afe9babbe5b086")},
        {QStringLiteral("AB z"), QStringLiteral("mjwin-4142207a")},
        {QString(), QStringLiteral("mjwin-")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowEndpointName(c.caption), QDir(QDir::tempPath()).filePath(c.name)) << c.caption.toStdString();
}

TEST(WindowRecord, EncodesLittleEndianFieldsInOrder)
{
    struct Case {
        WindowMessageRecord record;
        QByteArray bytes;
    };
    const Case cases[] = {
        {{0x112, 0xF120, 0, WindowMessageRecord::Sent},
         QByteArray::fromHex("12010000" "20f10000" "00000000" "01000000")},
        {{1125, -1, Int32Min, WindowMessageRecord::Posted},
         QByteArray::fromHex("65040000" "ffffffff" "00000080" "00000000")},
        {{0xFFFFFFFF, Int32Max, 0x01020304, 7}, QByteArray::fromHex("ffffffff" "ffffff7f" "04030201" "07000000")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeWindowRecord(c.record).toHex(), c.bytes.toHex());
        const WindowMessageRecord back = DecodeWindowRecord(c.bytes.constData());
        EXPECT_EQ(back.message, c.record.message);
        EXPECT_EQ(back.wParam, c.record.wParam);
        EXPECT_EQ(back.lParam, c.record.lParam);
        EXPECT_EQ(back.flags, c.record.flags);
    }
    EXPECT_EQ(EncodeWindowReply(-2).toHex(), QByteArray("feffffff"));
    EXPECT_EQ(DecodeWindowReply(QByteArray::fromHex("00010000").constData()), 256);
}

TEST(LocalLobbyLink, FindsAWindowOnlyWhileItListens)
{
    Inbox inbox;
    LocalLobbyLink link;
    const QString caption = UniqueCaption("find");
    auto window = std::make_unique<WindowThread>(Recording(inbox));
    EXPECT_FALSE(link.FindWindow(caption));
    ASSERT_TRUE(window->Listen(caption));
    EXPECT_TRUE(link.FindWindow(caption));
    EXPECT_FALSE(link.FindWindow(caption + QStringLiteral("x")));

    window->Close();
    EXPECT_FALSE(link.FindWindow(caption));
    ASSERT_TRUE(window->Listen(caption));
    EXPECT_TRUE(link.FindWindow(caption));
    window->Destroy();
    EXPECT_FALSE(link.FindWindow(caption));
    EXPECT_TRUE(inbox.received().empty()) << "a probe is not a message";
}

TEST(LocalLobbyLink, PostDeliversEachFieldExactlyInOrderOnTheWindowsThread)
{
    Inbox inbox;
    QThread* handlerThread = nullptr;
    WindowThread window([&](uint32_t message, int32_t wParam, int32_t lParam) {
        handlerThread = QThread::currentThread();
        inbox.add({message, wParam, lParam});
        return 99;
    });
    const QString caption = UniqueCaption("post");
    ASSERT_TRUE(window.Listen(caption));

    const std::vector<Received> posted = {
        {22, 0, 0}, {771, 1, -1}, {0xFFFFFFFF, Int32Min, Int32Max}, {0x112, 0xF020, 0x7F00FF01}};
    LocalLobbyLink link;
    for (const Received& r : posted)
        EXPECT_TRUE(link.PostMessage(caption, r.message, r.wParam, r.lParam));
    ASSERT_TRUE(inbox.waitForCount(posted.size()));
    EXPECT_EQ(inbox.received(), posted);
    EXPECT_EQ(handlerThread, window.thread());

    EXPECT_FALSE(link.PostMessage(UniqueCaption("post-nobody"), 22, 0, 0));
}

TEST(LocalLobbyLink, PostDoesNotWaitForTheReceiverToHandleIt)
{
    // Listening but never running its event loop: a window busy elsewhere.
    QLocalServer busy;
    const QString caption = UniqueCaption("post-busy");
    ASSERT_TRUE(busy.listen(WindowEndpointName(caption)));
    LocalLobbyLink link;
    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(link.FindWindow(caption));
    EXPECT_TRUE(link.PostMessage(caption, 1024, 0, 0));
    EXPECT_LT(took.elapsed(), 300);
}

TEST(LocalLobbyLink, SendReturnsTheHandlersResult)
{
    Inbox inbox;
    WindowThread window(Recording(inbox));
    const QString caption = UniqueCaption("send");
    ASSERT_TRUE(window.Listen(caption));
    LocalLobbyLink link;

    struct Case {
        int32_t wParam;
        int32_t lParam;
        int32_t result;
    };
    const Case cases[] = {{0xF120, 0, 0xF120}, {5, 7, -2}, {0, Int32Min, Int32Min}, {-1, -1, 0}, {300, 44, 256}};
    for (const Case& c : cases)
        EXPECT_EQ(link.SendMessage(caption, 0x112, c.wParam, c.lParam), std::optional<int32_t>(c.result))
            << c.wParam << " " << c.lParam;
    EXPECT_EQ(inbox.received().size(), std::size(cases));
}

TEST(LocalLobbyLink, SendGivesUpAfterItsTimeoutWhenNoAnswerComes)
{
    QLocalServer silent;
    const QString caption = UniqueCaption("send-silent");
    ASSERT_TRUE(silent.listen(WindowEndpointName(caption)));
    LocalLobbyLink link;
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(link.SendMessage(caption, 0x112, 0xF120, 0), std::nullopt);
    EXPECT_GE(took.elapsed(), LocalLobbyLink::SendTimeoutMs - 100);
    EXPECT_LT(took.elapsed(), LocalLobbyLink::SendTimeoutMs + 1000);

    took.restart();
    EXPECT_EQ(link.SendMessage(UniqueCaption("send-nobody"), 0x112, 0xF120, 0), std::nullopt);
    EXPECT_LT(took.elapsed(), 300) << "a missing window fails at once";
}

TEST(LocalLobbyLink, SendGivesNothingWhenTheWindowHangsUpWithoutAnswering)
{
    QLocalServer rude;
    const QString caption = UniqueCaption("send-hangup");
    ASSERT_TRUE(rude.listen(WindowEndpointName(caption)));
    QObject::connect(&rude, &QLocalServer::newConnection, [&] {
        QLocalSocket* socket = rude.nextPendingConnection();
        socket->write(QByteArray("\x01\x00", 2));  // half an answer, then gone
        socket->flush();
        socket->abort();
    });
    LocalLobbyLink link;
    std::optional<int32_t> result = 1;
    QElapsedTimer took;
    took.start();
    // The rude window runs on this thread, so the link runs on another.
    std::unique_ptr<QThread> sender(QThread::create([&] { result = link.SendMessage(caption, 0x112, 0, 0); }));
    sender->start();
    while (!sender->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    sender->wait();
    EXPECT_EQ(result, std::nullopt);
    EXPECT_LT(took.elapsed(), 1500) << "a closed connection ends the wait";
}

TEST(LocalLobbyLink, ChineseCaptionsWork)
{
    Inbox inbox;
    WindowThread window(Recording(inbox));
    const QString caption = UniqueCaption("翠宝山庄");
    ASSERT_TRUE(window.Listen(caption));
    LocalLobbyLink link;
    EXPECT_TRUE(link.FindWindow(caption));
    EXPECT_FALSE(link.FindWindow(UniqueCaption("翠宝山")));
    EXPECT_TRUE(link.PostMessage(caption, 1126, 3, 4));
    EXPECT_EQ(link.SendMessage(caption, 1127, 10, 4), std::optional<int32_t>(6));
    ASSERT_TRUE(inbox.waitForCount(2));
    EXPECT_EQ(inbox.received(), (std::vector<Received>{{1126, 3, 4}, {1127, 10, 4}}));
}

TEST(WindowMessageServer, SurvivesSilentPartialGarbageAndVanishingPeers)
{
    Inbox inbox;
    WindowThread window(Recording(inbox));
    const QString caption = UniqueCaption("hostile");
    ASSERT_TRUE(window.Listen(caption));
    {
        RawPeer silent(caption);  // a probe that never says anything
        ASSERT_TRUE(silent.connected());
        RawPeer partial(caption);  // leaves with part of a record
        partial.write(Record(1, 1, 1, 0).left(11));
        partial.close();
        RawPeer impatient(caption);  // asks for an answer and leaves at once
        impatient.write(Record(2, 2, 2, WindowMessageRecord::Sent));
        impatient.close();
        RawPeer junk(caption);  // flags that mean nothing: handled as posted
        junk.write(Record(3, 3, 3, 0xDEADBEEF) + Record(4, 4, 4, 2));
        EXPECT_TRUE(junk.readReply(300).isEmpty()) << "a record that is not sent gets no answer";
        junk.write(QByteArray(3, '\xff'));
        junk.close();
        ASSERT_TRUE(inbox.waitForCount(3));
    }
    LocalLobbyLink link;
    EXPECT_EQ(link.SendMessage(caption, 5, 9, 4), std::optional<int32_t>(5));
    std::vector<Received> received = inbox.received();
    // Separate connections may be served in either order.
    std::sort(received.begin(), received.end() - 1,
              [](const Received& a, const Received& b) { return a.message < b.message; });
    EXPECT_EQ(received, (std::vector<Received>{{2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 9, 4}}));
}

TEST(WindowMessageServer, HandlesRecordsOfOneConnectionInOrderHoweverTheyArrive)
{
    Inbox inbox;
    WindowThread window(Recording(inbox));
    const QString caption = UniqueCaption("stream");
    ASSERT_TRUE(window.Listen(caption));
    RawPeer peer(caption);
    ASSERT_TRUE(peer.connected());

    QByteArray burst;
    std::vector<Received> expected;
    for (int i = 0; i < 50; ++i) {
        burst += Record(uint32_t(1000 + i), i, -i, i % 2 == 0 ? 0 : 5);
        expected.push_back({uint32_t(1000 + i), i, -i});
    }
    peer.write(burst);
    ASSERT_TRUE(inbox.waitForCount(expected.size()));

    // A record cut in two arrives whole; the answer to a sent record comes
    // only when all of it is there.
    const QByteArray sent = Record(7, 100, 1, WindowMessageRecord::Sent);
    peer.write(sent.left(5));
    EXPECT_TRUE(peer.readReply(100).isEmpty());
    peer.write(sent.mid(5));
    EXPECT_EQ(peer.readReply(), EncodeWindowReply(99));
    expected.push_back({7, 100, 1});
    EXPECT_EQ(inbox.received(), expected);
}

TEST(WindowMessageServer, AHandlerThatRunsTheEventLoopStillSeesItsConnectionInOrder)
{
    // The client's window procedure may wait with the event loop running;
    // the rest of its connection must not overtake the record being handled.
    Inbox done;
    WindowThread window([&](uint32_t message, int32_t wParam, int32_t lParam) {
        if (message == 1) {
            QEventLoop loop;
            QTimer::singleShot(200, &loop, &QEventLoop::quit);
            loop.exec();
        }
        done.add({message, wParam, lParam});
        return 0;
    });
    const QString caption = UniqueCaption("nested");
    ASSERT_TRUE(window.Listen(caption));
    {
        RawPeer peer(caption);
        peer.write(Record(1, 0, 0, 0));
        QThread::msleep(50);
        peer.write(Record(2, 0, 0, 0) + Record(3, 0, 0, 0));
        peer.close();
    }
    ASSERT_TRUE(done.waitForCount(3));
    EXPECT_EQ(done.received(), (std::vector<Received>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
}

TEST(WindowMessageServer, ListenTakesOverALeftoverNameButNotALiveWindow)
{
    Inbox inbox;
    const QString caption = UniqueCaption("leftover");
    QFile leftover(WindowEndpointName(caption));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    WindowThread first(Recording(inbox));
    ASSERT_TRUE(first.Listen(caption));
    WindowThread second(Recording(inbox));
    EXPECT_FALSE(second.Listen(caption));

    LocalLobbyLink link;
    EXPECT_EQ(link.SendMessage(caption, 1, 3, 1), std::optional<int32_t>(2)) << "the first window still answers";

    // Moving to another caption gives up the old one.
    const QString moved = UniqueCaption("moved");
    ASSERT_TRUE(first.Listen(moved));
    EXPECT_FALSE(link.FindWindow(caption));
    EXPECT_TRUE(link.FindWindow(moved));
    EXPECT_TRUE(second.Listen(caption));
    EXPECT_TRUE(link.FindWindow(caption));
}

} // namespace
