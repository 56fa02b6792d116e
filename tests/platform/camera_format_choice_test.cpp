/*
 * Checks ChooseCameraFormat, which takes a list of offers and returns the index of the one to use,
 * or -1 when none will do. Each offer has a size, a frame rate and a flag that the cases treat as
 * compressed. Each case names the one rule it pins down.
 */
#include "platform/camera_format_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(ChooseCameraFormat, TakesTheSmallestOfferThatFillsAFrameAtTenFramesASecond)
{
    struct Case {
        const char* name;
        QList<CameraFormatOffer> offers;
        int chosen;
    };
    // The cases trace these rules. 160x120 at ten frames a second is the least accepted, so 160x90
    // and 5 fps are turned down. Among the rest the smallest area wins. At an equal area of 76800,
    // 320x240 beats 384x200 and 256x300. After that the unflagged offer wins, then the faster one.
    const Case cases[] = {
        {"nothing offered", {}, -1},
        {"the smallest of several",
         {{{1920, 1080}, 30, true}, {{640, 480}, 30, false}, {{320, 240}, 30, false}, {{1280, 720}, 30, false}}, 2},
        {"too small to fill a frame", {{{176, 144}, 30, false}, {{160, 90}, 30, false}, {{80, 60}, 30, false}}, 0},
        {"too slow", {{{320, 240}, 5, false}, {{640, 480}, 15, false}}, 1},
        {"exactly a frame at exactly ten a second", {{{320, 240}, 30, false}, {{160, 120}, 10, false}}, 1},
        {"4:3 before another shape of the same size",
         {{{384, 200}, 30, false}, {{320, 240}, 30, false}, {{256, 300}, 30, false}}, 1},
        {"uncompressed before compressed", {{{640, 480}, 30, true}, {{640, 480}, 30, false}}, 1},
        {"then the faster", {{{640, 480}, 15, false}, {{640, 480}, 30, false}}, 1},
        {"none fits", {{{1920, 1080}, 5, true}, {{120, 90}, 30, false}}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseCameraFormat(c.offers), c.chosen) << c.name;
}

} // namespace
