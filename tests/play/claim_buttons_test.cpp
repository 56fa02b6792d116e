/*
 * Tests the claim buttons of the play form: pung, chow and its choices, win, and pass. A
 * ClaimWorld gets a hand from HoldPung and Deal and an offer from OfferOn, and each test then
 * clicks a button or calls Operation_Click, Chi_Click or ClaimChow. Each test checks the frames
 * taken from Sent, the voices played, the rewritten hand slots, and the turn, countdown, notice
 * and button state afterwards. Refused clicks must change nothing, and indexes beyond the hand or
 * the controls must end on the fatal path or throw RunTimeError. Sent hands over and clears what
 * was recorded, so each call sees only the frames sent since the previous one.
 */
#include "claim_world.h"

#include <gtest/gtest.h>

namespace {

// Each entry lines up with Operation[0..4]: chow, pung, kong, win, pass. A nonzero entry marks
// that claim as offered.
constexpr std::array<int16_t, 5> PungOffer{0, 2, 0, 0, 2};
constexpr std::array<int16_t, 5> WinOffer{0, 0, 0, 2, 2};
constexpr std::array<int16_t, 5> PungAndWinOffer{0, 2, 0, 2, 2};

const FrameBytes WinFrame = OperationFrame(128, 0, 0, 0);

// One meld in slots 1-3; the pair of 3 of bamboo in slots 9 and 10.
void DealPungHand(ClaimWorld& w)
{
    // The held meld leaves the concealed row starting at slot 7. With this hand the 0x23 pair lies
    // in slots 9 and 10, the row's third and fourth tiles.
    w.HoldPung(0x41);
    w.Deal({0x81, 0x82, 0x23, 0x23, 0x24, 0x25, 0x11, 0x11, 0x12, 0x13});
}

// The pung takes the pair's slots whole and the discard's control into the
// meld slots; the concealed hand and its counters wait for the server.
TEST(ClaimButtons, APungClaimsThePairWithTheDiscard)
{
    ClaimWorld w;
    DealPungHand(w);
    w.OfferOn(PungOffer, 0x23, false);
    w.state.session.ZhahuShown = true;
    w.zhahu.show();
    // A small tile size before the click shows that the claim restores 48 x 78.
    w.state.table.TileWidth[0] = 36;
    w.state.table.TileHeight[0] = 50;
    // A snapshot of the concealed slots, to check below that the pung leaves them untouched.
    const SeatRecord before = w.state.table.custom[0];

    PlayWorld::Click(*w.form.claims.Operation[1], Qt::LeftButton);

    EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{OperationFrame(8, 0x2023, 0x2023, 0x2023)});
    EXPECT_EQ(w.Voices(), QStringList{"02.wav"});
    EXPECT_TRUE(w.journal.contains("sound volume 3000"));
    // The pair's images follow from its place in the row: slot 9 is the third tile, so FirstImage
    // + 2 gives 42, and slot 10 gives 43.
    EXPECT_EQ(w.Slot(4), (HandSlot{SlotPung, 0x23, 42}));
    EXPECT_EQ(w.Slot(5), (HandSlot{SlotPung, 0x23, 43}));
    EXPECT_EQ(w.Slot(6), (HandSlot{SlotPung, 0x23, ClaimWorld::DiscardImage}));
    const SeatRecord& own = w.state.table.custom[0];
    // Slots 7 to 16 are compared with the snapshot. The pair is not removed from the row, and its
    // count stays 10 until the server answers.
    for (int k = 7; k < 17; ++k)
        EXPECT_EQ(own.Hand[k], before.Hand[k]) << k;
    EXPECT_EQ(own.MeldCursor, 6);
    EXPECT_EQ(own.FirstConcealed, 7);
    EXPECT_EQ(own.ConcealedCount, 10);

