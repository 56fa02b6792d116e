/*
 * Tests for BmpFrame, which turns any picture into a frame-sized, bottom-up, 24-bit BMP and reads
 * uncompressed BMPs back into pictures. Encode is checked on its header fields, its byte order,
 * its scaling and an empty input; Decode is checked on a round trip, on each accepted kind of
 * file, on a list of malformed files and on single header bytes changed. The helpers read
 * little-endian fields and frame pixels straight from the encoded bytes, and build test pictures
 * from a colour function. BmpFile and BmpFields from the doubles build the files that Decode is
 * given, each with one field changed.
 */
#include "platform/bmp_frame.h"
#include "doubles/bmp_bytes.h"

#include <QColor>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The value is read at a byte offset with no bounds check, so callers pass only offsets inside the
// 54-byte header.
uint32_t Le32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<uint32_t>(bytes.constData() + at);
}

uint16_t Le16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<uint16_t>(bytes.constData() + at);
}

// The colour the frame stores for picture pixel (x, y), y from the top.
QRgb FramePixel(const QByteArray& frame, int x, int y)
{
    // File rows run from the bottom of the picture, so picture row y is file row Height - 1 - y.
    // For (7, 33) that is 54 + 86 * 480 + 21 = 41355, the offset the byte-order test also writes
    // out.
    const int at = BmpFrame::HeaderBytes + (BmpFrame::Height - 1 - y) * BmpFrame::RowBytes + 3 * x;
    const auto* p = reinterpret_cast<const uchar*>(frame.constData() + at);
    // BMP stores each pixel as blue, green, red, so the bytes are reversed to build the colour.
    return qRgb(p[2], p[1], p[0]);
}

QImage Filled(int width, int height, const BmpPixels& pixels)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, 0xff000000 | pixels(x, y));
    return picture;
}

TEST(BmpFrameEncode, WritesACompleteBottomUpFileOfTheFrameSize)
{
    const QByteArray frame = BmpFrame::Encode(Filled(160, 120, BmpTestColour));
    // 54 header bytes plus 120 rows of 160 * 3 = 480 bytes gives 57654. 480 is already a multiple
    // of four, so the rows need no padding.
    ASSERT_EQ(frame.size(), 57654);
    EXPECT_EQ(frame.left(2), QByteArray("BM"));

    struct Field {
        const char* name;
        int offset;
        int bytes;
        uint32_t value;
    };
    // The image size is 120 * 480 = 57600. A positive height marks the file as bottom-up, and
    // compression 0 means uncompressed.
    const Field fields[] = {
        {"file size", 2, 4, 57654},   {"reserved", 6, 4, 0},          {"pixel offset", 10, 4, 54},
        {"info header size", 14, 4, 40}, {"width", 18, 4, 160},       {"height (bottom-up)", 22, 4, 120},
        {"planes", 26, 2, 1},         {"bits per pixel", 28, 2, 24},  {"uncompressed", 30, 4, 0},
        {"image size", 34, 4, 57600}, {"colours used", 46, 4, 0},     {"important colours", 50, 4, 0},
    };
    for (const Field& field : fields) {
        const uint32_t stored = field.bytes == 2 ? Le16(frame, field.offset) : Le32(frame, field.offset);
        EXPECT_EQ(stored, field.value) << field.name;
    }
    // Only a nonzero resolution is required; its exact value is left open.
    EXPECT_GT(Le32(frame, 38), 0u) << "horizontal resolution";
}

