/*
 * Adapts giflib to bytes in memory. write encodes frames supplied by a callback into a looping
 * GIF; slurp decodes a whole buffer with DGifSlurp; compose replays the slurped frames onto an
 * ARGB canvas. Encoder and decoder reach the QByteArray through giflib's UserData pointer and the
 * two buffer callbacks. A GifFileType from slurp is what compose reads, through its SavedImages,
 * and it must be handed to close afterwards.
 */
#include "giflib_gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The four GIF interlace passes: rows 0, 8, 16..., then 4, 12..., then 2, 6..., then every odd
// row.
constexpr int InterlaceStart[4] = {0, 4, 2, 1};
constexpr int InterlaceStep[4] = {8, 8, 4, 2};
constexpr quint32 OpaqueBlack = 0xFF000000u;

struct ReadState {
    const QByteArray* bytes;
    qsizetype pos;
};

int writeToBuffer(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

int readFromBuffer(GifFileType* gif, GifByteType* data, int length)
{
    auto* state = static_cast<ReadState*>(gif->UserData);
    // At most what remains is copied, so a read past the end returns fewer bytes, and 0 at the
    // end.
    const qsizetype available = std::min<qsizetype>(length, state->bytes->size() - state->pos);
    std::memcpy(data, state->bytes->constData() + state->pos, static_cast<size_t>(available));
    state->pos += available;
    return static_cast<int>(available);
}

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The frame's rectangle clipped to the screen.
Rect clipped(const GifImageDesc& desc, int screenWidth, int screenHeight)
{
    Rect rect;
    // For example, Left -10 and Width 50 on a 40-wide screen give x 0 and width 40; Left 30 and
    // Width 20 give x 30 and width 10. A frame wholly off screen gets width 0.
    rect.x = std::clamp(desc.Left, 0, screenWidth);
    rect.y = std::clamp(desc.Top, 0, screenHeight);
    rect.width = std::clamp(desc.Left + desc.Width, 0, screenWidth) - rect.x;
    rect.height = std::clamp(desc.Top + desc.Height, 0, screenHeight) - rect.y;
    return rect;
}

} // namespace