    EXPECT_TRUE(w.state.play.Answered);
    EXPECT_EQ(w.state.play.TurnState, TurnAnswered);
    EXPECT_EQ(w.state.play.OperationOffer, (std::array<int16_t, 5>{}));
    EXPECT_EQ(w.state.table.CanDiscard, 0);
    EXPECT_EQ(w.state.session.TimeoutCount, 0);
    EXPECT_EQ(w.state.table.TileWidth[0], 48);
    EXPECT_EQ(w.state.table.TileHeight[0], 78);
    EXPECT_FALSE(w.state.session.TurnCountdownOn);
    EXPECT_EQ(w.state.countdown.Countdown, 8);
    EXPECT_TRUE(w.form.claims.Number->isHidden());
    EXPECT_FALSE(w.state.session.ZhahuShown);
    EXPECT_TRUE(w.zhahu.isHidden());
    for (int i = 1; i < 5; ++i) {
        const PictureControl& button = *w.form.claims.Operation[i];
        EXPECT_TRUE(button.isHidden() && !button.isEnabled()) << i;
        // After the answer each button shows its idle picture, 141 + 3i: 144, 147, 150 and 153 for
        // buttons 1 to 4. An open offer shows 142 + 3i instead.
        EXPECT_EQ(button.resourceId(), 141 + 3 * i);
    }

    // Once answered, the same offer is not claimed again.
    w.state.play.OperationOffer = PungOffer;
    w.buttons.Operation_Click(1);
    EXPECT_TRUE(w.Sent().empty());
}

// The pung takes the first pair of the tile in the concealed row, wherever
// it lies: the row's first two slots, its middle, or its last two.
TEST(ClaimButtons, APungFindsItsPairAnywhereInTheRow)
{
    const struct {
        const char* what;
        std::initializer_list<TileCode> hand;
        int pairSlot;
    } cases[] = {
        {"first", {0x23, 0x23, 0x81, 0x82, 0x24, 0x25, 0x11, 0x11, 0x12, 0x13}, 7},
        {"middle", {0x81, 0x82, 0x23, 0x23, 0x24, 0x25, 0x11, 0x11, 0x12, 0x13}, 9},
        {"last", {0x81, 0x82, 0x24, 0x25, 0x11, 0x11, 0x12, 0x13, 0x23, 0x23}, 15},
        {"first of two", {0x23, 0x23, 0x81, 0x82, 0x24, 0x25, 0x11, 0x11, 0x23, 0x23}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClaimWorld w;
        w.HoldPung(0x41);
        w.Deal(c.hand);
        w.OfferOn(PungOffer, 0x23, false);

        PlayWorld::Click(*w.form.claims.Operation[1], Qt::LeftButton);

        EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{OperationFrame(8, 0x2023, 0x2023, 0x2023)});
        // Images follow the position in the row: slot 7 maps to FirstImage and each later slot
        // adds one.
        const int16_t image = static_cast<int16_t>(PlayWorld::FirstImage + c.pairSlot - 7);
        EXPECT_EQ(w.Slot(4), (HandSlot{SlotPung, 0x23, image}));
        EXPECT_EQ(w.Slot(5), (HandSlot{SlotPung, 0x23, static_cast<int16_t>(image + 1)}));
        EXPECT_EQ(w.Slot(6), (HandSlot{SlotPung, 0x23, ClaimWorld::DiscardImage}));
        EXPECT_EQ(w.state.play.TurnState, TurnAnswered);
    }
}

