/*
 * Parses a GIF's bytes, decodes each frame's LZW data into the frame store and, when frames build
 * on one another, composes the frame shown onto a canvas. load parses and runs the first pass.
 * With deferral only frame 1 is decoded and buildRemainingFrames must follow; m_source keeps the
 * file bytes until finishBuild drops them. Frames are decoded upright and then flipped, together
 * with their records, to the mirror style. showFrame carries out the previous frame's disposal
 * before drawing the next, and pixel, colorShownFrame and shownRect read what it left.
 */
#include "anigif/gif_animation.h"

#include "anigif/gif_frame_writer.h"
#include "anigif/gif_limits.h"

#include <algorithm>
#include <new>

namespace {

// The image descriptor is the 0x2C byte plus nine more, and its packed field is the last of them.
constexpr qint64 DescriptorSize = 10;
constexpr qint64 DescriptorPacked = 9;
constexpr quint8 LocalTableFlag = 0x80;
constexpr quint8 InterlaceFlag = 0x40;
constexpr qint64 ArgbBytes = 4;

} // namespace

int GifAnimation::load(const QByteArray& GifBytes, bool deferRemaining)
{
    clear();
    if (GifBytes.isEmpty())
        return 0;
    try {
        GifStreamParser parser(GifBytes);
        m_parsedFrameCount = parser.ParseGIF(m_stream);
        if (m_parsedFrameCount > 0) {
            // The bytes are kept only after a parse that found frames; buildFrame slices each
            // frame's data out of this copy.
            m_source = GifBytes;
            if (buildFirstPass(deferRemaining))
                return frameCount();
        }
    } catch (const std::bad_alloc&) {
    }
    // Every failure, including an allocation failure inside the parse, ends with nothing loaded.
    clear();
    return 0;
}

bool GifAnimation::buildFirstPass(bool deferRemaining)
{
    const std::vector<GifFrameRecord>& frames = m_stream.frames;
    const qint64 extentWidth = m_stream.ExtentWidth;
    const qint64 extentHeight = m_stream.ExtentHeight;
    // Nothing to show, or more than the control will hold.
    if (extentWidth <= 0 || extentHeight <= 0 || extentWidth > GifLimits::MaxExtent
        || extentHeight > GifLimits::MaxExtent)
        return false;

    bool anyTransparency = false;
    bool allRestore = true;
    bool mask = false;
    for (const GifFrameRecord& frame : frames) {
        anyTransparency = anyTransparency || frame.HasTransparency;
        if (frame.Disposal != DisposalRestoreBackground)
            allRestore = false;
        if (frame.Disposal == DisposalRestoreBackground || frame.Disposal == DisposalRestorePrevious)
            mask = true;
    }
    const GifFrameRecord& first = frames.front();
    if (frames.size() == 1 || allRestore) {
        // One frame, or every frame wiped after it is shown: each is drawn alone.
        m_hasCanvas = false;
    } else {
        m_hasCanvas = true;
        // With no restores, the mask is still needed when frame 1 has transparency, or when any
        // frame has it and frame 1 is not the size of the screen.
        if (!mask)
            mask = first.HasTransparency
                || (anyTransparency && (first.Height != extentHeight || first.Width != extentWidth));
    }

    // A 500 x 400 screen needs 800000 canvas bytes, which are counted against MaxPixelBytes
    // together with one byte per frame pixel.
    const qint64 canvasBytes = m_hasCanvas ? extentWidth * extentHeight * ArgbBytes : 0;
    if (FrameStore::bytesFor(frames) + canvasBytes > GifLimits::MaxPixelBytes)
        return false;
    if (m_hasCanvas && !m_canvas.create(static_cast<int>(extentWidth), static_cast<int>(extentHeight), mask))
        return false;
    if (!m_store.create(frames))
        return false;

    // The result is not checked, so a frame the decoder rejects does not stop the load.
    buildFrame(1);
    if (deferRemaining && frames.size() > 1) {
        // Frame 1 is shown before the rest exist; it takes the mirror style now.
        MirrorStrip(0, true, false);
        // The flag makes the next MirrorStrip skip frame 1; that call is the one in finishBuild,
        // which runs after the remaining frames are built.
        m_firstFrameMirrored = true;
        m_pending = true;
        return true;
    }
    // Without deferral the whole build runs now, and finishBuild flips every frame, frame 1
    // included.
    m_pending = true;
    return buildRemainingFrames();
}

bool GifAnimation::buildRemainingFrames()
{
    // False when no build is pending, for example after it has already run or after clear.
    if (!m_pending)
        return false;
    // Runs from the control's timer: frames memory cannot be found for stay
    // blank, like frames the decoder rejects.
    try {
        for (int k = 2; k <= frameCount(); ++k)
            buildFrame(k);
    } catch (const std::bad_alloc&) {
    }
    // Reached even after an allocation failure, so the pending build always ends and the frames
    // built so far are mirrored.
    finishBuild();
    return true;
}

