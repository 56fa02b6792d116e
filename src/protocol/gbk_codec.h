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
