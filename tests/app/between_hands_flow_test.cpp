#include "session_world.h"

#include "doubles/screenshot.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// For a person to look at: the random seat change announced between hands,
// its banner over the table with the wealth number beside, at both sizes.
TEST(BetweenHandsPicture, TheSeatChangeBanner)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        SeatTableAndStartHand(s);
        s.world.clock.advanceBy(20000);  // the wall is built
        // The next dealer arms the seating change; the continue notice
        // starts the show.
        s.Arrive(ServerFrame(CmdContinue, {{6, 8}, {15, 2}}));
        s.Arrive(ServerFrame(CmdContinue, {{11, 1}, {13, 1}, {15, 0}}));
        s.world.clock.advanceBy(700);
        EXPECT_TRUE(s.form.table.ImgShuffle->isVisibleTo(&s.form));
        EXPECT_TRUE(s.form.table.LblShuffle->text().startsWith(u"正在随机换座中"_s));
        EXPECT_EQ(s.form.table.Zhuang->text(), u"东"_s);

        KeepScreenshot(s.form.grab().toImage(),
                       u"table-seat-change-%1x%2.png"_s.arg(screen.width()).arg(screen.height()));
        ExpectTableLaidOut(s.form, s.state.scale.ScaleX);
        EXPECT_TRUE(s.form.table.LblShuffle->isVisibleTo(&s.form));
        EXPECT_FALSE(s.world.exit.ended());
    }
}

} // namespace
