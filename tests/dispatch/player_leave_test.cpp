/*
 * Tests what a CmdPlayerLeave frame does. The handler reads a name from byte 16 on and compares it
 * as bytes with each seat's stored Name. Every matching seat is emptied, a timestamped leave line
 * is posted, every seat bit is cleared and, when a seating change is armed, the ready countdown
 * starts. LeaveWorld seats four named players at a fixed point on the virtual clock, so the posted
 * time and the journal entries are predictable, and Leave writes a name into a frame and
 * dispatches it. Further tests cover the own name ending the program, spectator mode, the
 * countdown's length, the wealth label and the plug-in's seat refresh.
 */
#include "dispatch_world.h"

#include "core/countdown_state.h"
#include "protocol/run_time_error.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Seat bits of relative seats 0..3, in the order LeaveWorld seats the players. A leave clears them
// all to 0, except when the own name ends the program first.
constexpr uint8_t SeatBits[4] = {4, 2, 1, 8};
// 12:05:07 on the virtual clock, which starts at noon.
constexpr qint64 FiveMinutesSevenMs = (5 * 60 + 7) * 1000;

// Gathers every row's text in order, so a whole message list can be compared with one QStringList.
QStringList Lines(const QListWidget& list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines << list.item(row)->text();
    return lines;
}

// The own seat "Me", then Bb, Ab and a GBK name at relative seats 1..3, all
// seated and shown, with a seating change armed.
struct LeaveWorld : DispatchWorld {
    LeaveWorld()
    {
        // The last player's account name is raw bytes while its username is Unicode. Matching it
        // therefore shows the leave compares bytes, not decoded text.
        const QByteArray names[4] = {"Me", "Bb", "Ab", "\xC0\xEE\xCB\xC4"};
        const QString usernames[4] = {u"我"_s, u"乙"_s, u"甲"_s, u"李四"_s};
        SeatPanels& seats = form.seats;
        for (int k = 0; k < 4; ++k) {
            Seat(k, names[k], usernames[k]);
            state.table.custom[k].Seat = SeatBits[k];
            seats.OK[k]->show();
        }
        SessionState& session = state.session;
        // The ready countdown starts on a leave only while this flag is set; without it the hand's
        // flags stay untouched.
        session.SeatingChanged = true;
        session.OthersSeated = 3;
        session.InGame = true;
        // TableReset, ButtonLatched[2], ShuffleRequested, Shuffling and InGame get values other
        // than their expected results. The main test can then see the leave reset each of them:
        // TableReset to 0 and the others to false.
        session.TableReset = -1;
        session.ButtonLatched[2] = true;
        session.ShuffleRequested = true;
        session.Shuffling = true;
        // A pending line in the second message list, which a leave is expected to clear.
        form.toolbar.Sysmsg[1]->addItem(u"请准备"_s);
        // Advancing 5 minutes 7 seconds past noon makes the leave line end in "12:5:7", with
        // minutes and seconds unpadded.
        clock.advanceBy(FiveMinutesSevenMs);
    }
    // Fills every field and widget that Emptied checks, so a freshly seated seat never counts as
    // emptied.
    void Seat(int k, const QByteArray& name, const QString& username)
    {
        state.table.custom[k].Name = name;
        PlayerDetail& detail = state.table.Detail[k];
        detail.username = username;
        detail.AccountName = name;
        detail.ucoin = 100;
        form.seats.Tou[k]->setPicture(QPixmap(), 150 + k);
        form.seats.Nid[k]->setText(username);
        form.seats.Cash[k]->setText(u"100金币"_s);
        form.seats.Level[k]->setText(u"新手"_s);
    }
    // Byte 11 defaults to 1, which gives the 10-second ready countdown; any other value tested
    // gives 15. PutBytes writes the name from byte 16.
    void Leave(const QByteArray& name, std::initializer_list<std::pair<int, int>> bytes = {{11, 1}})
    {
        Frame frame = ServerFrame(CmdPlayerLeave, bytes);
        PutBytes(frame, 16, name);
        Receive(frame);
    }
    // True only if every panel widget and both name fields were cleared. A single leftover field
    // makes the seat count as still occupied.
    bool Emptied(int k) const
    {
        const SeatPanels& seats = form.seats;
        return seats.OK[k]->isHidden() && seats.Tou[k]->resourceId() == PictureControl::NoPicture
               && seats.Nid[k]->text().isEmpty() && seats.Cash[k]->text().isEmpty()
               && seats.Level[k]->text().isEmpty() && state.table.custom[k].Name.isEmpty()
               && state.table.Detail[k].username.isEmpty();
    }
    QList<int> EmptiedSeats() const
    {
        QList<int> emptied;
        for (int k = 0; k < 4; ++k) {
            if (Emptied(k))
                emptied << k;
        }
        return emptied;
    }
};

