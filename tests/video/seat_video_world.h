/*
 * Builds the seat video's parts over a TableWorld, with seat 0 named alice. Members are
 * initialised in declaration order, so zoom comes before parts, and parts before displays, which
 * refers to it.
 */
#pragma once

#include "doubles/table_world.h"
#include "video/remote_video_displays.h"
#include "video/seat_video_parts.h"
#include "video/video_state.h"
#include "video/zoom_video_windows.h"

// The seat video's parts over the small test world, the own player alice.
struct SeatVideoWorld {
    // This name is the one the video-server login sends, as the journal's "VideoLogin alice"
    // shows.
    SeatVideoWorld() { world.state.table.custom[0].Name = "alice"; }

    TableWorld world;
    MainForm& form = world.form;
    VideoState& state = world.state.video;
    ZoomVideoWindows zoom{{state, world.state.scale, world.pictures, world.state.pictureIds, form, world.clock, &world.fatal}};
    // These are bound by reference to the world's state, form and test doubles, so tests can set
    // or read them directly.
    SeatVideoParts parts{.state = state,
                         .component = world.videoComponent,
                         .panels = form.video,
                         .seats = form.seats,
                         .toolbar = form.toolbar,
                         .scale = world.state.scale,
                         .custom = world.state.table.custom,
                         .props = world.propPlugin,
                         .tick = world.state.tick,
                         .clock = world.clock,
                         .guard = world.fatal,
                         .zoom = zoom};
    RemoteVideoDisplays displays{parts};
};
