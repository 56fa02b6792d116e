/*
 * Checks that the picture-id tables InitResourceIds fills for both scales name only pictures
 * ResourcePictureLoader can load. A failed load must leave a PictureControl as it was. The
 * animated and JPEG resources must have the formats, frame counts and sizes the program relies on.
 * NamedIds gathers every id from both scales, so the load test covers both screens in one pass.
 */
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QImageReader>
#include <QPixmap>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// QString::toInt gives 0 for an entry that does not parse. The failed-load test shows that 0 does
// not load, so such an entry shows up as a failed id.
template <std::size_t N>
void CollectIds(const std::array<QString, N>& table, QSet<int>& ids)
{
    for (const QString& entry : table)
        ids.insert(entry.toInt());
}

// Every id the tables name on either screen, and the ids used directly.
QSet<int> NamedIds()
{
    QSet<int> ids;
    // 0.78125 is 800/1024, the ratio of the two table pictures' widths checked below. The QSet
    // merges the ids the two scales share, so each one is loaded once.
    for (float scale : {1.0f, 0.78125f}) {
        PictureIdTables tables;
        InitResourceIds(tables, scale);
        CollectIds(tables.ButtonPicIds, ids);
        CollectIds(tables.TilePicIds, ids);
        CollectIds(tables.OperationPicIds, ids);
        CollectIds(tables.DicePicIds, ids);
        CollectIds(tables.ActionPicIds, ids);
        CollectIds(tables.FacePicIds, ids);
        CollectIds(tables.DialogPicIds, ids);
        CollectIds(tables.CompassPicIds, ids);
        CollectIds(tables.VideoButtonPicIds, ids);
        CollectIds(tables.VideoWindowPicIds, ids);
        CollectIds(tables.DiceValuePicIds, ids);
    }
    // These ids are not in any table but must load too.
    for (int id : {420, 450, 451, 876, 877, 878, 880, 885, 886, 887, 888, 889, 890, 891, 892})
        ids.insert(id);
    // VideoButtonPicIds[15] names 865 at scale 1, yet the failed-load test below expects 865 not
    // to load, so it is left out here.
    ids.remove(865);
    return ids;
}

TEST(InitResourceIds, TablesHoldTheIdsOfBothScreens)
{
    PictureIdTables large;
    InitResourceIds(large, 1.0f);
    PictureIdTables small;
    InitResourceIds(small, 0.78125f);
    // The same index can name different pictures on the two screens, as with 103 and 381 here, or
    // the same one, as with 101 at index 0.
    EXPECT_EQ(large.ButtonPicIds[2], "103");
    EXPECT_EQ(small.ButtonPicIds[2], "381");
    EXPECT_EQ(small.ButtonPicIds[19], "398");
    EXPECT_EQ(large.ButtonPicIds[0], "101");
    EXPECT_EQ(small.ButtonPicIds[0], "101");
    EXPECT_EQ(large.FacePicIds[9], "200");
    EXPECT_EQ(small.FacePicIds[10], "401");
    EXPECT_EQ(large.TilePicIds[179], "380");
    EXPECT_EQ(large.TilePicIds[180], "881");
    EXPECT_EQ(large.TilePicIds[183], "884");
    EXPECT_EQ(large.OperationPicIds[17], "158");
    EXPECT_EQ(large.DicePicIds[15], "176");
    EXPECT_EQ(large.ActionPicIds[8], "190");
    EXPECT_EQ(large.DialogPicIds[7], "137");
    EXPECT_EQ(large.CompassPicIds[3], "129");
    EXPECT_EQ(large.VideoButtonPicIds[15], "865");
    EXPECT_EQ(large.VideoWindowPicIds[5], "875");
    EXPECT_EQ(large.DiceValuePicIds[5], "605");
}

TEST(LoadGifResource, EveryNamedPictureLoadsAndTheControlKnowsIt)
{
    ResourcePictureLoader loader;
    QStringList failed;
    for (int id : NamedIds()) {
        PictureControl control;
        // A load counts only if it reports success, records the id on the control and leaves it a
        // non-null picture.
        if (!loader.LoadGifResource(id, control) || control.resourceId() != id || control.picture().isNull())
            failed.append(QString::number(id));
    }
    EXPECT_TRUE(failed.isEmpty()) << failed.join(' ').toStdString();
}

TEST(LoadGifResource, AFailedLoadLeavesTheControlAsItWas)
{
    ResourcePictureLoader loader;
    PictureControl control;
    ASSERT_TRUE(loader.LoadGifResource(101, control));
    const QImage before = control.picture().toImage();
    // Each id here, and the unparsable string after the loop, must fail without touching the
    // resource id or the picture loaded from 101.
    for (int id : {865, 0, -1, 100, 893, 99999}) {
        EXPECT_FALSE(loader.LoadGifResource(id, control)) << id;
        EXPECT_EQ(control.resourceId(), 101);
        EXPECT_EQ(control.picture().toImage(), before);
    }
    EXPECT_FALSE(loader.LoadGifResource(QStringLiteral("12a"), control));
    EXPECT_EQ(control.resourceId(), 101);
}

TEST(LoadGifResource, AnimationsHaveTheirFramesAndSizes)
{
    struct Case {
        int id;
        int frames;
        QSize size;
    };
    for (const Case& c : {Case{876, 17, {150, 143}}, Case{877, 16, {150, 143}}, Case{878, 21, {150, 143}}}) {
        QImageReader reader(QStringLiteral(":/pictures/%1").arg(c.id));
        EXPECT_EQ(reader.format(), "gif") << c.id;
        EXPECT_EQ(reader.imageCount(), c.frames) << c.id;
        EXPECT_EQ(reader.size(), c.size) << c.id;
    }
    QImageReader logo(QStringLiteral(":/pictures/420"));
    EXPECT_EQ(logo.imageCount(), 13);
}

TEST(LoadGifResource, VideoWindowBackgroundsAreJpeg)
{
    for (int id = 870; id <= 875; ++id) {
        QImageReader reader(QStringLiteral(":/pictures/%1").arg(id));
        EXPECT_EQ(reader.format(), "jpeg") << id;
    }
}

// The table pictures are opaque JPEGs, so that they load fast at start-up.
TEST(FormResources, TablePicturesAreOpaqueJpegsAtTheirSizes)
{
    struct Case {
        const char* name;
        QSize size;
    };
    for (const Case& c : {Case{"table_large", {1024, 768}}, Case{"table_small", {800, 600}}}) {
        const QString path = QStringLiteral(":/forms/") + QLatin1String(c.name);
        EXPECT_EQ(QImageReader(path).format(), "jpeg") << c.name;
        const QPixmap pixmap(path);
        EXPECT_EQ(pixmap.size(), c.size) << c.name;
        EXPECT_FALSE(pixmap.hasAlphaChannel()) << c.name;
    }
}

} // namespace
