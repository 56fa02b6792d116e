/*
 * Turns a sequence of Qt images into GIF bytes with giflib and saves them to a file. Each frame is
 * first reduced to indexed pixels with its own palette: an exact palette when it has few enough
 * distinct colours, otherwise one built by GifQuantizeBuffer. Pixels with low alpha share one
 * extra palette slot that is marked transparent. The whole file is encoded into a memory buffer
 * through a giflib output callback. Only after the encoder closes without error is the buffer
 * written through QSaveFile, so a failed encode leaves the target path untouched.
 */
#include "gif_writer.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <gif_lib.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr int MaxColours = 256;
constexpr int TransparentAlpha = 128;

// One frame as giflib needs it: pixels holds one palette index per pixel in row-major order, and
// transparentIndex stays -1 when no pixel is transparent.
struct IndexedFrame {
    std::vector<GifColorType> palette;  // without padding
    std::vector<GifByteType> pixels;
    int transparentIndex = -1;
};

bool IsTransparent(QRgb pixel)
{
    return qAlpha(pixel) < TransparentAlpha;
}

// Smallest bit depth, at least 1, whose table of 1 << bits entries holds the given number of
// colours. For example, 5 colours gives 3 bits (8 entries), and 1 colour gives 1 bit.
int BitsFor(int colours)
{
    int bits = 1;
    while ((1 << bits) < colours)
        ++bits;
    return bits;
}

IndexedFrame IndexFrame(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    IndexedFrame frame;
    frame.pixels.resize(static_cast<size_t>(width) * height);

    bool anyTransparent = false;
    std::map<QRgb, int> colours;
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (IsTransparent(line[x]))
                anyTransparent = true;
            else
                colours.emplace(line[x] | 0xFF000000u, 0);
        }
    }
    // One palette slot is held back for the transparent colour, so a frame with any see-through
    // pixel gets at most 255 real colours.
    const int available = anyTransparent ? MaxColours - 1 : MaxColours;

    std::vector<GifByteType> mapped(frame.pixels.size());
    if (static_cast<int>(colours.size()) <= available) {
        int next = 0;
        // std::map iterates in QRgb order, so palette indices depend only on which colours occur,
        // not on where they first appear.
        for (auto& [rgb, index] : colours) {
            index = next++;
            frame.palette.push_back({static_cast<GifByteType>(qRed(rgb)), static_cast<GifByteType>(qGreen(rgb)),
                                     static_cast<GifByteType>(qBlue(rgb))});
        }
        for (int y = 0; y < height; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (!IsTransparent(line[x]))
                    mapped[static_cast<size_t>(y) * width + x] =
                        static_cast<GifByteType>(colours.at(line[x] | 0xFF000000u));
            }
        }
    } else {
        std::vector<GifByteType> red(mapped.size()), green(mapped.size()), blue(mapped.size());
        for (int y = 0; y < height; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const size_t i = static_cast<size_t>(y) * width + x;
                red[i] = static_cast<GifByteType>(qRed(line[x]));
                green[i] = static_cast<GifByteType>(qGreen(line[x]));
                blue[i] = static_cast<GifByteType>(qBlue(line[x]));
            }
        }
        // GifQuantizeBuffer reads size as the wanted palette size and writes back the size it
        // produced. The clamp keeps the palette between 1 and the available slots. Transparent
        // pixels are quantised too, but their indices are replaced below.
        int size = available;
        std::vector<GifColorType> map(MaxColours);
        GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &size, red.data(),
                          green.data(), blue.data(), mapped.data(), map.data());
        frame.palette.assign(map.begin(), map.begin() + std::clamp(size, 1, available));
    }

    if (anyTransparent) {
        // The transparent slot comes right after the colours; for example, 3 colours put it at
        // index 3, with a black entry as its placeholder.
        frame.transparentIndex = static_cast<int>(frame.palette.size());
        frame.palette.push_back({0, 0, 0});
    }
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            frame.pixels[i] = IsTransparent(line[x]) ? static_cast<GifByteType>(frame.transparentIndex) : mapped[i];
        }
    }
    return frame;
}

