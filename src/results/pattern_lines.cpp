/*
 * Builds, for each of four result rows, the text lines that name the winning patterns and their
 * multipliers. FlagsOf reads the no-wild, wild-pair and seven-pairs-grade fields and turns any
 * out-of-range value into 0. ListPlayer then switches on the low byte of the pattern field and
 * appends fixed strings through the Lines helper, whose wildLine and pairLine add at most one wild
 * line each. Lines only appends, so a list that already holds text keeps its old lines ahead of
 * the new ones. A pattern code outside the enum adds nothing.
 */
#include "results/pattern_lines.h"

#include "results/result_table.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// The blanks line the multipliers up in the score board's proportional font;
// they differ between lines on purpose and must stay byte for byte.
const char* const B0 = "   基本胡：x1   ";
const char* const B1 = "  基本胡：x1 ";
const char* const B2 = "  基本胡：x1  ";
const char* const B3 = "  基本胡： x1 ";
const char* const P0 = "   飘：    x2   ";
const char* const P1 = "  飘：    x2  ";
const char* const Q0 = "  七  对：x4  ";
const char* const Q1 = "  豪华七对：x8  ";
const char* const Q1s = "  豪华七对：x8 ";
const char* const Q2 = "  超豪华七对：x16  ";
const char* const Q3 = "  三豪华七对：x32  ";
const char* const F = "   四混胡：x10   ";
const char* const K = "  杠  开：x2   ";
const char* const D = "  大吊车：x2   ";
const char* const M = "  门  清：x2   ";
const char* const MP = "  门清飘：x4  ";
const char* const MS = "  双  清：x4  ";
const char* const S1 = "  素  的 ：x2  ";
const char* const S2 = "  素  的：x2   ";
const char* const S3 = "  素  的：x2    ";
const char* const H1 = "  混  吊：x2  ";
const char* const H2 = "  混  吊：x2   ";
const char* const T1 = "  双混吊：x4  ";
const char* const T2 = "  双混吊：x4   ";

enum PatternCode : int {
    Basic = 0x01,
    Piao = 0x02,
    SevenPairs = 0x03,
    BasicKongWin = 0x11,
    PiaoKongWin = 0x12,
    FourWilds = 0x20,
    BasicBigCrane = 0x31,
    PiaoBigCrane = 0x32,
    BasicBigCraneKongWin = 0x41,
    PiaoBigCraneKongWin = 0x42,
    BasicConcealed = 0x51,
    PiaoConcealed = 0x52,
    SevenPairsConcealed = 0x53,
    BasicConcealedKongWin = 0x61,
    PiaoConcealedKongWin = 0x62,
};

// Only the low byte of the pattern field picks the case: a field of 0x0153 gives 0x53, which is
// SevenPairsConcealed.
constexpr int CodeMask = 0xFF;

struct Flags {
    bool noWild = false;   // 素的
    int wildPair = 0;      // 1 single 混吊, 2 双混吊, 0 none
    int pairsGrade = 0;    // 1..3, 0 plain seven pairs
};

Flags FlagsOf(const ResultRow& row)
{
    Flags flags;
    flags.noWild = row[ResultField::NoWildTile] == 1;
    const int16_t pair = row[ResultField::WildPair];
    // Any value other than 1 or 2, say 3, counts as no wild pair, so no 混吊 line is added.
    flags.wildPair = pair == 1 || pair == 2 ? pair : 0;
    const int16_t grade = row[ResultField::SevenPairsGrade];
    // A grade of 4 or -1 falls to 0 and gives the plain seven-pairs line.
    flags.pairsGrade = grade >= 1 && grade <= 3 ? grade : 0;
    return flags;
}

class Lines {
public:
    explicit Lines(QStringList& list)
        : m_list(list)
    {
    }
    void add(const char* text) { m_list.append(QString::fromUtf8(text)); }

