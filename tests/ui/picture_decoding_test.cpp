/*
 * Checks that PictureFormat names each picture from its first bytes as Qt's QImageReader would and
 * that DecodePicture yields what QPixmap loads. It does this for every file compiled into the two
 * resource folders, for a table of byte heads that includes near misses, and for a missing
 * resource, which must decode to a null pixmap.
 */
#include "ui/picture_decoding.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// QDirIterator without the Subdirectories flag lists only the files directly in each folder, so a
// picture in a subfolder is not checked.
QStringList CompiledInPictures()
{
    QStringList pictures;
    for (const char* folder : {":/pictures", ":/forms"}) {
        QDirIterator it(QString::fromLatin1(folder), QDir::Files);
        while (it.hasNext())
            pictures.append(it.next());
    }
    return pictures;
}

QByteArray Head(const QString& path)
{
    QFile file(path);
    // A file that will not open gives an empty head, which PictureFormat maps to an empty format,
    // so the test reports that file instead of skipping it.
    return file.open(QIODevice::ReadOnly) ? file.read(16) : QByteArray();
}

// Every picture the program carries is told by its first bytes as the
// reader would tell it by asking its plug-ins, so the reader is never left to
// ask them.
TEST(PictureDecoding, EveryCompiledInPictureIsToldByItsFirstBytes)
{
    const QStringList pictures = CompiledInPictures();
    // Keeps the loop from passing with nothing checked when the resources are not compiled in.
    ASSERT_GT(pictures.size(), 300);
    QStringList wrong;
    for (const QString& path : pictures) {
        const QByteArray format = PictureFormat(Head(path));
        QImageReader probed(path);
        QImageReader named(path, format);
        // A picture is wrong if it gets no format, if the format differs from what the reader
        // probes, or if a reader told that format cannot read the file.
        if (format.isEmpty() || probed.format() != format || !named.canRead())
            wrong.append(QStringLiteral("%1 (%2, probed %3)").arg(path, format, probed.format()));
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral("; ")).toStdString();
}

TEST(PictureDecoding, FormatsByTheirSignatures)
{
    struct Case {
        QByteArray head;
        QByteArray format;
    };
    const Case cases[] = {
        {"GIF89a\x10\x00", "gif"},
        {"GIF87a\x10\x00", "gif"},
        {"\xFF\xD8\xFF\xE0\x00\x10JF", "jpeg"},
        {"\x89PNG\r\n\x1A\n\x00\x00", "png"},
        {"BM6\x00\x01\x00", "bmp"},
        // Near misses and the picture kinds the program has none of.
        {"GIF88a", ""},
        {"GIF8", ""},
        {"\x89PNG\r\n", ""},
        {"\xFF\xD8", ""},
        {QByteArray("\x00\x00\x01\x00\x01\x00", 6), ""},
        {"RIFF\x00\x00WEBP", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureFormat(c.head), c.format) << c.head.toHex().toStdString();
}

TEST(PictureDecoding, DecodesAsTheReaderWouldAndNothingForAMissingPicture)
{
    for (const char* path : {":/forms/table_small", ":/forms/skin", ":/pictures/101"}) {
        const QPixmap decoded = DecodePicture(QString::fromLatin1(path));
        ASSERT_FALSE(decoded.isNull()) << path;
        EXPECT_EQ(decoded.toImage(), QPixmap(QString::fromLatin1(path)).toImage()) << path;
    }
    EXPECT_TRUE(DecodePicture(QStringLiteral(":/forms/no_such_picture")).isNull());
}

} // namespace
