#include "social/prop_plugin_host.h"

#include "host_world.h"

#include <gtest/gtest.h>

namespace {

// Start-up only forgets that the score screen was shown; every hand starts
// the score and chest screens afresh. Neither touches the plug-in's state.
TEST(PropPluginHost, ResetsForgetTheirOwnScreens)
{
    struct Case {
        const char* name;
        void (PropHostSeam::*reset)();
        int16_t showReset;
        bool chestShown;
    };
    const Case cases[] = {
        {"ResetPropScore", &PropHostSeam::ResetPropScore, 3, true},
        {"ResetPropHandFlags", &PropHostSeam::ResetPropHandFlags, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropHostState state;
        state.Prop_GameDllState = 2;
        state.PropScoreShown = 1;
        state.PropScoreStep = 2;
        state.PropShowReset = 3;
        state.ChestsShown = true;
        NoPropPluginLoader loader;
        OutletDoubles doubles;
        PropPluginHost host(state, loader, doubles.outlets());
        PropHostSeam& seam = host;
        (seam.*c.reset)();
        EXPECT_EQ(state.PropScoreShown, 0);
        EXPECT_EQ(state.PropScoreStep, 0);
        EXPECT_EQ(state.PropShowReset, c.showReset);
        EXPECT_EQ(state.ChestsShown, c.chestShown);
        EXPECT_EQ(state.Prop_GameDllState, 2);
    }
}

TEST(PropPluginHost, WithoutAComponentThePlugInIsNotWanted)
{
    PropHostState state;
    NoPropPluginLoader loader;
    OutletDoubles doubles;
    PropPluginHost host(state, loader, doubles.outlets());
    EXPECT_FALSE(host.InitPropPlugin(true, "alice", "key", 1, 0));
    EXPECT_EQ(state.Prop_GameDllState, -1);
    Frame frame{};
    host.Rec_MSG(frame);
    host.ExitPropPlugin(0);
    EXPECT_EQ(state.Prop_GameDllState, -1);
}

TEST(PropPluginHost, LoadingNeedsTheLoginAndTheComponentsConsent)
{
    HostWorld loggedOut;
    EXPECT_FALSE(loggedOut.Load(false));
    EXPECT_EQ(loggedOut.loader.creations, 0);
    EXPECT_EQ(loggedOut.state.Prop_GameDllState, -1);

    HostWorld refused;
    refused.component->initAnswer = false;
    EXPECT_FALSE(refused.Load());
    EXPECT_EQ(refused.state.Prop_GameDllState, 0) << "the next seating tries again";
    EXPECT_FALSE(refused.host.HasPropPlugin());

    HostWorld accepted;
    const RecordingPropComponent& component = *accepted.component;
    EXPECT_TRUE(accepted.Load());
    EXPECT_EQ(accepted.state.Prop_GameDllState, 1);
    EXPECT_TRUE(accepted.state.PropReady);
    EXPECT_TRUE(accepted.state.KeyPreview);
    EXPECT_EQ(accepted.journal, (QStringList{"Initdll alice 1 0", "GetBaoInfo", "PrepareTreasureChests"}));
    EXPECT_EQ(component.initLoginKey, "key");
    EXPECT_EQ(component.initCaller, "DLL");
    EXPECT_EQ(component.initWindow, &accepted.doubles.window);
    EXPECT_EQ(component.initSkin, "newcbp");
    EXPECT_TRUE(component.initComponentIsSelf);
    EXPECT_TRUE(component.initOmittedEmpty);
    EXPECT_FALSE(accepted.doubles.bank.isHidden()) << "the bank button is offered";
}

TEST(PropPluginHost, UnloadingKeepsTheComponentForTheNextTable)
{
    HostWorld w;
    ASSERT_TRUE(w.Load());
    w.host.ExitPropPlugin(0);
    EXPECT_EQ(w.state.Prop_GameDllState, 0);
    EXPECT_FALSE(w.state.PropReady);
    EXPECT_TRUE(w.host.HasPropPlugin());
    w.host.ExitPropPlugin(0);
    EXPECT_EQ(w.journal, (QStringList{"Initdll alice 1 0", "GetBaoInfo", "PrepareTreasureChests", "InitExit 0"})) << "a second unload does nothing";
}

// An error inside the component is its refusal: it is dropped, the state
// says "failed", and the client goes on without it.
TEST(PropPluginHost, AComponentThatFailsIsDroppedNotFatal)
{
    Frame frame{};
    frame[3] = 44;
    struct Case {
        const char* failIn;
        std::function<void(PropPluginHost&)> call;
    };
    const Case cases[] = {
        {"Rec_MSG", [&](PropPluginHost& host) { host.Rec_MSG(frame); }},
        {"InitExit", [](PropPluginHost& host) { host.ExitPropPlugin(0); }},
        {"rec_state", [](PropPluginHost& host) { host.rec_state(3, true, 0); }},
        {"UpdataMyProp", [](PropPluginHost& host) { host.UpdataMyProp(false); }},
        {"SetUserinfo", [](PropPluginHost& host) { EXPECT_FALSE(host.SetUserinfo("a", "b", 1, 0, false, 0, "", "")); }},
        {"ClearUser", [](PropPluginHost& host) { host.ClearUser(2); }},
        {"Ainit", [](PropPluginHost& host) { host.Ainit(QStringLiteral("newcbp.xml")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failIn);
        HostWorld w;
        ASSERT_TRUE(w.Load());
        w.component->failIn = QString::fromLatin1(c.failIn);
        c.call(w.host);
        EXPECT_EQ(w.state.Prop_GameDllState, -1);
        EXPECT_FALSE(w.state.PropReady);
        EXPECT_FALSE(w.host.HasPropPlugin());
        w.host.Rec_MSG(frame);  // nothing left to call
    }

    HostWorld failingInit;
    failingInit.component->failIn = QStringLiteral("Initdll");
    EXPECT_FALSE(failingInit.Load());
    EXPECT_EQ(failingInit.state.Prop_GameDllState, -1);

    // Its constructor may throw what is no std::exception.
    struct ThrowingLoader : PropPluginLoader {
        PropPluginHandle CreatePropPlugin() override { throw 7; }
    } throwing;
    PropHostState state;
    OutletDoubles doubles;
    PropPluginHost host(state, throwing, doubles.outlets());
    EXPECT_FALSE(host.InitPropPlugin(true, "alice", "key", 1, 0));
    EXPECT_EQ(state.Prop_GameDllState, -1);
}

// A frame numbered n in its first value word.
Frame Numbered(int n)
{
    Frame frame{};
    frame[3] = 44;
    frame[8] = static_cast<uint8_t>(n >> 8);
    frame[9] = static_cast<uint8_t>(n & 0xFF);
    return frame;
}

// While a member runs (its dialog's event loop runs the tick and takes
// input), nothing else goes into the component: the tick's calls wait and
// are made in order before the next call, the input's are not made and
// answer as without a plug-in.
TEST(PropPluginHost, WhileAMemberRunsTheTicksCallsWaitInOrderAndTheInputsAreNotMade)
{
    HostWorld w;
    ASSERT_TRUE(w.Load());
    w.component->queued.push_back({0, "later"});
    QStringList during;
    w.component->onCall = [&](const QString& call) {
        if (call != "SetKeyDown 113")
            return;
        const qsizetype before = w.journal.size();
        EXPECT_TRUE(w.host.PollPropPlugin());
        w.host.Rec_MSG(Numbered(1));
        w.host.ClearUser(2);
        w.host.rec_state(3, false, 0);
        w.host.Ainit("newcbp.xml");
        w.host.StartPropHandEnd(false);
        w.host.Rec_MSG(Numbered(2));
        w.host.SetKeyDown(114);
        w.host.setbankstate(0);
        EXPECT_FALSE(w.host.ShowCbVideo(1, true, 0));
        w.host.ShowGif(true);
        w.host.FixBuffPos();
        w.host.UpdataMyProp(false);
        during = w.journal.mid(before);
    };
    w.journal.clear();
    w.host.SetKeyDown(113);
    EXPECT_EQ(during, QStringList{});
    EXPECT_EQ(w.journal, QStringList{"SetKeyDown 113"});

    w.journal.clear();
    w.host.Rec_MSG(Numbered(3));
    EXPECT_EQ(w.journal, (QStringList{"Rec_MSG 44", "ClearUser 2", "rec_state 3 0 0", "Ainit newcbp.xml", "InitShowEnd",
                                       "Rec_MSG 44", "Rec_MSG 44"}));
    ASSERT_EQ(w.component->messages.size(), 3u);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(w.component->messages[n][9], n + 1);
    w.journal.clear();
    EXPECT_TRUE(w.host.PollPropPlugin());
    EXPECT_EQ(w.journal, (QStringList{"CheckSendBuff", "GetSendBuff", "AddChatHistory later", "ShowSettlement",
                                       "InitShowNext 0"}));
}

// Frames for the plug-in that come while a member runs wait for the next
// tick, 512 at most: those beyond are dropped, the first ones kept in order.
TEST(PropPluginHost, AtMostFiveHundredTwelveCallsWaitForTheRunningOne)
{
    HostWorld w;
    ASSERT_TRUE(w.Load());
    w.component->onCall = [&](const QString& call) {
        if (call != "SetKeyDown 113")
            return;
        for (int n = 0; n < 600; ++n)
            w.host.Rec_MSG(Numbered(n));
    };
    w.host.SetKeyDown(113);
    EXPECT_TRUE(w.component->messages.empty());
    EXPECT_TRUE(w.host.PollPropPlugin());
    ASSERT_EQ(w.component->messages.size(), 512u);
    for (int n = 0; n < 512; ++n)
        ASSERT_EQ(w.component->messages[n][8] * 256 + w.component->messages[n][9], n);
}

// An unload asked for while a member runs is made once it has returned; a
// newcomer seated meanwhile is told then, and refused, unloads the plug-in
// as the seating would have.
TEST(PropPluginHost, AnUnloadDuringACallWaitsUntilItReturns)
{
    HostWorld unload;
    ASSERT_TRUE(unload.Load());
    unload.component->onCall = [&](const QString& call) {
        if (call != "SetKeyDown 113")
            return;
        unload.host.ExitPropPlugin(0);
        EXPECT_EQ(unload.state.Prop_GameDllState, 1);
        EXPECT_FALSE(unload.journal.contains("InitExit 0"));
        EXPECT_EQ(unload.doubles.screens.chestRemovals, 0);
    };
    unload.journal.clear();
    unload.host.SetKeyDown(113);
    EXPECT_EQ(unload.journal, (QStringList{"SetKeyDown 113", "InitExit 0"}));
    EXPECT_EQ(unload.doubles.screens.chestRemovals, 1);
    EXPECT_EQ(unload.state.Prop_GameDllState, 0);
    EXPECT_FALSE(unload.state.PropReady);
    EXPECT_TRUE(unload.host.HasPropPlugin());

    HostWorld newcomer;
    ASSERT_TRUE(newcomer.Load());
    newcomer.component->onCall = [&](const QString& call) {
        if (call == "SetKeyDown 113") {
            EXPECT_TRUE(newcomer.host.SetUserinfo("Bob", "bob", 4, 2, true, 1, "12", "m3")) << "taken until told";
        }
    };
    newcomer.host.SetKeyDown(113);
    newcomer.component->userAnswer = false;
    newcomer.journal.clear();
    EXPECT_TRUE(newcomer.host.PollPropPlugin());
    EXPECT_EQ(newcomer.journal, (QStringList{"SetUserinfo Bob 2", "InitExit 0"}));
    EXPECT_EQ(newcomer.state.Prop_GameDllState, -1);
}

} // namespace

namespace {

// The seating's calls reach the component with their arguments; a refusal
// is the component's answer, and refusing the plug-in at a table keeps it.
TEST(PropPluginHost, SeatingCallsReachTheComponent)
{
    HostWorld w;
    ASSERT_TRUE(w.Load());
    w.component->userAnswer = false;
    EXPECT_FALSE(w.host.SetUserinfo("Bob", "bob", 4, 2, true, 1, "12", "m3"));
    w.host.ClearUser(3);
    w.host.rec_state(2, true, 1);
    w.host.Ainit(QStringLiteral("newcbp.xml"));
    w.host.RefusePropPlugin();
    EXPECT_EQ(w.state.Prop_GameDllState, -1);
    EXPECT_TRUE(w.host.HasPropPlugin());
    EXPECT_EQ(w.journal, (QStringList{"Initdll alice 1 0", "GetBaoInfo", "PrepareTreasureChests", "SetUserinfo Bob 2", "ClearUser 3", "rec_state 2 1 1",
                                       "Ainit newcbp.xml"}));
}

} // namespace
