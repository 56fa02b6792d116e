#include "claim_world.h"

#include <gtest/gtest.h>

namespace {

constexpr TileCode Wild = 0x49;
const FrameBytes WinFrame = OperationFrame(128, 0, 0, 0);
// Chow, pung, kong, win, pass.
constexpr std::array<int16_t, 5> WinAndPung{0, 2, 0, 2, 2};
constexpr std::array<int16_t, 5> PungOnly{0, 2, 0, 0, 2};

// The automatic player with the red dragon and the wild tile set apart, its
// turn run out.
struct AutoWorld : ClaimWorld {
    AutoWorld()
    {
        state.table.SpecialKongMode = 2;
        state.table.WildTile = Wild;
        state.table.OperationCount = 10;
    }
    void Expire() { state.play.TurnState = TurnTimedOut; }
};

// No win before the tenth operation or while the notice says the fan is
// short: the pass goes out instead. A win leaves the pung unclaimed.
TEST(AutomaticPlayer, WinsOnlyWhenAllowedAndThenClaimsNothingElse)
{
    const struct {
        const char* name;
        int16_t operations;
        bool zhahu;
        std::vector<FrameBytes> sent;
    } cases[] = {
        {"ninth operation", 9, false, {PassFrame()}},
        {"fan short", 10, true, {PassFrame()}},
        {"allowed", 10, false, {WinFrame}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoWorld w;
        // 13 tiles; the pung of the 0x11 pair would gain far more than 150.
        w.Deal({0x11, 0x11, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x41, 0x42, 0x43, 0x45, 0x45});
        w.OfferOn({0, 0, 0, 2, 2}, 0x45, false);
        w.state.table.OperationCount = c.operations;
        w.state.session.ZhahuShown = c.zhahu;
        w.Expire();
        w.moves.AutoPlay();
        EXPECT_EQ(w.Sent(), c.sent);
        EXPECT_TRUE(w.state.play.Answered);
        EXPECT_EQ(w.state.play.OperationOffer, (std::array<int16_t, 5>{}));
        EXPECT_FALSE(w.state.session.ZhahuShown);
    }

    AutoWorld w;
    w.Deal({0x11, 0x11, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x41, 0x42, 0x43, 0x45, 0x45});
    w.OfferOn(WinAndPung, 0x11, false);
    w.Expire();
    w.moves.AutoPlay();
    EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{WinFrame});
    EXPECT_EQ(w.Voices(), QStringList{"09.wav"});
    // The winning discard stands after the last hand tile at 48 x 78.
    const QRectF last = w.SlotTile(16).exactGeometry();
    EXPECT_EQ(w.Tile(ClaimWorld::DiscardImage).exactGeometry(), QRectF(last.left() + 48, last.top(), 48, 78));
}

// A pung is claimed only for a gain of more than 150, and a pair the count
// leaves out (wild tiles) is no pair to claim with.
TEST(AutomaticPlayer, ClaimsAPungOnlyWhenItGains)
{
    const struct {
        const char* name;
        std::vector<TileCode> hand;
        TileCode discard;
        bool claim;
        std::vector<FrameBytes> sent;
    } cases[] = {
        {"pair of an honour", {0x11, 0x11, 0x41, 0x42, 0x43, 0x45, 0x46}, 0x11, true,
         {OperationFrame(8, 0x2011, 0x2011, 0x2011)}},
        {"breaks a chow", {0x23, 0x23, 0x24, 0x25, 0x41, 0x42, 0x43}, 0x23, false, {PassFrame()}},
        {"wild pair", {Wild, Wild, 0x41, 0x42, 0x43, 0x45, 0x46}, Wild, false, {PassFrame()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoWorld w;
        SeatRecord& own = w.state.table.custom[0];
        own.ConcealedCount = 0;
        int k = own.FirstConcealed;
        for (TileCode tile : c.hand)
            own.Hand[k++] = HandSlot{SlotConcealed, tile, static_cast<int16_t>(PlayWorld::FirstImage + k)};
        own.ConcealedCount = static_cast<int16_t>(c.hand.size());
        w.OfferOn(PungOnly, c.discard, false);
        w.Expire();
        EXPECT_EQ(w.automatic.ShouldClaim(2, c.discard), c.claim);
        w.moves.AutoPlay();
        EXPECT_EQ(w.Sent(), c.sent);
    }
}

// The pair of a pung must stand together in the row; a hand whose last tile
// stands apart (drawn, not yet sorted in) claims nothing and passes rather
// than leave the turn unanswered.
TEST(AutomaticPlayer, APungWithoutAPairInTheRowPasses)
{
    AutoWorld w;
    SeatRecord& own = w.state.table.custom[0];
    const std::vector<TileCode> hand = {0x11, 0x41, 0x42, 0x43, 0x45, 0x46, 0x11};
    int k = own.FirstConcealed;
    for (TileCode tile : hand)
        own.Hand[k++] = HandSlot{SlotConcealed, tile, static_cast<int16_t>(PlayWorld::FirstImage + k)};
    own.ConcealedCount = static_cast<int16_t>(hand.size());
    w.OfferOn(PungOnly, 0x11, false);
    w.Expire();
    ASSERT_TRUE(w.automatic.ShouldClaim(2, 0x11)) << "the automatic player would claim it";
    w.moves.AutoPlay();
    EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{PassFrame()});
    EXPECT_EQ(own.ConcealedCount, 7);
}

// A claim on a hand of 3n + 2 tiles sends no discard in the same move.
TEST(AutomaticPlayer, DiscardsNothingAfterAClaim)
{
    AutoWorld w;
    w.Deal({0x11, 0x11, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x41, 0x42, 0x43, 0x45, 0x45, 0x47});
    w.OfferOn(WinAndPung, 0x11, true);
    w.Expire();
    w.moves.AutoPlay();
    EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{WinFrame});
    EXPECT_EQ(w.state.table.custom[0].ConcealedCount, 14);
}

// The discard: the tile whose loss hurts least, never the wild or red dragon
// while another is held; the lowest slot on equal totals.
TEST(AutomaticPlayer, ChoosesTheDiscard)
{
    const struct {
        const char* name;
        int16_t mode;
        std::vector<TileCode> hand;
        TileCode chosen;
    } cases[] = {
        {"lone honour", 2, {0x21, 0x22, 0x23, 0x13, 0x45, 0x45}, 0x13},
        {"wild and red dragon kept", 2, {Wild, 0x15, 0x21, 0x22, 0x23, 0x45, 0x45, 0x47}, 0x47},
        {"equal totals, 9 first", 2, {0x89, 0x21, 0x11, 0x11, 0x11}, 0x89},
        {"equal totals, 1 first", 2, {0x21, 0x89, 0x11, 0x11, 0x11}, 0x21},
        {"only special tiles", 2, {Wild, 0x15, Wild}, Wild},
        {"indicator kept", 3, {0x48, 0x47, 0x11}, 0x11},
        {"mode unknown", 0, {0x11, 0x21, 0x45}, 0x45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoWorld w;
        w.state.table.SpecialKongMode = c.mode;
        w.state.table.IndicatorTile = 0x48;
        w.state.table.SecondPiziTile = 0x47;
        SeatRecord& own = w.state.table.custom[0];
        int k = own.FirstConcealed;
        for (TileCode tile : c.hand)
            own.Hand[k++] = HandSlot{SlotConcealed, tile, static_cast<int16_t>(PlayWorld::FirstImage + k)};
        own.ConcealedCount = static_cast<int16_t>(c.hand.size());
        EXPECT_EQ(w.automatic.ChooseDiscard(), c.chosen);
    }
}

// An offered one-tile kong of the red dragon, which the choices never list,
// is no claim: the move passes and discards rather than waiting for ever.
TEST(AutomaticPlayer, AKongOfASpecialTileAloneStillEndsTheTurn)
{
    AutoWorld w;
    w.Deal({0x15, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x41, 0x42, 0x43, 0x13});
    w.OfferOn({0, 0, 2, 0, 2}, 0, true);
    w.state.play.KongKinds = KongChoices::OneTileKongOffer;
    w.Expire();
    ASSERT_FALSE(w.kongs.FindKongCandidates()) << "the automatic player would claim it";
    w.moves.AutoPlay();
    EXPECT_EQ(w.Sent(), (std::vector<FrameBytes>{PassFrame(), DiscardFrame(0x40, 0x13)}));
    EXPECT_EQ(w.state.table.custom[0].ConcealedCount, 13);
}

// The discard goes out, lies in the centre, and the hand closes up sorted.
TEST(AutomaticPlayer, DiscardsAndClosesTheHand)
{
    AutoWorld w;
    w.Deal({0x21, 0x22, 0x23, 0x13, 0x41, 0x42, 0x43, 0x45, 0x45, 0x81, 0x82, 0x83, 0x86, 0x87});
    w.Offer(true);
    w.Expire();
    w.moves.AutoPlay();
    EXPECT_EQ(w.Sent(), (std::vector<FrameBytes>{PassFrame(), DiscardFrame(0x40, 0x13)}));
    EXPECT_EQ(w.state.table.custom[0].ConcealedCount, 13);
    EXPECT_EQ(w.state.tick.LastDiscardImage, PlayWorld::FirstImage + 3);
    EXPECT_EQ(w.Tile(PlayWorld::FirstImage + 3).exactGeometry().size(), QSizeF(36, 50));
    EXPECT_EQ(w.state.table.TileWidth[0], 48);
    // In the table's hand order.
    const std::vector<TileCode> rest{0x81, 0x82, 0x83, 0x86, 0x87, 0x41, 0x42, 0x43, 0x45, 0x45, 0x21, 0x22, 0x23};
    EXPECT_EQ(w.HandTiles(), rest);
}

} // namespace
