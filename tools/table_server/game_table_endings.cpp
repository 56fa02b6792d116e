#include "table_server/game_table.h"

#include "table_server/game_rules.h"
#include "table_server/hand_rewards.h"

#include "protocol/frame_writer.h"

#include <array>

using namespace game_rules;

namespace {

// Up to four of a seat's hidden tiles per showdown frame; the first frame
// names the next two replacement tiles and the next three draws as well.
constexpr int RevealedPerFrame = 4;
constexpr int ShowdownWallOffset = 16;
constexpr int ShowdownTailTiles = 2;
constexpr int ShowdownHeadTiles = 3;

constexpr int16_t ReadyNotice = 1;
constexpr int16_t NextDealerNotice = 2;
constexpr int32_t TicketBase = 0x12380;

// A score detail's level title: GBK from its byte 36, up to eight characters.
constexpr int DetailTitleOffset = 36;

// Score paid by each loser of a won hand.
constexpr int LoserPays = 100;

} // namespace

void GameTable::onReady(const Frame& frame, Out& out)
{
    if (m_phase != Phase::Ready || frame[FrameValues + 7] != ReadyNotice)
        return;
    // The next hand waits for every player.
    m_answered[m_sender] = true;
    if (allPlayersAnswered())
        nextHand(out);
}

void GameTable::nextHand(Out& out)
{
    m_dealer = (m_dealer + 1) % SeatCount;
    // The ticket only has to differ from hand to hand; it stays positive.
    out.push_back(build(CmdContinue)
                      .seat(seatBit(m_dealer))
                      .value(3, NextDealerNotice)
                      .int32LE(FrameReconnectTicket, TicketBase + m_handNumber + 1)
                      .frame());
    startHand(out);
}

// Every other seat's hidden tiles, four to a frame; a seat that won on a
// discard shows that tile apart, so it is left out.
void GameTable::showdown(int winnerIndex, Out& out)
{
    for (int client : PlayerSeats) {
        if (!isPlayerSeat(client))
            continue;
        bool first = true;
        for (int index = 0; index < SeatCount; ++index) {
            if (index == client)
                continue;
            std::vector<TileCode> hidden = m_concealed[index];
            if (index == winnerIndex && m_wonOnDiscard && !hidden.empty())
                hidden.pop_back();
            for (size_t at = 0; at < hidden.size(); at += RevealedPerFrame) {
                FrameWriter reveal = build(CmdRevealTiles);
                reveal.seat(seatBit(index));
                // The client files value(3) first.
                for (size_t k = at; k < hidden.size() && k < at + RevealedPerFrame; ++k)
                    reveal.value(static_cast<int>(3 - (k - at)), hidden[k]);
                if (first) {
                    int offset = ShowdownWallOffset;
                    for (int k = 0; k < ShowdownTailTiles; ++k)
                        reveal.byte(offset++, static_cast<uint8_t>(m_wall.at(static_cast<size_t>(m_tail - k))));
                    for (int k = 0; k < ShowdownHeadTiles; ++k)
                        reveal.byte(offset++, static_cast<uint8_t>(m_wall.at(static_cast<size_t>(m_head + k))));
                    first = false;
                }
                out.pushTo(client, reveal.frame());
            }
        }
    }
}

void GameTable::endDrawn(Out& out)
{
    m_handOver = true;
    showdown(-1, out);
    sendRewards(NoWinner, out);
    for (int index = 0; index < SeatCount; ++index)
        out.push_back(build(CmdHandResult).seat(seatBit(index)).value(1, 1).frame());
    m_phase = Phase::Ready;
    m_answered.fill(false);
}

void GameTable::endWon(int winnerIndex, Out& out)
{
    m_handOver = true;
    out.push_back(build(CmdOperation).seat(seatBit(winnerIndex)).value(0, OpWin).frame());
    // After the win report, which lets the player turn the wall tiles over.
    showdown(winnerIndex, out);
    sendRewards(winnerIndex, out);
    const int total = LoserPays * (SeatCount - 1);
    std::array<int, SeatCount> order{winnerIndex};
    for (int k = 1; k < SeatCount; ++k)
        order[k] = (winnerIndex + k) % SeatCount;
    for (int index : order) {
        FrameWriter result = build(CmdHandResult);
        result.seat(seatBit(index)).value(1, 1);
        if (index == winnerIndex)
            result.int64LE(16, total).byte(24, 1);
        else
            result.int64LE(16, -LoserPays);
        out.push_back(result.frame());
    }
    // One basic-hand line each: the winner's total, the losers' payment.
    for (int index : order) {
        FrameWriter detail = build(CmdScoreDetail);
        detail.seat(seatBit(index)).value(1, 0x0A).value(2, 1).value(3, 1).text(DetailTitleOffset, titleOf(index));
        if (index == winnerIndex)
            detail.byte(16, 1).byte(25, 1).int32LE(27, total).byte(35, 1);
        else
            detail.int32LE(27, LoserPays).byte(35, 2);
        out.push_back(detail.frame());
    }
    m_phase = Phase::Ready;
    m_answered.fill(false);
}

QString GameTable::titleOf(int seatIndex) const
{
    return QString::fromUtf8(playerAt(seatIndex).title);
}
