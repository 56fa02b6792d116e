/*
 * Checks BuildSettlementSheet, which turns four seats' result rows and hand facts into per-seat
 * line lists, display strings and colours, and updates the balances passed by reference. Most
 * tests start from WonHand, change a few fields, build the sheet, and compare either whole lists
 * or a slice cut out by KongLines, TotalLines or TailLines. Those helpers find their slices from
 * the 30-dash separator and the empty lines around it, so every list must keep that shape. Build
 * discards the balances, so tests that check balances or seed earlier values call
 * BuildSettlementSheet directly.
 */
#include "results/settlement_sheet.h"

#include "results/result_table.h"

#include "doubles/qt_printers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList Utf8Lines(const std::vector<const char*>& lines)
{
    QStringList list;
    for (const char* line : lines)
        list.append(U(line));
    return list;
}

// Each seat's list holds this separator once, and the slicing helpers below locate everything from
// its first occurrence.
const QString Dashes(30, QLatin1Char('-'));

// Writes the gain's magnitude as two adjacent 16-bit halves and its sign as a separate code, 2 for
// negative and 1 otherwise. For example, low 0x2C with high 0x01 makes 0x012C, the 300 that seat 0
// wins in WonHand, and low 0x64 with high 0 makes 100.
void SetGain(ResultRow& row, int16_t low, int16_t high, bool negative)
{
    row[ResultField::GainLowest] = low;
    row[ResultField::GainLowest + 1] = high;
    row[ResultField::GainSign] = negative ? 2 : 1;
}

// A won hand at stake 10 in coins, seat 0 winning 300 from the other three,
// nobody accepting 跑, no pattern, no kong.
SettlementFacts WonHand()
{
    SettlementFacts facts;
    for (int i = 0; i < 4; ++i) {
        facts.rows[i][ResultField::BaseStake] = 10;
        facts.rows[i][ResultField::Currency] = 1;
        SetGain(facts.rows[i], 0x64, 0, true);
        facts.handCoins[i] = -100;
        // Seat i's bit is 1 << i, the same value an exposed kong's list entry uses to name the
        // seat that pays.
        facts.seatBits[i] = static_cast<uint8_t>(1 << i);
    }
    SetGain(facts.rows[0], 0x2C, 0x01, false);
    facts.handCoins[0] = 300;
    return facts;
}

// Uses fresh balances and drops them, so it only suits tests that look at the sheet alone.
SettlementSheet Build(const SettlementFacts& facts)
{
    SettlementBalances balances;
    return BuildSettlementSheet(facts, balances);
}

// The lines of a list between the robbed-kong line and the separator: the kong lines.
QStringList KongLines(const SettlementSheet& sheet, int seat)
{
    const QStringList& list = sheet.lines[seat];
    const qsizetype separator = list.indexOf(Dashes);
    // Walks back to the first line that is exactly two spaces, which is how the robbed-kong line
    // reads when RobbedKong is unset, so callers must leave it unset. With one kong, the two-space
    // line is at index 9 and the separator at 12, so mid(10, 1) returns index 10; with no kongs
    // the length is 0.
    qsizetype robbed = separator - 1;
    while (robbed >= 0 && list[robbed] != QStringLiteral("  "))
        --robbed;
    // The empty line before the separator is inserted with the totals.
    return list.mid(robbed + 1, separator - robbed - 2);
}

// The lines after the separator up to the empty line that closes the coin total.
QStringList TotalLines(const SettlementSheet& sheet, int seat)
{
    const QStringList& list = sheet.lines[seat];
    const qsizetype start = list.indexOf(Dashes) + 1;
    // indexOf(QString()) also matches "" because null and empty QStrings compare equal; for the
    // won hand the slice is only the 总分 line.
    return list.mid(start, list.indexOf(QString(), start) - start);
}

// The lines after the coin total's empty line.
QStringList TailLines(const SettlementSheet& sheet, int seat)
{
    const QStringList& list = sheet.lines[seat];
    // The search starts at the separator, so the empty lines above it are skipped; for the won
    // hand this leaves the four-space padding line and the repeated 总分 line.
    const qsizetype start = list.indexOf(QString(), list.indexOf(Dashes)) + 1;
    return list.mid(start);
}

