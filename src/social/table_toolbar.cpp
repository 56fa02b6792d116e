/*
 * Wires the nine toolbar picture buttons to their actions and swaps each button's picture between
 * normal and hovered. Clicks and pointer moves come through HandlerGuard to AnNiu_Click and
 * AnNiu_MouseMove, which dispatch on the button index. The actions reach the table, chat, score
 * boards, lobby and props plug-in through the shared TableToolbarParts references. SessionState
 * holds the per-button hover and latch flags that the ready button and ResetButtonHovers read and
 * clear.
 */
#include "social/table_toolbar.h"

#include "core/frame_sender.h"
#include "core/exit_dialog.h"
#include "core/leaving_dialogs.h"
#include "core/lobby_contract.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/seams/shuffle_display.h"
#include "core/seams/table_seam.h"
#include "core/ready_reply.h"
#include "core/session_state.h"
#include "core/sound_settings_dialog.h"
#include "core/table_leave.h"
#include "platform/handler_guard.h"
#include "platform/process_exit.h"
#include "platform/url_opener.h"
#include "results/seams/score_board_windows.h"
#include "social/chat_history_window.h"
#include "social/chat_input.h"
#include "social/phrase_window.h"
#include "social/window_layers.h"
#include "ui/application_title.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QLabel>
#include <QPoint>
#include <QUrl>

#include <cmath>

namespace {

// Indexed by button, so the order must match the button constants: entry 2 is the ready button's
// and entry 8 the exit button's.
const std::array<const char*, TableToolbar::Buttons> Tooltips = {
    "发送信息，快捷键为回车键",
    "点击打开聊天窗口",
    "点击开始新一局游戏",
    "游戏的基本设置",
    "最小化窗口，快捷键为F1",
    "可以查看当前牌局详细结果",
    "可以查看本次游戏的所有牌局详细结果",
    "点击这里了解游戏规则",
    "退出游戏",
};

// ButtonPicIds entries of the ready button: "start" until the first ready
// after start-up, "continue" afterwards.
constexpr int StartPicture = 4;
constexpr int ContinuePicture = 6;
// What the props plug-in is told when a window opens over the table.
constexpr int16_t WindowOpenedBankState = 2;
constexpr int16_t F1Key = WindowKeys::F1Key;

} // namespace

TableToolbar::TableToolbar(const TableToolbarParts& parts)
    : m_parts(parts)
{
    HandlerGuard& guard = m_parts.guard;
    for (int16_t i = 0; i < Buttons; ++i) {
        PictureControl& button = *m_parts.form.toolbar.AnNiu[i];
        // Hover pictures follow the pointer without a button held; a move
        // over the button is not also the bare table's, which would put the
        // hover picture back at once.
        button.setMouseTracking(true);
        button.setAttribute(Qt::WA_NoMousePropagation);
        // Each lambda captures its own copy of i, so button 3's signals always arrive as index 3.
        connect(&button, &PictureControl::clicked, this, [this, &guard, i] { guard.RunHandler([&] { AnNiu_Click(i); }); });
        connect(&button, &PictureControl::mouseMoved, this,
                [this, &guard, i] { guard.RunHandler([&] { AnNiu_MouseMove(i); }); });
    }
}

QString TableToolbar::RulesPageAddress()
{
    return QString::fromUtf8(MakerSite) + QString::fromUtf8(RulesPagePath);
}

// The settings, score sheet and history buttons also tell the plug-in a window opened; for the
// exit button, ToggleExitDialog makes the same kind of call itself.
void TableToolbar::AnNiu_Click(int16_t index)
{
    switch (index) {
    case SendButton:
        m_parts.chat.SendTypedLine();
        break;
    case ChatHistoryButton:
        m_parts.talk.Lbchat_Click();
        break;
    case ReadyButton:
        ReadyOrLeave();
        break;
    case SettingsButton:
        ToggleSoundSettings();
        TellPluginAWindowOpened();
        break;
    case MinimizeButton:
        Minimize();
        break;
    case ScoreSheetButton:
        ToggleScoreSheet();
        TellPluginAWindowOpened();
        break;
    case HistoryButton:
        m_parts.boards.ToggleHandHistory();
        TellPluginAWindowOpened();
        break;
    case RulesButton:
        m_parts.urlOpener.OpenUrl(QUrl(RulesPageAddress()));
        break;
    case ExitButton:
        ToggleExitDialog();
        break;
    default:
        break;
    }
}

// The score boards are hidden first on every press, even when the press then only leaves a closed
// table or is ignored.
void TableToolbar::ReadyOrLeave()
{
    SessionState& session = m_parts.session;
    m_parts.boards.HideScoreBoards();
    if (session.TableClosed) {
        LeaveClosedTable();
        return;
    }
    // Ready was sent for this hand; a spectator never sends it, nor shows it.
    if (session.ButtonLatched[ReadyButton] || m_parts.spectatorMode)
        return;

    MainForm& form = m_parts.form;
    // Clearing FirstStart makes PictureEntry pick the continue pictures from now on; the normal,
    // not hovered, continue picture is loaded straight away.
    session.FirstStart = false;
    m_parts.pictures.LoadGifResource(m_parts.pictureIds.ButtonPicIds[ContinuePicture], *form.toolbar.AnNiu[ReadyButton]);
    form.seats.OK[0]->show();
    form.seats.OK[0]->raise();
    session.ReadyCountdownOn = false;
    form.claims.Time_Img->hide();
    form.claims.Number->hide();
    session.ButtonLatched[ReadyButton] = true;
    SendReadyReply(session, m_parts.table, m_parts.sender, m_parts.shuffle, m_parts.spectatorMode);
}

