/*
 * Tests StartOfHand::SeatPlayers, which seats a watched table from up to four player-information
 * frames. The frame whose user id equals Detail[0].UserId gives the watched player and that
 * player's seat bit. Each other frame's seat bit places its player at a seat relative to the
 * watched one, and the dealer bit with the two dice picks the dealing seat and the wall's head and
 * tail. The tests also check the seat labels, portraits, compass and board calls that the seating
 * drives. They check that frames with no usable seat, or no frame of the watched player, leave the
 * table as it was.
 */
#include "table/spectator_seating.h"

#include "table/seat_record.h"
#include "table/wall_geometry.h"
#include "table_units.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Detail[].UserId is a double, so the watched id is one too.
constexpr double WatchedId = 1001;

// One frame's worth of seating data; the account and face id default to empty text.
struct Player {
    uint8_t seatByte;
    uint64_t userId;
    const char* account = "";
    const char* faceId = "";
};

// A player-information frame with the fields the seating shows.
Frame PlayerFrame(const Player& p)
{
    Frame frame{};
    frame[FrameCommandLow] = 20;
    frame[FrameSeat] = p.seatByte;
    auto put = [&frame](int offset, const QByteArray& bytes) {
        for (int i = 0; i < bytes.size(); ++i)
            frame.at(offset + i) = static_cast<uint8_t>(bytes[i]);
    };
    put(168, p.account);
    put(48, p.faceId);
    // The name field gets the account in upper case, so a shown name (A) can be told apart from
    // its account (a).
    put(16, QByteArray(p.account).toUpper());
    // The user id is written little-endian into the eight bytes from offset 226.
    for (int i = 0; i < 8; ++i)
        frame[226 + i] = static_cast<uint8_t>(p.userId >> (8 * i));
    return frame;
}

SpectatorSeating::PlayerFrames Frames(std::initializer_list<Player> players)
{
    // Rows past the given players stay blank frames.
    SpectatorSeating::PlayerFrames frames{};
    std::size_t row = 0;
    for (const Player& p : players)
        frames[row++] = PlayerFrame(p);
    return frames;
}

class SpectatorSeatingTest : public ::testing::Test {
protected:
    SpectatorSeatingTest() { table.Detail[0].UserId = WatchedId; }

    std::array<uint8_t, 4> Seats() const
    {
        return {table.custom[0].Seat, table.custom[1].Seat, table.custom[2].Seat, table.custom[3].Seat};
    }
    std::array<double, 4> UserIds() const
    {
        return {table.Detail[0].UserId, table.Detail[1].UserId, table.Detail[2].UserId, table.Detail[3].UserId};
    }

    TableUnits units;
    MainForm& form = units.world.form;
    TableState& table = units.world.state.table;
    StartOfHand& startOfHand = units.startOfHand;
};

TEST_F(SpectatorSeatingTest, OthersSitAroundTheWatchedPlayerBySeatBit)
{
    struct Case {
        uint8_t watchedBit;
        std::array<uint8_t, 4> others;        // seat bits of players 1002, 1003, 1004
        std::array<uint8_t, 4> seats;         // expected seat bit at relative seats 0..3
        std::array<double, 4> ids;            // expected user id at relative seats 0..3
    };
    // With watched bit b at relative seat 0, each next relative seat holds the bit shifted right
    // by one, with 1 wrapping to 8: watched 1 gives 1, 8, 4, 2 and watched 8 gives 8, 4, 2, 1.
    // Only the low four bits count, so 0x21, 0xF4, 0x48 and 0x12 act as 1, 4, 8 and 2.
    const Case cases[] = {
        {1, {4, 8, 2}, {1, 8, 4, 2}, {1001, 1003, 1002, 1004}},
        {8, {1, 4, 2}, {8, 4, 2, 1}, {1001, 1003, 1004, 1002}},
        // The upper bits of the seat byte are not part of the seat.
        {0x21, {0xF4, 0x48, 0x12}, {1, 8, 4, 2}, {1001, 1003, 1002, 1004}},
    };
    for (const Case& c : cases) {
        table = TableState{};
        table.Detail[0].UserId = WatchedId;
        // The watched player arrives second.
        startOfHand.SeatPlayers(Frames({{c.others[0], 1002, "b"}, {c.watchedBit, 1001, "a"}, {c.others[1], 1003, "c"},
                                        {c.others[2], 1004, "d"}}),
                                0, {1, 1});
        EXPECT_EQ(Seats(), c.seats) << int(c.watchedBit);
        EXPECT_EQ(UserIds(), c.ids) << int(c.watchedBit);
        // The seat record keeps the account bytes, and the detail keeps the upper-cased name.
        EXPECT_EQ(table.custom[0].Name, QByteArray("a"));
        EXPECT_EQ(table.Detail[0].username, QStringLiteral("A"));
    }
}

