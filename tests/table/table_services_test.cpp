/*
 * Tests the table services seam over a fully wired set of table units. They cover which seat bit
 * counts as the player's own, how seating the own player and forgetting a seat name change the
 * seat records, which player detail fields a clear keeps, that each layout or reset request
 * reaches exactly one unit, and how switching the voice language rewrites and restores each seat's
 * voice. Every test writes the shared table state directly, calls the seam, then reads the same
 * state back, so the expectations pin down exactly what the seam writes.
 */
#include "table/table_services.h"

#include "protocol/run_time_error.h"
#include "table/seat_record.h"
#include "table_units.h"

#include <gtest/gtest.h>

namespace {

// Each test gets fresh units; services and table are references into them, so units must stay
// declared first, because members are initialized in declaration order.
class TableServicesTest : public ::testing::Test {
protected:
    TableUnits units;
    TableSeam& services = units.services;
    TableState& table = units.world.state.table;
};

TEST_F(TableServicesTest, OwnSeatBitIsTheBottomSeatBit)
{
    // Fresh units leave custom[0].Seat at 0; after seats 0 and 1 get 4 and 8 the result is 4, so
    // only the bottom seat's record is read.
    EXPECT_EQ(services.OwnSeatBit(), 0);
    table.custom[0].Seat = 4;
    table.custom[1].Seat = 8;
    EXPECT_EQ(services.OwnSeatBit(), 4);
}

TEST(TableServices, SeatingThePlayerNamesTheBottomSeatAndForgetsItsBit)
{
    struct Case {
        bool spectator;
        double expectedUserId;
    };
    // A player's own user id comes later from the server: the launch line's
    // watched id is only taken by a spectator.
    for (const Case& c : {Case{false, 0}, Case{true, 123456789}}) {
        SCOPED_TRACE(c.spectator);
        // Fresh units per case, so the player case's writes cannot carry into the spectator case.
        TableUnits units;
        TableState& table = units.world.state.table;
        // A nonzero bit is preset so the test can see SeatOwnPlayer set it back to 0.
        table.custom[0].Seat = 2;
        units.services.SeatOwnPlayer(QByteArray("\xd5\xc5\xc8\xfd", 4), c.spectator, 123456789);
        EXPECT_EQ(table.custom[0].Name, QByteArray("\xd5\xc5\xc8\xfd", 4));
        EXPECT_EQ(table.custom[0].Seat, 0);
        EXPECT_EQ(units.services.OwnSeatBit(), 0);
        EXPECT_EQ(table.Detail[0].UserId, c.expectedUserId);
        // Seats 1 to 3 must stay untouched: empty names and zero user ids in both cases.
        for (int seat = 1; seat < 4; ++seat) {
            EXPECT_TRUE(table.custom[seat].Name.isEmpty());
            EXPECT_EQ(table.Detail[seat].UserId, 0);
        }
    }
}

TEST_F(TableServicesTest, ForgetSeatNameTakesOnlySeatsZeroToThree)
{
    for (int seat = 0; seat < 4; ++seat)
        table.custom[seat].Name = QByteArray("p") + QByteArray::number(seat);
    // Clearing one middle seat must leave its neighbours' names in place.
    services.ForgetSeatName(2);
    EXPECT_TRUE(table.custom[2].Name.isEmpty());
    EXPECT_EQ(table.custom[1].Name, "p1");
    EXPECT_EQ(table.custom[3].Name, "p3");
    services.ForgetSeatName(0);
    services.ForgetSeatName(3);
    EXPECT_TRUE(table.custom[0].Name.isEmpty());
    EXPECT_TRUE(table.custom[3].Name.isEmpty());
    EXPECT_EQ(table.custom[1].Name, "p1");
    for (int bad : {-1, 4, 255})
        EXPECT_THROW(services.ForgetSeatName(bad), RunTimeError) << bad;
    EXPECT_EQ(table.custom[1].Name, "p1");
}

// What names a player across tables stays when the player leaves; the rest
// belongs to this table's players and goes.
TEST_F(TableServicesTest, ClearPlayersKeepsAccountsVoicesAndUserIds)
{
    // Every field gets a non-default value, so each expectation below tells a cleared field from a
    // kept one.
    for (int i = 0; i < 4; ++i) {
        table.custom[i].Name = "bob";
        table.custom[i].Seat = static_cast<uint8_t>(1 << i);
        PlayerDetail& d = table.Detail[i];
        d.username = QStringLiteral("bob");
        d.FaceId = QStringLiteral("w3");
        d.Sex = 1;
        d.Region = QStringLiteral("岚港");
        d.Points = 10;
        d.Credit = 20;
        d.ucoin = 500;
        d.LevelTitle = QStringLiteral("雀圣");
        d.Logins = 7;
        d.Disconnects = 2;
        d.Wins = 3;
        d.Losses = 4;
        d.AccountName = "bob01";
        d.ShowId = QStringLiteral("8001");
        d.Dialect = QStringLiteral("粤");
        d.VoiceCode = QStringLiteral("f2");
        d.VoiceSet = 2;
        d.HandVisible = 1;
        // A different id per seat (4242 to 4245) makes a kept id copied from the wrong seat show
        // up.
        d.UserId = 4242 + i;
    }

    services.ClearPlayers();

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(table.custom[i].Name.isEmpty());
        EXPECT_EQ(table.custom[i].Seat, 0);
        const PlayerDetail& d = table.Detail[i];
        EXPECT_TRUE(d.username.isEmpty());
        EXPECT_TRUE(d.FaceId.isEmpty());
        EXPECT_EQ(d.Sex, 0);
        EXPECT_TRUE(d.Region.isEmpty());
        EXPECT_EQ(d.Points, 0);
        EXPECT_EQ(d.Credit, 0);
        EXPECT_EQ(d.ucoin, 0);
        EXPECT_TRUE(d.LevelTitle.isEmpty());
        EXPECT_EQ(d.Logins, 0u);
        EXPECT_EQ(d.Disconnects, 0u);
        EXPECT_EQ(d.Wins, 0u);
        EXPECT_EQ(d.Losses, 0u);

        EXPECT_EQ(d.AccountName, "bob01");
        EXPECT_EQ(d.ShowId, QStringLiteral("8001"));
        EXPECT_EQ(d.Dialect, QStringLiteral("粤"));
        EXPECT_EQ(d.VoiceCode, QStringLiteral("f2"));
        EXPECT_EQ(d.VoiceSet, 2);
        EXPECT_EQ(d.HandVisible, 1);
        EXPECT_EQ(d.UserId, 4242 + i);
    }
}

