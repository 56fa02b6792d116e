#include "protocol/frame.h"
#include "protocol/frame_writer.h"
#include "table_server/game_table.h"
#include "table_server/game_table_server.h"

#include "tools/test_client.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace table_server_test;

// A whole hand on a loaded machine, the robots moving at once.
constexpr int HandMs = 30000;
constexpr int PollMs = 5;
constexpr int AccountOffset = 168;
constexpr int OwnBlockSeat = 15;

int Word(const Frame& frame, int index)
{
    return frame[FrameValues + 2 * index] << 8 | frame[FrameValues + 2 * index + 1];
}

QByteArray TextAt(const Frame& frame, int offset, int bytes)
{
    const auto* text = reinterpret_cast<const char*>(frame.data() + offset);
    return QByteArray(text, static_cast<int>(qstrnlen(text, static_cast<size_t>(bytes))));
}

// A raw client at the table: it logs in, keeps its hand from the deal and
// its own draws, discards its newest tile on its turn, passes every claim
// and answers a hand's end with its ready reply once.
class SeatedClient {
public:
    explicit SeatedClient(QByteArray name)
        : name(std::move(name))
    {
    }

    bool join(quint16 port)
    {
        if (!m_client.connectTo(port))
            return false;
        m_client.send(FrameWriter().command(CmdLogin).byte(14, 1).bytes(16, name).bytes(32, "secret").frame());
        return true;
    }

    // Takes what has come and answers it; false once the server has closed.
    void poll()
    {
        while (const std::optional<Frame> frame = m_client.receive(PollMs))
            take(*frame);
    }

    void leave() { m_client.close(); }
    void send(const Frame& frame) { m_client.send(frame); }

    int results() const { return count(CmdHandResult); }
    int count(int command) const
    {
        return static_cast<int>(std::count_if(received.begin(), received.end(),
                                              [command](const Frame& frame) { return frame[FrameCommandLow] == command; }));
    }
    std::vector<Frame> of(int command) const
    {
        std::vector<Frame> found;
        for (const Frame& frame : received) {
            if (frame[FrameCommandLow] == command)
                found.push_back(frame);
        }
        return found;
    }

    QByteArray name;
    int seatBit = 0;
    std::vector<TileCode> dealt;
    std::vector<TileCode> hand;
    std::vector<Frame> received;
    bool answerReady = false;
    int discardsSent = 0;

private:
    void take(const Frame& frame)
    {
        received.push_back(frame);
        switch (frame[FrameCommandLow]) {
        case CmdSeatName:
            if (TextAt(frame, FramePayload, 16) == name)
                seatBit = frame[FrameSeat];
            break;
        case CmdDeal:
            for (int k = 0; k < frame[FrameValues + 3]; ++k)
                dealt.push_back(static_cast<TileCode>(frame[16 + 2 * k] + 16 * frame[17 + 2 * k]));
            hand = dealt;
            break;
        case CmdDrawTile:
            if (frame[FrameSeat] == seatBit)
                hand.push_back(frame[FrameValues + 7]);
            break;
        case CmdOfferOperations:
            if (frame[FrameSeat] != seatBit)
                break;
            if (hand.size() % 3 == 2) {
                const TileCode tile = hand.back();
                hand.pop_back();
                ++discardsSent;
                send(FrameWriter().command(CmdDiscard).seat(seatBit).value(3, DiscardTileFlag | tile).frame());
            } else {
                send(FrameWriter().command(CmdOperation).seat(seatBit).value(0, 1).frame());
            }
            break;
        case CmdHandResult:
            if (answerReady && results() % 4 == 0)
                send(FrameWriter().command(CmdContinue).seat(seatBit).value(3, 1).frame());
            break;
        default:
            break;
        }
    }

    TestClient m_client;
};

using Clients = std::vector<std::unique_ptr<SeatedClient>>;

// Polls every client until each holds done(client) or time runs out.
template <typename Done>
bool PlayUntil(Clients& clients, Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < HandMs) {
        for (auto& client : clients)
            client->poll();
        if (std::all_of(clients.begin(), clients.end(), [&](const auto& client) { return done(*client); }))
            return true;
    }
    return false;
}

Clients Seat(GameTableServer& server, int players)
{
    Clients clients;
    for (int k = 1; k <= players; ++k) {
        clients.push_back(std::make_unique<SeatedClient>(QByteArray("player") + QByteArray::number(k)));
        EXPECT_TRUE(clients.back()->join(server.port()));
    }
    return clients;
}

