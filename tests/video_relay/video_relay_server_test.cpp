/*
 * Runs the relay through the VideoRelay fixture and drives it with test clients to check its
 * routing rules. A link forms only when two users ask for each other, and linked messages then
 * pass unchanged. Requests the relay will not keep are answered with no link, and every way of
 * leaving ends the leaver's links. A client sending a broken stream is cut off while the others
 * carry on. Each test first calls startRelay, then builds users with loggedIn and link;
 * relay->stats() counts forwarded frames, unrouted messages and broken streams, and waitForStats
 * or WaitUntil hold the test until the relay has caught up.
 */
#include "video_relay/video_relay_fixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace video_relay_test;
using namespace Qt::StringLiterals;

namespace {

// A case's text as a test name: letters and digits, the rest underscores.
std::string TestName(const char* text)
{
    std::string name;
    // The cast to unsigned char keeps std::isalnum defined for UTF-8 bytes above 127; for example
    // "logs in under another name" becomes "logs_in_under_another_name", a name gtest accepts.
    for (const char* c = text; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// The bool parameter is passed to startRelay as fullRate: true for full rate, false for reduced.
class VideoRelayRate : public VideoRelay, public testing::WithParamInterface<bool> {};

TEST_P(VideoRelayRate, TwoUsersWhoAskForEachOtherAreLinkedAndExchangeFormatValueAndFrames)
{
    const bool fullRate = GetParam();
    startRelay(fullRate);
    auto east = loggedIn(East);
    auto west = loggedIn(West);

    east->send(Connect(West));
    // A request alone is not answered at all, not even with a status.
    EXPECT_TRUE(east->drain().empty()) << "one request alone links nobody";
    west->send(Connect(East));
    const uint8_t linked = fullRate ? RelayLinkedFullRate : RelayLinked;
    EXPECT_EQ(east->next(), Status(West, linked));
    EXPECT_EQ(west->next(), Status(East, linked));

    const QByteArray frame = VideoFrame(East, West, 1);
    east->send(Format(West, "BMP24 160x120"));
    east->send(Value(West, 2));
    east->send(Frame(West, frame));
    // An empty frame is still forwarded and counted.
    east->send(Frame(West, {}));
    EXPECT_EQ(west->next(), Format(East, "BMP24 160x120"));
    EXPECT_EQ(west->next(), Value(East, 2));
    EXPECT_EQ(west->next(), Frame(East, frame));
    EXPECT_EQ(west->next(), Frame(East, {})) << "an empty frame passes as it is";

    west->send(Frame(East, VideoFrame(West, East, 1)));
    EXPECT_EQ(east->next(), Frame(West, VideoFrame(West, East, 1)));
    // Three frames: east's frame and empty frame plus west's one; Format and Value are not
    // counted.
    EXPECT_EQ(relay->stats().framesForwarded, 3u);
    EXPECT_TRUE(east->drain().empty());
    EXPECT_TRUE(west->drain().empty());
}

INSTANTIATE_TEST_SUITE_P(ReducedAndFullRate, VideoRelayRate, testing::Bool());

TEST_F(VideoRelay, OneSidedRequestGivesNoLinkAndPassesNothing)
{
    startRelay();
    auto east = loggedIn(East);
    auto west = loggedIn(West);
    auto south = loggedIn(South);
    // Connects but never logs in, until later as North.
    RelayTestClient stranger(relay->port());

    east->send(Connect(West));
    west->send(Connect(South));
    // Not logged in: the request is not kept, so it links nobody later either.
    stranger.send(Connect(West));
    stranger.send(Frame(West, VideoFrame("?", West, 1)));
    east->send(Format(West, "BMP24 160x120"));
    east->send(Value(West, 2));
    east->send(Frame(West, VideoFrame(East, West, 1)));
    south->send(Frame(West, VideoFrame(South, West, 1)));
    // The five unrouted messages are the stranger's frame, east's Format, Value and Frame to West,
    // who asked for South rather than East, and south's frame; the stranger's Connect is not among
    // them.
    ASSERT_TRUE(waitForStats([](const VideoRelayStats& s) { return s.unroutedMessages == 5; }));
    // Now logged in as North, the stranger still gets no link: west asks for North, but North
    // never asked for West, and its earlier request was dropped.
    stranger.send(Login(North));
    EXPECT_EQ(stranger.next(), Answer(RelayLoggedIn));
    west->send(Connect(North));

    EXPECT_TRUE(east->drain().empty());
    EXPECT_TRUE(west->drain().empty());
    EXPECT_TRUE(south->drain().empty());
    EXPECT_TRUE(stranger.drain().empty());
    EXPECT_EQ(relay->stats().framesForwarded, 0u);
}

TEST_F(VideoRelay, RequestsTheRelayDoesNotKeepAreAnsweredWithNoLink)
{
    // At most three open requests per user.
    startRelay(false, VideoRelayLimits{.maxRequestsPerUser = 3});
    auto east = loggedIn(East);
    auto west = loggedIn(West);

    east->send(Connect(East));
    EXPECT_EQ(east->next(), Status(East, RelayNoLink)) << "a request for oneself";
    // Fills east's three slots; "X" is no logged-in user, yet the refusal that follows shows its
    // request still takes a slot.
    for (const QByteArray& peer : {South, North, QByteArray("X")})
        east->send(Connect(peer));
    east->send(Connect(West));
    EXPECT_EQ(east->next(), Status(West, RelayNoLink)) << "a request beyond the open ones a user may have";
    east->send(Connect(South));
    EXPECT_TRUE(east->drain().empty()) << "asking again for one already asked for is not a new request";

    west->send(Connect(East));
    EXPECT_TRUE(west->drain().empty()) << "the refused request was not kept";
    // Withdrawing the request for North frees one slot.
    east->send(Disconnect(North));
    east->send(Connect(West));
    EXPECT_EQ(east->next(), Status(West, RelayLinked)) << "a withdrawn request makes room";
    EXPECT_EQ(west->next(), Status(East, RelayLinked));
}

// How the first user of a linked pair goes away.
struct Leaving {
    const char* how;
    void (*leave)(RelayTestClient& east);
};

const Leaving Leavings[] = {
    {"closes its connection", [](RelayTestClient& east) { east.close(); }},
    {"logs out", [](RelayTestClient& east) { east.send(Logout()); }},
    {"unlinks", [](RelayTestClient& east) { east.send(Disconnect(West)); }},
    {"logs in under another name",
     [](RelayTestClient& east) {
         east.send(Login(North));
         // A login under another name is answered like a first one and ends the links held under
         // East.
         EXPECT_EQ(east.next(), Answer(RelayLoggedIn));
     }},
};

// Lets gtest print a case by its description.
void PrintTo(const Leaving& leaving, std::ostream* out)
{
    *out << leaving.how;
}

class VideoRelayLeaving : public VideoRelay, public testing::WithParamInterface<Leaving> {};

TEST_P(VideoRelayLeaving, UserLeavingEndsTheLinkForTheOtherAndANewLinkNeedsBothToAskAgain)
{
    startRelay();
    auto east = loggedIn(East);
    auto west = loggedIn(West);
    auto south = loggedIn(South);
    // Three pairwise links, so each user keeps one link after east leaves.
    link(*east, East, *west, West);
    link(*east, East, *south, South);
    link(*west, West, *south, South);

    GetParam().leave(*east);
    EXPECT_EQ(west->next(), Status(East, RelayNoLink));
    west->send(Frame(East, VideoFrame(West, East, 1)));
    // With the link gone, west's frame to East has nowhere to go and is counted as unrouted.
    ASSERT_TRUE(waitForStats([](const VideoRelayStats& s) { return s.unroutedMessages == 1; }));
    // A leaver whose connection closed or whose stream failed cannot be drained, so it is checked
    // only when still connected without a stream error.
    if (east->connected() && east->streamError() == RelayStreamError::None) {
        EXPECT_TRUE(east->drain().empty()) << "nothing reaches the leaver over the ended link";
    }

    // The other link of each stays up.
    south->send(Frame(West, VideoFrame(South, West, 1)));
    EXPECT_EQ(west->next(), Frame(South, VideoFrame(South, West, 1)));

    // Apart from unlinking, every way of leaving ends east's session under East, so a fresh client
    // logs in and replaces the old one.
    if (std::string(GetParam().how) != "unlinks") {
        east = loggedIn(East);
    }
    east->send(Connect(West));
    EXPECT_TRUE(west->drain().empty()) << "the other's request ended with the link";
    // East asked first and alone, so nothing is sent to it either.
    EXPECT_TRUE(east->drain(0).empty()) << "nor is the asker told anything";
    west->send(Connect(East));
    EXPECT_EQ(east->next(), Status(West, RelayLinked));
    EXPECT_EQ(west->next(), Status(East, RelayLinked));
}

// Each case is named from its how text through TestName.
INSTANTIATE_TEST_SUITE_P(Ways, VideoRelayLeaving, testing::ValuesIn(Leavings),
                         [](const auto& info) { return TestName(info.param.how); });

// What a misbehaving client sends after one good frame.
struct BrokenInput {
    const char* what;
    QByteArray bytes;
};

// Each entry is sent right after one good frame. The last two are well-formed messages that only
// the relay may send, so the relay treats them from a client as a broken stream too.
const BrokenInput BrokenInputs[] = {
    {"unknown type", QByteArray::fromHex("2a 00000000")},
    {"text", "GET / HTTP/1.1\r\n\r\n"},
    // Only the header: the relay does not wait for 256 KiB to come.
    {"oversized length", QByteArray::fromHex("09 00040000")},
    {"name too long", QByteArray::fromHex("04 00000042 41") + QByteArray(65, 'A')},
    {"value too short", QByteArray::fromHex("08 00000004 02 6162 ff")},
    {"a status only the relay sends", EncodeRelayMessage(Status(West, RelayLinked))},
    {"a login answer only the relay sends", EncodeRelayMessage(Answer(RelayLoggedIn))},
};

void PrintTo(const BrokenInput& input, std::ostream* out)
{
    *out << input.what;
}

class VideoRelayBrokenInput : public VideoRelay, public testing::WithParamInterface<BrokenInput> {};

TEST_P(VideoRelayBrokenInput, ClientSendingItIsDisconnectedAndTheOthersGoOn)
{
    startRelay();
    auto east = loggedIn(East);
    auto west = loggedIn(West);
    auto south = loggedIn(South);
    auto north = loggedIn(North);
    link(*east, East, *west, West);
    link(*south, South, *north, North);

    // Frame and broken bytes go out in one write, so the relay must handle the frame before it
    // cuts the stream.
    east->sendBytes(EncodeRelayMessage(Frame(West, VideoFrame(East, West, 1))) + GetParam().bytes);
    EXPECT_EQ(west->next(), Frame(East, VideoFrame(East, West, 1))) << "what came before is handled";
    EXPECT_EQ(west->next(), Status(East, RelayNoLink));
    EXPECT_TRUE(east->waitForClose());
    EXPECT_EQ(relay->stats().brokenStreams, 1u);

    south->send(Frame(North, VideoFrame(South, North, 1)));
    north->send(Frame(South, VideoFrame(North, South, 1)));
    EXPECT_EQ(north->next(), Frame(South, VideoFrame(South, North, 1)));
    EXPECT_EQ(south->next(), Frame(North, VideoFrame(North, South, 1)));
    // East's connection is gone; the three left are all still logged in.
    EXPECT_EQ(relay->connectionCount(), 3);
    EXPECT_EQ(relay->loggedInCount(), 3);

    // Dropping east released its name, so a new client can log in as East.
    auto again = loggedIn(East);
    EXPECT_EQ(relay->loggedInCount(), 4) << "the name is free again";
}

INSTANTIATE_TEST_SUITE_P(Inputs, VideoRelayBrokenInput, testing::ValuesIn(BrokenInputs),
                         [](const auto& info) { return TestName(info.param.what); });

// The relay's log tells who closed a connection, and in which state.
TEST_F(VideoRelay, TheLogSaysWhoClosedAConnectionAndWhetherAfterALogout)
{
    // The log lines each kind of client must leave, in order, from its first message to its close.
    const struct {
        const char* what;
        std::vector<RelayMessage> sent;
        QStringList said;
    } cases[] = {
        {"never logged in", {}, {u"a client from 127.0.0.1 not logged in closed the connection"_s}},
        {"logged in",
         {Login(East)},
         {u"东风 logged in"_s, u"东风 closed the connection"_s, u"东风 logged out"_s}},
        {"logged out",
         {Login(East), Logout()},
         {u"东风 logged in"_s, u"东风 logged out"_s, u"东风 closed the connection after logging out"_s}},
    };
    QStringList said;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new relay per case, with setLog set right after, so said holds only this case's lines.
        startRelay();
        said.clear();
        relay->setLog([&said](const QString& line) { said << line; });
        RelayTestClient client(relay->port());
        // Waits for the relay to have the connection before sending anything.
        ASSERT_TRUE(WaitUntil([&] { return relay->connectionCount() == 1; }));
        // A line for each.
        for (const RelayMessage& message : c.sent)
            client.send(message);
        // Each message sent gives one log line, so once the counts match every message has been
        // handled before the close.
        ASSERT_TRUE(WaitUntil([&] { return said.size() == static_cast<qsizetype>(c.sent.size()); }));
        client.close();
        // Once no connection is left, the closing lines have been logged.
        ASSERT_TRUE(WaitUntil([&] { return relay->connectionCount() == 0; }));
        EXPECT_EQ(said, c.said);
    }
}

TEST_F(VideoRelay, GarbageBeforeLoginDisconnectsOnlyThatConnection)
{
    startRelay();
    auto east = loggedIn(East);
    RelayTestClient noise(relay->port());
    // Bytes the relay cannot read as a message end only this connection; east stays connected and
    // the count drops back to one.
    noise.sendBytes(QByteArray(100, '\xff'));
    EXPECT_TRUE(noise.waitForClose());
    EXPECT_TRUE(east->connected());
    EXPECT_EQ(relay->connectionCount(), 1);
}

} // namespace
