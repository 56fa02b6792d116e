#include "table_server/game_table.h"

#include "table_server/game_rules.h"
#include "table_server/winning_hand.h"

#include "protocol/frame_writer.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace game_rules;

namespace {

constexpr int16_t OpChow = 4;

// Value(3) of an offer with a kong: the four winds may be declared together.
constexpr int16_t FourWindsOffer = 1;
constexpr std::array<TileCode, 4> Winds = {0x11, 0x12, 0x13, 0x14};

constexpr int CountdownOffset = 100;

// A meld of three as the table shows it, its tiles in the order they lie.
Frame meldFrame(int seatIndex, int16_t op, TileCode first, TileCode second, TileCode third)
{
    return build(CmdOperation)
        .seat(GameTable::seatBit(seatIndex))
        .value(0, op)
        .value(1, first)
        .value(2, second)
        .value(3, third)
        .frame();
}

} // namespace

// Four wild tiles make no kong: the client would find nothing to claim.
std::vector<TileCode> GameTable::heldFour(int seatIndex) const
{
    const auto& hand = m_concealed[seatIndex];
    std::vector<TileCode> fours;
    for (TileCode tile : hand) {
        if (tile != m_wild && std::count(hand.begin(), hand.end(), tile) == CopiesPerTile
            && std::find(fours.begin(), fours.end(), tile) == fours.end())
            fours.push_back(tile);
    }
    return fours;
}

bool GameTable::holdsFourWinds(int seatIndex) const
{
    const auto& hand = m_concealed[seatIndex];
    return std::all_of(Winds.begin(), Winds.end(),
                       [&hand](TileCode wind) { return std::find(hand.begin(), hand.end(), wind) != hand.end(); });
}

// The held fourths of the seat's exposed pungs and, when allowed, its red
// dragons and wild tiles.
std::vector<TileCode> GameTable::oneTileKongs(int seatIndex) const
{
    const auto& hand = m_concealed[seatIndex];
    std::vector<TileCode> tiles;
    const auto add = [&](TileCode tile) {
        if (std::find(hand.begin(), hand.end(), tile) != hand.end()
            && std::find(tiles.begin(), tiles.end(), tile) == tiles.end())
            tiles.push_back(tile);
    };
    for (TileCode tile : m_pungs[seatIndex])
        add(tile);
    if (m_options.specialTileKongs) {
        add(RedDragon);
        add(m_wild);
    }
    return tiles;
}

// The opponents after the discarder, in turn order: the first whose hand the
// tile completes wins on it; else the first holding two of it pungs it; else
// the next seat may chow it.
bool GameTable::opponentsClaim(int discarder, TileCode tile, Out& out)
{
    std::vector<int> seats;
    for (int k = 1; k < SeatCount; ++k) {
        const int index = (discarder + k) % SeatCount;
        if (!isPlayerSeat(index))
            seats.push_back(index);
    }
    for (int index : seats) {
        std::vector<TileCode> withDiscard = m_concealed[index];
        withDiscard.push_back(tile);
        if (IsWinningHand(withDiscard, m_wild)) {
            m_concealed[index] = withDiscard;
            m_wonOnDiscard = true;
            takeFromPool(discarder);
            endWon(index, out);
            return true;
        }
    }
    for (int index : seats) {
        if (m_concealed[index].size() < 3 || !removeTiles(index, tile, 2))
            continue;
        m_pungs[index].push_back(tile);
        m_exposed[index].insert(m_exposed[index].end(), 3, tile);
        takeFromPool(discarder);
        out.push_back(meldFrame(index, OpPung, tile, tile, tile));
        opponentDiscards(index, out);
        return true;
    }
    return opponentChows(discarder, tile, out);
}

// The seat after the discarder chows a number tile it holds two partners
// of, the lower run first; wild tiles stay out of it.
bool GameTable::opponentChows(int discarder, TileCode tile, Out& out)
{
    const int index = (discarder + 1) % SeatCount;
    if (isPlayerSeat(index) || SuitBit(tile) == HonourSuit / 16 || tile == m_wild || m_concealed[index].size() < 3)
        return false;
    const auto& hand = m_concealed[index];
    const auto holds = [&](int rank) {
        const auto partner = static_cast<TileCode>(tile - Rank(tile) + rank);
        return rank >= 1 && rank <= NumberRanks && partner != m_wild
            && std::find(hand.begin(), hand.end(), partner) != hand.end();
    };
    const int rank = Rank(tile);
    const std::array<std::pair<int, int>, 3> partners = {{{rank - 2, rank - 1}, {rank - 1, rank + 1}, {rank + 1, rank + 2}}};
    for (const auto& [low, high] : partners) {
        if (!holds(low) || !holds(high))
            continue;
        const auto first = static_cast<TileCode>(tile - rank + low);
        const auto second = static_cast<TileCode>(tile - rank + high);
        removeTiles(index, first, 1);
        removeTiles(index, second, 1);
        m_exposed[index].insert(m_exposed[index].end(), {first, second, tile});
        takeFromPool(discarder);
        // The two hand tiles, then the discard, as the meld lies.
        out.push_back(meldFrame(index, OpChow, first, second, tile));
        opponentDiscards(index, out);
        return true;
    }
    return false;
}

void GameTable::offer(int16_t word, Out& out, bool fourWinds)
{
    m_offer = word;
    m_fourWindsOffer = fourWinds;
    out.pushTo(m_actor, build(CmdOfferOperations)
                            .seat(seatBit(m_actor))
                            .value(0, word)
                            .value(3, fourWinds ? FourWindsOffer : int16_t{0})
                            .byte(CountdownOffset, static_cast<uint8_t>(m_options.turnSeconds))
                            .frame());
}

