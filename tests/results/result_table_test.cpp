/*
 * Tests the result-row decoders: the hand gain built from eight byte fields and a sign field, the
 * level title read as GBK byte pairs, the currency word picked by a field's low byte, and the name
 * given to a kong tile code.
 */
#include "results/result_table.h"

#include "doubles/qt_printers.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct GainCase {
    std::array<int16_t, 8> magnitude;  // fields 13..20, least significant first
    int16_t sign;
    double expected;
};

class HandGain : public testing::TestWithParam<GainCase> {};

TEST_P(HandGain, ReadsEightBytesAndTheSign)
{
    ResultRow row{};
    // Each field holds one byte, so 0x2C then 0x01 makes 0x012C, which is 300.
    for (int k = 0; k < 8; ++k)
        row[ResultField::GainLowest + k] = GetParam().magnitude[k];
    row[ResultField::GainSign] = GetParam().sign;
    // A sign of 2 negates the gain, while 0, 1 and 3 leave it positive in these cases.
    EXPECT_EQ(HandGainOf(row), GetParam().expected);
}

// The last two cases give 2 to the 56th power, and eight 0xFF bytes whose value, 2^64 - 1, rounds
// to 2^64 in a double.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandGain,
    testing::Values(GainCase{{0x2C, 0x01, 0, 0, 0, 0, 0, 0}, 2, -300.0},
                    GainCase{{0x2C, 0x01, 0, 0, 0, 0, 0, 0}, 1, 300.0},
                    GainCase{{0x2C, 0x01, 0, 0, 0, 0, 0, 0}, 0, 300.0},
                    GainCase{{0x2C, 0x01, 0, 0, 0, 0, 0, 0}, 3, 300.0},
                    GainCase{{0x10, 0x27, 0, 0, 0, 0, 0, 0}, 2, -10000.0},
                    GainCase{{0, 0, 0, 0, 0, 0, 0, 1}, 0, 72057594037927936.0},
                    GainCase{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0, 18446744073709551616.0}));

TEST(LevelTitle, DecodesGbkPairsUpToTheFirstZeroLeadByte)
{
    ResultRow row{};
    EXPECT_EQ(LevelTitleOf(row), QString());

    const int16_t title[] = {0xD0, 0xC2, 0xCA, 0xD6, 0, 0, 0xC8, 0xB8};  // 新手, then a gap, then 雀
    for (int k = 0; k < 8; ++k)
        row[ResultField::LevelTitle + k] = title[k];
    EXPECT_EQ(LevelTitleOf(row), QString::fromUtf8("新手"));

    const int16_t eight[] = {0xC8, 0xB8, 0xCA, 0xA5};  // 雀圣, repeated to fill all eight characters
    // Sixteen fields fill the title completely, so no zero lead byte ends it early and the field
    // past its end has to be ignored.
    for (int k = 0; k < 16; ++k)
        row[ResultField::LevelTitle + k] = eight[k % 4];
    row[ResultField::CoinCap] = 0xC8;  // the field after the title is not part of it
    EXPECT_EQ(LevelTitleOf(row), QString::fromUtf8("雀圣雀圣雀圣雀圣"));
}

struct CurrencyCase {
    int16_t field;
    const char* word;
};

class Currency : public testing::TestWithParam<CurrencyCase> {};

TEST_P(Currency, OnlyTheLowByteCounts)
{
    ResultRow row{};
    row[ResultField::Currency] = GetParam().field;
    // 257 and -255 share low byte 1 with the value 1 and read as the first word; 0, 256 and 2 read
    // as the second.
    EXPECT_EQ(CurrencyWord(row), QString::fromUtf8(GetParam().word));
}

INSTANTIATE_TEST_SUITE_P(Cases, Currency,
                         testing::Values(CurrencyCase{1, "金币"}, CurrencyCase{257, "金币"}, CurrencyCase{-255, "金币"},
                                         CurrencyCase{0, "金条"}, CurrencyCase{256, "金条"}, CurrencyCase{2, "金条"}));

struct TileCase {
    int code;
    const char* name;
};

class Tile : public testing::TestWithParam<TileCase> {};

TEST_P(Tile, NamesTheKongTile)
{
    // In these cases 88 names all four winds and 0x11 to 0x17 each have a fixed name. A high
    // nibble of 2, 4 or 8 picks the suit and the low nibble gives the rank, so 0x4C reads as 12.
    // Every other code gives an empty name.
    EXPECT_EQ(TileName(GetParam().code), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Cases, Tile,
                         testing::Values(TileCase{88, "东南西北"}, TileCase{0x11, "东风"}, TileCase{0x12, "南风"},
                                         TileCase{0x13, "西风"}, TileCase{0x14, "北风"}, TileCase{0x15, "红中"},
                                         TileCase{0x16, "发财"}, TileCase{0x17, "白板"}, TileCase{0x10, ""},
                                         TileCase{0x18, ""}, TileCase{0x23, "3条"}, TileCase{0x45, "5万"},
                                         TileCase{0x89, "9筒"}, TileCase{0x4C, "12万"}, TileCase{0x59, ""},
                                         TileCase{0x31, ""}, TileCase{0x05, ""}));

} // namespace
