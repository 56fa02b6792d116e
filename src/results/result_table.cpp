/*
 * Decodes fields of a result row into a signed gain, a GBK level title and a currency word, and
 * tile codes into tile names. Each function reads only the fields it uses. The title is empty when
 * its first lead byte is zero, and a tile name is empty for an unknown suit or honour rank.
 */
#include "results/result_table.h"

#include "protocol/gbk_codec.h"
#include "protocol/text_helpers.h"

#include <QByteArray>

namespace {

constexpr int LevelTitleChars = 8;
constexpr int ByteMask = 0xFF;
constexpr int NibbleMask = 0x0F;
constexpr int CoinsCurrency = 1;
constexpr int16_t NegativeSign = 2;

// The four winds declared as one kong.
constexpr int FourWindsCode = 88;

enum Suit : int { Honours = 1, Bamboo = 2, Characters = 4, Dots = 8 };

} // namespace

double HandGainOf(const ResultRow& row)
{
    double gain = row[ResultField::GainHighest];
    // The gain is stored one byte per field, most significant at GainHighest: a highest field of 1
    // and a next field of 2 give 1*256+2 = 258 before the sign is applied.
    for (int field = ResultField::GainHighest - 1; field >= ResultField::GainLowest; --field)
        gain = gain * 256 + row[field];
    return row[ResultField::GainSign] == NegativeSign ? -gain : gain;
}

QString LevelTitleOf(const ResultRow& row)
{
    QByteArray bytes;
    for (int k = 0; k < LevelTitleChars; ++k) {
        // Up to eight two-byte characters, one byte per field; a zero lead byte ends the title
        // early.
        const int lead = row[ResultField::LevelTitle + 2 * k];
        if (lead == 0)
            break;
        bytes.append(static_cast<char>(lead & ByteMask));
        bytes.append(static_cast<char>(row[ResultField::LevelTitle + 2 * k + 1] & ByteMask));
    }
    return gbk::decode(bytes);
}

QString CurrencyWord(const ResultRow& row)
{
    return (row[ResultField::Currency] & ByteMask) == CoinsCurrency ? QStringLiteral("金币") : QStringLiteral("金条");
}

QString TileName(int tileCode)
{
    if (tileCode == FourWindsCode)
        return QStringLiteral("东南西北");
    const int rank = tileCode & NibbleMask;
    // The high nibble is the suit and the low nibble the rank: 0x25 is suit 2, bamboo, with rank
    // 5.
    const int suit = (tileCode / 16) & NibbleMask;
    switch (suit) {
    case Honours: {
        static const QString honours[] = {QStringLiteral("东风"), QStringLiteral("南风"), QStringLiteral("西风"),
                                          QStringLiteral("北风"), QStringLiteral("红中"), QStringLiteral("发财"),
                                          QStringLiteral("白板")};
        // Ranks outside 1..7 give an empty name.
        return rank >= 1 && rank <= 7 ? honours[rank - 1] : QString();
    }
    case Bamboo:
        return NumberText(rank) + QStringLiteral("条");
    case Characters:
        return NumberText(rank) + QStringLiteral("万");
    case Dots:
        return NumberText(rank) + QStringLiteral("筒");
    default:
        return QString();
    }
}
