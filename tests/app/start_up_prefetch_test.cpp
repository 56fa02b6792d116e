#include "app/start_up_prefetch.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_decoding.h"

#include <QPixmapCache>

#include <gtest/gtest.h>

// The table is shown with the very picture decoded beside the start-up: it
// is not decoded a second time, and it is the picture the table would have
// decoded itself.
TEST(StartUpPrefetch, TheTableShowsThePictureDecodedBeforehand)
{
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small);
        QPixmapCache::clear();
        const QString source = MainForm::TablePictureSource(small);
        StartUpPrefetch prefetch(source);
        prefetch.HandOverTablePicture();

        QPixmap handed;
        ASSERT_TRUE(QPixmapCache::find(source, &handed));
        EXPECT_EQ(handed.toImage(), DecodePicture(source).toImage());
        PictureControl table;
        table.setPictureSource(source);
        table.show();
        EXPECT_EQ(table.picture().cacheKey(), handed.cacheKey());
    }
}

TEST(StartUpPrefetch, APictureThatDoesNotDecodeIsLeftToTheControl)
{
    QPixmapCache::clear();
    const QString missing = QStringLiteral(":/forms/no_such_picture");
    StartUpPrefetch prefetch(missing);
    prefetch.HandOverTablePicture();
    prefetch.HandOverTablePicture();
    QPixmap handed;
    EXPECT_FALSE(QPixmapCache::find(missing, &handed));
}

// Left without being handed over (the start-up ended early), it still waits
// for its thread before it goes.
TEST(StartUpPrefetch, GoingUnusedWaitsForItsThread)
{
    QPixmapCache::clear();
    {
        StartUpPrefetch prefetch(MainForm::TablePictureSource(false));
    }
    QPixmap handed;
    EXPECT_FALSE(QPixmapCache::find(MainForm::TablePictureSource(false), &handed));
}
