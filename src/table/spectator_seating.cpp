/*
 * Seats the four players for a spectator. SeatPlayers decodes each player frame and finds the
 * watched player by matching its user id against Detail[0]. It then files every seated frame under
 * a relative seat worked out from the seat bits. Next it marks the dealer and sets the wall's head
 * and tail from the dice. ShowSeatLabels runs last and fills the seat panels and score boards from
 * Detail, so Detail has to be complete before it runs.
 */
#include "table/spectator_seating.h"

#include "protocol/text_helpers.h"
#include "results/seams/board_seats.h"
#include "table/player_info.h"
#include "table/seat_record.h"
#include "table/start_of_hand_animations.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/seat_panels.h"

#include <QLabel>

#include <optional>

namespace {

// A frame's seat byte holds the seat bit in its low four bits.
constexpr int SeatBitMask = 0x0F;
constexpr int LeftSeat = 1;
constexpr int TopSeat = 2;
constexpr int RightSeat = 3;
const char* const CoinsSuffix = "金币";

// Only a single-bit value names a seat; 0 and combined bits do not.
bool IsSeatBit(int bit)
{
    return bit == 1 || bit == 2 || bit == 4 || bit == 8;
}

int SeatBitOf(const Frame& frame)
{
    return frame[FrameSeat] & SeatBitMask;
}

// Where a player with seat bit b sits, seen from the watched player's bit own.
std::optional<int> RelativeSeatOf(int own, int b)
{
    // The seat bits go round the table as 1, 2, 4, 8 and wrap back to 1. For example, with own 4,
    // bit 8 is right, bit 1 is top (own == 1*4) and bit 2 is left. A bit equal to own matches no
    // rule and gives nullopt.
    std::optional<int> seat;
    if (b == own * 2 || (b == 1 && own == 8))
        seat = RightSeat;
    if (b == own * 4 || own == b * 4)
        seat = TopSeat;
    if (own == b * 2 || (b == 8 && own == 1))
        seat = LeftSeat;
    return seat;
}

} // namespace

SpectatorSeating::SpectatorSeating(TableState& state, SeatPanels& seats, PictureLoader& pictures,
                                   const PictureIdTables& pictureIds, StartOfHandAnimations& animations,
                                   BoardSeats& boards)
    : m_state(state)
    , m_seats(seats)
    , m_pictures(pictures)
    , m_pictureIds(pictureIds)
    , m_animations(animations)
    , m_boards(boards)
{
}

void SpectatorSeating::SeatPlayers(const PlayerFrames& frames, uint8_t dealerSeat,
                                   const std::array<int16_t, 2>& dice)
{
    std::array<PlayerDetail, 4> read;
    for (std::size_t k = 0; k < frames.size(); ++k)
        DecodePlayerInfo(read[k], frames[k]);

    std::optional<std::size_t> watched;
    // The first frame that carries a seat bit and the watched user id wins. If no frame matches,
    // the seats and Detail keep their earlier values.
    for (std::size_t k = 0; k < frames.size() && !watched; ++k) {
        if (IsSeatBit(SeatBitOf(frames[k])) && read[k].UserId == m_state.Detail[0].UserId)
            watched = k;
    }
    if (watched) {
        const int own = SeatBitOf(frames[*watched]);
        m_state.custom[0].Seat = static_cast<uint8_t>(own);
        m_state.custom[0].Name = read[*watched].AccountName;
        m_animations.ShowSeatCompass();
        m_state.Detail[0] = read[*watched];
        // The watched frame gets nullopt from RelativeSeatOf, so seat 0 is not overwritten here.
        for (std::size_t j = 0; j < frames.size(); ++j) {
            const int b = SeatBitOf(frames[j]);
            if (!IsSeatBit(b)) {
                qWarning("spectator seating: frame %zu has no seat (%d)", j, b);
                continue;
            }
            if (const std::optional<int> seat = RelativeSeatOf(own, b)) {
                m_state.custom[*seat].Seat = static_cast<uint8_t>(b);
                m_state.custom[*seat].Name = read[j].AccountName;
                m_state.Detail[*seat] = read[j];
            }
        }
    }

    // The dealer is found through the Seat bits just stored. If no record holds the dealer's bit,
    // the wall cursors stay as they were.
    if (IsSeatBit(dealerSeat)) {
        for (int c = 0; c < 4; ++c) {
            SeatRecord& record = m_state.custom[c];
            if (record.Seat != dealerSeat)
                continue;
            record.IsDealer = -1;
            m_state.WallHead = WallHeadFor(c, dice[0], dice[1]);
            m_state.WallTail = WallTailFor(m_state.WallHead);
            // These keep where the dice put the wall's two ends, so a rebuild of this hand counts
            // from there.
            m_state.WallStartHead = m_state.WallHead;
            m_state.WallStartTail = m_state.WallTail;
            break;
        }
    }
    ShowSeatLabels();
}

void SpectatorSeating::ShowSeatLabels()
{
    for (int c = 0; c < 4; ++c) {
        const PlayerDetail& detail = m_state.Detail[c];
        // An unknown face falls back to portrait 0. The panels, boards and ScoreSeatInfo all use
        // that same index.
        int portrait = PortraitIndex(detail.FaceId);
        if (portrait < 0 || portrait >= static_cast<int>(m_pictureIds.FacePicIds.size()))
            portrait = 0;
        m_pictures.LoadGifResource(m_pictureIds.FacePicIds[portrait], *m_seats.Tou[c]);
        m_seats.Nid[c]->setText(QStringLiteral("[") + detail.ShowId + QStringLiteral("] ") + detail.username);
        m_seats.Cash[c]->setText(NumberText(detail.ucoin) + QString::fromUtf8(CoinsSuffix));
        m_seats.Level[c]->setText(detail.LevelTitle);
        m_boards.ShowScoreBoardSeat(c, detail.username, portrait);
        m_boards.ShowHistorySeat(c, detail.username, portrait);
        // Kept as a player's seating keeps them, so that the watched table's
        // sheets and records name the seats too.
        m_state.ScoreSeatInfo[c] = {detail.username, QString::number(portrait)};
    }
}
