#include "win_world.h"

#include "table/table_layout.h"
#include "table/wall_geometry.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Two winners on one discard, the animation half played over the real
// table at both screen sizes, kept for a person to look at.
TEST(WinScreenshot, TwoWinnersAnimationAtBothScales)
{
    for (const float scale : {1.0f, TableWorld::SmallScale}) {
        ResourcePictureLoader loader;
        WinWorld world(scale, &loader);
        MainForm& form = world.form;
        const QSize screen = scale < 1 ? QSize(800, 600) : QSize(1024, 768);
        form.setGeometry(0, 0, screen.width(), screen.height());
        form.ShowTablePicture(scale < 1);
        TableLayout layout(form, world.state.session, world.state.scale, loader, world.state.pictureIds,
                           world.propHost, world.seatVideo);
        layout.LayoutPlayerPanels();
        layout.LayoutPlayArea();
        const auto origins = SeatOriginsAt(scale, scale);
        for (int seat = 1; seat < 4; ++seat) {
            SeatRecord& record = world.state.table.custom[seat];
            record.HandX = origins[seat].HandX;
            record.HandY = origins[seat].HandY;
        }
        world.Win(1, 6);
        world.Win(2, 6);
        // Frame 9 of 16: the words have dropped in.
        for (int step = 0; step < 200 && world.player().CurrentFrame() < 9; ++step)
            world.clock.advanceBy(10);
        EXPECT_EQ(world.player().CurrentFrame(), 9);
        EXPECT_EQ(world.player().resourceId(), 877);
        const QDir folder(QStringLiteral(MJ_SCREENSHOT_DIR));
        QDir().mkpath(folder.path());
        const QImage shot = form.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(folder.filePath(scale < 1 ? QStringLiteral("table-win-800x600.png")
                                                           : QStringLiteral("table-win-1024x768.png"))));
    }
}

} // namespace