TEST(PlayerLeave, EmptiesTheSeatSaysWhoLeftAndStartsTheReadyCountdown)
{
    LeaveWorld w;
    // The plug-in is loaded, but no hand has been opened since login, so the journal must show no
    // rec_state or Ainit seat refresh.
    w.propPlugin.state = 1;
    w.Leave("Bb");

    EXPECT_EQ(w.EmptiedSeats(), (QList<int>{1}));
    EXPECT_TRUE(w.form.seats.OK[1]->isHidden());
    EXPECT_EQ(w.form.seats.Nid[2]->text(), u"甲"_s);
    // The leave keeps the account name but zeroes the coins.
    EXPECT_EQ(w.state.table.Detail[1].AccountName, QByteArray("Bb")) << "a spectator still finds the account";
    EXPECT_EQ(w.state.table.Detail[1].ucoin, 0);
    EXPECT_EQ(Lines(*w.form.toolbar.Sysmsg[0]), QStringList{u"乙退出了游戏 12:5:7"_s});
    EXPECT_TRUE(Lines(*w.form.toolbar.Sysmsg[1]).isEmpty());
    for (const SeatRecord& seat : w.state.table.custom)
        EXPECT_EQ(seat.Seat, 0);
    EXPECT_EQ(w.state.session.OthersSeated, 2);
    EXPECT_FALSE(w.state.session.ShuffleRequested);
    EXPECT_FALSE(w.state.session.Shuffling);
    // The regex keeps only the side effects of interest. Their expected order is: stop the shuffle
    // display, hide the web panel, close seat 1's video, clear user 1, and disconnect peers by the
    // leaver's account name.
    EXPECT_EQ(w.journal.filter(
                  QRegularExpression("^(StopShuffle|HideSecond|CloseSeatVideo|ClearUser|rec_state|Ainit|Disconnect)")),
              (QStringList{"StopShuffleDisplay", "HideSecondWebPanel", "CloseSeatVideo 1", "ClearUser 1",
                           "DisconnectPeersNamed Bb"}))
        << "no plug-in seat refresh before the first hand";

    const SessionState& session = w.state.session;
    EXPECT_TRUE(session.ReadyCountdownOn);
    EXPECT_EQ(w.state.countdown.Countdown, 10);
    // With no clock stamp yet, the next tick is counted as the countdown's first second.
    EXPECT_EQ(w.state.countdown.ReadyClock, std::nullopt) << "the first tick counts the first second";
    EXPECT_EQ(w.form.claims.Number->text(), u"10"_s);
    EXPECT_FALSE(w.form.claims.Number->isHidden());
    EXPECT_FALSE(w.form.claims.Time_Img->isHidden());
    EXPECT_FALSE(session.ButtonLatched[2]);
    EXPECT_FALSE(session.InGame);
    EXPECT_EQ(session.TableReset, 0);
    EXPECT_TRUE(session.SeatingChanged) << "the next leave starts the countdown too";
    // The keep-alive timer stays on after a normal leave; it is off only when the own name ends
    // the program.
    EXPECT_TRUE(w.timers.TimerKeepAlive.isEnabled());
    EXPECT_FALSE(w.exit.ended());
    EXPECT_TRUE(w.notice.shown().empty());
}