GameOptions Players(int players, uint32_t seed)
{
    GameOptions options;
    options.seed = seed;
    options.players = players;
    return options;
}

std::vector<int> DiscardSequence(const SeatedClient& client)
{
    std::vector<int> discards;
    for (const Frame& frame : client.of(CmdDiscard))
        discards.push_back(frame[FrameSeat] << 8 | Word(frame, 3));
    return discards;
}

class GamePlayers : public testing::TestWithParam<int> { };

// Each client sits at its own seat under its own name, is dealt and shown
// only its own tiles, is asked only about its own moves, and every client
// sees the same discards to the hand's end, the robots playing the rest.
TEST_P(GamePlayers, EveryClientPlaysItsOwnSeatOfOneHand)
{
    const int players = GetParam();
    GameTableServer server(Players(players, 5));
    ASSERT_TRUE(server.start());
    Clients clients = Seat(server, players);
    ASSERT_TRUE(PlayUntil(clients, [](const SeatedClient& client) { return client.results() >= 4; }))
        << "every client sees the hand's results";

    const std::array<int, 4> seatBits = {4, 8, 1, 2};
    std::vector<int> dealtCounts;
    for (int k = 0; k < players; ++k) {
        SeatedClient& client = *clients[static_cast<size_t>(k)];
        SCOPED_TRACE(client.name.toStdString());
        EXPECT_EQ(client.seatBit, seatBits[static_cast<size_t>(k)]) << "seats are taken in the order clients come";
        ASSERT_EQ(client.count(CmdLogin), 1);
        ASSERT_EQ(client.count(CmdSeatName), 4);
        ASSERT_EQ(client.dealt.size(), 12u) << "one deal: its own twelve";
        EXPECT_EQ(client.count(CmdDeal), 1);
        // Seat names: every player's account, the robots' elsewhere.
        for (const Frame& seat : client.of(CmdSeatName)) {
            const QByteArray named = TextAt(seat, FramePayload, 16);
            const auto index = static_cast<size_t>(std::find(seatBits.begin(), seatBits.end(), seat[FrameSeat]) - seatBits.begin());
            if (index < static_cast<size_t>(players))
                EXPECT_EQ(named, clients[index]->name);
            else
                EXPECT_FALSE(named.isEmpty());
        }
        const std::vector<Frame> blocks = client.of(CmdPlayerJoin);
        ASSERT_EQ(blocks.size(), 4u);
        EXPECT_EQ(blocks[0][FrameSeat], OwnBlockSeat);
        EXPECT_EQ(TextAt(blocks[0], AccountOffset, 16), client.name) << "its own block comes first";
        for (const Frame& draw : client.of(CmdDrawTile)) {
            if (draw[FrameSeat] != client.seatBit)
                EXPECT_EQ(Word(draw, 3), 0) << "another seat's draw is hidden";
            else
                EXPECT_NE(Word(draw, 3), 0);
        }
        for (const Frame& offer : client.of(CmdOfferOperations))
            EXPECT_EQ(offer[FrameSeat], client.seatBit) << "offers go to their seat only";
        // Its showdown shows every other seat's tiles, never its own.
        for (const Frame& reveal : client.of(CmdRevealTiles))
            EXPECT_NE(reveal[FrameSeat], client.seatBit);
        EXPECT_EQ(DiscardSequence(client), DiscardSequence(*clients[0])) << "the same discards";
        EXPECT_EQ(client.of(CmdHandResult).size(), 4u);
        EXPECT_GT(client.count(CmdDiscard), 0);
    }
    // The players' own discards are among those all of them saw.
    for (int k = 0; k < players; ++k) {
        const std::vector<int> discards = DiscardSequence(*clients[static_cast<size_t>(k)]);
        EXPECT_TRUE(std::any_of(discards.begin(), discards.end(),
                                [&](int discard) { return discard >> 8 == clients[static_cast<size_t>(k)]->seatBit; }))
            << "seat " << clients[static_cast<size_t>(k)]->seatBit << " played its turns";
    }
    // No two players were dealt the same tiles.
    for (int a = 0; a < players; ++a) {
        for (int b = a + 1; b < players; ++b)
            EXPECT_NE(clients[static_cast<size_t>(a)]->dealt, clients[static_cast<size_t>(b)]->dealt);
    }
}

INSTANTIATE_TEST_SUITE_P(TwoAndFour, GamePlayers, testing::Values(2, 4));

