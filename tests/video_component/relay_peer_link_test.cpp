/*
 * Drives table clients' video components through a relay on the same thread and checks what each
 * component reports: its slot states and names, the status and frame events it raises, and what
 * the relay counted. Each test makes players with the fixture's loggedIn or Player and asks for
 * peers with ConnectPeer. It then turns the event loop with WaitUntil until the events come, or
 * with QTest::qWait for QuietMs when it checks that nothing comes. A slot is linked only once both
 * sides have asked for each other. One-sided, refused, out-of-range and offline requests each
 * leave their own slot state.
 */
#include "video_component_fixture.h"

#include "platform/bmp_frame.h"

using namespace video_component_test;
using video_relay_test::QuietMs;

namespace {

// A frame of a BMP frame's full size with every byte set to fill, so each sender's frames can be
// told apart by their content.
QByteArray SomeFrame(char fill)
{
    return QByteArray(BmpFrame::Bytes, fill);
}

} // namespace

TEST_F(VideoComponentTest, TwoPlayersWhoAskForEachOtherAreLinkedAndSeeEachOthersFrames)
{
    auto east = loggedIn(East);
    auto west = loggedIn(West);
    // East logged in before West and has had exactly one login report.
    EXPECT_EQ(east->events.logins, std::vector<int16_t>{2});

    // East's slot state is set locally at once, without waiting for the relay.
    east->component.ConnectPeer(2, TableName(West));
    // Taken before the call returns, while the relay has not heard of it yet.
    EXPECT_GT(east->component.PeerState(2), 0);
    EXPECT_LT(east->component.PeerState(2), 10);
    // The name is kept as given, in the table's GBK bytes.
    EXPECT_EQ(east->component.PeerName(2), TableName(West));

    // West uses slot 3 for East: slot numbers belong to each side, and each side's status names
    // its own slot.
    west->component.ConnectPeer(3, TableName(East));
    ASSERT_TRUE(WaitUntil([&] { return !east->events.statuses.empty() && !west->events.statuses.empty(); }));
    // Each side hears exactly one status, on its own slot, once both have asked.
    EXPECT_EQ(east->events.statuses, (std::vector<SeenEvents::Status>{{2, 14}}));
    EXPECT_EQ(west->events.statuses, (std::vector<SeenEvents::Status>{{3, 14}}));
    EXPECT_EQ(east->component.PeerState(2), 14);

    // Format and value go out before the first frame; only frames raise arrivals, so the wait
    // below counts frames alone.
    east->component.SendVideoFormat(2, east->component.VideoFormat());
    east->component.SendVideoValue(2, east->component.CaptureMode());
    east->component.SendVideoFrame(2, SomeFrame('e'));
    west->component.SendVideoFrame(3, SomeFrame('w'));
    // An empty frame is still carried: East expects it as its second arrival, after West's filled
    // one.
    west->component.SendVideoFrame(3, QByteArray());
    ASSERT_TRUE(WaitUntil([&] { return west->events.arrivals.size() == 1 && east->events.arrivals.size() == 2; }));
    EXPECT_EQ(west->events.arrivals[0].slot, 3);
    EXPECT_EQ(west->events.arrivals[0].frame, SomeFrame('e'));
    EXPECT_EQ(east->events.arrivals[0].slot, 2);
    EXPECT_EQ(east->events.arrivals[0].frame, SomeFrame('w'));
    // The first frame may be empty when the camera has not given one yet.
    EXPECT_TRUE(east->events.arrivals[1].frame.isEmpty());
    // Every message sent above found a linked peer at the relay.
    EXPECT_EQ(relay->stats().unroutedMessages, 0u);
}

TEST_F(VideoComponentTest, AOneSidedRequestGivesNoStatusAndCarriesNoFrames)
{
    auto east = loggedIn(East);
    auto west = loggedIn(West);
    // West never asks back, so the request stays one-sided.
    east->component.ConnectPeer(1, TableName(West));
    east->component.SendVideoFrame(1, SomeFrame('e'));
    // Gives the relay time to send anything it would; the checks below are that nothing came.
    QTest::qWait(QuietMs);

    EXPECT_TRUE(east->events.statuses.empty());
    EXPECT_TRUE(west->events.statuses.empty());
    EXPECT_TRUE(west->events.arrivals.empty());
    EXPECT_EQ(east->component.PeerState(1), RelayPeerLink::SlotAsking);
    // The link counted no frames sent for a slot that is only asking.
    EXPECT_EQ(east->component.link().framesSent(), 0u);
}