// Each request of the core reaches the table unit that does it, and no other.
TEST(TableServices, RequestsReachTheirUnits)
{
    // The name labels the trace, call issues one seam request, and done detects only that
    // request's own effect on the world.
    struct Request {
        const char* name;
        void (*call)(TableSeam&);
        bool (*done)(TableUnits&);
    };
    const Request requests[] = {
        {"LayoutPlayerPanels", [](TableSeam& seam) { seam.LayoutPlayerPanels(); },
         [](TableUnits& u) { return u.world.state.session.SeatingChanged; }},
        {"LayoutPlayArea", [](TableSeam& seam) { seam.LayoutPlayArea(); },
         [](TableUnits& u) { return u.world.journal.contains(QStringLiteral("StartOwnCamera")); }},
        {"ResetHandState", [](TableSeam& seam) { seam.ResetHandState(); },
         [](TableUnits& u) {
             // ResetHandState is recognised by three effects together: WildTile set to -1,
             // ServerSeatName[2] emptied, and a ResetHandResults journal entry.
             return u.world.state.table.WildTile == -1 && u.world.state.link.ServerSeatName[2].isEmpty() &&
                    u.world.journal.contains(QStringLiteral("ResetHandResults"));
         }},
        {"ResetTableDisplay", [](TableSeam& seam) { seam.ResetTableDisplay(); },
         [](TableUnits& u) {
             // ResetTableDisplay is recognised by the reset sizes, a TileWidth[0] of 36 and a
             // HandX of 50 for seat 0.
             return u.world.state.table.TileWidth[0] == 36 && u.world.state.table.custom[0].HandX == 50;
         }},
    };
    for (const Request& asked : requests) {
        SCOPED_TRACE(asked.name);
        TableUnits units;
        // These presets keep ResetHandState's done false until that request actually clears them.
        units.world.state.link.ServerSeatName[2] = "bob";
        units.world.state.table.WildTile = 0x23;
        asked.call(units.services);
        // Cross check: every done must be true exactly for the asked request, so a request that
        // also triggers another unit fails and names that unit.
        for (const Request& other : requests)
            EXPECT_EQ(other.done(units), &other == &asked) << other.name;
    }
}

TEST_F(TableServicesTest, MandarinAndBackKeepsEachMaleSeatsVoiceCode)
{
    // Seats 0 and 2 have Sex 1. Switching to Mandarin gives every seat dialect "00", turns those
    // two seats' codes (20 and 10) into 30, and leaves seats 1 and 3 at 10 and 20.
    const uint8_t sexes[] = {1, 0, 1, 2};
    const char* codes[] = {"20", "10", "10", "20"};
    for (int k = 0; k < 4; ++k) {
        table.Detail[k].Sex = sexes[k];
        table.Detail[k].Dialect = QStringLiteral("27");
        table.Detail[k].VoiceCode = QString::fromLatin1(codes[k]);
        // SavedVoiceCode holds the same codes as the details, matching what the switch back is
        // expected to restore after the Mandarin switch overwrote them.
        table.SavedVoiceCode[k] = QString::fromLatin1(codes[k]);
    }
    auto voices = [&] {
        QStringList all;
        for (const PlayerDetail& d : table.Detail)
            all << d.Dialect + d.VoiceCode;
        return all;
    };
    // With every dialect at "27" the seam reports dialect voices, and it stops doing so once
    // switched to Mandarin.
    EXPECT_TRUE(services.DialectVoices());
    services.SwitchVoiceLanguage(true);
    EXPECT_FALSE(services.DialectVoices());
    EXPECT_EQ(voices(), (QStringList{"0030", "0010", "0030", "0020"}));
    services.SwitchVoiceLanguage(false);
    // Switching back gives dialect "27" again, and seats 0 and 2 return to 20 and 10 rather than
    // keeping 30.
    EXPECT_EQ(voices(), (QStringList{"2720", "2710", "2710", "2720"}));
}

} // namespace
