/*
 * Composes the text of a settlement sheet from the hand's result rows without touching any widget.
 * BuildSettlementSheet fills each seat's list in a fixed order: heads, win patterns, the
 * robbed-kong line, kong payments, a separator, subtotals and multipliers, coin caps, then the
 * totals and any props pieces. It pads the lists so the four columns line up and adds gains and
 * props coins into the caller's balances. BuildPropDrawnHandSheet writes the shorter drawn-hand
 * sheet with only the props results. Both produce the cash, final, history and sum texts for every
 * seat.
 */
#include "results/settlement_sheet.h"

#include "protocol/text_helpers.h"
#include "results/pattern_lines.h"
#include "results/result_table.h"

#include <QLatin1Char>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int Seats = 4;
constexpr int HistoryNumberWidth = 12;
constexpr int HistoryGradeWidth = 9;
constexpr int SeparatorDashes = 30;
constexpr qsizetype ColourDigits = 8;
// A props colour above this value is ignored.
constexpr double LargestColour = 0xFFFFFF;

const char* const Coins = "金币";

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A multiplier caption as a whole number; any other text counts as none.
double WholeNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // For example, "3" gives 3, while "2.5" and "x2" give 0. A result of 0 leaves that multiplier
    // out of the subtotal.
    return ok && std::isfinite(value) && value == std::trunc(value) ? value : 0;
}

// The first win shown decides; otherwise the last seat that gained.
int16_t WinnerSeatOf(int16_t reported, const std::array<double, 4>& gains)
{
    // A reported seat outside 0..3 counts as no report.
    if (reported >= 0 && reported < Seats)
        return reported;
    int16_t winner = -1;
    // Later positive seats overwrite earlier ones, so gains {5, 0, 7, -12} give seat 2.
    for (int16_t i = 0; i < Seats; ++i) {
        if (gains[i] > 0)
            winner = i;
    }
    return winner;
}

bool AcceptedPao(const ResultRow& row)
{
    return row[ResultField::Pao] == 1;
}

// The 跑 line of seat i, or an empty QString when the seat gets none.
QString PaoLine(const SettlementFacts& facts, int i, int winner)
{
    // Without a winner there is nobody to pay or be paid.
    if (winner < 0)
        return Text(" ");
    // takers counts the non-winners whose row has the 跑 field set to 1.
    int64_t takers = 0;
    for (int j = 0; j < Seats; ++j) {
        if (j != winner && AcceptedPao(facts.rows[j]))
            ++takers;
    }
    // Every amount is a multiple of this seat's own base stake.
    const int64_t stake = facts.rows[i][ResultField::BaseStake];
    const bool accepted = AcceptedPao(facts.rows[i]);
    // With stake 10 and two takers, a winner who accepted shows 2·10·2 + 6·10 = 100, and one who
    // didn't shows +40.
    if (i == winner) {
        if (accepted)
            return Text("   跑：  ") + NumberText(2 * stake * takers + 6 * stake);
        // A null QString means no line is added; a " " line keeps an empty row.
        if (takers == 0)
            return QString();
        return Text("          +") + NumberText(2 * stake * takers);
    }
    const bool winnerAccepted = AcceptedPao(facts.rows[winner]);
    // A non-winner who accepted pays 4 × stake when the winner also accepted, and 2 × stake
    // otherwise; one who didn't accept pays 2 × stake only when the winner accepted.
    if (accepted)
        return Text("   跑： -") + NumberText(winnerAccepted ? 4 * stake : 2 * stake);
    return winnerAccepted ? Text("       -") + NumberText(2 * stake) : Text(" ");
}

void AddHeads(const SettlementFacts& facts, const SettlementBalances& balances, SettlementSheet& sheet)
{
    for (int i = 0; i < Seats; ++i) {
        const ResultRow& row = facts.rows[i];
        QStringList& list = sheet.lines[i];
        list.append(Text("   初始：") + NumberText(balances.ucoin[i]));
        list.append(Text(" -------------------  "));
        list.append(QString());
        list.append(Text("   房间底金： ") + NumberText(row[ResultField::BaseStake]));
        list.append(Text(" "));
        list.append(row[ResultField::Dealer] == 1 ? Text("   庄  家") : Text(" "));
        list.append(row[ResultField::FollowDealer] == 1 ? Text("   跟  庄") : Text(" "));
        const QString pao = PaoLine(facts, i, sheet.winnerSeat);
        // isNull tells "no line" apart from a blank line that still takes a row.
        if (!pao.isNull())
            list.append(pao);
    }
}

