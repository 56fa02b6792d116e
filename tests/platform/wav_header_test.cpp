/*
 * Checks ReadWavFormat, which reads a WAV file from a QIODevice and returns a WavFormat only for
 * files it accepts as playable. The files are built from RIFF pieces with the wav_bytes helpers,
 * so each case can vary one chunk or field. Good files of several sample kinds must parse. Every
 * malformed or merely truncated file must give an empty optional, while an oversized RIFF size
 * field alone is tolerated.
 */
#include "platform/wav_header.h"
#include "doubles/wav_bytes.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Takes the bytes by value, so the QBuffer reads a copy that lives until the call returns.
std::optional<WavFormat> FormatOf(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadWavFormat(buffer);
}

QByteArray Fmt(const WavFields& fields)
{
    return WavChunk("fmt ", FmtBody(fields));
}

const QByteArray Samples = ToneSamples(10); // 220 frames of 2 bytes

TEST(ReadWavFormat, ReadsThePlayableKinds)
{
    struct Case {
        const char* name;
        QByteArray file;
        WavFormat format;
    };
    // Fields in order: format tag, channels, sample rate, byte rate, block size, bits. Each byte
    // rate is the rate times the block size, for example 11025 × 2 = 22050.
    const WavFields stereo8{1, 2, 11025, 22050, 2, 8};
    const WavFields float32{3, 1, 48000, 192000, 4, 32};
    const WavFields pcm24{1, 2, 44100, 264600, 6, 24};
    // Expected formats hold tag, channels, rate, bits and the data size in bytes, such as 440 for
    // the 220 two-byte frames of ToneWav(10). The LIST chunk has a seven-byte body, an odd size
    // the chunk walk must cope with. The 18-byte fmt carries two bytes past the basic 16, and a
    // chunk after the data is allowed.
    const Case cases[] = {
        {"16-bit mono", ToneWav(10), {1, 1, 22050, 16, 440}},
        {"8-bit stereo after an odd-sized list chunk",
         RiffWave({WavChunk("LIST", "INFOabc"), Fmt(stereo8), WavChunk("data", QByteArray(8, '\x80'))}),
         {1, 2, 11025, 8, 8}},
        {"32-bit float with an 18-byte fmt", RiffWave({WavChunk("fmt ", FmtBody(float32) + QByteArray(2, '\0')),
                                                       WavChunk("data", QByteArray(16, '\0'))}),
         {3, 1, 48000, 32, 16}},
        {"24-bit stereo, a chunk after the data", RiffWave({Fmt(pcm24), WavChunk("data", QByteArray(12, '\0')),
                                                            WavChunk("cue ", QByteArray(4, '\0'))}),
         {1, 2, 44100, 24, 12}},
    };
    for (const Case& c : cases) {
        const std::optional<WavFormat> format = FormatOf(c.file);
        ASSERT_TRUE(format.has_value()) << c.name;
        EXPECT_EQ(*format, c.format) << c.name;
    }
}

TEST(ReadWavFormat, RefusesWhatADecoderShouldNotSee)
{
    // Builds a file whose fmt differs from the default WavFields in the fields the lambda changes,
    // with valid sample data after it.
    auto withFields = [](auto change) {
        WavFields fields;
        change(fields);
        return RiffWave({Fmt(fields), WavChunk("data", Samples)});
    };
    const QByteArray good = ToneWav(10);
    QByteArray hugeRiff = good;
    // Bytes 4 to 7 hold the RIFF size field, overwritten here with the largest value; it is
    // checked at the end of the test.
    hugeRiff.replace(4, 4, LittleEndian32(0xFFFFFFFFu));
    struct Case {
        const char* name;
        QByteArray file;
    };
    // Each case breaks one rule. Some break the structure: the riff kind, chunk order or count, or
    // a fmt cut to 14 bytes. Some use a refused sample kind, such as tags 2 and 0xFFFE or 16-bit
    // float. Some make the block size or byte rate disagree with the other fields. The rest have
    // data that is empty, not whole frames, or declared longer than the file. "no sample rate"
    // clears the byte rate too, so the zero rate is the only thing wrong. A LIST chunk claiming
    // 0xFFFFFFF0 bytes must be refused rather than stepped over.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"text", "This is not a sound file, only some text that is long enough."},
        {"only the riff header", good.left(12)},
        {"another riff kind", QByteArray(good).replace(8, 4, "AVI ")},
        {"no data chunk", RiffWave({Fmt(WavFields{})})},
        {"no fmt chunk", RiffWave({WavChunk("data", Samples)})},
        {"data before fmt", RiffWave({WavChunk("data", Samples), Fmt(WavFields{})})},
        {"two fmt chunks", RiffWave({Fmt(WavFields{}), Fmt(WavFields{}), WavChunk("data", Samples)})},
        {"short fmt", RiffWave({WavChunk("fmt ", FmtBody(WavFields{}).left(14)), WavChunk("data", Samples)})},
        {"compressed", withFields([](WavFields& f) { f.formatTag = 2; })},
        {"extensible", withFields([](WavFields& f) { f.formatTag = 0xFFFE; })},
        {"no channels", withFields([](WavFields& f) { f.channels = 0; })},
        {"twelve-bit samples", withFields([](WavFields& f) { f.bitsPerSample = 12; })},
        {"16-bit float", withFields([](WavFields& f) { f.formatTag = 3; })},
        {"no sample rate", withFields([](WavFields& f) { f.sampleRate = 0, f.byteRate = 0; })},
        {"block size disagrees", withFields([](WavFields& f) { f.blockAlign = 4; })},
        {"byte rate disagrees", withFields([](WavFields& f) { f.byteRate = 22050; })},
        {"empty data", RiffWave({Fmt(WavFields{}), WavChunk("data", QByteArray())})},
        {"half a frame of data", RiffWave({Fmt(WavFields{}), WavChunk("data", Samples + 'x')})},
        {"data longer than the file",
         RiffWave({Fmt(WavFields{}), WavChunk("data", Samples, Samples.size() + 2)})},
        {"chunk size near 4 GiB",
         RiffWave({WavChunk("LIST", "INFO", 0xFFFFFFF0), Fmt(WavFields{}), WavChunk("data", Samples)})},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(FormatOf(c.file).has_value()) << c.name;
    // The riff size is not needed to find the chunks.
    EXPECT_TRUE(FormatOf(hugeRiff).has_value());
}

TEST(ReadWavFormat, EveryCutOfAGoodFileIsRefused)
{
    const QByteArray good = ToneWav(10);
    // Every prefix shorter than the file, from empty upward, must be refused; ASSERT stops at the
    // first size that parses and prints it.
    for (qsizetype size = 0; size < good.size(); ++size)
        ASSERT_FALSE(FormatOf(good.left(size)).has_value()) << size;
    EXPECT_TRUE(FormatOf(good).has_value());
}

} // namespace
