/*
 * Tests for how player frames set the table's rules and the voices of its seats. RulesWorld places
 * the own player at seat bit 4, and each player frame stores that seat's wealth multiplier in
 * SeatWealthRate by relative seat. The wealth label shows the smallest positive rate, with a point
 * size and position that depend on the value and on the screen scale, and the rule labels in
 * lbfont follow fields of the frame. VoicesWorld seats all four players, and the fourth frame
 * after the seat names assigns each seat a dialect, a voice code and a voice set from per-sex slot
 * tables.
 */
#include "dispatch_world.h"

#include "dispatch/wealth_label.h"
#include "doubles/player_frames.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// A seated table: own seat bit 4, seat bit 2 on the left, 1 on top, 8 on the right.
struct RulesWorld : DispatchWorld {
    // The scale goes to DispatchWorld. The cases below use 1.0 and 0.78125, which moves the label.
    explicit RulesWorld(float scale = 1.0f)
        : DispatchWorld(scale)
    {
        state.table.custom[0].Seat = 4;
    }
    void Player(PlayerFrameFields fields) { Receive(PlayerFrame(fields)); }
    QLabel& wealth() { return *form.table.lbwealth; }
};

TEST(TableRules, TheSmallestPositiveMultiplierShowsAtItsSize)
{
    RulesWorld w;
    // Seat bit 2 is index 1 and seat bit 1 is index 2, so 0x1E and 0x14 give rates {0, 30, 20, 0},
    // and the smallest positive one, 20, is shown.
    w.Player({.seat = 2, .faceId = "m1", .wealth = 0x1E});
    w.Player({.seat = 1, .faceId = "m1", .wealth = 0x14});
    EXPECT_EQ(w.state.session.SeatWealthRate, (std::array<int32_t, 4>{0, 30, 20, 0}));
    EXPECT_EQ(w.wealth().text(), QStringLiteral("20"));
    EXPECT_EQ(w.wealth().font().pointSize(), 18);
    // At scale 1, a two-digit value takes 18 points at (56, 289), and the wealth image's top is at
    // 287.
    EXPECT_EQ(w.wealth().pos(), QPoint(56, 289));
    EXPECT_FALSE(w.wealth().isHidden());
    EXPECT_FALSE(w.form.table.Imgwealth->isHidden());
    EXPECT_EQ(w.form.table.Imgwealth->exactGeometry().top(), 287);
    EXPECT_FALSE(w.form.table.lbfont[1]->isHidden());

    // A player without a multiplier hides the number, the rates stay.
    w.Player({.seat = 8, .faceId = "m1"});
    EXPECT_TRUE(w.wealth().isHidden());
    EXPECT_TRUE(w.form.table.Imgwealth->isHidden());
    EXPECT_EQ(w.state.session.SeatWealthRate, (std::array<int32_t, 4>{0, 30, 20, 0}));
    EXPECT_FALSE(w.form.table.lbfont[1]->isHidden());
}