TEST(SettlementSheet, WholeSheetOfAWonHand)
{
    SettlementFacts facts = WonHand();
    facts.rows[0][ResultField::PatternCode] = 1;
    facts.rows[0][ResultField::Dealer] = 1;
    facts.handNumber = 3;
    SettlementBalances balances;

    const SettlementSheet sheet = BuildSettlementSheet(facts, balances);

    EXPECT_EQ(sheet.winnerSeat, 0);
    // Seat 0 gets the dealer mark at index 5 because Dealer is 1, and the pattern line at index 7
    // because PatternCode is 1; the losers hold single spaces at those places, so every list is
    // still eleven lines long before the separator.
    EXPECT_EQ(sheet.lines[0], Utf8Lines({"   初始：0", " -------------------  ", "", "   房间底金： 10", " ",
                                          "   庄  家", " ", "   基本胡：x1   ", "", "  ", ""})
                                  + QStringList{Dashes} + Utf8Lines({"总分：300金币", "", "    ", "总分：300金币"}));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(sheet.lines[i], Utf8Lines({"   初始：0", " -------------------  ", "", "   房间底金： 10", " ", " ",
                                              " ", " ", "", "  ", ""})
                                      + QStringList{Dashes}
                                      + Utf8Lines({"总分：-100金币", "", "    ", "总分：-100金币"}))
            << "seat " << i;
        EXPECT_EQ(sheet.finalLine[i], U("最终分：-100金币"));
        // The amount is left-aligned in nine columns before the currency name: "-100" is followed
        // by five spaces, "300" by six.
        EXPECT_EQ(sheet.historyGrade[i], U("-100     金币"));
        EXPECT_EQ(sheet.cash[i], U("-100金币"));
        EXPECT_EQ(sheet.sumScore[i], U("-100金币"));
    }
    EXPECT_EQ(sheet.finalLine[0], U("最终分：300金币"));
    EXPECT_EQ(sheet.historyGrade[0], U("300      金币"));
    EXPECT_EQ(sheet.cash[0], U("300金币"));
    EXPECT_EQ(sheet.sumScore[0], U("300金币"));
    // The hand number is padded to twelve columns, here one digit plus eleven spaces.
    EXPECT_EQ(sheet.historyNumber, U("3           "));
    EXPECT_EQ(sheet.foreColor, (std::array<int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(sheet.handGain, (std::array<double, 4>{300, -100, -100, -100}));
    EXPECT_EQ(sheet.levelTitle, (std::array<QString, 4>{}));
    EXPECT_EQ(sheet.propScoreTaken, (std::array<bool, 4>{}));
    EXPECT_TRUE(sheet.propScoreData.isEmpty());
    EXPECT_EQ(balances.ucoin, (std::array<double, 4>{300, -100, -100, -100}));
    // Points start at 0; the winner's rise to 300, while each loser's 0 - 100 falls below zero and
    // is set to 1 (see Balances).
    EXPECT_EQ(balances.points, (std::array<double, 4>{300, 1, 1, 1}));
    EXPECT_EQ(balances.totalScore, (std::array<double, 4>{300, -100, -100, -100}));
}

// One 跑 scenario built on WonHand. Every gain is reset to 100, so the winner is decided by the
// sign codes and the reported seat rather than by the amount.
struct PaoCase {
    const char* name;
    std::array<int16_t, 4> accepted;  // field 82 per seat
    int16_t winnerSeat;               // as reported; -1 leaves it to the gains
    std::array<bool, 4> gained;       // seats with a positive gain
    int16_t expectedWinner;
    std::array<const char*, 4> lines; // "" : no 跑 line (the padding line follows)
};

class PaoLines : public testing::TestWithParam<PaoCase> {};

TEST_P(PaoLines, PayTheWinnerFromTheBaseStake)
{
    const PaoCase& c = GetParam();
    SettlementFacts facts = WonHand();
    for (int i = 0; i < 4; ++i) {
        facts.rows[i][ResultField::Pao] = c.accepted[i];
        // This also overwrites seat 0's 300, so after this loop only the gained flags say who
        // gained.
        SetGain(facts.rows[i], 0x64, 0, !c.gained[i]);
    }
    facts.winnerSeat = c.winnerSeat;

    const SettlementSheet sheet = Build(facts);

    // A reported seat in 0..3 stands even against the gains (ReportedWinnerStays). A report of -1
    // or 4 falls back to the last seat with a positive gain. With no gaining seat the winner stays
    // -1 and every list shows " " at index 7.
    EXPECT_EQ(sheet.winnerSeat, c.expectedWinner);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sheet.lines[i][7], U(c.lines[i])) << "seat " << i;
}

