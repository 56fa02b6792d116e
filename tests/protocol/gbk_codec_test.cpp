/*
 * Checks the gbk helpers on QString. encode must give exact bytes for ASCII, Chinese and mixed
 * text, and turn each UTF-16 unit GBK cannot code into '?'. decode must undo encode. ansiCode,
 * encodeChar and isSingleByte are checked on single characters.
 */
#include "protocol/gbk_codec.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <string>

namespace {

struct EncodeCase
{
    const char* name;
    QString text;
    QByteArray bytes;
};

class GbkEncode : public ::testing::TestWithParam<EncodeCase>
{
};

TEST_P(GbkEncode, GivesExactBytes)
{
    EXPECT_EQ(gbk::encode(GetParam().text), GetParam().bytes);
}

// The last argument names each instantiated test after its case's name field, so a failure shows
// which text broke.
INSTANTIATE_TEST_SUITE_P(
    Cases, GbkEncode,
    ::testing::Values(
        EncodeCase{"Ascii", QStringLiteral("Ab1 =[]"), QByteArray("Ab1 =[]")},
        EncodeCase{"Chinese", QString::fromUtf8("中文"), QByteArray("\xD6\xD0\xCE\xC4")},
        EncodeCase{"Mixed", QString::fromUtf8("a中b"), QByteArray("a\xD6\xD0" "b")},
        // Hangul has no GBK code; only that character becomes '?'.
        EncodeCase{"Unmappable", QString::fromUtf8("x한y"), QByteArray("x?y")},
        // An emoji is two UTF-16 units, each of which the conversion turns into '?'.
        EncodeCase{"Emoji", QString::fromUtf8("a😀b"), QByteArray("a??b")},
        EncodeCase{"Empty", QString(), QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GbkCodec, DecodesWhatItEncodes)
{
    const QString text = QString::fromUtf8("岚港麻将 count( 2 ) 中发白");
    EXPECT_EQ(gbk::decode(gbk::encode(text)), text);
    EXPECT_EQ(gbk::decode(QByteArray("\xD6\xD0" "a")), QString::fromUtf8("中a"));
}

TEST(GbkCodec, AnsiCodeAndWidthOfSingleCharacters)
{
    // ansiCode puts a double-byte character's lead byte in the high half, so D6 D0 gives 0xD6D0; a
    // single-byte character gives its byte.
    EXPECT_EQ(gbk::ansiCode(u'A'), 0x41);
    EXPECT_EQ(gbk::ansiCode(QChar(0x4E2D)), 0xD6D0); // 中
    EXPECT_EQ(gbk::encodeChar(QChar(0x4E2D)), QByteArray("\xD6\xD0"));
    EXPECT_EQ(gbk::encodeChar(QChar(0xD55C)), QByteArray("?")); // 한
    EXPECT_TRUE(gbk::isSingleByte(u'z'));
    EXPECT_FALSE(gbk::isSingleByte(QChar(0x4E2D)));
    // Latin letters with accents are double-byte in GBK.
    EXPECT_FALSE(gbk::isSingleByte(QChar(0x00E9)));
}

} // namespace
