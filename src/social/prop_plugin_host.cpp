/*
 * Hosts the props plug-in, passing every member call through Call, which records the running
 * member in m_callRunning, turns any exception into an unload through Refused, and performs an
 * unload requested meanwhile once the member returns. A call arriving while a member runs is
 * either dropped by Call or, through CallInTurn and SetUserinfo, queued in m_waitingCalls, up to
 * 512, and replayed in order by MakeWaitingCalls before the next direct call. Its state lives in
 * the shared PropHostState: the load state codes, the ready flags, the pending unload and the
 * hand-end score step that StartPropHandEnd, TakePropScore and EndPropScoreStep advance.
 */
#include "social/prop_plugin_host.h"

#include "platform/clock.h"
#include "platform/prop_plugin.h"
#include "social/prop_host_state.h"
#include "social/prop_result_screens.h"
#include "ui/picture_control.h"
#include "ui/toolbar_controls.h"

#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Same codes as Prop_GameDllState.
constexpr int16_t NotLoaded = 0;
constexpr int16_t Failed = -1;
constexpr int16_t Loaded = 1;
constexpr int16_t WithChests = 2;
constexpr int16_t ChestOpening = 1;
constexpr int32_t MostPixels = 32767;
// Calls the tick makes while the plug-in sits in a member of its own, kept
// for later: a minute of server frames at the pace a game sends them.
constexpr std::size_t MostWaitingCalls = 512;
constexpr std::string_view InitExitMember = "InitExit";

} // namespace

PropPluginHost::PropPluginHost(PropHostState& state, PropPluginLoader& loader, PropHostOutlets outlets)
    : m_state(state)
    , m_loader(loader)
    , m_outlets(outlets)
{
}

PropPluginHost::~PropPluginHost() = default;

bool PropPluginHost::InitPropPlugin(bool loggedIn, const QString& loginName, const QString& loginKey,
                                    int16_t screenMode, int16_t option)
{
    // The bank button and key preview come on before any check, so they stay on even when loading
    // fails.
    if (PictureControl* bank = m_outlets.toolbar.Bank) {
        bank->show();
        bank->raise();
    }
    m_state.KeyPreview = true;
    // The component is inside a member: the next seating loads it.
    if (m_callRunning)
        return false;
    // Creation is tried only with no component, state NotLoaded and a login; a creation exception
    // leaves no component, which the next test turns into Failed.
    if (!m_plugin && m_state.Prop_GameDllState == NotLoaded && loggedIn) {
        try {
            m_plugin = m_loader.CreatePropPlugin();
        } catch (const std::exception& error) {
            qWarning("props plug-in not created: %s", error.what());
        } catch (...) {
            qWarning("props plug-in not created: unknown error");
        }
    }
    if (!m_plugin || !loggedIn) {
        m_state.Prop_GameDllState = Failed;
        return false;
    }
    // Failed until Initdll accepts, so guards testing for a positive state skip the plug-in while
    // it initialises, and a throwing Initdll leaves it failed.
    m_state.Prop_GameDllState = Failed;
    bool accepted = false;
    if (!Call("Initdll", [&](PropPlugin& plugin) {
            accepted = plugin.Initdll(loginName, loginKey, QStringLiteral("DLL"), m_outlets.mainWindow,
                                      QStringLiteral("newcbp"), &plugin, PropPlugin::Omitted{}, screenMode, option);
        }))
        return false;
    if (!accepted) {
        // Released, so that the next seating tries again.
        m_state.PropReady = false;
        m_state.Prop_GameDllState = NotLoaded;
        m_plugin.reset();
        return false;
    }
    // A failing layout call goes through Refused, which releases the component, hence the check.
    // Offered chests give state 2, otherwise 1.
    const bool chests = TakeChestLayout();
    if (!m_plugin)
        return false;
    m_state.Prop_GameDllState = chests ? WithChests : Loaded;
    m_outlets.screens.PrepareTreasureChests();
    m_state.PropReady = true;
    return true;
}