// At stake 10 a payer owes 20. In WinnerAndOppositeAccept, where seats 0 and 2 accept, seat 2 pays
// 40 and seats 1 and 3 pay 20, so seat 0 takes 80. Payers that did not accept show the amount
// without the 跑 label, and a winner that did not accept shows "+60" without it.
INSTANTIATE_TEST_SUITE_P(Cases, PaoLines, testing::Values(
    PaoCase{"WinnerAndOppositeAccept", {1, 0, 1, 0}, 0, {true, false, false, false}, 0,
            {"   跑：  80", "       -20", "   跑： -40", "       -20"}},
    PaoCase{"NobodyAccepts", {0, 0, 0, 0}, 1, {false, true, false, false}, 1, {" ", "", " ", " "}},
    PaoCase{"OnlyTheWinnerAccepts", {0, 0, 1, 0}, 2, {false, false, true, false}, 2,
            {"       -20", "       -20", "   跑：  60", "       -20"}},
    PaoCase{"ThreeOthersAccept", {1, 1, 0, 1}, 2, {false, false, true, false}, 2,
            {"   跑： -20", "   跑： -20", "          +60", "   跑： -20"}},
    PaoCase{"ReportedWinnerStays", {0, 0, 1, 0}, 2, {true, false, false, false}, 2,
            {"       -20", "       -20", "   跑：  60", "       -20"}},
    PaoCase{"LastGainingSeatWins", {0, 1, 0, 1}, -1, {false, true, false, true}, 3,
            {"       -20", "   跑： -40", "       -20", "   跑：  80"}},
    PaoCase{"OutOfRangeReportIsIgnored", {0, 0, 0, 1}, 4, {false, false, false, true}, 3,
            {"       -20", "       -20", "       -20", "   跑：  60"}},
    PaoCase{"UnknownWinnerPaysNothing", {1, 1, 1, 1}, -1, {false, false, false, false}, -1,
            {" ", " ", " ", " "}}),
    [](const testing::TestParamInfo<PaoCase>& info) { return std::string(info.param.name); });

TEST(PaoLines, AmountsDoNotWrapAtSixteenBits)
{
    SettlementFacts facts = WonHand();
    for (ResultRow& row : facts.rows) {
        row[ResultField::BaseStake] = 30000;
        row[ResultField::Pao] = 1;
    }
    facts.winnerSeat = 0;

    const SettlementSheet sheet = Build(facts);

    // With stake 30000, seat 1 pays 120000 and the winner takes 360000, both well beyond an
    // int16_t's range, so the sheet must compute them in a wider type.
    EXPECT_EQ(sheet.lines[0][7], U("   跑：  360000"));
    EXPECT_EQ(sheet.lines[1][7], U("   跑： -120000"));
}

// Concealed and added kongs take one list field each, the tile. An exposed kong takes two: the
// tile, then the seat bit of the payer.
struct KongCase {
    const char* name;
    int owner;
    std::array<int16_t, 3> counts;                 // concealed, added, exposed
    std::vector<int16_t> list;           // fields from 42 on
    std::array<std::vector<const char*>, 4> lines;
};

class KongPayments : public testing::TestWithParam<KongCase> {};

