#include "operation_world.h"

#include "table/table_layout.h"
#include "table/wall_geometry.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Melds at the three other seats and the right seat's bubble up, on the
// real table pictures at both screen sizes, kept for a person to look at.
TEST(OperationScreenshot, MeldsAndBubbleAtBothScales)
{
    for (const float scale : {1.0f, 0.78125f}) {
        ResourcePictureLoader loader;
        OperationWorld world(scale, &loader);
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
        world.display.ShowSeatOperation(8, 2, {0x23, 0x23, 0x23});
        world.state.tick.LastDiscardImage = 121;
        world.display.ShowSeatOperation(16, 1, {0x47, 0x47, 0x47});
        world.state.tick.LastDiscardImage = 122;
        world.display.ShowSeatOperation(4, 8, {0x31, 0x32, 0x33});
        const QDir folder(QStringLiteral(MJ_SCREENSHOT_DIR));
        QDir().mkpath(folder.path());
        const QImage shot = form.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(folder.filePath(scale < 1 ? QStringLiteral("table-melds-800x600.png")
                                                           : QStringLiteral("table-melds-1024x768.png"))));
        EXPECT_EQ(world.form.seats.Words->resourceId(), 182);
    }
}

} // namespace