// Deleter that closes the encoder on every early return, so giflib's state is released without the
// caller doing it.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

// giflib output callback. UserData is the QByteArray passed to EGifOpen, and returning the full
// length tells giflib that every byte was taken.
int WriteToBuffer(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

GifPicture StillGif(const QImage& image)
{
    GifPicture picture;
    picture.screen = image.size();
    picture.frames.push_back(GifFrame{image, QPoint(0, 0), 0, 0});
    return picture;
}

bool WriteGif(const QString& path, const GifPicture& picture, QString* error)
{
    if (picture.frames.empty() || picture.screen.isEmpty())
        return Fail(error, QStringLiteral("nothing to write"));

    QByteArray bytes;
    int code = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, WriteToBuffer, &code));
    if (!gif)
        return Fail(error, QString::fromLatin1(GifErrorString(code)));
    // Asks for GIF89a, which the loop and graphics-control extensions below need.
    EGifSetGifVersion(gif.get(), true);
    // There is no global colour map, because each frame carries its own local map.
    if (EGifPutScreenDesc(gif.get(), picture.screen.width(), picture.screen.height(), 8, 0, nullptr) == GIF_ERROR)
        return Fail(error, QStringLiteral("screen descriptor"));

    // NETSCAPE2.0 loop block: a sub-block id of 1, then the count as 16-bit little-endian. For
    // example, 300 loops gives {1, 44, 1}.
    if (picture.loopCount >= 0) {
        const unsigned char loops[3] = {1, static_cast<unsigned char>(picture.loopCount & 0xFF),
                                        static_cast<unsigned char>((picture.loopCount >> 8) & 0xFF)};
        EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif.get(), 11, "NETSCAPE2.0");
        EGifPutExtensionBlock(gif.get(), 3, loops);
        EGifPutExtensionTrailer(gif.get());
    }

    for (const GifFrame& frame : picture.frames) {
        const IndexedFrame indexed = IndexFrame(frame.image);
        GraphicsControlBlock control{};
        control.DisposalMode = frame.disposal;
        control.UserInputFlag = false;
        control.DelayTime = frame.delayCs;
        control.TransparentColor = indexed.transparentIndex >= 0 ? indexed.transparentIndex : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);

        // GIF colour tables must have a power-of-two size, so the palette is padded with black.
        // For example, 6 colours become 8 entries.
        const int bits = BitsFor(static_cast<int>(indexed.palette.size()));
        std::vector<GifColorType> padded = indexed.palette;
        padded.resize(static_cast<size_t>(1) << bits, GifColorType{0, 0, 0});
        std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
            GifMakeMapObject(1 << bits, padded.data()), GifFreeMapObject);
        const int width = frame.image.width();
        const int height = frame.image.height();
        if (!map || EGifPutImageDesc(gif.get(), frame.offset.x(), frame.offset.y(), width, height, false,
                                     map.get()) == GIF_ERROR)
            return Fail(error, QStringLiteral("image descriptor"));
        // The image descriptor gives the frame's own width, so each row is width indices taken
        // from the row-major pixel buffer.
        for (int y = 0; y < height; ++y) {
            auto* line = const_cast<GifByteType*>(indexed.pixels.data() + static_cast<size_t>(y) * width);
            if (EGifPutLine(gif.get(), line, width) == GIF_ERROR)
                return Fail(error, QStringLiteral("image data"));
        }
    }
    int closeError = 0;
    // release() hands ownership to this explicit close so its error can be reported and the
    // deleter does not close the file a second time.
    if (EGifCloseFile(gif.release(), &closeError) == GIF_ERROR)
        return Fail(error, QString::fromLatin1(GifErrorString(closeError)));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Fail(error, QStringLiteral("cannot write ") + path);
    return true;
}
