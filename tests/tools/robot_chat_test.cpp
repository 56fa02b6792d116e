/*
 * Tests the robot chat helpers: ReadVoicePhrases reading numbered keys of section Phrase1 from a
 * GBK phrase file, PhraseFrame laying a spoken phrase into a frame, and Speaker choosing after
 * opponent discards when to speak and which phrase to say. Phrase files are written as GBK into
 * temporary folders. Frame contents are compared as FrameBytes keyed by byte offset, built from
 * text by TextBytes and from frames by NonzeroBytes.
 */
#include "protocol/gbk_codec.h"
#include "table_server/robot_chat.h"

#include "doubles/frame_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace robot_chat;

// The phrase file the build installs beside the programs.
const QString InstalledPhrases = QStringLiteral(MJ_PROGRAM_DIR "/chat.ini");

// A phrase file in GBK, as the build writes it.
QString WritePhraseFile(const QTemporaryDir& folder, const QString& text)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("chat.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // An empty path returned on a failed open makes ReadVoicePhrases see no file and give an empty
    // list.
    file.write(gbk::encode(text));
    return path;
}

FrameBytes TextBytes(int offset, const QString& text)
{
    FrameBytes bytes;
    // Each GBK byte goes to the next offset, so a Chinese character takes two consecutive offsets.
    for (const char byte : gbk::encode(text))
        bytes[offset++] = static_cast<uint8_t>(byte);
    return bytes;
}

TEST(RobotChat, TheVoicePhrasesAreThoseOfTheInstalledPhraseFileInTheClientsOrder)
{
    const QStringList phrases = ReadVoicePhrases(InstalledPhrases);
    ASSERT_EQ(phrases.size(), 10);
    EXPECT_EQ(phrases.first(), QStringLiteral("大家好"));
    EXPECT_EQ(phrases[8], QStringLiteral("和气生财"));
    EXPECT_EQ(phrases.last(), QStringLiteral("下次再见"));
}

// Keys 1..num as the client lists them, a missing key empty; no count, no phrases.
TEST(RobotChat, TheCountOfThePhraseFileDecidesHowManyPhrasesThereAre)
{
    struct Case {
        const char* file;
        QStringList phrases;
    };
    // A fractional count of 2.6 still yields three phrases; a zero, negative or non-numeric count,
    // another section or an empty file yields none.
    const Case cases[] = {
        {"[Phrase1]\nnum=3\n1=一\n3=三\n", {"一", "", "三"}},
        {"[Phrase1]\nnum=2.6\n1=一\n2=二\n3=三\n", {"一", "二", "三"}},
        {"[Phrase1]\nnum=0\n1=一\n", {}},
        {"[Phrase1]\nnum=-2\n1=一\n", {}},
        {"[Phrase1]\nnum=x\n1=一\n", {}},
        {"[Phrase2]\nnum=1\n1=一\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        EXPECT_EQ(ReadVoicePhrases(WritePhraseFile(folder, QString::fromUtf8(c.file))), c.phrases);
    }
    QTemporaryDir folder;
    // A count of 500 is capped at MaxPhrases even though only key 1 exists.
    const QStringList many = ReadVoicePhrases(WritePhraseFile(folder, QStringLiteral("[Phrase1]\nnum=500\n1=一\n")));
    EXPECT_EQ(many.size(), MaxPhrases);
    // A missing file gives an empty list too.
    EXPECT_EQ(ReadVoicePhrases(QDir(folder.path()).filePath(QStringLiteral("none.ini"))), QStringList());
    EXPECT_EQ(ReadVoicePhrases(folder.path()), QStringList()) << "a folder is no phrase file";
}

TEST(RobotChat, APhraseIsSentAsAClientSendsAVoicePhraseToTheTable)
{
    // Bytes 6 and 9 carry PhraseFrame's first and third arguments, 8 and 9, and the text "name说道:
    // phrase" starts at byte 16.
    FrameBytes expected = {{3, 19}, {6, 8}, {9, 1}, {15, 9}, {260, 0x12}, {261, 0x34}};
    expected.merge(TextBytes(16, QStringLiteral("阿美说道: 和气生财")));
    EXPECT_EQ(NonzeroBytes(PhraseFrame(8, QStringLiteral("阿美"), 9, QStringLiteral("和气生财"))), expected);

    // Name, "说道: " and the phrase together are cut to 100 characters.
    const Frame cut = PhraseFrame(1, QStringLiteral("老王"), 2, QString(150, QChar(u'快')));
    FrameBytes line = NonzeroBytes(cut);
    // Removing the header offsets leaves only the text bytes to compare.
    for (int offset : {3, 6, 9, 15, 260, 261})
        line.erase(offset);
    // "老王说道: " is six characters, so 94 of the 150 phrase characters fit in the 100.
    EXPECT_EQ(line, TextBytes(16, QStringLiteral("老王说道: ") + QString(94, QChar(u'快'))));
}

// Who speaks when, and what, comes from the seed alone; phrases left empty
// in the file are never said.
TEST(RobotChat, OneOpponentDiscardInTenToFifteenSaysANonEmptyPhrase)
{
    const QStringList phrases = {"一", "", "三", ""};
    // Two speakers with the same seed and phrases must pick the same discards and the same phrase
    // numbers.
    Speaker speaker(7, phrases);
    Speaker again(7, phrases);
    std::vector<int> discardsBetween;
    int sinceLast = 0;
    for (int discard = 0; discard < 2000; ++discard) {
        ++sinceLast;
        const std::optional<int> number = speaker.afterOpponentDiscard();
        ASSERT_EQ(number, again.afterOpponentDiscard()) << discard;
        if (!number)
            continue;
        // Phrase numbers are 1-based, and only phrases 1 and 3 are non-empty.
        EXPECT_TRUE(*number == 1 || *number == 3) << *number;
        discardsBetween.push_back(sinceLast);
        sinceLast = 0;
    }
    // With at most fifteen discards between speeches, as the test's name gives, 2000 discards
    // yield at least 133 speeches, so more than 130 are required.
    ASSERT_GT(discardsBetween.size(), 130u);
    // The smallest and largest gaps seen must hit both limits exactly, so the range is both
    // respected and fully used.
    EXPECT_EQ(*std::min_element(discardsBetween.begin(), discardsBetween.end()), Speaker::FewestDiscardsBetween);
    EXPECT_EQ(*std::max_element(discardsBetween.begin(), discardsBetween.end()), Speaker::MostDiscardsBetween);

    // With no phrase, or only empty ones, the speaker stays silent at every discard.
    for (const QStringList& none : {QStringList(), QStringList{"", ""}}) {
        Speaker quiet(7, none);
        for (int discard = 0; discard < 100; ++discard)
            EXPECT_EQ(quiet.afterOpponentDiscard(), std::nullopt);
    }
}

} // namespace