bool PropPluginHost::TakeChestLayout()
{
    PropChestLayout layout;
    bool offered = false;
    // A Call that was not made returns false, the layout untouched.
    if (!Call("GetBaoInfo", [&](PropPlugin& plugin) {
            offered = plugin.GetBaoInfo(layout.ChestPos, layout.ChestCentre, layout.SeatRewardPos,
                                        layout.RewardLabelPos, layout.RewardSteps, layout.ClosedChestPicture,
                                        layout.ChestSize, layout.OpenChestPicture, layout.OpenChestSize);
        }))
        return false;
    // A size below nothing draws nothing; no place lies beyond what a
    // window can show, so the arithmetic on them stays in range.
    auto keepOnScreen = [](PropPlugin::ChestPoint& point, int32_t least) {
        for (int32_t& value : point)
            value = std::clamp(value, least, MostPixels);
    };
    for (PropPlugin::ChestPoint& point : layout.ChestPos)
        keepOnScreen(point, -MostPixels);
    for (PropPlugin::ChestPoint& point : layout.SeatRewardPos)
        keepOnScreen(point, -MostPixels);
    keepOnScreen(layout.ChestCentre, -MostPixels);
    keepOnScreen(layout.RewardLabelPos, -MostPixels);
    keepOnScreen(layout.ChestSize, 0);
    keepOnScreen(layout.OpenChestSize, 0);
    m_state.ChestLayout = layout;
    return offered;
}

void PropPluginHost::ShowGif(bool begins)
{
    if (m_state.Prop_GameDllState > 0)
        Call("ShowGif", [&](PropPlugin& plugin) { plugin.ShowGif(ChestOpening, begins); });
}

// A nested call is logged and refused without unloading; only an exception counts as a failure.
// The pending unload runs after a successful call only, since Refused clears its flag.
bool PropPluginHost::Call(const char* member, const std::function<void(PropPlugin&)>& call)
{
    if (!m_plugin)
        return false;
    if (m_callRunning) {
        qInfo("props plug-in still in %s: %s not made", m_callRunning, member);
        return false;
    }
    // Holds a string constant's address; ExitPropPlugin compares its text with InitExit.
    m_callRunning = member;
    std::optional<std::string> failure;
    try {
        call(*m_plugin);
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown error";
    }
    m_callRunning = nullptr;
    if (failure) {
        Refused(member, failure->c_str());
        return false;
    }
    if (m_state.PropUnloadPending) {
        m_state.PropUnloadPending = false;
        Unload(m_state.PropUnloadFlag);
    }
    return true;
}

// Queues while a member runs; otherwise drains the queue first, so this call reaches the plug-in
// after everything queued before it.
void PropPluginHost::CallInTurn(const char* member, std::function<void(PropPlugin&)> call)
{
    if (!m_plugin)
        return;
    if (m_callRunning) {
        Postpone(member, [this, member, call = std::move(call)] { Call(member, call); });
        return;
    }
    MakeWaitingCalls();
    Call(member, call);
}

bool PropPluginHost::Postpone(const char* member, std::function<void()> step)
{
    // Once full, the newest are refused; m_callsDropped keeps the warning to one per run of drops.
    if (m_waitingCalls.size() >= MostWaitingCalls) {
        // The latest go: those kept reach the plug-in in the order they came.
        if (m_callsDropped++ == 0)
            qWarning("props plug-in still in %s: %zu calls wait, %s and later ones dropped", m_callRunning,
                     m_waitingCalls.size(), member);
        return false;
    }
    m_waitingCalls.push_back(std::move(step));
    return true;
}

void PropPluginHost::MakeWaitingCalls()
{
    if (m_callsDropped > 0) {
        qWarning("props plug-in: %d calls were dropped while it did not return", m_callsDropped);
        m_callsDropped = 0;
    }
    // A waiting call may make the plug-in wait again; what the tick calls
    // meanwhile queues behind the rest.
    while (!m_callRunning && !m_waitingCalls.empty()) {
        // Moved out and popped before running, so a step that queues more calls finds the queue
        // consistent.
        const std::function<void()> step = std::move(m_waitingCalls.front());
        m_waitingCalls.pop_front();
        step();
    }
}

void PropPluginHost::DropWaitingCalls(const char* why)
{
    if (!m_waitingCalls.empty())
        qInfo("props plug-in %s: %zu waiting calls dropped", why, m_waitingCalls.size());
    m_waitingCalls.clear();
    m_callsDropped = 0;
}

