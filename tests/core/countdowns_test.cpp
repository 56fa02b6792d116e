/*
 * Runs the countdown logic tick by tick on a virtual clock and checks the player-visible result
 * after each simulated second. The fixture wires one Countdowns to a TableWorld of recorders, so
 * the label text, its colour, widget visibility, session and countdown fields and the journal of
 * calls can all be read after every tick. Each test starts a countdown by setting state fields, or
 * through StartReadyCountdown, and then advances 50 ms at a time. The tests cover the turn, ready
 * and Pao countdowns, what each does at zero and one second later, the limit on expiries in a row,
 * spectator and logged-out sessions, and the tick on which seconds are counted.
 */
#include "core/countdowns.h"

#include "core/ready_countdown.h"
#include "core/zhahu_notice.h"
#include "doubles/table_world.h"
#include "protocol/voice_names.h"
#include "ui/picture_control.h"

#include <QLabel>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The expected colours of the number: the tests expect green while more than five seconds show and
// red from five down.
const QColor Green(0, 255, 0);
const QColor Red(255, 0, 0);

// The countdowns with the controls of the main window and a recorder for
// everything they call; ticks of 50 ms on the virtual clock.
class CountdownsTest : public ::testing::Test {
protected:
    // The tests start logged in, because a logged-out session counts nothing. The prompt slot's
    // file gives the journal entry "play tishi.wav". Own seat 4 is the seat the ready command is
    // expected to carry.
    CountdownsTest()
    {
        session.LoggedIn = true;
        w.state.sound.SoundFile[PromptSlot] = QStringLiteral("/sounds/tishi.wav");
        w.tableSeam.ownSeat = 4;
    }

    // Twenty of these ticks make one second of virtual time.
    void Tick()
    {
        w.clock.advanceBy(50);
        countdowns.RunCountdowns();
    }
    // One second of ticks; returns what it noted.
    QStringList Second()
    {
        // The journal is cleared first, so the list returned holds only this second's calls.
        w.journal.clear();
        for (int i = 0; i < 20; ++i)
            Tick();
        return w.journal;
    }
    QLabel& number() { return *w.form.claims.Number; }
    // Polishes the label before reading its palette, so the colour compared is the one the label
    // would be drawn with.
    QColor numberColour()
    {
        number().ensurePolished();
        return number().palette().color(QPalette::WindowText);
    }
    // Shows the number and its picture as a running turn would, so a test can later see whether
    // the countdown hid them. With own set, the countdown moves for the player at expiry;
    // otherwise it only hides the number.
    void StartTurn(int16_t seconds, bool own)
    {
        w.form.claims.Time_Img->show();
        number().show();
        countdown.Countdown = seconds;
        countdown.AutoOnTimeout = own;
        session.TurnCountdownOn = true;
    }

    TableWorld w;
    SessionState& session = w.state.session;
    CountdownState& countdown = w.state.countdown;
    // The notice is parented to the main form and handed to the countdowns, so an expiry can be
    // seen to hide it.
    frmZhahu zhahu{w.state.session, w.fatal, &w.form};
    // Every part is a reference into the world, so a change a test makes through w is seen by the
    // countdowns on the next tick.
    Countdowns countdowns{CountdownParts{.clock = w.clock,
                                         .session = w.state.session,
                                         .countdown = w.state.countdown,
                                         .sound = w.state.sound,
                                         .player = w.soundPlayer,
                                         .claims = w.form.claims,
                                         .toolbar = w.form.toolbar,
                                         .pictures = w.pictures,
                                         .pictureIds = w.state.pictureIds,
                                         .table = w.tableSeam,
                                         .sender = w.sender,
                                         .moves = w.turnMoves,
                                         .props = w.propPlugin,
                                         .zhahu = zhahu,
                                         .shuffle = w.shuffle,
                                         .spectatorMode = w.state.launch.SpectatorMode}};
};

