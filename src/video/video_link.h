#pragma once

#include "platform/video_component.h"
#include "video/table_video_links.h"

class RemoteVideoDisplays;
struct SeatVideoParts;

// The peer links to the other three players: connecting them at the hand's
// first deal or discard, sending the own camera's frames at each peer's
// rate, and receiving and drawing theirs. It is the component's event sink
// while it lives.
class VideoLink : public TableVideoLinks, public VideoEvents {
public:
    VideoLink(SeatVideoParts& parts, RemoteVideoDisplays& displays);
    ~VideoLink() override;
    VideoLink(const VideoLink&) = delete;
    VideoLink& operator=(const VideoLink&) = delete;

    void ConnectTableVideo() override;

    void FrameCaptured(const QByteArray& frame) override;
    void FrameArrival(int16_t slot, const QByteArray& frame) override;
    void LoginState(int16_t state) override;
    void PeerStatus(int16_t slot, int16_t status) override;

private:
    int16_t SlotFor(int seat) const;
    // The slots the component may report on: 1..UserCount, at most three.
    bool KnownSlot(int16_t slot) const;
    // Seat 1..3 whose player is the slot's peer; 0 for none.
    int SeatOfSlot(int16_t slot) const;
    bool SendsThisFrame(int16_t slot);

    SeatVideoParts& m_parts;
    RemoteVideoDisplays& m_displays;
};
