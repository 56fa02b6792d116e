#include "table_server/game_table.h"

#include "table_server/winning_hand.h"

#include "protocol/frame_writer.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr SessionStampBytes Stamp = {0x12, 0x34};

constexpr int16_t OpPass = 1;
constexpr int16_t OpChow = 4;
constexpr int16_t OpPung = 8;
constexpr int16_t OpExposedKong = 16;
constexpr int16_t OpConcealedKong = 32;
constexpr int16_t OpOneTileKong = 64;
constexpr int16_t OpWin = 128;

// Value(3) of an offer with a kong: the four winds may be declared together.
constexpr int16_t FourWindsOffer = 1;
constexpr std::array<TileCode, 4> Winds = {0x11, 0x12, 0x13, 0x14};

// Up to four of a seat's hidden tiles per showdown frame; the first frame
// names the next two replacement tiles and the next three draws as well.
constexpr int RevealedPerFrame = 4;
constexpr int ShowdownWallOffset = 16;
constexpr int ShowdownTailTiles = 2;
constexpr int ShowdownHeadTiles = 3;

constexpr int LoginNameOffset = 16;
constexpr int LoginNameBytes = 16;
constexpr int LoginFlagOffset = 14;
constexpr int CountdownOffset = 100;
constexpr int DealtPerSeat = 12;
constexpr int DealBatch = 4;
constexpr int16_t ReadyNotice = 1;
constexpr int16_t NextDealerNotice = 2;
constexpr int32_t TicketBase = 0x12380;

constexpr uint8_t HonourSuit = 0x10;
constexpr std::array<uint8_t, 3> NumberSuits = {0x20, 0x40, 0x80};
constexpr int HonourRanks = 7;
constexpr int NumberRanks = 9;
constexpr int CopiesPerTile = 4;

constexpr int32_t OwnCoins = 12000;
constexpr char16_t OwnTitle[] = u"雀圣";
// A score detail's level title: GBK from its byte 36, up to eight characters.
constexpr int DetailTitleOffset = 36;

// Score paid by each loser of a won hand.
constexpr int LoserPays = 100;

FrameWriter build(int16_t command)
{
    FrameWriter writer;
    writer.command(command).stamp(Stamp);
    return writer;
}

std::vector<TileCode> fullSet()
{
    std::vector<TileCode> tiles;
    for (int copy = 0; copy < CopiesPerTile; ++copy) {
        for (uint8_t suit : NumberSuits) {
            for (int rank = 1; rank <= NumberRanks; ++rank)
                tiles.push_back(static_cast<TileCode>(suit + rank));
        }
        for (int rank = 1; rank <= HonourRanks; ++rank)
            tiles.push_back(static_cast<TileCode>(HonourSuit + rank));
    }
    return tiles;
}

// The tile after the indicator, wrapping within its suit.
TileCode followingTile(TileCode indicator)
{
    const int ranks = SuitBit(indicator) == HonourSuit / 16 ? HonourRanks : NumberRanks;
    return static_cast<TileCode>(indicator - Rank(indicator) + Rank(indicator) % ranks + 1);
}

// The opponents, as the shipped scripts seat them.
struct Opponent {
    int seatIndex;
    const char* name;
    const char* nickname;
    const char* face;
    uint8_t gender;
    int32_t coins;
    const char* title;
    const char* number;
};
constexpr std::array<Opponent, 3> Opponents = {{
    {1, "player4", "小红", "w4", 0, 4000, "雀士", "10004"},
    {0, "player3", "老王", "m8", 1, 800, "新手", "10003"},
    {3, "player2", "阿美", "w10", 0, 40000, "雀圣", "10002"},
}};

} // namespace

GameTable::GameTable(GameOptions options)
    : m_options(std::move(options))
    , m_rng(m_options.seed)
{
}

