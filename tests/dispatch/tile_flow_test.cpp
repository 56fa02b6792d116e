/*
 * Tests for tile frames from the server: deal, draw, discard, seat operation, wild tile and
 * reveal. Each test checks the display calls in the journal, the sounds, the seen-tile counts and
 * the wall images. FlowWorld seats bit 4 at the bottom and gives the discard and draw sound slots
 * a file path, so play entries name the file. Shown() keeps only the display calls, with or
 * without the Spectator prefix. HoldTiles and Held write and read the own concealed tiles starting
 * from FirstConcealed, and SeenTotal sums every SeenCount cell.
 */
#include "dispatch_world.h"

#include "protocol/voice_names.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Own seat bit 4 at the bottom: 2 on the left, 1 on top, 8 on the right.
struct FlowWorld : DispatchWorld {
    FlowWorld()
    {
        const uint8_t bits[] = {4, 2, 1, 8};
        for (int k = 0; k < 4; ++k)
            state.table.custom[k].Seat = bits[k];
        for (int slot : {DiscardSlot, DrawSlot})
            state.sound.SoundFile[slot] = QStringLiteral("/prog/common/music/") + SoundSlotFile(slot);
    }
    QStringList Shown() const { return journal.filter(QRegularExpression("^(Spectator)?(GiveTiles|ShowDiscard|ShowSeatOperation|ShowOperation|RevealSeatTiles)")); }
    // The own concealed tiles from the first concealed slot, each on its control.
    void HoldTiles(std::initializer_list<TileCode> tiles)
    {
        SeatRecord& own = state.table.custom[0];
        own.ConcealedCount = static_cast<int16_t>(tiles.size());
        int k = own.FirstConcealed;
        for (TileCode tile : tiles) {
            own.Hand[k].Tile = tile;
            // Each held tile gets its own image index, 40 plus its slot, so no two tiles share a
            // control.
            own.Hand[k].ImageIndex = static_cast<int16_t>(40 + k);
            ++k;
        }
    }
    std::vector<TileCode> Held() const
    {
        const SeatRecord& own = state.table.custom[0];
        std::vector<TileCode> tiles;
        for (int k = own.FirstConcealed; k < own.FirstConcealed + own.ConcealedCount; ++k)
            tiles.push_back(own.Hand[k].Tile);
        return tiles;
    }
    int SeenTotal() const
    {
        int total = 0;
        for (const auto& suit : state.table.SeenCount) {
            for (int16_t n : suit)
                total += n;
        }
        return total;
    }
};

// The seat value 2 goes at byte 6 and tiles per seat at byte 11. The 24 tile bytes from byte 16
// are enough for at most three passes of four shown tiles.
Frame DealFrame(int tilesPerSeat)
{
    Frame frame = ServerFrame(CmdDeal, {{6, 2}, {11, tilesPerSeat}});
    const uint8_t own[] = {3, 8, 5, 4, 1, 1, 9, 2, 2, 8, 2, 8, 7, 1, 4, 4, 6, 2, 1, 8, 3, 1, 9, 4};
    for (int i = 0; i < 24; ++i)
        frame[16 + i] = own[i];
    return frame;
}

TEST(Deal, EachPassServesTheOwnSeatFirstWithTheOwnFourTiles)
{
    FlowWorld w;
    // DiscardTaken is set so the test can show that a deal clears it.
    w.state.table.DiscardTaken = true;
    w.Receive(DealFrame(8));
    // Each pass serves the seats in the order 4, 8, 1, 2, own seat first, and every seat is shown
    // the same four own tiles.
    const QStringList pass0{"GiveTiles 4 4 83 45 11 29", "GiveTiles 8 4 83 45 11 29", "GiveTiles 1 4 83 45 11 29",
                            "GiveTiles 2 4 83 45 11 29"};
    const QStringList pass1{"GiveTiles 4 4 82 82 17 44", "GiveTiles 8 4 82 82 17 44", "GiveTiles 1 4 82 82 17 44",
                            "GiveTiles 2 4 82 82 17 44"};
    EXPECT_EQ(w.Shown(), pass0 + pass1);
    EXPECT_EQ(w.journal.first(), QStringLiteral("ConnectTableVideo"));
    EXPECT_EQ(w.journal.mid(1, 3), (QStringList{"play qupai.wav", "sound volume 3000", "GiveTiles 4 4 83 45 11 29"}))
        << "the deal sound for every seat's four";
    EXPECT_FALSE(w.state.table.DiscardTaken);
    EXPECT_EQ(w.state.link.info.Seat, 2) << "the record keeps the last seat served";
}