TEST_F(VideoComponentTest, NamesThatDifferOnlyInTheirBytesAreDifferentPeers)
{
    // The table's name bytes come back unchanged; the wire compares exactly.
    auto upper = loggedIn(QStringLiteral("Wind"));
    // Only the first byte differs from the name above.
    auto lower = loggedIn(QStringLiteral("wind"));
    auto east = loggedIn(East);
    // Links East's slot 1 with the lower-case name only.
    link(*east, 1, *lower, 1);
    EXPECT_EQ(east->component.PeerName(1), QByteArray("wind"));
    EXPECT_TRUE(upper->events.statuses.empty());
    east->component.SendVideoFrame(1, SomeFrame('x'));
    ASSERT_TRUE(WaitUntil([&] { return lower->events.arrivals.size() == 1; }));
    // Waits on after the lower-case player's frame, so any copy for the upper-case one would have
    // had time to arrive.
    QTest::qWait(QuietMs);
    EXPECT_TRUE(upper->events.arrivals.empty());
}

TEST_F(VideoComponentTest, APeerThatLeavesEndsTheLinkButKeepsTheSlotUntilTheTableLetsItGo)
{
    auto east = loggedIn(East);
    auto west = loggedIn(West);
    link(*east, 1, *west, 1);

    west->component.VideoLogout();
    // East's first status was the link; the second reports the loss.
    ASSERT_TRUE(WaitUntil([&] { return east->events.statuses.size() == 2; }));
    EXPECT_EQ(east->events.statuses.back(), (SeenEvents::Status{1, 0}));
    // East's slot returns to a waiting state in the same range as a fresh request and keeps the
    // peer's name, while West's slot is emptied.
    EXPECT_GT(east->component.PeerState(1), 0);
    EXPECT_LT(east->component.PeerState(1), 10);
    EXPECT_EQ(east->component.PeerName(1), TableName(West));
    EXPECT_EQ(west->component.PeerState(1), 0);
    EXPECT_TRUE(west->component.PeerName(1).isEmpty());

    // A frame sent now goes nowhere; the peer's return links the slot again.
    east->component.SendVideoFrame(1, SomeFrame('e'));
    west->login(relay->port());
    ASSERT_TRUE(west->waitForLogin());
    // Only West asks again, on a new slot; East's kept request is enough for the relay to link the
    // pair.
    west->component.ConnectPeer(2, TableName(East));
    ASSERT_TRUE(WaitUntil([&] { return east->component.PeerState(1) == RelayLinked; }));
    EXPECT_EQ(east->events.statuses.back(), (SeenEvents::Status{1, 14}));
    QTest::qWait(QuietMs);
    // The frame sent while West was away was not held for it.
    EXPECT_TRUE(west->events.arrivals.empty());

    // Disconnecting clears the slot at once, before the relay answers, and West is told on its own
    // slot 2.
    east->component.DisconnectPeer(1);
    EXPECT_EQ(east->component.PeerState(1), 0);
    EXPECT_TRUE(east->component.PeerName(1).isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return !west->events.statuses.empty() && west->events.statuses.back().status == 0; }));
    EXPECT_EQ(west->events.statuses.back(), (SeenEvents::Status{2, 0}));
}

TEST_F(VideoComponentTest, ARefusedRequestIsNotAskedAgainByItself)
{
    auto east = loggedIn(East);
    // A request for the player's own name, which the relay refuses.
    east->component.ConnectPeer(1, TableName(East));
    ASSERT_TRUE(WaitUntil([&] { return !east->events.statuses.empty(); }));
    // Waits further so that a repeated request and its answer would show as a second status.
    QTest::qWait(QuietMs);
    EXPECT_EQ(east->events.statuses, (std::vector<SeenEvents::Status>{{1, 0}}));
    EXPECT_EQ(east->component.PeerState(1), RelayPeerLink::SlotRefused);
    EXPECT_EQ(east->component.PeerName(1), TableName(East));
}

TEST_F(VideoComponentTest, SlotsOutsideTheUserCountAndUnsendableNamesAreRefusedAtOnce)
{
    auto east = loggedIn(East);
    // Login sets the user count to 3, so only slots 1 to 3 can be used; 0, 4, -1 and 9 fall
    // outside.
    for (const int16_t slot : {int16_t{0}, int16_t{4}, int16_t{-1}, int16_t{9}}) {
        east->component.ConnectPeer(slot, TableName(West));
        EXPECT_EQ(east->component.PeerState(slot), 0) << slot;
        EXPECT_TRUE(east->component.PeerName(slot).isEmpty()) << slot;
        // Sending on and disconnecting a refused slot must not break the stream, as the relay's
        // counters show below.
        east->component.SendVideoFrame(slot, SomeFrame('e'));
        east->component.DisconnectPeer(slot);
    }
    // 65 bytes in UTF-8 cannot be a name on the wire.
    const QByteArray longName(65, 'n');
    east->component.ConnectPeer(1, longName);
    // Refused at once, yet unlike an out-of-range slot the name is kept.
    EXPECT_EQ(east->component.PeerState(1), RelayPeerLink::SlotRefused);
    EXPECT_EQ(east->component.PeerName(1), longName);
    QTest::qWait(QuietMs);
    // No broken stream reached the relay, and East stays logged in.
    EXPECT_EQ(relay->stats().brokenStreams, 0u);
    EXPECT_TRUE(east->component.link().loggedIn());
}

