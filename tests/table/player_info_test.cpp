/*
 * Tests DecodePlayerInfo, which fills a PlayerDetail from fixed offsets of a player-information
 * frame, and PortraitIndex, which turns a face id into one of twenty portraits. PlayerFrame builds
 * a zeroed frame with byte 3 set to 20 and copies each given field to its offset. The cases cover
 * text that ends at a zero or at the end of its field, little-endian integers of four and eight
 * bytes, fields that the decoder overwrites even when they are zero, and fields that it leaves
 * alone.
 */
#include "table/player_info.h"

#include "table/seat_record.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

Frame PlayerFrame(std::initializer_list<std::pair<int, QByteArray>> fields)
{
    Frame frame{};
    frame[3] = 20;
    for (const auto& [offset, bytes] : fields) {
        for (int i = 0; i < bytes.size(); ++i)
            frame.at(offset + i) = static_cast<uint8_t>(bytes[i]);
    }
    return frame;
}

TEST(DecodePlayerInfo, EveryFieldInItsEncoding)
{
    // Integers are little-endian: 0x01 0x02 gives 1 + 2 x 256 = 513, and 0xE0 0x2E gives 224 + 46
    // x 256 = 12000. The name stops at its 0 byte, so the trailing x is dropped.
    const Frame frame = PlayerFrame({
        {16, QByteArray("A\xC4\xE3" "B\0x", 6)},
        {48, "w3"},
        {64, "\x01"},
        {72, "\xB9\xE3\xB6\xAB"},                                  // 广东
        {80, QByteArray("\x01\x02\0\0\0\0\0\0", 8)},               // 513
        {88, QByteArray("\x64\0\0\0\0\0\0\0", 8)},                 // 100
        {96, QByteArray("\xE0\x2E\0\0\0\0\0\0", 8)},               // 12000
        {112, "\xC8\xB8\xCA\xA5"},                                 // 雀圣
        {152, QByteArray("\x23\0\0\0", 4)},
        {156, QByteArray("\x02\0\0\0", 4)},
        {160, QByteArray("\xFF\xFF\xFF\xFF", 4)},                  // unsigned
        {164, QByteArray("\x0D\0\0\0", 4)},
        {168, "bob\xD5\xC5"},
        {184, "\xB0\xA1\xB0\xA2" "\0\0\xB0\xA3"},                  // stops at the 0 pair
        {210, "27"},
        {218, "10"},
        {226, QByteArray("\x15\xCD\x5B\x07\0\0\0\0", 8)},          // 123456789
    });
    PlayerDetail d;
    // Preset values that the decode must leave unchanged.
    d.VoiceSet = 3;
    d.HandVisible = -1;
    DecodePlayerInfo(d, frame);
    EXPECT_EQ(d.username, QStringLiteral("A你B"));
    EXPECT_EQ(d.FaceId, QStringLiteral("w3"));
    EXPECT_EQ(d.Sex, 1);
    EXPECT_EQ(d.Region, QStringLiteral("广东"));
    EXPECT_EQ(d.Points, 513);
    EXPECT_EQ(d.Credit, 100);
    EXPECT_EQ(d.ucoin, 12000);
    EXPECT_EQ(d.LevelTitle, QStringLiteral("雀圣"));
    EXPECT_EQ(d.Logins, 35u);
    EXPECT_EQ(d.Disconnects, 2u);
    // The four 0xFF bytes are read unsigned, as 4294967295 rather than -1.
    EXPECT_EQ(d.Wins, 4294967295u);
    EXPECT_EQ(d.Losses, 13u);
    // The account name stays raw bytes, unlike the other text fields.
    EXPECT_EQ(d.AccountName, QByteArray("bob\xD5\xC5"));
    EXPECT_EQ(d.ShowId, QStringLiteral("啊阿"));
    EXPECT_EQ(d.Dialect, QStringLiteral("27"));
    EXPECT_EQ(d.VoiceCode, QStringLiteral("10"));
    EXPECT_EQ(d.UserId, 123456789);
    EXPECT_EQ(d.VoiceSet, 3) << "not in the frame";
    EXPECT_EQ(d.HandVisible, -1);
}

