/*
 * Tests the window message server against peers that misbehave: silent, cut short, junk-writing,
 * vanishing, nested, flooding, too many, or arriving when no descriptor is left. Each test runs a
 * WindowThread with a handler that reports to an Inbox, has it listen under a caption unique to
 * this process, and drives it with RawPeer bytes or LocalLobbyLink sends. What the handler saw,
 * and in what order, is read back from the Inbox on the test thread. Several tests end with one
 * more LocalLobbyLink send to show the window still answers. HeldWindow and DescriptorsUsedUp
 * build a busy window thread and a process with no free descriptor.
 */
#include "platform/local_lobby_link.h"
#include "platform/window_message_server.h"

#include "window_fixture.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Keeps a window's thread busy until released or gone, so that the window
// accepts nothing meanwhile.
class HeldWindow {
public:
    // The posted task blocks the window's event loop on the shared future until the promise is
    // set. Nothing the window is asked meanwhile runs, and that includes the blocking calls
    // WindowThread makes for Listen, Close and its own destructor.
    explicit HeldWindow(WindowThread& window)
    {
        window.Post([held = m_release.get_future().share()] { held.wait(); });
    }
    // Releasing here keeps the window thread from waiting for ever. Otherwise the blocking call in
    // ~WindowThread that resets the server would never return.
    ~HeldWindow() { Release(); }
    void Release()
    {
        // A second set_value on the same promise throws std::future_error, so the flag makes
        // Release safe to call again, as the destructor does after an explicit Release.
        if (!m_released)
            m_release.set_value();
        m_released = true;
    }

private:
    std::promise<void> m_release;
    bool m_released = false;
};

// Lowers the soft limit on open descriptors to just above those open now and
// opens /dev/null until no descriptor is left; puts all back when it goes.
class DescriptorsUsedUp {
public:
    DescriptorsUsedUp()
    {
        // If any setup step fails, m_full stays false, and the test that asserts full() stops
        // instead of running with descriptors still free.
        if (::getrlimit(RLIMIT_NOFILE, &m_saved) != 0)
            return;
        // POSIX open returns the lowest free descriptor, so this number tells how far the table is
        // used right now.
        const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (lowest < 0)
            return;
        m_fillers.push_back(lowest);
        rlimit lowered = m_saved;
        // The cap leaves room for about eight more descriptors and never raises the limit.
        // Example: lowest 5 gives a soft limit of 13, so descriptors up to 12 can still be opened;
        // the loop below fills those.
        lowered.rlim_cur = std::min<rlim_t>(m_saved.rlim_cur, rlim_t(lowest) + 8);
        if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0)
            return;
        m_lowered = true;
        for (;;) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                // Only EMFILE means the per-process limit was reached. Any other failure leaves
                // full() false.
                m_full = errno == EMFILE;
                break;
            }
            m_fillers.push_back(fd);
        }
    }
    ~DescriptorsUsedUp()
    {
        // Closing the fillers before the limit is restored gives back every descriptor this object
        // took.
        for (const int fd : m_fillers)
            ::close(fd);
        if (m_lowered)
            ::setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
    DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;
    bool full() const { return m_full; }

private:
    rlimit m_saved{};
    bool m_lowered = false;
    bool m_full = false;
    std::vector<int> m_fillers;
};

// Asks until the window answers or the time is up.
std::optional<int32_t> SendUntilAnswered(const QString& caption, uint32_t message, int32_t wParam, int32_t lParam)
{
    // The window may take a moment to listen again after a lost accept or a freed connection slot,
    // so the send is retried every 10 ms for up to 2 s. On timeout the result is nullopt.
    LocalLobbyLink link;
    QElapsedTimer waited;
    waited.start();
    std::optional<int32_t> result;
    while (!result && waited.elapsed() < 2000) {
        result = link.SendMessage(caption, message, wParam, lParam);
        if (!result)
            QThread::msleep(10);
    }
    return result;
}

