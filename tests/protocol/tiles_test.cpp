/*
 * Checks the tile helpers. BitToIndex and IndexToBit convert between one-bit seat masks and seat
 * indexes. RelativeSeat counts a seat from the own seat. TilePictureIndex and
 * LargeFacePictureIndex map codes and views to picture numbers, 36 per view.
 */
#include "protocol/tiles.h"

#include <gtest/gtest.h>

namespace {

TEST(Tiles, BitToIndexHalvesUntilOne)
{
    // The highest set bit wins, so 3 gives 1 and 0xFF gives 7; 0 gives 0, the same as 1.
    const std::pair<uint8_t, uint8_t> cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {8, 3}, {0x80, 7}, {3, 1}, {0xFF, 7}};
    for (auto [bit, index] : cases)
        EXPECT_EQ(BitToIndex(bit), index) << int(bit);
    for (uint8_t index = 0; index < 4; ++index)
        EXPECT_EQ(BitToIndex(IndexToBit(index)), index);
    EXPECT_EQ(IndexToBit(3), 8);
}

TEST(Tiles, RelativeSeatsAroundTheOwnSeat)
{
    struct Case {
        uint8_t own;
        uint8_t seat;
        int relative;
    };
    // With both masks as indexes, the relative seat is (own − seat) mod 4: own 4 (index 2) and
    // seat 8 (index 3) gives −1, which is 3.
    for (const Case& c : {Case{4, 4, 0}, Case{4, 2, 1}, Case{4, 8, 3}, Case{4, 1, 2}, Case{8, 1, 3}, Case{8, 4, 1},
                          Case{1, 8, 1}, Case{1, 2, 3}})
        EXPECT_EQ(RelativeSeat(c.own, c.seat), c.relative) << int(c.own) << " " << int(c.seat);
}

TEST(Tiles, PictureIndexes)
{
    // Each view adds 36: view 2 with 0x11 gives 72 + 0, and view 3 with 0x21 gives 108 + 9.
    EXPECT_EQ(TilePictureIndex(0, 0x89), 35);  // dots 9, own view
    EXPECT_EQ(TilePictureIndex(2, 0x11), 72);  // East, top view
    EXPECT_EQ(LargeFacePictureIndex(RedDragon), 148);
    // Within a view, StandingBackPicture sits at offset 7 and LyingBackPicture at offset 8.
    EXPECT_EQ(36 * 1 + StandingBackPicture, 43);
    EXPECT_EQ(36 * 3 + LyingBackPicture, 116);
    EXPECT_EQ(TilePictureIndex(3, 0x21), 117);  // bamboo 1, right view
    EXPECT_EQ(TilePictureIndex(1, 0x45), 36 + 18 + 4);
    // The four-winds set has a picture per view, not a characters face.
    for (int view = 0; view < 4; ++view)
        EXPECT_EQ(TilePictureIndex(view, FourWindsSetCode), 180 + view);
}

} // namespace