void GifAnimation::finishBuild()
{
    m_pending = false;
    // The file bytes are dropped once decoding is over. The call below passes style 0 while
    // m_mirrorStyle is still set, so its change bits equal m_mirrorStyle, which is exactly the
    // flip that takes upright frames to the current style.
    m_source = QByteArray();
    // The frames were built upright; they take the mirror style now.
    MirrorStrip(0, false, false);
}

bool GifAnimation::buildFrame(int k)
{
    const GifFrameRecord& frame = this->frame(k);
    const ImageSpan& span = m_stream.ImageSpans[static_cast<size_t>(k - 1)];
    if (frame.Width <= 0 || frame.Height <= 0)
        return true;
    quint8* target = m_store.pixels(k);
    // The span must lie wholly inside m_source, and testing Start against size minus Length avoids
    // adding two qint64 values. It must also be longer than the descriptor, so that the packed
    // byte at 9 exists.
    if (target == nullptr || span.Start < 0 || span.Length <= DescriptorSize
        || span.Start > m_source.size() - span.Length)
        return false;
    const QByteArrayView bytes = QByteArrayView(m_source).sliced(span.Start, span.Length);
    const auto packed = static_cast<quint8>(bytes[DescriptorPacked]);
    qint64 dataOffset = DescriptorSize;
    // The data starts after the local colour table when one is present. A size field of 7 adds 3
    // << 8 = 768 bytes, three per colour for 256 colours, so the data starts at 778.
    if (packed & LocalTableFlag)
        dataOffset += qint64(3) << ((packed & 0x07) + 1);
    // A frame the decoder cannot take stays index 0 in the store.
    if (dataOffset >= span.Length)
        return false;
    // The decoder writes Width x Height indices into the frame's block with a row stride of Width,
    // given the descriptor's interlace flag.
    const LzwDecoder::Result result =
        m_decoder.decode(bytes.sliced(dataOffset), frame.Width, frame.Height, (packed & InterlaceFlag) != 0,
                         target, frame.Width);
    // Any result other than Invalid counts as a built frame.
    return result != LzwDecoder::Result::Invalid;
}

void GifAnimation::clear()
{
    // m_parsedFrameCount is left as it is, so a failed build still reports what the parse found.
    m_stream = GifStream{};
    m_store.release();
    m_canvas.release();
    m_source = QByteArray();
    m_hasCanvas = false;
    m_pending = false;
    m_firstFrameMirrored = false;
    m_shown = 0;
    m_disposalDue = 0;
    std::vector<quint32>().swap(m_restoreBackup);
}

const GifPalette& GifAnimation::palette(int k) const
{
    static const GifPalette none;
    // A PaletteIndex past the parsed tables, or a negative one (which becomes a huge size_t), gets
    // the empty table, whose entries are all black.
    const size_t index = static_cast<size_t>(frame(k).PaletteIndex);
    return index < m_stream.Palettes.size() ? m_stream.Palettes[index] : none;
}

void GifAnimation::MirrorStrip(int style, bool firstOnly, bool withCanvas)
{
    // When frame 1 was mirrored ahead of the rest, this call starts at frame 2 and clears the
    // flag, even when it then returns early because the style is unchanged.
    int firstFrame = 1;
    if (m_firstFrameMirrored) {
        m_firstFrameMirrored = false;
        firstFrame = 2;
    }
    if (m_mirrorStyle == style)
        return;
    // XOR keeps only the bits that differ, so only the axes whose style changes are flipped: going
    // from 1 to 3 flips upside down alone.
    const int change = m_mirrorStyle ^ style;
    const bool leftRight = change & MirrorLeftRight;
    const bool upsideDown = change & MirrorUpsideDown;
    const int lastFrame = firstOnly ? std::min(1, frameCount()) : frameCount();
    for (int k = firstFrame; k <= lastFrame; ++k) {
        GifFrameRecord& frame = m_stream.frames[static_cast<size_t>(k - 1)];
        if (leftRight) {
            // The frame's place is mirrored across the logical screen. On a 100-wide screen, a
            // 30-wide frame at Left 10 moves to Left 60.
            frame.Left = m_stream.ExtentWidth - (frame.Left + frame.Width);
            m_store.flipLeftRight(k);
        }
        if (upsideDown) {
            frame.Top = m_stream.ExtentHeight - (frame.Top + frame.Height);
            m_store.flipUpsideDown(k);
        }
    }
    if (withCanvas && m_hasCanvas)
        m_canvas.flip(leftRight, upsideDown);
}

void GifAnimation::setMirrorStyle(int style)
{
    if (style == m_mirrorStyle)
        return;
    // With nothing loaded only the style is stored; a later load's finishBuild mirrors to it.
    if (frameCount() == 0) {
        m_mirrorStyle = style;
        return;
    }
    // The pending disposal is carried out in the old orientation. showFrame(0) then drops the
    // disposal state and the backup taken in that orientation. The canvas is flipped with the
    // frames, and the same frame is shown again in the new style.
    applyDisposalAfter();
    const int shown = m_shown;
    showFrame(0);
    MirrorStrip(style, false, true);
    m_mirrorStyle = style;
    showFrame(shown);
}

