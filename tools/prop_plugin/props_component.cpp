/*
 * Implements the client's plug-in calls by passing each one to the seat table, the prop stock, the
 * send queue and the hand results. Initdll must come first: it checks the screen mode, sets the
 * scale, resets the table state and sets m_ready. Without m_ready, messages, bank opening and prop
 * use are ignored, and InitExit clears it again. The client pulls all output: CheckSendBuff says
 * how many items wait and GetSendBuff takes the oldest. Results reach GetScoreInfo only after both
 * a reward frame through Rec_MSG and InitShowEnd.
 */
#include "props_component.h"

#include "bank_window.h"
#include "chest_layout.h"
#include "prop_frames.h"

#include <QWidget>

namespace {

constexpr int16_t LargeScreen = 1;
constexpr int16_t SmallScreen = 2;
// The small screen uses 800/1024 = 0.78125 of the large screen's coordinates.
constexpr double SmallScreenScale = 800.0 / 1024.0;
constexpr int16_t ChestOpening = 1;

} // namespace

PropsComponent::PropsComponent() = default;

PropsComponent::~PropsComponent()
{
    // The QPointer is null once the window was destroyed elsewhere, and deleting null does
    // nothing.
    delete m_bank.data();
}

bool PropsComponent::Initdll(const QString& /*userName*/, const QString& /*loginKey*/, const QString& /*caller*/,
                             QWidget* mainWindow, const QString& /*skin*/, PropPlugin* /*component*/,
                             const Omitted& /*omitted*/, int16_t screenMode, int16_t /*option*/)
{
    if (screenMode != LargeScreen && screenMode != SmallScreen)
        return false;
    // A second start (after InitExit) begins a new table.
    CloseBank();
    // The QPointer turns null here, so the next opening makes a window on the new main window at
    // the new scale.
    delete m_bank.data();
    m_mainWindow = mainWindow;
    // m_stock is not reset, so the player's props carry over a second start.
    m_scale = screenMode == LargeScreen ? 1.0 : SmallScreenScale;
    m_seats.Clear();
    m_queue.Clear();
    m_results.Forget();
    m_lastUserBit = 0;
    m_chestOpening = false;
    m_ready = true;
    return true;
}

void PropsComponent::Rec_MSG(MessageFrame& msg)
{
    if (!m_ready)
        return;
    // A frame that is not a valid relay is tried as a reward frame; ReadHandRewards rejects any
    // other frame.
    if (const std::optional<prop_frames::PropUse> use = prop_frames::ReadPropRelay(msg))
        ShowPropUse(*use);
    else
        TakeHandRewards(msg);
}

void PropsComponent::TakeHandRewards(const MessageFrame& msg)
{
    const std::optional<prop_frames::HandRewards> rewards = prop_frames::ReadHandRewards(msg);
    // A repeated reward frame stops here, so the stock is added to only once per hand.
    if (!rewards || !m_results.TakeRewards(*rewards))
        return;
    const int own = prop_frames::SeatIndexOfBit(m_seats.SeatBit(0));
    // When the own seat is not known yet, the stock stays unchanged, but the rewards are still
    // kept for GetScoreInfo.
    if (own < 0)
        return;
    const prop_frames::SeatReward& reward = (*rewards)[own];
    // Add ignores prop 0 and count 0, so a reward of coins only leaves the stock as it is.
    m_stock.Add(reward.prop, reward.count);
    RefreshBank();
}

void PropsComponent::ClearUser(int16_t seat)
{
    // A newcomer who later gets the same seat bit is then not answered by F5 or F6 for another
    // player's use.
    if (m_seats.SeatBit(seat) == m_lastUserBit)
        m_lastUserBit = 0;
    m_seats.Leave(seat);
    RefreshBank();
}

void PropsComponent::rec_state(int16_t /*kind*/, bool /*flag*/, int16_t /*seat*/) {}

bool PropsComponent::SetUserinfo(const QString& userName, const QByteArray& /*accountName*/, uint8_t seatBit,
                                 int16_t seat, bool /*hasCredit*/, uint8_t /*sex*/, const QString& /*showId*/,
                                 const QString& /*faceId*/)
{
    // A seat we cannot place is ignored, not refused: refusing would unload us.
    if (m_seats.Sit(seat, seatBit, userName))
        RefreshBank();
    // The call always returns true.
    return true;
}

void PropsComponent::Ainit(const QString& /*file*/) {}

void PropsComponent::InitShowEnd()
{
    m_results.HandOver();
}

void PropsComponent::InitShowNext(bool /*firstDeal*/)
{
    // At a hand's first deal and once its results were shown: what is left belongs to no hand.
    m_results.Forget();
}

bool PropsComponent::GetBaoInfo(ChestPositions& positions, ChestPoint& centre, SeatPoints& seatPoints,
                                ChestPoint& labelPoint, RewardSteps& steps, QImage& closedChest,
                                ChestSize& closedSize, QImage& openChest, ChestSize& openSize)
{
    // The layout is rebuilt on each call from the current scale.
    const ChestLayout layout = MakeChestLayout(m_scale);
    positions = layout.positions;
    centre = layout.centre;
    seatPoints = layout.seatPoints;
    labelPoint = layout.labelPoint;
    steps = layout.steps;
    closedChest = layout.closedChest;
    closedSize = layout.closedSize;
    openChest = layout.openChest;
    openSize = layout.openSize;
    return true;
}

void PropsComponent::ShowGif(int16_t kind, bool begins)
{
    if (kind == ChestOpening)
        m_chestOpening = begins;
}

int16_t PropsComponent::GetScoreInfo(ScoreNames& names, ScoreCoins& coins, RewardTexts& rewards)
{
    return m_results.Answer(m_seats, names, coins, rewards);
}

int32_t PropsComponent::CheckSendBuff()
{
    return m_queue.Count();
}

void PropsComponent::GetSendBuff(QImage& picture, QString& text, QByteArray& frame, int16_t& kind,
                                 Geometry& geometry, Style& style)
{
    std::optional<SendItem> item = m_queue.Take();
    // The picture is always empty, since no queued item carries one.
    picture = QImage();
    if (!item) {
        // Kind -1 with every output cleared tells the client that nothing waits.
        kind = -1;
        text.clear();
        frame.clear();
        geometry.clear();
        style.clear();
        return;
    }
    kind = item->kind;
    text = std::move(item->text);
    frame = std::move(item->frame);
    geometry = std::move(item->geometry);
    style = std::move(item->style);
}

bool PropsComponent::ShowCbVideo(int16_t /*seat*/, bool /*show*/, int16_t /*option*/)
{
    return false;
}

void PropsComponent::UpdataMyProp(bool /*flag*/)
{
    CloseBank();
}

void PropsComponent::FixBuffPos()
{
    // Open is called again only while the bank is showing, so a hidden bank stays hidden.
    if (m_bank && m_bank->isVisible())
        m_bank->Open();
}

void PropsComponent::InitExit(int16_t /*mode*/)
{
    CloseBank();
    m_queue.Clear();
    m_results.Forget();
    // The seats and the stock are kept here; the seats are cleared at the next Initdll.
    m_ready = false;
}
