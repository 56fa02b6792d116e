#pragma once

#include "core/seams/seat_video_seam.h"
#include "video/seams/own_camera.h"

class VideoComponent;
struct ScreenScale;
struct SeatPanels;
struct ToolbarControls;
struct VideoPanels;
struct VideoState;

// Seat video: the own camera and the video switch. The peer links, the login
// with the own name and the video displays are not built yet.
class SeatVideo : public SeatVideoSeam, public OwnCamera {
public:
    SeatVideo(VideoState& state, VideoComponent& component, VideoPanels& panels, SeatPanels& seats,
              ToolbarControls& toolbar, const ScreenScale& scale);

    void ResetVideo() override;
    void SetVideoEnabled(bool enabled) override;
    bool VideoEnabled() const override;
    bool OwnCameraOn() const override;
    void ShowOwnVideo(bool cameraOn, int16_t flag) override;
    void ForgetOwnVideo() override;
    void StartLocalVideo() override;
    void LoginVideoServer(const QString& host) override;
    void ExitVideo() override;
    void CloseSeatVideo(int seat) override;
    void DisconnectPeersNamed(const QByteArray& name) override;

    void StartOwnCamera() override;

private:
    VideoState& m_state;
    VideoComponent& m_component;
    VideoPanels& m_panels;
    SeatPanels& m_seats;
    ToolbarControls& m_toolbar;
    const ScreenScale& m_scale;
};
