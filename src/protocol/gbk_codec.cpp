/*
 * Converts between Qt strings and GBK bytes with stateless Qt converters. The per-character
 * encoder is the base that the whole-text and frame encoders build on. What GBK cannot hold
 * becomes '?'.
 */
#include "protocol/gbk_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace gbk {

namespace {
constexpr char Unmappable = '?';
constexpr unsigned char FirstLeadByte = 0x80;
}

QByteArray encodeChar(QChar ch)
{
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(QStringView(&ch, 1));
    // An error, an empty result or more than two bytes all count as unmappable, so encodeChar
    // returns one or two bytes.
    if (encoder.hasError() || bytes.isEmpty() || bytes.size() > 2)
        return QByteArray(1, Unmappable);
    return bytes;
}

QByteArray encode(QStringView text)
{
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    QByteArray whole = encoder.encode(text);
    // The whole text at once, when every character maps.
    if (!encoder.hasError())
        return whole;
    // Some character has no GBK code: go character by character so that
    // each of them, and only it, becomes '?'.
    QByteArray bytes;
    // Two bytes per character is the most that encodeChar returns.
    bytes.reserve(text.size() * 2);
    for (QChar ch : text)
        bytes += encodeChar(ch);
    return bytes;
}

QByteArray encodeCharForFrame(QChar ch)
{
    QByteArray bytes = encodeChar(ch);
    // FrameReader would take a lone byte from 0x80 up as a lead byte, so it is replaced.
    if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) >= FirstLeadByte)
        bytes[0] = Unmappable;
    return bytes;
}

QByteArray encodeForFrame(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar ch : text)
        bytes += encodeCharForFrame(ch);
    return bytes;
}

QString decode(QByteArrayView bytes)
{
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

int ansiCode(QChar ch)
{
    const QByteArray bytes = encodeChar(ch);
    if (bytes.size() == 1)
        return static_cast<unsigned char>(bytes[0]);
    // Lead byte high: bytes 0x81 0x40 give 0x8140.
    return (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
}

bool available()
{
    // Both directions must exist for GBK to count as available.
    return QStringEncoder("GBK").isValid() && QStringDecoder("GBK").isValid();
}

bool isSingleByte(QChar ch)
{
    return encodeChar(ch).size() == 1;
}

} // namespace gbk
