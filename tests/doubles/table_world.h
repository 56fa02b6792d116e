#pragma once

#include "app/client_state.h"
#include "core/core_timers.h"
#include "core/fatal_path.h"
#include "core/lobby_contract.h"
#include "core/platform_services.h"
#include "doubles/audio_doubles.h"
#include "doubles/fake_game_socket.h"
#include "doubles/fake_lobby_link.h"
#include "doubles/picture_doubles.h"
#include "doubles/platform_doubles.h"
#include "doubles/seam_doubles.h"
#include "doubles/virtual_clock.h"
#include "doubles/web_view_doubles.h"
#include "platform/prop_plugin.h"
#include "platform/window_message_server.h"
#include "ui/main_form.h"

#include <QTemporaryDir>

#include <memory>

// A double for every service the operating system gives the client, noting
// into one journal; time is virtual.
struct PlatformWorld {
    PlatformWorld()
    {
        videoComponent.journal = &journal;
        audio.journal = &journal;
        lobbyLink.journal = &journal;
    }

    QStringList journal;

    VirtualClock clock;
    RecordingExit exit{&clock};
    RecordingNotice notice;
    FixedScreenInfo screen{QSize(1024, 768)};
    FakeInstanceGuard instance;
    FakeLobbyLink lobbyLink;
    RecordingVideo videoComponent;
    RecordingPictureLoader pictures;
    FakeGameSocket socket;
    RecordingAudio audio;
    NoPropPluginLoader propPlugins;
    FakeWebViewFactory webViews;
    RecordingUrlOpener urlOpener;
    // Real windows: the lobby side of a test reaches them as the lobby does.
    WindowMessageServers windowListeners;
    QTemporaryDir folder;
    PlatformServices platform{clock,    exit,   notice, screen,      instance, lobbyLink,    videoComponent,
                              pictures, socket, audio,  propPlugins, webViews, folder.path(), urlOpener,
                              windowListeners};
};

// A client's world without start-up, socket or event loop: its state, the
// main window's controls, the platform's doubles and a recorder for every
// seam, all noting into one journal. A unit under test is built from the
// parts it uses.
struct TableWorld : PlatformWorld {
    static constexpr float SmallScale = 0.78125f;

    explicit TableWorld(float scale = 1.0f)
    {
        for (Recorder* recorder : std::initializer_list<Recorder*>{
                 &dispatcher, &chat, &propPlugin, &tableSeam, &seatVideo, &popups, &leaveExtras, &toolbarActions,
                 &propHost, &leave, &sender, &sound, &skin, &proxy, &reconnect, &tickJobs,
                 &soundPlayer, &turnMoves, &shuffle, &propItems, &propScreens, &handResults, &boardSeats})
            recorder->journal = &journal;
        state.scale = ScreenScale{scale, scale};
        InitResourceIds(state.pictureIds, scale);
        clock.setHandlerGuard(&fatal);
    }
    ~TableWorld() { clock.setHandlerGuard(nullptr); }

    std::unique_ptr<ClientState> stateHolder = std::make_unique<ClientState>();
    ClientState& state = *stateHolder;
    MainForm form{clock};
    CoreTimers timers{clock};
    LobbyContract lobby{lobbyLink, exit};
    FatalPath fatal{lobby, exit};

    RecordingDispatcher dispatcher;
    RecordingChat chat;
    RecordingPropPlugin propPlugin;
    RecordingTable tableSeam;
    RecordingSeatVideo seatVideo;
    RecordingPopups popups;
    RecordingLeaveExtras leaveExtras;
    RecordingToolbar toolbarActions;
    RecordingPropHost propHost;
    // Its own journal: the hand reset's hiding of the chat history is
    // checked on its own.
    RecordingChatWindow chatWindow;
    RecordingLeave leave;
    RecordingSender sender;
    RecordingSound sound;
    RecordingSkin skin;
    RecordingProxy proxy;
    RecordingReconnect reconnect;
    RecordingTickJobs tickJobs;
    RecordingSoundPlayer soundPlayer;
    RecordingTurnMoves turnMoves;
    RecordingShuffleDisplay shuffle;
    RecordingPropItems propItems;
    RecordingPropScreens propScreens;
    RecordingHandResults handResults;
    RecordingBoardSeats boardSeats;
};