// The server offers a pung only on a pair. A click on a pung the hand
// cannot make says nothing and takes nothing away: the buttons, the notice
// and the countdown stay, and the offer can still be passed.
TEST(ClaimButtons, APungWithoutAPairLeavesTheOfferAnswerable)
{
    const struct {
        const char* what;
        std::initializer_list<TileCode> hand;
        // A copy of the tile just outside the concealed row.
        int strayCopySlot;
    } cases[] = {
        {"one tile", {0x81, 0x82, 0x22, 0x23, 0x24, 0x25, 0x11, 0x11, 0x12, 0x13}, -1},
        {"none", {0x81, 0x82, 0x22, 0x22, 0x24, 0x25, 0x11, 0x11, 0x12, 0x13}, -1},
        {"the last tile and the slot after the row", {0x81, 0x82, 0x22, 0x24, 0x25, 0x11, 0x11, 0x12, 0x13, 0x23},
         17},
        {"the first tile and the slot before the row", {0x23, 0x81, 0x82, 0x22, 0x24, 0x25, 0x11, 0x11, 0x12, 0x13},
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClaimWorld w;
        w.HoldPung(0x41);
        w.Deal(c.hand);
        if (c.strayCopySlot >= 0)
            w.state.table.custom[0].Hand[c.strayCopySlot] = HandSlot{SlotConcealed, 0x23, 60};
        w.OfferOn(PungOffer, 0x23, false);
        w.state.session.ZhahuShown = true;
        w.zhahu.show();
        const SeatRecord before = w.state.table.custom[0];

        PlayWorld::Click(*w.form.claims.Operation[1], Qt::LeftButton);

        EXPECT_TRUE(w.Sent().empty());
        EXPECT_TRUE(w.Voices().isEmpty());
        EXPECT_FALSE(w.state.play.Answered);
        EXPECT_EQ(w.state.play.TurnState, TurnAwaited);
        EXPECT_EQ(w.state.play.OperationOffer, PungOffer);
        EXPECT_TRUE(w.state.session.TurnCountdownOn);
        // OfferOn's countdown and timeout values must stay as they were, because the refused click
        // touches neither.
        EXPECT_EQ(w.state.countdown.Countdown, 5);
        EXPECT_EQ(w.state.session.TimeoutCount, 2);
        EXPECT_FALSE(w.form.claims.Number->isHidden());
        EXPECT_FALSE(w.form.claims.Time_Img->isHidden());
        EXPECT_TRUE(w.state.session.ZhahuShown);
        EXPECT_TRUE(w.zhahu.isVisible());
        for (int i = 1; i < 5; ++i) {
            const PictureControl& button = *w.form.claims.Operation[i];
            EXPECT_TRUE(!button.isHidden() && button.isEnabled()) << i;
            EXPECT_EQ(button.resourceId(), 142 + 3 * i) << i;
        }
        for (int k = 0; k < HandSlotCount; ++k)
            EXPECT_EQ(w.Slot(k), before.Hand[k]) << k;
        EXPECT_FALSE(w.exit.ended());

        // The offer is still open, so the pass button answers it.
        PlayWorld::Click(*w.form.claims.Operation[4], Qt::LeftButton);
        EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{PassFrame()});
        EXPECT_EQ(w.state.play.TurnState, TurnAnswered);
    }
}

