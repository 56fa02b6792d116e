#include "prop_plugin/prop_payload.h"
#include "protocol/frame.h"
#include "protocol/frame_codec.h"
#include "protocol/frame_writer.h"
#include "protocol/tiles.h"
#include "table_server/game_table_server.h"

#include "tools/test_client.h"

#include "doubles/frame_bytes.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using namespace table_server_test;
using namespace prop_payload;

constexpr int OwnSeatBit = 4;
constexpr int HandsOfResults = 4;
// Seed 216: the first hand is drawn, the second won by seat bit 2 on its 50th frame.
constexpr uint32_t DrawnThenWonSeed = 216;

struct ServerLog {
    GameOptions Options(uint32_t seed, bool props)
    {
        GameOptions options;
        options.seed = seed;
        options.props = props;
        options.log = [this](const QString& line) {
            QMutexLocker lock(&mutex);
            lines << line;
        };
        return options;
    }
    QStringList Lines()
    {
        QMutexLocker lock(&mutex);
        return lines;
    }
    QMutex mutex;
    QStringList lines;
};

int Word(const Frame& frame, int index)
{
    return frame[FrameValues + 2 * index] << 8 | frame[FrameValues + 2 * index + 1];
}

Frame PropCommand(int16_t kind, int16_t prop, int16_t target, int16_t user)
{
    return FrameWriter()
        .command(CmdPropCommand)
        .seat(OwnSeatBit)
        .value(0, kind)
        .value(1, prop)
        .value(2, target)
        .value(3, user)
        .stamp({0x5a, 0x01})
        .frame();
}

// The player's seat played as simply as a client that lets its time run
// out: it discards its newest tile when it holds one too many and passes
// every other offer.
class SocketPlayer {
public:
    explicit SocketPlayer(TestClient& client)
        : m_client(client)
    {
    }

    // What the server sent until a hand's last result frame (or the last
    // frame before the server fell silent).
    std::vector<Frame> playHand()
    {
        std::vector<Frame> received;
        int results = 0;
        int details = 0;
        while (std::optional<Frame> frame = m_client.receive()) {
            received.push_back(*frame);
            const bool own = (*frame)[FrameSeat] == OwnSeatBit;
            switch ((*frame)[FrameCommandLow]) {
            case CmdDeal:
                for (int k = 0; k < (*frame)[FrameValues + 3]; ++k)
                    m_hand.push_back(static_cast<TileCode>((*frame)[16 + 2 * k] + 16 * (*frame)[17 + 2 * k]));
                break;
            case CmdDrawTile:
                if (own)
                    m_hand.push_back((*frame)[FrameValues + 7]);
                break;
            case CmdOfferOperations:
                if (own)
                    answerOffer();
                break;
            case CmdHandResult:
                ++results;
                break;
            case CmdScoreDetail:
                ++details;
                break;
            default:
                break;
            }
            const bool won = std::any_of(received.begin(), received.end(), [](const Frame& f) {
                return f[FrameCommandLow] == CmdHandResult && f[24] == 1;
            });
            if ((!won && results == HandsOfResults) || details == HandsOfResults)
                break;
        }
        m_hand.clear();
        return received;
    }

private:
    void answerOffer()
    {
        if (m_hand.size() % 3 != 2) {
            m_client.send(FrameWriter().command(CmdOperation).seat(OwnSeatBit).value(0, 1).frame());
            return;
        }
        const TileCode tile = m_hand.back();
        m_hand.pop_back();
        m_client.send(FrameWriter().command(CmdDiscard).seat(OwnSeatBit).value(3, DiscardTileFlag | tile).frame());
    }

    TestClient& m_client;
    std::vector<TileCode> m_hand;
};

Frame Login()
{
    return BuildLoginFrame(u"player1", u"secret").value();
}

Frame ReadyReply()
{
    return FrameWriter().command(CmdContinue).seat(OwnSeatBit).value(3, 1).frame();
}

std::vector<Frame> Of(const std::vector<Frame>& frames, int command)
{
    std::vector<Frame> found;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(found),
                 [command](const Frame& frame) { return frame[FrameCommandLow] == command; });
    return found;
}

size_t FirstOf(const std::vector<Frame>& frames, int command)
{
    const auto found = std::find_if(frames.begin(), frames.end(),
                                    [command](const Frame& frame) { return frame[FrameCommandLow] == command; });
    return static_cast<size_t>(found - frames.begin());
}

// The first two hands of the game as the player's client receives them.
std::vector<std::vector<Frame>> PlayTwoHands(bool props)
{
    ServerLog log;
    GameTableServer server(log.Options(DrawnThenWonSeed, props));
    if (!server.start())
        return {};
    TestClient client;
    if (!client.connectTo(server.port()))
        return {};
    SocketPlayer player(client);
    client.send(Login());
    std::vector<std::vector<Frame>> hands;
    hands.push_back(player.playHand());
    client.send(ReadyReply());
    hands.push_back(player.playHand());
    return hands;
}