TEST_P(KongPayments, OneLineInEveryListPerKong)
{
    const KongCase& c = GetParam();
    SettlementFacts facts = WonHand();
    ResultRow& row = facts.rows[c.owner];
    row[ResultField::ConcealedKongs] = c.counts[0];
    row[ResultField::AddedKongs] = c.counts[1];
    row[ResultField::ExposedKongs] = c.counts[2];
    // Fills consecutive fields from KongList. The negative-count cases show that a negative count
    // reads no field, so 0x89 is taken as the added kong.
    int field = ResultField::KongList;
    for (int16_t value : c.list)
        row[field++] = value;

    // At stake 10, a concealed kong gives the owner +60 and each other seat -20, and an added kong
    // +30 and -10. An exposed kong gives the owner +10 and only the seat whose bit follows pays
    // -10; with bit 16, no seat matches and nobody pays. Seats that are not involved show " " in
    // that place.
    const SettlementSheet sheet = Build(facts);

    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(KongLines(sheet, i), Utf8Lines(c.lines[i])) << "seat " << i;
        // Every seat gets one line per kong, even if that line is only " ", so all lists keep the
        // same length.
        EXPECT_EQ(sheet.lines[i].size(), sheet.lines[0].size());
    }
}

// Seat bits are 1, 2, 4, 8 for seats 0..3.
INSTANTIATE_TEST_SUITE_P(Cases, KongPayments, testing::Values(
    KongCase{"ConcealedCharacters", 0, {1, 0, 0}, {0x45},
             {{{"  5万暗杠：60"}, {"  5万暗杠：-20"}, {"  5万暗杠：-20"}, {"  5万暗杠：-20"}}}},
    KongCase{"ExposedRedDragon", 1, {0, 0, 1}, {0x15, 8},
             {{{" "}, {"   红中直杠：10"}, {" "}, {"   红中直杠：-10"}}}},
    KongCase{"ExposedDiscarderUnknown", 1, {0, 0, 1}, {0x15, 16},
             {{{" "}, {"   红中直杠：10"}, {" "}, {" "}}}},
    KongCase{"AddedBamboo", 2, {0, 1, 0}, {0x23},
             {{{"  3条碰杠：-10"}, {"  3条碰杠：-10"}, {"  3条碰杠：30"}, {"  3条碰杠：-10"}}}},
    KongCase{"FourWindsAndNamelessTile", 3, {2, 0, 0}, {88, 0x33},
             {{{"  东南西北暗杠：-20", "  暗杠：-20"}, {"  东南西北暗杠：-20", "  暗杠：-20"},
               {"  东南西北暗杠：-20", "  暗杠：-20"}, {"  东南西北暗杠：60", "  暗杠：60"}}}},
    KongCase{"AllKindsInFieldOrder", 0, {2, 1, 1}, {0x11, 0x29, 0x47, 0x16, 4},
             {{{"  东风暗杠：60", "  9条暗杠：60", "  7万碰杠：30", "   发财直杠：10"},
               {"  东风暗杠：-20", "  9条暗杠：-20", "  7万碰杠：-10", " "},
               {"  东风暗杠：-20", "  9条暗杠：-20", "  7万碰杠：-10", "   发财直杠：-10"},
               {"  东风暗杠：-20", "  9条暗杠：-20", "  7万碰杠：-10", " "}}}},
    KongCase{"NegativeCountsListNothing", 0, {-1, -2, -3}, {0x11, 0x12, 0x13, 2},
             {{{}, {}, {}, {}}}},
    KongCase{"NegativeConcealedCountDoesNotShiftTheList", 0, {-1, 1, 0}, {0x89},
             {{{"  9筒碰杠：30"}, {"  9筒碰杠：-10"}, {"  9筒碰杠：-10"}, {"  9筒碰杠：-10"}}}}),
    [](const testing::TestParamInfo<KongCase>& info) { return std::string(info.param.name); });

// Kong lines run by kind across the seats rather than seat by seat: seat 3's concealed kong is
// listed before seat 0's added one.
TEST(KongPayments, ConcealedKongsOfAllSeatsComeBeforeAddedOnes)
{
    SettlementFacts facts = WonHand();
    facts.rows[0][ResultField::AddedKongs] = 1;
    facts.rows[0][ResultField::KongList] = 0x81;
    facts.rows[3][ResultField::ConcealedKongs] = 1;
    facts.rows[3][ResultField::KongList] = 0x82;

    const SettlementSheet sheet = Build(facts);

    EXPECT_EQ(KongLines(sheet, 0), Utf8Lines({"  2筒暗杠：-20", "  1筒碰杠：30"}));
    EXPECT_EQ(KongLines(sheet, 3), Utf8Lines({"  2筒暗杠：60", "  1筒碰杠：-10"}));
}

