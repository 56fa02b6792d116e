/*
 * Drives the top seat's video buttons through real mouse clicks. A solid-colour frame is set as
 * seat 2's video picture, and two clicks on command button 10 must leave two BMP files in the
 * album folder, each byte for byte that frame, plus a success line in the system messages. A click
 * on button 9 must then open the zoom window as a visible top-level window of a fixed size.
 */
#include "hand_frames.h"
#include "session_world.h"

#include "platform/bmp_frame.h"
#include "ui/picture_control.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Encodes a uniform picture at the BMP frame's size, so the saved photos can be compared with the
// frame byte for byte.
QByteArray SolidFrame(const QColor& colour)
{
    QImage picture(BmpFrame::Width, BmpFrame::Height, QImage::Format_RGB32);
    picture.fill(colour);
    return BmpFrame::Encode(picture);
}

} // namespace

// At the table, two photos of the top seat in a row are two files of its
// frame, and its zoom button opens its window over the table.
TEST(VideoButtonsFlow, TwoPhotosInARowAreTwoFilesOfTheSeatsFrame)
{
    Session s;
    SeatTableAndStartHand(s);
    s.state.video.VideoFrame[2] = SolidFrame(QColor(20, 160, 220));
    s.form.video.PicLocal[2]->show();
    s.form.show();

    QTest::mouseClick(s.form.video.ImCmd[10], Qt::LeftButton);
    QTest::mouseClick(s.form.video.ImCmd[10], Qt::LeftButton);
    const QDir album(QDir(s.world.folder.path()).filePath(QStringLiteral("photo")));
    const QStringList photos = album.entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(photos.size(), 2);
    // Every name must match; the optional -2 lets either photo carry that suffix, so the test does
    // not depend on how the two names differ.
    const QRegularExpression name(QStringLiteral("^20\\d{12}(-2)?\\.bmp$"));
    for (const QString& photo : photos) {
        EXPECT_TRUE(name.match(photo).hasMatch()) << photo.toStdString();
        QFile file(album.filePath(photo));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), s.state.video.VideoFrame[2]);
    }
    EXPECT_EQ(s.form.toolbar.Sysmsg[1]->item(0)->text(), QStringLiteral("照相成功,照片保存在本机相册中。"));

    QTest::mouseClick(s.form.video.ImCmd[9], Qt::LeftButton);
    // The zoom window is looked up among all top-level widgets by visibility and title, not as a
    // child of the form.
    const auto windows = QApplication::topLevelWidgets();
    const auto zoom = std::find_if(windows.begin(), windows.end(), [](QWidget* window) {
        return window->isVisible() && window->windowTitle() == QStringLiteral("Form1");
    });
    ASSERT_NE(zoom, windows.end());
    EXPECT_EQ((*zoom)->size(), QSize(276, 215));
}
