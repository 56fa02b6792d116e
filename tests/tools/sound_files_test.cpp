// The files the table asks for, named by the client's own functions, as the
// build left them in the shared sound folder.

#include "phrase_file.h"
#include "wav_file.h"

#include "protocol/gbk_codec.h"
#include "protocol/ini_file.h"
#include "protocol/tiles.h"
#include "protocol/voice_names.h"

#include <QFile>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

const QString SoundDir = QStringLiteral(MJ_SOUND_DIR);
const QString PhraseFile = QStringLiteral(MJ_PROGRAM_DIR "/chat.ini");
const QString PhraseSource = QStringLiteral(MJ_PHRASE_SOURCE);

constexpr double MaxVoiceSeconds = 2.0;
constexpr double MinMusicSeconds = 5.0;
constexpr int MinPeak = 1000;    // about -30 dBFS
constexpr int MaxJointSample = 328; // 1% of full scale: no click where the music loops

// An unreadable file gives an empty array, which the phrase test treats as a missing source.
QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The voice phrases as the client lists them from the installed file.
QStringList voicePhrases()
{
    // Lists phrases as the client does: num is read with toInt, so a non-numeric count gives no
    // phrases, then keys 1 to num are read in order, empty ones kept.
    classIniFile ini;
    ini.setINIFileName(PhraseFile);
    QStringList phrases;
    const int count = ini.GetIniKey(QStringLiteral("Phrase1"), QStringLiteral("num")).toInt();
    for (int i = 1; i <= count; ++i)
        phrases.append(ini.GetIniKey(QStringLiteral("Phrase1"), QString::number(i)));
    return phrases;
}

QStringList voiceEndings()
{
    QStringList endings;
    // Four suits of 7, 9, 9 and 9 ranks give 34 tile endings; each tile code is the suit value
    // plus the rank, counted from 1.
    const struct {
        int suit;
        int ranks;
    } suits[] = {{0x10, 7}, {0x20, 9}, {0x40, 9}, {0x80, 9}};
    for (const auto& suit : suits) {
        for (int rank = 1; rank <= suit.ranks; ++rank)
            endings.append(TileVoiceEnding(static_cast<TileCode>(suit.suit + rank)));
    }
    // Eight claim voices follow, then one ending per voice phrase: 42 plus the phrase count in
    // all.
    for (const char* claim : {ChowVoice, PungVoice, KongVoice, RedDragonKongVoice, WildKongVoice, SpecialKongVoice,
                              SpecialKongConcealedVoice, WinVoice})
        endings.append(QString::fromLatin1(claim));
    for (int i = 1; i <= voicePhrases().size(); ++i)
        endings.append(PhraseVoiceEnding(i));
    return endings;
}

// Seats speak with dialect 27 and voice code 10 or 20; the Mandarin switch
// sets dialect 00 and gives male seats 30, and either folder can be asked
// for with either dialect.
QStringList voiceFiles()
{
    // Every folder, dialect and voice code is paired with both speakers, 2 x 2 x 3 x 2 = 24
    // combinations, each with the full list of endings.
    struct Speaker {
        uint8_t sex;
        uint8_t voiceSet;
    };
    QStringList files;
    for (const char* folder : {DialectVoiceFolder, MandarinVoiceFolder}) {
        const QString path = SoundDir + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/');
        for (const char* dialect : {"27", "00"}) {
            for (const char* code : {"10", "20", "30"}) {
                for (Speaker speaker : {Speaker{0, 2}, Speaker{1, 3}}) {
                    const VoiceFields voice{QString::fromLatin1(dialect), QString::fromLatin1(code), speaker.sex,
                                            speaker.voiceSet};
                    for (const QString& ending : voiceEndings())
                        files.append(VoiceFileName(path, voice, ending));
                }
            }
        }
    }
    return files;
}

std::optional<WavInfo> readSound(const QString& file)
{
    QString error;
    std::optional<WavInfo> info = ReadWavFile(file, &error);
    // A file that cannot be read fails here and comes back empty, so callers skip their length
    // checks.
    EXPECT_TRUE(info) << file.toStdString() << ": " << error.toStdString();
    if (info) {
        // Every sound must be mono and peak above MinPeak.
        EXPECT_EQ(info->channels, 1) << file.toStdString();
        EXPECT_GT(info->peak, MinPeak) << file.toStdString() << " is silent";
    }
    return info;
}

TEST(SoundFiles, PhraseFileIsTheSourceInGbk)
{
    const QByteArray source = readAll(PhraseSource);
    ASSERT_FALSE(source.isEmpty());
    const QByteArray installed = readAll(PhraseFile);
    // The installed bytes must be exactly the GBK form of the UTF-8 source, and decoding them must
    // give the source back.
    EXPECT_EQ(installed, gbk::encode(QString::fromUtf8(source)));
    EXPECT_EQ(gbk::decode(installed), QString::fromUtf8(source));

    // Every phrase the lists show is there; a count beyond the keys would show empty lines.
    classIniFile ini;
    ini.setINIFileName(PhraseFile);
    // Both phrase sections need a count from 1 to MaxPhrases and a non-empty key for each number
    // up to it.
    for (const char* section : {VoicePhraseSection, TextPhraseSection}) {
        const int count = ini.GetIniKey(QLatin1String(section), QStringLiteral("num")).toInt();
        EXPECT_GE(count, 1) << section;
        EXPECT_LE(count, MaxPhrases) << section;
        for (int i = 1; i <= count; ++i)
            EXPECT_FALSE(ini.GetIniKey(QLatin1String(section), QString::number(i)).isEmpty()) << section << " " << i;
    }
}

TEST(SoundFiles, EveryVoiceTheTableAsksForIsShortAndAudible)
{
    // An empty phrase list would leave the phrase voices unchecked.
    ASSERT_FALSE(voicePhrases().isEmpty());
    const QStringList files = voiceFiles();
    // 2 folders x 2 dialects x 3 voice codes x 2 sexes x (34 tiles + 8 claims + phrases)
    EXPECT_EQ(files.size(), 24 * (42 + voicePhrases().size()));
    for (const QString& file : files) {
        const std::optional<WavInfo> info = readSound(file);
        if (info) {
            EXPECT_LT(info->seconds, MaxVoiceSeconds) << file.toStdString();
        }
    }
}

TEST(SoundFiles, EffectsAreShortAndTheMusicLoops)
{
    int used = 0;
    // Slots without a file name are skipped; exactly seven are expected to be named.
    for (int slot = 0; slot < SoundSlotCount; ++slot) {
        const QString name = SoundSlotFile(slot);
        if (name.isEmpty())
            continue;
        ++used;
        const QString file = SoundDir + QLatin1Char('/') + QLatin1String(MusicFolder) + QLatin1Char('/') + name;
        const std::optional<WavInfo> info = readSound(file);
        if (!info)
            continue;
        // The music must run longer than MinMusicSeconds and start and end near silence so its
        // loop joins without a click; every other slot is an effect held under MaxVoiceSeconds.
        if (slot == MusicSlot) {
            EXPECT_GT(info->seconds, MinMusicSeconds);
            EXPECT_LE(std::abs(info->firstSample), MaxJointSample);
            EXPECT_LE(std::abs(info->lastSample), MaxJointSample);
        } else {
            EXPECT_LT(info->seconds, MaxVoiceSeconds) << file.toStdString();
        }
    }
    EXPECT_EQ(used, 7);
}

} // namespace
