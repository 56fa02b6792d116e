/*
 * Drives the video panel buttons of VideoButtons through real mouse events over a shown MainForm.
 * It checks the hover pictures, the tooltip label, the album and photo buttons, closing and
 * reopening seat video, the own-video switch and zoom windows. Button indices follow 4 × seat +
 * role: 1, 5, 9 and 13 are zoom, 2, 6, 10 and 14 are photo, and 8 closes seat 2. The outcomes are
 * read back from the picture loader's log, the component journal, the photo folder and the system
 * message boxes.
 */
#include "video/video_buttons.h"

#include "doubles/table_world.h"
#include "platform/bmp_frame.h"
#include "platform/video_frame_view.h"
#include "ui/picture_control.h"
#include "video/video_photos.h"
#include "video/video_state.h"
#include "video/zoom_video_windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// This is the line each successful photo is expected to add to the system messages.
const QString PhotoSaved = QStringLiteral("照相成功,照片保存在本机相册中。");

// The photo test expects a saved frame to open as 160 × 120, so BmpFrame's size is what this
// produces.
QByteArray SolidFrame(const QColor& colour)
{
    QImage picture(BmpFrame::Width, BmpFrame::Height, QImage::Format_RGB32);
    picture.fill(colour);
    return BmpFrame::Encode(picture);
}

// A mouse move as the window system delivers it, without a button held.
void MoveOver(QWidget& control, QPoint pos = QPoint(5, 5))
{
    // Sent straight to the control, so it is handled at once without moving the real cursor.
    QMouseEvent move(QEvent::MouseMove, pos, control.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &move);
}

// Gathers the lines of every system message box in box order.
QStringList SystemLines(const MainForm& form)
{
    QStringList lines;
    for (QListWidget* box : form.toolbar.Sysmsg) {
        for (int i = 0; i < box->count(); ++i)
            lines << box->item(i)->text();
    }
    return lines;
}

// The buttons of a shown table with every bar open; the photos are named
// after a moment the test sets.
struct ButtonWorld {
    // Every PicLocal bar is shown so that a move over one, as the hover test does with bar 2,
    // reaches it and counts as crossing a bar.
    explicit ButtonWorld(float scale = 1.0f)
        : world(scale)
    {
        for (PictureControl* bar : form.video.PicLocal)
            bar->show();
        form.show();
    }
    QString PhotoFolder() const { return QDir(world.folder.path()).filePath(QStringLiteral("photo")); }
    QStringList Photos() const { return QDir(PhotoFolder()).entryList(QDir::Files, QDir::Name); }
    void Click(int index) { QTest::mouseClick(form.video.ImCmd[static_cast<std::size_t>(index)], Qt::LeftButton); }

    TableWorld world;
    MainForm& form = world.form;
    VideoState& state = world.state.video;
    // At this moment the first photo is named 20240111010203.bmp.
    QDateTime moment{QDate(2024, 1, 11), QTime(1, 2, 3)};
    ZoomVideoWindows zoom{{state, world.state.scale, world.pictures, world.state.pictureIds, form, world.clock}};
    // The lambda reads moment on each photo, so a test that reassigns w.moment changes the next
    // photo's name.
    VideoPhotos photos{{state, form.toolbar, world.urlOpener, world.folder.path(), [this] { return moment; }}};
    // These are declared after photos and zoom because they take both, and members are built in
    // declaration order.
    VideoButtons buttons{{state, world.videoComponent, form.video, form.seats, world.state.scale, world.pictures,
                          world.state.pictureIds, world.propPlugin, photos, zoom, &world.fatal}};
};

} // namespace

