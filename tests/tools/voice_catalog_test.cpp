/*
 * Checks the word each tile code is spoken as and the recording jobs built from those words.
 * SpokenEndings pairs each ending name with the text to say. VoiceJobs expands every ending into
 * jobs under a root folder, each writing one file and possibly linking more names to it.
 */
#include "voice_catalog.h"
#include "voice_words.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(VoiceWords, EveryTileHasItsOwnWord)
{
    const struct {
        TileCode tile;
        const char* word;
    } cases[] = {
        {0x11, "东风"}, {0x14, "北风"}, {0x15, "红中"}, {0x16, "发财"}, {0x17, "白板"},
        {0x21, "一条"}, {0x29, "九条"}, {0x43, "三万"}, {0x85, "五筒"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TileWord(c.tile), QString::fromUtf8(c.word)) << c.tile;

    // All 34 tiles from AllTiles must get distinct non-empty words, while codes outside that set,
    // such as 0x18 and 0x2A, get an empty word.
    QSet<QString> words;
    for (TileCode tile : AllTiles())
        words.insert(TileWord(tile));
    EXPECT_EQ(AllTiles().size(), 34);
    EXPECT_EQ(words.size(), 34);
    EXPECT_FALSE(words.contains(QString()));
    EXPECT_TRUE(TileWord(0x18).isEmpty());
    EXPECT_TRUE(TileWord(0x2A).isEmpty());
}

TEST(VoiceCatalog, EveryNameHasOneRecording)
{
    const QList<SpokenEnding> endings = SpokenEndings({QStringLiteral("大家好"), QStringLiteral("稍等一下")});
    // The tiles' and the claims' endings never meet the phrases' four digits.
    QSet<QString> endingNames;
    for (const SpokenEnding& ending : endings) {
        endingNames.insert(ending.ending);
        EXPECT_FALSE(ending.text.isEmpty()) << ending.ending.toStdString();
    }
    // A repeated ending name would shrink the set below the list's size.
    EXPECT_EQ(endingNames.size(), endings.size());
    EXPECT_TRUE(endingNames.contains(QStringLiteral("0202")));

    const QList<VoiceJob> jobs = VoiceJobs(QStringLiteral("/c"), endings);
    QSet<QString> names;
    qsizetype count = 0;
    for (const VoiceJob& job : jobs) {
        names.insert(job.file);
        for (const QString& link : job.links)
            names.insert(link);
        // Each job accounts for its file plus its links, so equal counts mean no name is produced
        // twice across all jobs.
        count += 1 + job.links.size();
    }
    EXPECT_EQ(names.size(), count);
    // Twelve jobs per ending: the product 2 * 3 * 2.
    EXPECT_EQ(jobs.size(), 2 * 3 * 2 * endings.size());
    EXPECT_TRUE(names.contains(QStringLiteral("/c/langkmj/v27201315.wav")));
    EXPECT_TRUE(names.contains(QStringLiteral("/c/mj/v0030130202.wav")));
}

TEST(VoiceCatalog, FoldersSpeakTheirLanguageAndCodesDifferInPitch)
{
    const QList<VoiceJob> jobs = VoiceJobs(QStringLiteral("/c"), {{QStringLiteral("01"), QStringLiteral("吃")}});
    QSet<QString> voices;
    QSet<int> pitches;
    for (const VoiceJob& job : jobs) {
        // Section 2 of a path such as /c/mj/... is its folder, so each entry pairs a folder with a
        // voice. Each folder must use its own two voices, and three pitches must occur overall.
        voices.insert(job.file.section(QLatin1Char('/'), 2, 2) + QLatin1Char(' ') + job.voice);
        pitches.insert(job.pitch);
    }
    EXPECT_EQ(voices, (QSet<QString>{QStringLiteral("langkmj yue+f3"), QStringLiteral("langkmj yue+m3"),
                                     QStringLiteral("mj cmn-latn-pinyin+f3"), QStringLiteral("mj cmn-latn-pinyin+m3")}));
    EXPECT_EQ(pitches.size(), 3);
}

} // namespace
