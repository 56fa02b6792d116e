/*
 * Checks how window messages travel between processes. A window listens on a local socket named
 * from its caption, and LocalLobbyLink finds it, posts to it without waiting, or sends and waits
 * for the handler's 32-bit result. A message travels as a 16-byte record of four little-endian
 * 32-bit fields, and the answer as four more bytes. WindowThread, Inbox, Recording and
 * UniqueCaption come from the window fixture.
 */
#include "platform/local_lobby_link.h"
#include "platform/window_message_server.h"

#include "window_fixture.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace {

TEST(WindowEndpointName, IsMjwinAndTheLowerCaseHexOfTheUtf8CaptionInTheTemporaryFolder)
{
    struct Case {
        QString caption;
        QString name;
    };
    // The name is "mjwin-" followed by the lower-case hex of the caption's UTF-8 bytes. "AB z"
    // gives 41 42 20 7a; an empty caption gives just "mjwin-".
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
    // Fields go message, wParam, lParam, flags, each four bytes lowest first: 0x112 is 12010000,
    // -1 is ffffffff and Int32Min is 00000080. Sent is written as 1 and Posted as 0, and an
    // unknown flag 7 still comes back as 7.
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
    // The reply is one such field: -2 becomes feffffff, and 00010000 reads back as 256.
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
    // Only the exact caption finds the window.
    EXPECT_TRUE(link.FindWindow(caption));
    EXPECT_FALSE(link.FindWindow(caption + QStringLiteral("x")));

    // Closing and listening again under the same caption works; after Destroy the window is gone.
    window->Close();
    EXPECT_FALSE(link.FindWindow(caption));
    ASSERT_TRUE(window->Listen(caption));
    EXPECT_TRUE(link.FindWindow(caption));
    window->Destroy();
    EXPECT_FALSE(link.FindWindow(caption));
    // FindWindow only probes, so the handler never runs.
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

    // Uses values at the ends of each field's range to show that no field is cut short or changes
    // sign.
    const std::vector<Received> posted = {
        {22, 0, 0}, {771, 1, -1}, {0xFFFFFFFF, Int32Min, Int32Max}, {0x112, 0xF020, 0x7F00FF01}};
    LocalLobbyLink link;
    for (const Received& r : posted)
        EXPECT_TRUE(link.PostMessage(caption, r.message, r.wParam, r.lParam));
    // Posting does not wait, so the test waits for all four messages to arrive.
    ASSERT_TRUE(inbox.waitForCount(posted.size()));
    EXPECT_EQ(inbox.received(), posted);
    // Messages are handled on the window's own thread, not the sender's.
    EXPECT_EQ(handlerThread, window.thread());

    // Posting to a caption nobody listens on fails.
    EXPECT_FALSE(link.PostMessage(UniqueCaption("post-nobody"), 22, 0, 0));
}

TEST(LocalLobbyLink, PostDoesNotWaitForTheReceiverToHandleIt)
{
    // Listening but never running its event loop: a window busy elsewhere.
    QLocalServer busy;
    const QString caption = UniqueCaption("post-busy");
    // Nobody accepts or reads on this server, yet both calls must return within 300 ms.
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
    // Each handler result must come back unchanged through the four-byte reply, Int32Min included.
    const Case cases[] = {{0xF120, 0, 0xF120}, {5, 7, -2}, {0, Int32Min, Int32Min}, {-1, -1, 0}, {300, 44, 256}};
    for (const Case& c : cases)
        EXPECT_EQ(link.SendMessage(caption, 0x112, c.wParam, c.lParam), std::optional<int32_t>(c.result))
            << c.wParam << " " << c.lParam;
    // Each send reaches the handler exactly once.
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
    // The silent server never answers, so the wait lasts about SendTimeoutMs: no more than 100 ms
    // short of it and less than a second over.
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
        // Sends two of the four reply bytes, then cuts the connection.
        socket->write(QByteArray("\x01\x00", 2));  // half an answer, then gone
        socket->flush();
        socket->abort();
    });
    LocalLobbyLink link;
    // Starts at 1, so a nullopt can only be the send's own result.
    std::optional<int32_t> result = 1;
    QElapsedTimer took;
    took.start();
    // The rude window runs on this thread, so the link runs on another.
    std::unique_ptr<QThread> sender(QThread::create([&] { result = link.SendMessage(caption, 0x112, 0, 0); }));
    sender->start();
    // This thread's events must keep running for the rude server to accept and then cut the
    // connection.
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
    // A caption missing its last character gives a different endpoint, so it is not found.
    EXPECT_FALSE(link.FindWindow(UniqueCaption("翠宝山")));
    EXPECT_TRUE(link.PostMessage(caption, 1126, 3, 4));
    EXPECT_EQ(link.SendMessage(caption, 1127, 10, 4), std::optional<int32_t>(6));
    ASSERT_TRUE(inbox.waitForCount(2));
    // The post and the send arrive in the order they were made.
    EXPECT_EQ(inbox.received(), (std::vector<Received>{{1126, 3, 4}, {1127, 10, 4}}));
}

} // namespace
