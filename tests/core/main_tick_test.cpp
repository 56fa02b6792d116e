#include "platform/waits.h"
#include "doubles/client_fixture.h"

#include <gtest/gtest.h>

namespace {

// A started client whose socket is connected and logged in; ticks come from
// the virtual clock.
class MainTickTest : public ClientFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        socket.state = GameSocket::StateConnected;
        clock.advanceTo(200);  // the login job sends the login frame
        tick().BlinkTicks = 0;
        journal.clear();
    }
    TickState& tick() { return Client().tick(); }
    // Runs exactly n ticks of 50 ms.
    void Ticks(int n) { clock.advanceBy(n * 50); }
};

TEST_F(MainTickTest, DiscardBlinksByItsCountAndEndsVisible)
{
    PictureControl* tile = Client().form().MJ_Image[40];
    tile->show();
    tick().BlinkOn = true;
    tick().BlinkCount = 3;
    tick().LastDiscardImage = 40;
    std::vector<bool> seen;
    for (int job = 0; job < 5; ++job) {
        Ticks(8);
        seen.push_back(tile->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, true}));
    EXPECT_EQ(tick().BlinkCount, 0);
}

TEST_F(MainTickTest, ABlinkingDiscardReplacedByANewOneIsShownAgain)
{
    PictureControl* old = Client().form().MJ_Image[10];
    PictureControl* newer = Client().form().MJ_Image[11];
    old->show();
    newer->show();
    tick().BlinkOn = true;
    tick().BlinkCount = 5;
    tick().LastDiscardImage = 10;
    Ticks(8);
    EXPECT_FALSE(old->isVisible());
    tick().LastDiscardImage = 11;
    Ticks(8);
    EXPECT_TRUE(old->isVisible());
    EXPECT_FALSE(newer->isVisible());
    EXPECT_EQ(tick().BlinkImage, 11);
}

TEST_F(MainTickTest, ChatButtonAlternatesEightTimesAndEndsNormal)
{
    tick().BlinkOn = true;
    tick().ChatBlink = 8;
    pictures.loads.clear();
    Ticks(8 * 10);
    // Highlighted 104 on even counts, normal 103 on odd ones, then normal on
    // every later job.
    EXPECT_EQ(pictures.loads,
              (std::vector<int>{103, 104, 103, 104, 103, 104, 103, 104, 103, 103}));
    EXPECT_EQ(Client().form().AnNiu[1]->resourceId(), 103);
}

TEST_F(MainTickTest, NoBlinkingBeforeTheFirstHand)
{
    tick().ChatBlink = 8;
    pictures.loads.clear();
    Ticks(40);
    EXPECT_TRUE(pictures.loads.empty());
    EXPECT_EQ(tick().ChatBlink, 8);
}

TEST_F(MainTickTest, OutOfRangeDiscardIndexesAreIgnored)
{
    tick().BlinkOn = true;
    tick().BlinkCount = 2;
    tick().LastDiscardImage = 136;
    tick().BlinkImage = -7;
    Ticks(24);
    EXPECT_EQ(tick().BlinkCount, 0);
}

TEST_F(MainTickTest, LostConnectionLoadsTheReconnectDialogWithinTwoSeconds)
{
    Client().session().g_bCanRecon = true;
    Client().session().LoggedIn = true;
    neighbours.propState = 1;
    socket.state = GameSocket::StateClosed;
    Ticks(40);
    EXPECT_EQ(journal, (QStringList{"rec_state 3 0", "LoadReconnectDialog"}));
    EXPECT_FALSE(Client().session().LoggedIn);
    EXPECT_FALSE(tick().ConnectionWatch);
    Ticks(200);
    EXPECT_EQ(journal.count("LoadReconnectDialog"), 1);
}

TEST_F(MainTickTest, LostConnectionWithoutReconnectOnlyKeepsLooking)
{
    neighbours.propState = 1;
    socket.state = GameSocket::StateClosed;
    Ticks(120);
    EXPECT_EQ(journal, (QStringList{"rec_state 3 0", "rec_state 3 0", "rec_state 3 0"}));
    EXPECT_TRUE(tick().ConnectionWatch);
}

TEST_F(MainTickTest, LostConnectionWithTheLobbyGoneEnds)
{
    socket.state = GameSocket::StateClosed;
    lobbyLink.lobbyPresent = false;
    Ticks(40);
    EXPECT_EQ(exit.count(), 1);
}

TEST_F(MainTickTest, SpeechBubbleHidesTwoSecondsAfterItWasShown)
{
    PictureControl* bubble = Client().form().Speak[2];
    bubble->show();
    Client().form().Words->show();
    Ticks(17);
    tick().BubbleShown = true;
    tick().BubbleSeat = 2;
    tick().BubbleTicks = 0;
    Ticks(39);
    EXPECT_TRUE(bubble->isVisible());
    Ticks(1);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_FALSE(Client().form().Words->isVisible());
    EXPECT_FALSE(tick().BubbleShown);
}

TEST_F(MainTickTest, OwnVideoIsShownFourTicksAfterItWasAsked)
{
    Client().video().ShowVideoPending = true;
    Client().video().OwnCameraOn = true;
    Ticks(3);
    EXPECT_TRUE(journal.isEmpty());
    Ticks(1);
    EXPECT_EQ(journal, QStringList{"ShowOwnVideo 1 0"});
    EXPECT_FALSE(Client().video().ShowVideoPending);
}

TEST_F(MainTickTest, AnEarlyEndOfThePlugInPollingSkipsTheOwnVideo)
{
    neighbours.endPollingEarly = true;
    Client().video().ShowVideoPending = true;
    Ticks(10);
    EXPECT_TRUE(journal.filter("ShowOwnVideo").isEmpty());
    EXPECT_TRUE(Client().TimerBong().isEnabled());
}

TEST_F(MainTickTest, TickNeverRunsInsideItselfWhileAJobWaits)
{
    int depth = 0;
    int deepest = 0;
    neighbours.onDispatch = [&](CommandInfo&) {
        deepest = std::max(deepest, ++depth);
        WaitSeconds(clock, 1.0f);
        --depth;
    };
    Frame frame{};
    frame[FrameCommandLow] = 5;
    QByteArray bytes;
    for (int i = 0; i < 3; ++i)
        bytes += QByteArray(reinterpret_cast<const char*>(frame.data()), FrameSize);
    socket.onDataArrival(bytes);
    Ticks(200);
    EXPECT_EQ(neighbours.dispatched.size(), 3u);
    EXPECT_EQ(deepest, 1);
    EXPECT_TRUE(Client().TimerBong().isEnabled());
}

} // namespace