std::vector<Frame> GameTable::onClientFrame(const Frame& frame)
{
    Out out;
    switch (frame[FrameCommandLow]) {
    case CmdLogin:
        onLogin(frame, out);
        break;
    case CmdDiscard:
        onDiscard(frame, out);
        break;
    case CmdOperation:
        onOperation(frame, out);
        break;
    case CmdContinue:
        onReady(frame, out);
        break;
    case CmdPaoChoice:
        onPaoChoice(frame, out);
        break;
    default:
        break; // keep-alives and chat change nothing here
    }
    return out;
}

void GameTable::onLogin(const Frame& frame, Out& out)
{
    if (m_phase != Phase::Login || frame[LoginFlagOffset] != 1) {
        note(QStringLiteral("login ignored"));
        return;
    }
    const auto* name = reinterpret_cast<const char*>(frame.data() + LoginNameOffset);
    m_playerName = QByteArray(name, static_cast<int>(qstrnlen(name, LoginNameBytes)));

    out.push_back(build(CmdLogin).value(0, 3).value(1, 0x2A).value(3, 1).frame());
    for (int index = 0; index < SeatCount; ++index) {
        FrameWriter seat = build(CmdSeatName);
        seat.seat(seatBit(index));
        if (index == PlayerIndex) {
            seat.bytes(FramePayload, m_playerName);
        } else {
            for (const Opponent& opponent : Opponents) {
                if (opponent.seatIndex == index)
                    seat.text(FramePayload, QString::fromUtf8(opponent.name));
            }
        }
        out.push_back(seat.frame());
    }
    // The own block comes under seat 15, the others under their seat bits.
    out.push_back(build(CmdPlayerJoin)
                      .seat(15)
                      .text(16, u"一号玩家")
                      .text(48, u"m3")
                      .byte(64, 1)
                      .int32LE(96, OwnCoins)
                      .text(112, OwnTitle)
                      .bytes(168, m_playerName)
                      .text(184, u"10001")
                      .frame());
    for (const Opponent& opponent : Opponents) {
        out.push_back(build(CmdPlayerJoin)
                          .seat(seatBit(opponent.seatIndex))
                          .text(16, QString::fromUtf8(opponent.nickname))
                          .text(48, QString::fromUtf8(opponent.face))
                          .byte(64, opponent.gender)
                          .int32LE(96, opponent.coins)
                          .text(112, QString::fromUtf8(opponent.title))
                          .text(168, QString::fromUtf8(opponent.name))
                          .text(184, QString::fromUtf8(opponent.number))
                          .frame());
    }
    startHand(out);
}

void GameTable::startHand(Out& out)
{
    ++m_handNumber;
    m_wall = fullSet();
    if (std::is_permutation(m_wall.begin(), m_wall.end(), m_options.presetWall.begin(), m_options.presetWall.end()))
        m_wall = m_options.presetWall;
    else
        std::shuffle(m_wall.begin(), m_wall.end(), m_rng);
    m_head = 0;
    m_tail = TileCount - 1;
    m_offer = 0;
    m_paoTaken = false;
    m_fourWindsOffer = false;
    m_wonOnDiscard = false;
    for (auto& hand : m_concealed)
        hand.clear();
    for (auto& pungs : m_pungs)
        pungs.clear();

    std::array<int16_t, 4> dice{};
    for (int16_t& die : dice)
        die = static_cast<int16_t>(m_rng() % 6 + 1);
    FrameWriter start = build(CmdHandStart);
    start.seat(seatBit(m_dealer));
    for (int k = 0; k < 4; ++k)
        start.value(k, dice[k]);
    out.push_back(start.frame());
    if (!m_options.paoPrompt) {
        deal(out);
        return;
    }
    // The deal waits for the answer, as the client's prompt counts down first.
    out.push_back(build(CmdPaoChoice).frame());
    m_phase = Phase::Pao;
}

void GameTable::onPaoChoice(const Frame& frame, Out& out)
{
    const int answer = frame[FrameValues + 6] << 8 | frame[FrameValues + 7];
    if (m_phase != Phase::Pao || (answer != 0 && answer != 1)) {
        note(QStringLiteral("跑 answer %1 refused").arg(answer));
        return;
    }
    m_paoTaken = answer == 1;
    deal(out);
}

