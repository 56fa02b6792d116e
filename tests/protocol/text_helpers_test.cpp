/*
 * Table-driven checks of the text helpers. IsSingleByteChar judges only the first character by its
 * GBK width. AddWrappedText appends blank-prefixed pieces of at most a given column width. PadLeft
 * and PadRight pad with blanks to a character count. NumberText formats doubles. Each parameter
 * struct carries a name that the instantiation's last argument turns into the test name.
 */
#include "protocol/text_helpers.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <string>

namespace {

const QString Zhong = QString::fromUtf8("中");

struct SingleByteCase
{
    const char* name;
    QString ch;
    bool singleByte;
};

class IsSingleByteCharTest : public ::testing::TestWithParam<SingleByteCase>
{
};

TEST_P(IsSingleByteCharTest, LooksAtFirstCharacterOnly)
{
    // Only the first character decides, so "a" followed by a Chinese character still counts as
    // single-byte.
    EXPECT_EQ(IsSingleByteChar(GetParam().ch), GetParam().singleByte);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsSingleByteCharTest,
    ::testing::Values(SingleByteCase{"Ascii", "a", true},
                      SingleByteCase{"Chinese", Zhong, false},
                      SingleByteCase{"AsciiThenChinese", "a" + Zhong, true},
                      SingleByteCase{"ChineseThenAscii", Zhong + "a", false},
                      // Double-byte in GBK although it is Latin-1.
                      SingleByteCase{"AccentedLatin", QString::fromUtf8("é"), false},
                      // No GBK code: converted to '?'.
                      SingleByteCase{"Unmappable", QString::fromUtf8("한"), true},
                      SingleByteCase{"Empty", QString(), true}),
    [](const auto& info) { return std::string(info.param.name); });

struct WrapCase
{
    const char* name;
    QString text;
    int width;
    QStringList entries;
};

class AddWrappedTextTest : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(AddWrappedTextTest, AppendsBlankPrefixedPieces)
{
    QStringList list{"earlier"};
    // The list starts with "earlier" to prove pieces are appended after existing entries and
    // nothing is replaced.
    AddWrappedText(list, GetParam().text, GetParam().width);
    EXPECT_EQ(list, QStringList{"earlier"} + GetParam().entries);
}

// Double-byte characters take two columns: 30 of them are 60 columns, which wrap at 50 into 25 +
// 5. In "Mixed", "ab" plus one such character fills exactly 4 columns. A NUL ends the text, so
// nothing after it is wrapped. A width of zero or below gives each character its own piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddWrappedTextTest,
    ::testing::Values(
        WrapCase{"Ascii120", QString(120, u'a'), 50,
                 {" " + QString(50, u'a'), " " + QString(50, u'a'), " " + QString(20, u'a')}},
        WrapCase{"ExactlyWidth", QString(50, u'a'), 50, {" " + QString(50, u'a')}},
        WrapCase{"DoubleByte30", Zhong.repeated(30), 50,
                 {" " + Zhong.repeated(25), " " + Zhong.repeated(5)}},
        // 51 columns: the double-byte character crossing the limit stays.
        WrapCase{"DoubleByteCrossesLimit", QString(49, u'a') + Zhong + "bc", 50,
                 {" " + QString(49, u'a') + Zhong, " bc"}},
        WrapCase{"Mixed", "ab" + Zhong + "cd" + Zhong, 4, {" ab" + Zhong, " cd" + Zhong}},
        WrapCase{"Empty", QString(), 50, {}},
        WrapCase{"NulFirst", QString(QChar(u'\0')) + "ab", 50, {}},
        WrapCase{"NulEndsText", QString("ab") + QChar(u'\0') + "cd", 50, {" ab"}},
        WrapCase{"ZeroWidth", "a" + Zhong, 0, {" a", " " + Zhong}},
        WrapCase{"NegativeWidth", "ab", -5, {" a", " b"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PadCase
{
    const char* name;
    QString text;
    int n;
    QString padded;
};

class PadLeftTest : public ::testing::TestWithParam<PadCase>
{
};

TEST_P(PadLeftTest, PadsWithBlanksToLength)
{
    EXPECT_EQ(PadLeft(GetParam().text, GetParam().n), GetParam().padded);
}

// A length at or below the text's, including a negative one, leaves the text unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PadLeftTest,
    ::testing::Values(PadCase{"Longer", "abc", 6, "   abc"},
                      PadCase{"Shorter", "abc", 2, "abc"},
                      PadCase{"Equal", "abc", 3, "abc"},
                      PadCase{"Empty", "", 2, "  "},
                      PadCase{"Negative", "abc", -1, "abc"},
                      // Counts characters, not display columns.
                      PadCase{"Chinese", Zhong + Zhong, 3, " " + Zhong + Zhong}),
    [](const auto& info) { return std::string(info.param.name); });

class PadRightTest : public ::testing::TestWithParam<PadCase>
{
};

TEST_P(PadRightTest, PadsWithBlanksToLength)
{
    EXPECT_EQ(PadRight(GetParam().text, GetParam().n), GetParam().padded);
}

// Blanks go after the text; "1" padded to 12 gives one digit and eleven blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, PadRightTest,
    ::testing::Values(PadCase{"HandNumber", "1", 12, "1           "},
                      PadCase{"Shorter", "-100", 3, "-100"},
                      PadCase{"Empty", "", 2, "  "},
                      PadCase{"Chinese", Zhong, 3, Zhong + "  "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Whole values print with no decimal point and no group separators, up to 15 digits here. 1e20
// switches to exponent form.
TEST(NumberText, PlainDecimalWithoutSeparatorsOrDecimalsForWholeValues)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},          {12345, "12345"},  {-16, "-16"},
        {1016, "1016"},    {2.5, "2.5"},      {-0.25, "-0.25"},
        {123456789012345, "123456789012345"}, {1e20, "1e+20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.value), QString::fromLatin1(c.text)) << c.value;
}

} // namespace
