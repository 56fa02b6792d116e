/*
 * Tests the seat-name frames that seat the table and the player frames that fill the seat panels.
 * SeatingWorld stores the own name C in seat record 0 and hides every ready mark; its Name helper
 * collects a name for a server seat and dispatches a CmdSeatName frame carrying that seat's bit.
 * The fourth name reorders the seat records around the own name. SeatedWorld completes that
 * seating, so the PlayerJoin tests can feed PlayerFrame frames and check portraits, labels, the
 * score board, the history, and the wind-draw presentation after four frames. Spectator mode is
 * checked separately on both paths.
 */
#include "dispatch_world.h"

#include "results/hand_history.h"

#include "doubles/player_frames.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Account names by server seat. After SeatedWorld's seating, record k holds Letters[(6 - k) % 4]:
// record 0 gets Letters[2] = C and record 3 gets Letters[3] = D.
const char* const Letters[] = {"A", "B", "C", "D"};

struct SeatingWorld : DispatchWorld {
    SeatingWorld()
    {
        state.table.custom[0].Name = "C";
        for (PictureControl* mark : form.seats.OK)
            mark->hide();
    }
    // A seat-name frame as the frame reader leaves it: the name collected
    // for its server seat.
    void Name(int serverSeat, const QByteArray& name)
    {
        state.link.ServerSeatName[serverSeat] += name;
        // Byte 6 names the server seat as a single bit: server seat 0 gives 1 and server seat 3
        // gives 8.
        Receive(ServerFrame(CmdSeatName, {{6, 1 << serverSeat}}));
    }
    void NameAll(const std::array<const char*, 4>& names)
    {
        for (int s = 0; s < 4; ++s)
            Name(s, names[s]);
    }
    // Renders the records as "bit name" pairs, such as "4 C, 2 B, 1 A, 8 D", so one string
    // comparison covers the whole seating.
    QString Seats() const
    {
        QStringList seats;
        for (const SeatRecord& seat : state.table.custom)
            seats << QStringLiteral("%1 %2").arg(seat.Seat).arg(QString::fromLatin1(seat.Name));
        return seats.join(QStringLiteral(", "));
    }
    // The two presentation steps, the wind-draw animation and the compass, are expected only once
    // four player frames have arrived after the seating.
    QStringList Presentations() const
    {
        return journal.filter(QRegularExpression("^(AnimateSeatWindDraw|ShowSeatCompass)"));
    }
};

TEST(SeatNames, TheFourthNameSeatsTheTableAroundTheOwnName)
{
    SeatingWorld w;
    w.timers.TimerKeepAlive.setEnabled(true);
    w.state.tick.IdleProbeOn = true;
    w.state.session.ShuffleEnabled = true;
    // A dealer mark and a shown ready mark are set before the first name, to check that the first
    // name clears both.
    w.state.table.custom[2].IsDealer = -1;
    w.form.seats.OK[3]->show();
    w.propPlugin.state = 1;

    w.Name(0, "A");
    EXPECT_FALSE(w.timers.TimerKeepAlive.isEnabled()) << "no keep-alive once the names come";
    EXPECT_FALSE(w.state.tick.IdleProbeOn);
    EXPECT_FALSE(w.state.session.ShuffleEnabled);
    EXPECT_TRUE(w.form.seats.OK[3]->isHidden());
    EXPECT_EQ(w.state.table.custom[2].IsDealer, 0);
    EXPECT_EQ(w.form.toolbar.AnNiu[2]->resourceId(), PictureControl::NoPicture);
    // The first name starts the setup counter at 1, and the fourth name sets it back to 0.
    EXPECT_EQ(w.state.table.SetupCounter, 1);

    w.Name(1, "B");
    w.Name(2, "C");
    // Users of the other seats are cleared only when the fourth name seats the table, not earlier.
    EXPECT_TRUE(w.journal.filter("ClearUser").isEmpty());
    w.Name(3, "D");
    // The own C is at server seat 2. Record k takes server seat (2 - k) mod 4 with bit 1 << seat,
    // giving C 4, B 2, A 1, D 8.
    EXPECT_EQ(w.Seats(), QStringLiteral("4 C, 2 B, 1 A, 8 D"));
    EXPECT_EQ(w.form.toolbar.AnNiu[2]->resourceId(), 107);
    EXPECT_TRUE(w.state.session.ButtonLatched[2]);
    EXPECT_EQ(w.state.table.SetupCounter, 0);
    EXPECT_TRUE(w.state.session.WindDrawPending);
    EXPECT_EQ(w.journal.filter("ClearUser"), (QStringList{"ClearUser 1", "ClearUser 2", "ClearUser 3"}));
}

