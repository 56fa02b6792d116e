/*
 * Handles the frames that end a hand. Each result frame records one seat's win type and signed
 * coin amount. Each score-detail frame fills one seat's result row and the shared result text.
 * Both handlers count their frames in the same ResultFrameCount and act only on the fourth. On a
 * result frame, a hand in which every seat shows zero coins and a zero win type ends as drawn. On
 * a score-detail frame, the settlement runs, through the props plug-in when it is loaded and
 * directly otherwise. Score details first wait up to ten seconds for a running win animation,
 * processing events meanwhile.
 */
#include "dispatch/dispatcher.h"

#include "anigif/uc_ani_gif.h"
#include "core/link_state.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/seams/seat_video_seam.h"
#include "core/session_state.h"
#include "platform/clock.h"
#include "protocol/frame_reader.h"
#include "protocol/gbk_codec.h"
#include "results/result_state.h"
#include "results/score_board.h"
#include "results/settlement.h"
#include "table/seat_record.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QListWidget>
#include <QtGlobal>

#include <algorithm>

namespace {

// The amount is eight bytes, least significant at byte 16, as the loops in HandResult read them.
constexpr int AmountFirst = 16;
constexpr int AmountLast = 23;
constexpr int WinTypeByte = 24;
// The number of frames after which a hand's end is acted on; the counter then returns to 0.
constexpr int FramesPerHandEnd = 4;
// Score-detail frames: bytes 16.. are fields 2.. of the player's row, and a
// text follows from byte 235.
constexpr int DetailFieldsByte = 16;
constexpr int DetailFirstField = 2;
// Fields 2 through 92 come from bytes 16 through 106: field 2 is at byte 16 and field 92 at byte
// 106.
constexpr int DetailLastField = 92;
constexpr int DetailTextFirst = 235;
constexpr int DetailTextEnd = 256;
// A win animation longer than this is stopped so the hand can end.
constexpr qint64 WinAnimationWaitMs = 10000;
constexpr qint64 WinAnimationPollMs = 10;

} // namespace

void Dispatcher::HandResult(CommandInfo& info)
{
    LinkState& link = m_parts.link;
    ResultState& results = m_parts.results;
    // Both parked prop frames are emptied and their flags set, so SendParkedPropFrame sends
    // neither slot while its flag stays set.
    link.ParkPropA = true;
    link.ParkPropB = true;
    link.ParkedPropA.fill(0);
    link.ParkedPropB.fill(0);
    // Kept set until DrawnHandEnd, HandStart or LoginResult clears it.
    m_parts.session.HoldPlayerLeave = true;
    const int seat = RelativeSeat(m_parts.table.custom[0].Seat, info.Seat & 0x0F);
    // The relative seat replaces the frame's seat, so code after this handler sees the local
    // index.
    info.Seat = static_cast<uint8_t>(seat);
    m_parts.session.HandActive = false;
    m_parts.scoreBoard.State[seat]->clear();
    m_parts.scoreBoard.State[seat + 4]->clear();

    const FrameReader frame(link.Msg);
    results.HandWinType[seat] = frame.byte(WinTypeByte);
    // In doubles, byte by byte, as the server's 64-bit amounts may exceed
    // what a double holds exactly.
    double amount = 0;
    // Two's complement read byte by byte. With byte 16 at 0x10 and the rest 0, the amount is 16.
    // With all eight bytes 0xFF, the complemented bytes are all 0 and the amount is -(0 + 1) = -1.
    if ((frame.byte(AmountLast) & 0x80) == 0) {
        amount = frame.byte(AmountLast);
        for (int at = AmountLast - 1; at >= AmountFirst; --at)
            amount = amount * 256 + frame.byte(at);
    } else {
        amount = 255 - frame.byte(AmountLast);
        for (int at = AmountLast - 1; at >= AmountFirst; --at)
            amount = amount * 256 + (255 - frame.byte(at));
        amount = -(amount + 1);
    }
    // A zero in value[1] flips the sign of the amount read from the frame.
    if (info.value[1] == 0)
        amount = -amount;
    m_parts.table.custom[seat].HandCoins = amount;

    if (++results.ResultFrameCount >= FramesPerHandEnd) {
        results.ResultFrameCount = 0;
        if (IsDrawnHand())
            DrawnHandEnd();
    }
    m_parts.seatVideo.ExitVideo();
}

