/*
 * Decodes a player-information frame into a PlayerDetail by reading fixed byte offsets, and maps a
 * FaceId to a portrait number. DecodePlayerInfo uses the helpers below to read each field's
 * layout: 8-byte little-endian numbers, 4-byte counters, two-byte text pairs or single-byte text.
 * It writes every field of the detail except VoiceSet and HandVisible, and needs no call order.
 */
#include "table/player_info.h"

#include "protocol/frame_reader.h"
#include "protocol/gbk_codec.h"
#include "table/seat_record.h"

namespace {

// Byte offsets into the frame. A text field's length is counted in bytes (…Bytes) or in two-byte
// characters (…Chars).
constexpr int UsernameOffset = 16;
constexpr int UsernameBytes = 32;
constexpr int FaceIdOffset = 48;
constexpr int FaceIdBytes = 16;
constexpr int SexOffset = 64;
constexpr int RegionOffset = 72;
constexpr int RegionChars = 4;
constexpr int PointsOffset = 80;
constexpr int CreditOffset = 88;
constexpr int CoinsOffset = 96;
constexpr int LevelTitleOffset = 112;
constexpr int LevelTitleChars = 8;
constexpr int LoginsOffset = 152;
constexpr int DisconnectsOffset = 156;
constexpr int WinsOffset = 160;
constexpr int LossesOffset = 164;
constexpr int AccountNameOffset = 168;
constexpr int AccountNameBytes = 16;
constexpr int ShowIdOffset = 184;
constexpr int ShowIdChars = 12;
constexpr int DialectOffset = 210;
constexpr int VoiceCodeOffset = 218;
constexpr int VoiceFieldBytes = 8;
// The user id is read as an 8-byte number, so the frame reaches at least to byte 233.
constexpr int UserIdOffset = 226;

const char* const DefaultFaceId = "m1";
// With ten portraits per set, "w" faces start at portrait 10, and the portrait range is 0..19.
constexpr int PortraitsPerSet = 10;
constexpr int PortraitCount = 20;

// Eight bytes, least significant first, gathered from the top into a double
// as the server's values may exceed what a double holds exactly.
double UnsignedNumber(const FrameReader& frame, int offset)
{
    double value = 0;
    // Worked example: bytes 0x10, 0x01, 0, 0, 0, 0, 0, 0 at offset give 1 * 256 + 16 = 272.
    for (int at = offset + 7; at >= offset; --at)
        value = value * 256 + frame.byte(at);
    return value;
}

uint32_t Counter(const FrameReader& frame, int offset)
{
    // A signed value read here is kept as its bit pattern, so -1 becomes 4294967295.
    return static_cast<uint32_t>(frame.int32LE(offset));
}

// Two bytes per character until a pair whose first byte is 0.
QString DoubleByteText(const FrameReader& frame, int offset, int chars)
{
    QString text;
    for (int i = 0; i < chars; ++i) {
        const int at = offset + 2 * i;
        // A zero first byte ends the text early; otherwise up to `chars` pairs are read, so Region
        // spans at most bytes 72..79.
        if (frame.byte(at) == 0)
            break;
        const char pair[2] = {static_cast<char>(frame.byte(at)), static_cast<char>(frame.byte(at + 1))};
        // A pair of two single-byte characters, or one and a 0, reads as what it holds.
        QString decoded = gbk::decode(QByteArrayView(pair, frame.byte(at + 1) == 0 ? 1 : 2));
        text += decoded;
    }
    return text;
}

QString SingleByteText(const FrameReader& frame, int offset, int bytes)
{
    return QString::fromLatin1(frame.name(offset, bytes));
}

} // namespace

void DecodePlayerInfo(PlayerDetail& detail, const Frame& bytes)
{
    const FrameReader frame(bytes);
    detail.AccountName = frame.name(AccountNameOffset, AccountNameBytes);
    detail.username = frame.text(UsernameOffset, UsernameBytes);
    detail.FaceId = SingleByteText(frame, FaceIdOffset, FaceIdBytes);
    // An empty FaceId is replaced so that PortraitIndex and the portrait pictures always get a
    // name.
    if (detail.FaceId.isEmpty())
        detail.FaceId = QString::fromLatin1(DefaultFaceId);
    detail.Sex = frame.byte(SexOffset);
    detail.Region = DoubleByteText(frame, RegionOffset, RegionChars);
    detail.Points = UnsignedNumber(frame, PointsOffset);
    detail.Credit = UnsignedNumber(frame, CreditOffset);
    detail.ucoin = UnsignedNumber(frame, CoinsOffset);
    detail.LevelTitle = DoubleByteText(frame, LevelTitleOffset, LevelTitleChars);
    detail.Logins = Counter(frame, LoginsOffset);
    detail.Disconnects = Counter(frame, DisconnectsOffset);
    detail.Wins = Counter(frame, WinsOffset);
    detail.Losses = Counter(frame, LossesOffset);
    detail.ShowId = DoubleByteText(frame, ShowIdOffset, ShowIdChars);
    detail.Dialect = SingleByteText(frame, DialectOffset, VoiceFieldBytes);
    detail.VoiceCode = SingleByteText(frame, VoiceCodeOffset, VoiceFieldBytes);
    detail.UserId = UnsignedNumber(frame, UserIdOffset);
}

int PortraitIndex(const QString& faceId)
{
    // Only the first character's being a letter is checked. Any letter other than 'w' reads as the
    // first set, so "m3" gives 2 and "w3" gives 12.
    if (faceId.size() < 2 || !faceId[0].isLetter())
        return 0;
    bool readable = false;
    const int number = faceId.mid(1).toInt(&readable);
    // A number above ten or unreadable text gives 0. "m0" gives -1, which the range check below
    // turns into 0.
    int portrait = readable && number <= PortraitsPerSet ? number - 1 : 0;
    if (faceId[0] == QLatin1Char('w'))
        portrait += PortraitsPerSet;
    return portrait >= 0 && portrait < PortraitCount ? portrait : 0;
}