TEST(SeatNames, OwnNameDecidesTheSeatsOrNothingChanges)
{
    struct Case {
        std::array<const char*, 4> names;
        const char* seats;
    };
    // With the own C at server seat 0, records take seats 0, 3, 2, 1, giving "1 C, 8 D, 4 B, 2 A".
    // A lowercase "c" matches nothing, yet the start button still latches.
    const Case cases[] = {
        {{"A", "B", "C", "D"}, "4 C, 2 B, 1 A, 8 D"},
        {{"C", "B", "C", "D"}, "4 C, 2 B, 1 C, 8 D"},  // the higher server seat wins
        {{"C", "A", "B", "D"}, "1 C, 8 D, 4 B, 2 A"},
        {{"A", "B", "c", "D"}, "0 C, 0 , 0 , 0 "},     // a spectator's client: as they were
    };
    for (const Case& c : cases) {
        SeatingWorld w;
        SCOPED_TRACE(c.seats);
        w.NameAll(c.names);
        EXPECT_EQ(w.Seats(), QString::fromLatin1(c.seats));
        EXPECT_EQ(w.form.toolbar.AnNiu[2]->resourceId(), 107);
        EXPECT_TRUE(w.state.session.ButtonLatched[2]);
        EXPECT_EQ(w.state.table.SetupCounter, 0);
    }
}

TEST(SeatNames, ASpectatorKeepsItsKeepAlive)
{
    SeatingWorld w;
    w.state.launch.SpectatorMode = true;
    w.timers.TimerKeepAlive.setEnabled(true);
    // In spectator mode the first name leaves the keep-alive timer running, unlike the seated
    // case.
    w.Name(0, "A");
    EXPECT_TRUE(w.timers.TimerKeepAlive.isEnabled());
}

// A seated table: own C at seat bit 4, B left (2), A top (1), D right (8).
struct SeatedWorld : SeatingWorld {
    SeatedWorld() { NameAll({"A", "B", "C", "D"}); }
    void Player(PlayerFrameFields fields) { Receive(PlayerFrame(fields)); }
};

TEST(PlayerJoin, EachSeatShowsItsPlayerAndTheFourthFrameDrawsTheWinds)
{
    SeatedWorld w;
    // Seat 15 is what these tests send to fill the own record 0. Seats 2, 1 and 8 land in records
    // 1, 2 and 3, following the seat bits from the seating.
    w.Player({.seat = 15, .account = "C", .username = QStringLiteral("陈"), .showId = "1003", .faceId = "m1",
              .coins = 5200, .level = QStringLiteral("雀圣")});
    w.Player({.seat = 2, .account = "B", .username = QStringLiteral("白"), .showId = "1002", .faceId = "w1",
              .sex = 0, .coins = 800, .ready = true});
    w.Player({.seat = 1, .account = "A", .username = "Ann", .showId = "1001", .faceId = "w10", .sex = 0,
              .coins = 0});
    EXPECT_TRUE(w.Presentations().isEmpty());
    w.Player({.seat = 8, .account = "D", .username = "Dan", .showId = "1004", .faceId = "m10", .coins = 77});
    EXPECT_EQ(w.Presentations(), (QStringList{"AnimateSeatWindDraw 2", "ShowSeatCompass"}));
    // After four frames the counter reads 5, while three frames leave it at 3.
    EXPECT_EQ(w.state.table.SetupCounter, 5);
    EXPECT_FALSE(w.state.session.WindDrawPending);

    const SeatPanels& seats = w.form.seats;
    // Face ids map to portraits as "m" N to 190 + N and "w" N to 400 + N, so w10 gives 410.
    // PicIndex then subtracts 191 or 391, giving w1 an index of 10; records 1 and 2 hold the two
    // "w" faces.
    const int portraits[] = {191, 401, 410, 200};
    const char* names[] = {"[1003] 陈", "[1002] 白", "[1001] Ann", "[1004] Dan"};
    const char* coins[] = {"5200金币", "800金币", "0金币", "77金币"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(seats.Tou[k]->resourceId(), portraits[k]);
        EXPECT_EQ(seats.Nid[k]->text(), QString::fromUtf8(names[k]));
        EXPECT_EQ(seats.Cash[k]->text(), QString::fromUtf8(coins[k]));
        EXPECT_EQ(w.state.table.custom[k].Name, QByteArray(Letters[(6 - k) % 4]));
        EXPECT_EQ(w.state.table.ScoreSeatInfo[k].PicIndex, QString::number(portraits[k] - (k == 1 || k == 2 ? 391 : 191)));
        EXPECT_EQ(w.history.Tou[k]->resourceId(), portraits[k]);
    }
    EXPECT_EQ(w.history.ID[1]->text(), QStringLiteral("白"));
    EXPECT_EQ(seats.Level[0]->text(), QStringLiteral("雀圣"));
    EXPECT_EQ(w.state.table.ScoreSeatInfo[1].Name, QStringLiteral("白"));
    EXPECT_FALSE(seats.OK[1]->isHidden());
    EXPECT_TRUE(seats.OK[2]->isHidden());
    EXPECT_FALSE(w.state.session.ButtonLatched[2]) << "the own frame re-arms the start button";

    // A fifth frame after the seating neither counts nor draws again.
    w.Player({.seat = 2, .account = "B", .username = QStringLiteral("白"), .faceId = "w1", .sex = 0});
    EXPECT_EQ(w.Presentations().size(), 2);
}