// The watched table's names and portraits reach both boards and the
// seats' record for the sheets.
TEST_F(SpectatorSeatingTest, TheBoardsShowTheSeatedPlayers)
{
    table.Detail[0].UserId = WatchedId;
    units.world.journal.clear();
    startOfHand.SeatPlayers(Frames({{1, 1001, "a", "m2"}, {2, 1002, "b", "w3"}, {4, 1003, "c"}, {8, 1004, "d"}}), 0,
                            {1, 1});
    const QStringList boards = units.world.journal.filter(QStringLiteral("Seat "));
    // Each seat goes to the score board and then to the history, with its name and portrait index:
    // m2 gives 1, w3 gives 12 and an empty face id gives 0.
    EXPECT_EQ(boards, (QStringList{"ShowScoreBoardSeat 0 A 1", "ShowHistorySeat 0 A 1", "ShowScoreBoardSeat 1 D 0",
                                   "ShowHistorySeat 1 D 0", "ShowScoreBoardSeat 2 C 0", "ShowHistorySeat 2 C 0",
                                   "ShowScoreBoardSeat 3 B 12", "ShowHistorySeat 3 B 12"}));
    EXPECT_EQ(table.ScoreSeatInfo[3].Name, QStringLiteral("B"));
    EXPECT_EQ(table.ScoreSeatInfo[3].PicIndex, QStringLiteral("12"));
}

TEST_F(SpectatorSeatingTest, DealerAndWallEndsFromTheDice)
{
    struct Case {
        uint8_t dealerBit;
        std::array<int16_t, 2> dice;
        int dealer;  // relative seat
        int16_t head, tail;
    };
    // Watched bit 1: 8 left, 4 top, 2 right. A die outside 1..6 counts as 1.
    const Case cases[] = {
        {1, {3, 4}, 0, 82, 80},
        {2, {6, 6}, 3, 92, 90},
        {4, {1, 1}, 2, 72, 70},
        {8, {5, 2}, 1, 48, 46},
        {1, {1, 1}, 0, 4, 2},
        {1, {0, 7}, 0, 4, 2},
        {1, {-5, 300}, 0, 4, 2},
    };
    // The tail is two positions before the head in every case, and only the dealer's relative seat
    // gets IsDealer -1; dealer bit 2 lies at relative seat 3, as in the first seating case.
    for (const Case& c : cases) {
        table = TableState{};
        table.Detail[0].UserId = WatchedId;
        startOfHand.SeatPlayers(Frames({{1, 1001}, {2, 1002}, {4, 1003}, {8, 1004}}), c.dealerBit, c.dice);
        EXPECT_EQ(table.WallHead, c.head) << int(c.dealerBit) << " " << c.dice[0] << " " << c.dice[1];
        EXPECT_EQ(table.WallTail, c.tail) << int(c.dealerBit);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(table.custom[seat].IsDealer, seat == c.dealer ? -1 : 0) << seat;
    }
}

TEST(WallStart, StaysOnAnUpperTileOfTheWallForAnyDiceAndSeat)
{
    for (int dealer = -4; dealer < 8; ++dealer) {
        for (int d0 = -3; d0 < 20; ++d0) {
            for (int d1 = -3; d1 < 20; ++d1) {
                // Every dealer and dice value, in range or not, yields an even head in 0..135, and
                // the tail is the head less two modulo 136, so head 0 wraps to tail 134.
                const int16_t head = WallHeadFor(dealer, static_cast<int16_t>(d0), static_cast<int16_t>(d1));
                ASSERT_GE(head, 0);
                ASSERT_LT(head, 136);
                ASSERT_EQ(head % 2, 0);
                ASSERT_EQ(WallTailFor(head), (head + 134) % 136);
            }
        }
    }
    EXPECT_EQ(WallTailFor(0), 134);
}

