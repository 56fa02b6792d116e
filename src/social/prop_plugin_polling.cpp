#include "social/prop_plugin_host.h"

#include "core/frame_sender.h"
#include "core/seams/turn_moves.h"
#include "platform/clock.h"
#include "platform/prop_plugin.h"
#include "protocol/frame.h"
#include "social/prop_host_state.h"
#include "social/prop_item_targets.h"
#include "social/prop_result_screens.h"
#include "ui/toolbar_controls.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <utility>

namespace {

enum ItemKind : int16_t {
    ChatText = 0,
    Label = 1,
    ServerFrame = 2,
    Whisper = 3,
    TableKey = 4,
    SeatPopup = 5,
};

constexpr int16_t WithChests = 2;
constexpr int16_t ResultsFilled = 1;
constexpr std::size_t LabelGeometryValues = 4;
constexpr std::size_t LabelStyleValues = 5;
constexpr int SystemLineChars = 45;
constexpr int16_t MaxKeyCode = 255;
// A plug-in that never reports the hand's results keeps the table waiting no
// longer than this.
constexpr qint64 ResultsWaitMs = 15000;
// Items fetched in one tick; the rest wait in the plug-in for the next
// ticks, so a plug-in cannot hold the tick.
constexpr int32_t MostItemsPerTick = 64;
// The plug-in's frames go to the server at this pace at most, each only
// when the send ring is empty, so the player's own never wait behind them.
constexpr qint64 PluginFrameSpacingMs = 100;
// Ten seconds of its frames wait in the host; the newest beyond are dropped.
constexpr std::size_t MostWaitingPluginFrames = 100;
// Coins beyond this are no coins a hand can win.
constexpr double MostCoins = 1e12;

// The number an item's text begins with (0 when none), rounded to a whole
// number; empty when it does not fit 16 bits.
std::optional<int16_t> LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    const double value = match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int16_t>::min() ||
        rounded > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(rounded);
}

// Coins that are no number or more than a hand can win count as none.
void KeepCoinsInBounds(PropPlugin::ScoreCoins& coins)
{
    for (double& seatCoins : coins) {
        if (!std::isfinite(seatCoins) || std::abs(seatCoins) > MostCoins)
            seatCoins = 0;
    }
}

} // namespace

bool PropPluginHost::PollPropPlugin()
{
    // The plug-in has not returned from a member: its turn waits.
    if (m_callRunning)
        return true;
    MakeWaitingCalls();
    if (!m_state.PropReady)
        return true;
    if (m_state.Prop_GameDllState > 0 && !PollSendBuff())
        return false;
    if (m_state.PropScorePending && !ResultsStep())
        return false;
    m_outlets.screens.RunChestCountdown();
    return true;
}

bool PropPluginHost::PollSendBuff()
{
    int32_t count = 0;
    if (!Call("CheckSendBuff", [&](PropPlugin& plugin) { count = plugin.CheckSendBuff(); }))
        return false;
    const int32_t items = std::min(count, MostItemsPerTick);
    int framesDropped = 0;
    bool loaded = true;
    for (int32_t item = 0; item < items && loaded; ++item) {
        m_state.PropBuffKind = -1;
        // An item may unload the plug-in (a key that leaves the table).
        loaded = m_state.Prop_GameDllState > 0 && Call("GetSendBuff", [&](PropPlugin& plugin) {
                     plugin.GetSendBuff(m_state.PropBuffPicture, m_state.PropBuffText, m_state.PropBuffFrame,
                                        m_state.PropBuffKind, m_state.PropBuffGeometry, m_state.PropBuffStyle);
                 });
        if (loaded && !ActOnItem())
            ++framesDropped;
    }
    if (framesDropped > 0)
        qWarning("props plug-in: %d frames dropped, %zu of its frames wait already", framesDropped,
                 MostWaitingPluginFrames);
    return loaded;
}

void PropPluginHost::SendPluginFrame()
{
    std::deque<Frame>& waiting = m_state.PropWaitingFrames;
    if (waiting.empty() || m_state.Prop_GameDllState <= 0 || m_outlets.sender.UnsentFrames() > 0)
        return;
    const qint64 now = m_outlets.clock.nowMs();
    const std::optional<qint64>& last = m_state.PropFrameHandedMs;
    // A clock set back counts as time enough.
    if (last && now >= *last && now - *last < PluginFrameSpacingMs)
        return;
    m_outlets.sender.QueueRawFrame(waiting.front());
    waiting.pop_front();
    m_state.PropFrameHandedMs = now;
}

