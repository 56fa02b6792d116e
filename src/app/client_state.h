#pragma once

#include "core/countdown_state.h"
#include "core/link_state.h"
#include "core/session_state.h"
#include "core/sound_state.h"
#include "core/tick_state.h"
#include "play/play_state.h"
#include "protocol/launch_line.h"
#include "results/result_state.h"
#include "social/prop_host_state.h"
#include "social/social_state.h"
#include "table/seat_record.h"
#include "ui/picture_resources.h"
#include "ui/screen_scale.h"
#include "video/video_state.h"

// Everything the client remembers, gathered: each folder's own state with the
// launch settings, the scale factors and the picture ids. Units are given the
// parts they use, never the whole.
struct ClientState {
    LaunchSettings launch;
    ScreenScale scale;
    PictureIdTables pictureIds;
    LinkState link;
    SessionState session;
    SoundState sound;
    TickState tick;
    CountdownState countdown;
    TableState table;
    PlayState play;
    ResultState results;
    PropHostState propHost;
    SocialState social;
    VideoState video;
};
