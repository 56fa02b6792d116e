/*
 * Tests for what the host does with the plug-in on each tick. Each poll asks CheckSendBuff and
 * GetSendBuff, then sends the fetched item on by its kind. Plug-in frames are held in the host,
 * and SendPluginFrame moves at most one of them into the send ring per 100 ms. The result step
 * calls GetScoreInfo until the plug-in fills the hand's tables or 15 s pass, then shows the hand's
 * screen, and the settlement takes each seat's score from the state. LoadedHost gives each case a
 * loaded plug-in, and Poll returns only the calls made during that poll.
 */
#include "social/prop_plugin_host.h"

#include "core/frame_transport.h"
#include "doubles/table_world.h"
#include "host_world.h"

#include <gtest/gtest.h>

namespace {

// Byte i holds i % 251, so neighbouring bytes differ and a shifted copy does not compare equal;
// for example, byte 251 is 0 again and byte 260 is 9.
QByteArray FrameBytes(int size)
{
    QByteArray frame(size, '\0');
    for (int i = 0; i < size; ++i)
        frame[i] = static_cast<char>(i % 251);
    return frame;
}

// A loaded host whose journal starts empty.
struct LoadedHost : HostWorld {
    // Loading records Initdll, GetBaoInfo and PrepareTreasureChests; clearing the journal keeps
    // those calls out of every case's expected list.
    LoadedHost()
    {
        Load();
        journal.clear();
    }
    // expected is what PollPropPlugin must return; it is false in the cases where the plug-in is
    // unloaded or dropped during the poll.
    QStringList Poll(bool expected = true)
    {
        journal.clear();
        EXPECT_EQ(host.PollPropPlugin(), expected);
        return journal;
    }
};

// Each kind of queued item reaches its target; items that do not fit their
// kind are dropped.
TEST(PropPluginPolling, ItemsGoWhereTheirKindSays)
{
    // A label's journal line prints these four geometry values, then a slash, then the five style
    // values.
    const PropPlugin::Geometry geometry{120, 30, 200, 100};
    const PropPlugin::Style style{500, 6, 12, 255, 2};
    struct Case {
        const char* name;
        PropSendItem item;
        QStringList noted;
    };
    // Kind 0 is chat and needs text; kind 1 is a label and needs text, four geometry values and
    // five style values; kind 2 is a frame of exactly 272 bytes; kind 3 whispers to seats 1 to 3,
    // with a number in the text rounded ("2.7 号" gives 3); kind 4 is a key code from 0 to 255, and
    // text that is not a number gives 0; kind 5 is a popup for seats 0 to 3; any other kind is
    // dropped.
    const Case cases[] = {
        {"chat text", {0, "有人送你一朵花"}, {"AddChatHistory 有人送你一朵花"}},
        {"empty chat text", {0, ""}, {}},
        {"label", {1, "宝箱", {}, geometry, style}, {"ShowPropLabel 宝箱 120 30 200 100 / 500 6 12 255 2"}},
        {"label with three geometry values", {1, "宝箱", {}, {120, 30, 200}, style}, {}},
        {"label with four style values", {1, "宝箱", {}, geometry, {500, 6, 12, 255}}, {}},
        {"label without text", {1, "", {}, geometry, style}, {}},
        {"frame", {2, "", FrameBytes(272)}, {"QueueRawFrame"}},
        {"short frame", {2, "", FrameBytes(271)}, {}},
        {"long frame", {2, "", FrameBytes(273)}, {}},
        {"whisper", {3, "2"}, {"Tou_Click 2"}},
        {"whisper rounded", {3, "2.7 号"}, {"Tou_Click 3"}},
        {"whisper to the own seat", {3, "0"}, {}},
        {"whisper to seat 4", {3, "4"}, {}},
        {"key", {4, "113"}, {"Pic1_KeyDown 113 0"}},
        {"key without a number", {4, "F2"}, {"Pic1_KeyDown 0 0"}},
        {"the last key code", {4, "255"}, {"Pic1_KeyDown 255 0"}},
        {"key below the key codes", {4, "-1"}, {}},
        {"key above the key codes", {4, "256"}, {}},
        {"key beyond 16 bits", {4, "70000"}, {}},
        {"key beyond 16 bits", {4, "70000"}, {}},
        {"popup", {5, "0"}, {"Tou_MouseMove 0"}},
        {"popup of seat 4", {5, "4"}, {}},
        {"unknown kind", {6, "1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedHost w;
        w.component->queued.push_back(c.item);
        QStringList noted = w.Poll();
        // A frame goes into the send ring at the next tick's start.
        w.host.SendPluginFrame();
        // The journal still holds the poll's calls, so only the calls after them are the ones
        // SendPluginFrame made.
        noted += w.journal.mid(noted.size());
        EXPECT_EQ(noted, QStringList({"CheckSendBuff", "GetSendBuff"}) + c.noted);
        // Only a frame that was accepted is checked byte by byte against what reached the sender.
        if (c.item.kind == 2 && !c.noted.isEmpty()) {
            ASSERT_EQ(w.doubles.sender.frames.size(), 1u);
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(w.doubles.sender.frames[0].data()), FrameSize),
                      c.item.frame);
        }
    }
}

// A plug-in frame waits in the host until the send ring is empty, so that
// the player's own frames never queue behind the plug-in's; the items after
// it are taken meanwhile.
TEST(PropPluginPolling, APlugInFrameWaitsForAnEmptySendRing)
{
    LoadedHost w;
    // One frame of the player's still waits in the ring, so the plug-in's frame must be held back.
    w.doubles.sender.unsentFrames = 1;
    w.component->queued.push_back({2, "", FrameBytes(FrameSize)});
    w.component->queued.push_back({0, "after it"});
    // The host fetches again after taking the frame, so GetSendBuff appears twice and the chat
    // item behind the frame is shown at once.
    EXPECT_EQ(w.Poll(), QStringList({"CheckSendBuff", "GetSendBuff", "GetSendBuff", "AddChatHistory after it"}));
    w.host.SendPluginFrame();
    EXPECT_EQ(w.Poll(), QStringList{"CheckSendBuff"});
    w.doubles.sender.unsentFrames = 0;
    w.journal.clear();
    // With the ring empty, the held frame goes out unchanged.
    w.host.SendPluginFrame();
    EXPECT_EQ(w.journal, QStringList({"QueueRawFrame"}));
    ASSERT_EQ(w.doubles.sender.frames.size(), 1u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(w.doubles.sender.frames[0].data()), FrameSize),
              FrameBytes(FrameSize));
}

