#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The one place where text turns into bytes and back. Frames, INI files and
// column counting all use the GBK code page the server and the files were made for.
namespace gbk {

// A character that GBK cannot represent becomes '?', as the ANSI conversion did.
QByteArray encode(QStringView text);
QByteArray encodeChar(QChar ch);

// The same for the text of frames, where a receiver takes every byte from
// 0x80 up as a lead byte: a character whose code is such a byte alone
// (the euro sign, U+F8F5) would swallow the next one, so it becomes '?' too.
QByteArray encodeForFrame(QStringView text);
QByteArray encodeCharForFrame(QChar ch);

// Never fails: invalid bytes decode to stand-in characters, and a lead byte
// cut off at the end is dropped.
QString decode(QByteArrayView bytes);

// The ANSI code of a character: 0..255 for a single-byte character, the
// two-byte code (lead byte high) for a double-byte one.
int ansiCode(QChar ch);

bool isSingleByte(QChar ch);

// Whether this build of Qt can convert GBK at all.
bool available();

} // namespace gbk