void GameTable::onOperation(const Frame& frame, Out& out)
{
    const int16_t op = static_cast<int16_t>(frame[FrameValues] << 8 | frame[FrameValues + 1]);
    const bool offered = op != 0 && (m_offer & op) == op;
    if ((m_phase == Phase::Discard || m_phase == Phase::Claim) && m_sender != m_actor) {
        note(QStringLiteral("operation %1 refused: seat %2 is not asked").arg(op).arg(m_sender));
        return;
    }
    const int seat = m_actor;
    if (m_phase == Phase::Discard) {
        // The client passes before its time-out discard, offered or not.
        if (op == OpWin && offered)
            endWon(seat, out);
        else if (op == OpConcealedKong && offered)
            concealedKong(frame, out);
        else if (op == OpOneTileKong && offered)
            oneTileKong(frame, out);
        else if (op == OpPass)
            m_offer = 0;
        else
            note(QStringLiteral("operation %1 refused on the own turn").arg(op));
        return;
    }
    if (m_phase != Phase::Claim || !offered) {
        note(QStringLiteral("operation %1 refused").arg(op));
        return;
    }
    m_offer = 0;
    const TileCode tile = m_claimTile;
    switch (op) {
    case OpPass:
        if (!offerDiscard(out))
            claimsAfterPlayers(out);
        break;
    case OpPung:
        takeFromPool(m_discarder);
        removeTiles(seat, tile, 2);
        m_pungs[seat].push_back(tile);
        m_exposed[seat].insert(m_exposed[seat].end(), 3, tile);
        out.push_back(meldFrame(seat, OpPung, tile, tile, tile));
        m_phase = Phase::Discard;
        offer(0, out);
        break;
    case OpExposedKong:
        takeFromPool(m_discarder);
        removeTiles(seat, tile, 3);
        m_exposed[seat].insert(m_exposed[seat].end(), CopiesPerTile, tile);
        out.push_back(meldFrame(seat, OpExposedKong, tile, tile, tile));
        replaceKong(out);
        break;
    case OpWin:
        takeFromPool(m_discarder);
        m_concealed[seat].push_back(tile);
        m_wonOnDiscard = true;
        endWon(seat, out);
        break;
    default:
        note(QStringLiteral("operation %1 refused").arg(op));
        break;
    }
}

// The client names the kong's tile in value(3), marked as its own claim;
// the four winds come as the set's code, unmarked.
void GameTable::concealedKong(const Frame& frame, Out& out)
{
    const auto tile = static_cast<TileCode>(frame[FrameValues + 7]);
    const int marker = frame[FrameValues + 6];
    const std::vector<TileCode> fours = heldFour(m_actor);
    const bool winds = tile == FourWindsSetCode && marker == 0 && m_fourWindsOffer && holdsFourWinds(m_actor);
    if (!winds
        && (marker != (ClaimTileFlag >> 8) || std::find(fours.begin(), fours.end(), tile) == fours.end())) {
        note(QStringLiteral("concealed kong of %1 refused").arg(tile, 2, 16, QLatin1Char('0')));
        return;
    }
    m_offer = 0;
    auto& exposed = m_exposed[m_actor];
    if (winds) {
        for (TileCode wind : Winds)
            removeTiles(m_actor, wind, 1);
        exposed.insert(exposed.end(), Winds.begin(), Winds.end());
    } else {
        removeTiles(m_actor, tile, CopiesPerTile);
        exposed.insert(exposed.end(), CopiesPerTile, tile);
    }
    out.push_back(meldFrame(m_actor, OpConcealedKong, tile, tile, tile));
    replaceKong(out);
}

// One tile laid out: the fourth of an exposed pung, or a special tile alone.
// The client sends it in value(3), marked, and is shown it there.
void GameTable::oneTileKong(const Frame& frame, Out& out)
{
    const auto tile = static_cast<TileCode>(frame[FrameValues + 7]);
    const std::vector<TileCode> allowed = oneTileKongs(m_actor);
    if (frame[FrameValues + 6] != (ClaimTileFlag >> 8)
        || std::find(allowed.begin(), allowed.end(), tile) == allowed.end()) {
        note(QStringLiteral("one-tile kong of %1 refused").arg(tile, 2, 16, QLatin1Char('0')));
        return;
    }
    m_offer = 0;
    removeTiles(m_actor, tile, 1);
    auto& pungs = m_pungs[m_actor];
    if (const auto pung = std::find(pungs.begin(), pungs.end(), tile); pung != pungs.end())
        pungs.erase(pung);
    m_exposed[m_actor].push_back(tile);
    out.push_back(build(CmdOperation).seat(seatBit(m_actor)).value(0, OpOneTileKong).value(3, tile).frame());
    replaceKong(out);
}

void GameTable::replaceKong(Out& out)
{
    giveDraw(m_actor, drawFromTail(), out);
    beginTurn(m_actor, out);
}

void GameTable::takeFromPool(int discarder)
{
    if (m_poolDiscards[discarder] > 0)
        --m_poolDiscards[discarder];
}

bool GameTable::removeTiles(int seatIndex, TileCode tile, int count)
{
    auto& hand = m_concealed[seatIndex];
    if (std::count(hand.begin(), hand.end(), tile) < count)
        return false;
    for (int n = 0; n < count; ++n)
        hand.erase(std::find(hand.begin(), hand.end(), tile));
    return true;
}