void TableToolbar::LeaveClosedTable()
{
    // The table state is reset before the lobby is looked for, so it is cleared on both the exit
    // path and the return path.
    m_parts.session.TableReset = 0;
    m_parts.leave.ResetTableAfterLeave();
    m_parts.table.ResetHandState();
    m_parts.table.ResetTableDisplay();
    if (!m_parts.lobby.FindLobbyWindow()) {
        m_parts.exit.EndProgram();
        return;
    }
    m_parts.form.showMinimized();
    m_parts.lobby.RestoreLobbyWindow();
}

void TableToolbar::ToggleSoundSettings()
{
    m_parts.soundSettings.Toggle(m_parts.form, *m_parts.form.table.Pic1);
}

void TableToolbar::Minimize()
{
    m_parts.form.showMinimized();
    m_parts.boards.HideScoreBoards();
    m_parts.talk.Hide();
    m_parts.soundSettings.hide();
    m_parts.phrases.Hide();
    m_parts.keys.Form_KeyDown(F1Key, 0);
}

void TableToolbar::ToggleScoreSheet()
{
    const SessionState& session = m_parts.session;
    // During a hand its own sheet is not written yet: the last finished one.
    const int16_t hand = session.HandActive ? static_cast<int16_t>(session.HandNumber - 1) : session.HandNumber;
    m_parts.boards.ToggleScoreSheet(hand);
}

void TableToolbar::ToggleExitDialog()
{
    // The plug-in is told a window opened whenever its state is above zero, whether the dialog is
    // about to open or close.
    if (m_parts.props.Prop_GameDllState() > 0)
        m_parts.props.setbankstate(WindowOpenedBankState);
    m_parts.leaveDialogs.ToggleExitDialogByKey();
    // Opened or closed, it then stands over the middle of the table picture,
    // above the other windows.
    if (QWidget* dialog = m_parts.leaveDialogs.exitDialog()) {
        const QWidget& table = *m_parts.form.table.Pic1;
        const QPoint main = m_parts.form.pos();
        // Centres on the table picture's size but offsets from the form's position: form at (100,
        // 50), table 800×600 and dialog 300×200 give (350, 250).
        dialog->move(static_cast<int>(std::lrint(main.x() + (table.width() - dialog->width()) / 2.0)),
                     static_cast<int>(std::lrint(main.y() + (table.height() - dialog->height()) / 2.0)));
        SetTopMost(*dialog, true);
    }
}

void TableToolbar::TellPluginAWindowOpened()
{
    if (m_parts.props.Prop_GameDllState() >= 1)
        m_parts.props.setbankstate(WindowOpenedBankState);
}

// Worked values: send gives 0 or 1 and chat history 2 or 3. Ready gives 4 or 5 while HandNumber is
// below 1 and FirstStart is set, else 6 or 7. Settings gives 8 or 9 and exit 18 or 19. Entries
// 4..7 belong only to the ready button, which is why indexes above it skip two.
int TableToolbar::PictureEntry(int16_t index, bool hovered) const
{
    const int hover = hovered ? 1 : 0;
    if (index == ReadyButton) {
        const SessionState& session = m_parts.session;
        const bool firstHand = session.HandNumber < 1 && session.FirstStart;
        return (firstHand ? StartPicture : ContinuePicture) + hover;
    }
    return (index < ReadyButton ? 2 * index : 2 * index + 2) + hover;
}

// The hover flag means the hovered picture is loaded once per entry, not on every move;
// ResetButtonHovers clears it and restores the normal picture.
void TableToolbar::AnNiu_MouseMove(int16_t index)
{
    if (index < 0 || index >= Buttons)
        return;
    PictureControl& button = *m_parts.form.toolbar.AnNiu[index];
    bool& hovered = m_parts.session.ButtonHover[index];
    if (!hovered) {
        hovered = true;
        m_parts.pictures.LoadGifResource(m_parts.pictureIds.ButtonPicIds[PictureEntry(index, true)], button);
    }
    button.setToolTip(QString::fromUtf8(Tooltips[index]));
}

// Only flagged buttons reload their picture, so repeated calls reload nothing until a button is
// hovered again.
void TableToolbar::ResetButtonHovers()
{
    for (int16_t i = 0; i < Buttons; ++i) {
        bool& hovered = m_parts.session.ButtonHover[i];
        if (!hovered)
            continue;
        hovered = false;
        m_parts.pictures.LoadGifResource(m_parts.pictureIds.ButtonPicIds[PictureEntry(i, false)],
                                         *m_parts.form.toolbar.AnNiu[i]);
    }
}
