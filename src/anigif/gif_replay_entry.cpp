/*
 * Runs GIF bytes through loading, decoding of every frame, composition of each frame in order, a
 * mirrored composition and an export of the last frame. Every composed picture is folded into one
 * checksum: the running value times 1000003 plus a hash of the shown rectangle's pixels, so frame
 * order changes the result.
 */
#include "anigif/gif_replay_entry.h"

#include "anigif/gif_animation.h"

#include <cstring>

namespace {

quint64 pictureChecksum(const GifAnimation& animation)
{
    const GifAnimation::Rect rect = animation.shownRect();
    quint64 sum = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x)
            sum = sum * 31 + animation.pixel(x, y);
    }
    return sum;
}

// A frame with no pixels exports as empty and counts as a round trip; otherwise the export must
// load as exactly one frame whose stored indices match byte for byte.
bool exportRoundTrips(const GifAnimation& animation, int k)
{
    const QByteArray exported = animation.GetFramePicture(k);
    const GifFrameRecord& frame = animation.frame(k);
    if (exported.isEmpty())
        return frame.Width <= 0 || frame.Height <= 0;
    GifAnimation reread;
    if (reread.load(exported, false) != 1)
        return false;
    const FrameView original = animation.store().frame(k);
    const FrameView copy = reread.store().frame(1);
    if (original.isEmpty() || copy.width != original.width || copy.height != original.height)
        return false;
    return std::memcmp(copy.pixels, original.pixels, static_cast<size_t>(copy.width) * copy.height) == 0;
}

} // namespace

GifReplayReport replayGifBytes(QByteArrayView bytes)
{
    GifReplayReport report;
    GifAnimation animation;
    report.frames = animation.load(bytes.toByteArray(), true);
    // No frames means the report keeps its zero fields and exportRoundTrips stays true.
    if (report.frames == 0)
        return report;
    animation.buildRemainingFrames();
    report.width = animation.ExtentWidth();
    report.height = animation.ExtentHeight();
    report.loopCount = animation.LoopCount();
    for (int k = 1; k <= report.frames; ++k) {
        animation.showFrame(k);
        report.checksum = report.checksum * 1000003 + pictureChecksum(animation);
    }
    animation.setMirrorStyle(GifAnimation::MirrorLeftRight | GifAnimation::MirrorUpsideDown);
    animation.showFrame(1);
    report.checksum = report.checksum * 1000003 + pictureChecksum(animation);
    report.exportRoundTrips = exportRoundTrips(animation, report.frames);
    return report;
}
