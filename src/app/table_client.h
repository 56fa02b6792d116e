#pragma once

#include "app/prop_items.h"
#include "app/result_screens.h"
#include "core/core_timers.h"
#include "core/countdowns.h"
#include "core/fatal_path.h"
#include "core/frame_transport.h"
#include "core/information_popup.h"
#include "core/keep_alive.h"
#include "core/lobby_contract.h"
#include "core/leaving_dialogs.h"
#include "core/lobby_window_proc.h"
#include "core/main_tick.h"
#include "core/platform_services.h"
#include "core/reconnect_dialog.h"
#include "core/sound_service.h"
#include "core/sound_settings_dialog.h"
#include "core/socks5_handshake.h"
#include "core/start_up.h"
#include "core/table_leaving.h"
#include "core/title_bar.h"
#include "core/window_events.h"
#include "core/window_skin.h"
#include "core/zhahu_notice.h"
#include "dispatch/dispatcher.h"
#include "play/automatic_player.h"
#include "play/claim_buttons.h"
#include "play/hidden_tile_reveal.h"
#include "play/kong_choices.h"
#include "play/one_tile_kong_display.h"
#include "play/own_hand_input.h"
#include "play/own_meld_drawing.h"
#include "play/own_voice.h"
#include "play/pao_choice.h"
#include "play/play_events.h"
#include "play/play_turn_moves.h"
#include "play/seat_operation_display.h"
#include "play/showdown.h"
#include "play/turn_steps.h"
#include "play/win_display_steps.h"
#include "results/board_seat_display.h"
#include "results/hand_record_file.h"
#include "results/hand_results.h"
#include "results/score_board_toggles.h"
#include "social/chat_history_window.h"
#include "social/chat_input.h"
#include "social/chat_window_events.h"
#include "social/key_preview_filter.h"
#include "social/phrase_window.h"
#include "social/prop_plugin_host.h"
#include "social/received_chat.h"
#include "social/speech_bubble_windows.h"
#include "social/table_keys.h"
#include "social/table_hover.h"
#include "social/table_popups.h"
#include "social/table_toolbar.h"
#include "social/web_panels.h"
#include "spectator/spectator_operation_display.h"
#include "spectator/spectator_tile_displays.h"
#include "spectator/spectator_view.h"
#include "table/own_hand_display.h"
#include "table/table_display.h"
#include "table/table_hand_wins.h"
#include "table/table_layout.h"
#include "table/table_meld_tiles.h"
#include "table/table_seat_melds.h"
#include "table/table_services.h"
#include "table/table_showdown_tiles.h"
#include "table/table_spectator_table.h"
#include "table/table_start_of_hand.h"
#include "table/table_tile_flow.h"
#include "table/tile_images.h"
#include "ui/main_form.h"
#include "video/remote_video_displays.h"
#include "video/seat_video.h"
#include "video/seat_video_parts.h"
#include "video/video_buttons.h"
#include "video/video_link.h"
#include "video/video_photos.h"
#include "video/zoom_video_windows.h"

#include <memory>

struct ClientState;

// The composition root: builds the client's state, its window and every part,
// each given what it uses, the dispatcher last. Nothing of it is global, so
// two clients can live in one process.
class TableClient {
public:
    explicit TableClient(PlatformServices platform);
    ~TableClient();
    TableClient(const TableClient&) = delete;
    TableClient& operator=(const TableClient&) = delete;

    // Start-up from the launch line; false when the program was ended.
    bool Form_Load(const QString& launchLine);