TEST_F(SpectatorSeatingTest, NoFrameOfTheWatchedPlayerChangesNoSeat)
{
    table.custom[1].Seat = 8;
    table.custom[1].Name = "old";
    table.Detail[1].username = QStringLiteral("old");
    table.Detail[1].ucoin = 5;
    table.WallHead = 55;
    table.WallTail = 53;
    const TableState before = table;
    // No frame carries 1001, so the seats, names, user ids and wall ends stay as they were set
    // above, and the compass stays hidden.
    startOfHand.SeatPlayers(Frames({{1, 2001}, {2, 1002}, {4, 1003}, {8, 1004}}), 2, {3, 4});
    EXPECT_EQ(Seats(), (std::array<uint8_t, 4>{0, 8, 0, 0}));
    EXPECT_EQ(table.custom[1].Name, QByteArray("old"));
    EXPECT_EQ(UserIds(), (std::array<double, 4>{WatchedId, 0, 0, 0}));
    EXPECT_EQ(table.WallHead, 55) << "no seat carries the dealer's bit";
    EXPECT_EQ(table.WallTail, 53);
    EXPECT_FALSE(form.table.ZhiNan->isVisibleTo(&form));
    // The labels show the records as they were.
    EXPECT_EQ(form.seats.Nid[1]->text(), QStringLiteral("[] old"));
    EXPECT_EQ(form.seats.Cash[1]->text(), QStringLiteral("5金币"));
}

TEST_F(SpectatorSeatingTest, FramesWithoutASeatAreLeftOut)
{
    // The watched player's own frame names no single seat: nothing is seated.
    startOfHand.SeatPlayers(Frames({{3, 1001}, {2, 1002}, {4, 1003}, {8, 1004}}), 2, {3, 4});
    EXPECT_EQ(Seats(), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(UserIds(), (std::array<double, 4>{WatchedId, 0, 0, 0}));

    // A later frame with the watched id and a seat is used; rows without a
    // seat, or with a blank frame, are skipped.
    startOfHand.SeatPlayers(Frames({{0, 1001}, {1, 1001, "a"}, {0, 1003}, {8, 1004}}), 1, {3, 4});
    // Row 0 has the watched id but seat 0, and row 2 has seat 0, so the watched player sits at bit
    // 1 and 1004 at relative seat 1. Dealer bit 1 with dice 3 and 4 gives head 82, as in the dice
    // cases.
    EXPECT_EQ(Seats(), (std::array<uint8_t, 4>{1, 8, 0, 0}));
    EXPECT_EQ(UserIds(), (std::array<double, 4>{WatchedId, 1004, 0, 0}));
    EXPECT_EQ(table.WallHead, 82);

    startOfHand.SeatPlayers(SpectatorSeating::PlayerFrames{}, 0, {0, 0});
    // An all-blank set of frames changes nothing.
    EXPECT_EQ(Seats(), (std::array<uint8_t, 4>{1, 8, 0, 0}));
}

TEST_F(SpectatorSeatingTest, SeatLabelsPortraitsAndCompass)
{
    // The watched player's own frame gets a show id, a level title and a coin count.
    Frame own = PlayerFrame({4, 1001, "a", "w3"});
    const QByteArray showId("\xB0\xA1\xB0\xA2");           // 啊阿
    const QByteArray level("\xC8\xB8\xCA\xA5");            // 雀圣
    for (int i = 0; i < 4; ++i) {
        own[184 + i] = static_cast<uint8_t>(showId[i]);
        own[112 + i] = static_cast<uint8_t>(level[i]);
    }
    own[96] = 0xE0;  // 12000 coins
    own[97] = 0x2E;
    // The watched player is in row 1 with seat bit 4; dealer bit 4 is the watched seat, so seat 0
    // deals.
    startOfHand.SeatPlayers({PlayerFrame({8, 1002, "b", "m25"}), own, PlayerFrame({1, 1003, "c", "x1"}),
                             PlayerFrame({2, 1004, "d", "m10"})},
                            4, {2, 2});

    EXPECT_EQ(form.seats.Nid[0]->text(), QStringLiteral("[啊阿] A"));
    EXPECT_EQ(form.seats.Cash[0]->text(), QStringLiteral("12000金币"));
    EXPECT_EQ(form.seats.Level[0]->text(), QStringLiteral("雀圣"));
    EXPECT_EQ(form.seats.Nid[2]->text(), QStringLiteral("[] C"));
    EXPECT_EQ(form.seats.Cash[2]->text(), QStringLiteral("0金币"));
    // Watched bit 4: 8 right, 1 top, 2 left. Portraits: "w3" 12, "m10" 9,
    // "x1" 0, "m25" out of range 0.
    const int ids[4] = {403, 200, 191, 191};
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(form.seats.Tou[seat]->resourceId(), ids[seat]) << seat;
    EXPECT_TRUE(form.table.ZhiNan->isVisibleTo(&form));
    // Compass picture 128 matches seat bit 4, as in the compass test of the animations.
    EXPECT_EQ(form.table.ZhiNan->resourceId(), 128);
    EXPECT_EQ(table.custom[0].IsDealer, -1);
}

} // namespace
