/*
 * Tests ReadWav on RIFF/WAVE files built in memory. WavFixture lays out one file from its fields,
 * with put16, put32 and samples16 writing little-endian words. Good files check the reported
 * channels, rate, frame count, length, peak and end samples. Each spoiled file changes a single
 * header value from a good one and must be refused with an error message. The fixture derives byte
 * rate and block align from channels and bits, so each error offset moves only its own field away
 * from agreement.
 */
#include "wav_file.h"

#include <QByteArray>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

namespace {

void put16(QByteArray& bytes, int value)
{
    char word[2];
    // The cast wraps negatives to two's complement, so a sample of -3 is written as 0xFFFD.
    qToLittleEndian<quint16>(static_cast<quint16>(value), word);
    bytes.append(word, 2);
}

void put32(QByteArray& bytes, quint32 value)
{
    char word[4];
    qToLittleEndian<quint32>(value, word);
    bytes.append(word, 4);
}

// A WAV file whose every header field can be spoiled on its own.
struct WavFixture {
    int format = 1;
    int channels = 1;
    quint32 rate = 16000;
    int bits = 16;
    int byteRateError = 0;
    int blockAlignError = 0;
    QByteArray before;  // chunks between fmt and data
    QByteArray samples; // the data chunk's body
    int dataSizeError = 0;
    int riffSizeError = 0;
    bool withData = true;

    // Layout: "RIFF", its size, "WAVE", a 16-byte fmt chunk, the before bytes, then the data chunk
    // when withData holds.
    QByteArray bytes() const
    {
        // For example, 2 channels of 16 bits give 4 bytes per frame, and at 22050 Hz a byte rate
        // of 88200.
        const int blockAlign = channels * bits / 8 + blockAlignError;
        QByteArray body("WAVEfmt ");
        put32(body, 16);
        put16(body, format);
        put16(body, channels);
        put32(body, rate);
        put32(body, rate * static_cast<quint32>(channels * bits / 8) + static_cast<quint32>(byteRateError));
        put16(body, blockAlign);
        put16(body, bits);
        body += before;
        if (withData) {
            body += "data";
            put32(body, static_cast<quint32>(samples.size() + dataSizeError));
            body += samples;
        }
        QByteArray file("RIFF");
        // The RIFF size counts everything after itself, starting at "WAVE": the file's length less
        // 8.
        put32(file, static_cast<quint32>(body.size() + riffSizeError));
        return file + body;
    }
};

QByteArray samples16(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        put16(bytes, value);
    return bytes;
}

TEST(ReadWav, TellsTheFactsOfAPcmFile)
{
    WavFixture mono;
    mono.samples = samples16({-3, 1200, -32768, 40, 7});
    const std::optional<WavInfo> info = ReadWav(mono.bytes());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->sampleRate, 16000);
    EXPECT_EQ(info->frames, 5);
    EXPECT_DOUBLE_EQ(info->seconds, 5.0 / 16000);
    // The peak is a magnitude, so -32768 gives 32768.
    EXPECT_EQ(info->peak, 32768);
    EXPECT_EQ(info->firstSample, -3);
    EXPECT_EQ(info->lastSample, 7);

    // Frames of two channels; the joint samples are the first channel's. An
    // odd-sized chunk before the data is padded to an even size.
    WavFixture stereo;
    stereo.channels = 2;
    stereo.rate = 22050;
    // Chunk id, size 3 and "abc" take 11 bytes; the zero after "abc" is the pad byte, making 12.
    stereo.before = QByteArray("LIST\x03\x00\x00\x00" "abc\x00", 12);
    // The frames are (10, -20) and (30, -40): the end samples come from the first channel, but the
    // peak of 40 comes from the second.
    stereo.samples = samples16({10, -20, 30, -40});
    const std::optional<WavInfo> pair = ReadWav(stereo.bytes());
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->frames, 2);
    EXPECT_EQ(pair->peak, 40);
    EXPECT_EQ(pair->firstSample, 10);
    EXPECT_EQ(pair->lastSample, 30);
}

TEST(ReadWav, RefusesFilesWhoseFieldsDisagree)
{
    struct Case {
        const char* what;
        void (*spoil)(WavFixture&);
    };
    const Case cases[] = {
        {"float samples", [](WavFixture& w) { w.format = 3; }},
        {"8-bit samples", [](WavFixture& w) { w.bits = 8; }},
        {"no channels", [](WavFixture& w) { w.channels = 0; }},
        {"no rate", [](WavFixture& w) { w.rate = 0; }},
        {"byte rate off", [](WavFixture& w) { w.byteRateError = 2; }},
        {"block align off", [](WavFixture& w) { w.blockAlignError = 2; }},
        {"half a frame", [](WavFixture& w) { w.samples = QByteArray(3, '\0'); }},
        {"data past the end", [](WavFixture& w) { w.dataSizeError = 2; }},
        {"riff size off", [](WavFixture& w) { w.riffSizeError = -2; }},
        {"no data chunk", [](WavFixture& w) { w.withData = false; }},
    };
    WavFixture two;
    two.samples = samples16({1, 2});
    for (const Case& c : cases) {
        // Each case spoils a fresh copy of the good two-sample file, so only its own field
        // disagrees.
        WavFixture spoiled = two;
        c.spoil(spoiled);
        QString error;
        EXPECT_FALSE(ReadWav(spoiled.bytes(), &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }

    const QByteArray good = two.bytes();
    EXPECT_TRUE(ReadWav(good));
    // Every proper prefix, from empty up to one byte short, must be refused.
    for (qsizetype cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(ReadWav(good.first(cut))) << "cut at " << cut;
    QByteArray notWave = good;
    // Bytes 8 to 11 hold the form type "WAVE".
    notWave.replace(8, 4, "AVI ");
    EXPECT_FALSE(ReadWav(notWave));
}

} // namespace