    ClientState& state() { return *m_state; }
    MainForm& form() { return m_form; }
    CoreTimers& timers() { return m_timers; }
    LobbyContract& lobby() { return m_lobby; }
    FrameTransport& transport() { return m_transport; }
    LeavingDialogs& leaveDialogs() { return m_leaveDialogs; }
    Score& scoreBoard() { return m_scoreBoard; }
    Hero& history() { return m_history; }
    ChatHistoryWindow& chatHistory() { return m_talk; }
    TreasureChests& treasureChests() { return m_chests; }
    PhraseWindow& phrases() { return m_phrases; }
    TablePopups& popups() { return m_popups; }
    SpeechBubbleWindows& speechBubbles() { return m_bubbles; }
    TableToolbar& toolbar() { return m_toolbar; }
    Information& information() { return m_information; }
    VosSet& soundSettings() { return m_soundSettings; }
    ZoomVideoWindows& zoomWindows() { return m_zoomWindows; }

private:
    PlatformServices m_platform;
    std::unique_ptr<ClientState> m_state;
    MainForm m_form;
    CoreTimers m_timers;
    LobbyContract m_lobby;
    FatalPath m_fatal;
    // The plug-in's items reach the chat and the table through it.
    PropItems m_propItems;
    SoundService m_sound;
    SpeechBubbleWindows m_bubbles;
    // Talk and huifu, built when first needed.
    ChatHistoryWindow m_talk;
    PhraseWindow m_phrases;
    TablePopups m_popups;
    // The window's keys until they are built; the toolbar's minimise runs them.
    ScoreBoardToggles m_boardToggles;
    TableToolbar m_toolbar;
    WindowSkin m_skin;
    TitleBar m_titleBar;
    frmZhahu m_zhahu;
    Information m_information;
    PropPluginHost m_props;
    WebPanels m_webPanels;
    // The transport shows received chat through it.
    ReceivedChat m_receivedChat;
    // The transport is built later; the chat box only keeps the reference.
    ChatInput m_chatInput;
    SeatChangeShow m_seatChange;
    SeatVideoParts m_videoParts;
    RemoteVideoDisplays m_videoDisplays;
    SeatVideo m_video;
    // The component's event sink and the dispatcher's TableVideoLinks.
    VideoLink m_videoLink;
    ZoomVideoWindows m_zoomWindows;
    VideoPhotos m_photos;
    VideoButtons m_videoButtons;
    TableLayout m_layout;
    TableDisplay m_display;
    HandResults m_handResults;
    TableServices m_table;
    TileImages m_tiles;
    // The dispatcher is given it as its StartOfHand.
    TableStartOfHand m_startOfHand;
    // The dispatcher is given it as its TileFlow.
    TableTileFlow m_tileFlow;
    TableLeaving m_leaving;
    // The transport is given it before it is built; it only keeps the reference.
    FrameTransport m_transport;
    Socks5Handshake m_proxy;
    KeepAlive m_keepAlive;
    Countdowns m_countdowns;
    ReconnectDialog m_reconnect;
    MainTick m_mainTick;
    LobbyWindowProc m_windowProc;
    WindowEvents m_events;
    StartUp m_startUp;
    LeavingDialogs m_leaveDialogs;
    VosSet m_soundSettings;
    OwnHandDisplay m_ownHand;
    // The showdown and the reveal after the win reach the table through it.
    TableShowdownTiles m_showdownTiles;
    HiddenTileReveal m_reveal;
    Showdown m_showdown;
    TurnSteps m_turnSteps;
    OwnHandInput m_handInput;
    PaoChoice m_pao;
    OwnVoice m_ownVoice;
    KongChoices m_kongs;
    ClaimButtons m_claimButtons;
    AutomaticPlayer m_automaticPlayer;
    // The countdowns' TurnMoves.
    PlayTurnMoves m_turnMoves;
    PlayEvents m_playEvents;
    TableMeldTiles m_meldTiles;
    // The operation display lays the own melds and the one-tile kongs
    // through these.
    OwnMeldDrawing m_ownMelds;
    OneTileKongDisplay m_oneTileKongs;
    TableSeatMelds m_seatMelds;
    TableHandWins m_handWins;
    WinDisplaySteps m_wins;
    // The dispatcher's OperationDisplay.
    SeatOperationDisplay m_operations;
    Score m_scoreBoard;
    HandRecordFile m_handRecords;
    Hero m_history;
    BoardSeatDisplay m_boardSeats;
    Settlement m_settlement;
    ResultScreens m_resultScreens;
    TreasureChests m_chests;
    TableLeaveExtras m_leaveExtras;
    TableSpectatorTable m_spectatorTable;
    SpectatorTileDisplays m_spectatorTiles;
    SpectatorOperationDisplay m_spectatorOperations;
    SpectatorView m_spectatorView;
    Dispatcher m_dispatcher;
    ChatWindowEvents m_chatEvents;
    // The countdowns and the plug-in press keys on the table through it.
    TableKeys m_keys;
    KeyPreviewFilter m_keyPreview;
    TableHover m_hover;
};