// A name that fills all 32 bytes of its field and ends in a lead byte shows
// whole: the last byte as a character of its own, on the table, the score
// board and the history.
TEST(PlayerJoin, ANameFillingItsFieldShowsItsLastLeadByte)
{
    SeatedWorld w;
    Frame frame = PlayerFrame({.seat = 2, .account = "B", .showId = "9", .faceId = "w1", .sex = 0});
    // Fifteen two-byte characters, then x and a lone lead byte, fill the whole 32-byte field. The
    // lone byte has no partner, so it decodes to the replacement character wherever the name is
    // shown.
    PutBytes(frame, 16, QByteArray("\xD6\xD0").repeated(15) + "x\xC4");
    w.Receive(frame);

    const QString name = QString(15, QChar(0x4E2D)) + QStringLiteral("x") + QChar(QChar::ReplacementCharacter);
    EXPECT_EQ(w.state.table.Detail[1].username, name);
    EXPECT_EQ(w.form.seats.Nid[1]->text(), QStringLiteral("[9] ") + name);
    EXPECT_EQ(w.state.table.ScoreSeatInfo[1].Name, name);
    EXPECT_EQ(w.history.ID[1]->text(), name);
}

TEST(PlayerJoin, FewerThanFourFramesDrawNothing)
{
    SeatedWorld w;
    for (uint8_t seat : {2, 1, 8})
        w.Player({.seat = seat, .faceId = "m1"});
    EXPECT_TRUE(w.Presentations().isEmpty());
    EXPECT_EQ(w.state.table.SetupCounter, 3);
}

TEST(PlayerJoin, TheOwnSeatBitLeavesTheOwnRecordAndReportsItToThePlugIn)
{
    SeatedWorld w;
    // The own frame gives C the username Cy and show id 7. The plug-in flag is set and the journal
    // cleared afterwards, so only the second frame's calls are checked.
    w.Player({.seat = 15, .account = "C", .username = "Cy", .showId = "7", .faceId = "m2", .coins = 90, .wealth = 5});
    w.propPlugin.hasPlugin = true;
    w.journal.clear();
    w.Player({.seat = 4, .account = "X", .username = "Xi", .showId = "8", .faceId = "w2", .coins = 1,
              .ready = true, .wealth = 30});
    EXPECT_EQ(w.state.table.custom[0].Name, QByteArray("C"));
    EXPECT_EQ(w.state.table.Detail[0].username, QStringLiteral("Cy"));
    EXPECT_EQ(w.form.seats.Nid[0]->text(), QStringLiteral("[7] Cy"));
    EXPECT_EQ(w.form.seats.Cash[0]->text(), QStringLiteral("90金币"));
    EXPECT_TRUE(w.form.seats.OK[0]->isHidden());
    EXPECT_EQ(w.journal.filter(QRegularExpression("^(SetUserinfo|rec_state)")),
              (QStringList{"rec_state 2 1 1", "rec_state 2 1 2", "rec_state 2 1 3", "SetUserinfo Cy C 4 0 0 1 7 m2"}));
    // The own portrait ends up hidden and disabled, and the frame's ready mark leaves the own
    // ready mark hidden.
    EXPECT_TRUE(w.form.seats.Tou[0]->isHidden());
    EXPECT_FALSE(w.form.seats.Tou[0]->isEnabled());
    // The wealth multiplier of the own frame shows without being placed.
    EXPECT_EQ(w.state.session.SeatWealthRate[0], 30);
    EXPECT_EQ(w.form.table.lbwealth->text(), QStringLiteral("30"));
    EXPECT_TRUE(w.journal.filter("StartLocalVideo").isEmpty());
}