void GameTable::deal(Out& out)
{

    for (int round = 0; round < DealtPerSeat / DealBatch; ++round) {
        for (int k = 0; k < SeatCount; ++k) {
            auto& hand = m_concealed[(m_dealer + k) % SeatCount];
            for (int n = 0; n < DealBatch; ++n)
                hand.push_back(drawFromHead());
        }
    }
    // The own twelve as (rank, suit nibble) pairs; the client deals backs to the rest.
    FrameWriter deal = build(CmdDeal);
    deal.value(1, DealtPerSeat);
    const auto& own = m_concealed[PlayerIndex];
    for (int k = 0; k < DealtPerSeat; ++k) {
        deal.byte(FramePayload + 2 * k, static_cast<uint8_t>(Rank(own[k])));
        deal.byte(FramePayload + 2 * k + 1, static_cast<uint8_t>(SuitBit(own[k])));
    }
    out.push_back(deal.frame());

    const TileCode indicator = drawFromHead();
    m_wild = followingTile(indicator);
    // Mode 2: the red dragon is the special one-tile-kong tile.
    out.push_back(build(CmdWildTile).value(2, m_wild).value(3, indicator).byte(16, 2).frame());

    for (int k = 0; k < SeatCount; ++k) {
        const int index = (m_dealer + k) % SeatCount;
        giveDraw(index, drawFromHead(), out);
    }
    giveDraw(m_dealer, drawFromHead(), out);
    beginTurn(m_dealer, out);
}

TileCode GameTable::drawFromHead()
{
    return m_wall.at(m_head++);
}

TileCode GameTable::drawFromTail()
{
    return m_wall.at(m_tail--);
}

bool GameTable::wallExhausted() const
{
    return m_tail - m_head + 1 <= KeptTiles;
}

void GameTable::giveDraw(int seatIndex, TileCode tile, Out& out)
{
    m_concealed[seatIndex].push_back(tile);
    FrameWriter draw = build(CmdDrawTile);
    draw.seat(seatBit(seatIndex));
    // Only the own seat may see what was drawn.
    if (seatIndex == PlayerIndex)
        draw.value(3, tile);
    out.push_back(draw.frame());
}

void GameTable::beginTurn(int seatIndex, Out& out)
{
    if (seatIndex == PlayerIndex) {
        m_phase = Phase::Discard;
        int16_t word = 0;
        if (IsWinningHand(m_concealed[PlayerIndex], m_wild))
            word |= OpWin;
        const bool fourWinds = !wallExhausted() && holdsFourWinds(PlayerIndex);
        if (!wallExhausted() && (!heldFour(PlayerIndex).empty() || fourWinds))
            word |= OpConcealedKong;
        if (!wallExhausted() && !oneTileKongs(PlayerIndex).empty())
            word |= OpOneTileKong;
        offer(word != 0 ? static_cast<int16_t>(word | OpPass) : int16_t{0}, out, fourWinds);
        return;
    }
    if (IsWinningHand(m_concealed[seatIndex], m_wild)) {
        endWon(seatIndex, out);
        return;
    }
    opponentDiscards(seatIndex, out);
}

void GameTable::opponentDiscards(int seatIndex, Out& out)
{
    const TileCode tile = m_concealed[seatIndex].back();
    m_concealed[seatIndex].pop_back();
    out.push_back(build(CmdDiscard).seat(seatBit(seatIndex)).value(3, tile).frame());
    afterDiscard(seatIndex, tile, out);
}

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
        if (index != PlayerIndex)
            seats.push_back(index);
    }
    for (int index : seats) {
        std::vector<TileCode> withDiscard = m_concealed[index];
        withDiscard.push_back(tile);
        if (IsWinningHand(withDiscard, m_wild)) {
            m_concealed[index] = withDiscard;
            m_wonOnDiscard = true;
            endWon(index, out);
            return true;
        }
    }
    for (int index : seats) {
        if (m_concealed[index].size() < 3 || !removeTiles(index, tile, 2))
            continue;
        m_pungs[index].push_back(tile);
        out.push_back(build(CmdOperation)
                          .seat(seatBit(index))
                          .value(0, OpPung)
                          .value(1, tile)
                          .value(2, tile)
                          .value(3, tile)
                          .frame());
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
    if (index == PlayerIndex || SuitBit(tile) == HonourSuit / 16 || tile == m_wild || m_concealed[index].size() < 3)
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
        // The two hand tiles, then the discard, as the meld lies.
        out.push_back(build(CmdOperation)
                          .seat(seatBit(index))
                          .value(0, OpChow)
                          .value(1, first)
                          .value(2, second)
                          .value(3, tile)
                          .frame());
        opponentDiscards(index, out);
        return true;
    }
    return false;
}

