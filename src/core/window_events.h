/*
 * Declares the handler for the main window's minimise, restore and close events. It keeps only
 * references to the platform services, session state, timers, form, lobby contract and the seams
 * it calls, so all of those must outlive it. Form_Unload never returns.
 */
#pragma once

class LobbyContract;
class LobbyWindowProc;
class MainForm;
class PopupWindows;
class PropPluginSeam;
class SeatVideoSeam;
class SoundControl;
struct CoreTimers;
struct PlatformServices;
struct SessionState;

// The main window's own events: minimised or restored, and closed.
class WindowEvents {
public:
    WindowEvents(PlatformServices& platform, SessionState& session, CoreTimers& timers, MainForm& form,
                 LobbyContract& lobby, LobbyWindowProc& windowProc, SoundControl& sound, SeatVideoSeam& video,
                 PropPluginSeam& props, PopupWindows& popups);

    // Handles both minimising and restoring, telling them apart by the form's minimised state.
    void Form_Resize();
    // Ends the program.
    [[noreturn]] void Form_Unload();

private:
    PlatformServices& m_platform;
    SessionState& m_session;
    CoreTimers& m_timers;
    MainForm& m_form;
    LobbyContract& m_lobby;
    LobbyWindowProc& m_windowProc;
    SoundControl& m_sound;
    SeatVideoSeam& m_video;
    PropPluginSeam& m_props;
    PopupWindows& m_popups;
};