    // 素的 suppresses the 混吊 lines.
    void wildLine(const Flags& f)
    {
        if (f.noWild)
            add(S2);
        else
            pairLine(f);
    }
    void pairLine(const Flags& f)
    {
        if (f.wildPair == 1)
            add(H2);
        else if (f.wildPair == 2)
            add(T2);
    }
    // shortLuxury changes only the grade-1 line, to the variant with one trailing blank fewer.
    void gradeLine(const Flags& f, bool shortLuxury)
    {
        switch (f.pairsGrade) {
        case 1:
            add(shortLuxury ? Q1s : Q1);
            break;
        case 2:
            add(Q2);
            break;
        case 3:
            add(Q3);
            break;
        default:
            add(Q0);
        }
    }

private:
    QStringList& m_list;
};

void ListPlayer(const ResultRow& row, QStringList& list)
{
    const Flags f = FlagsOf(row);
    Lines lines(list);
    switch (row[ResultField::PatternCode] & CodeMask) {
    case Basic:
        // With no-wild set, the wild-pair value is not read in this case.
        if (f.noWild) {
            lines.add(B3);
            lines.add(S1);
        } else if (f.wildPair == 1) {
            lines.add(B1);
            lines.add(H1);
        } else if (f.wildPair == 2) {
            lines.add(B1);
            lines.add(T1);
        } else {
            lines.add(B0);
        }
        break;
    case Piao:
        // A piao with no extra gets the wider P0 on its own; otherwise the narrower P1 is followed
        // by one wild line.
        if (f.noWild || f.wildPair != 0) {
            lines.add(P1);
            lines.wildLine(f);
        } else {
            lines.add(P0);
        }
        break;
    case SevenPairs:
        // Here the shorter grade-1 line goes with no-wild, which also makes wildLine add S2 after
        // it.
        lines.gradeLine(f, f.noWild);
        lines.wildLine(f);
        break;
    case SevenPairsConcealed:
        lines.gradeLine(f, false);
        lines.wildLine(f);
        break;
    case BasicKongWin:
        lines.add(B2);
        lines.wildLine(f);
        lines.add(K);
        break;
    case PiaoKongWin:
        lines.add(P1);
        lines.wildLine(f);
        lines.add(K);
        break;
    case FourWilds:
        lines.add(F);
        break;
    case BasicBigCrane:
        lines.add(B2);
        // No-wild puts S2 before the 大吊车 line; otherwise the wild-pair line, if any, comes after
        // it.
        if (f.noWild) {
            lines.add(S2);
            lines.add(D);
        } else {
            lines.add(D);
            lines.pairLine(f);
        }
        break;
    case PiaoBigCrane:
        lines.add(P1);
        if (f.noWild) {
            lines.add(S3);
            lines.add(D);
        } else {
            lines.add(D);
            lines.pairLine(f);
        }
        break;
    case BasicBigCraneKongWin:
        // B1 when neither flag is set, else B2: no-wild false and wild pair 0 give B1 with no wild
        // line after it.
        lines.add(!f.noWild && f.wildPair == 0 ? B1 : B2);
        lines.wildLine(f);
        lines.add(D);
        lines.add(K);
        break;
    case PiaoBigCraneKongWin:
        lines.add(P1);
        lines.add(D);
        lines.add(K);
        // Unlike the cases above, the 素的 line comes after the big-crane and kong lines here.
        if (f.noWild)
            lines.add(S2);
        lines.pairLine(f);
        break;
    case BasicConcealed:
        // No-wild replaces the whole set with the single 双清 line.
        if (f.noWild) {
            lines.add(MS);
        } else {
            lines.add(B2);
            lines.add(M);
            lines.pairLine(f);
        }
        break;
    case PiaoConcealed:
        lines.add(MP);
        lines.wildLine(f);
        break;
    case BasicConcealedKongWin:
        lines.add(B2);
        lines.add(M);
        lines.add(K);
        if (f.noWild)
            lines.add(S2);
        lines.pairLine(f);
        break;
    case PiaoConcealedKongWin:
        lines.add(MP);
        lines.add(K);
        if (f.noWild)
            lines.add(S2);
        lines.pairLine(f);
        break;
    // Unknown codes, 0 among them, add no line.
    default:
        break;
    }
}

} // namespace

void ListWinPatterns(const std::array<ResultRow, 4>& rows, std::array<QStringList, 4>& lists)
{
    // Rows and lists are paired by index, so row p's lines go to lists[p].
    for (size_t p = 0; p < rows.size(); ++p)
        ListPlayer(rows[p], lists[p]);
}