void GameTable::afterDiscard(int seatIndex, TileCode tile, Out& out)
{
    if (seatIndex != PlayerIndex) {
        const auto& hand = m_concealed[PlayerIndex];
        const auto held = std::count(hand.begin(), hand.end(), tile);
        std::vector<TileCode> withDiscard = hand;
        withDiscard.push_back(tile);
        int16_t word = 0;
        if (held >= 2)
            word |= OpPung;
        if (held >= 3 && !wallExhausted())
            word |= OpExposedKong;
        if (IsWinningHand(withDiscard, m_wild))
            word |= OpWin;
        if (word != 0) {
            m_phase = Phase::Claim;
            m_claimTile = tile;
            m_discarder = seatIndex;
            offer(static_cast<int16_t>(word | OpPass), out);
            return;
        }
    }
    if (!opponentsClaim(seatIndex, tile, out))
        nextTurn(seatIndex, out);
}

void GameTable::nextTurn(int afterIndex, Out& out)
{
    if (wallExhausted()) {
        endDrawn(out);
        return;
    }
    const int next = (afterIndex + 1) % SeatCount;
    giveDraw(next, drawFromHead(), out);
    beginTurn(next, out);
}

void GameTable::offer(int16_t word, Out& out, bool fourWinds)
{
    m_offer = word;
    m_fourWindsOffer = fourWinds;
    out.push_back(build(CmdOfferOperations)
                      .seat(seatBit(PlayerIndex))
                      .value(0, word)
                      .value(3, fourWinds ? FourWindsOffer : int16_t{0})
                      .byte(CountdownOffset, static_cast<uint8_t>(m_options.turnSeconds))
                      .frame());
}

void GameTable::onDiscard(const Frame& frame, Out& out)
{
    const TileCode tile = frame[FrameValues + 7];
    if (m_phase != Phase::Discard || frame[FrameValues + 6] != (DiscardTileFlag >> 8) || !IsTile(tile)
        || !removeTiles(PlayerIndex, tile, 1)) {
        note(QStringLiteral("discard of %1 refused").arg(tile, 2, 16, QLatin1Char('0')));
        return;
    }
    m_offer = 0;
    out.push_back(build(CmdDiscard).seat(seatBit(PlayerIndex)).value(3, tile).frame());
    afterDiscard(PlayerIndex, tile, out);
}

