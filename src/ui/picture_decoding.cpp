#include "ui/picture_decoding.h"

#include <QFile>
#include <QImageReader>

#include <utility>

namespace {

struct Signature {
    QByteArrayView magic;
    const char* format;
};

// The longest signature below.
constexpr qint64 HeadSize = 8;

} // namespace

QByteArray PictureFormat(const QByteArray& head)
{
    static constexpr Signature Signatures[] = {
        {"GIF87a", "gif"},
        {"GIF89a", "gif"},
        {"\xFF\xD8\xFF", "jpeg"},
        {"\x89PNG\r\n\x1A\n", "png"},
        {"BM", "bmp"},
    };
    for (const Signature& signature : Signatures) {
        if (head.startsWith(signature.magic))
            return signature.format;
    }
    return {};
}

namespace {

// Reads with the format named when the first bytes tell it: the reader then
// takes the one plug-in of that format, or its own reader of PNG and BMP, and
// loads no other. A picture of a format not known here is left to its guess.
template <typename Read>
auto ReadPicture(const QString& source, Read read) -> decltype(read(std::declval<QImageReader&>()))
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray format = PictureFormat(file.peek(HeadSize));
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    return read(reader);
}

} // namespace

QPixmap DecodePicture(const QString& source)
{
    return ReadPicture(source, [](QImageReader& reader) { return QPixmap::fromImageReader(&reader); });
}

QImage DecodeImage(const QString& source)
{
    return ReadPicture(source, [](QImageReader& reader) { return reader.read(); });
}
