#include "video/seat_video.h"

#include "platform/bmp_frame.h"
#include "seat_video_world.h"
#include "ui/picture_control.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class SeatVideoTest : public ::testing::Test, protected SeatVideoWorld {
protected:
    int Stacking(QWidget* widget) const { return static_cast<int>(form.table.Pic1->children().indexOf(widget)); }

    SeatVideo video{parts, displays};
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

    // A new table with the switch on.
    video.ForgetOwnVideo();
    video.SetVideoEnabled(true);
    for (int hand = 0; hand < 2; ++hand) {
        video.StartLocalVideo();
        video.LoginVideoServer(QStringLiteral("10.0.0.5"));
    }
    EXPECT_EQ(world.journal,
              (QStringList{"InitCapture", "CaptureMode 2", "StartCapture", "VideoServerHost 10.0.0.5", "VideoServerPort 8888",
                           "UserCount 3", "VideoLogin alice"}));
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
                                          "VideoServerHost 10.0.0.5", "VideoServerPort 8888", "UserCount 3",
                                          "VideoLogin alice", "StopCapture", "VideoLogout"}));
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

// A camera started at the hand start stays hidden, its name bar right under
// it, until the own video is shown: at once by the login, again by the main tick.
TEST_F(SeatVideoTest, TheHandsCameraShowsWhenTheOwnVideoIsShown)
{
    video.SetVideoEnabled(true);
    world.videoComponent.captureResult = 0;
    form.seats.Tou[0]->setExactGeometry(QRectF(10, 668, 85, 90));
    form.video.PicLocal[0]->setExactGeometry(QRectF(9, 742, 87, 17));
    video.StartLocalVideo();
    EXPECT_TRUE(video.OwnCameraOn());
    EXPECT_FALSE(form.video.vcap1->isVisibleTo(&form));
    EXPECT_FALSE(form.video.PicLocal[0]->isVisibleTo(&form));
    EXPECT_EQ(form.video.PicLocal[0]->geometry(), QRect(9, 751, 87, 17));
    EXPECT_TRUE(world.state.tick.ShowVideoPending);
    EXPECT_EQ(world.state.tick.ShowVideoTicks, 0);

    world.propPlugin.state = 1;
    world.journal.clear();
    video.ShowOwnVideo(true, 0);
    EXPECT_EQ(world.journal, (QStringList{"rec_state 2 0 0"}));
    EXPECT_TRUE(form.video.vcap1->isVisibleTo(&form));
    EXPECT_TRUE(form.video.PicLocal[0]->isVisibleTo(&form));
    EXPECT_GT(Stacking(form.video.vcap1), Stacking(form.seats.Tou[0]));

    // A second start in the same hand does nothing.
    form.video.vcap1->hide();
    world.journal.clear();
    video.StartLocalVideo();
    EXPECT_TRUE(world.journal.isEmpty());
    EXPECT_FALSE(form.video.vcap1->isVisibleTo(&form));
}

// The next hand with the camera still running only hides the picture until it
// is shown again; the camera is not started twice.
TEST_F(SeatVideoTest, ARunningCameraIsNotStartedAgain)
{
    video.SetVideoEnabled(true);
    state.OwnCameraOn = true;
    form.video.vcap1->show();
    form.video.PicLocal[0]->show();
    video.StartLocalVideo();
    EXPECT_TRUE(world.journal.isEmpty());
    EXPECT_FALSE(form.video.vcap1->isVisibleTo(&form));
    EXPECT_FALSE(form.video.PicLocal[0]->isVisibleTo(&form));
    EXPECT_FALSE(world.state.tick.ShowVideoPending);
}

TEST_F(SeatVideoTest, TheMissingCameraLinePushesTheEarlierSecondLineUp)
{
    video.SetVideoEnabled(true);
    form.toolbar.AddSystemMessage(QStringLiteral("一"));
    form.toolbar.AddSystemMessage(QStringLiteral("二"));
    video.StartLocalVideo();
    EXPECT_EQ(form.toolbar.SystemLine(0), QStringLiteral("二"));
    EXPECT_EQ(form.toolbar.SystemLine(1), QStringLiteral("您没有视频设备或您的视频源正在使用。"));
    EXPECT_FALSE(video.OwnCameraOn());
    EXPECT_FALSE(world.state.tick.ShowVideoPending);
}

