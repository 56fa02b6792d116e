/*
 * Pins the exact text lines that ListWinPatterns appends to a seat's list for each win pattern
 * code and its no-wild, wild-pair and seven-pairs grade fields. Each parameter case fills only
 * seat 2's row, and that seat's list already holds a line. This proves that the function appends
 * rather than replaces, and that the other three lists stay empty. A second test gives two seats
 * different codes to show that each seat's lines come only from its own row. The spacing inside
 * each string is part of what is checked.
 */
#include "results/pattern_lines.h"

#include "results/result_table.h"

#include "doubles/qt_printers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the expected list from UTF-8 literals, since the cases keep their Chinese text as plain
// char strings.
QStringList Utf8Lines(const std::vector<const char*>& lines)
{
    QStringList list;
    for (const char* line : lines)
        list.append(QString::fromUtf8(line));
    return list;
}

// One row setup and the lines it should yield; the lambda at the end of the instantiation turns
// name into the test's suffix.
struct PatternCase {
    const char* name;
    int16_t code;
    int16_t noWild;     // field 7
    int16_t wildPair;   // field 10
    int16_t grade;      // field 83
    std::vector<const char*> lines;
};

class WinPatterns : public testing::TestWithParam<PatternCase> {};

TEST_P(WinPatterns, AppendsTheExactLines)
{
    std::array<ResultRow, 4> rows{};
    ResultRow& row = rows[2];
    row[ResultField::PatternCode] = GetParam().code;
    row[ResultField::NoWildTile] = GetParam().noWild;
    row[ResultField::WildPair] = GetParam().wildPair;
    row[ResultField::SevenPairsGrade] = GetParam().grade;
    std::array<QStringList, 4> lists;
    // This line must survive the call, so the result is compared as this line followed by the
    // expected ones.
    lists[2].append(QStringLiteral("before"));

    ListWinPatterns(rows, lists);

    EXPECT_EQ(lists[2], QStringList{QStringLiteral("before")} + Utf8Lines(GetParam().lines));
    EXPECT_TRUE(lists[0].isEmpty());
    EXPECT_TRUE(lists[1].isEmpty());
    EXPECT_TRUE(lists[3].isEmpty());
}

