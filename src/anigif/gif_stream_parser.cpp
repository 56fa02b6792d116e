/*
 * Walks a GIF's blocks once to build a frame table, the palettes, the extent the frames span and
 * the loop count, without decoding pixels. ReadByte, ReadWord and ReadColorTable set an
 * end-of-file flag instead of reading outside the bytes, and ParseGIF's loop stops on that flag
 * while keeping the frames already accepted. A graphic control extension fills a pending frame
 * record that readImage completes, appends and then resets, so each extension applies only to the
 * next image. Palette 0 is the global table, and each local table is appended with the frame
 * recording its index.
 */
#include "anigif/gif_stream_parser.h"

#include "anigif/gif_limits.h"

#include <algorithm>
#include <limits>

namespace {

constexpr quint8 IntroducerExtension = 0x21;
constexpr quint8 IntroducerImage = 0x2C;
constexpr quint8 LabelApplication = 0xFF;
constexpr quint8 LabelGraphicControl = 0xF9;
constexpr quint8 ColorTableFlag = 0x80;
constexpr quint8 ColorTableBits = 0x07;
constexpr qint64 ScreenPackedOffset = 10;
constexpr qint64 ScreenDescriptorEnd = 13;
// From the 0x21 of a graphic control extension to past its transparent index.
constexpr qint64 GraphicControlBodyEnd = 7;
constexpr int NetscapeLoopBlockSize = 3;

} // namespace

GifStreamParser::GifStreamParser(QByteArrayView GifBytes)
    : m_bytes(GifBytes)
{
}

quint8 GifStreamParser::ReadByte()
{
    // Once the flag is set, every later read gives 0, so callers can read several fields and test
    // the flag once.
    if (m_endOfFile || m_readPos >= m_bytes.size()) {
        m_endOfFile = true;
        return 0;
    }
    return static_cast<quint8>(m_bytes[m_readPos++]);
}

quint16 GifStreamParser::ReadWord()
{
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    if (m_endOfFile || m_bytes.size() - m_readPos < 2) {
        m_endOfFile = true;
        return 0;
    }
    const auto low = static_cast<quint8>(m_bytes[m_readPos]);
    const auto high = static_cast<quint8>(m_bytes[m_readPos + 1]);
    m_readPos += 2;
    return static_cast<quint16>(low | (high << 8));
}

QByteArray GifStreamParser::ReadBytes(qint64 count)
{
    if (count <= 0)
        return {};
    // Zero bytes make signature and name comparisons fail on a short file.
    if (m_readPos < 0 || m_bytes.size() - m_readPos < count)
        return QByteArray(count, '\0');
    const QByteArray bytes = m_bytes.sliced(m_readPos, count).toByteArray();
    m_readPos += count;
    return bytes;
}

void GifStreamParser::SkipSubBlocks()
{
    // Each sub-block is a length byte and that many bytes, and a zero length ends the chain; a
    // length running past the end stops the loop.
    while (!m_endOfFile && m_readPos < m_bytes.size()) {
        const auto length = static_cast<quint8>(m_bytes[m_readPos]);
        if (length == 0) {
            ++m_readPos;
            return;
        }
        m_readPos += length + 1;
    }
    // A chain without its terminator inside the file: whatever it belongs to
    // did not arrive whole.
    m_endOfFile = true;
}

void GifStreamParser::ReadColorTable(GifPalette& palette, int bits)
{
    const int count = 1 << bits;
    // At least one byte must follow a colour table.
    if (m_endOfFile || m_readPos + 3 * count >= m_bytes.size()) {
        m_endOfFile = true;
        return;
    }
    for (int i = 0; i < count; ++i) {
        const auto red = static_cast<quint8>(m_bytes[m_readPos]);
        const auto green = static_cast<quint8>(m_bytes[m_readPos + 1]);
        const auto blue = static_cast<quint8>(m_bytes[m_readPos + 2]);
        // Entries are packed as 0xRRGGBB: 255, 128, 0 gives 0xFF8000.
        palette.colors[i] = red * 65536u + green * 256u + blue;
        m_readPos += 3;
    }
    palette.colorCount = count;
}

int GifStreamParser::ParseGIF(GifStream& stream)
{
    // Resetting first means a rejected file leaves an empty stream, and the walk can run again
    // over the same bytes.
    stream = GifStream{};
    m_readPos = 0;
    m_endOfFile = false;

    // Lower-casing accepts the signature in any letter case.
    const QByteArray signature = ReadBytes(6).toLower();
    if (signature != "gif89a" && signature != "gif87a")
        return 0;

    // The logical screen's size and background play no part: the control's
    // size comes from the frames.
    m_readPos = ScreenPackedOffset;
    const quint8 screenPacked = ReadByte();
    m_readPos = ScreenDescriptorEnd;
    stream.Palettes.resize(1);
    if (!m_endOfFile && (screenPacked & ColorTableFlag)) {
        // The low three bits n give 2^(n+1) entries, so 7 means 256.
        ReadColorTable(stream.Palettes[0], (screenPacked & ColorTableBits) + 1);
        stream.hasGlobalColorTable = true;
    }

    GifFrameRecord current;
    while (!m_endOfFile) {
        // Kept so DataStart and the image span can point at the 0x21 or 0x2C that opened the
        // block.
        const qint64 introducerPos = m_readPos;
        const quint8 introducer = ReadByte();
        if (m_endOfFile)
            break;
        // Zero bytes between blocks are stepped over.
        if (introducer == 0x00)
            continue;
        if (introducer == IntroducerExtension) {
            const quint8 label = ReadByte();
            if (label == LabelApplication)
                readApplicationExtension(stream);
            else if (label == LabelGraphicControl)
                readGraphicControl(current, introducerPos, static_cast<int>(stream.frames.size()));
            else
                SkipSubBlocks();
            continue;
        }
        // Any other byte, such as the trailer, or reaching MaxFrames ends the walk with the frames
        // read so far.
        if (introducer != IntroducerImage || stream.frames.size() >= GifLimits::MaxFrames)
            break;
        const ImageResult result = readImage(stream, current, introducerPos);
        // An image with neither a local nor a global table rejects the whole file, including
        // frames already accepted.
        if (result == ImageResult::NoColorTable) {
            stream = GifStream{};
            return 0;
        }
        if (result == ImageResult::EndOfFile)
            break;
    }

    // Palettes read for a frame that never arrived whole are of no use.
    int lastPalette = 0;
    for (const GifFrameRecord& frame : stream.frames)
        lastPalette = std::max(lastPalette, frame.PaletteIndex);
    stream.Palettes.resize(lastPalette + 1);
    return static_cast<int>(stream.frames.size());
}