// The hand waits until every player is in, and a fifth client is turned away.
TEST(GamePlayersSeating, TheHandStartsOnlyWhenAllPlayersHaveLoggedIn)
{
    GameTableServer server(Players(2, 5));
    ASSERT_TRUE(server.start());
    SeatedClient first("player1");
    ASSERT_TRUE(first.join(server.port()));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300)
        first.poll();
    EXPECT_EQ(first.count(CmdLogin), 1) << "its login is answered at once";
    EXPECT_EQ(first.count(CmdHandStart), 0) << "no hand before the second player";

    SeatedClient second("player2");
    ASSERT_TRUE(second.join(server.port()));
    SeatedClient third("player3");
    ASSERT_TRUE(third.join(server.port()));
    while (clock.elapsed() < 600 || first.count(CmdHandStart) == 0) {
        first.poll();
        second.poll();
        third.poll();
        if (clock.elapsed() > HandMs)
            break;
    }
    EXPECT_EQ(first.count(CmdHandStart), 1);
    EXPECT_EQ(second.count(CmdHandStart), 1);
    EXPECT_TRUE(third.received.empty()) << "the table is full";
}

// A player who goes mid-hand leaves its seat to the robots: the other
// player's hand goes on to its end, and the next hand waits for nobody
// but those still there.
TEST(GamePlayersSeating, APlayerWhoLeavesMidHandIsReplacedByARobot)
{
    GameTableServer server(Players(2, 5));
    ASSERT_TRUE(server.start());
    Clients clients = Seat(server, 2);
    clients[0]->answerReady = true;
    ASSERT_TRUE(PlayUntil(clients, [](const SeatedClient& client) { return client.count(CmdDiscard) >= 3; }));
    const int leaverDiscards = clients[1]->discardsSent;
    clients[1]->leave();
    Clients stays;
    stays.push_back(std::move(clients[0]));
    ASSERT_TRUE(PlayUntil(stays, [](const SeatedClient& client) { return client.count(CmdHandStart) >= 2; }))
        << "the hand ends and the next one starts for the player who stayed";
    const std::vector<Frame> firstHand(stays[0]->received.begin(),
                                       std::find_if(stays[0]->received.begin(), stays[0]->received.end(),
                                                    [](const Frame& frame) { return frame[FrameCommandLow] == CmdContinue; }));
    const auto seatEight = std::count_if(firstHand.begin(), firstHand.end(), [](const Frame& frame) {
        return frame[FrameCommandLow] == CmdDiscard && frame[FrameSeat] == 8;
    });
    EXPECT_GT(seatEight, leaverDiscards) << "the robots discard for the seat that emptied";
}

// What the second player says and throws reaches every player, as from
// its seat: a chat line as it came, a prop with the sender's seat bit.
TEST(GamePlayersSeating, TheSecondPlayersChatAndPropsReachEveryPlayer)
{
    GameOptions options = Players(2, 5);
    options.turnSeconds = 60;
    GameTableServer server(options);
    ASSERT_TRUE(server.start());
    Clients clients = Seat(server, 2);
    ASSERT_TRUE(PlayUntil(clients, [](const SeatedClient& client) { return client.count(CmdWildTile) == 1; }));

    const Frame chat = FrameWriter().command(CmdChat).seat(8).text(16, QStringLiteral("player2说道: 你好")).frame();
    const Frame prop = FrameWriter().command(CmdPropCommand).seat(8).value(0, 1).value(1, 2).value(2, 4).value(3, 4).frame();
    clients[1]->send(chat);
    clients[1]->send(prop);
    ASSERT_TRUE(PlayUntil(clients, [](const SeatedClient& client) {
        return client.count(CmdChat) == 1 && client.count(CmdPropRelay) == 1;
    }));
    for (const auto& client : clients) {
        SCOPED_TRACE(client->name.toStdString());
        EXPECT_EQ(Bytes(client->of(CmdChat).front()), Bytes(chat));
        const Frame relayed = client->of(CmdPropRelay).front();
        EXPECT_EQ(relayed[FrameSeat], 8);
        EXPECT_EQ(Word(relayed, 1), 2) << "the egg";
        EXPECT_EQ(Word(relayed, 2), 4) << "thrown at seat bit 4";
        EXPECT_EQ(Word(relayed, 3), 8) << "by seat bit 8, whatever the frame said";
    }
}

} // namespace
