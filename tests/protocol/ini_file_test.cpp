/*
 * Tests classIniFile against real files in a fresh temporary folder. SetUp points the object at
 * test.ini in that folder, and writeFile and fileBytes put or read the exact bytes on disk. Reads
 * are checked for letter case, blanks, quotes, every kind of line end, GBK text and a 1023-byte
 * value limit. Edits are checked for touching only the lines concerned, keeping comments and
 * untouched line ends. Failing writes are checked for leaving the file as it was. Names are
 * otherwise compared exactly as written, blanks, parentheses and colons included.
 */
#include "protocol/ini_file.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test stops if the temporary folder could not be made. test.ini itself does not exist
        // until a test writes it.
        ASSERT_TRUE(m_dir.isValid());
        m_ini.setINIFileName(path());
    }

    QString path() const { return m_dir.filePath(QStringLiteral("test.ini")); }

    void writeFile(const QByteArray& bytes) const
    {
        QFile file(path());
        // An ASSERT here leaves only this helper, not the test. Opening WriteOnly truncates, so
        // the file ends up holding exactly bytes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray fileBytes() const
    {
        QFile file(path());
        // A missing or unreadable file reads as empty, so tests can compare without first checking
        // that it exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // QTemporaryDir removes its folder when the fixture is destroyed, so each test starts without
    // test.ini.
    QTemporaryDir m_dir;
    classIniFile m_ini;
};

// Writing keys together leaves the file as writing them one by one does.
TEST_F(IniFileTest, KeysWrittenTogetherMatchKeysWrittenInTurn)
{
    const QByteArray start("; kept\r\n[juNum:1]\r\ncount( 0 )=1\r\n[other]\r\nx=1\r\n");
    // The keys mix an existing key, new keys, a value with leading blanks, an empty value, a name
    // with '=' that must be dropped, and a repeated key.
    const QList<std::pair<QString, QString>> keys{{"count( 0 )", "2"},
                                                  {"count( 0 )( 0 )", "      a  b"},
                                                  {"count( 0 )( 1 )", ""},
                                                  {"bad=key", "dropped"},
                                                  {"count( 0 )( 0 )", "again"}};
    writeFile(start);
    for (const auto& [key, value] : keys)
        m_ini.WriteIniKey("juNum:1", key, value);
    const QByteArray inTurn = fileBytes();
    writeFile(start);
    m_ini.WriteIniKeys("juNum:1", keys);
    EXPECT_EQ(fileBytes(), inTurn);

    // The same comparison when the file is missing and the section has to be created.
    QFile::remove(path());
    m_ini.WriteIniKeys("juNum:2", keys);
    const QByteArray created = fileBytes();
    QFile::remove(path());
    for (const auto& [key, value] : keys)
        m_ini.WriteIniKey("juNum:2", key, value);
    EXPECT_EQ(created, fileBytes());
    EXPECT_TRUE(created.startsWith("[juNum:2]"));
}

TEST_F(IniFileTest, MissingFileSectionOrKeyReadsEmpty)
{
    EXPECT_EQ(m_ini.GetIniKey("s", "k"), QString());
    // Reading a missing file must not create it.
    EXPECT_FALSE(QFile::exists(path()));

    writeFile("[s]\r\nk=v\r\n");
    EXPECT_EQ(m_ini.GetIniKey("s", "k"), "v");
    EXPECT_EQ(m_ini.GetIniKey("t", "k"), QString());
    EXPECT_EQ(m_ini.GetIniKey("s", "j"), QString());
    EXPECT_EQ(m_ini.GetIniKey("", "k"), QString());
    EXPECT_EQ(m_ini.GetIniKey("s", ""), QString());
}

struct ReadCase
{
    const char* name;
    QByteArray file;
    QString expected; // the value of key "k" in section "s"
};

class IniFileRead : public IniFileTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(IniFileRead, ReadsValueOfKeyInSection)
{
    writeFile(GetParam().file);
    EXPECT_EQ(m_ini.GetIniKey("s", "k"), GetParam().expected);
}

// Line ends may be CRLF, LF, bare CR, CR CR LF or mixed. A value in matching single or double
// quotes loses the quotes, while an unmatched or lone quote stays. Of two keys that match
// regardless of case, the first is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileRead,
    ::testing::Values(
        ReadCase{"Plain", "[s]\r\nk=v\r\n", "v"},
        ReadCase{"BlanksAroundValue", "[s]\r\nk=  a b \t\r\n", "a b"},
        ReadCase{"BlanksAroundNames", "  [ s ]  \r\n\t k \t= v\r\n", "v"},
        ReadCase{"OtherCase", "[S]\r\nK=v\r\n", "v"},
        ReadCase{"LfLineEnds", "[a]\nk=1\n[s]\nk=2\n", "2"},
        ReadCase{"BareCrLineEnds", "[a]\rk=1\r[s]\rk=2\r", "2"},
        ReadCase{"CrCrLfLineEnd", "[s]\r\r\nk=v\r\r\n", "v"},
        ReadCase{"MixedLineEnds", "[a]\r\nk=1\n[s]\rk=2", "2"},
        ReadCase{"NoFinalLineEnd", "[s]\r\nk=v", "v"},
        ReadCase{"EmptyValue", "[s]\r\nk=\r\n", ""},
        ReadCase{"EqualsInValue", "[s]\r\nk=a=b\r\n", "a=b"},
        ReadCase{"DoubleQuoted", "[s]\r\nk=\"a=b\"\r\n", "a=b"},
        ReadCase{"SingleQuoted", "[s]\r\nk='v'\r\n", "v"},
        ReadCase{"UnmatchedQuotes", "[s]\r\nk=\"v'\r\n", "\"v'"},
        ReadCase{"LoneQuote", "[s]\r\nk=\"\r\n", "\""},
        ReadCase{"FirstKeyWins", "[s]\r\nk=1\r\nK=2\r\n", "1"},
        // Only the first section of a name is consulted.
        ReadCase{"FirstSectionWins", "[s]\r\nj=1\r\n[s]\r\nk=2\r\n", ""},
        ReadCase{"KeyOfAnotherSection", "[t]\r\nk=1\r\n[s]\r\nj=2\r\n", ""},
        ReadCase{"KeyBeforeAnySection", "k=1\r\n[s]\r\n", ""},
        ReadCase{"CommentedOut", "[s]\r\n;k=1\r\n", ""},
        ReadCase{"PrefixIsNotTheKey", "[s]\r\nkk=1\r\nk2=2\r\n", ""},
        ReadCase{"GbkValue", "[s]\r\nk=\xD6\xD0\xCE\xC4\r\n", QString::fromUtf8("中文")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniFileTest, WriteCreatesFileWithCrLfLines)
{
    // Writing to a missing file creates it with the header and the key on CRLF lines.
    m_ini.WriteIniKey("s", "k", "v");
    EXPECT_EQ(fileBytes(), QByteArray("[s]\r\nk=v\r\n"));
    EXPECT_EQ(m_ini.GetIniKey("s", "k"), "v");
}

TEST_F(IniFileTest, ChineseNamesAndValuesAreGbkOnDisk)
{
    m_ini.WriteIniKey(QString::fromUtf8("中"), "k", QString::fromUtf8("中文"));
    // On disk, names and values are GBK: 中 is D6 D0 and 文 is CE C4.
    EXPECT_EQ(fileBytes(), QByteArray("[\xD6\xD0]\r\nk=\xD6\xD0\xCE\xC4\r\n"));

    m_ini.WriteIniKey(QString::fromUtf8("玩家"), QString::fromUtf8("名字"),
                      QString::fromUtf8(" 岚港麻将 "));
    // Key K finds k, and the blanks written around the second value are trimmed on reading.
    EXPECT_EQ(m_ini.GetIniKey(QString::fromUtf8("中"), "K"), QString::fromUtf8("中文"));
    EXPECT_EQ(m_ini.GetIniKey(QString::fromUtf8("玩家"), QString::fromUtf8("名字")),
              QString::fromUtf8("岚港麻将"));
}

TEST_F(IniFileTest, CharacterWithoutGbkCodeIsStoredAsQuestionMark)
{
    m_ini.WriteIniKey("s", "k", QString::fromUtf8("a한"));
    // The '?' is what is stored, so it is also what comes back.
    EXPECT_EQ(fileBytes(), QByteArray("[s]\r\nk=a?\r\n"));
    EXPECT_EQ(m_ini.GetIniKey("s", "k"), "a?");
}

// Files keep the euro sign's single byte, which frames do not carry.
TEST_F(IniFileTest, TheEuroSignKeepsItsSingleByteOnDisk)
{
    m_ini.WriteIniKey("s", "k", QStringLiteral("\u20ACa"));
    // The single byte 0x80 decodes back to the euro sign on reading.
    EXPECT_EQ(fileBytes(), QByteArray("[s]\r\nk=\x80" "a\r\n"));
    EXPECT_EQ(m_ini.GetIniKey("s", "k"), QStringLiteral("\u20ACa"));
}

TEST_F(IniFileTest, NamesWithBlanksParenthesesAndColonsAreVerbatim)
{
    m_ini.WriteIniKey("juNum:3", "count( 2 )( 11 )", "7");
    m_ini.WriteIniKey("juNum:3", "count( 2 )( 1 )", "8");
    m_ini.WriteIniKey("juNum:31", "count( 2 )( 11 )", "9");
    // juNum:3 and juNum:31, like count( 2 )( 11 ) and count( 2 )( 1 ), differ only in their last
    // characters, so matching a prefix would mix them up. Removing the blanks names a different
    // key.
    EXPECT_EQ(fileBytes(), QByteArray("[juNum:3]\r\ncount( 2 )( 11 )=7\r\ncount( 2 )( 1 )=8\r\n"
                                      "[juNum:31]\r\ncount( 2 )( 11 )=9\r\n"));
    EXPECT_EQ(m_ini.GetIniKey("juNum:3", "count( 2 )( 11 )"), "7");
    EXPECT_EQ(m_ini.GetIniKey("JUNUM:3", "Count( 2 )( 1 )"), "8");
    EXPECT_EQ(m_ini.GetIniKey("juNum:31", "count( 2 )( 11 )"), "9");
    EXPECT_EQ(m_ini.GetIniKey("juNum:3", "count(2)(11)"), QString());
}

struct LongValueCase
{
    const char* name;
    QString value;
    QString expected;
};

class IniFileLongValue : public IniFileTest, public ::testing::WithParamInterface<LongValueCase>
{
};

TEST_P(IniFileLongValue, ReadsAtMost1023Bytes)
{
    m_ini.WriteIniKey("s", "k", GetParam().value);
    EXPECT_EQ(m_ini.GetIniKey("s", "k"), GetParam().expected);
}

const QString Zhong = QString::fromUtf8("中");

// Values are cut to at most 1023 GBK bytes without splitting a double-byte character, and blanks
// left at the cut are trimmed. 511 + 2 × 256 = 1023 fits exactly, whereas 512 + 2 × 256 = 1024
// does not, so one 中 is dropped. 1020 'x' plus three blanks make 1023 bytes, and the blanks are
// then trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileLongValue,
    ::testing::Values(
        LongValueCase{"Ascii1500", QString(1500, u'x'), QString(1500, u'x').first(1023)},
        LongValueCase{"Ascii1023", QString(1023, u'x'), QString(1023, u'x')},
        LongValueCase{"DoubleByteEndsAtLimit", QString(511, u'a') + Zhong.repeated(600),
                      QString(511, u'a') + Zhong.repeated(256)},
        // The next character would need bytes 1023 and 1024: it is left out whole.
        LongValueCase{"DoubleByteCrossesLimit", QString(512, u'a') + Zhong.repeated(600),
                      QString(512, u'a') + Zhong.repeated(255)},
        LongValueCase{"BlanksAtTheCut", QString(1020, u'x') + "   yz", QString(1020, u'x')}),
    [](const auto& info) { return std::string(info.param.name); });

struct EditCase
{
    const char* name;
    QByteArray before;
    // edit runs one or more writes or deletes; after is the whole file expected once it has run.
    std::function<void(classIniFile&)> edit;
    QByteArray after;
};

class IniFileEdit : public IniFileTest, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(IniFileEdit, ChangesOnlyTheLinesConcerned)
{
    writeFile(GetParam().before);
    GetParam().edit(m_ini);
    EXPECT_EQ(fileBytes(), GetParam().after);
}

// Comments, a blank line and two sections, so each edit can be checked to leave every other byte
// as it was.
const QByteArray TwoSections = "; settings\r\n[a]\r\nk=1\r\n; note\r\nj=2\r\n\r\n[b]\r\nk=3\r\n";

// A replaced key line becomes name=value with CRLF, keeping the section header's case but using
// the caller's key name ("K = 1" becomes "k=2"). A new key goes right after the section's last
// key, or after its header if it has none. A new section is appended at the end, first ending an
// unterminated last line. A value is cut at its first line break.
INSTANTIATE_TEST_SUITE_P(
    Write, IniFileEdit,
    ::testing::Values(
        EditCase{"ReplacesKeyInPlace", TwoSections,
                 [](classIniFile& ini) { ini.WriteIniKey("a", "k", "9"); },
                 "; settings\r\n[a]\r\nk=9\r\n; note\r\nj=2\r\n\r\n[b]\r\nk=3\r\n"},
        EditCase{"ReplacesKeyOfOtherCase", "[A]\r\nK = 1\r\n",
                 [](classIniFile& ini) { ini.WriteIniKey("a", "k", "2"); }, "[A]\r\nk=2\r\n"},
        EditCase{"AddsKeyAfterLastKeyOfSection", TwoSections,
                 [](classIniFile& ini) { ini.WriteIniKey("a", "n", "5"); },
                 "; settings\r\n[a]\r\nk=1\r\n; note\r\nj=2\r\nn=5\r\n\r\n[b]\r\nk=3\r\n"},
        EditCase{"AddsKeyAfterHeaderOfSectionWithoutKeys", "[a]\r\n; c\r\n[b]\r\n",
                 [](classIniFile& ini) { ini.WriteIniKey("a", "n", "5"); },
                 "[a]\r\nn=5\r\n; c\r\n[b]\r\n"},
        EditCase{"AppendsSectionAtEnd", TwoSections,
                 [](classIniFile& ini) { ini.WriteIniKey("c", "k", "4"); },
                 TwoSections + "[c]\r\nk=4\r\n"},
        EditCase{"EndsUnterminatedLastLine", "[a]\r\nk=1",
                 [](classIniFile& ini) { ini.WriteIniKey("b", "k", "2"); },
                 "[a]\r\nk=1\r\n[b]\r\nk=2\r\n"},
        EditCase{"KeepsLfOfUntouchedLines", "[a]\nk=1\nj=2\n",
                 [](classIniFile& ini) { ini.WriteIniKey("a", "k", "9"); },
                 "[a]\nk=9\r\nj=2\n"},
        EditCase{"KeepsBareCrOfUntouchedLines", "[a]\rk=1\rj=2\r",
                 [](classIniFile& ini) { ini.WriteIniKey("a", "k", "9"); },
                 "[a]\rk=9\r\nj=2\r"},
        EditCase{"ValueEndsAtLineBreak", "[a]\r\n",
                 [](classIniFile& ini) { ini.WriteIniKey("a", "k", "x\r\n[b]"); },
                 "[a]\r\nk=x\r\n"},
        // Names that would come back as another entry are not written.
        EditCase{"RefusesUnwritableNames", "[a]\r\n",
                 [](classIniFile& ini) {
                     // Each call is refused: a key holding '=' or starting with '[' or ';', a
                     // blank key, an empty section and a section holding a line break.
                     ini.WriteIniKey("a", "k=1", "v");
                     ini.WriteIniKey("a", "[b]", "v");
                     ini.WriteIniKey("a", ";k", "v");
                     ini.WriteIniKey("a", " ", "v");
                     ini.WriteIniKey("", "k", "v");
                     ini.WriteIniKey("a\nb", "k", "v");
                 },
                 "[a]\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// DelIniKey removes one key line. DelIniSec removes the header and every line up to the next
// header, comments and blank lines included. Names match regardless of case, and only the first
// section of a name is removed.
INSTANTIATE_TEST_SUITE_P(
    Delete, IniFileEdit,
    ::testing::Values(
        EditCase{"Key", TwoSections, [](classIniFile& ini) { ini.DelIniKey("A", "J"); },
                 "; settings\r\n[a]\r\nk=1\r\n; note\r\n\r\n[b]\r\nk=3\r\n"},
        EditCase{"SectionUpToNextHeader", TwoSections,
                 [](classIniFile& ini) { ini.DelIniSec("a"); }, "; settings\r\n[b]\r\nk=3\r\n"},
        EditCase{"LastSection", TwoSections, [](classIniFile& ini) { ini.DelIniSec("B"); },
                 "; settings\r\n[a]\r\nk=1\r\n; note\r\nj=2\r\n\r\n"},
        EditCase{"OnlyFirstSectionOfName", "[a]\r\nk=1\r\n[a]\r\nk=2\r\n",
                 [](classIniFile& ini) { ini.DelIniSec("a"); }, "[a]\r\nk=2\r\n"},
        EditCase{"MissingKeyOrSectionChangesNothing", TwoSections,
                 [](classIniFile& ini) {
                     // None of these keys or sections exist where asked; "settings" appears only
                     // inside a comment.
                     ini.DelIniKey("a", "x");
                     ini.DelIniKey("b", "j");
                     ini.DelIniKey("x", "k");
                     ini.DelIniSec("x");
                     ini.DelIniSec("settings");
                 },
                 TwoSections}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniFileTest, DeletingFromMissingFileCreatesNothing)
{
    m_ini.DelIniKey("s", "k");
    m_ini.DelIniSec("s");
    // Deleting from a missing file must not create it.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, WriteThatCannotBeDoneLeavesEverythingAsItWas)
{
    writeFile("x");
    // A file name under a regular file: no folder to write in, even for root.
    m_ini.setINIFileName(path() + QStringLiteral("/test.ini"));
    // The failed write leaves nothing to read and leaves test.ini holding only "x".
    m_ini.WriteIniKey("s", "k", "v");
    EXPECT_EQ(m_ini.GetIniKey("s", "k"), QString());
    EXPECT_EQ(fileBytes(), QByteArray("x"));

    // A folder where the file should be.
    const QString folder = m_dir.filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkdir(folder));
    m_ini.setINIFileName(folder);
    // Writes and deletes aimed at a folder fail, and the folder stays a folder.
    m_ini.WriteIniKey("s", "k", "v");
    m_ini.DelIniSec("s");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(m_ini.GetIniKey("s", "k"), QString());
}

} // namespace