struct KongLimitCase {
    std::array<int16_t, 3> counts;
    // The number of kong lines every seat should show.
    int listed;
};

class KongListEnd : public testing::TestWithParam<KongLimitCase> {};

// Fields after 81 carry the 跑 mark and the pairs grade, not kongs.
TEST_P(KongListEnd, StopsAtTheLastKongField)
{
    SettlementFacts facts = WonHand();
    ResultRow& row = facts.rows[1];
    row[ResultField::ConcealedKongs] = GetParam().counts[0];
    row[ResultField::AddedKongs] = GetParam().counts[1];
    row[ResultField::ExposedKongs] = GetParam().counts[2];
    // Fills every field from KongList to the end, so any field read past the kong list would add
    // an extra line.
    for (int field = ResultField::KongList; field < ResultFields; ++field)
        row[field] = 0x45;

    const SettlementSheet sheet = Build(facts);

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(KongLines(sheet, i).size(), GetParam().listed) << "seat " << i;
}

// Fields 42 to 81 give 40 slots. {38, 0, 1} uses 38 slots plus the exposed pair's 2, for 39 lines.
// {39, 0, 1} leaves one slot, too few for a pair, so it also gives 39. {0, 20, 20} fits 20 added
// kongs plus 10 pairs, for 30 lines. Any larger counts are cut at 40.
INSTANTIATE_TEST_SUITE_P(Cases, KongListEnd,
                         testing::Values(KongLimitCase{{40, 0, 0}, 40}, KongLimitCase{{41, 0, 0}, 40},
                                         KongLimitCase{{32767, 5, 5}, 40}, KongLimitCase{{39, 1, 0}, 40},
                                         KongLimitCase{{39, 2, 0}, 40}, KongLimitCase{{38, 0, 1}, 39},
                                         KongLimitCase{{39, 0, 1}, 39}, KongLimitCase{{0, 0, 21}, 20},
                                         KongLimitCase{{0, 20, 20}, 30}));

// wealthText and diceCaption are the multipliers as shown; the int multiples decide whether their
// lines appear at all.
struct TotalCase {
    const char* name;
    const char* wealthText;
    int32_t wealthMultiple;
    const char* diceCaption;
    int16_t diceMultiple;
    double coins;        // seat 0's coins; the others 0
    int16_t currency;
    std::vector<const char*> lines;
};

class Totals : public testing::TestWithParam<TotalCase> {};

TEST_P(Totals, SubtotalMultipliersAndCoinTotal)
{
    const TotalCase& c = GetParam();
    SettlementFacts facts = WonHand();
    facts.handCoins = {c.coins, 0, 0, 0};
    facts.wealthText = U(c.wealthText);
    facts.wealthMultiple = c.wealthMultiple;
    facts.diceCaption = U(c.diceCaption);
    facts.diceMultiple = c.diceMultiple;
    facts.rows[0][ResultField::Currency] = c.currency;

    const SettlementSheet sheet = Build(facts);

    EXPECT_EQ(TotalLines(sheet, 0), Utf8Lines(c.lines));
}