TEST(ClaimButtons, AButtonAnswersOnlyItsOwnOpenOffer)
{
    // Each case breaks exactly one condition for the pung button: the player is logged in, the
    // turn state is awaited, and the pung is in the offer.
    const struct {
        const char* what;
        bool loggedIn;
        int16_t turnState;
        std::array<int16_t, 5> offered;
    } cases[] = {
        {"logged out", false, TurnAwaited, PungOffer},
        {"already handled", true, TurnHandled, PungOffer},
        {"timed out", true, TurnTimedOut, PungOffer},
        {"not offered", true, TurnAwaited, WinOffer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClaimWorld w;
        DealPungHand(w);
        w.OfferOn(c.offered, 0x23, false);
        w.state.session.LoggedIn = c.loggedIn;
        w.state.play.TurnState = c.turnState;

        w.buttons.Operation_Click(1);

        EXPECT_TRUE(w.Sent().empty());
        // The turn state is compared with the value the case set, because a refused click must not
        // move it.
        EXPECT_EQ(w.state.play.TurnState, c.turnState);
        EXPECT_TRUE(w.state.session.TurnCountdownOn);
        EXPECT_TRUE(w.Voices().isEmpty());
    }
}

// A plain win is claimed and left to the server; a win the server flagged as
// short of the score needed shows the notice, passes the offer when no
// other claim is open, and on the own draw leaves the discard to be made.
TEST(ClaimButtons, TheWinButtonByTheOfferedKind)
{
    const struct {
        const char* what;
        // WinOfferKind 1 is a plain win, 2 a win flagged as short, and 3 a flagged win with
        // another claim also offered.
        int16_t kind;
        std::array<int16_t, 5> offered;
        bool ownDraw;
        std::vector<FrameBytes> sent;
        QStringList voices;
        bool countdownOn;
        int16_t turnState;
        int16_t canDiscard;
        bool notice;
        bool answered;
        std::array<int16_t, 5> offerAfter;
    } cases[] = {
        {"plain", 1, WinOffer, false, {WinFrame}, {"09.wav"}, false, TurnHandled, 0, false, false, {}},
        {"plain on the own draw", 1, WinOffer, true, {WinFrame}, {"09.wav"}, false, TurnHandled, 0, false, false, {}},
        {"flagged on a discard", 2, WinOffer, false, {PassFrame()}, {}, false, TurnHandled, 0, true, true, {}},
        {"flagged on the own draw", 2, WinOffer, true, {PassFrame()}, {}, true, TurnAwaited, -1, true, true, {}},
        {"flagged with a pung", 3, PungAndWinOffer, false, {}, {}, true, TurnAwaited, 0, true, false, PungOffer},
        {"flagged with a kong, own draw", 3, {0, 0, 2, 2, 2}, true, {}, {}, true, TurnAwaited, -1, true, false,
         {0, 0, 2, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClaimWorld w;
        // The own draw deals 14 tiles and a discard from another seat deals 13.
        if (c.ownDraw)
            w.Deal({0x81, 0x82, 0x83, 0x85, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11, 0x11, 0x11});
        else
            w.Deal({0x81, 0x82, 0x83, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11, 0x11, 0x11});
        w.OfferOn(c.offered, 0x11, c.ownDraw);
        w.state.play.WinOfferKind = c.kind;
        // The notice flag starts set for the flagged kinds, so the test also checks that it is
        // left standing.
        w.state.session.ZhahuShown = c.kind > 1;

        PlayWorld::Click(*w.form.claims.Operation[3], Qt::LeftButton);

        EXPECT_EQ(w.Sent(), c.sent);
        EXPECT_EQ(w.Voices(), c.voices);
        EXPECT_EQ(w.state.session.TurnCountdownOn, c.countdownOn);
        EXPECT_EQ(w.state.play.TurnState, c.turnState);
        EXPECT_EQ(w.state.table.CanDiscard, c.canDiscard);
        EXPECT_EQ(w.zhahu.isVisible(), c.notice);
        EXPECT_EQ(w.state.play.Answered, c.answered);
        EXPECT_EQ(w.state.play.OperationOffer, c.offerAfter);
        // Every case clears the kind, so a later click cannot act on a stale one.
        EXPECT_EQ(w.state.play.WinOfferKind, 0);
        const PictureControl& win = *w.form.claims.Operation[3];
        EXPECT_FALSE(win.isEnabled());
        EXPECT_EQ(win.resourceId(), 150);
        // For kind 3 the win button stays shown, disabled and with picture 150, next to the claim
        // that is still open. The other kinds hide it.
        EXPECT_EQ(win.isHidden(), c.kind < 3);
        if (c.kind == 3) {
            // The other offered claim is still there to be made.
            const int other = c.offered[1] ? 1 : 2;
            EXPECT_TRUE(w.form.claims.Operation[other]->isEnabled());
            // Clears the recorded frames, so the click that follows starts from an empty list.
            w.Sent();
            PlayWorld::Click(*w.form.claims.Operation[other], Qt::LeftButton);
            EXPECT_EQ(w.state.play.TurnState, TurnAnswered);
        }
    }
}

// The notice stands centred over the table, 50 pixels above its middle; a
// minimised or maximised window goes without it, and the rest happens.
TEST(ClaimButtons, TheNoticeOfAShortWinFollowsTheWindow)
{
    for (Qt::WindowState state : {Qt::WindowNoState, Qt::WindowMaximized, Qt::WindowMinimized}) {
        SCOPED_TRACE(state);
        ClaimWorld w;
        w.Deal({0x81, 0x82, 0x83, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11, 0x11, 0x11});
        w.OfferOn(WinOffer, 0x85, false);
        w.state.play.WinOfferKind = 2;
        // With the form at (30, 100) and the table taken as 1024 x 768 with a 300 x 60 notice, the
        // expected place is (30 + 362, 100 + 354 - 50) = (392, 404).
        w.form.move(30, 100);
        w.form.setWindowState(state);

        w.buttons.Operation_Click(3);

        EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{PassFrame()});
        // A minimised or maximised form still sends the pass. Only the notice is left out.
        if (state != Qt::WindowNoState) {
            EXPECT_FALSE(w.zhahu.isVisible());
            continue;
        }
        EXPECT_TRUE(w.zhahu.isVisible());
        EXPECT_TRUE(w.zhahu.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(w.zhahu.pos(), QPoint(30 + (1024 - 300) / 2, 100 + (768 - 60) / 2 - 50));
    }
}

// The pass button stops the countdown only for another seat's discard: on
// the own draw the hand still discards in time.
TEST(ClaimButtons, ThePassButtonAnswersTheOffer)
{
    for (bool ownDraw : {false, true}) {
        SCOPED_TRACE(ownDraw);
        ClaimWorld w;
        if (ownDraw)
            w.Deal({0x81, 0x82, 0x83, 0x85, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11, 0x11, 0x11});
        else
            w.Deal({0x81, 0x82, 0x83, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11, 0x11, 0x11});
        w.OfferOn(PungOffer, 0x11, ownDraw);
        w.state.session.ZhahuShown = true;
        w.zhahu.show();

        PlayWorld::Click(*w.form.claims.Operation[4], Qt::LeftButton);

        EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{PassFrame()});
        EXPECT_TRUE(w.state.play.Answered);
        EXPECT_EQ(w.state.play.TurnState, TurnAnswered);
        EXPECT_EQ(w.state.session.TurnCountdownOn, ownDraw);
        // On the own draw, CanDiscard of -1 goes with the countdown that keeps running, so the
        // hand still discards in time.
        EXPECT_EQ(w.state.table.CanDiscard, ownDraw ? -1 : 0);
        // Pass leaves the offer array as it was, while a pung claim clears it.
        EXPECT_EQ(w.state.play.OperationOffer, PungOffer);
        EXPECT_TRUE(w.zhahu.isHidden());
        // All five buttons, chow included, are hidden and disabled with their idle pictures.
        for (int i = 0; i < 5; ++i) {
            const PictureControl& button = *w.form.claims.Operation[i];
            EXPECT_TRUE(button.isHidden() && !button.isEnabled());
            EXPECT_EQ(button.resourceId(), 141 + 3 * i);
        }
    }
}

// A chow choice claims its pair of hand slots with the discard; the chow
// button itself only gives up the countdown.
TEST(ClaimButtons, AChowChoiceClaimsItsPair)
{
    ClaimWorld w;
    w.Deal({0x81, 0x82, 0x21, 0x22, 0x22, 0x24, 0x41, 0x42, 0x43, 0x11, 0x11, 0x12, 0x13});
    w.OfferOn({2, 0, 0, 0, 2}, 0x23, false);
    // Chi[n] takes the slots in entries n-1 and n, so Chi[3] takes slots 7 and 9, holding 0x22 and
    // 0x24. The chosen pair is copied into the first two entries.
    w.state.play.ChowChoice = {6, 7, 7, 9, 0, 0};
    for (PictureControl* choice : w.form.claims.Chi) {
        choice->setEnabled(true);
        choice->show();
    }

    PlayWorld::Click(*w.form.claims.Chi[3], Qt::LeftButton);

    EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{OperationFrame(4, 0x2022, 0x2024, 0x2023)});
    EXPECT_EQ((std::array<int16_t, 2>{w.state.play.ChowChoice[0], w.state.play.ChowChoice[1]}),
              (std::array<int16_t, 2>{7, 9}));
    // The row starts at slot 4 here, because no meld is held. Slots 7 and 9 are its fourth and
    // sixth tiles, so their images are 43 and 45.
    EXPECT_EQ(w.Slot(1), (HandSlot{SlotChow, 0x22, 43}));
    EXPECT_EQ(w.Slot(2), (HandSlot{SlotChow, 0x24, 45}));
    EXPECT_EQ(w.Slot(3), (HandSlot{SlotChow, 0x23, ClaimWorld::DiscardImage}));
    EXPECT_TRUE(w.state.play.Answered);
    EXPECT_FALSE(w.state.session.TurnCountdownOn);
    for (const PictureControl* choice : w.form.claims.Chi)
        EXPECT_TRUE(choice->isHidden() && !choice->isEnabled());
    EXPECT_TRUE(w.form.claims.Operation[0]->isHidden());

    ClaimWorld button;
    button.Deal({0x81, 0x82, 0x21, 0x22, 0x22, 0x24, 0x41, 0x42, 0x43, 0x11, 0x11, 0x12, 0x13});
    button.OfferOn({2, 0, 0, 0, 2}, 0x23, false);
    button.form.claims.Operation[0]->setEnabled(true);
    // The chow button alone only takes the turn off the countdown. The claim is sent by a choice.
    button.buttons.Operation_Click(0);
    EXPECT_TRUE(button.Sent().empty());
    EXPECT_FALSE(button.form.claims.Operation[0]->isEnabled());
    EXPECT_FALSE(button.state.session.TurnCountdownOn);
    EXPECT_EQ(button.state.play.TurnState, TurnHandled);
}

// Hand slots and control indexes are bounded: a click that would reach past
// them takes the fatal path and sends nothing.
TEST(ClaimButtons, SlotsOutsideTheHandAreFatal)
{
    {
        ClaimWorld w;
        DealPungHand(w);
        w.OfferOn(PungOffer, 0x23, false);
        // With the meld cursor moved to 1 the pung may not be placed. The click must end on the
        // fatal path before any frame is sent.
        w.state.table.custom[0].MeldCursor = 1;
        PlayWorld::Click(*w.form.claims.Operation[1], Qt::LeftButton);
        EXPECT_TRUE(w.exit.ended());
        EXPECT_TRUE(w.Sent().empty());
    }
    {
        ClaimWorld w;
        w.Deal({0x81, 0x82, 0x21, 0x22, 0x22, 0x24, 0x41, 0x42, 0x43, 0x11, 0x11, 0x12, 0x13});
        w.OfferOn({2, 0, 0, 0, 2}, 0x23, false);
        // The pair of slots 16 and 18 reaches past the hand, so the choice must not be claimed.
        w.state.play.ChowChoice = {16, 18, 0, 0, 0, 0};
        w.form.claims.Chi[1]->setEnabled(true);
        PlayWorld::Click(*w.form.claims.Chi[1], Qt::LeftButton);
        EXPECT_TRUE(w.exit.ended());
        EXPECT_TRUE(w.Sent().empty());
    }
    ClaimWorld w;
    // Indexes outside Operation[0..4], outside the Chi controls, or below slot 0 throw
    // RunTimeError at once instead of being clicked.
    EXPECT_THROW(w.buttons.Operation_Click(5), RunTimeError);
    EXPECT_THROW(w.buttons.Operation_Click(-1), RunTimeError);
    EXPECT_THROW(w.buttons.Chi_Click(6), RunTimeError);
    EXPECT_THROW(w.buttons.ClaimChow(-1, 5), RunTimeError);
}

} // namespace