TEST(BmpFrameEncode, StoresRowsBottomFirstAndEachPixelBlueGreenRed)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(0x10, 0x20, 0x30));
    picture.setPixel(0, 0, qRgb(0xff, 0x00, 0x00));
    picture.setPixel(159, 0, qRgb(0x00, 0xff, 0x00));
    picture.setPixel(0, 119, qRgb(0x00, 0x00, 0xff));
    picture.setPixel(159, 119, qRgb(0xfe, 0xfd, 0xfc));
    picture.setPixel(7, 33, qRgb(0x12, 0x34, 0x56));
    const QByteArray frame = BmpFrame::Encode(picture);
    ASSERT_EQ(frame.size(), BmpFrame::Bytes);

    struct Stored {
        const char* where;
        int offset; // of the blue byte in the file
        uchar blue, green, red;
    };
    // The top row is stored last, so the top right pixel takes the final three bytes of the file.
    const Stored cases[] = {
        {"bottom left is the first pixel", 54, 0xff, 0x00, 0x00},
        {"bottom right ends the first row", 54 + 159 * 3, 0xfc, 0xfd, 0xfe},
        {"top left starts the last row", 54 + 119 * 480, 0x00, 0x00, 0xff},
        {"top right is the last pixel", 57654 - 3, 0x00, 0xff, 0x00},
        {"(7, 33) from the top", 54 + (119 - 33) * 480 + 7 * 3, 0x56, 0x34, 0x12},
        {"any other pixel", 54 + 60 * 480 + 80 * 3, 0x30, 0x20, 0x10},
    };
    for (const Stored& c : cases) {
        const auto* p = reinterpret_cast<const uchar*>(frame.constData() + c.offset);
        EXPECT_EQ(p[0], c.blue) << c.where;
        EXPECT_EQ(p[1], c.green) << c.where;
        EXPECT_EQ(p[2], c.red) << c.where;
    }
}

TEST(BmpFrameEncode, ScalesAnyPictureToFillTheFrame)
{
    // 4:3 at twice the size: the quarters stay quarters.
    const QImage quarters = Filled(320, 240, [](int x, int y) -> uint32_t {
        return x < 160 ? (y < 120 ? 0xff0000 : 0x00ff00) : (y < 120 ? 0x0000ff : 0xffffff);
    });
    // 16:9 with a 30-pixel green band at each side: the sides are cut, so
    // the frame shows no green.
    const QImage wide = Filled(320, 180, [](int x, int) -> uint32_t { return x < 30 || x >= 290 ? 0x00ff00 : 0x808080; });
    // A small picture grows.
    const QImage small = Filled(8, 6, [](int x, int) -> uint32_t { return x < 4 ? 0x000000 : 0xffffff; });

    struct Case {
        const char* name;
        QImage picture;
        QPoint at;
        QRgb expected;
    };
    // Halving 320x240 to 160x120 maps frame point (40, 30) to picture point (80, 60), inside the
    // red quarter. For the wide picture, a 4:3 view of 180 rows spans 240 columns, so 80 of the
    // 320 columns are dropped, enough to lose both 30-column green bands. For the small picture,
    // frame columns 20 and 140 fall on picture columns 1 and 7, one on each side of the split at
    // 4.
    const Case cases[] = {
        {"top left quarter", quarters, {40, 30}, qRgb(0xff, 0, 0)},
        {"bottom left quarter", quarters, {40, 90}, qRgb(0, 0xff, 0)},
        {"top right quarter", quarters, {120, 30}, qRgb(0, 0, 0xff)},
        {"bottom right quarter", quarters, {120, 90}, qRgb(0xff, 0xff, 0xff)},
        {"wide picture's left edge cut", wide, {0, 60}, qRgb(0x80, 0x80, 0x80)},
        {"wide picture's right edge cut", wide, {159, 60}, qRgb(0x80, 0x80, 0x80)},
        {"small picture's left half", small, {20, 60}, qRgb(0, 0, 0)},
        {"small picture's right half", small, {140, 60}, qRgb(0xff, 0xff, 0xff)},
    };
    for (const Case& c : cases) {
        const QByteArray frame = BmpFrame::Encode(c.picture);
        ASSERT_EQ(frame.size(), BmpFrame::Bytes) << c.name;
        EXPECT_EQ(FramePixel(frame, c.at.x(), c.at.y()), c.expected) << c.name;
    }
}

TEST(BmpFrameEncode, NoPictureGivesNoBytes)
{
    // A null picture gives an empty byte array rather than a frame.
    EXPECT_TRUE(BmpFrame::Encode(QImage()).isEmpty());
}