TEST(WindowMessageServer, SurvivesSilentPartialGarbageAndVanishingPeers)
{
    Inbox inbox;
    WindowThread window(Recording(inbox));
    const QString caption = UniqueCaption("hostile");
    ASSERT_TRUE(window.Listen(caption));
    {
        // The silent peer stays connected for the whole block, so the other peers are served even
        // while one connection never sends anything.
        RawPeer silent(caption);  // a probe that never says anything
        ASSERT_TRUE(silent.connected());
        RawPeer partial(caption);  // leaves with part of a record
        // The bytes are only part of a record, so record 1 is never handled and does not appear in
        // the expected list.
        partial.write(Record(1, 1, 1, 0).left(11));
        partial.close();
        RawPeer impatient(caption);  // asks for an answer and leaves at once
        // The answer cannot be delivered because the peer is already gone, yet record 2 is still
        // handled.
        impatient.write(Record(2, 2, 2, WindowMessageRecord::Sent));
        impatient.close();
        RawPeer junk(caption);  // flags that mean nothing: handled as posted
        junk.write(Record(3, 3, 3, 0xDEADBEEF) + Record(4, 4, 4, 2));
        // The peer waits up to 300 ms. Neither record asked for an answer, so no bytes may come
        // back.
        EXPECT_TRUE(junk.readReply(300).isEmpty()) << "a record that is not sent gets no answer";
        junk.write(QByteArray(3, '\xff'));
        junk.close();
        // Records 2, 3 and 4 are the only whole ones. Waiting for them makes sure all three peers
        // were served before the final send.
        ASSERT_TRUE(inbox.waitForCount(3));
    }
    LocalLobbyLink link;
    // Recording answers wParam - lParam: 9 - 4 = 5.
    EXPECT_EQ(link.SendMessage(caption, 5, 9, 4), std::optional<int32_t>(5));
    std::vector<Received> received = inbox.received();
    // Separate connections may be served in either order.
    std::sort(received.begin(), received.end() - 1,
              [](const Received& a, const Received& b) { return a.message < b.message; });
    // The sort covers all entries but the last, because the final send, made after every peer was
    // served, must come last.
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
        // Even records carry flags 0 and odd ones flags 5. The readReply further down expects
        // nothing waiting, so the burst must leave no answer unread on the socket.
        burst += Record(uint32_t(1000 + i), i, -i, i % 2 == 0 ? 0 : 5);
        expected.push_back({uint32_t(1000 + i), i, -i});
    }
    peer.write(burst);
    ASSERT_TRUE(inbox.waitForCount(expected.size()));

    // A record cut in two arrives whole; the answer to a sent record comes
    // only when all of it is there.
    const QByteArray sent = Record(7, 100, 1, WindowMessageRecord::Sent);
    // Five bytes are only the start of a sent record. For 100 ms no answer may come, because a
    // reply may only follow the whole record.
    peer.write(sent.left(5));
    EXPECT_TRUE(peer.readReply(100).isEmpty());
    peer.write(sent.mid(5));
    // 100 - 1 = 99, sent once the rest of the record arrives.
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
        // For message 1 the handler runs a nested event loop for 200 ms. Any readyRead from its
        // connection during that time must not lead the server to handle records 2 and 3 inside
        // that handler.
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
        // The 50 ms pause makes the second write arrive while record 1's nested loop is still
        // running.
        QThread::msleep(50);
        peer.write(Record(2, 0, 0, 0) + Record(3, 0, 0, 0));
        // The peer leaves at once, so records already received must still be handled after the
        // connection has closed.
        peer.close();
    }
    ASSERT_TRUE(done.waitForCount(3));
    EXPECT_EQ(done.received(), (std::vector<Received>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
}

TEST(WindowMessageServer, AHandlerThatClosesTheWindowDropsWhatItsConnectionStillHeld)
{
    Inbox inbox;
    WindowMessageServer* server = nullptr;
    WindowThread window([&](uint32_t message, int32_t wParam, int32_t lParam) {
        inbox.add({message, wParam, lParam});
        if (message == 1)
            server->Close();
        return 0;
    });
    server = window.server();
    const QString caption = UniqueCaption("closing");
    ASSERT_TRUE(window.Listen(caption));
    RawPeer peer(caption);
    ASSERT_TRUE(peer.connected());
    peer.write(Record(1, 0, 0, WindowMessageRecord::Sent) + Record(2, 0, 0, WindowMessageRecord::Posted)
               + Record(3, 0, 0, WindowMessageRecord::Sent));
    // Record 1 asked for an answer, but the window closed while handling it. Records 2 and 3 from
    // the same write are dropped unhandled.
    EXPECT_TRUE(peer.readReply(500).isEmpty());
    EXPECT_EQ(inbox.received(), (std::vector<Received>{{1, 0, 0}}));

    // The same caption can be taken again after Close, and the reopened window answers 0 as its
    // handler returns.
    ASSERT_TRUE(window.Listen(caption));
    LocalLobbyLink link;
    EXPECT_EQ(link.SendMessage(caption, 4, 0, 0), std::optional<int32_t>(0));
    EXPECT_EQ(inbox.received(), (std::vector<Received>{{1, 0, 0}, {4, 0, 0}}));
}

TEST(WindowMessageServer, ListenTakesOverALeftoverNameButNotALiveWindow)
{
    Inbox inbox;
    const QString caption = UniqueCaption("leftover");
    // An ordinary file at the endpoint path stands in the way of the first Listen. That Listen
    // must replace the file.
    QFile leftover(WindowEndpointName(caption));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    WindowThread first(Recording(inbox));
    ASSERT_TRUE(first.Listen(caption));
    WindowThread second(Recording(inbox));
    // A second window cannot take a name whose window is alive.
    EXPECT_FALSE(second.Listen(caption));

    LocalLobbyLink link;
    // 3 - 1 = 2 from Recording.
    EXPECT_EQ(link.SendMessage(caption, 1, 3, 1), std::optional<int32_t>(2)) << "the first window still answers";

    // Moving to another caption gives up the old one.
    const QString moved = UniqueCaption("moved");
    // Listening under a new caption releases the old name, so the second window can then take it.
    ASSERT_TRUE(first.Listen(moved));
    EXPECT_FALSE(link.FindWindow(caption));
    EXPECT_TRUE(link.FindWindow(moved));
    EXPECT_TRUE(second.Listen(caption));
    EXPECT_TRUE(link.FindWindow(caption));
}


TEST(WindowMessageServer, HandlesEveryRecordOfAPeerThatLeavesWithoutWaitingForAnswers)
{
    // Answering a peer that has gone fails; the records it left behind the
    // sent one must still be handled, in order.
    constexpr uint32_t Slow = 900;  // its handler works for a while
    const QByteArray partial = Record(99, 0, 0, 0).left(7);
    struct Case {
        const char* name;
        QByteArray first;
        // Written while the handler of the first batch still works.
        QByteArray later;
        std::vector<Received> handled;
    };
    const Case cases[] = {
        {"sent then posted in one write",
         Record(1, 10, 1, WindowMessageRecord::Sent) + Record(2, 20, 2, WindowMessageRecord::Posted),
         {},
         {{1, 10, 1}, {2, 20, 2}}},
        {"mixed records and a partial one",
         Record(1, 0, 0, WindowMessageRecord::Posted) + Record(2, 0, 0, WindowMessageRecord::Sent)
             + Record(3, 0, 0, WindowMessageRecord::Sent) + Record(4, 0, 0, WindowMessageRecord::Posted) + partial,
         {},
         {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}},
        {"posted while the sent one is handled",
         Record(Slow, 5, 5, WindowMessageRecord::Sent),
         Record(6, 6, 6, WindowMessageRecord::Posted) + Record(7, 7, 7, WindowMessageRecord::Posted),
         {{Slow, 5, 5}, {6, 6, 6}, {7, 7, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inbox inbox;
        // This handler returns a signed difference, and for the Slow message it sleeps 200 ms so
        // that later writes arrive while it is busy.
        WindowThread window([&inbox](uint32_t message, int32_t wParam, int32_t lParam) {
            if (message == Slow)
                QThread::msleep(200);
            inbox.add({message, wParam, lParam});
            return wParam - lParam;
        });
        // Every case reuses the caption. The previous case's WindowThread is destroyed at the end
        // of its iteration, which frees the name.
        const QString caption = UniqueCaption("leaver");
        ASSERT_TRUE(window.Listen(caption));
        {
            RawPeer peer(caption);
            ASSERT_TRUE(peer.connected());
            peer.write(c.first);
            if (!c.later.isEmpty()) {
                // The 50 ms pause puts the later write inside the 200 ms the Slow handler sleeps.
                QThread::msleep(50);
                peer.write(c.later);
            }
            peer.close();
        }
        EXPECT_TRUE(inbox.waitForCount(c.handled.size()));
        LocalLobbyLink link;
        // 9 - 1 = 8. The answer shows the window is still serving after it failed to answer a peer
        // that had gone.
        EXPECT_EQ(link.SendMessage(caption, 8, 9, 1), std::optional<int32_t>(8));
        std::vector<Received> expected = c.handled;
        expected.push_back({8, 9, 1});
        EXPECT_EQ(inbox.received(), expected);
    }
}

TEST(WindowMessageServer, KeepsAnsweringAfterAConnectionItCouldNotAccept)
{
    // With no descriptor left the window cannot accept a peer, and its
    // listener gives up; once descriptors are free the lobby must reach the
    // window under its caption again.
    Inbox inbox;
    WindowThread window(Recording(inbox));
    const QString caption = UniqueCaption("no-descriptors");
    ASSERT_TRUE(window.Listen(caption));
    {
        // With the window's thread held, the peer's connection stays queued in the listener. It is
        // only accepted after the descriptors are gone.
        HeldWindow held(window);
        RawPeer peer(caption);  // waits in the listener's queue
        ASSERT_TRUE(peer.connected());
        DescriptorsUsedUp usedUp;
        ASSERT_TRUE(usedUp.full());
        // Once released, the window tries to accept with no descriptor free. That accept fails.
        held.Release();
        // At the end of this block the locals are destroyed in reverse order: the descriptor limit
        // is restored first, then the peer is closed, then the hold ends, and it was already
        // released.
        EXPECT_TRUE(peer.waitForHangUp(2000)) << "the connection that could not be accepted is lost";
    }
    // SendUntilAnswered retries, because the window may only be listening again some time after
    // descriptors come back.
    EXPECT_EQ(SendUntilAnswered(caption, 1, 3, 1), std::optional<int32_t>(2));
    // The lost connection delivered nothing, so only the one send appears.
    EXPECT_EQ(inbox.received(), (std::vector<Received>{{1, 3, 1}}));

    // Watching the listener costs no wake-ups: once the last connection is
    // done with, an idle window sleeps.
    QThread::msleep(100);
    std::atomic<int> passes = 0;
    // The lambda runs on the thread that emits the signal, the window's thread, hence the atomic
    // counter. Any polling timer would wake the dispatcher many times in 500 ms.
    const QMetaObject::Connection counting =
        QObject::connect(QAbstractEventDispatcher::instance(window.thread()), &QAbstractEventDispatcher::aboutToBlock,
                         [&passes] { ++passes; });
    QThread::msleep(500);
    QObject::disconnect(counting);
    EXPECT_LE(passes.load(), 1);
}

TEST(WindowMessageServer, HangsUpOnConnectionsBeyondItsLimitUntilOneCloses)
{
    Inbox inbox;
    WindowThread window(Recording(inbox));
    const QString caption = UniqueCaption("crowd");
    ASSERT_TRUE(window.Listen(caption));
    std::vector<std::unique_ptr<RawPeer>> crowd;
    // Fills every connection slot. The connections are accepted in order, so the extra peer is the
    // one beyond the limit.
    for (int i = 0; i < WindowMessageServer::MaxConnections; ++i) {
        crowd.push_back(std::make_unique<RawPeer>(caption));
        ASSERT_TRUE(crowd.back()->connected());
    }
    RawPeer extra(caption);  // accepted after the crowd, in order
    EXPECT_TRUE(extra.waitForHangUp(1000));
    LocalLobbyLink link;
    QElapsedTimer took;
    took.start();
    // With all slots taken, a lobby send is refused: it gets nullopt in under a second instead of
    // waiting for an answer.
    EXPECT_EQ(link.SendMessage(caption, 2, 0, 0), std::nullopt);
    EXPECT_LT(took.elapsed(), 1000) << "hung up on at once, not left waiting";

    // The last one let in is served.
    crowd.back()->write(Record(3, 5, 1, WindowMessageRecord::Sent));
    // 5 - 1 = 4 for the last peer that was let in.
    EXPECT_EQ(crowd.back()->readReply(), EncodeWindowReply(4));

    crowd.front()->close();
    // The server notices the close some time later, so the send is retried. The answer is 7 - 1 =
    // 6.
    EXPECT_EQ(SendUntilAnswered(caption, 4, 7, 1), std::optional<int32_t>(6)) << "a closed connection frees its place";
    EXPECT_EQ(inbox.received(), (std::vector<Received>{{3, 5, 1}, {4, 7, 1}}));
}

TEST(WindowMessageServer, APeerThatNeverStopsWritingDoesNotHoldUpOtherConnections)
{
    constexpr uint32_t Flood = 77;
    Inbox inbox;
    // The handler answers every record but leaves flood records out of the inbox, so only the
    // lobby send shows up there.
    WindowThread window([&inbox](uint32_t message, int32_t wParam, int32_t lParam) {
        if (message != Flood)
            inbox.add({message, wParam, lParam});
        return wParam - lParam;
    });
    const QString caption = UniqueCaption("flood");
    ASSERT_TRUE(window.Listen(caption));
    std::atomic<bool> stop = false;
    std::atomic<bool> flooding = false;
    // Sent records, written as fast as the window takes them, answers unread.
    std::unique_ptr<QThread> flooder(QThread::create([&] {
        // The peer is made on the flooder thread, so its socket lives and blocks there and not on
        // the test thread.
        RawPeer peer(caption);
        QByteArray batch;
        for (int i = 0; i < 4096; ++i)
            batch += Record(Flood, i, 0, WindowMessageRecord::Sent);
        while (!stop) {
            // The answers to these sent records are never read. write waits up to a second at a
            // time for bytes to drain, so stop is checked between batches.
            peer.write(batch);
            flooding = true;
        }
    }));
    flooder->start();
    QElapsedTimer waited;
    waited.start();
    // Waits until at least one batch has gone out, then 100 ms more, so the lobby send below meets
    // the window under full load.
    while (!flooding && waited.elapsed() < 2000)
        QThread::msleep(1);
    QThread::msleep(100);

    LocalLobbyLink link;
    // 7 - 2 = 5 must come back while the flood goes on.
    EXPECT_EQ(link.SendMessage(caption, 5, 7, 2), std::optional<int32_t>(5));
    stop = true;
    flooder->wait();
    EXPECT_EQ(inbox.received(), (std::vector<Received>{{5, 7, 2}}));
}

} // namespace
