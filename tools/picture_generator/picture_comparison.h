#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

// Committed pictures are compared with freshly drawn ones by what a viewer
// sees, not by their bytes: an update of the font rasteriser moves glyph edge
// pixels by a few levels (8 at most so far), and a GIF colour table rebuilt
// around them shifts nearby colours a little further (up to about 24). A
// redrawn shape, a moved glyph or a wrong colour differs by far more, so a
// picture passes when no channel of any pixel differs by more than
// MaxChannelDifference and no more than MaxDifferingShare of its pixels (over
// all frames) differ at all. Drift has touched well under 1% of any picture.
inline constexpr int MaxChannelDifference = 32;
inline constexpr double MaxDifferingShare = 0.02;

struct DecodedFrame {
    // The whole logical screen as shown after this frame, premultiplied so
    // that every fully transparent pixel reads the same.
    QImage image;
    int delayMs = 0;
};

struct DecodedPicture {
    std::vector<DecodedFrame> frames;
    int loopCount = 0;  // as QImageReader reports it
};

// Every frame of a picture file's contents, or nothing (with *error set) when
// the data is not a picture or a frame cannot be read.
std::optional<DecodedPicture> DecodePicture(const QByteArray& bytes, QString* error);

struct PictureDifference {
    QString mismatch;  // size, frame count, a delay or the loop count; empty when they agree
    qint64 pixels = 0;  // compared, over all frames
    qint64 differingPixels = 0;
    int largestDifference = 0;  // on any channel, 0..255

    bool identical() const { return mismatch.isEmpty() && differingPixels == 0; }
    bool withinTolerance() const;
};

PictureDifference ComparePictures(const DecodedPicture& committed, const DecodedPicture& drawn);