TEST(PlayerJoin, NewcomersFillTheEmptySeatsAndTheThirdAnnouncesTheGame)
{
    SeatingWorld w;
    w.form.setWindowState(Qt::WindowMinimized);
    w.lobby.LobbyCaption = QStringLiteral("大厅");
    w.lobbyLink.lobbyPresent = true;
    // A seat of 0 makes the frame take the first seat whose name label is empty: bob takes record
    // 1.
    w.Receive(PlayerFrame({.seat = 0, .account = "bob", .username = "Bob", .faceId = "m3"}));
    // While seat 3 shows a name, eve takes seat 2 and no lobby message is sent. Clearing it
    // afterwards lets kim take seat 3 as the third newcomer.
    w.form.seats.Nid[3]->setText(QStringLiteral("taken"));
    w.Receive(PlayerFrame({.seat = 0, .account = "eve", .username = "Eve", .faceId = "w3", .sex = 0}));
    EXPECT_TRUE(w.journal.filter("lobby").isEmpty());
    w.form.seats.Nid[3]->clear();
    w.Receive(PlayerFrame({.seat = 0, .account = "kim", .username = "Kim", .faceId = "m4"}));

    EXPECT_EQ(w.state.table.custom[1].Name, QByteArray("bob"));
    EXPECT_EQ(w.state.table.custom[2].Name, QByteArray("eve"));
    EXPECT_EQ(w.state.table.custom[3].Name, QByteArray("kim"));
    EXPECT_EQ(w.state.session.OthersSeated, 3);
    EXPECT_FALSE(w.form.windowState() & Qt::WindowMinimized);
    // The third newcomer brings the minimized window back, sends one lobby message, posts the
    // start line, runs the three resets and sets TableReset to -1.
    EXPECT_EQ(w.journal.filter("lobby"), (QStringList{"lobby 274 f020"}));
    EXPECT_EQ(w.form.toolbar.SystemLine(0), QStringLiteral("游戏将在15秒内开始"));
    EXPECT_EQ(w.journal.filter(QRegularExpression("^(ClearHandDisplay|ResetTableDisplay|ResetHandState)$")),
              (QStringList{"ClearHandDisplay", "ResetTableDisplay", "ResetHandState"}));
    EXPECT_EQ(w.state.session.TableReset, -1);

    // Once reset, a further frame at a full table adds nothing.
    w.form.toolbar.Sysmsg[0]->clear();
    // A frame arriving after the reset posts no start line again.
    w.Receive(PlayerFrame({.seat = 2, .account = "eve", .faceId = "w3"}));
    EXPECT_TRUE(w.form.toolbar.SystemLine(0).isEmpty());
}

TEST(PlayerJoin, AfterAHandTheFullTableDoesNotBringTheWindowBack)
{
    SeatingWorld w;
    // With a hand already opened and two others seated, the third newcomer still takes seat 3, but
    // no lobby message follows.
    w.state.session.HandOpen = 1;
    w.state.session.OthersSeated = 2;
    w.form.seats.Nid[1]->setText("x");
    w.form.seats.Nid[2]->setText("y");
    w.Receive(PlayerFrame({.seat = 0, .account = "kim", .faceId = "m4"}));
    EXPECT_TRUE(w.journal.filter("lobby").isEmpty());
    EXPECT_EQ(w.state.table.custom[3].Name, QByteArray("kim"));
}

// Frames that name no seat the table has must not write over the own player.
TEST(PlayerJoin, AFrameWithoutAPlaceLeavesTheOwnRecordAlone)
{
    struct Case {
        uint8_t seat;
        int16_t othersSeated;
    };
    // Seat 0 with three others seated leaves no empty seat to take. Seats 3 and 12 each combine
    // two seat bits.
    for (const Case c : {Case{0, 3}, Case{3, 0}, Case{12, 0}}) {
        SCOPED_TRACE(c.seat);
        SeatedWorld w;
        w.Receive(PlayerFrame({.seat = 15, .account = "C", .username = "Cy", .showId = "7", .faceId = "m2"}));
        w.state.session.OthersSeated = c.othersSeated;
        for (int k = 1; k < 4; ++k)
            w.form.seats.Nid[k]->setText(QStringLiteral("taken"));
        w.state.session.ButtonLatched[2] = true;
        w.Receive(PlayerFrame({.seat = c.seat, .account = "zed", .username = "Zed", .faceId = "w9", .ready = true}));
        EXPECT_EQ(w.state.table.custom[0].Name, QByteArray("C"));
        EXPECT_EQ(w.state.table.Detail[0].username, QStringLiteral("Cy"));
        EXPECT_EQ(w.form.seats.Nid[0]->text(), QStringLiteral("[7] Cy"));
        EXPECT_TRUE(w.form.seats.OK[0]->isHidden());
        EXPECT_EQ(w.state.session.OthersSeated, c.othersSeated);
        EXPECT_TRUE(w.state.session.ButtonLatched[2]);
        // It still counts towards the wind draw.
        EXPECT_EQ(w.state.table.SetupCounter, 2);
    }
}