// Seven and six in green, five to zero in red with the prompt each second,
// and one second after zero the move for the player; the automatic player
// decides when it is in charge.
TEST_F(CountdownsTest, OwnTurnCountsDownThenMovesForThePlayer)
{
    // The pair of calls each prompt second is expected to journal: the prompt sound, then its
    // volume.
    const QStringList prompt{"play tishi.wav", "sound volume 3000"};
    for (bool trustee : {false, true}) {
        SCOPED_TRACE(trustee ? "trustee" : "time-out move");
        session.Trustee = trustee;
        session.CountdownStart = 8;
        // The first run's expiry leaves turnState at TurnExpired, and a non-zero state can hold an
        // expiry back, so it is cleared before each run.
        w.turnMoves.turnState = 0;
        zhahu.show();
        session.ZhahuShown = true;
        StartTurn(8, true);

        // Starting from 8, the first second shows 7. Seconds 7 and 6 pass silently in green, and 5
        // down to 0 each play the prompt in red.
        for (int shown = 7; shown >= 0; --shown) {
            SCOPED_TRACE(shown);
            EXPECT_EQ(Second(), shown > 5 ? QStringList{} : prompt);
            EXPECT_EQ(number().text(), QString::number(shown));
            EXPECT_EQ(numberColour(), shown > 5 ? Green : Red);
            EXPECT_FALSE(number().isHidden());
        }
        // The notice stays up while the number reaches zero; only the expiry a second later hides
        // it.
        EXPECT_FALSE(zhahu.isHidden());

        // The second after zero is the move itself: AutoPlay when the player is trustee,
        // TimeoutPlay otherwise. The countdown is then reset to CountdownStart (8) and switched
        // off.
        EXPECT_EQ(Second(), QStringList{trustee ? "AutoPlay" : "TimeoutPlay"});
        EXPECT_EQ(w.turnMoves.turnState, Countdowns::TurnExpired);
        EXPECT_TRUE(number().isHidden());
        EXPECT_TRUE(w.form.claims.Time_Img->isHidden());
        EXPECT_TRUE(zhahu.isHidden());
        EXPECT_FALSE(session.ZhahuShown);
        EXPECT_EQ(countdown.Countdown, 8);
        EXPECT_FALSE(session.TurnCountdownOn);
        // Once switched off, the countdown produces nothing more.
        EXPECT_EQ(Second(), QStringList{});
    }
    EXPECT_EQ(session.TimeoutCount, 2);
}

TEST_F(CountdownsTest, NoPromptWithSoundOff)
{
    w.state.sound.SoundOn = false;
    // Three seconds at the start leaves 2 after one second, red because it is at most five, yet
    // nothing is journaled while sound is off.
    StartTurn(3, true);
    EXPECT_EQ(Second(), QStringList{});
    EXPECT_EQ(number().text(), "2");
    EXPECT_EQ(numberColour(), Red);
}