TEST(BmpFrameDecode, GivesBackTheEncodedPictureExactly)
{
    const QImage picture = Filled(160, 120, BmpTestColour);
    const QImage decoded = BmpFrame::Decode(BmpFrame::Encode(picture));
    ASSERT_EQ(decoded.size(), QSize(160, 120));
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    // Exact equality holds only if a picture already at the frame size passes through Encode and
    // Decode with no change to any pixel.
    EXPECT_EQ(decoded, picture);
}

TEST(BmpFrameDecode, ReadsTheAcceptedKinds)
{
    struct Case {
        const char* name;
        BmpFields fields;
    };
    BmpFields topDown;
    // A negative height marks a top-down file, whose first stored row is the top one.
    topDown.height = -2;
    BmpFields wide32;
    wide32.width = 5;
    wide32.bitsPerPixel = 32;
    BmpFields padded;
    padded.width = 7; // 21 bytes a row, stored in 24
    padded.height = 3;
    BmpFields withTable;
    withTable.coloursUsed = 2;
    // Two colour-table entries of four bytes each fill the 8-byte gap between the headers and the
    // pixels.
    withTable.gapBytes = 8;
    BmpFields version5;
    // 124 bytes is the size of the version 5 info header.
    version5.infoBytes = 124;
    BmpFields trailing;
    trailing.trailingBytes = 10;
    BmpFields noImageSize;
    noImageSize.imageBytes = 0;
    BmpFields largest;
    largest.width = 1024;
    largest.height = 768;
    largest.bitsPerPixel = 32;
    const Case cases[] = {
        {"24-bit bottom-up", BmpFields{}},
        {"24-bit top-down", topDown},
        {"32-bit", wide32},
        {"rows padded to words", padded},
        {"a colour table before the pixels", withTable},
        {"a version 5 info header", version5},
        {"bytes after the pixels", trailing},
        {"no image size given", noImageSize},
        {"1024 x 768 at 32 bits", largest},
    };
    for (const Case& c : cases) {
        const QImage decoded = BmpFrame::Decode(BmpFile(c.fields));
        // The decoded picture has as many rows as the absolute value of the stored height,
        // whichever way the rows run.
        const int rows = c.fields.height < 0 ? -c.fields.height : c.fields.height;
        ASSERT_EQ(decoded.size(), QSize(c.fields.width, rows)) << c.name;
        EXPECT_EQ(decoded, Filled(c.fields.width, rows, BmpTestColour)) << c.name;
    }
}