TEST(DecodePlayerInfo, AnEmptyFrameIsAnEmptyPlayerWithTheFirstPortrait)
{
    PlayerDetail d;
    d.username = QStringLiteral("old");
    d.ucoin = 5;
    DecodePlayerInfo(d, PlayerFrame({}));
    EXPECT_TRUE(d.username.isEmpty());
    // A zero face id decodes to m1, which PortraitIndex maps to portrait 0.
    EXPECT_EQ(d.FaceId, QStringLiteral("m1"));
    EXPECT_EQ(d.ucoin, 0);
    EXPECT_EQ(PortraitIndex(d.FaceId), 0);

    // Full fields with no terminator stay inside their bytes.
    PlayerDetail full;
    // The 40 name bytes run on into the face id field, yet only the 32 bytes of the name field are
    // read; likewise only 16 of the 20 account bytes are kept.
    DecodePlayerInfo(full, PlayerFrame({{16, QByteArray(40, 'u')}, {168, QByteArray(20, 'a')}, {210, "2710203"}}));
    EXPECT_EQ(full.username, QString(32, QLatin1Char('u')));
    EXPECT_EQ(full.AccountName, QByteArray(16, 'a'));
}

// The name field's 32 bytes end the name even without a 0: a lead byte in
// its last position is a character of its own, and the portrait code that
// follows the field is never part of the name.
TEST(DecodePlayerInfo, AFullNameKeepsEveryByteOfItsField)
{
    const QString standIn(QChar::ReplacementCharacter);
    const QString a30(30, QLatin1Char('a'));
    const struct {
        const char* what;
        QByteArray field;
        QString name;
    } cases[] = {
        {"a lead byte last", QByteArray(31, 'a') + "\xD6", QString(31, QLatin1Char('a')) + standIn},
        {"a pair ends at the last byte", a30.toLatin1() + "\xD6\xD0", a30 + QStringLiteral("中")},
        {"a lead byte after a pair", QByteArray(29, 'a') + "\xD6\xD0\xB0",
         QString(29, QLatin1Char('a')) + QStringLiteral("中") + standIn},
        {"fifteen pairs, a letter and a lead byte", QByteArray("\xD6\xD0").repeated(15) + "x\xC4",
         QString(15, QChar(0x4E2D)) + QStringLiteral("x") + standIn},
        {"single bytes only", QByteArray(32, 'b'), QString(32, QLatin1Char('b'))},
        {"a 0 before the last byte", QByteArray(30, 'c') + QByteArray("\0\xD6", 2), QString(30, QLatin1Char('c'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every field is exactly 32 bytes, so the w3 face id at offset 48 starts right after it
        // and must not join the name.
        ASSERT_EQ(c.field.size(), 32);
        PlayerDetail d;
        DecodePlayerInfo(d, PlayerFrame({{16, c.field}, {48, "w3"}}));
        EXPECT_EQ(d.username, c.name);
        EXPECT_EQ(d.FaceId, QStringLiteral("w3"));
    }
}

TEST(PortraitIndex, LetterAndNumberPickOneOfTwentyPortraits)
{
    const struct {
        const char* faceId;
        int portrait;
    } cases[] = {
        {"m1", 0},  {"w1", 10}, {"m10", 9}, {"w10", 19}, {"w3", 12}, {"m11", 0}, {"w12", 10},
        {"m", 0},   {"", 0},    {"mx", 0},  {"12", 0},   {"m0", 0},  {"x3", 2},
    };
    // An m id maps its number 1 to 10 onto portraits 0 to 9 and a w id onto 10 to 19, so w3 gives
    // 10 + 2 = 12. A number outside 1..10, or none, gives the letter's first portrait, and any
    // letter other than w counts as m, so x3 gives 2.
    for (const auto& c : cases)
        EXPECT_EQ(PortraitIndex(QString::fromLatin1(c.faceId)), c.portrait) << c.faceId;
}

} // namespace
