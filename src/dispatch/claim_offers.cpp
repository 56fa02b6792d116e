#include "dispatch/dispatcher.h"

#include "core/countdown_state.h"
#include "core/link_state.h"
#include "core/session_state.h"
#include "core/zhahu_notice.h"
#include "play/play_state.h"
#include "protocol/frame_reader.h"
#include "protocol/launch_line.h"
#include "protocol/tiles.h"
#include "table/seat_record.h"
#include "ui/countdown_display.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/screen_scale.h"

#include <QColor>
#include <QLabel>

namespace {

constexpr int CountdownByte = 100;
// Design pixels from the wealth picture's top to the own seat's clock.
constexpr double OwnCountdownBelowWealth = 200;

// Claim buttons, and the offer word's bits that enable them.
constexpr int PungButton = 1;
constexpr int KongButton = 2;
constexpr int WinButton = 3;
constexpr int PassButton = 4;
constexpr int OfferPass = 1;
constexpr int OfferPung = 8;
constexpr int OfferExposedKong = 16;
constexpr int OfferConcealedKong = 32;
constexpr int OfferOneTileKong = 64;
constexpr int OfferWin = 128;
constexpr int16_t Offered = 2;
constexpr int LacksFanBit = 1;
// The claim buttons' pictures are three per button; the second is "offered".
constexpr int PicturesPerButton = 3;
constexpr int OfferedPicture = 1;

constexpr int16_t PlainWin = 1;
constexpr int16_t LackingWinAlone = 2;
constexpr int16_t LackingWinWithClaims = 3;

} // namespace

int16_t Dispatcher::TurnCountdownSeconds() const
{
    // The boss key hid the table: the turn is given up at once.
    if (m_parts.session.BossKey)
        return 1;
    return FrameReader(m_parts.link.Msg).byte(CountdownByte);
}

void Dispatcher::OfferClaim(int button)
{
    PictureControl& control = *m_parts.form.claims.Operation[button];
    control.setEnabled(true);
    m_parts.pictures.LoadGifResource(m_parts.pictureIds.OperationPicIds[PicturesPerButton * button + OfferedPicture],
                                     control);
    m_parts.play.OperationOffer[button] = Offered;
}

void Dispatcher::StartTurnCountdown(double left, double top)
{
    SessionState& session = m_parts.session;
    ClaimControls& claims = m_parts.form.claims;
    PlaceCountdown(claims, m_parts.scale, left, top);
    ShowCountdownNumber(claims, m_parts.countdown.Countdown, CountdownGreen);
    claims.Time_Img->raise();
    claims.Number->raise();
    session.TurnCountdownOn = true;
}

void Dispatcher::OfferOperations(CommandInfo& info)
{
    if ((info.Seat & 0x0F) != (m_parts.table.custom[0].Seat & 0x0F))
        ShowOtherSeatsTurn(info);
    else if (m_parts.launch.SpectatorMode)
        ShowWatchedSeatsTurn();
    else
        OfferOwnOperations(info);
}

// The watched player answers on their own client: a spectator only sees
// the clock run down at the bottom seat, with no button to press and nothing
// done for anyone at zero.
void Dispatcher::ShowWatchedSeatsTurn()
{
    m_parts.countdown.Countdown = TurnCountdownSeconds();
    m_parts.countdown.AutoOnTimeout = false;
    const QRectF wealth = m_parts.form.table.Imgwealth->exactGeometry();
    StartTurnCountdown(wealth.left(), wealth.top() + OwnCountdownBelowWealth * m_parts.scale.ScaleY);
}

void Dispatcher::OfferOwnOperations(const CommandInfo& info)
{
    PlayState& play = m_parts.play;
    SessionState& session = m_parts.session;
    const int offer = info.value[0] & 0xFF;
    play.Answered = false;
    play.TurnState = 0;
    play.OperationOffer.fill(0);

    // Lowest bit first: a win offer looks at the pung and kong offers before it.
    for (int bit = 1; bit <= OfferWin; bit <<= 1) {
        if ((offer & bit) == 0)
            continue;
        switch (bit) {
        case OfferPass:
            OfferClaim(PassButton);
            break;
        case OfferPung:
            OfferClaim(PungButton);
            break;
        case OfferExposedKong:
        case OfferConcealedKong:
        case OfferOneTileKong:
            OfferClaim(KongButton);
            play.KongKinds = info.value[0];
            play.FourWindsKong = info.value[3] == 1;
            break;
        case OfferWin:
            OfferClaim(WinButton);
            play.WinOfferKind = 0;
            session.ZhahuShown = false;
            m_parts.zhahu.hide();
            if ((info.value[1] & LacksFanBit) != 0) {
                session.ZhahuShown = true;
                const auto& offered = play.OperationOffer;
                const bool otherClaims = offered[0] == Offered || offered[PungButton] == Offered ||
                                         offered[KongButton] == Offered;
                play.WinOfferKind = otherClaims ? LackingWinWithClaims : LackingWinAlone;
            } else {
                play.WinOfferKind = PlainWin;
            }
            break;
        default:
            // The chow is never offered here.
            break;
        }
    }
    // Buttons not offered show their idle picture, disabled.
    for (int button = PungButton; button <= PassButton; ++button) {
        PictureControl& control = *m_parts.form.claims.Operation[button];
        control.show();
        control.raise();
    }

    // A hand of 3n + 2 tiles owes a discard.
    TableState& table = m_parts.table;
    if ((table.custom[0].ConcealedCount - 2) % 3 == 0)
        table.CanDiscard = -1;

    m_parts.countdown.Countdown = TurnCountdownSeconds();
    m_parts.countdown.AutoOnTimeout = true;
    const QRectF wealth = m_parts.form.table.Imgwealth->exactGeometry();
    StartTurnCountdown(wealth.left(), wealth.top() + OwnCountdownBelowWealth * m_parts.scale.ScaleY);
}

void Dispatcher::ShowOtherSeatsTurn(CommandInfo& info)
{
    info.Seat = static_cast<uint8_t>(RelativeSeat(m_parts.table.custom[0].Seat, info.Seat));
    m_parts.countdown.Countdown = TurnCountdownSeconds();
    m_parts.countdown.AutoOnTimeout = false;

    const double sx = m_parts.scale.ScaleX;
    const double sy = m_parts.scale.ScaleY;
    const QRectF host = m_parts.form.table.Host->exactGeometry();
    const QRectF clock = m_parts.form.claims.Time_Img->exactGeometry();
    double left = clock.left();
    double top = clock.top();
    switch (info.Seat) {
    case 1:
        left = host.left();
        top = host.bottom() + 20 * sy;
        break;
    case 2:
        left = m_parts.form.seats.Tou[2]->exactGeometry().left() - 20 * sx;
        top = host.top() - 40 * sy;
        break;
    case 3: {
        const QRectF panel = m_parts.form.table.CuiBo->exactGeometry();
        left = panel.left();
        top = panel.bottom();
        break;
    }
    default:
        // A seat field naming the own seat among others: the clock stays.
        break;
    }
    StartTurnCountdown(left, top);
}
