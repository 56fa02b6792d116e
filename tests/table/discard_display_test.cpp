/*
 * Tests that showing a discard moves the discarder's newest concealed control to the table centre,
 * gives it the seat's face picture, plays the discarder's voice file and records the discard, with
 * a 50 ms pause. The fixture deals thirteen tiles to every seat through Give and Draw, then clears
 * the journal, so each test sees only what the discard itself did. Other tests cover the own seat,
 * which only names and remembers, the filing of a centre discard into the pool at the next draw,
 * and concealed counts that end in RunTimeError.
 */
#include "doubles/table_stacking.h"
#include "protocol/run_time_error.h"
#include "protocol/tiles.h"
#include "tile_flow_world.h"

#include <gtest/gtest.h>

namespace {

class DiscardDisplayTest : public ::testing::Test, public TileFlowWorld {
protected:
    // Each seat gets its own voice code, "10" to "13", and alternating sex, so the played file
    // name shows whose voice was chosen.
    DiscardDisplayTest()
    {
        // The journal entries checked below hold only the file name, whatever this path is.
        world.state.sound.VoicePath = QStringLiteral("/prog/../common/langkmj/");
        for (int seat = 0; seat < 4; ++seat) {
            PlayerDetail& detail = table.Detail[seat];
            detail.Dialect = QStringLiteral("27");
            detail.VoiceCode = QStringLiteral("1%1").arg(seat);
            detail.Sex = seat % 2;
            detail.VoiceSet = 3;
        }
        // Every seat holds thirteen tiles.
        for (int pass = 0; pass < 3; ++pass) {
            for (uint8_t bit : {OwnBit, RightBit, TopBit, LeftBit})
                Give(bit, 4, {0x11, 0x12, 0x13, 0x14});
        }
        // Three passes of four plus this draw leave thirteen concealed tiles in every seat.
        for (uint8_t bit : {OwnBit, RightBit, TopBit, LeftBit})
            Draw(bit, 0x15);
        world.journal.clear();
    }
    // The control of the newest concealed slot, the one a discard takes: slot FirstConcealed +
    // ConcealedCount - 1, 4 + 13 - 1 = 16 after the fixture's deal.
    int LastImage(int seat) const
    {
        const SeatRecord& record = table.custom[seat];
        return record.Hand[record.FirstConcealed + record.ConcealedCount - 1].ImageIndex;
    }
    // Calls the tile flow unit directly, so no dispatcher step runs before or after the discard.
    void Discard(uint8_t bit, int16_t tile) { units.tileFlow.ShowDiscard(bit, tile); }
};

TEST_F(DiscardDisplayTest, LeftDiscardLiesInTheCentreByItsHandSizeAndIsNamed)
{
    const int image = LastImage(1);
    ASSERT_EQ(Rect(image).size(), QSizeF(35, 66));
    // Taken before the discard, so the difference below is the discard's own pause and not the
    // deal's.
    const qint64 slept = world.clock.sleptMs();
    Discard(LeftBit, RedDragon);

    // (1024 - 35) / 2, 6.5 pixels right of the exact centre.
    EXPECT_EQ(Rect(image), QRectF(494.5, 351, 48, 35));
    EXPECT_EQ(Image(image).resourceId(), TileId(40));
    EXPECT_EQ(world.journal, (QStringList{QStringLiteral("play v27111315.wav"), QStringLiteral("sound volume 3000")}));
    EXPECT_EQ(tick.LastDiscardImage, image);
    EXPECT_EQ(table.LastDiscardSeat, 1);
    EXPECT_EQ(table.LastDiscardTile, RedDragon);
    // The discarding seat loses one concealed tile, 13 to 12, and its centre tile width is kept as
    // 48.
    EXPECT_EQ(table.custom[1].ConcealedCount, 12);
    EXPECT_EQ(table.TileWidth[1], 48);
    EXPECT_EQ(world.clock.sleptMs() - slept, 50);
    EXPECT_EQ(Depth(135), FrontOfTheTable(world.form)) << "indicator in front";
}

// A code that is no tile has no face to show: the discard still reaches the
// centre, with the picture it had, and the hand goes on.
TEST_F(DiscardDisplayTest, ACodeThatIsNoTileGoesToTheCentreWithoutAFace)
{
    // Each loop discards a further left-seat tile, since LastImage follows the shrinking count.
    for (int16_t code : {0x39, 0x00, 0x2A, 0xFF}) {
        SCOPED_TRACE(code);
        const int image = LastImage(1);
        const int before = Image(image).resourceId();
        Discard(LeftBit, code);
        EXPECT_EQ(Rect(image), QRectF(494.5, 351, 48, 35));
        EXPECT_EQ(Image(image).resourceId(), before);
        EXPECT_EQ(table.LastDiscardTile, code);
    }
}

TEST_F(DiscardDisplayTest, VoiceNamesSuitAndRankOfTheDiscardersVoice)
{
    table.Detail[1].VoiceCode = QStringLiteral("10");
    table.Detail[1].Sex = 1;
    const struct {
        int16_t tile;
        const char* file;
    } cases[] = {
        {0x15, "v27101315.wav"},
        {0x89, "v27101349.wav"},
        {0x41, "v27101381.wav"},
        {0x23, "v27101323.wav"},
    };
    // The journal is cleared each time, so entry 0 is this discard's play line.
    for (const auto& c : cases) {
        world.journal.clear();
        Discard(LeftBit, c.tile);
        EXPECT_EQ(world.journal.value(0), QString::fromLatin1("play ") + c.file) << c.tile;
    }

    world.journal.clear();
    // With sound off nothing reaches the player, yet the tile is still moved to the centre.
    world.state.sound.SoundOn = false;
    const int image = LastImage(1);
    Discard(LeftBit, 0x23);
    EXPECT_TRUE(world.journal.isEmpty());
    EXPECT_EQ(Rect(image), QRectF(494.5, 351, 48, 35)) << "shown all the same";
}

// Faces come from each seat's own picture set plus 9 per suit index and rank minus one: 0x43 gives
// 72 + 18 + 2 for the top seat and 108 + 18 + 2 for the right.
TEST_F(DiscardDisplayTest, EachSeatsCentreSizeAndStacking)
{
    const struct {
        uint8_t bit;
        int seat;
        QRectF rect;
        int picture;
        bool front;
    } cases[] = {
        {TopBit, 2, QRectF((1024 - 36) / 2.0, (768 - 50) / 2.0, 30, 36), 72 + 18 + 2, true},
        {RightBit, 3, QRectF(494.5, 351, 48, 35), 108 + 18 + 2, false},
    };
    for (const auto& c : cases) {
        const int image = LastImage(c.seat);
        Discard(c.bit, 0x43);
        EXPECT_EQ(Rect(image), c.rect) << c.seat;
        EXPECT_EQ(Image(image).resourceId(), TileId(c.picture)) << c.seat;
        // The top seat's discard is raised over its hand, the right seat's is sent to the very
        // back.
        if (c.front)
            EXPECT_GT(Depth(image), Depth(LastImage(c.seat))) << c.seat;
        else
            EXPECT_EQ(Depth(image), 0) << c.seat;
    }
}

// The own seat's tile is not moved or counted off and LastDiscardImage keeps its old value 77;
// only the seat, the code and the voice are recorded.
TEST_F(DiscardDisplayTest, OwnDiscardOnlyNamesAndRemembers)
{
    tick.LastDiscardImage = 77;
    const int last = LastImage(0);
    const QRectF before = Rect(last);
    Discard(OwnBit, 0x29);
    EXPECT_EQ(tick.LastDiscardImage, 77);
    EXPECT_EQ(table.LastDiscardSeat, 0);
    EXPECT_EQ(table.LastDiscardTile, 0x29);
    EXPECT_EQ(table.custom[0].ConcealedCount, 13);
    EXPECT_EQ(Rect(last), before);
    EXPECT_EQ(world.journal.value(0), QStringLiteral("play v27100329.wav"));
}

TEST_F(DiscardDisplayTest, DiscardThenDrawFilesItIntoThePool)
{
    // The next seat's draw files the centre tile into the left seat's first pool place at (287,
    // 238) and blinks it three times.
    Discard(LeftBit, 0x23);
    const int image = tick.LastDiscardImage;
    Draw(TopBit);
    EXPECT_EQ(Rect(image), QRectF(287, 238, 48, 35));
    EXPECT_EQ(Image(image).resourceId(), TileId(36 + 9 + 2)) << "the face stays";
    EXPECT_EQ(tick.BlinkCount, 3);
}

// A rebuilt table marks its last face-down discard as filed already; the
// first discard after it must still reach the pool.
TEST_F(DiscardDisplayTest, ADiscardAfterOneAlreadyFiledIsFiledAtTheNextDraw)
{
    // The flag set before this discard must not stop its filing, and the draw clears it.
    table.DiscardTaken = true;
    Discard(LeftBit, 0x23);
    const int image = tick.LastDiscardImage;
    Draw(TopBit);
    EXPECT_EQ(Rect(image), QRectF(287, 238, 48, 35));
    EXPECT_FALSE(table.DiscardTaken);
}

TEST_F(DiscardDisplayTest, SeatWithoutConcealedTilesIsARunTimeError)
{
    // Both an empty row and a count of 15 are outside what a discard can take from.
    table.custom[2].ConcealedCount = 0;
    EXPECT_THROW(Discard(TopBit, 0x11), RunTimeError);
    table.custom[2].ConcealedCount = 15;
    EXPECT_THROW(Discard(TopBit, 0x11), RunTimeError);
}

} // namespace
