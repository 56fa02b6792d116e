#pragma once

class ChatWindowSeam;
class MainForm;
class PropHostSeam;
struct LaunchSettings;
struct LinkState;
struct ScreenScale;
struct SessionState;
struct TableState;
struct TickState;

// The per-hand display reset.
class TableDisplay {
public:
    TableDisplay(MainForm& form, TableState& table, TickState& tick, LinkState& link, SessionState& session,
                 const ScreenScale& scale, const LaunchSettings& launch, PropHostSeam& props, ChatWindowSeam& chat);

    // Forgets the last discard, sets the wall tile sizes and hides the tiles,
    // the claim buttons and the wild-tile pictures.
    void ClearHandDisplay();

    // Hides every per-hand control and the chat history window, and lays the 136 tile controls out as the
    // wall, with the stacking that makes the stacks overlap; sets the seats'
    // hand and pool origins.
    void ResetTableDisplay();

private:
    void SetWallSizes();

    MainForm& m_form;
    TableState& m_table;
    TickState& m_tick;
    LinkState& m_link;
    SessionState& m_session;
    const ScreenScale& m_scale;
    const LaunchSettings& m_launch;
    PropHostSeam& m_props;
    ChatWindowSeam& m_chat;
};