bool PropPluginHost::ActOnItem()
{
    QString& text = m_state.PropBuffText;
    switch (m_state.PropBuffKind) {
    case ChatText:
        if (!text.isEmpty()) {
            qInfo("props plug-in text: %s", qUtf8Printable(text));
            AddPropMessage(text);
            text.clear();
        }
        return true;
    case Label:
        if (text.isEmpty())
            return true;
        if (m_state.PropBuffGeometry.size() != LabelGeometryValues ||
            m_state.PropBuffStyle.size() != LabelStyleValues) {
            qWarning("props plug-in label with %zu geometry and %zu style values dropped",
                     m_state.PropBuffGeometry.size(), m_state.PropBuffStyle.size());
            return true;
        }
        qInfo("props plug-in label: %s", qUtf8Printable(text));
        m_outlets.items.ShowPropLabel(text, m_state.PropBuffGeometry, m_state.PropBuffStyle);
        text.clear();
        m_state.PropBuffGeometry.clear();
        m_state.PropBuffStyle.clear();
        return true;
    case ServerFrame: {
        if (m_state.PropBuffFrame.size() != FrameSize) {
            qWarning("props plug-in frame of %lld bytes dropped", static_cast<long long>(m_state.PropBuffFrame.size()));
            return true;
        }
        if (m_state.PropWaitingFrames.size() >= MostWaitingPluginFrames)
            return false;
        Frame& frame = m_state.PropWaitingFrames.emplace_back();
        std::copy_n(reinterpret_cast<const uint8_t*>(m_state.PropBuffFrame.constData()), FrameSize, frame.begin());
        return true;
    }
    case Whisper:
    case TableKey:
    case SeatPopup:
        break;
    default:
        return true;
    }

    const std::optional<int16_t> number = LeadingNumber(text);
    if (!number) {
        qWarning("props plug-in item of kind %d with an out-of-range number dropped", m_state.PropBuffKind);
        return true;
    }
    const int16_t n = *number;
    if (m_state.PropBuffKind == Whisper && n >= 1 && n <= 3)
        m_outlets.items.Tou_Click(n);
    else if (m_state.PropBuffKind == TableKey)
        PressTableKey(n);
    else if (m_state.PropBuffKind == SeatPopup && n >= 0 && n <= 3)
        m_outlets.items.Tou_MouseMove(n);
    return true;
}

void PropPluginHost::PressTableKey(int16_t keyCode)
{
    // Only a key code is a key: anything else would reach the table's keys
    // as a key nobody can press and clear the Alt and C flags.
    if (keyCode < 0 || keyCode > MaxKeyCode) {
        qWarning("props plug-in key request %d is no key code: dropped", keyCode);
        return;
    }
    m_outlets.moves.Pic1_KeyDown(keyCode, 0);
}

void PropPluginHost::AddPropMessage(const QString& text)
{
    m_outlets.items.AddChatHistory(text);
    m_outlets.toolbar.AddSystemMessage(text.left(SystemLineChars));
}

bool PropPluginHost::ResultsStep()
{
    if (m_state.Prop_GameDllState <= 0) {
        m_state.PropScorePending = false;
        ShowResultScreen();
        return false;
    }
    if (!m_state.PropResultReady) {
        m_state.PropScorePending = false;
        ShowResultScreen();
        InitShowNext(false);
        return true;
    }
    int16_t answer = 0;
    // Filled apart, so that no coins reach a screen unchecked, not even
    // those of a plug-in that fails halfway.
    PropPlugin::ScoreNames names = m_state.PropScoreName;
    PropPlugin::ScoreCoins coins = m_state.PropScoreCoins;
    PropPlugin::RewardTexts rewards = m_state.PropRewardText;
    if (!Call("GetScoreInfo", [&](PropPlugin& plugin) { answer = plugin.GetScoreInfo(names, coins, rewards); }))
        return false;
    KeepCoinsInBounds(coins);
    m_state.PropScoreName = std::move(names);
    m_state.PropScoreCoins = coins;
    m_state.PropRewardText = std::move(rewards);
    if (answer != ResultsFilled) {
        if (m_outlets.clock.nowMs() - m_state.PropScoreWaitStart >= ResultsWaitMs)
            GiveUpWaiting();
        return true;
    }
    m_state.PropResultReady = false;
    m_state.PropScorePending = false;
    m_state.PropBusy = false;
    if (m_state.Prop_GameDllState == WithChests) {
        m_state.ChestsShown = true;
        m_outlets.screens.ShowTreasureChests();
        return true;
    }
    ShowResultScreen();
    InitShowNext(false);
    return true;
}

void PropPluginHost::ShowResultScreen()
{
    if (m_state.PropDrawnHand)
        m_outlets.screens.ShowFinalScoreWithProps();
    else
        m_outlets.screens.ShowSettlement();
}

void PropPluginHost::GiveUpWaiting()
{
    qWarning("props plug-in sent no hand results in %lld ms: the results are shown without it",
             static_cast<long long>(ResultsWaitMs));
    m_state.PropResultReady = false;
    m_state.PropScorePending = false;
    m_state.PropBusy = false;
    ShowResultScreen();
    InitShowNext(false);
}

void PropPluginHost::InitShowNext(bool firstDeal)
{
    if (m_state.Prop_GameDllState > 0)
        CallInTurn("InitShowNext", [firstDeal](PropPlugin& plugin) { plugin.InitShowNext(firstDeal); });
}