// However many frames the plug-in hands over, one goes to the send ring per
// 100 ms, in the order they came; beyond 100 waiting, the newest are dropped.
TEST(PropPluginPolling, PlugInFramesGoTenASecondAndAHundredWaitAtMost)
{
    LoadedHost w;
    // The frame's number is stored big-endian in bytes 8 and 9 and read back as byte 8 × 256 +
    // byte 9.
    auto numbered = [](int n) {
        QByteArray frame(FrameSize, '\0');
        frame[8] = static_cast<char>(n >> 8);
        frame[9] = static_cast<char>(n & 0xFF);
        return PropSendItem{2, "", frame};
    };
    for (int n = 0; n < 150; ++n)
        w.component->queued.push_back(numbered(n));
    const struct {
        qint64 atMs;
        size_t sent;
    } ticks[] = {{0, 0}, {50, 1}, {99, 1}, {100, 1}, {150, 2}, {200, 2}, {350, 3}, {400, 3}, {450, 4}};
    for (const auto& tick : ticks) {
        SCOPED_TRACE(tick.atMs);
        w.doubles.clock.advanceTo(tick.atMs);
        w.host.SendPluginFrame();
        w.Poll();
        EXPECT_EQ(w.doubles.sender.frames.size(), tick.sent);
    }
    EXPECT_TRUE(w.component->queued.empty()) << "every item was fetched";

    // The jump puts every later tick well past the rate limit, so one frame goes per tick.
    w.doubles.clock.advanceTo(100000);
    for (int tick = 0; tick < 200; ++tick) {
        w.doubles.clock.advanceBy(100);
        w.host.SendPluginFrame();
        w.Poll();
    }
    // Frames 0 to 100 arrive in the order they were made; frames 101 to 149 had no place to wait
    // and never reach the sender.
    ASSERT_EQ(w.doubles.sender.frames.size(), 101u) << "the first, and the 100 fetched next";
    for (int n = 0; n <= 100; ++n)
        EXPECT_EQ(w.doubles.sender.frames[n][8] * 256 + w.doubles.sender.frames[n][9], n);
}