// Each button shows its normal picture, and its hover picture from the first
// move over it until the pointer crosses a bar: one load per crossing.
TEST(VideoButtonsTest, HoverLoadsEachButtonsHoverPictureOncePerCrossing)
{
    struct Case {
        int index;
        int normal;
        int hover;
    };
    // Each case is a button index with the resource ids of its normal and hover pictures. Indices
    // 1 and 9 share pictures, being zoom buttons of different seats.
    const Case cases[] = {{0, 863, 864}, {1, 851, 855}, {2, 852, 856}, {3, 853, 857},
                          {4, 850, 854}, {9, 851, 855}, {14, 852, 856}, {15, 858, 859}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ButtonWorld w;
        PictureControl& button = *w.form.video.ImCmd[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(button.resourceId(), c.normal);
        w.world.pictures.loads.clear();
        // Three moves, one at another point, load the hover picture only once, so loads holds just
        // {hover}.
        MoveOver(button);
        MoveOver(button);
        MoveOver(button, QPoint(8, 6));
        EXPECT_EQ(button.resourceId(), c.hover);
        EXPECT_EQ(w.world.pictures.loads, std::vector<int>{c.hover});
        MoveOver(*w.form.video.PicLocal[2], QPoint(1, 1));
        EXPECT_EQ(button.resourceId(), c.normal);
        MoveOver(button);
        // The move over bar 2 loaded the normal picture and the move back loaded the hover one
        // again, giving {hover, normal, hover}.
        EXPECT_EQ(w.world.pictures.loads, (std::vector<int>{c.hover, c.normal, c.hover}));
    }
}

// The own buttons explain themselves beside the button; a seat's do not.
TEST(VideoButtonsTest, OwnButtonsShowTheirTooltipBesideThemAtBothScales)
{
    struct Case {
        int index;
        const char* text;
        int width;
    };
    const Case cases[] = {{0, "像册", 28}, {1, "放大", 28}, {2, "拍照", 28}, {3, "视频开关", 54}};
    for (float scale : {1.0f, TableWorld::SmallScale}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << scale << " " << c.index);
            ButtonWorld w(scale);
            PictureControl& bar = *w.form.video.PicLocal[0];
            // The bar is placed at the same scaled spot at both scales. At scale 1 the tip's y
            // must be 742 + 10 = 752.
            bar.setGeometry(qRound(9 * scale), qRound(742 * scale), qRound(87 * scale), qRound(17 * scale));
            PictureControl& button = *w.form.video.ImCmd[static_cast<std::size_t>(c.index)];
            MoveOver(button);
            QLabel& tip = *w.form.video.Tiplbl;
            EXPECT_TRUE(tip.isVisible());
            EXPECT_EQ(tip.text(), QString::fromUtf8(c.text));
            EXPECT_EQ(tip.x(), bar.x() + button.x() + button.width());
            EXPECT_EQ(tip.y(), qRound(bar.y() + 10 * scale));
            EXPECT_EQ(tip.width(), qRound(c.width * scale));
            MoveOver(bar, QPoint(1, 1));
            EXPECT_FALSE(tip.isVisible());
        }
    }
    ButtonWorld w;
    // Index 5 is a seat's zoom button, not one of the own buttons, so no tip appears.
    MoveOver(*w.form.video.ImCmd[5]);
    EXPECT_FALSE(w.form.video.Tiplbl->isVisible());
}

TEST(VideoButtonsTest, TheAlbumButtonCreatesThePhotoFolderAndOpensIt)
{
    ButtonWorld w;
    ASSERT_FALSE(QDir(w.PhotoFolder()).exists());
    w.Click(0);
    EXPECT_TRUE(QDir(w.PhotoFolder()).exists());
    // The folder is created on the first click, and each click opens it again as a local file URL.
    EXPECT_EQ(w.world.urlOpener.opened, QStringList{QUrl::fromLocalFile(w.PhotoFolder()).toString()});
    w.Click(0);
    EXPECT_EQ(w.world.urlOpener.opened.size(), 2);
    EXPECT_TRUE(SystemLines(w.form).isEmpty());
}

// The photo is the seat's last frame, byte for byte: a picture any viewer opens.
TEST(VideoButtonsTest, APhotoOfASeatIsItsLastFrameInTheAlbum)
{
    struct Case {
        int button;
        int seat;
    };
    for (const Case& c : {Case{2, 0}, Case{6, 1}, Case{10, 2}, Case{14, 3}}) {
        SCOPED_TRACE(c.seat);
        ButtonWorld w;
        for (int s = 0; s < 4; ++s)
            w.state.VideoFrame[static_cast<std::size_t>(s)] = SolidFrame(QColor(10 + 60 * s, 200 - 40 * s, 90));
        w.Click(c.button);
        ASSERT_EQ(w.Photos(), QStringList{QStringLiteral("20240111010203.bmp")});
        QFile photo(QDir(w.PhotoFolder()).filePath(w.Photos().front()));
        ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
        EXPECT_EQ(photo.readAll(), w.state.VideoFrame[static_cast<std::size_t>(c.seat)]);
        EXPECT_EQ(QImage(photo.fileName()).size(), QSize(160, 120));
        EXPECT_EQ(SystemLines(w.form), QStringList{PhotoSaved});
    }
}

// Two photos in one second, of one seat or two, are both kept.
TEST(VideoButtonsTest, PhotosTakenInTheSameSecondAreAllKept)
{
    ButtonWorld w;
    w.state.VideoFrame[1] = SolidFrame(Qt::red);
    w.state.VideoFrame[2] = SolidFrame(Qt::blue);
    w.Click(6);
    w.Click(10);
    w.Click(6);
    // The second and third photos in the same second get -2 and -3. The list is sorted by name,
    // and '-' sorts before '.', so the suffixed names come before the plain one.
    EXPECT_EQ(w.Photos(), (QStringList{"20240111010203-2.bmp", "20240111010203-3.bmp", "20240111010203.bmp"}));
    QFile first(QDir(w.PhotoFolder()).filePath(QStringLiteral("20240111010203.bmp")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), w.state.VideoFrame[1]);
    QFile second(QDir(w.PhotoFolder()).filePath(QStringLiteral("20240111010203-2.bmp")));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), w.state.VideoFrame[2]);
    EXPECT_EQ(SystemLines(w.form), (QStringList{PhotoSaved, PhotoSaved}));
}