// Traced through the cases: codes 0, 0x04, 0x13 and 0x21 yield nothing even with flags set. Only
// the low byte of the code counts, so 0x101 reads as 0x01. The no-wild field counts only when it
// is 1, not 2 or -1. Wild pair 1 adds an x2 line, 2 an x4 line and 3 nothing. For code 0x03,
// grades 1, 2 and 3 give x8, x16 and x32, while 0 and 4 give plain seven pairs. A lone line
// carries wider padding than the same pattern listed with others.
INSTANTIATE_TEST_SUITE_P(Cases, WinPatterns, testing::Values(
    PatternCase{"NoWin", 0, 1, 1, 1, {}},
    PatternCase{"Code04", 0x04, 0, 0, 0, {}},
    PatternCase{"Code13", 0x13, 0, 0, 0, {}},
    PatternCase{"Code21", 0x21, 1, 2, 1, {}},
    PatternCase{"OnlyLowByteOfCode", 0x101, 0, 0, 0, {"   基本胡：x1   "}},
    PatternCase{"BasicPlain", 0x01, 0, 0, 0, {"   基本胡：x1   "}},
    PatternCase{"BasicNoWildBeatsDoublePair", 0x01, 1, 2, 0, {"  基本胡： x1 ", "  素  的 ：x2  "}},
    PatternCase{"BasicSinglePair", 0x01, 0, 1, 0, {"  基本胡：x1 ", "  混  吊：x2  "}},
    PatternCase{"BasicDoublePair", 0x01, 0, 2, 0, {"  基本胡：x1 ", "  双混吊：x4  "}},
    PatternCase{"NoWildTwoIsNotSet", 0x01, 2, 0, 0, {"   基本胡：x1   "}},
    PatternCase{"NoWildMinusOneIsNotSet", 0x01, -1, 3, 0, {"   基本胡：x1   "}},
    PatternCase{"PiaoPlain", 0x02, 0, 0, 0, {"   飘：    x2   "}},
    PatternCase{"PiaoNoWild", 0x02, 1, 1, 0, {"  飘：    x2  ", "  素  的：x2   "}},
    PatternCase{"PiaoSinglePair", 0x02, 0, 1, 0, {"  飘：    x2  ", "  混  吊：x2   "}},
    PatternCase{"PiaoDoublePair", 0x02, 0, 2, 0, {"  飘：    x2  ", "  双混吊：x4   "}},
    PatternCase{"SevenPairsGradeFour", 0x03, 0, 0, 4, {"  七  对：x4  "}},
    PatternCase{"SevenPairsGradeZero", 0x03, 0, 0, 0, {"  七  对：x4  "}},
    PatternCase{"LuxuryNoWild", 0x03, 1, 0, 1, {"  豪华七对：x8 ", "  素  的：x2   "}},
    PatternCase{"Luxury", 0x03, 0, 1, 1, {"  豪华七对：x8  ", "  混  吊：x2   "}},
    PatternCase{"SuperLuxury", 0x03, 0, 2, 2, {"  超豪华七对：x16  ", "  双混吊：x4   "}},
    PatternCase{"TripleLuxury", 0x03, 0, 0, 3, {"  三豪华七对：x32  "}},
    PatternCase{"ConcealedLuxuryNoWild", 0x53, 1, 0, 1, {"  豪华七对：x8  ", "  素  的：x2   "}},
    PatternCase{"ConcealedSevenPairs", 0x53, 0, 1, 0, {"  七  对：x4  ", "  混  吊：x2   "}},
    PatternCase{"BasicKongWin", 0x11, 0, 2, 0, {"  基本胡：x1  ", "  双混吊：x4   ", "  杠  开：x2   "}},
    PatternCase{"BasicKongWinNoWild", 0x11, 1, 2, 0, {"  基本胡：x1  ", "  素  的：x2   ", "  杠  开：x2   "}},
    PatternCase{"PiaoKongWin", 0x12, 0, 0, 0, {"  飘：    x2  ", "  杠  开：x2   "}},
    PatternCase{"FourWildsIgnoresFlags", 0x20, 1, 2, 3, {"   四混胡：x10   "}},
    PatternCase{"BigCraneSinglePair", 0x31, 0, 1, 0, {"  基本胡：x1  ", "  大吊车：x2   ", "  混  吊：x2   "}},
    PatternCase{"BigCraneNoWild", 0x31, 1, 1, 0, {"  基本胡：x1  ", "  素  的：x2   ", "  大吊车：x2   "}},
    PatternCase{"PiaoBigCraneNoWild", 0x32, 1, 0, 0, {"  飘：    x2  ", "  素  的：x2    ", "  大吊车：x2   "}},
    PatternCase{"PiaoBigCraneDoublePair", 0x32, 0, 2, 0, {"  飘：    x2  ", "  大吊车：x2   ", "  双混吊：x4   "}},
    PatternCase{"BigCraneKongWinPlain", 0x41, 0, 0, 0, {"  基本胡：x1 ", "  大吊车：x2   ", "  杠  开：x2   "}},
    PatternCase{"BigCraneKongWinSinglePair", 0x41, 0, 1, 0,
                {"  基本胡：x1  ", "  混  吊：x2   ", "  大吊车：x2   ", "  杠  开：x2   "}},
    PatternCase{"BigCraneKongWinNoWild", 0x41, 1, 1, 0,
                {"  基本胡：x1  ", "  素  的：x2   ", "  大吊车：x2   ", "  杠  开：x2   "}},
    PatternCase{"PiaoBigCraneKongWinBothFlags", 0x42, 1, 1, 0,
                {"  飘：    x2  ", "  大吊车：x2   ", "  杠  开：x2   ", "  素  的：x2   ", "  混  吊：x2   "}},
    PatternCase{"PiaoBigCraneKongWinPlain", 0x42, 0, 0, 0, {"  飘：    x2  ", "  大吊车：x2   ", "  杠  开：x2   "}},
    PatternCase{"ConcealedNoWild", 0x51, 1, 2, 0, {"  双  清：x4  "}},
    PatternCase{"Concealed", 0x51, 0, 2, 0, {"  基本胡：x1  ", "  门  清：x2   ", "  双混吊：x4   "}},
    PatternCase{"PiaoConcealedNoWild", 0x52, 1, 1, 0, {"  门清飘：x4  ", "  素  的：x2   "}},
    PatternCase{"PiaoConcealedSinglePair", 0x52, 0, 1, 0, {"  门清飘：x4  ", "  混  吊：x2   "}},
    PatternCase{"ConcealedKongWinBothFlags", 0x61, 1, 2, 0,
                {"  基本胡：x1  ", "  门  清：x2   ", "  杠  开：x2   ", "  素  的：x2   ", "  双混吊：x4   "}},
    PatternCase{"PiaoConcealedKongWinBothFlags", 0x62, 1, 1, 0,
                {"  门清飘：x4  ", "  杠  开：x2   ", "  素  的：x2   ", "  混  吊：x2   "}},
    PatternCase{"PiaoConcealedKongWinPlain", 0x62, 0, 3, 0, {"  门清飘：x4  ", "  杠  开：x2   "}}),
    [](const testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

// Seat 0 holds code 0x20 and seat 3 a basic win with one wild pair, so both lists fill
// independently; seats 1 and 2 keep code 0 and get nothing.
TEST(WinPatterns, EachPlayerGetsTheirOwnLines)
{
    std::array<ResultRow, 4> rows{};
    rows[0][ResultField::PatternCode] = 0x20;
    rows[3][ResultField::PatternCode] = 0x01;
    rows[3][ResultField::WildPair] = 1;
    std::array<QStringList, 4> lists;

    ListWinPatterns(rows, lists);

    EXPECT_EQ(lists[0], Utf8Lines({"   四混胡：x10   "}));
    EXPECT_TRUE(lists[1].isEmpty());
    EXPECT_TRUE(lists[2].isEmpty());
    EXPECT_EQ(lists[3], Utf8Lines({"  基本胡：x1 ", "  混  吊：x2  "}));
}

} // namespace