// True only when all four seats have zero coins and a zero win type. A seat that sent no frame
// this hand keeps its earlier values, because nothing here clears them.
bool Dispatcher::IsDrawnHand() const
{
    for (int seat = 0; seat < 4; ++seat) {
        if (m_parts.table.custom[seat].HandCoins != 0 || m_parts.results.HandWinType[seat] != 0)
            return false;
    }
    return true;
}

// A plug-in state above 0 means the plug-in is loaded: it gets the board seats and runs its hand
// end with true. Otherwise the drawn-hand board is shown directly. Either way, the leave hold set
// by HandResult ends here.
void Dispatcher::DrawnHandEnd()
{
    if (m_parts.props.Prop_GameDllState() > 0) {
        m_parts.settlement.ShowBoardSeats();
        m_parts.props.StartPropHandEnd(true);
    } else {
        m_parts.settlement.ShowDrawnHandBoard();
    }
    m_parts.session.HoldPlayerLeave = false;
}

void Dispatcher::ScoreDetail(CommandInfo& info)
{
    WaitForWinAnimation();
    m_parts.form.table.Img_bg->hide();
    ResultState& results = m_parts.results;
    const int seat = RelativeSeat(m_parts.table.custom[0].Seat, info.Seat & 0x0F);
    info.Seat = static_cast<uint8_t>(seat);

    // The row is per seat, but ResultText and ResultNoStake are shared, so the values from the
    // last frame read stand for the whole hand.
    ResultRow& row = results.ResultData[seat];
    row[0] = info.value[1];
    row[1] = info.value[3];
    results.ResultText = ScoreDetailText();
    results.ResultNoStake = info.value[2] == 0;
    const FrameReader frame(m_parts.link.Msg);
    for (int field = DetailFirstField; field <= DetailLastField; ++field)
        row[field] = frame.byte(DetailFieldsByte + field - DetailFirstField);

    if (++results.ResultFrameCount < FramesPerHandEnd)
        return;
    results.ResultFrameCount = 0;
    // Only a loaded plug-in is waited for: the settlement must not run twice.
    if (m_parts.props.Prop_GameDllState() > 0)
        m_parts.props.StartPropHandEnd(false);
    else
        m_parts.settlement.ShowSettlement();
}

// Polls the animation player until it reports Stopped. Each round processes events up to the next
// 10 ms step, but never past the deadline. With start at 0 and now at 9995, events run until
// min(10005, 10000) = 10000. The next check then sees 10000 and stops the player.
void Dispatcher::WaitForWinAnimation()
{
    ucAniGIF& player = *m_parts.form.table.bombPlayer;
    Clock& clock = m_parts.clock;
    const qint64 start = clock.nowMs();
    while (player.Action() != ucAniGIF::Stopped) {
        const qint64 now = clock.nowMs();
        if (now - start >= WinAnimationWaitMs) {
            qWarning("win animation still running after %lld ms: stopped", static_cast<long long>(WinAnimationWaitMs));
            player.setAction(ucAniGIF::ActionStop);
            return;
        }
        clock.processEventsUntil(std::min(now + WinAnimationPollMs, start + WinAnimationWaitMs));
    }
}

// Reads bytes 235 through 255. A byte below 0x80 is one character. Any other byte is decoded
// together with the byte after it as a GBK pair, and the position advances by two.
QString Dispatcher::ScoreDetailText() const
{
    const Frame& msg = m_parts.link.Msg;
    QString text;
    int at = DetailTextFirst;
    while (at < DetailTextEnd) {
        const uint8_t lead = msg[at];
        if (lead < 0x80) {
            text += QChar(lead);
            ++at;
        } else {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(msg[at + 1])};
            text += gbk::decode(QByteArrayView(pair, 2));
            at += 2;
        }
    }
    // Blanks only: the zero characters stay.
    const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c != u' '; });
    const auto last = std::find_if(text.crbegin(), text.crend(), [](QChar c) { return c != u' '; });
    if (first == text.cend())
        return {};
    // last.base() points one past the last non-blank character. For "  ab ", first is at index 2
    // and last.base() at index 4, so "ab" is returned.
    return QString(first, last.base() - first);
}
