/*
 * Computes the wall's geometry: the starting head and tail from the dealer and dice, and the order
 * of replacement draws from the tail. It also gives the scaled sizes and positions of the wall
 * tiles and each seat's hand and pool origins. Design-pixel tables are multiplied by the screen
 * scale and rounded half to even into 16-bit values.
 */
#include "table/wall_geometry.h"

#include <cmath>

namespace {

struct SideLayout {
    float left, top;          // upper tile of stack 0, design pixels
    float stepX, stepY;       // from one stack's upper tile to the next (side walls)
    bool stepByWidth;         // bottom and top rows step by the tile width
    int widthSign;            // -1 leftwards (bottom), +1 rightwards (top)
    float lowerOffset;        // the lower tile sits this much lower
};

// Rows follow the wall sides: 0 bottom, 1 left, 2 top, 3 right. Only the side walls use stepX and
// stepY.
constexpr std::array<SideLayout, 4> Sides = {{
    {809, 476, 0, 0, true, -1, 22},
    {164, 476, 4, -15, false, 0, 20},
    {236, 192, 0, 0, true, +1, 16},
    {748, 192, 4, 15, false, 0, 20},
}};

constexpr std::array<std::array<float, 2>, 4> WallDesignSizes = {{{36, 50}, {48, 35}, {30, 36}, {48, 35}}};

struct DesignOrigins {
    float handX, handY, poolX, poolY;
};
constexpr std::array<DesignOrigins, 4> Origins = {{
    {50, 574, 358, 438},
    {150, 170, 287, 238},
    {820, 120, 635, 238},
    {945, 530, 758, 438},
}};

} // namespace

int16_t WallHeadFor(int dealer, int16_t die0, int16_t die1)
{
    auto usable = [](int16_t die) { return die >= 1 && die <= 6 ? die : int16_t(1); };
    const int d0 = usable(die0);
    const int d1 = usable(die1);
    // A floored modulo: a dealer seat out of range still names one of the four sides.
    const int side = ((dealer + 13 - d0) % 4 + 4) % 4;
    return static_cast<int16_t>(((side * StacksPerSide + d0 + d1) * 2) % WallTiles);
}

int16_t WallTailFor(int16_t wallHead)
{
    // Head 82 gives tail 80; head 0 wraps to 134, the upper tile of the last stack on the right
    // side.
    return static_cast<int16_t>((((wallHead + WallTiles - 2) % WallTiles) + WallTiles) % WallTiles);
}

int16_t NextWallTail(int16_t wallTail)
{
    if (wallTail % 2 == 0)
        return static_cast<int16_t>(wallTail + 1);
    // An odd (lower) tile steps back three images: 81 goes to 78, and 1 wraps to 134.
    return static_cast<int16_t>((wallTail + WallTiles - 3) % WallTiles);
}

int16_t ReplacementDrawImage(int16_t firstTail, int draw)
{
    int16_t image = firstTail;
    // Draw 3 from tail 80 steps through 81, 78 and 79 and returns 79; a draw of 0 or less returns
    // the first tail.
    for (int k = 0; k < draw; ++k)
        image = NextWallTail(image);
    return image;
}

int16_t RoundHalfEven(double value)
{
    // Uses the current floating-point rounding mode, which by default sends 2.5 to 2 and 3.5 to 4.
    return static_cast<int16_t>(std::nearbyint(value));
}

std::array<TileSize, 4> WallTileSizes(float scaleX, float scaleY)
{
    std::array<TileSize, 4> sizes{};
    for (int side = 0; side < 4; ++side) {
        sizes[side] = {RoundHalfEven(WallDesignSizes[side][0] * scaleX), RoundHalfEven(WallDesignSizes[side][1] * scaleY)};
    }
    return sizes;
}

std::array<QRectF, WallTiles> WallLayout(float scaleX, float scaleY)
{
    const std::array<TileSize, 4> sizes = WallTileSizes(scaleX, scaleY);
    std::array<QRectF, WallTiles> rects{};
    for (int side = 0; side < 4; ++side) {
        const SideLayout& layout = Sides[side];
        const double width = sizes[side].width;
        const double height = sizes[side].height;
        // Positions are single-precision products, as the layout always was.
        double left = layout.left * scaleX;
        double top = layout.top * scaleY;
        for (int stack = 0; stack < StacksPerSide; ++stack) {
            if (stack > 0) {
                if (layout.stepByWidth) {
                    // Bottom stacks move left and top stacks move right by the rounded tile width,
                    // so neighbouring stacks touch.
                    left += layout.widthSign * width;
                } else {
                    left += layout.stepX * scaleX;
                    top += layout.stepY * scaleY;
                }
            }
            // Example: side 1, stack 2 at scale 1 puts upper image 38 at (172, 446) and lower
            // image 39 at (172, 466).
            const int upper = TilesPerSide * side + 2 * stack;
            rects[upper] = QRectF(left, top, width, height);
            rects[upper + 1] = QRectF(left, top + layout.lowerOffset * scaleY, width, height);
        }
    }
    return rects;
}

std::array<SeatOrigins, 4> SeatOriginsAt(float scaleX, float scaleY)
{
    std::array<SeatOrigins, 4> origins{};
    for (int seat = 0; seat < 4; ++seat) {
        const DesignOrigins& o = Origins[seat];
        origins[seat] = {RoundHalfEven(o.handX * scaleX), RoundHalfEven(o.handY * scaleY),
                         RoundHalfEven(o.poolX * scaleX), RoundHalfEven(o.poolY * scaleY)};
    }
    return origins;
}
