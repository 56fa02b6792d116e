/*
 * Checks which index strings make ShowPortrait load a picture into the target control, and which
 * leave the control as it was.
 */
#include "results/portraits.h"

#include "doubles/picture_doubles.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <gtest/gtest.h>

namespace {

struct PortraitCase {
    const char* picIndex;
    int expectedId;  // 0: the portrait stays as it was
};

class PortraitIndex : public testing::TestWithParam<PortraitCase> {};

TEST_P(PortraitIndex, LoadsOnlyAPortraitThatExists)
{
    PictureIdTables ids;
    InitResourceIds(ids, 1.0f);
    RecordingPictureLoader pictures;
    PictureControl target;
    // Id 7 marks the untouched state, so a skipped load shows up as 7 remaining.
    target.setPicture(QPixmap(), 7);

    ShowPortrait(pictures, ids, QString::fromLatin1(GetParam().picIndex), target);

    // Index 0 gives 191 and index 10 gives 401; the empty, 20, -1 and x cases all keep 7.
    EXPECT_EQ(target.resourceId(), GetParam().expectedId == 0 ? 7 : GetParam().expectedId);
}

// 191..200 the male portraits, 401..410 the female ones.
INSTANTIATE_TEST_SUITE_P(Cases, PortraitIndex,
                         testing::Values(PortraitCase{"0", 191}, PortraitCase{"9", 200}, PortraitCase{"10", 401},
                                         PortraitCase{"19", 410}, PortraitCase{"", 0}, PortraitCase{"20", 0},
                                         PortraitCase{"-1", 0}, PortraitCase{"x", 0}));

} // namespace
