/*
 * Decodes picture bytes into whole frames and compares a committed picture with a redrawn one.
 * DecodePicture reads every frame as premultiplied ARGB32 together with its delay. ComparePictures
 * checks structure first through Mismatch, and only when that agrees does it count differing
 * pixels and the largest channel gap over all frames, which withinTolerance then judges.
 */
#include "picture_comparison.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>

namespace {

int ChannelDifference(QRgb a, QRgb b)
{
    // Largest absolute gap over the four channels: (10,20,30,255) against (14,20,25,255) gives
    // max(4,0,5,0) = 5.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

QString SizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString Mismatch(const DecodedPicture& committed, const DecodedPicture& drawn)
{
    // The first difference wins, in this order: frame count, then each frame's size and delay,
    // then loop count. An empty result means they all agree.
    if (committed.frames.size() != drawn.frames.size())
        return QStringLiteral("%1 frames, drawn %2").arg(committed.frames.size()).arg(drawn.frames.size());
    for (size_t i = 0; i < committed.frames.size(); ++i) {
        const DecodedFrame& a = committed.frames[i];
        const DecodedFrame& b = drawn.frames[i];
        if (a.image.size() != b.image.size())
            return QStringLiteral("size %1, drawn %2").arg(SizeText(a.image.size()), SizeText(b.image.size()));
        if (a.delayMs != b.delayMs)
            return QStringLiteral("frame %1 shows %2 ms, drawn %3 ms").arg(i + 1).arg(a.delayMs).arg(b.delayMs);
    }
    if (committed.loopCount != drawn.loopCount)
        return QStringLiteral("loop count %1, drawn %2").arg(committed.loopCount).arg(drawn.loopCount);
    return {};
}

} // namespace

std::optional<DecodedPicture> DecodePicture(const QByteArray& bytes, QString* error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const int count = reader.imageCount();
    // error is written without a null check, so callers must pass a valid pointer.
    if (count <= 0) {
        *error = reader.errorString();
        return std::nullopt;
    }
    DecodedPicture picture;
    for (int i = 0; i < count; ++i) {
        QImage image;
        if (!reader.read(&image)) {
            *error = QStringLiteral("frame %1 of %2: %3").arg(i + 1).arg(count).arg(reader.errorString());
            return std::nullopt;
        }
        // Asked after reading: the delay of the frame just read.
        picture.frames.push_back({image.convertToFormat(QImage::Format_ARGB32_Premultiplied), reader.nextImageDelay()});
    }
    picture.loopCount = reader.loopCount();
    return picture;
}

bool PictureDifference::withinTolerance() const
{
    // With 10,000 pixels, 150 differing and a largest gap of 20, the picture passes (150 <= 200,
    // 20 <= 32); with 250 differing it fails.
    return mismatch.isEmpty() && largestDifference <= MaxChannelDifference &&
           static_cast<double>(differingPixels) <= MaxDifferingShare * static_cast<double>(pixels);
}

PictureDifference ComparePictures(const DecodedPicture& committed, const DecodedPicture& drawn)
{
    PictureDifference difference;
    difference.mismatch = Mismatch(committed, drawn);
    // Returns with pixels still 0, and withinTolerance then fails on the non-empty mismatch.
    if (!difference.mismatch.isEmpty())
        return difference;
    for (size_t i = 0; i < committed.frames.size(); ++i) {
        const QImage& a = committed.frames[i].image;
        const QImage& b = drawn.frames[i].image;
        for (int y = 0; y < a.height(); ++y) {
            // Reading scan lines as QRgb relies on the 32-bit format set in DecodePicture and on
            // the equal sizes that Mismatch confirmed.
            const QRgb* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const QRgb* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                if (lineA[x] == lineB[x])
                    continue;
                ++difference.differingPixels;
                difference.largestDifference =
                    std::max(difference.largestDifference, ChannelDifference(lineA[x], lineB[x]));
            }
        }
        // Widened before multiplying so the total over many frames cannot overflow int.
        difference.pixels += static_cast<qint64>(a.width()) * a.height();
    }
    return difference;
}