void PropPluginHost::Refused(const char* member, const char* reason)
{
    // A broken component must not take the table down with it.
    qWarning("props plug-in failed in %s (%s): unloaded", member, reason);
    // The order matters: state and queues first, then the component released, then the chests and
    // the hand's end handled without it.
    m_state.Prop_GameDllState = Failed;
    m_state.PropReady = false;
    m_state.PropResultReady = false;
    m_state.PropUnloadPending = false;
    m_state.PropWaitingFrames.clear();
    DropWaitingCalls("unloaded");
    m_plugin.reset();
    m_outlets.screens.RemoveTreasureChests();
    EndHandWithoutPlugin();
}

void PropPluginHost::EndHandWithoutPlugin()
{
    // Acts only inside the hand-end step 1 while the score or the chest screen still waits on the
    // plug-in.
    if (m_state.PropScoreStep != 1 || (!m_state.PropScorePending && !m_state.ChestsShown))
        return;
    if (m_state.ChestsShown)
        m_outlets.screens.RemoveTreasureChests();
    m_state.PropScorePending = false;
    m_state.ChestsShown = false;
    // The table goes on to the next hand only from the score screen.
    ShowResultScreen();
}

int16_t PropPluginHost::Prop_GameDllState() const
{
    return m_state.Prop_GameDllState;
}

void PropPluginHost::RefusePropPlugin()
{
    // Marks the plug-in refused without releasing the component or its queue.
    m_state.Prop_GameDllState = Failed;
    EndHandWithoutPlugin();
}

bool PropPluginHost::SetUserinfo(const QString& userName, const QByteArray& accountName, uint8_t seatBit,
                                 int16_t seat, bool hasCredit, uint8_t sex, const QString& showId,
                                 const QString& faceId)
{
    if (!m_plugin)
        return false;
    if (!m_callRunning) {
        MakeWaitingCalls();
        return SetUserinfoNow(userName, accountName, seatBit, seat, hasCredit, sex, showId, faceId);
    }
    // Taken as accepted until the plug-in answers; a refusal then unloads it
    // as the seating would have.
    Postpone("SetUserinfo", [=, this] {
        if (!SetUserinfoNow(userName, accountName, seatBit, seat, hasCredit, sex, showId, faceId) && m_plugin) {
            ExitPropPlugin(0);
            RefusePropPlugin();
        }
    });
    return true;
}

bool PropPluginHost::SetUserinfoNow(const QString& userName, const QByteArray& accountName, uint8_t seatBit,
                                    int16_t seat, bool hasCredit, uint8_t sex, const QString& showId,
                                    const QString& faceId)
{
    // Stays false when the call was not made or threw.
    bool accepted = false;
    Call("SetUserinfo", [&](PropPlugin& plugin) {
        accepted = plugin.SetUserinfo(userName, accountName, seatBit, seat, hasCredit, sex, showId, faceId);
    });
    return accepted;
}

void PropPluginHost::ClearUser(int16_t seat)
{
    CallInTurn("ClearUser", [seat](PropPlugin& plugin) { plugin.ClearUser(seat); });
}

void PropPluginHost::Rec_MSG(const Frame& msg)
{
    // Only a loaded plug-in gets server frames; they queue while a member runs.
    if (m_state.Prop_GameDllState <= 0)
        return;
    // The client reads the frame after the plug-in (its stamp, its text):
    // the plug-in gets a copy to do with as it likes.
    CallInTurn("Rec_MSG", [msg](PropPlugin& plugin) {
        PropPlugin::MessageFrame copy = msg;
        plugin.Rec_MSG(copy);
    });
}

void PropPluginHost::ExitPropPlugin(int16_t flag)
{
    // Only a loaded plug-in, state 1 or 2, is unloaded; 0 and -1 return at once.
    if (m_state.Prop_GameDllState < Loaded)
        return;
    if (m_callRunning) {
        // The component's member is still on the stack: it goes once that
        // member has returned.
        if (InitExitMember != m_callRunning) {
            qInfo("props plug-in still in %s: unloaded once it returns", m_callRunning);
            // Several requests keep the largest flag: pending 0, then a request with 2, unloads
            // with 2.
            m_state.PropUnloadFlag = m_state.PropUnloadPending ? std::max(m_state.PropUnloadFlag, flag) : flag;
            m_state.PropUnloadPending = true;
        }
        return;
    }
    Unload(flag);
}