// A multiplier line appears when its multiple is nonzero. The subtotal is the coins divided by the
// numbers in the shown lines, rounded half to even: 5 / 2 gives 2, 7 / 2 gives 4, -5 / 2 gives -2,
// 800 / (4 × 2) gives 100, and -0.25 prints as 0, never -0. There is no subtotal when a shown
// caption is not a positive whole number. With no coins, only the total remains.
INSTANTIATE_TEST_SUITE_P(Cases, Totals, testing::Values(
    TotalCase{"DiceHalfRoundsDown", "", 0, "2", 2, 5, 1, {"小计:2金币", "骰子加倍 ×2", "总分：5金币"}},
    TotalCase{"DiceHalfRoundsUp", "", 0, "2", 2, 7, 1, {"小计:4金币", "骰子加倍 ×2", "总分：7金币"}},
    TotalCase{"NegativeHalfToEven", "", 0, "2", 2, -5, 1, {"小计:-2金币", "骰子加倍 ×2", "总分：-5金币"}},
    TotalCase{"NoMinusZero", "", 0, "4", 1, -1, 1, {"小计:0金币", "骰子加倍 ×4", "总分：-1金币"}},
    TotalCase{"WealthAndDice", "2", 1, "4", 1, 800, 1,
              {"小计:100金币", "骰子加倍 ×4", "财富加倍 ×2", "总分：800金币"}},
    TotalCase{"WealthOnly", "3", 3, "4", 0, 10, 1, {"小计:3金币", "财富加倍 ×3", "总分：10金币"}},
    TotalCase{"WealthTextWithoutMultiple", "3", 0, "", 0, 10, 1, {"总分：10金币"}},
    TotalCase{"CaptionNotANumber", "", 0, "x", 2, 10, 1, {"骰子加倍 ×x", "总分：10金币"}},
    TotalCase{"CaptionNotWhole", "", 0, "2.5", 2, 10, 1, {"骰子加倍 ×2.5", "总分：10金币"}},
    TotalCase{"CaptionZero", "", 0, "0", 2, 10, 1, {"骰子加倍 ×0", "总分：10金币"}},
    TotalCase{"HandWithoutCoins", "2", 2, "4", 4, 0, 1, {"总分：0金币"}},
    TotalCase{"GoldBars", "", 0, "2", 2, 800, 2, {"小计:400金币", "骰子加倍 ×2", "总分： 800金条"}}),
    [](const testing::TestParamInfo<TotalCase>& info) { return std::string(info.param.name); });

TEST(Totals, GoldBarsNameEveryLaterAmount)
{
    SettlementFacts facts = WonHand();
    facts.rows[0][ResultField::Currency] = 256;
    SettlementBalances balances;
    balances.ucoin[0] = 50;
    balances.totalScore[0] = 1000;

    const SettlementSheet sheet = BuildSettlementSheet(facts, balances);

    EXPECT_EQ(TailLines(sheet, 0), Utf8Lines({"    ", "总分：300金条"}));
    EXPECT_EQ(sheet.finalLine[0], U("最终分：300金条"));
    EXPECT_EQ(sheet.historyGrade[0], U("300      金条"));
    // Currency 256 names gold bars in every later amount. cash adds the hand's 300 to the earlier
    // ucoin of 50, and sumScore adds it to the earlier totalScore of 1000.
    EXPECT_EQ(sheet.cash[0], U("350金条"));
    EXPECT_EQ(sheet.sumScore[0], U("1300金条"));
    // Index 0 shows the ucoin held before the hand, not after it.
    EXPECT_EQ(sheet.lines[0][0], U("   初始：50"));
}

// points is the seat's earlier balance, gainLow and negative describe its gain, and expectedPoints
// is the balance afterwards.
struct BalanceCase {
    double points;
    int16_t gainLow;
    bool negative;
    double expectedPoints;
};

class Balances : public testing::TestWithParam<BalanceCase> {};

TEST_P(Balances, PointsBelowZeroBecomeOne)
{
    SettlementFacts facts = WonHand();
    SetGain(facts.rows[2], GetParam().gainLow, 0, GetParam().negative);
    SettlementBalances balances;
    balances.points[2] = GetParam().points;

    BuildSettlementSheet(facts, balances);

    EXPECT_EQ(balances.points[2], GetParam().expectedPoints);
}

// Only a result below zero becomes 1: 10 - 30 = -20 and -5 + 2 = -3 both give 1, while 30 - 30 = 0
// stays 0 and 5 + 30 gives 35.
INSTANTIATE_TEST_SUITE_P(Cases, Balances,
                         testing::Values(BalanceCase{10, 30, true, 1}, BalanceCase{0, 0, false, 0},
                                         BalanceCase{30, 30, true, 0}, BalanceCase{31, 30, true, 1},
                                         BalanceCase{-5, 2, false, 1}, BalanceCase{5, 30, false, 35}));

struct CapCase {
    bool noStake;
    bool gained;
    int16_t cap;
    std::vector<const char*> lines;
};

class CoinCap : public testing::TestWithParam<CapCase> {};

