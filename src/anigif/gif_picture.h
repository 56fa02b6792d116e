#pragma once

#include <QByteArray>
#include <QImage>

// A picture object as `AnimatedGIF` takes and gives it: a GIF file together
// with the picture Qt's own GIF reader makes of it. A null picture is
// "nothing".
class GifPicture {
public:
    GifPicture() = default;

    // Nothing when Qt's reader cannot make a picture of the bytes.
    static GifPicture PictureFromBytes(const QByteArray& bytes);

    bool isNull() const { return m_image.isNull(); }
    const QByteArray& gifBytes() const { return m_bytes; }
    const QImage& image() const { return m_image; }

private:
    QByteArray m_bytes;
    QImage m_image;
};
