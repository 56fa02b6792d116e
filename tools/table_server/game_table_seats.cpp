/*
 * Tracks which seats hold logged-in players and takes logins until the configured count is in,
 * then sends every client the seating and starts the first hand. When a player leaves, the step it
 * owed is carried out so the table plays on. m_played, m_logins and m_playerNames move together: a
 * login sets all three, and leaving during login undoes all three.
 */
#include "table_server/game_table.h"

#include "table_server/game_rules.h"

#include "protocol/frame_writer.h"
#include "protocol/gbk_codec.h"

#include <algorithm>

using namespace game_rules;

namespace {

constexpr int LoginNameOffset = 16;
constexpr int LoginNameBytes = 16;
constexpr int LoginFlagOffset = 14;
constexpr int NicknameBytes = 32;

} // namespace

bool GameTable::isPlayerSeat(int seatIndex) const
{
    return seatIndex >= 0 && seatIndex < SeatCount && m_played[seatIndex];
}

// Each client that logs in takes the next player's seat; the seats are
// shown once every player is in, and the first hand starts.
void GameTable::onLogin(const Frame& frame, Out& out)
{
    const int seat = m_sender;
    // The player count is clamped to 1..MaxPlayers, so only that many leading entries of
    // PlayerSeats are open; a count of 0 still opens the first, and the same clamp ends the wait
    // for logins below.
    const auto open = PlayerSeats.begin() + std::clamp(m_options.players, 1, MaxPlayers);
    const bool playerSeat = std::find(PlayerSeats.begin(), open, seat) != open;
    // A second login from a seat that already played is refused along with wrong phases and flags.
    if (m_phase != Phase::Login || frame[LoginFlagOffset] != 1 || !playerSeat || m_played[seat]) {
        note(QStringLiteral("login ignored"));
        return;
    }
    const auto* name = reinterpret_cast<const char*>(frame.data() + LoginNameOffset);
    // The name is taken from at most 16 bytes, stopping at the first zero byte.
    m_playerNames[seat] = QByteArray(name, static_cast<int>(qstrnlen(name, LoginNameBytes)));
    m_played[seat] = true;
    ++m_logins;
    out.pushTo(seat, build(CmdLogin).value(0, 3).value(1, 0x2A).value(3, 1).frame());
    if (m_logins < std::clamp(m_options.players, 1, MaxPlayers))
        return;
    seatPlayers(out);
    startHand(out);
}

int GameTable::seatedPlayers() const
{
    return static_cast<int>(std::count(m_played.begin(), m_played.end(), true));
}

SeatPlayer GameTable::playerAt(int seatIndex) const
{
    // Any seat not listed among Opponents gets OwnPlayer; if several opponents share a seat, the
    // last one listed wins.
    SeatPlayer player = OwnPlayer;
    for (const SeatPlayer& opponent : Opponents) {
        if (opponent.seatIndex == seatIndex)
            player = opponent;
    }
    return player;
}

// Every seated client is told who sits where: the seat names, its own
// block under seat 15, the others under their seat bits.
void GameTable::seatPlayers(Out& out)
{
    const auto accountOf = [this](int index) {
        return m_playerNames[index].isEmpty() ? QByteArray(playerAt(index).name) : m_playerNames[index];
    };
    const auto information = [&](uint8_t headerSeat, int index) {
        FrameWriter block = PlayerInformation(headerSeat, playerAt(index), accountOf(index));
        // The configured nickname is GBK-encoded and padded with zeros or cut to exactly 32 bytes.
        if (index == PlayerIndex && !m_options.playerName.isEmpty())
            block.bytes(FramePayload, gbk::encode(m_options.playerName).leftJustified(NicknameBytes, '\0', true));
        return block.frame();
    };
    for (int client : PlayerSeats) {
        if (!isPlayerSeat(client))
            continue;
        for (int index = 0; index < SeatCount; ++index) {
            FrameWriter seat = build(CmdSeatName);
            seat.seat(seatBit(index));
            // A played seat shows its login bytes as they came; an empty seat shows the built-in
            // name as text.
            if (m_played[index])
                seat.bytes(FramePayload, m_playerNames[index]);
            else
                seat.text(FramePayload, QString::fromUtf8(playerAt(index).name));
            out.pushTo(client, seat.frame());
        }
        out.pushTo(client, information(15, client));
        // The first player's seat, then the opponents' in their order.
        if (client != PlayerIndex)
            out.pushTo(client, information(seatBit(PlayerIndex), PlayerIndex));
        for (const SeatPlayer& opponent : Opponents) {
            if (opponent.seatIndex != client)
                out.pushTo(client, information(seatBit(opponent.seatIndex), opponent.seatIndex));
        }
    }
}

// A player's seat that empties is the opponents' from now on: whatever it
// was asked to do, they do, so the others play on.
std::vector<GameTable::Addressed> GameTable::onSeatLeft(int seatIndex)
{
    Out out(*this, false);
    if (!isPlayerSeat(seatIndex))
        return {};
    m_played[seatIndex] = false;
    m_playerNames[seatIndex].clear();
    // Lowering m_logins lets a later login take this seat again before the hand starts.
    if (m_phase == Phase::Login) {
        --m_logins;
        return {};
    }
    if (seatedPlayers() == 0)
        return {};
    // The seat is made the sender so the steps below run as if it had answered.
    m_sender = seatIndex;
    switch (m_phase) {
    case Phase::Discard:
        if (m_actor == seatIndex) {
            m_offer = 0;
            beginTurn(seatIndex, out);
        }
        break;
    case Phase::Claim:
        if (m_actor == seatIndex) {
            m_offer = 0;
            // A claim left open is passed, as an OpPass from the seat would do.
            if (!offerDiscard(out))
                claimsAfterPlayers(out);
        }
        break;
    case Phase::Pao:
        if (allPlayersAnswered())
            deal(out);
        break;
    case Phase::Ready:
        if (allPlayersAnswered())
            nextHand(out);
        break;
    case Phase::Login:
        break;
    }
    return addressed(out);
}

bool GameTable::allPlayersAnswered() const
{
    // Seats without a player never need to answer, so with no players this returns true.
    for (int index = 0; index < SeatCount; ++index) {
        if (isPlayerSeat(index) && !m_answered[index])
            return false;
    }
    return true;
}