TEST_P(CoinCap, WrittenOnlyWithoutStake)
{
    SettlementFacts facts = WonHand();
    facts.resultNoStake = GetParam().noStake;
    facts.resultText = U("封顶100万");
    facts.rows[1][ResultField::CoinCap] = GetParam().cap;
    SetGain(facts.rows[1], 0x64, 0, !GetParam().gained);

    const SettlementSheet sheet = Build(facts);

    // Drops the last two tail lines, the padding line and the repeated total, so only the cap
    // lines remain.
    EXPECT_EQ(TailLines(sheet, 1).mid(0, TailLines(sheet, 1).size() - 2), Utf8Lines(GetParam().lines));
}

// With resultNoStake set, the first line reads 金币封顶 only when the cap field is 1 and is " "
// otherwise; the second shows resultText only for a gaining seat. Without resultNoStake, neither
// line exists.
INSTANTIATE_TEST_SUITE_P(Cases, CoinCap,
                         testing::Values(CapCase{false, true, 1, {}}, CapCase{true, true, 1, {"金币封顶 ", "封顶100万"}},
                                         CapCase{true, true, 0, {" ", "封顶100万"}},
                                         CapCase{true, false, 1, {"金币封顶 ", " "}},
                                         CapCase{true, false, 2, {" ", " "}}));

TEST(CoinCap, LinesSitBetweenTheCoinTotalAndTheGain)
{
    SettlementFacts facts = WonHand();
    facts.resultNoStake = true;
    facts.resultText = U("x");

    const SettlementSheet sheet = Build(facts);

    EXPECT_EQ(TailLines(sheet, 0), Utf8Lines({" ", "x", "    ", "总分：300金币"}));
    // The " " placeholders keep seat 0, whose cap field WonHand leaves unset, as long as seat 3.
    EXPECT_EQ(sheet.lines[0].size(), sheet.lines[3].size());
}

struct PropCase {
    const char* name;
    const char* text;
    int32_t colour;
    // colour is the foreColor expected for seat 1.
    std::vector<const char*> lines;  // between the two empty lines
};

class PropPieces : public testing::TestWithParam<PropCase> {};

TEST_P(PropPieces, AddLinesAndColourTheList)
{
    SettlementFacts facts = WonHand();
    facts.propScoreName[1] = U(GetParam().text);

    const SettlementSheet sheet = Build(facts);

    // The prop lines come after the coin total's empty line and are closed by another empty line.
    QStringList expected = Utf8Lines({"    ", "总分：-100金币", ""});
    expected += Utf8Lines(GetParam().lines);
    expected.append(QString());
    EXPECT_EQ(TailLines(sheet, 1), expected);
    EXPECT_EQ(sheet.foreColor[1], GetParam().colour);
    EXPECT_EQ(sheet.propScoreData, U(GetParam().text).split(QLatin1Char('|')));
}

// A piece of eight or more characters loses its last eight. Those eight set the colour if they
// read as a number from 0 to 16777215 after rounding; 000255.6 gives 256. A shorter piece keeps
// its text and is read whole, so "12" gives colour 12. The last piece that reads sets foreColor;
// if none reads, it stays 0.
INSTANTIATE_TEST_SUITE_P(Cases, PropPieces, testing::Values(
    PropCase{"RedReward", "奖励00000255", 255, {"奖励"}},
    PropCase{"LastValidColourWins", "甲00000255|乙00065280|丙", 65280, {"甲", "乙", "丙"}},
    PropCase{"ShortPieceReadWhole", "12", 12, {"12"}},
    PropCase{"ExactlyEight", "00000255", 255, {""}},
    PropCase{"Rounded", "甲000255.6", 256, {"甲"}},
    PropCase{"LargestColour", "甲16777215", 16777215, {"甲"}},
    PropCase{"TooLargeKeepsColour", "甲16777216", 0, {"甲"}},
    PropCase{"NegativeKeepsColour", "甲-0000001", 0, {"甲"}},
    PropCase{"NotANumberKeepsColour", "甲abcdefgh|乙", 0, {"甲", "乙"}},
    PropCase{"EmptyPiecesKept", "a||b", 0, {"a", "", "b"}}),
    [](const testing::TestParamInfo<PropCase>& info) { return std::string(info.param.name); });

