#include "hand_frames.h"
#include "session_world.h"

#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QImage>
#include <QRegion>
#include <QRectF>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using namespace hand_frames;

// The largest difference of one colour or alpha channel between two
// pictures of the same size.
int LargestDifference(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// The wild tile the server announces shows whole on its panel at either
// screen size: the own hand's large face, scaled into the panel's box.
TEST(WildTileFlow, TheAnnouncedWildTileShowsWholeOnItsPanel)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        DealTheOpeningHand(s, 0x14);
        s.Arrive(ServerFrame(CmdWildTile, {{13, 0x29}, {15, 0x28}}));
        ASSERT_FALSE(s.world.exit.ended());

        PictureControl& wild = *s.form.table.CB_Image;
        ASSERT_TRUE(wild.isVisible());
        // The panel and its tile keep their size on the small screen too.
        const QRectF panel = s.form.table.CuiBo->exactGeometry();
        EXPECT_EQ(wild.exactGeometry(), QRectF(panel.left() + 20, panel.top() + 59, 36, 56));
        const QImage face = wild.picture().toImage();
        ASSERT_EQ(face.size(), QSize(48, 78)) << "the own hand's face";

        // What the control draws, without the window's background under the
        // face's transparent edge.
        QImage shown(wild.size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        wild.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        ASSERT_EQ(shown.size(), QSize(36, 56));
        EXPECT_LE(LargestDifference(shown, face.scaled(36, 56, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), 8);
    }
}

} // namespace