// The chat history takes the whole text; the system message line its first
// 45 characters, below the line that was there.
TEST(PropPluginPolling, ChatTextIsCutForTheSystemLine)
{
    LoadedHost w;
    w.doubles.toolbar.AddSystemMessage("欢迎");
    const QString text = QString(60, QChar(u'宝'));
    w.component->queued.push_back({0, text});
    w.Poll();
    EXPECT_EQ(w.doubles.toolbar.SystemLine(0), "欢迎");
    // Of the 60 characters, only the first 45 reach the system line.
    EXPECT_EQ(w.doubles.toolbar.SystemLine(1), QString(45, QChar(u'宝')));
    EXPECT_TRUE(w.journal.contains("AddChatHistory " + text));
    EXPECT_TRUE(w.state.PropBuffText.isEmpty());
}

// An item that unloads the plug-in ends the polling and the tick's work.
TEST(PropPluginPolling, AnItemThatUnloadsThePlugInEndsThePolling)
{
    LoadedHost w;
    // The chat item stays behind the key, so it shows whether the poll stops after the unload.
    w.component->queued = {{4, "112"}, {0, "later"}};
    w.component->onItem = [&] { w.host.ExitPropPlugin(0); };
    // The poll returns false, and "later" is never passed to AddChatHistory. The second poll calls
    // nothing, because the plug-in is no longer loaded.
    EXPECT_EQ(w.Poll(false), (QStringList{"CheckSendBuff", "GetSendBuff", "InitExit 0", "Pic1_KeyDown 112 0"}));
    EXPECT_EQ(w.Poll(), QStringList{});
}

// Before loading, even a pending score step makes no call, and the tick goes on.
TEST(PropPluginPolling, NothingIsAskedBeforeLoading)
{
    HostWorld w;
    w.state.PropScorePending = true;
    EXPECT_TRUE(w.host.PollPropPlugin());
    EXPECT_EQ(w.journal, QStringList{});
}

