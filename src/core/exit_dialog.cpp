/*
 * Builds the frameless leave dialog: a full-size background picture, two centred text lines, and
 * two picture buttons whose clicks run through the handler guard. Load fills the dialog once per
 * showing. Unload hides it and lets the next Load fill it again, so the penalty line and the
 * background follow the session each time. Confirming lets the plug-in store props, leaves the
 * game, clears the table and returns to the lobby.
 */
#include "core/exit_dialog.h"

#include "core/leave_dialog_context.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/session_state.h"
#include "core/table_leave.h"
#include "core/tick_state.h"
#include "core/translucency.h"
#include "platform/game_socket.h"
#include "platform/handler_guard.h"
#include "platform/waits.h"
#include "protocol/launch_line.h"
#include "ui/fonts.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QLabel>

namespace {

const char* const Caption = "退出";
const char* const QuestionText = "您真的要退出吗？";
const char* const PenaltyText = "游戏正在进行，逃跑会扣分！";
const char* const BackgroundPicture = "exit_dialog";

// The plug-in stores the player's props before the link goes.
constexpr float PropStoreSeconds = 0.25f;

// Plain text keeps the string from being read as rich text. Each label spans the full design width
// with centred text, so only top and height place it, and its colour goes in the palette's
// WindowText.
QLabel* NewTextLabel(QWidget* parent, const char* text, double points, const QColor& colour, int top, int height)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromUtf8(text));
    label->setFont(DesignFont(points));
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setGeometry(0, top, ExitDialog::DesignWidth, height);
    return label;
}

} // namespace

ExitDialog::ExitDialog(LeaveDialogContext& context)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_context(context)
{
    setWindowTitle(QString::fromUtf8(Caption));
    setFixedSize(DesignWidth, DesignHeight);

    // Created first, the background lies beneath every widget created after it.
    Picture = new PictureControl(this);
    Picture->setGeometry(0, 0, DesignWidth, DesignHeight);
    Label1 = NewTextLabel(this, QuestionText, 12, QColor(96, 40, 24), 38, 26);
    Label2 = NewTextLabel(this, PenaltyText, 10.5, QColor(200, 0, 0), 68, 24);
    pbCloseMe = new PictureControl(this);
    pbCloseMe->move(66, 104);
    pbCancel = new PictureControl(this);
    // The cancel button mirrors the confirm button: 66 from the right edge instead of from the
    // left.
    pbCancel->move(DesignWidth - 66 - ButtonWidth, 104);

    HandlerGuard& guard = m_context.guard;
    connect(pbCloseMe, &PictureControl::clicked, this, [this, &guard] {
        guard.RunHandler([this] { pbCloseMe_Click(); });
    });
    connect(pbCancel, &PictureControl::clicked, this, [this, &guard] {
        guard.RunHandler([this] { pbCancel_Click(); });
    });
}

void ExitDialog::Load()
{
    // A second Load before Unload does nothing, so the pictures and labels are set once per
    // showing.
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
}

void ExitDialog::Unload()
{
    m_loaded = false;
    hide();
}

void ExitDialog::Form_Load()
{
    ApplyTranslucency(*this);
    pbCloseMe->resize(ButtonWidth, ButtonHeight);
    pbCancel->resize(ButtonWidth, ButtonHeight);
    m_context.pictures.LoadGifResource(m_context.pictureIds.DialogPicIds[0], *pbCloseMe);
    m_context.pictures.LoadGifResource(m_context.pictureIds.DialogPicIds[2], *pbCancel);
    // Only a player in a running game loses points by leaving.
    Label2->setVisible(m_context.session.InGame && !m_context.launch.SpectatorMode);
    // The seat change show runs in a web panel under the dialog; without a
    // background the player keeps seeing it.
    if (m_context.session.Shuffling)
        Picture->clearPicture();
    else
        MainForm::SetFormPicture(*Picture, QString::fromLatin1(BackgroundPicture));
}

void ExitDialog::pbCancel_Click()
{
    Unload();
}

void ExitDialog::pbCloseMe_Click()
{
    // When the plug-in's state is above zero, UpdataMyProp(false) runs and the wait follows;
    // otherwise LeaveGame comes at once.
    if (m_context.props.Prop_GameDllState() > 0) {
        m_context.props.UpdataMyProp(false);
        WaitSeconds(m_context.clock, PropStoreSeconds);
    }
    m_context.leave.LeaveGame();
    // The connection watch and its tick count are cleared only while the socket still reports
    // connected. After that the table is cleared, the dialog unloaded and the lobby shown, in that
    // order.
    if (m_context.socket.State() == GameSocket::StateConnected) {
        m_context.tick.ConnectionWatch = false;
        m_context.tick.WatchTicks = 0;
    }
    m_context.ClearTableAfterLeave();
    Unload();
    m_context.ReturnToLobby();
}
