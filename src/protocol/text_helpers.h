#pragma once

#include <QString>
#include <QStringList>

// Helpers that fit text into fixed-width list boxes and score columns, where a
// GBK double-byte character takes two display columns.

// True for a character stored in one byte of the GBK code page; an empty
// string counts as single-byte.
bool IsSingleByteChar(const QString& ch);

// text up to its first NUL, as a list shows it; the whole text when it has none.
QString UpToFirstNul(const QString& text);

// Appends text to list in pieces of about width display columns, each piece
// preceded by one blank. The text ends at its first NUL; empty text adds nothing.
// A piece may be one column wider than width when a double-byte character
// crosses the limit.
void AddWrappedText(QStringList& list, const QString& text, int width);

// text preceded by blanks up to n characters; unchanged when already n or longer.
QString PadLeft(const QString& text, int n);

// text followed by blanks up to n characters; unchanged when already n or longer.
QString PadRight(const QString& text, int n);

// A number as the score sheets and coin labels show it: plain decimal, a
// leading minus when negative, no separators, no decimals for whole values.
QString NumberText(double value);
