#pragma once

#include "anigif/frame_store.h"
#include "anigif/gif_canvas.h"
#include "anigif/gif_stream_parser.h"
#include "anigif/lzw_decoder.h"

#include <QByteArray>

#include <vector>

// A loaded GIF without any widget: the parsed frame table, every frame
// decoded once into the frame store, and the composition of the frame shown
// now. The control draws what this holds; the fuzz entry point and the
// replay tool drive it alone.
class GifAnimation {
public:
    enum MirrorBits { MirrorLeftRight = 1, MirrorUpsideDown = 2 };

    // The parse and the first pass of the frame builder. With
    // `deferRemaining` and more than one frame only frame 1 is built and
    // `buildRemainingFrames` must follow. Returns the frame count; 0 means
    // nothing is loaded (no GIF, over the size bounds, or out of memory).
    int load(const QByteArray& GifBytes, bool deferRemaining);
    // The second pass: frames 2..N, then mirroring to `MirrorStyle`.
    bool buildRemainingFrames();
    bool framesPending() const { return m_pending; }
    // Releases everything built for the current GIF; `MirrorStyle` stays.
    void clear();

    // Frame count of the last parse, even when the build then failed.
    int parsedFrameCount() const { return m_parsedFrameCount; }
    int frameCount() const { return static_cast<int>(m_stream.frames.size()); }
    // Frames are numbered from 1.
    const GifFrameRecord& frame(int k) const { return m_stream.frames[static_cast<size_t>(k - 1)]; }
    const GifPalette& palette(int k) const;
    qint32 ExtentWidth() const { return m_stream.ExtentWidth; }
    qint32 ExtentHeight() const { return m_stream.ExtentHeight; }
    qint32 LoopCount() const { return m_stream.LoopCount; }
    bool hasCanvas() const { return m_hasCanvas; }
    bool hasMask() const { return m_hasCanvas && m_canvas.hasMask(); }
    const FrameStore& store() const { return m_store; }

    int MirrorStyle() const { return m_mirrorStyle; }
    // Flips the frames first..last (all, or frame 1 alone) and, when asked,
    // the canvas from `MirrorStyle` to `style`. The caller stores the style.
    void MirrorStrip(int style, bool firstOnly, bool withCanvas);
    // The `Mirrored` change: flips what is built and shows the same frame
    // again in the new style.
    void setMirrorStyle(int style);

    // Composes frame k (1..N) for display; 0 shows nothing. Frame 1 starts
    // the composition afresh; the disposal of a frame is carried out just
    // before the next frame is composed, so the picture shows every frame
    // as it was drawn.
    void showFrame(int k);
    int shownFrame() const { return m_shown; }

    // What to draw: the part of the logical screen shown, and its pixels
    // (ARGB32 premultiplied, transparent = 0). With a canvas they are the
    // canvas, ExtentWidth x ExtentHeight; a GIF drawn frame by frame keeps
    // only its indices, and the frame shown is coloured when it is drawn.
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    Rect shownRect() const;
    const GifCanvas& canvas() const { return m_canvas; }
    // The frame shown, without a canvas, as shownRect() width x height
    // pixels into rows `stride` values apart.
    void colorShownFrame(quint32* target, qsizetype stride) const;
    // The pixel shown at x, y of the logical screen: transparent where
    // nothing is shown.
    quint32 pixel(int x, int y) const;

    // Frame k as a one-frame GIF file, as it lies in the store; empty when
    // memory runs out.
    QByteArray GetFramePicture(int k) const;

private:
    bool buildFirstPass(bool deferRemaining);
    bool buildFrame(int k);
    void finishBuild();
    void applyDisposalAfter();
    std::vector<quint32> restoreBackup(const GifFrameRecord& frame) const;

    GifStream m_stream;
    FrameStore m_store;
    // Only for GIFs whose frames build on each other.
    GifCanvas m_canvas;
    LzwDecoder m_decoder;
    QByteArray m_source;
    int m_parsedFrameCount = 0;
    bool m_hasCanvas = false;
    bool m_pending = false;
    int m_mirrorStyle = 0;
    bool m_firstFrameMirrored = false;
    int m_shown = 0;
    // The frame whose disposal 2 or 3 is still to be carried out, and what
    // a disposal 3 puts back.
    int m_disposalDue = 0;
    std::vector<quint32> m_restoreBackup;
};
