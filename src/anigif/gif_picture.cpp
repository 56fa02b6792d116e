/*
 * Makes a picture with Qt's GIF reader and keeps the bytes only when that reader succeeds.
 */
#include "anigif/gif_picture.h"

GifPicture GifPicture::PictureFromBytes(const QByteArray& bytes)
{
    GifPicture picture;
    picture.m_image = QImage::fromData(bytes, "GIF");
    if (!picture.m_image.isNull())
        picture.m_bytes = bytes;
    return picture;
}
