#include "protocol/text_helpers.h"

#include "protocol/gbk_codec.h"

#include <QChar>
#include <QLatin1Char>

#include <cmath>

namespace {

// A single-byte character has an ANSI code of at most two hex digits.
constexpr int MaxSingleByteCode = 0xFF;

int columns(QChar ch)
{
    return gbk::ansiCode(ch) <= MaxSingleByteCode ? 1 : 2;
}

} // namespace

bool IsSingleByteChar(const QString& ch)
{
    if (ch.isEmpty())
        return true;
    return columns(ch.front()) == 1;
}

QString UpToFirstNul(const QString& text)
{
    const qsizetype end = text.indexOf(QChar(u'\0'));
    return end < 0 ? text : text.first(end);
}

void AddWrappedText(QStringList& list, const QString& text, int width)
{
    qsizetype length = text.indexOf(QChar(u'\0'));
    if (length < 0)
        length = text.size();
    qsizetype pieceStart = 0;
    int count = 0;
    for (qsizetype i = 0; i < length; ++i) {
        count += columns(text[i]);
        // Every character adds at least one column, so a width of zero or
        // less still ends each piece after one character.
        if (count >= width || i == length - 1) {
            list.append(QLatin1Char(' ') + text.sliced(pieceStart, i - pieceStart + 1));
            pieceStart = i + 1;
            count = 0;
        }
    }
}

QString PadLeft(const QString& text, int n)
{
    if (n > text.size())
        return QString(n - text.size(), QLatin1Char(' ')) + text;
    return text;
}

QString PadRight(const QString& text, int n)
{
    return text.leftJustified(n, u' ');
}

QString NumberText(double value)
{
    // Whole values below 10^15 print every digit; others as 15 significant digits.
    constexpr double ExactLimit = 1e15;
    if (value == std::trunc(value) && std::fabs(value) < ExactLimit)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}