TEST(TableRules, WealthNumberSizeAndPlaceByScreen)
{
    struct Case {
        float scale;
        int32_t shown;
        int points;
        QPoint at;
    };
    // Values of 100 and 99 sit on either side of the size change: 100 takes 13 points and 99 takes
    // 18. At scale 0.78125 the label sits higher on the screen, at y 228 or 226 instead of 292 or
    // 289.
    const Case cases[] = {
        {1.0f, 100, 13, {54, 292}},
        {1.0f, 99, 18, {56, 289}},
        {0.78125f, 100, 13, {52, 228}},
        {0.78125f, 99, 18, {52, 226}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        RulesWorld w(c.scale);
        w.Player({.seat = 2, .faceId = "m1", .wealth = c.shown});
        EXPECT_EQ(w.wealth().text(), QString::number(c.shown));
        EXPECT_EQ(w.wealth().font().pointSize(), c.points);
        EXPECT_EQ(w.wealth().pos(), c.at);
    }
    // Zeros and negatives are skipped. When no rate is positive the result is 0, not a sentinel
    // value.
    EXPECT_EQ(MinPositiveRate({0, 50, 0, 30}), 30);
    EXPECT_EQ(MinPositiveRate({-5, 0, 0, 0}), 0);
    EXPECT_EQ(MinPositiveRate({20, 0, 10, 0}), 10);
    EXPECT_EQ(MinPositiveRate({0, 0, 0, 0}), 0);
}

TEST(TableRules, RuleLabelsShowOnlyForOne)
{
    RulesWorld w;
    // A wealth of 0x00010000 shows as 65536, so the value is not cut to 16 bits. A dice rule of 2
    // hides lbfont[0], and a coin cap of 1 shows lbfont[2].
    w.Player({.seat = 2, .faceId = "m1", .wealth = 0x00010000, .diceRule = 2, .coinCap = 1});
    EXPECT_TRUE(w.form.table.lbfont[0]->isHidden());
    EXPECT_FALSE(w.form.table.lbfont[2]->isHidden());
    EXPECT_EQ(w.wealth().text(), QStringLiteral("65536"));
    // A dice rule of 1 shows lbfont[0]. This frame has no coin cap, which is 0, and a 0 leaves
    // lbfont[2] as it was.
    w.Player({.seat = 1, .faceId = "m1", .diceRule = 1});
    EXPECT_FALSE(w.form.table.lbfont[0]->isHidden());
    EXPECT_FALSE(w.form.table.lbfont[2]->isHidden()) << "a 0 leaves the label as it was";
}

// The fourth frame after the seat names gives the voices.
struct VoicesWorld : RulesWorld {
    // The own frame carries seat 15, which is all four bits, and has dialect "31" at byte 210 and
    // voice "77" at byte 218. The three other seats follow. WindDrawPending and a SetupCounter of
    // 0 make the last of these frames draw the voices.
    void SeatFour(const std::array<uint8_t, 4>& sexes)
    {
        state.session.WindDrawPending = true;
        state.table.SetupCounter = 0;
        Frame own = PlayerFrame({.seat = 15, .faceId = "m1", .sex = sexes[0]});
        PutBytes(own, 210, "31");
        PutBytes(own, 218, "77");
        Receive(own);
        const uint8_t seats[] = {2, 1, 8};
        for (int i = 0; i < 3; ++i)
            Player({.seat = seats[i], .faceId = "m1", .sex = sexes[i + 1]});
    }
};

TEST(SeatVoices, EachSexDrawsDistinctSlotsAndKeepsTheCode)
{
    // The clock moves by a different amount on each of the 20 runs, so any draw that depends on
    // time varies. The expected slots and codes must still hold every time.
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        VoicesWorld w;
        w.clock.advanceBy(run * 137);
        w.SeatFour({0, 0, 0, 0});
        // Four seats of sex 0 take the first four of the six female slots.
        EXPECT_EQ(w.state.table.FemaleVoiceUsed, (std::array<bool, 6>{true, true, true, true, false, false}));
        int evens = 0;
        for (int t = 0; t < 4; ++t) {
            const PlayerDetail& d = w.state.table.Detail[t];
            EXPECT_EQ(d.Dialect, QStringLiteral("27"));
            EXPECT_TRUE(d.VoiceCode == "10" || d.VoiceCode == "20");
            evens += d.VoiceCode == "10";
            EXPECT_EQ(w.state.table.SavedVoiceCode[t], d.VoiceCode);
            EXPECT_EQ(d.VoiceSet, 2);
        }
        EXPECT_EQ(evens, 2) << "slots 0 and 2 speak 10, 1 and 3 speak 20";
    }
}

TEST(SeatVoices, AnotherSexKeepsItsDecodedVoice)
{
    VoicesWorld w;
    // Sexes {2, 1, 0, 1}: the own sex-2 seat keeps its decoded dialect 31 and voice 77 with voice
    // set 3. The two sex-1 seats take two male slots, and the one sex-0 seat takes one female slot
    // with voice set 2.
    w.SeatFour({2, 1, 0, 1});
    const TableState& table = w.state.table;
    EXPECT_EQ(table.Detail[0].Dialect, QStringLiteral("31"));
    EXPECT_EQ(table.Detail[0].VoiceCode, QStringLiteral("77"));
    EXPECT_EQ(table.SavedVoiceCode[0], QStringLiteral("77"));
    EXPECT_EQ(table.Detail[0].VoiceSet, 3);
    EXPECT_EQ(table.Detail[1].VoiceSet, 3);
    EXPECT_EQ(table.Detail[2].VoiceSet, 2);
    EXPECT_NE(table.Detail[1].VoiceCode.isEmpty(), true);
    EXPECT_EQ(std::count(table.MaleVoiceUsed.begin(), table.MaleVoiceUsed.end(), true), 2);
    EXPECT_EQ(std::count(table.FemaleVoiceUsed.begin(), table.FemaleVoiceUsed.end(), true), 1);
}

} // namespace