TEST(Deal, PassesFollowTheTilesPerSeatAndNeverPassTheFrame)
{
    const struct {
        int tilesPerSeat, passes;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {6, 1}, {8, 2}, {10, 3}, {12, 3}, {14, 3}, {15, 3}, {16, 3}, {255, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tilesPerSeat);
        FlowWorld w;
        w.Receive(DealFrame(c.tilesPerSeat));
        EXPECT_EQ(w.Shown().size(), 4 * c.passes);
        if (c.passes == 3) {
            EXPECT_EQ(w.Shown().last(), QStringLiteral("GiveTiles 2 4 26 81 13 49")) << "the frame's last four tiles";
        }
    }
}

TEST(Deal, ASpectatorSeesTheDealThroughItsOwnDisplayAndSilence)
{
    FlowWorld w;
    w.state.launch.SpectatorMode = true;
    // A spectator with sound off gets Spectator-prefixed display calls and no play entries.
    w.state.sound.SoundOn = false;
    w.Receive(DealFrame(4));
    EXPECT_EQ(w.Shown(), (QStringList{"SpectatorGiveTiles 4 4 83 45 11 29", "SpectatorGiveTiles 8 4 83 45 11 29",
                                      "SpectatorGiveTiles 1 4 83 45 11 29", "SpectatorGiveTiles 2 4 83 45 11 29"}));
    EXPECT_TRUE(w.journal.filter("play").isEmpty());
}

TEST(Deal, TheFirstDealFrameOfAHandResetsThePlugInsDisplay)
{
    const struct {
        int16_t concealed, pluginState;
        bool reset;
    } cases[] = {{0, 1, true}, {0, 2, true}, {0, 0, false}, {0, -1, false}, {4, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.concealed << " " << c.pluginState);
        FlowWorld w;
        w.propPlugin.state = c.pluginState;
        w.state.table.custom[0].ConcealedCount = c.concealed;
        w.Receive(DealFrame(4));
        EXPECT_EQ(w.journal.contains(QStringLiteral("ResetPropShow")), c.reset);
    }
}

TEST(DrawTile, TheDrawnTileIsTheLastValueWord)
{
    FlowWorld w;
    // The count is 1, and the word at byte 15 is the last tile shown. The word at byte 9 is passed
    // through as the first value.
    w.Receive(ServerFrame(CmdDrawTile, {{6, 4}, {9, 0x11}, {15, 0x29}}));
    EXPECT_EQ(w.Shown(), QStringList{"GiveTiles 4 1 11 0 0 29"});
    EXPECT_TRUE(w.journal.filter("play").isEmpty()) << "a draw makes no sound";

    w.state.launch.SpectatorMode = true;
    w.Receive(ServerFrame(CmdDrawTile, {{6, 8}, {15, 0x47}}));
    EXPECT_EQ(w.Shown().last(), QStringLiteral("SpectatorGiveTiles 8 1 0 0 0 47"));
}

TEST(Discard, IsHeardShownAndCountedAsSeen)
{
    FlowWorld w;
    // The not-enough-fan notice starts shown, so the test can see a discard take it away.
    w.state.session.ZhahuShown = true;
    w.zhahu.show();
    w.Receive(ServerFrame(CmdDiscard, {{6, 8}, {15, 0x47}}));
    EXPECT_EQ(w.journal, (QStringList{"ConnectTableVideo", "play dapai.wav", "sound volume 3000", "ShowDiscard 8 47"}));
    // 0x47 is counted at SeenCount[2][7]. As the operation cases show, high nibbles 1, 2, 4 and 8
    // go to suit indexes 0 to 3, and the low nibble is the rank.
    EXPECT_EQ(w.state.table.SeenCount[2][7], 1);
    EXPECT_EQ(w.SeenTotal(), 1);
    EXPECT_FALSE(w.state.session.ZhahuShown);
    EXPECT_TRUE(w.zhahu.isHidden()) << "a discard takes the not-enough-fan notice away";
}

TEST(Discard, ASpectatorsDiscardIsNotCounted)
{
    FlowWorld w;
    w.state.launch.SpectatorMode = true;
    w.Receive(ServerFrame(CmdDiscard, {{6, 1}, {15, 0x83}}));
    EXPECT_EQ(w.Shown(), QStringList{"SpectatorShowDiscard 1 83"});
    EXPECT_EQ(w.SeenTotal(), 0);
}

TEST(Discard, ACodeThatIsNoTileIsShownButNotCounted)
{
    // These codes have no valid suit or rank. Each is still shown in lowercase hex, but none is
    // counted.
    for (int code : {0x00, 0x40, 0x4A, 0x3F, 0x35, 0xFF}) {
        SCOPED_TRACE(code);
        FlowWorld w;
        w.Receive(ServerFrame(CmdDiscard, {{6, 1}, {15, code}}));
        EXPECT_EQ(w.Shown(), QStringList{QStringLiteral("ShowDiscard 1 %1").arg(code, 0, 16)});
        EXPECT_EQ(w.SeenTotal(), 0);
    }
}

