#include "table/play_area_layout.h"

#include "ui/main_form.h"
#include "ui/picture_resources.h"
#include "core/session_state.h"
#include "doubles/recording_neighbours.h"
#include "video/video_state.h"

#include "platform/virtual_clock.h"

#include <gtest/gtest.h>

namespace {

class PlayAreaTest : public ::testing::Test {
protected:
    void Layout(float scale)
    {
        InitResourceIds(ids, scale);
        form.CuiBo->setExactGeometry(QRectF(890 * scale, 100 * scale, 74, 130));
        LayoutPlayArea(PlayAreaParts{form, video, session, camera, loader, ids, scale, scale});
    }
    int Stacking(QWidget* widget) const { return static_cast<int>(form.Pic1->children().indexOf(widget)); }

    VirtualClock clock;
    MainForm form{clock};
    VideoState video;
    SessionState session;
    RecordingVideo camera;
    RecordingPictureLoader loader;
    PictureIdTables ids;
};

TEST_F(PlayAreaTest, ClaimAndPaoButtonsStandInTheirRow)
{
    Layout(1.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(form.Operation[i]->geometry(), QRect(358 + 50 * i, 461, 50, 71)) << i;
        EXPECT_EQ(form.Operation[i]->resourceId(), 141 + 3 * i);
        EXPECT_FALSE(form.Operation[i]->isEnabled());
        EXPECT_FALSE(form.Operation[i]->isVisibleTo(&form));
    }
    EXPECT_EQ(form.img_pao[0]->geometry(), QRect(418, 461, 66, 38));
    EXPECT_EQ(form.img_pao[1]->geometry(), QRect(518, 461, 66, 38));
    EXPECT_EQ(form.img_pao[1]->resourceId(), 890);
    EXPECT_EQ(form.SZ_Image[15]->resourceId(), 176);
    EXPECT_EQ(form.Time_Img->geometry(), QRect(890, 230, 81, 38));
    EXPECT_EQ(form.Number->geometry(), QRect(938, 235, 24, 24));
    EXPECT_EQ(form.Number->font().pointSize(), 18);
}

TEST_F(PlayAreaTest, FirstTileEndsInFrontOfTheOthers)
{
    Layout(1.0f);
    for (int i = 1; i < MainForm::TileCount; ++i)
        ASSERT_GT(Stacking(form.MJ_Image[0]), Stacking(form.MJ_Image[i])) << i;
}

TEST_F(PlayAreaTest, SmallScreenMessageLinesAndCountdown)
{
    Layout(0.78125f);
    // 12.15625 pixels high at 541.75: the widgets stand on whole pixels.
    EXPECT_EQ(form.Sysmsg[0]->geometry(), QRect(244, 542, 220, 12));
    EXPECT_EQ(form.Sysmsg[1]->geometry().top(), 554);
    EXPECT_EQ(form.Number->font().pointSize(), 12);
    EXPECT_EQ(form.Number->geometry().left(), qRound(890 * 0.78125 + 48 * 0.78125 + 2));
    EXPECT_EQ(form.lbfont[0]->pos(), QPoint(qRound(424 * 0.78125 - 10), qRound(280 * 0.78125)));
}

TEST_F(PlayAreaTest, BusyCameraLeavesItsNoticeAsTheNewestLine)
{
    form.SetStatusLine(QStringLiteral("正在连接服务器..."));
    Layout(1.0f);
    EXPECT_FALSE(video.OwnCameraOn);
    EXPECT_EQ(form.SystemLine(1), QStringLiteral("您没有视频设备或您的视频源正在使用。"));
    EXPECT_TRUE(camera.ownJournal.contains("CaptureMode 2"));
}

TEST_F(PlayAreaTest, RunningCameraShowsTheNameBarOverThePicture)
{
    camera.captureResult = 0;
    form.Tou[0]->setExactGeometry(QRectF(10, 668, 85, 90));
    Layout(1.0f);
    EXPECT_TRUE(video.OwnCameraOn);
    EXPECT_EQ(form.vcap1->geometry(), QRect(10, 668, 85, 83));
    EXPECT_EQ(form.Proponeself->geometry(), QRect(0, 658, 100, 118));
    EXPECT_TRUE(form.PicLocal[0]->isVisibleTo(&form));
    EXPECT_GT(Stacking(form.PicLocal[0]), Stacking(form.vcap1));
    EXPECT_EQ(form.SystemLine(0), QString());
}

} // namespace