void GifStreamParser::readApplicationExtension(GifStream& stream)
{
    const quint8 blockSize = ReadByte();
    if (m_endOfFile)
        return;
    // Only an application block named NETSCAPE2.0, in any case, is examined for a loop count; its
    // sub-blocks are skipped afterwards.
    if (ReadBytes(blockSize).toUpper() == "NETSCAPE2.0") {
        const quint8 subBlockSize = ReadByte();
        if (m_endOfFile)
            return;
        // A three-byte sub-block holds an id byte and the 16-bit loop count. For any other size
        // the position steps back onto the length byte, so SkipSubBlocks walks it as part of the
        // chain.
        if (subBlockSize == NetscapeLoopBlockSize) {
            ++m_readPos; // the sub-block id
            const quint16 loops = ReadWord();
            if (m_endOfFile)
                return;
            stream.LoopCount = loops;
        } else {
            --m_readPos;
        }
    }
    SkipSubBlocks();
}

void GifStreamParser::readGraphicControl(GifFrameRecord& current, qint64 introducerPos, int frameCount)
{
    // Offsets are stored as qint32, so an extension beyond that range ends the walk.
    if (introducerPos > std::numeric_limits<qint32>::max()) {
        m_endOfFile = true;
        return;
    }
    // A later extension replaces one that no image has used yet.
    current = GifFrameRecord{};
    current.DataStart = static_cast<qint32>(introducerPos);
    ReadByte(); // block size
    const quint8 packed = ReadByte();
    // Bits 2 to 4 hold the disposal; values past restore-previous fall back to none.
    quint8 disposal = (packed >> 2) & 0x07;
    if (disposal > DisposalRestorePrevious)
        disposal = DisposalNone;
    // Nothing was shown yet that could be restored.
    if (disposal == DisposalRestorePrevious && frameCount == 0)
        disposal = DisposalNone;
    current.Disposal = disposal;
    // The delay is in hundredths of a second: 5 gives 50 ms.
    current.DelayMs = ReadWord() * 10;
    current.HasTransparency = packed & 0x01;
    // With transparency the next byte is the index; otherwise the position jumps to the fixed end
    // of the body, seven bytes past the introducer, before the terminator is walked.
    if (current.HasTransparency)
        current.TransparentIndex = ReadByte();
    else
        m_readPos = introducerPos + GraphicControlBodyEnd;
    SkipSubBlocks();
}

GifStreamParser::ImageResult GifStreamParser::readImage(GifStream& stream, GifFrameRecord& current,
                                                        qint64 introducerPos)
{
    if (introducerPos > std::numeric_limits<qint32>::max())
        return ImageResult::EndOfFile;
    ImageSpan span;
    span.Start = introducerPos;
    // A DataStart of 0 means no graphic control extension came before, so the frame's data starts
    // at its own descriptor.
    if (current.DataStart == 0)
        current.DataStart = static_cast<qint32>(introducerPos);

    current.Left = ReadWord();
    current.Top = ReadWord();
    current.Width = ReadWord();
    current.Height = ReadWord();
    const quint8 packed = ReadByte();
    if (m_endOfFile)
        return ImageResult::EndOfFile;
    if (packed & ColorTableFlag) {
        current.PaletteIndex = static_cast<qint32>(stream.Palettes.size());
        stream.Palettes.emplace_back();
        ReadColorTable(stream.Palettes.back(), (packed & ColorTableBits) + 1);
    } else if (!stream.hasGlobalColorTable) {
        return ImageResult::NoColorTable;
    }
    ReadByte(); // minimum code size, checked by the decoder
    // The data sub-blocks are skipped, not copied; the span records where they lie.
    SkipSubBlocks();
    if (m_endOfFile)
        return ImageResult::EndOfFile;

    // The span runs from the image descriptor through the data terminator.
    span.Length = m_readPos - span.Start;
    stream.frames.push_back(current);
    stream.ImageSpans.push_back(span);
    // The extent is the largest right and bottom edge over all frames: a frame at left 10 with
    // width 20 makes the width at least 30.
    stream.ExtentWidth = std::max(stream.ExtentWidth, current.Left + current.Width);
    stream.ExtentHeight = std::max(stream.ExtentHeight, current.Top + current.Height);
    // A frame without its own graphic control extension has no delay,
    // no transparency and disposal 0.
    current = GifFrameRecord{};
    return ImageResult::Accepted;
}
