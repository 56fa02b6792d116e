#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

// The image format a picture's first bytes announce, as the image readers
// name it ("gif", "jpeg", "png", "bmp"); empty for anything else.
QByteArray PictureFormat(const QByteArray& head);

// Decodes a compiled-in picture (":/..."). Their names carry no suffix, so the
// format is read from the picture's first bytes and named to the reader:
// otherwise the reader loads every image plug-in only to ask it whether it
// knows the file. Null when there is no such picture or it does not decode.
QPixmap DecodePicture(const QString& source);

// The same, as an image: safe on any thread, where a pixmap is not.
QImage DecodeImage(const QString& source);