// Every list ends with at least one empty line and all reach the same length.
qsizetype EqualiseLengths(std::array<QStringList, 4>& lists)
{
    // The longest list also gets one empty line and the others are padded to that length. Sizes 9,
    // 11, 10 and 11 all become 12, and 11 is returned.
    qsizetype longest = -1;
    for (const QStringList& list : lists)
        longest = std::max(longest, list.size());
    for (QStringList& list : lists) {
        const qsizetype missing = longest - list.size() + 1;
        for (qsizetype k = 0; k < missing; ++k)
            list.append(QString());
    }
    return longest;
}

// How many kongs of each kind fit in the kong list's fields; the fields after
// it carry other data, so a list running past it is cut there.
struct KongCounts {
    int concealed = 0;
    int added = 0;
    int exposed = 0;
};

KongCounts ListedKongs(const ResultRow& row)
{
    // Negative counts are read as none.
    const int nC = std::max<int>(0, row[ResultField::ConcealedKongs]);
    const int nA = std::max<int>(0, row[ResultField::AddedKongs]);
    const int nE = std::max<int>(0, row[ResultField::ExposedKongs]);
    // The list spans 40 fields. Concealed and added kongs take one field each, and an exposed kong
    // takes two: its tile and the discarder's seat bits.
    const int room = ResultField::KongListLast - ResultField::KongList + 1;
    KongCounts counts;
    counts.concealed = std::min(nC, room);
    counts.added = std::clamp(room - nC, 0, nA);
    // With nC = 30, nA = 8 and nE = 5, this gives 30 concealed, clamp(10, 0, 8) = 8 added and (40
    // − 38) / 2 = 1 exposed.
    counts.exposed = std::clamp((room - nC - nA) / 2, 0, nE);
    return counts;
}

enum class KongKind { Concealed, Added, Exposed };

void AddKong(const SettlementFacts& facts, SettlementSheet& sheet, int owner, KongKind kind, int k)
{
    const ResultRow& row = facts.rows[owner];
    const int64_t stake = row[ResultField::BaseStake];
    const int nC = std::max<int>(0, row[ResultField::ConcealedKongs]);
    const int nA = std::max<int>(0, row[ResultField::AddedKongs]);
    QString ownerLine;
    QString payerLine;
    int discarderBit = -1;  // -1: every other seat pays
    switch (kind) {
    case KongKind::Concealed: {
        // Concealed tiles come first in the list, at KongList + k.
        const QString name = TileName(row[ResultField::KongList + k]);
        ownerLine = Text("  ") + name + Text("暗杠：") + NumberText(6 * stake);
        payerLine = Text("  ") + name + Text("暗杠：-") + NumberText(2 * stake);
        break;
    }
    case KongKind::Added: {
        // Added kongs follow the full concealed count.
        const QString name = TileName(row[ResultField::KongList + nC + k]);
        ownerLine = Text("  ") + name + Text("碰杠：") + NumberText(3 * stake);
        payerLine = Text("  ") + name + Text("碰杠：-") + NumberText(stake);
        break;
    }
    case KongKind::Exposed: {
        // Exposed kongs come in tile and discarder pairs after all the concealed and added fields.
        const int field = ResultField::KongList + nC + nA + 2 * k;
        const QString name = TileName(row[field]);
        ownerLine = Text("   ") + name + Text("直杠：") + NumberText(stake);
        payerLine = Text("   ") + name + Text("直杠：-") + NumberText(stake);
        // Only the seat whose seat bits equal this field pays for an exposed kong.
        discarderBit = row[field + 1];
        break;
    }
    }
    // Every list gets a line: the owner's gain, a payment line for a paying seat, and a blank for
    // the rest, so the rows stay aligned. A concealed kong brings 6 × stake with 2 × stake from
    // each other seat, and an added kong brings 3 × stake with 1 × stake from each.
    for (int j = 0; j < Seats; ++j) {
        if (j == owner)
            sheet.lines[j].append(ownerLine);
        else if (discarderBit < 0 || facts.seatBits[j] == discarderBit)
            sheet.lines[j].append(payerLine);
        else
            sheet.lines[j].append(Text(" "));
    }
}

void AddKongs(const SettlementFacts& facts, SettlementSheet& sheet)
{
    // All seats' concealed kongs come first, then all added kongs, then all exposed ones. Each
    // kong adds one line to all four lists, so their lengths stay equal.
    std::array<KongCounts, 4> counts;
    for (int i = 0; i < Seats; ++i)
        counts[i] = ListedKongs(facts.rows[i]);
    for (int i = 0; i < Seats; ++i) {
        for (int k = 0; k < counts[i].concealed; ++k)
            AddKong(facts, sheet, i, KongKind::Concealed, k);
    }
    for (int i = 0; i < Seats; ++i) {
        for (int k = 0; k < counts[i].added; ++k)
            AddKong(facts, sheet, i, KongKind::Added, k);
    }
    for (int i = 0; i < Seats; ++i) {
        for (int k = 0; k < counts[i].exposed; ++k)
            AddKong(facts, sheet, i, KongKind::Exposed, k);
    }
}