// The hand's result screen waits until the plug-in has its results, and
// goes on without them when it has none to give.
TEST(PropPluginPolling, ResultsStepWaitsForThePlugIn)
{
    struct Case {
        const char* name;
        int16_t pluginState;
        bool resultReady;
        bool drawnHand;
        int16_t scoreAnswer;
        QStringList noted;
        bool pending;
        bool continues;
    };
    const QStringList polled{"CheckSendBuff"};
    // Without results coming, the screen is shown without GetScoreInfo, and a drawn hand picks
    // ShowFinalScoreWithProps. An answer of 0 keeps the step pending. At state 2 the chests are
    // shown in place of the settlement, with no InitShowNext. At state -1 there is no
    // CheckSendBuff, and the poll returns false.
    const Case cases[] = {
        {"no results coming", 1, false, false, 1, polled + QStringList{"ShowSettlement", "InitShowNext 0"}, false, true},
        {"no results coming, drawn hand", 1, false, true, 1,
         polled + QStringList{"ShowFinalScoreWithProps", "InitShowNext 0"}, false, true},
        {"results not filled", 1, true, false, 0, polled + QStringList{"GetScoreInfo"}, true, true},
        {"results filled", 1, true, false, 1,
         polled + QStringList{"GetScoreInfo", "ShowSettlement", "InitShowNext 0"}, false, true},
        {"results filled with chests", 2, true, false, 1,
         polled + QStringList{"GetScoreInfo", "ShowTreasureChests"}, false, true},
        {"plug-in not wanted", -1, true, false, 1, {"ShowSettlement"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedHost w;
        w.state.Prop_GameDllState = c.pluginState;
        w.state.PropResultReady = c.resultReady;
        w.state.PropDrawnHand = c.drawnHand;
        w.state.PropScorePending = true;
        w.state.PropBusy = true;
        w.component->scoreAnswer = c.scoreAnswer;
        w.component->scoreNames = {"甲", "乙", "丙", "丁"};
        w.component->scoreCoins = {12, -4, 0, -8};
        EXPECT_EQ(w.Poll(c.continues), c.noted);
        EXPECT_EQ(w.state.PropScorePending, c.pending);
        // The tables count as filled only when results were awaited, the component answered 1 and
        // the plug-in is wanted (state above 0); only then are PropBusy and PropResultReady
        // cleared.
        const bool filled = c.resultReady && c.scoreAnswer == 1 && c.pluginState > 0;
        EXPECT_EQ(w.state.PropBusy, !filled);
        EXPECT_EQ(w.state.PropResultReady, c.resultReady && !filled);
        if (filled) {
            EXPECT_EQ(w.state.PropScoreName, (PropPlugin::ScoreNames{"甲", "乙", "丙", "丁"}));
            EXPECT_EQ(w.state.PropScoreCoins, (PropPlugin::ScoreCoins{12, -4, 0, -8}));
        }
    }
}

// Each tick asks again while the answer stays 0. Once the screen has been shown, the step asks
// nothing more.
TEST(PropPluginPolling, GetScoreInfoAnsweringZeroAsksAgainEachTick)
{
    LoadedHost w;
    w.state.PropResultReady = true;
    w.state.PropScorePending = true;
    w.component->scoreAnswer = 0;
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ(w.Poll(), (QStringList{"CheckSendBuff", "GetScoreInfo"}));
    w.component->scoreAnswer = 1;
    EXPECT_EQ(w.Poll(), (QStringList{"CheckSendBuff", "GetScoreInfo", "ShowSettlement", "InitShowNext 0"}));
    EXPECT_EQ(w.Poll(), QStringList{"CheckSendBuff"});
}

// The hand goes to the plug-in with its tables emptied; a plug-in that never
// fills them keeps the table waiting 15 s, then the hand's own screen comes
// with what the plug-in gave.
TEST(PropPluginPolling, AHandsResultsAreAwaitedAtMostFifteenSeconds)
{
    for (bool drawnHand : {false, true}) {
        SCOPED_TRACE(drawnHand);
        LoadedHost w;
        w.state.PropScoreName = {"x", "", "", ""};
        w.state.PropScoreCoins = {5, 0, 0, 0};
        w.state.PropRewardText[1][2] = "r";
        // Starting the hand's end calls InitShowEnd, marks the step pending at step 1 and empties
        // the names, coins and reward texts.
        w.host.StartPropHandEnd(drawnHand);
        EXPECT_EQ(w.journal, QStringList{"InitShowEnd"});
        EXPECT_TRUE(w.state.PropScorePending);
        EXPECT_EQ(w.state.PropScoreStep, 1);
        EXPECT_EQ(w.state.PropDrawnHand, drawnHand);
        EXPECT_EQ(w.state.PropScoreName, PropPlugin::ScoreNames{});
        EXPECT_EQ(w.state.PropScoreCoins, PropPlugin::ScoreCoins{});
        EXPECT_EQ(w.state.PropRewardText, PropPlugin::RewardTexts{});

        w.state.PropResultReady = true;
        w.component->scoreAnswer = 0;
        // At 14999 ms the host still waits. One more millisecond makes 15000, and the screen comes
        // even though the answer is still 0.
        w.doubles.clock.advanceBy(14999);
        EXPECT_EQ(w.Poll(), (QStringList{"CheckSendBuff", "GetScoreInfo"}));
        w.doubles.clock.advanceBy(1);
        const QString screen = drawnHand ? "ShowFinalScoreWithProps" : "ShowSettlement";
        EXPECT_EQ(w.Poll(), (QStringList{"CheckSendBuff", "GetScoreInfo", screen, "InitShowNext 0"}));
        EXPECT_FALSE(w.state.PropScorePending);
        EXPECT_FALSE(w.state.PropResultReady);
        EXPECT_EQ(w.Poll(), QStringList{"CheckSendBuff"});
    }
}

// The settlement takes a seat's results only when there is a text, and the
// score step ends by the screen's state.
TEST(PropPluginPolling, TheSettlementTakesTheResultsAndEndsTheScoreStep)
{
    LoadedHost w;
    w.state.PropScoreName = {"", "奖励00000255", "", ""};
    w.state.PropScoreCoins = {7, 20, 0, 0};
    w.state.PropRewardText[0][0] = "r";
    // Seat 0 has coins but no name, so nothing is taken and its coins and reward text stay.
    const PropScoreSeam::SeatScore none = w.host.TakePropScore(0);
    EXPECT_TRUE(none.name.isEmpty());
    EXPECT_EQ(none.coins, 0);
    EXPECT_EQ(w.state.PropScoreCoins[0], 7);
    EXPECT_EQ(w.state.PropRewardText[0][0], "r");
    // Taking seat 1 empties its name and coins and clears every seat's reward texts, seat 0's too.
    const PropScoreSeam::SeatScore taken = w.host.TakePropScore(1);
    EXPECT_EQ(taken.name, "奖励00000255");
    EXPECT_EQ(taken.coins, 20);
    EXPECT_TRUE(w.state.PropScoreName[1].isEmpty());
    EXPECT_EQ(w.state.PropScoreCoins[1], 0);
    EXPECT_EQ(w.state.PropRewardText, PropPlugin::RewardTexts{});
    // Seat 4 lies beyond the four seats and gives an empty score.
    EXPECT_TRUE(w.host.TakePropScore(4).name.isEmpty());

    // While the screen has not been shown, ending the step moves it from 1 to 2. Once
    // PropScoreShown is 1, it goes back to 0 and InitExit 0 is called.
    w.state.PropScoreStep = 1;
    w.host.EndPropScoreStep();
    EXPECT_EQ(w.state.PropScoreStep, 2);
    w.state.PropScoreShown = 1;
    w.host.EndPropScoreStep();
    EXPECT_EQ(w.state.PropScoreStep, 0);
    EXPECT_TRUE(w.journal.contains("InitExit 0")) << w.journal.join(u',').toStdString();
}

// A plug-in that fails while the results are awaited does not hold up the
// hand's screen.
TEST(PropPluginPolling, APlugInFailingOnItsResultsShowsTheScreen)
{
    LoadedHost w;
    w.host.StartPropHandEnd(false);
    w.state.PropResultReady = true;
    w.component->failIn = "GetScoreInfo";
    // The failure drops the plug-in, so the screen is shown without the InitShowNext that would
    // follow it, and the poll returns false.
    EXPECT_EQ(w.Poll(false), (QStringList{"CheckSendBuff", "GetScoreInfo", "ShowSettlement"}));
    EXPECT_FALSE(w.state.PropScorePending);
    EXPECT_FALSE(w.host.HasPropPlugin());
}

TEST(PropPluginPolling, SetKeyDownReachesTheComponent)
{
    LoadedHost w;
    w.host.SetKeyDown(112);
    EXPECT_EQ(w.journal, QStringList{"SetKeyDown 112"});
}

// The plug-in's frame goes to the server as it made it, with the session's
// stamp in bytes 260 and 261.
TEST(PropPluginPolling, APlugInFrameGoesOutWithTheSessionStamp)
{
    // A real FrameTransport over the table's doubles lets the test follow the frame down to the
    // socket.
    TableWorld w;
    w.state.link.DataMode = true;
    w.state.link.SessionStamp = {0x5A, 0xC3};
    FrameTransport transport{w.state.link, w.state.session, w.socket,  w.timers.TimerKeepAlive,
                             w.lobby,      w.exit,          w.dispatcher, w.chat,
                             w.proxy,      w.propPlugin,    w.tableSeam,  w.leave};
    OnePropComponentLoader loader;
    loader.component = std::make_unique<RecordingPropComponent>();
    RecordingPropComponent& component = *loader.component;
    PropPluginHost host{w.state.propHost, loader,
                        PropHostOutlets{transport, w.form.toolbar, w.turnMoves, w.propItems, w.propScreens, w.clock, &w.form}};
    ASSERT_TRUE(host.InitPropPlugin(true, "alice", "key", 1, 0));
    const QByteArray made = FrameBytes(FrameSize);
    component.queued.push_back({2, "", made});

    // The order matters: the poll brings the frame into the host, SendPluginFrame puts it in the
    // ring, and the transport's tick and pump write it to the socket.
    EXPECT_TRUE(host.PollPropPlugin());
    host.SendPluginFrame();
    transport.RaiseTickCounters();
    transport.SendPumpJob();

    ASSERT_EQ(w.socket.sent.size(), 1);
    // Only bytes 260 and 261 differ from what the plug-in made; they carry the session stamp.
    QByteArray expected = made;
    expected[260] = char(0x5A);
    expected[261] = char(0xC3);
    EXPECT_EQ(w.socket.sent[0], expected);
}

} // namespace