TEST_F(VideoComponentTest, RequestsMadeBeforeTheLoginIsAnsweredAreSentAfterIt)
{
    auto west = loggedIn(West);
    west->component.ConnectPeer(1, TableName(East));
    // Made directly rather than with loggedIn, so the test can act before the login is answered.
    Player east(clock, East);
    east.login(relay->port());
    // Still connecting: the request goes out after the login.
    east.component.ConnectPeer(3, TableName(West));
    // The slot shows asking while the request waits for the login.
    EXPECT_EQ(east.component.PeerState(3), RelayPeerLink::SlotAsking);
    ASSERT_TRUE(WaitUntil([&] { return east.component.PeerState(3) == RelayLinked; }));
    // Only one login report.
    EXPECT_EQ(east.events.logins, std::vector<int16_t>{2});
}

TEST_F(VideoComponentTest, TheRelayGoingAwayStopsTheEventsQuietly)
{
    auto east = loggedIn(East);
    auto west = loggedIn(West);
    link(*east, 1, *west, 1);
    const auto statusesBefore = east->events.statuses.size();

    // Destroying the relay closes every connection.
    relay.reset();
    ASSERT_TRUE(WaitUntil([&] { return !east->component.link().loggedIn(); }));
    // The slot keeps its name and shows offline rather than being cleared.
    EXPECT_EQ(east->component.PeerState(1), RelayPeerLink::SlotOffline);
    EXPECT_EQ(east->component.PeerName(1), TableName(West));
    east->component.SendVideoFrame(1, SomeFrame('e'));
    east->component.ConnectPeer(2, TableName(South));
    // A new request made while logged out is offline at once.
    EXPECT_EQ(east->component.PeerState(2), RelayPeerLink::SlotOffline);
    QTest::qWait(QuietMs);
    // Losing the relay raised no status events, and frames sent afterwards raised no arrivals.
    EXPECT_EQ(east->events.statuses.size(), statusesBefore);
    EXPECT_TRUE(east->events.arrivals.empty());
}

TEST_F(VideoComponentTest, NoRelayListeningLeavesTheSlotsOffline)
{
    // The port of a relay that is then destroyed, so nothing listens on it.
    const quint16 port = relay->port();
    relay.reset();
    Player east(clock, East);
    east.login(port);
    east.component.ConnectPeer(1, TableName(West));
    ASSERT_TRUE(WaitUntil([&] { return east.component.PeerState(1) == RelayPeerLink::SlotOffline; }));
    // A connection that fails raises no login report at all.
    EXPECT_TRUE(east.events.logins.empty());
}

TEST_F(VideoComponentTest, AClientLoggingInWithANameInUseGoesWithoutVideoAndTheHolderKeepsItsLinks)
{
    auto east = loggedIn(East);
    auto west = loggedIn(West);
    link(*east, 1, *west, 1);

    Player impostor(clock, East);
    impostor.login(relay->port());
    // Asks before its login is answered, as a table may.
    impostor.component.ConnectPeer(1, TableName(West));
    ASSERT_TRUE(WaitUntil([&] { return !impostor.events.logins.empty(); }));
    // The only login report is the name-in-use refusal.
    EXPECT_EQ(impostor.events.logins, std::vector<int16_t>{RelayNameInUse});
    EXPECT_FALSE(impostor.component.link().loggedIn());
    EXPECT_EQ(impostor.component.PeerState(1), RelayPeerLink::SlotOffline);

    // The holder's link keeps working: West's frame reaches East, and after a quiet wait nothing
    // has reached the impostor.
    west->component.SendVideoFrame(1, SomeFrame('w'));
    ASSERT_TRUE(WaitUntil([&] { return east->events.arrivals.size() == 1; }));
    QTest::qWait(QuietMs);
    EXPECT_TRUE(impostor.events.arrivals.empty());
    EXPECT_TRUE(impostor.events.statuses.empty());
    EXPECT_EQ(east->events.logins, std::vector<int16_t>{RelayLoggedIn});
    EXPECT_EQ(east->component.PeerState(1), RelayLinked);
    EXPECT_EQ(west->component.PeerState(1), RelayLinked);
}