// The subtotal before the multipliers, or an empty QString when none applies.
QString SubtotalLine(const SettlementFacts& facts, int i, bool withCoins)
{
    if (!withCoins)
        return QString();
    const double wealth = WholeNumber(facts.wealthText);
    const double dice = WholeNumber(facts.diceCaption);
    // A multiplier counts only when both its session flag and its whole-number text are non-zero.
    const bool byWealth = wealth != 0 && facts.wealthMultiple != 0;
    const bool byDice = dice != 0 && facts.diceMultiple != 0;
    // Hand coins 1200 with wealth 2 and dice 3 give a subtotal of 1200 / 2 / 3 = 200 coins.
    double subtotal = facts.handCoins[i];
    if (byWealth)
        subtotal /= wealth;
    if (byDice)
        subtotal /= dice;
    if (!byWealth && !byDice)
        return QString();
    // The subtotal is always in coins, whatever the seat's currency.
    return Text("小计:") + NumberText(std::nearbyint(subtotal)) + Text(Coins);
}

void AddSubtotals(const SettlementFacts& facts, SettlementBalances& balances, SettlementSheet& sheet,
                  qsizetype& longest, std::array<qsizetype, 4>& separatorEnd)
{
    // When no seat has non-zero hand coins, no seat gets subtotal or multiplier lines.
    const bool withCoins = std::any_of(facts.handCoins.begin(), facts.handCoins.end(),
                                       [](double coins) { return coins != 0; });
    for (int i = 0; i < Seats; ++i) {
        balances.points[i] += sheet.handGain[i];
        balances.ucoin[i] += sheet.handGain[i];
        // Points that drop below zero are reset to 1.
        if (balances.points[i] < 0)
            balances.points[i] = 1;
        QStringList& list = sheet.lines[i];
        // Recorded right after the separator line, so the separator sits at index separatorEnd −
        // 1.
        separatorEnd[i] = list.size();
        longest = std::max(longest, separatorEnd[i]);
        const QString subtotal = SubtotalLine(facts, i, withCoins);
        if (!subtotal.isNull())
            list.append(subtotal);
        if (facts.diceMultiple != 0 && withCoins)
            list.append(Text("骰子加倍 ×") + facts.diceCaption);
        if (facts.wealthMultiple != 0 && withCoins)
            list.append(Text("财富加倍 ×") + facts.wealthText);
        const QString word = CurrencyWord(facts.rows[i]);
        // The coins label has no trailing space; the gold-bar label has one.
        const QString label = word == Text(Coins) ? Text("总分：") : Text("总分： ");
        list.append(label + NumberText(facts.handCoins[i]) + word);
        list.append(QString());
    }
}

void AddCoinCaps(const SettlementFacts& facts, SettlementSheet& sheet)
{
    // Cap and result-text lines appear only when resultNoStake is set.
    if (!facts.resultNoStake)
        return;
    for (int i = 0; i < Seats; ++i) {
        QStringList& list = sheet.lines[i];
        list.append(facts.rows[i][ResultField::CoinCap] == 1 ? Text("金币封顶 ") : Text(" "));
        // A list shows the text only up to its first NUL.
        list.append(sheet.handGain[i] > 0 ? UpToFirstNul(facts.resultText) : Text(" "));
    }
}

// Pieces end in eight characters that colour the whole list; the last valid one wins.
void AddPropPieces(const QString& text, int i, SettlementSheet& sheet)
{
    // propScoreData is overwritten for each seat it is called for, so it keeps the pieces of the
    // last such seat.
    sheet.propScoreData = text.split(QLatin1Char('|'));
    QStringList& list = sheet.lines[i];
    list.append(QString());
    for (QString piece : sheet.propScoreData) {
        bool ok = false;
        // A piece such as "abc00000255" sets the colour to 255 and is shown as "abc"; a tail that
        // doesn't parse, or is out of range, leaves the colour as it was.
        const double colour = piece.right(ColourDigits).toDouble(&ok);
        if (ok && colour >= 0 && colour <= LargestColour)
            sheet.foreColor[i] = static_cast<int32_t>(std::nearbyint(colour));
        // Pieces shorter than eight characters are shown whole.
        if (piece.size() >= ColourDigits)
            piece.chop(ColourDigits);
        list.append(piece);
    }
    list.append(QString());
}

