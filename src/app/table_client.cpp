/*
 * Builds the whole table client from the platform services it is handed. One ClientState holds the
 * shared game state, and every part of the client is a member wired by reference to that state, to
 * the platform and to the other parts: table, chat, video, props, results, keys and network. Once
 * all members exist, the constructor routes the clock's handlers through the fatal guard and
 * connects the socket's and the form's events. The destructor undoes both before any member is
 * destroyed. Form_Load then starts the session from the launch line, and main calls it before
 * entering the event loop.
 */
#include "app/table_client.h"

#include "app/client_state.h"
#include "core/event_wiring.h"
#include "platform/clock.h"
#include "platform/game_socket.h"
#include "ui/picture_control.h"

#include <QDateTime>
#include <QDir>

// m_platform and m_state must be built before every other member, as almost every initializer
// reads their fields. m_form must exist before the parts given *m_form.table.Pic1 or
// *m_form.chat.Chat, because those pointers are dereferenced here. Many parts take references to
// members the list names after them, such as m_propItems to m_talk, m_chests, m_chatInput and
// m_hover, or m_popups to m_scoreBoard and m_leaveDialogs. Such a part may only store the
// reference while it is built, never call through it. m_tileFlow and m_spectatorTable get
// identical parts, so both work on one table state and one set of controls.
TableClient::TableClient(PlatformServices platform)
    : m_platform(std::move(platform))
    , m_state(std::make_unique<ClientState>())
    , m_form(m_platform.clock)
    , m_timers(m_platform.clock)
    , m_lobby(m_platform.lobbyLink, m_platform.exit)
    , m_fatal(m_lobby, m_platform.exit)
    , m_propItems(m_talk, m_chests, m_chatInput, m_hover)
    , m_sound(m_state->sound, m_platform.audio, m_platform.programFolder)
    , m_bubbles(m_form, m_state->scale, m_platform.clock)
    , m_talk(m_form, *m_form.table.Pic1, m_state->scale, m_state->social, m_fatal)
    , m_phrases(PhraseWindowParts{.mainWindow = m_form,
                                  .Pic1 = *m_form.table.Pic1,
                                  .scale = m_state->scale,
                                  .link = m_state->link,
                                  .social = m_state->social,
                                  .custom = m_state->table.custom,
                                  .Detail = m_state->table.Detail,
                                  .sound = m_state->sound,
                                  .player = m_sound,
                                  .sender = m_transport,
                                  .Chat = *m_form.chat.Chat,
                                  .talk = m_talk,
                                  .guard = m_fatal,
                                  .programFolder = m_platform.programFolder})
    , m_popups(m_bubbles, m_talk, m_phrases, m_scoreBoard, m_history, m_soundSettings, m_leaveDialogs)
    , m_boardToggles(m_scoreBoard, m_history, m_handRecords)
    , m_toolbar(TableToolbarParts{.form = m_form,
                                  .session = m_state->session,
                                  .spectatorMode = m_state->launch.SpectatorMode,
                                  .pictures = m_platform.pictures,
                                  .pictureIds = m_state->pictureIds,
                                  .sender = m_transport,
                                  .table = m_table,
                                  .leave = m_leaving,
                                  .lobby = m_lobby,
                                  .exit = m_platform.exit,
                                  .chat = m_chatInput,
                                  .talk = m_talk,
                                  .phrases = m_phrases,
                                  .soundSettings = m_soundSettings,
                                  .boards = m_boardToggles,
                                  .leaveDialogs = m_leaveDialogs,
                                  .props = m_props,
                                  .keys = m_keys,
                                  .shuffle = m_seatChange,
                                  .urlOpener = m_platform.urlOpener,
                                  .guard = m_fatal})
    , m_skin(m_form)
    , m_titleBar(m_form, m_fatal, m_toolbar, m_popups)
    , m_zhahu(m_state->session, m_fatal, &m_form)
    , m_information(&m_form)
    // The transport is built later; the host only keeps the reference.
    , m_props(m_state->propHost, m_platform.propPlugins,
              PropHostOutlets{.sender = m_transport,
                              .toolbar = m_form.toolbar,
                              .moves = m_turnMoves,
                              .items = m_propItems,
                              .screens = m_resultScreens,
                              .clock = m_platform.clock,
                              .mainWindow = &m_form})
    , m_webPanels(m_form.chat, m_state->social, m_platform.webViews, m_fatal)
    , m_receivedChat(ReceivedChatParts{.msg = m_state->link.Msg,
                                       .custom = m_state->table.custom,
                                       .Detail = m_state->table.Detail,
                                       .sound = m_state->sound,
                                       .player = m_sound,
                                       .tick = m_state->tick,
                                       .toolbar = m_form.toolbar,
                                       .mainWindow = m_form,
                                       .bubbles = m_bubbles,
                                       .phrases = m_phrases,
                                       .history = m_talk})
    , m_chatInput(ChatInputParts{.box = *m_form.chat.Chat,
                                 .avatars = m_form.seats.Tou,
                                 .session = m_state->session,
                                 .social = m_state->social,
                                 .chatText = m_state->link.ChatText,
                                 .custom = m_state->table.custom,
                                 .Detail = m_state->table.Detail,
                                 .spectatorMode = m_state->launch.SpectatorMode,
                                 .sender = m_transport,
                                 .history = m_talk,
                                 .clock = m_platform.clock,
                                 .guard = m_fatal})
    , m_seatChange(m_state->session, m_state->social, m_state->table.custom, m_form.table, m_webPanels,
                   m_platform.clock)
    , m_videoParts(SeatVideoParts{.state = m_state->video,
                                  .component = m_platform.video,
                                  .panels = m_form.video,
                                  .seats = m_form.seats,
                                  .toolbar = m_form.toolbar,
                                  .scale = m_state->scale,
                                  .custom = m_state->table.custom,
                                  .props = m_props,
                                  .tick = m_state->tick,
                                  .clock = m_platform.clock,
                                  .guard = m_fatal,
                                  .zoom = m_zoomWindows})
    , m_videoDisplays(m_videoParts)
    , m_video(m_videoParts, m_videoDisplays)
    , m_videoLink(m_videoParts, m_videoDisplays)
    , m_zoomWindows({m_state->video, m_state->scale, m_platform.pictures, m_state->pictureIds, m_form, m_platform.clock,
                     &m_fatal})
    , m_photos({m_state->video, m_form.toolbar, m_platform.urlOpener, m_platform.programFolder,
                [] { return QDateTime::currentDateTime(); }})
    , m_videoButtons({m_state->video, m_platform.video, m_form.video, m_form.seats, m_state->scale, m_platform.pictures,
                      m_state->pictureIds, m_props, m_photos, m_zoomWindows, &m_fatal})
    , m_layout(m_form, m_state->session, m_state->scale, m_platform.pictures, m_state->pictureIds, m_props, m_video)
    , m_display(m_form, m_state->table, m_state->tick, m_state->link, m_state->session, m_state->scale,
                m_state->launch, m_props, m_talk)
    , m_handResults(m_state->results)
    , m_table(m_state->table, m_state->link, m_state->session, m_layout, m_display, m_handResults)
    , m_tiles(m_form.table, m_platform.pictures, m_state->pictureIds)
    , m_startOfHand(StartOfHandAnimationParts{.clock = m_platform.clock,
                                              .table = m_form.table,
                                              .state = m_state->table,
                                              .tiles = m_tiles,
                                              .pictures = m_platform.pictures,
                                              .pictureIds = m_state->pictureIds,
                                              .scale = m_state->scale,
                                              .sound = m_state->sound,
                                              .player = m_sound,
                                              .lobby = m_lobby},
                    m_form.seats, m_boardSeats)
    , m_tileFlow(TileFlowParts{.clock = m_platform.clock,
                               .table = m_form.table,
                               .state = m_state->table,
                               .tick = m_state->tick,
                               .tiles = m_tiles,
                               .scale = m_state->scale,
                               .sound = m_state->sound,
                               .player = m_sound})
    , m_leaving(m_platform.clock, m_state->link, m_state->session, m_state->tick, m_timers, m_platform.socket, m_lobby,
                m_form, m_table, m_video, m_platform.video, m_props, m_leaveExtras, m_platform.programFolder)
    // The dispatcher is built last; the transport only keeps the reference.
    , m_transport(m_state->link, m_state->session, m_platform.socket, m_timers.TimerKeepAlive, m_lobby,
                  m_platform.exit, m_dispatcher, m_receivedChat, m_proxy, m_props, m_table, m_leaving)
    , m_proxy(m_platform.clock, m_state->launch, m_state->link, m_state->tick, m_platform.socket, m_transport, m_lobby,
              m_platform.notice, m_form.toolbar, m_timers.TimerBong)
    , m_keepAlive(m_timers.TimerKeepAlive, m_transport, m_table)
    , m_countdowns(CountdownParts{.clock = m_platform.clock,
                                  .session = m_state->session,
                                  .countdown = m_state->countdown,
                                  .sound = m_state->sound,
                                  .player = m_sound,
                                  .claims = m_form.claims,
                                  .toolbar = m_form.toolbar,
                                  .pictures = m_platform.pictures,
                                  .pictureIds = m_state->pictureIds,
                                  .table = m_table,
                                  .sender = m_transport,
                                  .moves = m_turnMoves,
                                  .props = m_props,
                                  .zhahu = m_zhahu,
                                  .shuffle = m_seatChange,
                                  .spectatorMode = m_state->launch.SpectatorMode})
    , m_reconnect(ReconnectParts{.clock = m_platform.clock,
                                 .link = m_state->link,
                                 .tick = m_state->tick,
                                 .launch = m_state->launch,
                                 .socket = m_platform.socket,
                                 .proxy = m_proxy,
                                 .toolbar = m_form.toolbar,
                                 .notice = m_platform.notice,
                                 .lobby = m_lobby,
                                 .exit = m_platform.exit})
    , m_mainTick(m_timers.TimerBong, m_state->tick, m_state->link, m_state->session, m_transport, m_platform.socket,
                 m_lobby, m_platform.exit, m_props, m_countdowns, m_reconnect, m_video, m_form.table, m_form.toolbar,
                 m_form.seats, m_platform.pictures, m_state->pictureIds)
    , m_windowProc(m_form, m_fatal, m_lobby, m_state->session, m_state->tick, m_state->link, m_state->launch,
                   m_platform.socket, m_transport, m_leaving, m_proxy, m_timers.TimerBong, m_form.toolbar,
                   m_form.claims, m_platform.pictures, m_state->pictureIds, m_platform.windowListeners)
    , m_events(m_platform, m_state->session, m_timers, m_form, m_lobby, m_windowProc, m_sound, m_video, m_props,
               m_popups)
    , m_startUp(m_platform, m_state->launch, m_state->scale, m_state->pictureIds, m_state->link, m_state->session,
                m_state->tick, m_timers, m_form, m_transport, m_lobby, m_windowProc, m_events, m_sound, m_skin,
                m_proxy, m_table, m_video)
    , m_leaveDialogs(LeaveDialogContext{m_platform.clock, m_state->session, m_state->tick, m_state->launch,
                                        m_platform.socket, m_leaving, m_table, m_props, m_lobby, m_platform.exit,
                                        m_form, m_platform.pictures, m_state->pictureIds, m_fatal})
    , m_soundSettings(SoundSettingsParts{m_state->sound, m_sound, m_table, m_video, m_props, m_platform.pictures,
                                         m_state->pictureIds, m_fatal})
    , m_ownHand(m_state->table, m_state->tick, m_tiles, m_form.table, m_state->scale)
    , m_showdownTiles(m_state->table, m_state->tick, m_tiles, m_state->scale)
    , m_reveal(m_showdownTiles, m_state->scale)
    , m_showdown(m_showdownTiles, m_state->scale, m_state->launch)
    , m_turnSteps(TurnParts{.play = m_state->play,
                            .session = m_state->session,
                            .countdown = m_state->countdown,
                            .claims = m_form.claims,
                            .pictures = m_platform.pictures,
                            .pictureIds = m_state->pictureIds,
                            .sender = m_transport,
                            .hand = m_ownHand,
                            .zhahu = m_zhahu,
                            .spectatorMode = m_state->launch.SpectatorMode})
    , m_handInput(m_turnSteps, m_form.table, m_state->launch, m_reveal)
    , m_pao(m_turnSteps)
    , m_ownVoice(m_sound, m_state->sound, m_ownHand)
    , m_kongs(m_turnSteps, m_ownVoice)
    , m_claimButtons(m_turnSteps, m_ownVoice, m_kongs, m_form, *m_form.table.Pic1)
    , m_automaticPlayer(m_turnSteps, m_ownVoice, m_kongs, m_claimButtons)
    , m_turnMoves(m_turnSteps, m_pao, m_automaticPlayer, m_keys)
    , m_playEvents(m_fatal, m_form.table, m_form.claims, m_handInput, m_pao, m_claimButtons, m_kongs)
    , m_meldTiles(m_state->table, m_state->tick, m_tiles, m_state->scale)
    , m_ownMelds(m_meldTiles, m_state->scale)
    , m_oneTileKongs(m_meldTiles, m_ownMelds, m_state->play, m_state->scale)
    , m_seatMelds(m_state->table, m_tiles)
    , m_handWins(m_state->table)
    , m_wins(WinDisplayParts{.clock = m_platform.clock,
                             .table = m_form.table,
                             .tiles = m_meldTiles,
                             .wins = m_handWins,
                             .scoreNames = m_scoreBoard,
                             .scale = m_state->scale})
    , m_operations(OperationDisplayParts{.seats = m_seatMelds,
                                         .tick = m_state->tick,
                                         .play = m_state->play,
                                         .panels = m_form.seats,
                                         .pictures = m_platform.pictures,
                                         .pictureIds = m_state->pictureIds,
                                         .scale = m_state->scale,
                                         .sound = m_state->sound,
                                         .player = m_sound,
                                         .ownMelds = m_ownMelds,
                                         .oneTileKongs = m_oneTileKongs,
                                         .wins = m_wins,
                                         .showdown = m_showdown})
    , m_scoreBoard(*m_form.table.Pic1, &m_fatal)
    , m_handRecords(QDir(m_platform.programFolder).filePath(QStringLiteral("info.cb")), m_scoreBoard,
                    m_state->table.ScoreSeatInfo, m_platform.pictures, m_state->pictureIds)
    , m_history(*m_form.table.Pic1, m_scoreBoard, m_handRecords, &m_fatal)
    , m_boardSeats(m_scoreBoard, m_history, m_platform.pictures, m_state->pictureIds)
    , m_settlement(SettlementParts{.results = m_state->results,
                                   .session = m_state->session,
                                   .countdown = m_state->countdown,
                                   .custom = m_state->table.custom,
                                   .Detail = m_state->table.Detail,
                                   .ScoreSeatInfo = m_state->table.ScoreSeatInfo,
                                   .wins = m_handWins,
                                   .spectatorMode = m_state->launch.SpectatorMode,
                                   .board = m_scoreBoard,
                                   .history = m_history,
                                   .records = m_handRecords,
                                   .mainWindow = m_form,
                                   .seats = m_form.seats,
                                   .claims = m_form.claims,
                                   .toolbar = m_form.toolbar,
                                   .table = m_form.table,
                                   .pictures = m_platform.pictures,
                                   .pictureIds = m_state->pictureIds,
                                   .propScore = m_props})
    , m_resultScreens(m_settlement, m_chests)
    , m_chests(TreasureChestParts{.state = m_state->propHost,
                                  .plugin = m_props,
                                  .screens = m_resultScreens,
                                  .items = m_propItems,
                                  .toolbar = m_form.toolbar,
                                  .clock = m_platform.clock,
                                  .table = m_form.table.Pic1})
    , m_leaveExtras(m_seatChange, m_scoreBoard, m_history, m_talk)
    , m_spectatorTable(TileFlowParts{.clock = m_platform.clock,
                                     .table = m_form.table,
                                     .state = m_state->table,
                                     .tick = m_state->tick,
                                     .tiles = m_tiles,
                                     .scale = m_state->scale,
                                     .sound = m_state->sound,
                                     .player = m_sound})
    , m_spectatorTiles(SpectatorTileParts{.clock = m_platform.clock,
                                          .table = m_spectatorTable,
                                          .controls = m_form.table,
                                          .scale = m_state->scale,
                                          .sound = m_state->sound,
                                          .player = m_sound})
    , m_spectatorOperations(SpectatorOperationParts{.table = m_spectatorTable,
                                                    .wins = m_handWins,
                                                    .scoreNames = m_scoreBoard,
                                                    .panels = m_form.seats,
                                                    .pictures = m_platform.pictures,
                                                    .pictureIds = m_state->pictureIds,
                                                    .scale = m_state->scale,
                                                    .sound = m_state->sound,
                                                    .player = m_sound,
                                                    .clock = m_platform.clock})
    , m_spectatorView(m_spectatorTiles, m_spectatorOperations)
    , m_dispatcher(DispatcherParts{
          .link = m_state->link,
          .session = m_state->session,
          .countdown = m_state->countdown,
          .tick = m_state->tick,
          .table = m_state->table,
          .results = m_state->results,
          .social = m_state->social,
          .propHost = m_state->propHost,
          .video = m_state->video,
          .play = m_state->play,
          .sound = m_state->sound,
          .pictureIds = m_state->pictureIds,
          .launch = m_state->launch,
          .scale = m_state->scale,
          .clock = m_platform.clock,
          .exit = m_platform.exit,
          .notice = m_platform.notice,
          .socket = m_platform.socket,
          .pictures = m_platform.pictures,
          .timers = m_timers,
          .form = m_form,
          .lobby = m_lobby,
          .transport = m_transport,
          .leave = m_leaving,
          .leaveDialogs = m_leaveDialogs,
          .tableSeam = m_table,
          .props = m_props,
          .web = m_webPanels,
          .seatVideo = m_video,
          .startOfHand = m_startOfHand,
          .extras = m_leaveExtras,
          .player = m_sound,
          .tiles = m_tiles,
          .zhahu = m_zhahu,
          .tileFlow = m_tileFlow,
          .operations = m_operations,
          .spectator = m_spectatorView,
          .tableVideo = m_videoLink,
          .propShow = m_chests,
          .scoreBoard = m_scoreBoard,
          .settlement = m_settlement,
          .boardSeats = m_boardSeats,
          .shuffle = m_seatChange,
          .history = m_history,
      })
    , m_chatEvents(m_fatal, m_form, m_talk, m_phrases, m_popups)
    , m_keys(TableKeyParts{.form = m_form,
                           .session = m_state->session,
                           .social = m_state->social,
                           .props = m_props,
                           .lobby = m_lobby,
                           .information = m_information,
                           .talk = m_talk,
                           .phrases = m_phrases,
                           .soundSettings = m_soundSettings,
                           .leaveDialogs = m_leaveDialogs,
                           .history = m_history,
                           .scoreBoard = m_scoreBoard})
    , m_keyPreview(KeyPreviewParts{.form = m_form, .propHost = m_state->propHost, .keys = m_keys, .guard = m_fatal})
    , m_hover(TableHoverParts{.form = m_form,
                              .information = m_information,
                              .social = m_state->social,
                              .session = m_state->session,
                              .custom = m_state->table.custom,
                              .Detail = m_state->table.Detail,
                              .spectatorMode = m_state->launch.SpectatorMode,
                              .scale = m_state->scale,
                              .props = m_props,
                              .video = m_video,
                              .toolbar = m_toolbar,
                              .pictures = m_platform.pictures,
                              .guard = m_fatal})
{
    // Every way Qt calls into the client goes through the fatal path.
    m_platform.clock.setHandlerGuard(&m_fatal);
    // This runs in the body, after every member has been built, so no socket or form event can
    // reach a part that is still being made. m_fatal is passed in too: the same guard the clock
    // now hands out.
    ConnectClientEvents(m_fatal, m_platform.socket, m_transport, m_form, m_events);
}

// The body runs before any member is destroyed, so everything it undoes is gone while every part
// still exists.
TableClient::~TableClient()
{
    // Disconnected first, so that signals from the socket and the form cannot reach parts of the
    // client while they are torn down after this body.
    DisconnectClientEvents(m_platform.socket, m_form);
    // In main the clock is declared before the client and outlives it, so a guard left pointing at
    // m_fatal would point into a destroyed object. The guard is cleared only if it is still this
    // client's; one installed by anything else since construction is left as it is.
    if (m_platform.clock.handlerGuard() == &m_fatal)
        m_platform.clock.setHandlerGuard(nullptr);
}

// Forwards the launch line to the start-up part. In main a false result ends the program with
// status 0 without entering the event loop, although the window has already been built by then.
bool TableClient::Form_Load(const QString& launchLine)
{
    return m_startUp.Form_Load(launchLine);
}