// The leave name: byte 16 always, then up to the first 0 through byte 31;
// byte 8 = 1 sends the first byte one higher. Names compare as bytes.
TEST(PlayerLeave, TheLeaveNameFindsTheSeatsByTheirBytes)
{
    struct Case {
        const char* what;
        int shifted;
        QByteArray bytes;  // from byte 16
        QList<int> emptied;
    };
    // Worked shift: with byte 8 at 1, sent "Cb" becomes "Bb" and empties seat 1, while sent "Bb"
    // becomes "Ab" and empties seat 2. A leading 0 and the prefix "B" match no seat.
    const Case cases[] = {
        {"plain", 0, "Bb", {1}},
        {"shifted first byte", 1, "Cb", {1}},
        {"shifted to another name", 1, "Bb", {2}},
        {"bytes after the 0 ignored", 0, QByteArray("Ab\0Bb", 5), {2}},
        {"GBK bytes", 0, "\xC0\xEE\xCB\xC4", {3}},
        {"a leading 0 is part of the name", 0, QByteArray("\0Bb", 3), {}},
        {"a prefix is not the name", 0, "B", {}},
        {"unknown", 0, "Zz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world per case, so each case starts from the same four seated players and three
        // others seated.
        LeaveWorld w;
        w.Leave(c.bytes, {{8, c.shifted}, {11, 1}});
        EXPECT_EQ(w.EmptiedSeats(), c.emptied);
        // OthersSeated drops by one for each emptied seat, starting from 3; an unknown name leaves
        // it at 3.
        EXPECT_EQ(w.state.session.OthersSeated, 3 - c.emptied.size());
        // Whoever left, the seating is over and the countdown runs.
        for (const SeatRecord& seat : w.state.table.custom)
            EXPECT_EQ(seat.Seat, 0);
        EXPECT_TRUE(w.state.session.ReadyCountdownOn);
    }
}

TEST(PlayerLeave, ASixteenByteNameTakesEveryByte)
{
    const QByteArray name = "0123456789abcdef";
    LeaveWorld w;
    w.Seat(2, name, u"长名"_s);
    w.Seat(3, name.left(15), u"短名"_s);
    // The name fills bytes 16..31 with no 0, and byte 32 holds 'g'. The read stops at byte 31, so
    // seat 2 matches, while seat 3, holding only the first 15 bytes, does not.
    Frame frame = ServerFrame(CmdPlayerLeave, {{32, 'g'}});
    PutBytes(frame, 16, name);
    w.Receive(frame);
    EXPECT_EQ(w.EmptiedSeats(), (QList<int>{2}));
}

TEST(PlayerLeave, AShiftedZeroIsNoName)
{
    LeaveWorld w;
    // A 0 in byte 16 together with the shift flag throws RunTimeError before any seat is touched.
    EXPECT_THROW(w.Leave(QByteArray(1, '\0'), {{8, 1}}), RunTimeError);
    EXPECT_TRUE(w.EmptiedSeats().isEmpty());
}

TEST(PlayerLeave, TwoSeatsOfOneNameAreBothEmptied)
{
    LeaveWorld w;
    w.Seat(3, "Bb", u"丙"_s);
    // Both seats named Bb are emptied and each has its video closed, yet only one leave line is
    // posted, naming the later seat's user. OthersSeated drops by two.
    w.Leave("Bb");
    EXPECT_EQ(w.EmptiedSeats(), (QList<int>{1, 3}));
    EXPECT_EQ(Lines(*w.form.toolbar.Sysmsg[0]), QStringList{u"丙退出了游戏 12:5:7"_s});
    EXPECT_EQ(w.journal.filter("CloseSeatVideo"), (QStringList{"CloseSeatVideo 1", "CloseSeatVideo 3"}));
    EXPECT_EQ(w.state.session.OthersSeated, 1);
}

// The own player's leave ends the program before anything is emptied; the
// lobby is not brought back.
TEST(PlayerLeave, TheOwnNameEndsTheProgramAtOnce)
{
    LeaveWorld w;
    // The world is left as it was: no seat is emptied, seat 1 keeps its bit, no lobby or post
    // message and no notice appear, no countdown starts, and the keep-alive timer ends up off.
    EXPECT_TRUE(EndsProgram([&] { w.Leave("Me"); }));
    EXPECT_TRUE(w.EmptiedSeats().isEmpty());
    EXPECT_EQ(w.state.table.custom[1].Seat, SeatBits[1]);
    EXPECT_TRUE(w.journal.filter(QRegularExpression("^(lobby|post) ")).isEmpty());
    EXPECT_TRUE(w.notice.shown().empty());
    EXPECT_FALSE(w.state.session.ReadyCountdownOn);
    EXPECT_FALSE(w.timers.TimerKeepAlive.isEnabled());
}

TEST(PlayerLeave, ASpectatorSeesTheSeatEmptiedThenANoticeAndTheEnd)
{
    LeaveWorld w;
    w.state.launch.SpectatorMode = true;
    // The spectator's seat is emptied before the notice appears. The countdown stays off, its
    // number hidden, the start-button latch cleared, and the seating-change flag still set.
    EXPECT_TRUE(EndsProgram([&] { w.Leave("Ab"); }));
    EXPECT_EQ(w.EmptiedSeats(), (QList<int>{2}));
    ASSERT_EQ(w.notice.shown().size(), 1u);
    EXPECT_EQ(w.notice.shown()[0].text, u"有用户退出，旁观结束！"_s);
    EXPECT_EQ(w.notice.shown()[0].title, u"岚港麻将"_s);
    EXPECT_FALSE(w.state.session.ReadyCountdownOn);
    EXPECT_TRUE(w.form.claims.Number->isHidden());
    EXPECT_FALSE(w.state.session.ButtonLatched[2]);
    EXPECT_TRUE(w.state.session.SeatingChanged);
}

TEST(PlayerLeave, ReadyCountdownLengthAndWhenItStarts)
{
    struct Case {
        int byte11;
        bool bossKey;
        bool seatingChanged;
        int16_t seconds;  // 0: no countdown
    };
    // Byte 11 at 1 gives 10 seconds, and 0 or 2 give 15. The boss key overrides both with 1. With
    // no seating change, no countdown starts at all.
    const Case cases[] = {
        {1, false, true, 10},
        {0, false, true, 15},
        {2, false, true, 15},
        {1, true, true, 1},
        {0, true, true, 1},
        {1, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.byte11 << " " << c.bossKey << " " << c.seatingChanged);
        LeaveWorld w;
        SessionState& session = w.state.session;
        session.BossKey = c.bossKey;
        session.SeatingChanged = c.seatingChanged;
        // The number is hidden first, so its visibility afterwards shows whether this leave put it
        // up.
        w.form.claims.Number->hide();
        w.Leave("Bb", {{11, c.byte11}});
        EXPECT_EQ(session.ReadyCountdownOn, c.seconds > 0);
        EXPECT_EQ(w.form.claims.Number->isHidden(), c.seconds == 0);
        if (c.seconds > 0) {
            EXPECT_EQ(w.state.countdown.Countdown, c.seconds);
            EXPECT_EQ(w.form.claims.Number->text(), QString::number(c.seconds));
        }
        // Without a seating change the hand's flags stay as they were.
        EXPECT_EQ(session.ButtonLatched[2], c.seconds == 0);
        EXPECT_EQ(session.InGame, c.seconds == 0);
        // The flag is set afterwards in every case, armed or not, so the next leave starts the
        // countdown too.
        EXPECT_TRUE(session.SeatingChanged);
        EXPECT_TRUE(w.timers.TimerKeepAlive.isEnabled());
    }
}

TEST(PlayerLeave, TheWealthNumberDropsTheLeavingSeat)
{
    struct Case {
        float scale;
        std::array<int32_t, 4> rates;
        QString shown;
        int points;
        QPoint at;
    };
    // The label shows the own seat's rate, not the largest: {20, 5, 30, 0} shows 20. Two digits
    // get 18 points at (56, 289); three digits get 13 points and move to (54, 292), or to (52,
    // 228) at small scale.
    const Case cases[] = {
        {1.0f, {20, 5, 30, 0}, u"20"_s, 18, {56, 289}},
        {1.0f, {150, 5, 200, 0}, u"150"_s, 13, {54, 292}},
        {TableWorld::SmallScale, {150, 5, 200, 0}, u"150"_s, 13, {52, 228}},
        {1.0f, {0, 5, 0, 0}, u"0"_s, 18, {56, 289}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        LeaveWorld w;
        w.state.scale = ScreenScale{c.scale, c.scale};
        // With a multiplier set, the leave zeroes the leaver's rate and shows the wealth label and
        // its image.
        w.state.session.WealthMultiple = 5;
        w.state.session.SeatWealthRate = c.rates;
        w.form.table.lbwealth->hide();
        w.form.table.Imgwealth->hide();
        w.Leave("Bb");
        EXPECT_EQ(w.state.session.SeatWealthRate[1], 0);
        QLabel& label = *w.form.table.lbwealth;
        EXPECT_EQ(label.text(), c.shown);
        EXPECT_EQ(label.font().pointSize(), c.points);
        EXPECT_EQ(label.pos(), c.at);
        EXPECT_FALSE(label.isHidden());
        EXPECT_FALSE(w.form.table.Imgwealth->isHidden());
    }

    // WealthMultiple is left unset here, and the leave neither shows the labels nor zeroes seat
    // 1's rate.
    LeaveWorld none;
    none.state.session.SeatWealthRate = {20, 5, 30, 0};
    none.Leave("Bb");
    EXPECT_TRUE(none.form.table.lbwealth->isHidden());
    EXPECT_TRUE(none.form.table.Imgwealth->isHidden());
    EXPECT_EQ(none.state.session.SeatWealthRate[1], 5) << "no multiplier, nothing to forget";
}

TEST(PlayerLeave, ThePlugInLaysOutItsSeatsOncePerHand)
{
    LeaveWorld w;
    // A refresh needs three things together: the plug-in loaded (state 1), a hand opened since
    // login, and the refresh armed. The first leave logs rec_state for seats 1..3 and Ainit after
    // ClearUser and disarms it, so the second leave logs only its ClearUser.
    w.propPlugin.state = 1;
    w.state.session.HandOpen = 1;
    w.state.session.PropReinitArmed = true;
    // All portraits are hidden first. The refresh shows the three other seats' portraits again,
    // while the own seat 0 stays hidden.
    for (PictureControl* portrait : w.form.seats.Tou)
        portrait->hide();
    w.Leave("Bb");
    w.Leave("Ab");
    EXPECT_EQ(w.journal.filter(QRegularExpression("^(ClearUser|rec_state|Ainit)")),
              (QStringList{"ClearUser 1", "rec_state 2 0 1", "rec_state 2 0 2", "rec_state 2 0 3",
                           "Ainit newcbp.xml", "ClearUser 2"}));
    EXPECT_FALSE(w.state.session.PropReinitArmed);
    for (int k = 1; k < 4; ++k)
        EXPECT_FALSE(w.form.seats.Tou[k]->isHidden()) << k;
    EXPECT_TRUE(w.form.seats.Tou[0]->isHidden());

    struct Case {
        const char* what;
        int16_t pluginState;
        int16_t handOpen;
        bool armed;
    };
    // Each case lacks exactly one of the three conditions; in every case the refresh is skipped
    // and the armed flag keeps its value.
    const Case without[] = {
        {"plug-in not loaded", 0, 1, true},
        {"plug-in failed", -1, 1, true},
        {"no hand since the login", 1, 0, true},
        {"done this hand", 1, 1, false},
    };
    for (const Case& c : without) {
        SCOPED_TRACE(c.what);
        LeaveWorld v;
        v.propPlugin.state = c.pluginState;
        v.state.session.HandOpen = c.handOpen;
        v.state.session.PropReinitArmed = c.armed;
        // An unknown name empties no seat, so only the refresh conditions are being exercised.
        v.Leave("Zz");
        EXPECT_TRUE(v.journal.filter(QRegularExpression("^(rec_state|Ainit)")).isEmpty());
        EXPECT_EQ(v.state.session.PropReinitArmed, c.armed);
    }
}

} // namespace