TEST(BmpFrameDecode, RefusesAnythingButAWellFormedUncompressedBmp)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const auto with = [](auto change) {
        BmpFields fields;
        change(fields);
        return BmpFile(fields);
    };
    const QByteArray good = BmpFile({});
    // The height is written straight into its header bytes at offset 22. The most negative int32
    // has no positive value of the same type, so negating it to count rows would overflow; this
    // case expects the file to be refused.
    const auto withHeight = [&](int32_t height) {
        QByteArray bytes = good;
        qToLittleEndian<int32_t>(height, bytes.data() + 22);
        return bytes;
    };
    QByteArray badMagic = good;
    badMagic[0] = 'P';
    const Case cases[] = {
        {"nothing", QByteArray()},
        {"shorter than the headers", good.left(53)},
        {"headers only, size field agreeing", with([](BmpFields& f) { f.fileBytes = 54; f.cutBytes = 24; })},
        {"another magic", badMagic},
        {"file size field larger than the bytes", with([](BmpFields& f) { f.fileBytes = 79; })},
        {"file size field smaller than the bytes", with([](BmpFields& f) { f.fileBytes = 77; })},
        {"pixels cut short, size field agreeing", with([](BmpFields& f) { f.cutBytes = 1; f.fileBytes = 77; })},
        {"pixel offset past the end", with([](BmpFields& f) { f.pixelOffset = 70; })},
        {"pixel offset inside the headers", with([](BmpFields& f) { f.pixelOffset = 40; })},
        {"pixel offset far beyond", with([](BmpFields& f) { f.pixelOffset = 0xffffffff; })},
        {"colour table overlapping the pixels", with([](BmpFields& f) { f.coloursUsed = 1; })},
        {"colour table count overflowing", with([](BmpFields& f) { f.coloursUsed = 0x40000000; })},
        {"old 12-byte info header", with([](BmpFields& f) { f.infoBytes = 12; })},
        {"info header longer than any known", with([](BmpFields& f) { f.infoBytes = 200; })},
        {"image size field lying", with([](BmpFields& f) { f.imageBytes = 12; })},
        {"no planes", with([](BmpFields& f) { f.planes = 0; })},
        {"8 bits a pixel", with([](BmpFields& f) { f.bitsPerPixel = 8; })},
        {"16 bits a pixel", with([](BmpFields& f) { f.bitsPerPixel = 16; })},
        {"run-length compressed", with([](BmpFields& f) { f.compression = 1; })},
        {"bit fields", with([](BmpFields& f) { f.compression = 3; f.bitsPerPixel = 32; })},
        {"JPEG inside", with([](BmpFields& f) { f.compression = 4; })},
        {"width 0", with([](BmpFields& f) { f.width = 0; f.imageBytes = 0; })},
        {"negative width", with([](BmpFields& f) { f.width = -3; f.imageBytes = 0; })},
        {"height 0", with([](BmpFields& f) { f.height = 0; })},
        {"wider than 1024", with([](BmpFields& f) { f.width = 1025; f.height = 1; })},
        {"taller than 768", with([](BmpFields& f) { f.width = 1; f.height = 769; })},
        {"taller than 768 top-down", with([](BmpFields& f) { f.width = 1; f.height = -769; })},
        {"most negative height", withHeight(std::numeric_limits<int32_t>::min())},
        {"more than 4 MiB", with([](BmpFields& f) {
             f.width = 1024;
             f.height = 768;
             f.bitsPerPixel = 32;
             // 54 header bytes plus 1024 * 768 * 4 = 3145728 pixel bytes come to 3145782. 1048523
             // trailing bytes then bring the file to 4194305 bytes, one more than 4 MiB.
             f.trailingBytes = 4 * 1024 * 1024 - 54 - 1024 * 768 * 4 + 1;
         })},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(BmpFrame::Decode(c.bytes).isNull()) << c.name;
}

TEST(BmpFrameDecode, TakesFilesUpToExactlyFourMebibytes)
{
    BmpFields fields;
    fields.width = 1024;
    fields.height = 768;
    fields.bitsPerPixel = 32;
    // The same sum without the extra byte gives exactly 4 * 1024 * 1024 = 4194304 bytes, which
    // must still be accepted.
    fields.trailingBytes = 4 * 1024 * 1024 - 54 - 1024 * 768 * 4;
    const QByteArray bytes = BmpFile(fields);
    ASSERT_EQ(bytes.size(), 4 * 1024 * 1024);
    EXPECT_EQ(BmpFrame::Decode(bytes).size(), QSize(1024, 768));
}

// Every header byte set to each of a few telling values, in a buffer of
// exactly the file's size: nothing is read outside it (the sanitizer build
// stops at the first stray read) and what is accepted has the size its
// header claims within the limits.
TEST(BmpFrameDecode, SurvivesEveryHeaderByteChanged)
{
    const QByteArray good = BmpFile({});
    int accepted = 0;
    for (int at = 0; at < BmpFrame::HeaderBytes; ++at) {
        for (const uchar value : {0x00, 0x01, 0x02, 0x7f, 0x80, 0xfe, 0xff}) {
            // A fresh buffer of exactly the file's size is made for each change, so any read past
            // the last byte falls outside the buffer.
            QByteArray bytes(good.constData(), good.size());
            bytes[at] = static_cast<char>(value);
            const QImage picture = BmpFrame::Decode(bytes);
            if (picture.isNull())
                continue;
            ++accepted;
            // Any header that Decode accepts must still keep the picture within the decode limits.
            EXPECT_LE(picture.width(), BmpFrame::MaxDecodeWidth) << at << " " << int(value);
            EXPECT_LE(picture.height(), BmpFrame::MaxDecodeHeight) << at << " " << int(value);
        }
    }
    EXPECT_GT(accepted, 0) << "resolution, colour and reserved fields change nothing";
}

} // namespace
