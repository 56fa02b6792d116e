#include "session_world.h"

#include "app/start_up_prefetch.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_decoding.h"
#include "ui/picture_resources.h"

#include <QPixmapCache>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

// Each control is shown with the very picture decoded beside the start-up:
// it is not decoded a second time, and it is the picture the control would
// have decoded itself.
TEST(StartUpPrefetch, ControlsShowThePicturesDecodedBeforehand)
{
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small);
        QPixmapCache::clear();
        const QStringList sources = MainForm::FirstFramePictures(small);
        StartUpPrefetch prefetch(sources);
        prefetch.HandOverPictures();

        for (const QString& source : sources) {
            SCOPED_TRACE(source.toStdString());
            QPixmap handed;
            ASSERT_TRUE(QPixmapCache::find(source, &handed));
            EXPECT_EQ(handed.toImage(), DecodePicture(source).toImage());
            PictureControl control;
            control.setPictureSource(source);
            control.show();
            EXPECT_EQ(control.picture().cacheKey(), handed.cacheKey());
        }
    }
}

TEST(StartUpPrefetch, APictureThatDoesNotDecodeIsLeftToItsControl)
{
    QPixmapCache::clear();
    const QString missing = QStringLiteral(":/forms/no_such_picture");
    const QString present = QStringLiteral(":/forms/wild_panel");
    StartUpPrefetch prefetch({missing, present});
    prefetch.HandOverPictures();
    prefetch.HandOverPictures();
    QPixmap handed;
    EXPECT_FALSE(QPixmapCache::find(missing, &handed));
    EXPECT_TRUE(QPixmapCache::find(present, &handed));
}

// Left without being handed over (the start-up ended early), it still waits
// for its thread before it goes.
TEST(StartUpPrefetch, GoingUnusedWaitsForItsThread)
{
    QPixmapCache::clear();
    {
        StartUpPrefetch prefetch(MainForm::FirstFramePictures(false));
    }
    QPixmap handed;
    EXPECT_FALSE(QPixmapCache::find(MainForm::TablePictureSource(false), &handed));
}

// What is decoded ahead is what the first frame shows, on either screen: a
// picture the window stopped showing would be decoded for nothing.
TEST(StartUpPrefetch, TheFirstFramesPicturesAreShownByTheWindow)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        s.form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form));
        const QList<PictureControl*> controls = s.form.findChildren<PictureControl*>();
        for (const QString& source : MainForm::FirstFramePictures(screen.width() < 1024)) {
            SCOPED_TRACE(source.toStdString());
            // As a pixmap holds it: with its alpha premultiplied.
            constexpr QImage::Format Shown = QImage::Format_ARGB32_Premultiplied;
            const QImage picture = DecodeImage(source).convertToFormat(Shown);
            const bool shown = std::any_of(controls.begin(), controls.end(), [&](PictureControl* control) {
                return control->isVisible() && control->pixmap().toImage().convertToFormat(Shown) == picture;
            });
            EXPECT_TRUE(shown);
        }
    }
}