void AddFinals(const SettlementFacts& facts, SettlementBalances& balances, SettlementSheet& sheet,
               qsizetype longest, const std::array<qsizetype, 4>& separatorEnd)
{
    for (int i = 0; i < Seats; ++i) {
        QStringList& list = sheet.lines[i];
        const QString word = CurrencyWord(facts.rows[i]);
        list.append(Text("    "));
        list.append(Text("总分：") + NumberText(sheet.handGain[i]) + word);
        // Reset before the props pieces, so only a props piece can give the list a colour other
        // than 0.
        sheet.foreColor[i] = 0;
        if (!facts.propScoreName[i].isEmpty()) {
            AddPropPieces(facts.propScoreName[i], i, sheet);
            sheet.propScoreTaken[i] = true;
            // The props coins are added after the 总分 line is written, so the final line, the cash,
            // the history and the sum include them and 总分 does not.
            sheet.handGain[i] += facts.propScoreCoins[i];
            balances.ucoin[i] += facts.propScoreCoins[i];
            balances.totalScore[i] += facts.propScoreCoins[i];
        }
        sheet.cash[i] = NumberText(balances.ucoin[i]) + word;
        sheet.finalLine[i] = Text("最终分：") + NumberText(sheet.handGain[i]) + word;
        sheet.historyGrade[i] = PadRight(NumberText(sheet.handGain[i]), HistoryGradeWidth) + word;
        sheet.sumScore[i] = NumberText(balances.totalScore[i]) + word;
        // The empty lines go before the separator, so the separators line up.
        const qsizetype missing = longest - separatorEnd[i] + 1;
        for (qsizetype k = 0; k < missing; ++k)
            list.insert(separatorEnd[i] - 1 + k, QString());
    }
}

} // namespace

SettlementSheet BuildSettlementSheet(const SettlementFacts& facts, SettlementBalances& balances)
{
    SettlementSheet sheet;
    for (int i = 0; i < Seats; ++i) {
        // Each seat's gain goes into its running total before anything else is built.
        sheet.handGain[i] = HandGainOf(facts.rows[i]);
        balances.totalScore[i] += sheet.handGain[i];
        sheet.levelTitle[i] = LevelTitleOf(facts.rows[i]);
    }
    sheet.historyNumber = PadRight(NumberText(facts.handNumber), HistoryNumberWidth);
    // Chosen before AddHeads, whose 跑 lines need the winner.
    sheet.winnerSeat = WinnerSeatOf(facts.winnerSeat, sheet.handGain);

    AddHeads(facts, balances, sheet);
    ListWinPatterns(facts.rows, sheet.lines);
    // Padding after the win patterns lines up the robbed-kong and kong rows that follow across the
    // four columns.
    qsizetype longest = EqualiseLengths(sheet.lines);
    for (int i = 0; i < Seats; ++i)
        sheet.lines[i].append(facts.rows[i][ResultField::RobbedKong] > 0 ? Text("   抢  杠 ") : Text("  "));
    AddKongs(facts, sheet);
    for (QStringList& list : sheet.lines)
        list.append(QString(SeparatorDashes, QLatin1Char('-')));

    std::array<qsizetype, 4> separatorEnd{};
    AddSubtotals(facts, balances, sheet, longest, separatorEnd);
    AddCoinCaps(facts, sheet);
    AddFinals(facts, balances, sheet, longest, separatorEnd);
    return sheet;
}

SettlementSheet BuildPropDrawnHandSheet(const std::array<QString, 4>& propScoreName,
                                        const std::array<double, 4>& propScoreCoins, int16_t handNumber,
                                        SettlementBalances& balances)
{
    SettlementSheet sheet;
    sheet.historyNumber = PadRight(QString::number(handNumber), HistoryNumberWidth);
    for (int i = 0; i < Seats; ++i) {
        // The drawn sheet has no separator or alignment pass, and a seat's gain here is only its
        // props coins.
        sheet.lines[i].append(Text("      黄  庄"));
        if (!propScoreName[i].isEmpty()) {
            AddPropPieces(propScoreName[i], i, sheet);
            sheet.propScoreTaken[i] = true;
            sheet.handGain[i] += propScoreCoins[i];
            balances.ucoin[i] += propScoreCoins[i];
            balances.totalScore[i] += propScoreCoins[i];
        }
        const QString word = Text(Coins);
        sheet.cash[i] = NumberText(balances.ucoin[i]) + word;
        sheet.finalLine[i] = Text("最终分：") + NumberText(sheet.handGain[i]) + word;
        sheet.historyGrade[i] = PadRight(NumberText(sheet.handGain[i]), HistoryGradeWidth) + word;
        sheet.sumScore[i] = NumberText(balances.totalScore[i]) + word;
    }
    return sheet;
}
