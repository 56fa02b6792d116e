#pragma once

#include "protocol/byte_ring.h"
#include "protocol/frame.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <deque>

// 128 frames; a whole number of frames, so a frame never straddles the end.
constexpr int RingSize = 34816;
// The proxy handshake's replies are short.
constexpr int ProxyRingSize = 1024;

// The state of the server link: the frame being dispatched, the rings and the
// flags and counters that pace them. RecvRead/RecvWrite and SendRead/SendWrite
// are the read and write positions of RecvRing and SendRing.
struct LinkState {
    Frame Msg{};             // the frame being dispatched, indexed by wire offset
    CommandInfo info;        // its decoded header
    SessionStampBytes SessionStamp{};
    QString ChatText;        // the text the next command-19 frame carries
    Frame LoginFrame{};      // sent unchanged whenever a login is due

    ByteRing<RingSize> RecvRing;
    ByteRing<RingSize> SendRing;
    ByteRing<ProxyRingSize> ProxyRing;

    bool SendPending = false;
    int SendTicks = 0;
    bool RecvPending = false;
    int RecvTicks = 0;
    int IdleTicks = 0;
    // True: received bytes are game frames; false: the proxy handshake runs.
    bool DataMode = false;

    // Two kinds of plug-in frame are held back at the end of a hand and sent
    // at the next hand start.
    // The next-dealer notice's reconnect ticket, kept as it came and sent
    // back as it is.
    std::array<uint8_t, 4> ReconnectTicket{};
    bool ParkPropA = false;
    bool ParkPropB = false;
    Frame ParkedPropA{};
    Frame ParkedPropB{};

    // Command-21 frames set aside while HoldPlayerLeave holds them, in the
    // order they came; dispatched before the ring once the hold ends.
    std::deque<Frame> HeldLeaveFrames;

    // Seat names collected from command-3 chunks, by server seat index; GBK bytes.
    std::array<QByteArray, 4> ServerSeatName;
};
