#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// What the core asks of seat video.
class SeatVideoSeam {
public:
    virtual ~SeatVideoSeam() = default;

    // Start-up: nothing of an earlier table is left.
    virtual void ResetVideo() = 0;
    // The video switch of the settings file.
    virtual void SetVideoEnabled(bool enabled) = 0;
    virtual bool VideoEnabled() const = 0;
    virtual bool OwnCameraOn() const = 0;
    // The main tick's delayed showing of the own video.
    virtual void ShowOwnVideo(bool cameraOn, int16_t flag) = 0;
    // Leaving with the switch on: every other seat's panel state, stored
    // frame and zoom window are gone.
    virtual void ForgetSeatVideos() = 0;
    // Leaving: the own camera is off and no seat's video was ever shown.
    virtual void ForgetOwnVideo() = 0;
    // With the switch on, once until the seat video is closed: the own camera
    // over the own portrait, or a system message that there is none.
    virtual void StartLocalVideo() = 0;
    // With the switch on, once: the video server on the game server's host,
    // then the own video shown.
    virtual void LoginVideoServer(const QString& host) = 0;
    // The hand is over: once per hand, the seat video is torn down.
    virtual void ExitVideo() = 0;
    // Seat 1..3 is emptied: its video panel hides and may open again.
    virtual void CloseSeatVideo(int seat) = 0;
    // The peer links to the player of that account name (GBK bytes) close.
    virtual void DisconnectPeersNamed(const QByteArray& name) = 0;
};
