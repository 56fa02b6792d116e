#pragma once

#include "core/seams/seat_video_seam.h"
#include "video/seams/own_camera.h"

#include <cstddef>
#include <cstdint>

class RemoteVideoDisplays;
struct SeatVideoParts;

// Seat video: the video switch, the own camera and its picture over the own
// avatar, the video server's login and the hand's teardown, and the
// show-video buttons.
class SeatVideo : public SeatVideoSeam, public OwnCamera {
public:
    SeatVideo(SeatVideoParts& parts, RemoteVideoDisplays& displays);

    void ResetVideo() override;
    void SetVideoEnabled(bool enabled) override;
    bool VideoEnabled() const override;
    bool OwnCameraOn() const override;
    void ShowOwnVideo(bool cameraOn, int16_t flag) override;
    void ForgetSeatVideos() override;
    void ForgetOwnVideo() override;
    void StartLocalVideo() override;
    void LoginVideoServer(const QString& host) override;
    void ExitVideo() override;
    void CloseSeatVideo(int seat) override;
    void DisconnectPeersNamed(const QByteArray& name) override;

    void StartOwnCamera() override;

    // A show-video button: 0 starts the own camera again, 1..3 reopen that
    // seat's video.
    void ImgShow_Click(int index);

private:
    // The video panel, name bar, frame and show button of seat s.
    void HideSeatPanels(std::size_t s);
    // Places the camera picture over the own avatar and starts the camera;
    // the component's answer, 0 when it runs.
    int32_t PlaceAndStartCamera();
    bool PlugInLoaded() const;
    void CloseRemoteSeat(int seat);
    void StopOwnCamera();

    SeatVideoParts& m_parts;
    RemoteVideoDisplays& m_displays;
};