TEST(PlayerJoin, PortraitsAndCountersFromUnusualValues)
{
    struct Case {
        const char* faceId;
        int picture;
    };
    const Case cases[] = {{"m1", 191}, {"w1", 401}, {"m12", 191}, {"w12", 401}, {"5m", 191},
                          {"m", 191},  {"mx", 191}, {"m0", 191},  {"", 191}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faceId);
        SeatedWorld w;
        w.Receive(PlayerFrame({.seat = 2, .faceId = QString::fromLatin1(c.faceId), .wins = 0xFFFFFFFF}));
        EXPECT_EQ(w.form.seats.Tou[1]->resourceId(), c.picture);
        EXPECT_EQ(w.state.table.Detail[1].Wins, 4294967295u);
    }
}

TEST(PlayerJoin, ThreeReadyMarksAfterAHandLatchTheStartButtonAndResetTheTable)
{
    for (int16_t handOpen : {0, 1}) {
        SCOPED_TRACE(handOpen);
        SeatedWorld w;
        w.state.session.HandOpen = handOpen;
        w.state.session.TableReset = -1;
        // Each frame carries a ready mark. With a hand opened, the third mark runs the three
        // resets once; before any hand it runs none. The start button stays latched either way.
        for (uint8_t seat : {2, 1, 8})
            w.Receive(PlayerFrame({.seat = seat, .faceId = "m1", .ready = true}));
        const QStringList resets =
            w.journal.filter(QRegularExpression("^(ClearHandDisplay|ResetTableDisplay|ResetHandState)$"));
        EXPECT_EQ(resets.size(), handOpen > 0 ? 3 : 0);
        EXPECT_EQ(w.state.session.ButtonLatched[2], true) << "the names latched it; ready marks keep it";
    }
}

TEST(PlayerJoin, ASpectatorSeatsEveryFourFrames)
{
    SeatingWorld w;
    w.state.launch.SpectatorMode = true;
    w.state.table.DealerSeat = 8;
    w.state.table.Dice = {3, 4};
    // Once a set of four frames has been seated, the own record is given seat bit 2, making seat
    // bit 2 the watched seat.
    w.startOfHand.onSeat = [&] { w.state.table.custom[0].Seat = 2; };
    const uint8_t seats[] = {1, 2, 4, 8};
    for (int set = 0; set < 2; ++set) {
        for (int i = 0; i < 4; ++i) {
            // Accounts are "A0".."D0" in the first set and "A1".."D1" in the second, so each
            // stored frame shows which set and which seat it came from.
            w.Receive(PlayerFrame({.seat = seats[i], .account = QByteArray(Letters[i]) + QByteArray::number(set),
                                   .username = "P", .faceId = "m1"}));
            if (i < 3) {
                EXPECT_TRUE(w.form.seats.Nid[1]->text().isEmpty()) << "stored only";
            }
        }
    }
    ASSERT_EQ(w.startOfHand.seated.size(), 2u);
    // Byte 168 of a stored frame holds the account's first byte and byte 169 its second. Frame 0
    // of set 1 holds "A1", and frame 3 holds "D1".
    EXPECT_EQ(w.startOfHand.seated[1][0][168], 'A');
    EXPECT_EQ(w.startOfHand.seated[1][3][169], '1') << "the second set is the last four frames";
    // Each completed set is seated once, using dealer seat 8 and dice 3 and 4.
    EXPECT_EQ(w.journal.filter("SeatPlayers"), (QStringList{"SeatPlayers 8 3 4", "SeatPlayers 8 3 4"}));
    // The frame that completed the set shows its player too: seat bit 8 sits
    // opposite the watched seat bit 2.
    EXPECT_EQ(w.form.seats.Nid[2]->text(), QStringLiteral("[] P"));
    EXPECT_EQ(w.state.table.custom[2].Name, QByteArray("D1"));
    // Every stored player frame has byte 3 at 0 once both sets are seated.
    for (const Frame& row : w.state.table.PlayerInfoFrame)
        EXPECT_EQ(row[3], 0);
}

} // namespace