void GifAnimation::applyDisposalAfter()
{
    // Nothing is due after frames with disposal 0 or 1, after showFrame(0), or without a canvas,
    // because showFrame sets m_disposalDue only when a canvas exists.
    if (m_disposalDue == 0)
        return;
    const GifFrameRecord& frame = this->frame(m_disposalDue);
    // Disposal 2 clears the frame's rectangle to the canvas's empty value. Disposal 3 pastes back
    // the pixels saved before the frame was drawn; pasteRect ignores a backup whose size does not
    // match, such as the empty one from a failed copy.
    if (frame.Disposal == DisposalRestoreBackground)
        m_canvas.fillRect(frame.Left, frame.Top, frame.Width, frame.Height, m_canvas.empty());
    else if (frame.Disposal == DisposalRestorePrevious)
        m_canvas.pasteRect(frame.Left, frame.Top, frame.Width, frame.Height, m_restoreBackup);
    m_disposalDue = 0;
    std::vector<quint32>().swap(m_restoreBackup);
}

void GifAnimation::showFrame(int k)
{
    // Any k outside 1..N, 0 included, shows nothing and drops the pending disposal without
    // carrying it out.
    if (k < 1 || k > frameCount()) {
        m_shown = 0;
        m_disposalDue = 0;
        std::vector<quint32>().swap(m_restoreBackup);
        return;
    }
    m_shown = k;
    // Frames drawn alone are coloured when they are drawn.
    if (!m_hasCanvas)
        return;
    const GifFrameRecord& frame = this->frame(k);
    // The previous frame's disposal comes first. This frame's disposal-3 backup is then copied
    // before the frame is drawn, so it holds the canvas as it was underneath.
    applyDisposalAfter();
    // Frame 1 starts the animation over.
    if (k == 1)
        m_canvas.fillRect(0, 0, m_canvas.width(), m_canvas.height(), m_canvas.empty());
    if (frame.Disposal == DisposalRestorePrevious)
        m_restoreBackup = restoreBackup(frame);
    if (frame.Disposal == DisposalRestoreBackground || frame.Disposal == DisposalRestorePrevious)
        m_disposalDue = k;
    // The colours are built once per frame as a 256-entry table rather than looked up per pixel.
    m_canvas.drawFrame(m_store.frame(k), frame, frameColors(palette(k), frame));
}

std::vector<quint32> GifAnimation::restoreBackup(const GifFrameRecord& frame) const
{
    // Without the memory for it the frame's restore is skipped.
    try {
        return m_canvas.copyRect(frame.Left, frame.Top, frame.Width, frame.Height);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

GifAnimation::Rect GifAnimation::shownRect() const
{
    if (m_shown == 0)
        return {};
    if (m_hasCanvas)
        return {0, 0, m_stream.ExtentWidth, m_stream.ExtentHeight};
    const GifFrameRecord& frame = this->frame(m_shown);
    return {frame.Left, frame.Top, frame.Width, frame.Height};
}

void GifAnimation::colorShownFrame(quint32* target, qsizetype stride) const
{
    if (m_hasCanvas || m_shown == 0)
        return;
    const GifFrameRecord& frame = this->frame(m_shown);
    const FrameView pixels = m_store.frame(m_shown);
    // A frame whose block does not match its record, such as one with no pixels, is not drawn.
    if (pixels.isEmpty() || pixels.width != frame.Width || pixels.height != frame.Height)
        return;
    const FrameColors colors = frameColors(palette(m_shown), frame);
    for (int y = 0; y < pixels.height; ++y) {
        const quint8* source = pixels.row(y);
        quint32* row = target + static_cast<qsizetype>(y) * stride;
        for (int x = 0; x < pixels.width; ++x)
            row[x] = colors[source[x]];
    }
}

quint32 GifAnimation::pixel(int x, int y) const
{
    const Rect shown = shownRect();
    // Comparing x - shown.x against the width keeps the test right for any origin. When nothing is
    // shown the rectangle is 0 x 0, so every point is transparent.
    if (x < shown.x || y < shown.y || x - shown.x >= shown.width || y - shown.y >= shown.height)
        return GifCanvas::Transparent;
    if (m_hasCanvas)
        return m_canvas.pixel(x, y);
    const GifFrameRecord& frame = this->frame(m_shown);
    const FrameView pixels = m_store.frame(m_shown);
    if (pixels.width != frame.Width || pixels.height != frame.Height)
        return GifCanvas::Transparent;
    // Screen coordinates become the frame's own column and row: for a frame at Left 10, Top 5,
    // screen pixel 12, 7 reads row 2, column 2.
    return frameColor(palette(m_shown), frame, pixels.row(y - shown.y)[x - shown.x]);
}

QByteArray GifAnimation::GetFramePicture(int k) const
{
    if (k < 1 || k > frameCount())
        return {};
    try {
        return GifFrameWriter::GetFramePicture(m_store.frame(k), frame(k), palette(k));
    } catch (const std::bad_alloc&) {
        return {};
    }
}