// 11 January and 1 November at 01:02:03 are two photos, not one.
TEST(VideoButtonsTest, PhotoNamesAreZeroPaddedSoDifferentMomentsNeverShareAName)
{
    ButtonWorld w;
    w.state.VideoFrame[2] = SolidFrame(Qt::red);
    w.Click(10);
    // Without zero padding, 2024-1-11 and 2024-11-1 at 1:02:03 would both give 2024111123.
    w.moment = QDateTime(QDate(2024, 11, 1), QTime(1, 2, 3));
    w.state.VideoFrame[2] = SolidFrame(Qt::green);
    w.Click(10);
    w.moment = QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7));
    w.Click(10);
    EXPECT_EQ(w.Photos(), (QStringList{"20240111010203.bmp", "20241101010203.bmp", "20250304050607.bmp"}));
}

// No frame yet, or an album that cannot be written: no photo, no success,
// and a line that says so.
TEST(VideoButtonsTest, APhotoThatCannotBeSavedSaysSoAndLeavesNoFile)
{
    {
        ButtonWorld w;
        // Seat 3 has no frame, so only a single non-success line is expected.
        w.Click(14);
        EXPECT_TRUE(w.Photos().isEmpty());
        const QStringList lines = SystemLines(w.form);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_NE(lines.front(), PhotoSaved);
    }
    {
        ButtonWorld w;
        w.state.VideoFrame[3] = SolidFrame(Qt::red);
        // A file sits at the photo folder's path, so neither the photo nor the album can create
        // the folder. Each click adds a line, and the empty file is left unchanged.
        QFile blocker(w.PhotoFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        w.Click(14);
        w.Click(0);
        const QStringList lines = SystemLines(w.form);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_FALSE(lines.contains(PhotoSaved));
        EXPECT_TRUE(w.world.urlOpener.opened.isEmpty());
        EXPECT_EQ(QFileInfo(w.PhotoFolder()).size(), 0);
    }
}

// Closing a seat's video hides its panel and zoom window and shows the
// button that brings it back; a second close does nothing.
TEST(VideoButtonsTest, ClosingASeatsVideoLeavesItsShowButton)
{
    ButtonWorld w;
    w.world.propPlugin.state = 1;
    VideoPanels& panels = w.form.video;
    panels.vshow[2]->show();
    panels.ImgKuang[2]->show();
    // Click 9 opens seat 2's zoom window, so the close below must also hide it. The close tells
    // the plug-in once through rec_state.
    w.Click(9);
    ASSERT_TRUE(w.zoom.IsShown(2));
    w.Click(8);
    EXPECT_TRUE(w.state.VideoClosed[2]);
    EXPECT_FALSE(panels.vshow[2]->isVisible());
    EXPECT_FALSE(panels.ImgKuang[2]->isVisible());
    EXPECT_FALSE(panels.PicLocal[2]->isVisible());
    EXPECT_TRUE(panels.ImgShow[2]->isVisible());
    EXPECT_FALSE(w.zoom.IsShown(2));
    EXPECT_EQ(w.world.journal.filter(QStringLiteral("rec_state")).size(), 1);

    // A second close finds the video already closed. It leaves the shown bar alone and sends no
    // second rec_state.
    panels.PicLocal[2]->show();
    w.Click(8);
    EXPECT_TRUE(panels.PicLocal[2]->isVisible());
    EXPECT_EQ(w.world.journal.filter(QStringLiteral("rec_state")).size(), 1);
}

// The own video off stops the camera but keeps it on in name, so that its
// show button can start it again.
TEST(VideoButtonsTest, OwnVideoOffStopsTheCameraAndShowsThePortrait)
{
    ButtonWorld w;
    VideoPanels& panels = w.form.video;
    w.Click(3);
    EXPECT_TRUE(w.world.journal.isEmpty());

    w.state.OwnCameraOn = true;
    panels.vcap1->show();
    w.form.seats.Tou[0]->hide();
    // With the camera on in name, the switch only stops capture and keeps OwnCameraOn true, so the
    // show button can restart it.
    w.Click(3);
    EXPECT_EQ(w.world.journal, QStringList{"StopCapture"});
    EXPECT_TRUE(w.state.OwnCameraOn);
    EXPECT_FALSE(panels.vcap1->isVisible());
    EXPECT_FALSE(panels.PicLocal[0]->isVisible());
    EXPECT_TRUE(panels.ImgShow[0]->isVisible());
    EXPECT_TRUE(w.form.seats.Tou[0]->isVisible());
}

// The zoom buttons open and close each seat's window; 7, 11 and 15 do nothing.
TEST(VideoButtonsTest, ZoomButtonsOpenAndCloseTheSeatsWindow)
{
    ButtonWorld w;
    for (int seat = 0; seat < 4; ++seat) {
        // Each seat's zoom button is at 4 × seat + 1. Clicking 5 again closes seat 1's window and
        // leaves seat 2's open.
        w.Click(4 * seat + 1);
        EXPECT_TRUE(w.zoom.IsShown(seat));
    }
    w.Click(5);
    EXPECT_FALSE(w.zoom.IsShown(1));
    EXPECT_TRUE(w.zoom.IsShown(2));
    for (int index : {7, 11, 15})
        w.Click(index);
    EXPECT_TRUE(w.world.journal.isEmpty());
}
