/*
 * Drives the kong claim through a ClaimWorld. OfferKong makes a self-drawn offer with the kinds of
 * kong allowed, and a click on Operation[2] gathers candidate hand slots into KongCandidate. A
 * lone candidate is claimed at once; several are shown as Gang picture buttons with a halved
 * countdown, and the clicked one is claimed. A claim sends one operation frame, plays the kong
 * voice unless the turn timed out, writes the meld slots and stops the countdown.
 * FindKongCandidates, Gang_Click and ClaimOneTileKong are also called directly to check the
 * automatic player's search, the one-tile voices and the fatal path.
 */
#include "claim_world.h"

#include <gtest/gtest.h>

namespace {

constexpr std::array<int16_t, 5> KongOffer{0, 0, 2, 0, 2};

// The large own face of a tile, as TilePicIds gives it.
int LargeFace(TileCode tile)
{
    // The expected id is derived from LargeFacePictureIndex, so the checks compare faces without
    // listing each face's id.
    return 201 + LargeFacePictureIndex(tile);
}

// kinds is a bit set: 0x20 allows concealed kongs, 0x40 one-tile kongs, and 0x60 both. The claim
// frame's first word repeats the bit, 32 or 64.
void OfferKong(ClaimWorld& w, int16_t kinds)
{
    w.OfferOn(KongOffer, 0x85, true);
    w.state.play.KongKinds = kinds;
    // The Gang column is expected at Operation[3]'s left and top, so both button places are pinned
    // to known values.
    w.form.claims.Operation[0]->setExactGeometry(QRectF(700, 600, 60, 40));
    w.form.claims.Operation[3]->setExactGeometry(QRectF(820, 600, 60, 40));
}

// The only candidate is claimed at once, with its voice and no picture.
TEST(KongChoices, TheOnlyCandidateIsClaimedAtOnce)
{
    // candidate is the hand slot of the kong's first tile. The concealed hand starts at slot 4, or
    // at 7 after HoldPung, so 0x85 at deal position 3 is slot 7 and 0x21 at position 6 is slot 13.
    // The meld takes that tile's image control: 43 for slot 7, 46 for slot 13.
    const struct {
        const char* what;
        int16_t kinds;
        bool pung;
        std::initializer_list<TileCode> hand;
        FrameBytes sent;
        int meldSlot;
        HandSlot meld;
        int16_t candidate;
    } cases[] = {
        {"concealed", 0x20, false,
         {0x81, 0x82, 0x83, 0x85, 0x85, 0x85, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11},
         OperationFrame(32, 0x2085, 0x2085, 0x2085), 1, HandSlot{SlotConcealedKong, 0x85, 43}, 7},
        {"one tile on the own pung", 0x40, true,
         {0x81, 0x82, 0x83, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11, 0x11},
         OperationFrame(64, 0, 0, 0x2021), 4, HandSlot{SlotOneTileKong, 0x21, 46}, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClaimWorld w;
        if (c.pung)
            w.HoldPung(0x21);
        w.Deal(c.hand);
        OfferKong(w, c.kinds);

        PlayWorld::Click(*w.form.claims.Operation[2], Qt::LeftButton);

        EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{c.sent});
        EXPECT_EQ(w.Voices(), QStringList{"03.wav"});
        EXPECT_EQ(w.Slot(c.meldSlot), c.meld);
        EXPECT_EQ(w.state.play.KongCandidate[0], c.candidate);
        EXPECT_TRUE(w.state.play.Answered);
        EXPECT_EQ(w.state.play.TurnState, TurnAnswered);
        EXPECT_FALSE(w.state.session.TurnCountdownOn);
        // With a single candidate no Gang choice ever shows, and every claim button is hidden;
        // buttons 1-4 are also disabled.
        for (const PictureControl* choice : w.form.claims.Gang)
            EXPECT_TRUE(choice->isHidden());
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(w.form.claims.Operation[i]->isHidden()) << i;
        for (int i = 1; i < 5; ++i)
            EXPECT_FALSE(w.form.claims.Operation[i]->isEnabled()) << i;
    }
}

// Several candidates stand in a column over the chow button's place, and
// the player has half a turn to pick one.
TEST(KongChoices, SeveralCandidatesAreShownAndTheClickedOneClaimed)
{
    // The choice countdown is CountdownStart halved by integer division: 8 gives 4, and 1 gives 0.
    for (int16_t start : {8, 1}) {
        SCOPED_TRACE(start);
        ClaimWorld w;
        w.state.session.CountdownStart = start;
        // Two concealed groups give two candidates: 0x81 at slot 4 and 0x85 at slot 8.
        w.Deal({0x81, 0x81, 0x81, 0x81, 0x85, 0x85, 0x85, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23});
        OfferKong(w, 0x20);

        PlayWorld::Click(*w.form.claims.Operation[2], Qt::LeftButton);

        EXPECT_TRUE(w.Sent().empty());
        EXPECT_TRUE(w.Voices().isEmpty());
        EXPECT_EQ(w.state.play.KongCandidate[0], 4);
        EXPECT_EQ(w.state.play.KongCandidate[1], 8);
        const auto& gang = w.form.claims.Gang;
        for (int k = 0; k < 2; ++k) {
            EXPECT_TRUE(!gang[k]->isHidden() && gang[k]->isEnabled());
            // The choices stack upward from (820, 600), each 38.4 by 62.4, stepping 0.8 × 62.4 =
            // 49.92 per choice.
            EXPECT_EQ(gang[k]->exactGeometry(), QRectF(820, 600 - 0.8 * 62.4 * k, 38.4, 62.4));
        }
        EXPECT_EQ(gang[0]->resourceId(), LargeFace(0x81));
        EXPECT_EQ(gang[1]->resourceId(), LargeFace(0x85));
        EXPECT_TRUE(gang[2]->isHidden());
        EXPECT_EQ(w.state.countdown.Countdown, start / 2);
        EXPECT_TRUE(w.state.session.TurnCountdownOn);
        EXPECT_EQ(w.form.claims.Number->text(), QString::number(start / 2));
        EXPECT_EQ(w.form.claims.Number->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        EXPECT_TRUE(!w.form.claims.Number->isHidden() && !w.form.claims.Time_Img->isHidden());
        EXPECT_FALSE(w.state.play.Answered);
        // TurnState already reads answered while Answered stays false until a choice is clicked.
        EXPECT_EQ(w.state.play.TurnState, TurnAnswered);
        // The kong button stays under the choices, idle.
        EXPECT_FALSE(w.form.claims.Operation[2]->isHidden());
        EXPECT_FALSE(w.form.claims.Operation[2]->isEnabled());
        EXPECT_EQ(w.form.claims.Operation[2]->resourceId(), 147);

        PlayWorld::Click(*gang[1], Qt::LeftButton);

        EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{OperationFrame(32, 0x2085, 0x2085, 0x2085)});
        EXPECT_EQ(w.Voices(), QStringList{"03.wav"});
        EXPECT_EQ(w.state.play.KongCandidate[0], 8);
        // The meld of slot 8 keeps image 44, which is 40 + 8 - 4.
        EXPECT_EQ(w.Slot(1), (HandSlot{SlotConcealedKong, 0x85, 44}));
        EXPECT_TRUE(w.state.play.Answered);
        EXPECT_FALSE(w.state.session.TurnCountdownOn);
        for (const PictureControl* choice : gang)
            EXPECT_TRUE(choice->isHidden() && !choice->isEnabled());
        for (const PictureControl* button : w.form.claims.Operation)
            EXPECT_TRUE(button->isHidden());
    }
}

// The four winds are one candidate; claimed, they are brought together
// after the first East, redrawn, and sent as 88 three times.
TEST(KongChoices, TheFourWindsAreClaimedTogether)
{
    ClaimWorld w;
    w.Deal({0x81, 0x81, 0x81, 0x81, 0x41, 0x42, 0x43, 0x21, 0x22, 0x11, 0x11, 0x12, 0x13, 0x14});
    OfferKong(w, 0x20);
    w.state.play.FourWindsKong = true;

    PlayWorld::Click(*w.form.claims.Operation[2], Qt::LeftButton);

    // The winds' candidate is 88 rather than a slot, and it is sent as 88 in all three value
    // words.
    EXPECT_EQ(w.state.play.KongCandidate[1], 88);
    EXPECT_EQ(w.form.claims.Gang[1]->resourceId(), 880);
    ASSERT_FALSE(w.form.claims.Gang[1]->isHidden());

    PlayWorld::Click(*w.form.claims.Gang[1], Qt::LeftButton);

    EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{OperationFrame(32, 88, 88, 88)});
    EXPECT_EQ(w.Voices(), QStringList{"03.wav"});
    EXPECT_EQ(w.state.play.KongCandidate[0], 88);
    // Dealt as 0x11, 0x11, 0x12, 0x13, 0x14, the winds are regrouped after the first East, so the
    // spare 0x11 moves to the end.
    const std::vector<TileCode> hand = w.HandTiles();
    const std::vector<TileCode> winds(hand.end() - 5, hand.end());
    EXPECT_EQ(winds, (std::vector<TileCode>{0x11, 0x12, 0x13, 0x14, 0x11}));
    for (int k = 13; k < 18; ++k) {
        // Tiles move between slots but the controls do not, so each control's face must be redrawn
        // for its slot's new tile.
        EXPECT_EQ(w.Slot(k).ImageIndex, PlayWorld::FirstImage + k - 4) << "each slot keeps its control";
        EXPECT_EQ(w.SlotTile(k).resourceId(), LargeFace(w.Slot(k).Tile)) << k;
    }
    EXPECT_EQ(w.Slot(1), (HandSlot{SlotConcealedKong, 0x11, 49}));
    EXPECT_EQ(w.Slot(2), (HandSlot{SlotConcealedKong, 0x12, 50}));
    EXPECT_EQ(w.Slot(3), (HandSlot{SlotConcealedKong, 0x13, 51}));
}