TEST(SeatOperation, CountsOnlyTheTilesThatCameOutOfTheHand)
{
    // Only tiles that came out of the hand are counted. Op 4 counts t2 and t3, op 8 counts two of
    // the three, op 16 counts three, op 64 counts only t3, and ops 32, 128 and 1 count none.
    const struct {
        int op, t1, t2, t3;
        std::vector<std::tuple<int, int, int>> seen;  // suit index, rank, count
    } cases[] = {
        {4, 0x45, 0x46, 0x47, {{2, 5, 1}, {2, 6, 1}}},
        {8, 0x83, 0x83, 0x83, {{3, 3, 2}}},
        {16, 0x83, 0x83, 0x83, {{3, 3, 3}}},
        {32, 0x83, 0x83, 0x83, {}},
        {64, 0, 0, 0x15, {{0, 5, 1}}},
        {128, 0x29, 0x29, 6, {}},
        {1, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        FlowWorld w;
        w.Receive(ServerFrame(CmdOperation, {{6, 2}, {9, c.op}, {11, c.t1}, {13, c.t2}, {15, c.t3}}));
        EXPECT_EQ(w.Shown(), QStringList{QStringLiteral("ShowSeatOperation 2 %1 %2 %3 %4")
                                             .arg(c.op)
                                             .arg(c.t1, 0, 16)
                                             .arg(c.t2, 0, 16)
                                             .arg(c.t3, 0, 16)});
        int expectedTotal = 0;
        for (const auto& [suit, rank, count] : c.seen) {
            EXPECT_EQ(w.state.table.SeenCount[suit][rank], count);
            expectedTotal += count;
        }
        EXPECT_EQ(w.SeenTotal(), expectedTotal);

        // The same frame in spectator mode gives one SpectatorShowOperation call and no counts.
        FlowWorld spectator;
        spectator.state.launch.SpectatorMode = true;
        spectator.Receive(ServerFrame(CmdOperation, {{6, 2}, {9, c.op}, {11, c.t1}, {13, c.t2}, {15, c.t3}}));
        EXPECT_EQ(spectator.Shown().size(), 1);
        EXPECT_TRUE(spectator.Shown().first().startsWith(QStringLiteral("SpectatorShowOperation 2 ")));
        EXPECT_EQ(spectator.SeenTotal(), 0);
    }
}

Frame WildTileFrame(int mode)
{
    // The wild tile goes at byte 13, the indicator at byte 15, the mode at byte 16, and a second
    // special tile at byte 22.
    return ServerFrame(CmdWildTile, {{13, 0x24}, {15, 0x23}, {16, mode}, {22, 0x15}});
}

TEST(WildTile, TurnsUpTheIndicatorShowsTheWildTileAndSortsTheOwnHand)
{
    FlowWorld w;
    // The indicator takes wall image 6, the current head, and the head then moves on to 7.
    w.state.table.WallHead = 6;
    w.state.table.WallTail = 4;
    // After the wild tile arrives, the own hand is sorted with the wild tiles first and the rest
    // in descending code order (0x83, 0x45, 0x11), and WildCount becomes 2.
    w.HoldTiles({0x83, 0x24, 0x11, 0x45, 0x24});
    w.Receive(WildTileFrame(3));

    const TableState& table = w.state.table;
    EXPECT_EQ(table.WildTile, 0x24);
    EXPECT_EQ(table.IndicatorTile, 0x23);
    EXPECT_EQ(w.form.table.CB_Image->resourceId(), 357);
    EXPECT_FALSE(w.form.table.CB_Image->isHidden());
    EXPECT_EQ(table.IndicatorImage, 6);
    EXPECT_EQ(table.WallHead, 7);
    EXPECT_EQ(w.form.table.MJ_Image[6]->resourceId(), w.state.pictureIds.TilePicIds[11].toInt())
        << "the indicator face up in the view of wall side 0";
    EXPECT_EQ(table.SpecialKongMode, 3);
    EXPECT_EQ(table.SecondPiziTile, 0x15);
    EXPECT_EQ(w.Held(), (std::vector<TileCode>{0x24, 0x24, 0x83, 0x45, 0x11}));
    EXPECT_EQ(table.custom[0].WildCount, 2);
    // The indicator 0x23 is counted as seen, at suit index 1 and rank 3.
    EXPECT_EQ(table.SeenCount[1][3], 1);
}

TEST(WildTile, WithoutModeThreeTheRedDragonIsTheSpecialTile)
{
    FlowWorld w;
    w.state.table.SecondPiziTile = 0x33;
    // Any mode other than 3 keeps the SecondPiziTile value from before and ignores byte 22.
    w.state.table.SpecialKongMode = 3;
    w.Receive(WildTileFrame(2));
    EXPECT_EQ(w.state.table.SpecialKongMode, 2);
    EXPECT_EQ(w.state.table.SecondPiziTile, 0x33);
}

TEST(WildTile, TheIndicatorAtTheWallsLastImageSendsTheNextDrawToTheFirst)
{
    FlowWorld w;
    // The indicator takes image 135, the last one, and the head wraps round to 0.
    w.state.table.WallHead = 135;
    w.state.table.WallTail = 133;
    w.Receive(WildTileFrame(2));
    EXPECT_EQ(w.state.table.IndicatorImage, 135);
    EXPECT_EQ(w.state.table.WallHead, 0);
}

TEST(WildTile, ASpectatorsWatchedHandIsNotResorted)
{
    FlowWorld w;
    w.state.launch.SpectatorMode = true;
    w.HoldTiles({0x83, 0x24});
    w.Receive(WildTileFrame(2));
    EXPECT_EQ(w.Held(), (std::vector<TileCode>{0x83, 0x24}));
    EXPECT_EQ(w.form.table.CB_Image->resourceId(), 357);
    EXPECT_EQ(w.state.table.SeenCount[1][3], 1) << "the indicator is seen in both modes";
}

TEST(WildTile, CodesThatAreNoTilesLeaveThePanelAndTheCountsAlone)
{
    FlowWorld w;
    // Picture 260 is loaded first, so the test can see the panel left unchanged. WildTile is still
    // stored as it was sent.
    w.pictures.LoadGifResource(260, *w.form.table.CB_Image);
    w.Receive(ServerFrame(CmdWildTile, {{13, 0x40}, {15, 0x3A}}));
    EXPECT_EQ(w.form.table.CB_Image->resourceId(), 260);
    EXPECT_EQ(w.SeenTotal(), 0);
    EXPECT_EQ(w.state.table.WildTile, 0x40);
    EXPECT_EQ(w.state.table.WallHead, 1) << "the indicator's wall image is still used up";
}

TEST(RevealTiles, TheFirstRevealOfAHandTakesTheShowdownsWallTiles)
{
    FlowWorld w;
    w.state.table.WallTail = 133;
    w.state.table.WallHead = 40;
    // The first reveal of a hand shows the seat's two words and keeps the three wall tiles from
    // byte 16. Its images come from the tail, 133 then 130, and then from the head, 40.
    w.Receive(ServerFrame(CmdRevealTiles, {{6, 1}, {9, 0x11}, {11, 0x12}, {16, 0x21}, {17, 0x22}, {18, 0x23}}));
    EXPECT_EQ(w.Shown(), QStringList{"RevealSeatTiles 1 4 11 12 0 0"});
    const TableState& table = w.state.table;
    EXPECT_EQ(table.ShowdownCount, 3);
    EXPECT_EQ(table.ShowdownTile, (std::array<TileCode, 5>{0x21, 0x22, 0x23, 0, 0}));
    EXPECT_EQ(table.ShowdownImage[0], 133);
    EXPECT_EQ(table.ShowdownImage[1], 130);
    EXPECT_EQ(table.ShowdownImage[2], 40);

    w.state.table.WallTail = 20;
    // A later reveal only shows the seat. Its tail change and wall bytes leave the showdown tiles
    // and images alone.
    w.Receive(ServerFrame(CmdRevealTiles, {{6, 2}, {16, 0x31}, {17, 0x32}, {18, 0x33}, {19, 0x34}}));
    EXPECT_EQ(w.Shown().last(), QStringLiteral("RevealSeatTiles 2 4 0 0 0 0"));
    EXPECT_EQ(table.ShowdownCount, 3) << "later reveals leave the wall tiles alone";
    EXPECT_EQ(table.ShowdownTile[0], 0x21);
    EXPECT_EQ(table.ShowdownImage[1], 130);
}

TEST(RevealTiles, AnEvenTailGivesTheStackBelowThenTheHeadsNextImages)
{
    FlowWorld w;
    w.state.table.WallTail = 20;
    w.state.table.WallHead = 135;
    // With an even tail of 20, the images are 20 and 21. The head's next images follow from 135
    // and wrap round to 0 and 1.
    w.Receive(ServerFrame(CmdRevealTiles, {{16, 1}, {17, 1}, {18, 1}, {19, 1}, {20, 1}}));
    EXPECT_EQ(w.state.table.ShowdownImage, (std::array<int16_t, 5>{20, 21, 135, 0, 1}));
}

} // namespace
