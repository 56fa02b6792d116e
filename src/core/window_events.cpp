/*
 * Handles the main window being minimised, restored or closed. Minimising hides pop-ups and two
 * table images and returns. Restoring brings the window forward, ends a boss-key hide, minimises
 * the lobby and repositions plugin buffs and speech boxes. Closing stops lobby messages, video,
 * sound, pop-ups, the prop plugin and both timers before ending the program.
 */
#include "core/window_events.h"

#include "anigif/uc_ani_gif.h"
#include "core/core_services.h"
#include "core/core_timers.h"
#include "core/lobby_contract.h"
#include "core/lobby_window_proc.h"
#include "core/platform_services.h"
#include "core/seams/popup_windows.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/seams/seat_video_seam.h"
#include "core/session_state.h"
#include "platform/process_exit.h"
#include "platform/video_component.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

WindowEvents::WindowEvents(PlatformServices& platform, SessionState& session, CoreTimers& timers, MainForm& form,
                           LobbyContract& lobby, LobbyWindowProc& windowProc, SoundControl& sound,
                           SeatVideoSeam& video, PropPluginSeam& props, PopupWindows& popups)
    : m_platform(platform)
    , m_session(session)
    , m_timers(timers)
    , m_form(form)
    , m_lobby(lobby)
    , m_windowProc(windowProc)
    , m_sound(sound)
    , m_video(video)
    , m_props(props)
    , m_popups(popups)
{
}

void WindowEvents::Form_Resize()
{
    // Minimising returns early, so none of the restore steps below run.
    if (m_form.isMinimized()) {
        m_session.ZhahuShown = false;
        m_popups.HideForMinimize();
        m_form.table.bombPlayer->hide();
        m_form.table.Img_bg->hide();
        return;
    }
    // Topmost and back again: brings the window to the front.
    m_form.raise();
    m_form.activateWindow();
    if (m_session.BossKey) {
        m_session.BossKey = false;
        // Coming back from the boss key restarts the countdown at 1 under trusteeship, otherwise
        // at 8.
        m_session.CountdownStart = m_session.Trustee ? 1 : 8;
    }
    // The lobby is minimised each time the table window is restored.
    m_lobby.MinimizeLobbyWindow();
    m_session.TimeoutCount = 0;
    if (m_props.Prop_GameDllState() > 0)
        m_props.FixBuffPos();
    // Speech boxes are reset only once a hand has been dealt, that is when HandNumber > 0.
    if (m_session.HandNumber > 0)
        m_popups.ResetSpeakBoxes();
}

void WindowEvents::Form_Unload()
{
    // The lobby's messages stop reaching this window first.
    m_windowProc.StopListening();
    m_platform.video.VideoLogout();
    m_sound.StopSound();
    // Capture is stopped and closed only when the own camera is on.
    if (m_video.OwnCameraOn()) {
        m_platform.video.StopCapture();
        m_platform.video.CloseCapture();
    }
    m_popups.UnloadFloatingWindows();
    if (m_props.Prop_GameDllState() > 0)
        m_props.ExitPropPlugin(1);
    m_popups.UnloadDialogs();
    m_timers.TimerBong.setEnabled(false);
    m_timers.TimerKeepAlive.setEnabled(false);
    m_form.hide();
    // Form_Unload is declared [[noreturn]], so EndProgram must not return control here.
    m_platform.exit.EndProgram();
}