// A prop used on a seat reaches the player's client as the table's word that
// the player used it, whoever the frame claimed had; what is not a prop use
// on a seated player is passed over without a word and the game goes on.
TEST(GameTableProps, APropUseComesBackToThePlayerFromItsSeatAndAnythingElseIsIgnored)
{
    ServerLog log;
    GameTableServer server(log.Options(17, false));
    ASSERT_TRUE(server.start());
    TestClient client;
    ASSERT_TRUE(client.connectTo(server.port()));
    // Nobody is seated before the login.
    client.send(PropCommand(PropUse, Flowers, 1, OwnSeatBit));
    client.send(Login());
    std::optional<Frame> frame = client.receive();
    ASSERT_TRUE(frame);
    EXPECT_EQ((*frame)[FrameCommandLow], CmdLogin);
    std::vector<Frame> login = {*frame};
    while ((frame = client.receive())) {
        login.push_back(*frame);
        if ((*frame)[FrameCommandLow] == CmdOfferOperations && (*frame)[FrameSeat] == OwnSeatBit)
            break;
    }
    ASSERT_TRUE(frame) << "the player's first turn";
    // Each player's information lets the client load the props plug-in.
    const std::vector<Frame> players = Of(login, CmdPlayerJoin);
    ASSERT_EQ(players.size(), 4u);
    for (const Frame& player : players) {
        EXPECT_EQ(player[255], 0) << "props allowed, seat " << int(player[FrameSeat]);
        EXPECT_NE(player[96] | player[97] | player[98] | player[99], 0) << "coins, seat " << int(player[FrameSeat]);
    }

    const Frame refused[] = {
        PropCommand(0, Flowers, 1, OwnSeatBit),
        PropCommand(2, Flowers, 1, OwnSeatBit),
        PropCommand(-1, Flowers, 1, OwnSeatBit),
        PropCommand(PropUse, 0, 1, OwnSeatBit),
        PropCommand(PropUse, LastProp + 1, 1, OwnSeatBit),
        PropCommand(PropUse, -1, 1, OwnSeatBit),
        PropCommand(PropUse, Egg, 0, OwnSeatBit),
        PropCommand(PropUse, Egg, 3, OwnSeatBit),
        PropCommand(PropUse, Egg, 16, OwnSeatBit),
        PropCommand(PropUse, Egg, -1, OwnSeatBit),
    };
    for (const Frame& use : refused)
        client.send(use);
    // Frames are answered in order: what came for the refused ones comes first.
    const std::vector<Frame> accepted = {PropCommand(PropUse, Flowers, 1, 1), PropCommand(PropUse, Applause, 8, 0),
                                         PropCommand(PropUse, Egg, OwnSeatBit, OwnSeatBit)};
    for (const Frame& use : accepted) {
        client.send(use);
        const std::optional<Frame> relay = client.receive();
        ASSERT_TRUE(relay);
        EXPECT_EQ(NonzeroBytes(*relay), (FrameBytes{{3, CmdPropRelay},
                                                    {6, OwnSeatBit},
                                                    {9, PropUse},
                                                    {11, use[11]},
                                                    {13, use[13]},
                                                    {15, OwnSeatBit},
                                                    {260, 0x12},
                                                    {261, 0x34}}));
    }
    EXPECT_EQ(log.Lines().filter(QStringLiteral("ignored")).size(), 11) << log.Lines().join('\n').toStdString();

    // The player's turn still waits for its discard.
    const TileCode tile = login[FirstOf(login, CmdDeal)][16] + 16 * login[FirstOf(login, CmdDeal)][17];
    client.send(FrameWriter().command(CmdDiscard).seat(OwnSeatBit).value(3, DiscardTileFlag | tile).frame());
    const std::optional<Frame> echoed = client.receive();
    ASSERT_TRUE(echoed);
    EXPECT_EQ((*echoed)[FrameCommandLow], CmdDiscard);
    EXPECT_EQ((*echoed)[FrameSeat], OwnSeatBit);
    EXPECT_EQ(Word(*echoed, 3), tile);
}

// With props on, every hand's results are preceded by what each seat won:
// 30 coins each for a drawn hand, and for a won one the winner's 50 coins
// and two of the hand's prop (an egg in the second hand), 10 to the rest.
// Otherwise the hands are the same, and without props there is no such frame.
TEST(GameTableProps, WithPropsOnTheRewardsComeBeforeEachHandsResults)
{
    const std::vector<std::vector<Frame>> withProps = PlayTwoHands(true);
    const std::vector<std::vector<Frame>> without = PlayTwoHands(false);
    ASSERT_EQ(withProps.size(), 2u);
    ASSERT_EQ(without.size(), 2u);

    const FrameBytes drawn = {{3, CmdPropResult}, {9, HandRewards}, {19, 30}, {27, 30}, {35, 30}, {43, 30},
                              {260, 0x12}, {261, 0x34}};
    const FrameBytes won = {{3, CmdPropResult}, {9, HandRewards}, {19, 10}, {27, 50}, {29, Egg}, {31, 2},
                            {35, 10}, {43, 10}, {260, 0x12}, {261, 0x34}};
    const FrameBytes expected[] = {drawn, won};
    for (size_t hand = 0; hand < 2; ++hand) {
        const std::vector<Frame>& frames = withProps[hand];
        ASSERT_EQ(Of(frames, CmdPropResult).size(), 1u) << "hand " << hand + 1;
        const size_t rewards = FirstOf(frames, CmdPropResult);
        EXPECT_EQ(NonzeroBytes(frames[rewards]), expected[hand]) << "hand " << hand + 1;
        EXPECT_EQ(rewards + 1, FirstOf(frames, CmdHandResult)) << "hand " << hand + 1;

        EXPECT_TRUE(Of(without[hand], CmdPropResult).empty()) << "hand " << hand + 1;
        std::vector<Frame> rest = frames;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(rewards));
        EXPECT_TRUE(rest == without[hand]) << "hand " << hand + 1;
    }
    // The second hand was won by seat bit 2.
    EXPECT_EQ(Of(withProps[1], CmdScoreDetail).size(), 4u);
    EXPECT_EQ(withProps[1][FirstOf(withProps[1], CmdHandResult)][FrameSeat], 2);
    EXPECT_TRUE(Of(withProps[0], CmdScoreDetail).empty());
}

} // namespace