TEST(PropPieces, CoinsJoinTheGainAfterItsLine)
{
    SettlementFacts facts = WonHand();
    facts.propScoreName[0] = U("宝箱00000255");
    facts.propScoreCoins[0] = 50;
    facts.propScoreName[2] = U("礼包|谢谢");
    facts.propScoreCoins[2] = 7;
    // Only seats with a prop text take the prop coins: seat 0 gets 300 + 50 and seat 2 gets -100 +
    // 7, while seat 3's 9 is ignored.
    facts.propScoreCoins[3] = 9;  // without a text the coins are not taken
    SettlementBalances balances;
    balances.totalScore = {1000, 0, 0, 0};

    const SettlementSheet sheet = BuildSettlementSheet(facts, balances);

    EXPECT_EQ(sheet.propScoreTaken, (std::array<bool, 4>{true, false, true, false}));
    // propScoreData holds seat 2's pieces unparsed; seat 0's piece does not appear in it.
    EXPECT_EQ(sheet.propScoreData, Utf8Lines({"礼包", "谢谢"}));
    EXPECT_EQ(sheet.handGain, (std::array<double, 4>{350, -100, -93, -100}));
    EXPECT_EQ(balances.ucoin, (std::array<double, 4>{350, -100, -93, -100}));
    EXPECT_EQ(balances.totalScore, (std::array<double, 4>{1350, -100, -93, -100}));
    EXPECT_EQ(sheet.foreColor, (std::array<int32_t, 4>{255, 0, 0, 0}));
    // The coin total still reads 300, the hand coins alone, while finalLine below includes the
    // prop coins.
    EXPECT_EQ(TailLines(sheet, 0), Utf8Lines({"    ", "总分：300金币", "", "宝箱", ""}));
    EXPECT_EQ(sheet.finalLine[0], U("最终分：350金币"));
    EXPECT_EQ(sheet.historyGrade[2], U("-93      金币"));
    EXPECT_EQ(sheet.cash[0], U("350金币"));
    EXPECT_EQ(sheet.sumScore[0], U("1350金币"));
    // The lists differ in length after the separator only.
    EXPECT_EQ(sheet.lines[0].indexOf(Dashes), sheet.lines[1].indexOf(Dashes));
}

TEST(SettlementSheet, LevelTitlesAndHistoryNumber)
{
    SettlementFacts facts = WonHand();
    // The four fields from LevelTitle each carry one byte of the title, which the sheet turns into
    // text; seat 0, with none set, gets an empty title.
    const int16_t title[] = {0xD0, 0xC2, 0xCA, 0xD6};  // 新手
    for (int k = 0; k < 4; ++k)
        facts.rows[3][ResultField::LevelTitle + k] = title[k];
    facts.handNumber = 123;

    const SettlementSheet sheet = Build(facts);

    EXPECT_EQ(sheet.levelTitle[3], U("新手"));
    EXPECT_EQ(sheet.levelTitle[0], QString());
    EXPECT_EQ(sheet.historyNumber, U("123         "));
}

TEST(SettlementSheet, HeadShowsCoinsStakeAndMarks)
{
    SettlementFacts facts = WonHand();
    facts.rows[2][ResultField::BaseStake] = 25;
    facts.rows[2][ResultField::FollowDealer] = 1;
    facts.rows[2][ResultField::RobbedKong] = 3;
    facts.rows[1][ResultField::Dealer] = 2;
    SettlementBalances balances;
    balances.ucoin[2] = -1234;

    const SettlementSheet sheet = BuildSettlementSheet(facts, balances);

    // Index 0 shows the seat's ucoin from before the hand, index 3 its own stake, and index 6 the
    // mark from FollowDealer.
    EXPECT_EQ(sheet.lines[2].mid(0, 7),
              Utf8Lines({"   初始：-1234", " -------------------  ", "", "   房间底金： 25", " ", " ", "   跟  庄"}));
    // A Dealer value of 2 leaves the dealer line blank; the whole-sheet test shows the mark only
    // for 1.
    EXPECT_EQ(sheet.lines[1][5], U(" "));
    // A RobbedKong value of 3 still marks the robbed-kong line at index 9.
    EXPECT_EQ(sheet.lines[2][9], U("   抢  杠 "));
}

} // namespace