QByteArray GiflibGif::write(int screenWidth, int screenHeight, const std::vector<quint32>& colors, int frameCount,
                            const std::function<Frame(int)>& frame)
{
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, writeToBuffer, &error);
    if (!gif)
        return {};
    // true requests GIF89a, which the control and application extensions written below need.
    EGifSetGifVersion(gif, true);
    int tableSize = 2;
    // The smallest power of two from 2 that holds the colours: 16 stays 16, 256 stays 256 and 5
    // becomes 8. The padding entries are black.
    while (tableSize < int(colors.size()))
        tableSize *= 2;
    std::vector<GifColorType> table(size_t(tableSize), GifColorType{0, 0, 0});
    for (size_t i = 0; i < colors.size(); ++i)
        table[i] = {GifByteType(colors[i] >> 16), GifByteType(colors[i] >> 8), GifByteType(colors[i])};
    ColorMapObject* map = GifMakeMapObject(tableSize, table.data());
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map);
    // A NETSCAPE2.0 block with a loop count of 0, meaning loop forever.
    const GifByteType loop[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
    for (int k = 0; k < frameCount; ++k) {
        const Frame f = frame(k);
        GraphicsControlBlock control{};
        control.DisposalMode = f.disposal;
        // Every frame waits 8 hundredths of a second.
        control.DelayTime = 8;
        control.TransparentColor = f.transparent < 0 ? NO_TRANSPARENT_COLOR : f.transparent;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
        auto* pixels = const_cast<GifPixelType*>(f.pixels.data());
        if (!f.interlaced) {
            for (int y = 0; y < f.height; ++y)
                EGifPutLine(gif, pixels + size_t(y) * size_t(f.width), f.width);
        } else {
            // pixels is kept in picture order, so each pass picks out its own rows to write in
            // pass order.
            for (int pass = 0; pass < 4; ++pass) {
                for (int y = InterlaceStart[pass]; y < f.height; y += InterlaceStep[pass])
                    EGifPutLine(gif, pixels + size_t(y) * size_t(f.width), f.width);
            }
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

GifFileType* GiflibGif::slurp(const QByteArray& bytes)
{
    ReadState read{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&read, readFromBuffer, &error);
    if (!gif)
        return nullptr;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return nullptr;
    }
    // read lives on this stack frame; clearing UserData leaves no pointer to it after slurp
    // returns.
    gif->UserData = nullptr;
    return gif;
}

void GiflibGif::close(GifFileType* gif)
{
    int error = 0;
    if (gif)
        DGifCloseFile(gif, &error);
}

void GiflibGif::compose(const GifFileType* gif, const std::function<void(const std::vector<quint32>&)>& shown)
{
    const int screenWidth = gif->SWidth;
    const int screenHeight = gif->SHeight;
    std::vector<quint32> canvas(size_t(screenWidth) * size_t(screenHeight), 0);
    std::vector<quint32> backup;
    // The previous frame's disposal and clipped rectangle are carried into the next iteration.
    int disposalDue = DISPOSAL_UNSPECIFIED;
    Rect dueRect;
    for (int k = 0; k < gif->ImageCount; ++k) {
        // The previous frame's disposal, just before this frame is drawn.
        if (disposalDue == DISPOSE_BACKGROUND) {
            // Disposal 2 clears to 0, which is transparent, not the screen's background colour.
            for (int y = 0; y < dueRect.height; ++y)
                std::fill_n(canvas.data() + size_t(dueRect.y + y) * size_t(screenWidth) + size_t(dueRect.x),
                            dueRect.width, 0u);
        } else if (disposalDue == DISPOSE_PREVIOUS) {
            for (int y = 0; y < dueRect.height; ++y)
                std::memcpy(canvas.data() + size_t(dueRect.y + y) * size_t(screenWidth) + size_t(dueRect.x),
                            backup.data() + size_t(y) * size_t(dueRect.width),
                            size_t(dueRect.width) * sizeof(quint32));
        }

        const SavedImage& image = gif->SavedImages[k];
        GraphicsControlBlock control{};
        // Defaults that stand for a frame without a graphics control block: no disposal and no
        // transparent index.
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(const_cast<GifFileType*>(gif), k, &control);
        const Rect rect = clipped(image.ImageDesc, screenWidth, screenHeight);
        // The area a restore-to-previous frame covers is saved before it is drawn, row by row over
        // the clipped rectangle.
        if (control.DisposalMode == DISPOSE_PREVIOUS) {
            backup.resize(size_t(rect.width) * size_t(rect.height));
            for (int y = 0; y < rect.height; ++y)
                std::memcpy(backup.data() + size_t(y) * size_t(rect.width),
                            canvas.data() + size_t(rect.y + y) * size_t(screenWidth) + size_t(rect.x),
                            size_t(rect.width) * sizeof(quint32));
        }

        // Indices beyond the colour table are black.
        std::array<quint32, 256> colors;
        colors.fill(OpaqueBlack);
        // A frame's own colour table wins over the global one; with neither, every index stays
        // black.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        for (int i = 0; map && i < std::min(map->ColorCount, 256); ++i) {
            const GifColorType& c = map->Colors[i];
            colors[size_t(i)] = OpaqueBlack | quint32(c.Red) << 16 | quint32(c.Green) << 8 | c.Blue;
        }
        const int transparent = control.TransparentColor;
        // Offsets into the raster for a frame clipped at the left or top. For example, Left -10
        // gives dx 10, skipping 10 pixels of each row.
        const int dx = rect.x - image.ImageDesc.Left;
        const int dy = rect.y - image.ImageDesc.Top;
        for (int y = 0; y < rect.height; ++y) {
            const GifByteType* from =
                image.RasterBits + size_t(y + dy) * size_t(image.ImageDesc.Width) + size_t(dx);
            quint32* to = canvas.data() + size_t(rect.y + y) * size_t(screenWidth) + size_t(rect.x);
            for (int x = 0; x < rect.width; ++x) {
                // NO_TRANSPARENT_COLOR equals no byte value, so without a transparent index every
                // pixel is drawn.
                if (from[x] != transparent)
                    to[x] = colors[from[x]];
            }
        }
        // The callback sees the canvas before this frame's disposal, and the last frame's disposal
        // is never carried out.
        shown(canvas);
        disposalDue = control.DisposalMode;
        dueRect = rect;
    }
}
