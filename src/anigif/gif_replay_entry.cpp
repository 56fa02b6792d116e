#include "anigif/gif_replay_entry.h"

#include "anigif/gif_animation.h"

#include <cstring>

namespace {

quint64 pictureChecksum(const GifAnimation& animation)
{
    const GifCanvas& picture = animation.picture();
    const GifAnimation::Rect rect = animation.shownRect();
    quint64 sum = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x)
            sum = sum * 31 + picture.pixel(x, y);
    }
    return sum;
}

bool exportRoundTrips(const GifAnimation& animation, int k)
{
    const QByteArray exported = animation.GetFramePicture(k);
    const GifFrameRecord& frame = animation.frame(k);
    if (exported.isEmpty())
        return frame.Width <= 0 || frame.Height <= 0;
    GifAnimation reread;
    if (reread.load(exported, false) != 1)
        return false;
    const FrameStrip& original = animation.strip();
    const FrameStrip& copy = reread.strip();
    if (copy.width() != frame.Width || copy.height() != frame.Height)
        return false;
    for (int y = 0; y < frame.Height; ++y) {
        if (std::memcmp(copy.row(y), original.row(y) + frame.StripX, static_cast<size_t>(frame.Width)) != 0)
            return false;
    }
    return true;
}

} // namespace

GifReplayReport replayGifBytes(QByteArrayView bytes)
{
    GifReplayReport report;
    GifAnimation animation;
    report.frames = animation.load(bytes.toByteArray(), true);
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