// Expiries in a row press F1 for the player once they reach the limit; one
// while the boss key hides the table does not count.
TEST_F(CountdownsTest, TooManyExpiriesInARowPressTheBossKey)
{
    // One row per case: the expiry limit, whether the boss key is on during each of three turns,
    // the plug-in state, the calls expected on the third expiry and the count expected after it.
    struct Case {
        const char* name;
        int16_t limit;
        std::array<bool, 3> bossKey;
        int16_t pluginState;
        QStringList third;
        int16_t count;
    };
    // With limit 3, three counted expiries press key 112, and it goes to the plug-in too only when
    // its state is 1. A boss key on during the second turn leaves the count at 2, so the third
    // expiry stays below the limit. Limit 0 never presses the key.
    const Case cases[] = {
        {"plug-in loaded", 3, {false, false, false}, 1,
         {"SetKeyDown 112", "Pic1_KeyDown 112 0", "TimeoutPlay"}, 3},
        {"no plug-in", 3, {false, false, false}, 0, {"Pic1_KeyDown 112 0", "TimeoutPlay"}, 3},
        {"boss key during the second", 3, {false, true, false}, 1, {"TimeoutPlay"}, 2},
        {"no limit", 0, {false, false, false}, 1, {"TimeoutPlay"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.TimeoutLimit = c.limit;
        session.TimeoutCount = 0;
        w.propPlugin.state = c.pluginState;
        QStringList noted;
        for (bool bossKey : c.bossKey) {
            session.BossKey = bossKey;
            w.turnMoves.turnState = 0;
            // A zero-second turn expires within the one second that follows, so each turn is one
            // expiry.
            StartTurn(0, true);
            noted = Second();
        }
        EXPECT_EQ(noted, c.third);
        EXPECT_EQ(session.TimeoutCount, c.count);
    }
}

TEST_F(CountdownsTest, AnotherSeatsCountdownIsOnlyHiddenAtZero)
{
    // The countdown starts at 1 with CountdownStart 2: the first second shows 0 and leaves it
    // visible.
    session.CountdownStart = 2;
    StartTurn(1, false);
    Second();
    EXPECT_EQ(number().text(), "0");
    EXPECT_FALSE(number().isHidden());
    // The next second only hides the widgets and resets the countdown to CountdownStart. It makes
    // no move and does not count an expiry, because the turn was not marked as the player's own.
    EXPECT_EQ(Second(), QStringList{});
    EXPECT_TRUE(number().isHidden());
    EXPECT_TRUE(w.form.claims.Time_Img->isHidden());
    EXPECT_EQ(countdown.Countdown, 2);
    EXPECT_FALSE(session.TurnCountdownOn);
    EXPECT_EQ(w.turnMoves.turnState, 0);
    EXPECT_EQ(session.TimeoutCount, 0);
}

// A spectator's turn countdown never moves for the watched seat, even one
// that was left marked as the own seat's: no move, no count of expiries, no
// boss key.
TEST_F(CountdownsTest, ASpectatorsCountdownIsOnlyHiddenAtZero)
{
    // Trustee and a limit of 1 would produce a move and a key press in a player's session; in
    // spectator mode the test expects neither.
    w.state.launch.SpectatorMode = true;
    session.CountdownStart = 2;
    session.TimeoutLimit = 1;
    session.Trustee = true;
    StartTurn(1, true);
    Second();
    EXPECT_EQ(Second(), QStringList{});
    EXPECT_TRUE(number().isHidden());
    EXPECT_TRUE(w.form.claims.Time_Img->isHidden());
    EXPECT_FALSE(session.TurnCountdownOn);
    EXPECT_EQ(countdown.Countdown, 2);
    EXPECT_EQ(w.turnMoves.turnState, 0);
    EXPECT_EQ(session.TimeoutCount, 0);
}

// A click being handled keeps the expiry waiting; it is taken on the first
// second after the click is done.
TEST_F(CountdownsTest, AnExpiryWaitsWhileAClickIsHandled)
{
    // A non-zero turnState, here 2, holds the expiry back: three seconds pass without a move, and
    // the number stays up with the countdown on.
    w.turnMoves.turnState = 2;
    StartTurn(0, true);
    for (int second = 0; second < 3; ++second)
        EXPECT_EQ(Second(), QStringList{});
    EXPECT_TRUE(session.TurnCountdownOn);
    EXPECT_FALSE(number().isHidden());
    // Clearing the state lets the very next second take the expiry.
    w.turnMoves.turnState = 0;
    EXPECT_EQ(Second(), QStringList{"TimeoutPlay"});
}

// A tick that comes late counts one second, not the seconds it missed.
TEST_F(CountdownsTest, ALateTickCountsOneSecond)
{
    // The first tick counts 8 down to 7.
    StartTurn(8, true);
    Tick();
    // Three seconds pass before the next tick, yet the number shows 6: one second counted, not
    // three.
    w.clock.advanceBy(3000);
    Tick();
    EXPECT_EQ(number().text(), "6");
}

TEST_F(CountdownsTest, NothingCountsWhenLoggedOut)
{
    // A logged-out session counts none of the three countdowns: the turn, ready and Pao values are
    // all expected unchanged.
    session.LoggedIn = false;
    StartTurn(2, true);
    session.ReadyCountdownOn = true;
    countdown.PaoCountdownOn = true;
    countdown.PaoCountdown = 5;
    EXPECT_EQ(Second(), QStringList{});
    EXPECT_EQ(countdown.Countdown, 2);
    EXPECT_EQ(countdown.PaoCountdown, 5);
}

// At zero the player is declared ready once; the table is cleared for the
// next hand unless that was done, and the seat change show starts when it
// was announced for a table that changes seats.
TEST_F(CountdownsTest, ReadyCountdownDeclaresThePlayerReadyOnce)
{
    // tableReset 0 means the table was not yet cleared for the next hand, and -1 means it was. The
    // shuffle flags decide whether the seat change display starts.
    struct Case {
        const char* name;
        int16_t tableReset;
        bool shuffleRequested;
        bool shuffleEnabled;
        QStringList noted;
    };
    const QStringList resets{"ClearHandDisplay", "ResetTableDisplay", "ResetHandState"};
    // When the table was not cleared, the three reset calls come before the ready command. The
    // seat change display starts only when it was both requested and enabled.
    const Case cases[] = {
        {"table not reset", 0, false, false, resets + QStringList{"SendCommand 16"}},
        {"table reset", -1, false, false, {"SendCommand 16"}},
        {"seat change", -1, true, true, {"SendCommand 16", "StartShuffleDisplay"}},
        {"seat change not enabled", -1, true, false, {"SendCommand 16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.TableReset = c.tableReset;
        session.ShuffleRequested = c.shuffleRequested;
        session.ShuffleEnabled = c.shuffleEnabled;
        session.Shuffling = false;
        session.ButtonLatched[2] = false;
        // The button's picture is cleared first, so the check below sees whether the countdown set
        // it.
        w.form.toolbar.AnNiu[2]->setPicture(QPixmap(), PictureControl::NoPicture);
        w.sender.commands.clear();
        number().show();
        w.form.claims.Time_Img->show();
        // One second left: the first second shows 0, the second declares ready, and the third must
        // add nothing.
        countdown.Countdown = 1;
        session.ReadyCountdownOn = true;

        EXPECT_EQ(Second(), QStringList{});
        EXPECT_EQ(number().text(), "0");
        EXPECT_EQ(numberColour(), Red);
        EXPECT_EQ(Second(), c.noted);
        EXPECT_EQ(Second(), QStringList{});

        // Exactly one ready command over three seconds, carrying the own seat set in the fixture.
        ASSERT_EQ(w.sender.commands.size(), 1u);
        const CommandInfo& ready = w.sender.commands[0];
        EXPECT_EQ(ready.cmd, 16);
        EXPECT_EQ(ready.Seat, 4);
        EXPECT_EQ(ready.value, (std::array<int16_t, 4>{0, 0, 0, 1}));
        EXPECT_TRUE(number().isHidden());
        EXPECT_TRUE(w.form.claims.Time_Img->isHidden());
        EXPECT_FALSE(session.ReadyCountdownOn);
        EXPECT_EQ(session.TableReset, -1);
        // Only the countdown's own reset latches button 2 and gives it the picture at ButtonPicIds
        // entry 6. In every case TableReset ends at -1.
        const bool reset = c.tableReset == 0;
        EXPECT_EQ(session.ButtonLatched[2], reset);
        EXPECT_EQ(w.form.toolbar.AnNiu[2]->resourceId(), reset ? w.state.pictureIds.ButtonPicIds[6].toInt()
                                                             : PictureControl::NoPicture);
        // The request flag is consumed only when the display actually starts; a request that was
        // not enabled stays pending.
        const bool shuffle = c.shuffleRequested && c.shuffleEnabled;
        EXPECT_EQ(session.Shuffling, shuffle);
        EXPECT_EQ(session.ShuffleRequested, c.shuffleRequested && !shuffle);
    }
}

// The tick on which each second is counted: the first on the first tick after
// the start unless the last second was counted less than a second before,
// then every twentieth tick, and the countdown acts twenty ticks after zero.
TEST_F(CountdownsTest, TheFirstSecondIsCountedOnTheFirstTickAfterTheStart)
{
    enum class Kind { Turn, Ready };
    struct Case {
        const char* name;
        Kind kind;
        int16_t seconds;
        // lastCountedMsAgo is when this kind of countdown last counted a second, relative to the
        // start; nullopt means it never has.
        std::optional<qint64> lastCountedMsAgo;
        int firstTick;
        QString action;
    };
    // With the last count 300 ms back, the next count waits until a full second has passed: 300 +
    // 14 × 50 = 1000, so tick 14. For a turn of 8, never counted, the counts come on ticks 1, 21,
    // …, 141 and the move on tick 161.
    const Case cases[] = {
        {"turn, never counted", Kind::Turn, 8, std::nullopt, 1, "TimeoutPlay"},
        {"turn, counted long ago", Kind::Turn, 8, 60000, 1, "TimeoutPlay"},
        {"turn, counted 300 ms ago", Kind::Turn, 8, 300, 14, "TimeoutPlay"},
        {"ready, never counted", Kind::Ready, 15, std::nullopt, 1, "SendCommand 16"},
        {"ready, counted long ago", Kind::Ready, 15, 60000, 1, "SendCommand 16"},
        {"ready, counted 300 ms ago", Kind::Ready, 3, 300, 14, "SendCommand 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.turnMoves.turnState = 0;
        session.TableReset = -1;
        // The stamp of the countdown under test, so both kinds share the setup below.
        std::optional<qint64>& stamp = c.kind == Kind::Turn ? countdown.TurnClock : countdown.ReadyClock;
        stamp.reset();
        if (c.lastCountedMsAgo)
            stamp = w.clock.nowMs() - *c.lastCountedMsAgo;
        if (c.kind == Kind::Turn) {
            // The number is set to the start value so that its first change marks the first
            // counted second; StartReadyCountdown sets it by itself.
            number().setText(QString::number(c.seconds));
            StartTurn(c.seconds, true);
        } else
            StartReadyCountdown(session, countdown, w.form.claims, c.seconds);
        EXPECT_EQ(number().text(), QString::number(c.seconds));

        std::vector<int> countedOn;
        int actedOn = 0;
        QString shown = number().text();
        w.journal.clear();
        // The 400-tick bound ends the loop even if the countdown never acts.
        for (int tick = 1; tick <= 400 && actedOn == 0; ++tick) {
            Tick();
            if (number().text() != shown) {
                shown = number().text();
                countedOn.push_back(tick);
            }
            if (w.journal.contains(c.action))
                actedOn = tick;
        }
        std::vector<int> expected;
        for (int second = 0; second < c.seconds; ++second)
            expected.push_back(c.firstTick + 20 * second);
        EXPECT_EQ(countedOn, expected);
        EXPECT_EQ(actedOn, c.firstTick + 20 * c.seconds);
        EXPECT_EQ(number().text(), "0");
    }
}

// 200 ticks: whole seconds left from 9 down to 0, twenty ticks each, then the
// decline on the next tick, once.
TEST_F(CountdownsTest, PaoPromptDeclinesAfterTenSeconds)
{
    for (PictureControl* button : w.form.claims.img_pao)
        button->show();
    countdown.PaoCountdownOn = true;
    // PaoCountdown is kept in ticks: 200 ticks make ten seconds.
    countdown.PaoCountdown = 200;
    QStringList shown;
    // After tick 1, 199 ticks remain and 9 shows; after tick 21, 8 shows; after tick 200, 0 shows.
    // So each whole second shows for twenty ticks.
    for (int tick = 0; tick < 200; ++tick) {
        Tick();
        shown << number().text();
    }
    QStringList expected;
    for (int seconds = 9; seconds >= 0; --seconds)
        for (int tick = 0; tick < 20; ++tick)
            expected << QString::number(seconds);
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(number().isHidden());
    EXPECT_FALSE(w.form.claims.Time_Img->isHidden());
    EXPECT_EQ(w.journal, QStringList{});

    // Tick 201 declines, journaled as img_pao_Click 1, hides the number, its picture and both Pao
    // buttons, and switches the countdown off. The second after it shows that the decline happens
    // only once.
    Tick();
    EXPECT_EQ(w.journal, QStringList{"img_pao_Click 1"});
    EXPECT_TRUE(number().isHidden());
    EXPECT_TRUE(w.form.claims.Time_Img->isHidden());
    EXPECT_TRUE(w.form.claims.img_pao[0]->isHidden());
    EXPECT_TRUE(w.form.claims.img_pao[1]->isHidden());
    EXPECT_FALSE(countdown.PaoCountdownOn);
    Second();
    EXPECT_EQ(w.journal, QStringList{});
}

TEST_F(CountdownsTest, PollingIsThePlugInHostsAnswer)
{
    // PollPropPlugin returns whatever the plug-in host answers, and each call is journaled, so two
    // calls give two entries.
    w.propPlugin.pollAnswer = false;
    EXPECT_FALSE(countdowns.PollPropPlugin());
    w.propPlugin.pollAnswer = true;
    EXPECT_TRUE(countdowns.PollPropPlugin());
    EXPECT_EQ(w.journal, (QStringList{"PollPropPlugin", "PollPropPlugin"}));
}

} // namespace