void GameTable::onOperation(const Frame& frame, Out& out)
{
    const int16_t op = static_cast<int16_t>(frame[FrameValues] << 8 | frame[FrameValues + 1]);
    const bool offered = op != 0 && (m_offer & op) == op;
    if (m_phase == Phase::Discard) {
        // The client passes before its time-out discard, offered or not.
        if (op == OpWin && offered)
            endWon(PlayerIndex, out);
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
        if (!opponentsClaim(m_discarder, tile, out))
            nextTurn(m_discarder, out);
        break;
    case OpPung:
        removeTiles(PlayerIndex, tile, 2);
        m_pungs[PlayerIndex].push_back(tile);
        out.push_back(build(CmdOperation)
                          .seat(seatBit(PlayerIndex))
                          .value(0, OpPung)
                          .value(1, tile)
                          .value(2, tile)
                          .value(3, tile)
                          .frame());
        m_phase = Phase::Discard;
        offer(0, out);
        break;
    case OpExposedKong:
        removeTiles(PlayerIndex, tile, 3);
        out.push_back(build(CmdOperation)
                          .seat(seatBit(PlayerIndex))
                          .value(0, OpExposedKong)
                          .value(1, tile)
                          .value(2, tile)
                          .value(3, tile)
                          .frame());
        replaceKong(out);
        break;
    case OpWin:
        m_concealed[PlayerIndex].push_back(tile);
        m_wonOnDiscard = true;
        endWon(PlayerIndex, out);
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
    const std::vector<TileCode> fours = heldFour(PlayerIndex);
    const bool winds = tile == FourWindsSetCode && marker == 0 && m_fourWindsOffer && holdsFourWinds(PlayerIndex);
    if (!winds
        && (marker != (ClaimTileFlag >> 8) || std::find(fours.begin(), fours.end(), tile) == fours.end())) {
        note(QStringLiteral("concealed kong of %1 refused").arg(tile, 2, 16, QLatin1Char('0')));
        return;
    }
    m_offer = 0;
    if (winds) {
        for (TileCode wind : Winds)
            removeTiles(PlayerIndex, wind, 1);
    } else {
        removeTiles(PlayerIndex, tile, CopiesPerTile);
    }
    out.push_back(build(CmdOperation)
                      .seat(seatBit(PlayerIndex))
                      .value(0, OpConcealedKong)
                      .value(1, tile)
                      .value(2, tile)
                      .value(3, tile)
                      .frame());
    replaceKong(out);
}

// One tile laid out: the fourth of an exposed pung, or a special tile alone.
// The client sends it in value(3), marked, and is shown it there.
void GameTable::oneTileKong(const Frame& frame, Out& out)
{
    const auto tile = static_cast<TileCode>(frame[FrameValues + 7]);
    const std::vector<TileCode> allowed = oneTileKongs(PlayerIndex);
    if (frame[FrameValues + 6] != (ClaimTileFlag >> 8)
        || std::find(allowed.begin(), allowed.end(), tile) == allowed.end()) {
        note(QStringLiteral("one-tile kong of %1 refused").arg(tile, 2, 16, QLatin1Char('0')));
        return;
    }
    m_offer = 0;
    removeTiles(PlayerIndex, tile, 1);
    auto& pungs = m_pungs[PlayerIndex];
    if (const auto pung = std::find(pungs.begin(), pungs.end(), tile); pung != pungs.end())
        pungs.erase(pung);
    out.push_back(build(CmdOperation).seat(seatBit(PlayerIndex)).value(0, OpOneTileKong).value(3, tile).frame());
    replaceKong(out);
}

void GameTable::replaceKong(Out& out)
{
    giveDraw(PlayerIndex, drawFromTail(), out);
    beginTurn(PlayerIndex, out);
}

void GameTable::onReady(const Frame& frame, Out& out)
{
    if (m_phase != Phase::Ready || frame[FrameValues + 7] != ReadyNotice)
        return;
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
    bool first = true;
    for (int index = 0; index < SeatCount; ++index) {
        if (index == PlayerIndex)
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
            out.push_back(reveal.frame());
        }
    }
}

void GameTable::endDrawn(Out& out)
{
    showdown(-1, out);
    for (int index = 0; index < SeatCount; ++index)
        out.push_back(build(CmdHandResult).seat(seatBit(index)).value(1, 1).frame());
    m_phase = Phase::Ready;
}

void GameTable::endWon(int winnerIndex, Out& out)
{
    out.push_back(build(CmdOperation).seat(seatBit(winnerIndex)).value(0, OpWin).frame());
    // After the win report, which lets the player turn the wall tiles over.
    showdown(winnerIndex, out);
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
}

QString GameTable::titleOf(int seatIndex)
{
    for (const Opponent& opponent : Opponents) {
        if (opponent.seatIndex == seatIndex)
            return QString::fromUtf8(opponent.title);
    }
    return QString::fromUtf16(OwnTitle);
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

void GameTable::note(const QString& line) const
{
    if (m_options.log)
        m_options.log(line);
}
