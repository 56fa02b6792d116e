#include "video/seat_video.h"

#include "doubles/table_world.h"
#include "video/video_state.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class SeatVideoTest : public ::testing::Test {
protected:
    int Stacking(QWidget* widget) const { return static_cast<int>(form.table.Pic1->children().indexOf(widget)); }

    TableWorld world;
    MainForm& form = world.form;
    VideoState& state = world.state.video;
    SeatVideo video{state, world.videoComponent, form.video, form.seats, form.toolbar, world.state.scale};
};

TEST_F(SeatVideoTest, BusyCameraStaysOff)
{
    form.seats.Tou[0]->setExactGeometry(QRectF(10, 668, 85, 90));
    video.StartOwnCamera();
    EXPECT_EQ(world.journal, (QStringList{"InitCapture", "CaptureMode 2", "StartCapture"}));
    EXPECT_FALSE(state.OwnCameraOn);
    EXPECT_FALSE(video.OwnCameraOn());
    EXPECT_FALSE(form.video.vcap1->isVisibleTo(&form));
    EXPECT_FALSE(form.video.PicLocal[0]->isVisibleTo(&form));
}

TEST_F(SeatVideoTest, RunningCameraShowsTheNameBarOverThePicture)
{
    world.videoComponent.captureResult = 0;
    form.seats.Tou[0]->setExactGeometry(QRectF(10, 668, 85, 90));
    video.StartOwnCamera();
    EXPECT_TRUE(state.OwnCameraOn);
    EXPECT_TRUE(video.OwnCameraOn());
    EXPECT_EQ(form.video.vcap1->geometry(), QRect(10, 668, 85, 83));
    EXPECT_EQ(form.video.Proponeself->geometry(), QRect(0, 658, 100, 118));
    EXPECT_TRUE(form.video.vcap1->isVisibleTo(&form));
    EXPECT_TRUE(form.video.PicLocal[0]->isVisibleTo(&form));
    EXPECT_GT(Stacking(form.video.PicLocal[0]), Stacking(form.video.vcap1));
}

// Leaving forgets the camera and which seats' video was shown, but not the
// video switch of the settings file; start-up forgets everything.
TEST_F(SeatVideoTest, LeavingKeepsTheVideoSwitchAndStartUpDoesNot)
{
    auto used = [this] {
        state.VideoFeature = false;
        video.SetVideoEnabled(true);
        state.OwnCameraOn = true;
        state.VideoOnceFlags = {true, true, false, true};
    };
    used();
    video.ForgetOwnVideo();
    EXPECT_FALSE(video.OwnCameraOn());
    EXPECT_EQ(state.VideoOnceFlags, (std::array<bool, 4>{}));
    EXPECT_TRUE(video.VideoEnabled());
    EXPECT_FALSE(state.VideoFeature);

    used();
    video.ResetVideo();
    EXPECT_FALSE(video.OwnCameraOn());
    EXPECT_EQ(state.VideoOnceFlags, (std::array<bool, 4>{}));
    EXPECT_FALSE(video.VideoEnabled());
    EXPECT_TRUE(state.VideoFeature);
}

// The hand start asks for the own camera and the video server every hand;
// each happens once, and only with the switch on.
TEST_F(SeatVideoTest, LocalVideoAndVideoServerOnceWithTheSwitchOn)
{
    video.StartLocalVideo();
    video.LoginVideoServer(QStringLiteral("10.0.0.5"));
    EXPECT_TRUE(world.journal.isEmpty());

    video.SetVideoEnabled(true);
    for (int hand = 0; hand < 2; ++hand) {
        video.StartLocalVideo();
        video.LoginVideoServer(QStringLiteral("10.0.0.5"));
    }
    EXPECT_EQ(world.journal,
              (QStringList{"InitCapture", "CaptureMode 2", "StartCapture", "VideoServerHost 10.0.0.5", "VideoServerPort 8888", "UserCount 3"}));
    EXPECT_EQ(form.toolbar.SystemLine(0), QStringLiteral("您没有视频设备或您的视频源正在使用。"));

    // Leaving the table lets the next table start them again.
    video.ForgetOwnVideo();
    world.videoComponent.captureResult = 0;
    world.journal.clear();
    video.StartLocalVideo();
    EXPECT_EQ(world.journal, (QStringList{"InitCapture", "CaptureMode 2", "StartCapture"}));
    EXPECT_TRUE(video.OwnCameraOn());
}

// The hand's end tears the video down once; the next hand's video server
// login arms it again, and it frees the next hand's camera and login.
TEST_F(SeatVideoTest, TheHandsEndClosesTheVideoOncePerHand)
{
    video.SetVideoEnabled(true);
    world.videoComponent.captureResult = 0;
    video.StartLocalVideo();
    video.LoginVideoServer(QStringLiteral("10.0.0.5"));
    form.video.vshow[2]->show();
    form.video.ImgKuang[2]->show();
    state.VideoShown[2] = true;
    form.seats.Tou[2]->hide();
    world.journal.clear();

    video.ExitVideo();
    video.ExitVideo();
    EXPECT_EQ(world.journal, (QStringList{"StopCapture", "VideoLogout"}));
    EXPECT_FALSE(video.OwnCameraOn());
    EXPECT_FALSE(form.video.vshow[2]->isVisibleTo(&form));
    EXPECT_FALSE(form.video.ImgKuang[2]->isVisibleTo(&form));
    EXPECT_FALSE(form.video.vcap1->isVisibleTo(&form));
    EXPECT_TRUE(form.seats.Tou[2]->isVisibleTo(&form));
    EXPECT_FALSE(state.VideoShown[2]);

    world.journal.clear();
    video.StartLocalVideo();
    video.LoginVideoServer(QStringLiteral("10.0.0.5"));
    video.ExitVideo();
    EXPECT_EQ(world.journal, (QStringList{"InitCapture", "CaptureMode 2", "StartCapture",
                                          "VideoServerHost 10.0.0.5", "VideoServerPort 8888", "UserCount 3", "StopCapture", "VideoLogout"}));
}

// Without the video switch there is nothing to tear down.
TEST_F(SeatVideoTest, TheHandsEndWithoutVideoDoesNothing)
{
    video.ExitVideo();
    EXPECT_TRUE(world.journal.isEmpty());
}

// An emptied seat's video panel hides and may open again with the next player.
TEST_F(SeatVideoTest, AnEmptiedSeatsVideoCloses)
{
    form.video.vshow[3]->show();
    form.video.PicLocal[3]->show();
    form.video.ImgKuang[3]->show();
    state.VideoShown[3] = true;
    state.VideoClosed[3] = true;
    video.CloseSeatVideo(3);
    video.CloseSeatVideo(0);
    video.CloseSeatVideo(4);
    EXPECT_FALSE(form.video.vshow[3]->isVisibleTo(&form));
    EXPECT_FALSE(form.video.PicLocal[3]->isVisibleTo(&form));
    EXPECT_FALSE(form.video.ImgKuang[3]->isVisibleTo(&form));
    EXPECT_FALSE(state.VideoShown[3]);
    EXPECT_FALSE(state.VideoClosed[3]);
}

// A player who leaves loses every peer link carrying that name.
TEST_F(SeatVideoTest, ThePeerLinksOfALeavingPlayerClose)
{
    world.videoComponent.peerNames = {"", "bob", "carol", "bob"};
    video.DisconnectPeersNamed("bob");
    video.DisconnectPeersNamed("");
    EXPECT_EQ(world.journal, (QStringList{"DisconnectPeer 1", "DisconnectPeer 3"}));
}

} // namespace