// Special tiles are no concealed kong of the choice; a timed-out turn claims
// the first candidate without a word.
TEST(KongChoices, SpecialGroupsAreLeftOutAndATimedOutTurnClaimsSilently)
{
    ClaimWorld w;
    // Making 0x81 the wild tile drops its group from the choices, leaving 0x85 at slot 8 as the
    // first candidate.
    w.state.table.WildTile = 0x81;
    w.Deal({0x81, 0x81, 0x81, 0x81, 0x85, 0x85, 0x85, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23});
    OfferKong(w, 0x20);
    w.state.play.TurnState = TurnTimedOut;

    w.kongs.ShowKongChoices();

    EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{OperationFrame(32, 0x2085, 0x2085, 0x2085)});
    EXPECT_TRUE(w.Voices().isEmpty());
    EXPECT_EQ(w.state.play.KongCandidate[0], 8);
    for (const PictureControl* choice : w.form.claims.Gang)
        EXPECT_TRUE(choice->isHidden());

    // The automatic player's search counts them.
    EXPECT_FALSE(w.kongs.FindKongCandidates());
    EXPECT_EQ(w.state.play.KongCandidate[0], 4);
    EXPECT_EQ(w.state.play.KongCandidate[1], 8);
}

// A one-tile kong picked from the choices: the special tiles by the
// player's melds, a plain tile only when it stands alone.
TEST(KongChoices, APickedOneTileKongSaysWhatItIs)
{
    const struct {
        const char* what;
        int16_t mode;
        TileCode tile;
        bool exposed;
        const char* voice;
    } cases[] = {
        {"wild, melds showing", 2, 0x11, true, "05.wav"},
        {"wild, none showing", 2, 0x11, false, "07.wav"},
        {"indicator, melds showing", 3, 0x12, true, "06.wav"},
        {"second special, none showing", 3, 0x13, false, "07.wav"},
        {"indicator without its mode", 2, 0x12, true, "03.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClaimWorld w;
        w.state.table.WildTile = 0x11;
        w.state.table.IndicatorTile = 0x12;
        w.state.table.SecondPiziTile = 0x13;
        w.state.table.SpecialKongMode = c.mode;
        w.state.table.HasExposedMeld[0] = c.exposed;
        w.Deal({0x81, 0x82, 0x83, 0x85, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11, 0x12, 0x13});
        OfferKong(w, 0x40);
        w.state.play.TurnState = TurnAnswered;
        // Search from slot 4, where the concealed hand starts, for the case's tile. Planting that
        // slot as candidate 2 makes Gang_Click(2) claim it.
        int slot = 4;
        while (w.Slot(slot).Tile != c.tile)
            ++slot;
        w.state.play.KongCandidate[2] = static_cast<int16_t>(slot);

        w.kongs.Gang_Click(2);

        EXPECT_EQ(w.Voices(), QStringList{c.voice});
        EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{OperationFrame(64, 0, 0, 0x2000 | c.tile)});
        EXPECT_EQ(w.state.play.KongCandidate[0], slot);
        // The meld slot takes the claimed tile's control, 40 + slot - 4.
        EXPECT_EQ(w.Slot(1), (HandSlot{SlotOneTileKong, c.tile, static_cast<int16_t>(40 + slot - 4)}));
    }
}