void PropPluginHost::Unload(int16_t flag)
{
    // Queued calls and frames go before InitExit, so none reach a component being unloaded.
    DropWaitingCalls("unloading");
    m_state.PropWaitingFrames.clear();
    if (!Call(InitExitMember.data(), [&](PropPlugin& plugin) { plugin.InitExit(flag); }))
        return;
    // The component stays, so a later seating skips creating it. One refused
    // while the unload waited stays refused.
    if (m_state.Prop_GameDllState > 0)
        m_state.Prop_GameDllState = NotLoaded;
    m_state.PropReady = false;
    m_outlets.screens.RemoveTreasureChests();
}

void PropPluginHost::rec_state(int16_t kind, bool flag, int16_t seat)
{
    CallInTurn("rec_state", [kind, flag, seat](PropPlugin& plugin) { plugin.rec_state(kind, flag, seat); });
}

void PropPluginHost::Ainit(const QString& file)
{
    CallInTurn("Ainit", [file](PropPlugin& plugin) { plugin.Ainit(file); });
}

// These calls use Call directly, so one made while a member runs is dropped, not queued.
void PropPluginHost::UpdataMyProp(bool flag)
{
    Call("UpdataMyProp", [&](PropPlugin& plugin) { plugin.UpdataMyProp(flag); });
}

void PropPluginHost::FixBuffPos()
{
    Call("FixBuffPos", [&](PropPlugin& plugin) { plugin.FixBuffPos(); });
}

void PropPluginHost::SetKeyDown(int16_t keyCode)
{
    Call("SetKeyDown", [&](PropPlugin& plugin) { plugin.SetKeyDown(keyCode); });
}

void PropPluginHost::setbankstate(int16_t state)
{
    Call("setbankstate", [&](PropPlugin& plugin) { plugin.setbankstate(state); });
}

// False also when the call could not be made.
bool PropPluginHost::ShowCbVideo(int16_t seat, bool show, int16_t option)
{
    bool shown = false;
    Call("ShowCbVideo", [&](PropPlugin& plugin) { shown = plugin.ShowCbVideo(seat, show, option); });
    return shown;
}

void PropPluginHost::ResetPropScore()
{
    m_state.PropScoreShown = 0;
    m_state.PropScoreStep = 0;
}

// Unlike ResetPropScore, also clears the chest, reset and drawn-hand flags of the hand.
void PropPluginHost::ResetPropHandFlags()
{
    m_state.PropScoreShown = 0;
    m_state.PropScoreStep = 0;
    m_state.PropShowReset = 0;
    m_state.ChestsShown = false;
    m_state.PropDrawnHand = false;
}

// PropDrawnHand is only ever set here; ResetPropHandFlags clears it. The score lists are emptied
// before the plug-in is asked to fill them through InitShowEnd.
void PropPluginHost::StartPropHandEnd(bool drawnHand)
{
    m_state.PropScorePending = true;
    m_state.PropScoreStep = 1;
    if (drawnHand)
        m_state.PropDrawnHand = true;
    m_state.PropScoreWaitStart = m_outlets.clock.nowMs();
    m_state.PropScoreName = {};
    m_state.PropScoreCoins = {};
    m_state.PropRewardText = {};
    CallInTurn("InitShowEnd", [](PropPlugin& plugin) { plugin.InitShowEnd(); });
}

// Each seat's score is given once: a seat with name and 50 coins returns them, then its next call
// returns empty, as does a seat outside the list.
PropScoreSeam::SeatScore PropPluginHost::TakePropScore(int seat)
{
    if (seat < 0 || seat >= int(m_state.PropScoreName.size()))
        return {};
    SeatScore score{m_state.PropScoreName[seat], m_state.PropScoreCoins[seat]};
    if (score.name.isEmpty())
        return {};
    m_state.PropScoreName[seat].clear();
    m_state.PropScoreCoins[seat] = 0;
    // Taking any seat's score clears the reward text of all seats.
    m_state.PropRewardText = {};
    return score;
}

void PropPluginHost::EndPropScoreStep()
{
    // A shown score ends the step at 0 and unloads a loaded plug-in; otherwise the step moves to
    // 2.
    if (m_state.PropScoreShown) {
        // The step is over before the unload: a plug-in failing to unload
        // must not bring the screen back.
        m_state.PropScoreStep = 0;
        if (m_state.Prop_GameDllState > 0)
            ExitPropPlugin(0);
    } else {
        m_state.PropScoreStep = 2;
    }
}