// With the switch off the hand start touches no component member, yet shows
// the camera that the program's start got running.
TEST_F(SeatVideoTest, WithoutTheSwitchTheHandStartStillShowsTheProgramStartsCamera)
{
    world.videoComponent.captureResult = 0;
    video.StartOwnCamera();
    form.video.vcap1->hide();
    world.journal.clear();
    video.StartLocalVideo();
    video.LoginVideoServer(QStringLiteral("10.0.0.5"));
    EXPECT_TRUE(world.journal.isEmpty());
    EXPECT_TRUE(form.video.vcap1->isVisibleTo(&form));
    EXPECT_EQ(state.VideoOnceFlags, (std::array<bool, 4>{false, true, false, false}));
}

// At the hand's end the plug-in hears of every named seat's video and of the
// own picture going; the peers of the named seats are let go.
TEST_F(SeatVideoTest, TheHandsEndTellsThePlugInOfEachNamedSeat)
{
    world.state.table.custom[1].Name = "carol";
    world.state.table.custom[2].Name = "bob";
    world.videoComponent.peerNames = {"", "bob", "", "carol"};
    world.propPlugin.state = 1;
    video.SetVideoEnabled(true);
    state.OwnCameraOn = true;
    state.VideoFrame = {"own", "one", "two", "three"};
    state.VideoSendCount = {0, 5, 6, 7};
    form.video.Tiplbl->show();
    video.ExitVideo();
    EXPECT_EQ(world.journal, (QStringList{"rec_state 2 1 1", "DisconnectPeer 3", "rec_state 2 1 2", "DisconnectPeer 1",
                                          "StopCapture", "rec_state 2 1 0", "VideoLogout"}));
    EXPECT_EQ(state.VideoFrame, (std::array<QByteArray, 4>{"own", {}, {}, {}}));
    EXPECT_EQ(state.VideoSendCount, (std::array<int32_t, 4>{}));
    EXPECT_FALSE(form.video.Tiplbl->isVisibleTo(&form));
}

TEST_F(SeatVideoTest, TheOwnShowVideoButtonRestartsARunningCameraOnly)
{
    emit form.video.ImgShow[0]->clicked();
    EXPECT_TRUE(world.journal.isEmpty());

    state.OwnCameraOn = true;
    form.video.ImgShow[0]->show();
    emit form.video.ImgShow[0]->clicked();
    EXPECT_EQ(world.journal, (QStringList{"StartCapture"}));
    EXPECT_TRUE(form.video.vcap1->isVisibleTo(&form));
    EXPECT_TRUE(form.video.PicLocal[0]->isVisibleTo(&form));
    EXPECT_FALSE(form.video.ImgShow[0]->isVisibleTo(&form));
    EXPECT_FALSE(form.seats.Tou[0]->isVisibleTo(&form));
    EXPECT_FALSE(form.seats.Tou[0]->isEnabled());
}

// A closed seat's video reopens with its stored frame, drawn by the redraw.
TEST_F(SeatVideoTest, ASeatsShowVideoButtonReopensItsVideo)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    state.VideoFrame[2] = BmpFrame::Encode(picture);
    state.VideoClosed[2] = true;
    emit form.video.ImgShow[2]->clicked();
    EXPECT_FALSE(state.VideoClosed[2]);
    EXPECT_TRUE(form.video.ImgKuang[2]->isVisibleTo(&form));
    EXPECT_TRUE(form.video.PicLocal[2]->isVisibleTo(&form));
    EXPECT_TRUE(form.video.vshow[2]->isVisibleTo(&form));
    EXPECT_EQ(form.video.vshow[2]->framesShown(), 0);
    world.clock.advanceBy(30);
    EXPECT_EQ(form.video.vshow[2]->framesShown(), 1);
    EXPECT_EQ(form.video.vshow[2]->lastPicture().pixelColor(10, 10), QColor(Qt::magenta));
}

} // namespace
