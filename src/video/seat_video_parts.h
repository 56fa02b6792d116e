#pragma once

#include <array>
#include <cstdint>

class Clock;
class HandlerGuard;
class PropPluginSeam;
class VideoComponent;
struct ScreenScale;
struct SeatPanels;
struct SeatRecord;
struct TickState;
struct ToolbarControls;
struct VideoPanels;
struct VideoState;
class ZoomVideoWindows;

// What the parts of seat video share: their state, the component, the
// window's controls and the seats' names.
struct SeatVideoParts {
    VideoState& state;
    VideoComponent& component;
    VideoPanels& panels;
    SeatPanels& seats;
    ToolbarControls& toolbar;
    const ScreenScale& scale;
    // custom(s).Name: the seats' player names, matched with the peers' names.
    const std::array<SeatRecord, 4>& custom;
    PropPluginSeam& props;
    // The main tick's delayed showing of the own picture.
    TickState& tick;
    Clock& clock;
    HandlerGuard& guard;
    ZoomVideoWindows& zoom;  // each seat's enlarged video
};

// Kind of the props plug-in's state notice that says a seat's video is
// hidden (true) or shown.
constexpr int16_t SeatVideoStateKind = 2;
// Peer slots are 1..PeerSlots.
constexpr int16_t PeerSlots = 3;
// A peer state from which frames may be sent to it.
constexpr int16_t PeerUsable = 10;
constexpr int16_t PeerFullRate = 15;