// The automatic player kongs its single wild tile alone only when nothing
// else of the offered kinds is there.
TEST(KongChoices, FindKongCandidatesTellsTheLoneWildTile)
{
    // Filling with -9 marks the entries the search leaves untouched; only the first three are
    // compared.
    const struct {
        const char* what;
        std::initializer_list<TileCode> hand;
        int16_t kinds;
        bool lone;
        std::vector<int16_t> candidates;
    } cases[] = {
        {"five tiles", {0x81, 0x82, 0x83, 0x41, 0x42}, 0x40, false, {-9, -9, -9}},
        {"one wild alone", {0x81, 0x82, 0x83, 0x41, 0x42, 0x43, 0x21, 0x22}, 0x40, true, {4, -9, -9}},
        {"two wild tiles", {0x81, 0x81, 0x83, 0x41, 0x42, 0x43, 0x21, 0x22}, 0x40, false, {4, -9, -9}},
        {"a red dragon first", {0x81, 0x83, 0x41, 0x42, 0x43, 0x21, 0x22, 0x15}, 0x40, false, {11, 4, -9}},
        {"a concealed group first", {0x81, 0x41, 0x41, 0x41, 0x41, 0x43, 0x21, 0x22}, 0x60, false, {5, 4, -9}},
        {"no one-tile kong offered", {0x81, 0x82, 0x83, 0x41, 0x42, 0x43, 0x21, 0x22}, 0x20, false, {-9, -9, -9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClaimWorld w;
        w.state.table.WildTile = 0x81;
        w.state.table.SpecialKongMode = 2;
        w.Deal(c.hand);
        w.state.play.KongKinds = c.kinds;
        w.state.play.KongCandidate.fill(-9);

        // The search only fills candidates; it never sends a frame.
        EXPECT_EQ(w.kongs.FindKongCandidates(), c.lone);
        EXPECT_EQ(std::vector<int16_t>(w.state.play.KongCandidate.begin(), w.state.play.KongCandidate.begin() + 3),
                  c.candidates);
        EXPECT_TRUE(w.Sent().empty());
    }
}

// A candidate or a picture outside the hand takes the fatal path.
TEST(KongChoices, CandidatesOutsideTheHandAreFatal)
{
    ClaimWorld w;
    w.Deal({0x81, 0x82, 0x83, 0x85, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11, 0x12, 0x13});
    OfferKong(w, 0x40);
    w.state.play.TurnState = TurnAnswered;
    // Slot 40 lies beyond the dealt hand.
    w.state.play.KongCandidate[1] = 40;
    w.form.claims.Gang[1]->setEnabled(true);

    PlayWorld::Click(*w.form.claims.Gang[1], Qt::LeftButton);

    // The click path turns the error into the exit, and nothing is sent. The direct calls below
    // let RunTimeError through.
    EXPECT_TRUE(w.exit.ended());
    EXPECT_TRUE(w.Sent().empty());
    EXPECT_THROW(w.kongs.Gang_Click(6), RunTimeError);
    EXPECT_THROW(w.kongs.ClaimOneTileKong(18), RunTimeError);
}

} // namespace
