/*
 * Builds the game-over notice once as a frameless, always-on-top dialog: a full-size background
 * picture, a wrapping text label and two picture buttons whose clicks run through the context's
 * HandlerGuard. Load runs Form_Load only on the first call after an Unload, and Unload just hides
 * the widget, so the child controls persist between showings. Both buttons end in Unload; OK also
 * clears the table and returns to the lobby, while Cancel leaves the player at the closed table.
 */
#include "core/other_exit_notice.h"

#include "core/leave_dialog_context.h"
#include "core/session_state.h"
#include "core/tick_state.h"
#include "core/translucency.h"
#include "platform/handler_guard.h"
#include "ui/fonts.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>

namespace {

const char* const Caption = "退出";

} // namespace

OtherExitNotice::OtherExitNotice(LeaveDialogContext& context)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_context(context)
{
    setWindowTitle(QString::fromUtf8(Caption));
    setFixedSize(DesignWidth, DesignHeight);

    Picture = new PictureControl(this);
    Picture->setGeometry(0, 0, DesignWidth, DesignHeight);
    MainForm::SetFormPicture(*Picture, QStringLiteral("notice_dialog"));

    // The server's own end-of-game text may be long: it wraps inside the
    // paper area between the title bar and the buttons.
    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(DesignFont(10.5));
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor(96, 40, 24));
    Label1->setPalette(palette);
    // The label is 280 pixels wide and runs from y 34 to y 112, ending above the buttons at y 118.
    Label1->setGeometry(20, 34, DesignWidth - 40, 78);

    imgOK = new PictureControl(this);
    imgOK->move(80, 118);
    MainForm::SetFormPicture(*imgOK, QStringLiteral("notice_ok"));
    imgCancel = new PictureControl(this);
    // 320 - 80 - 70 = 170, so Cancel keeps the same 80-pixel margin on the right that OK keeps on
    // the left.
    imgCancel->move(DesignWidth - 80 - ButtonWidth, 118);
    MainForm::SetFormPicture(*imgCancel, QStringLiteral("notice_cancel"));

    HandlerGuard& guard = m_context.guard;
    connect(imgOK, &PictureControl::clicked, this, [this, &guard] { guard.RunHandler([this] { imgOK_Click(); }); });
    connect(imgCancel, &PictureControl::clicked, this, [this, &guard] {
        guard.RunHandler([this] { imgCancel_Click(); });
    });
}

void OtherExitNotice::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
}

void OtherExitNotice::Unload()
{
    m_loaded = false;
    hide();
}

void OtherExitNotice::Form_Load()
{
    ApplyTranslucency(*this);
    imgOK->resize(ButtonWidth, ButtonHeight);
    imgCancel->resize(ButtonWidth, ButtonHeight);
    m_context.session.TableClosed = true;
}

void OtherExitNotice::imgOK_Click()
{
    // The dispatcher already told the server, or the server ended the game:
    // no leave frame from here.
    m_context.ClearTableAfterLeave();
    Unload();
    m_context.ReturnToLobby();
}

void OtherExitNotice::imgCancel_Click()
{
    m_context.session.TableClosed = true;
    m_context.session.InGame = false;
    // The main tick's connection watch stops, so a dropped link no longer leads to the reconnect
    // dialog.
    m_context.tick.ConnectionWatch = false;
    Unload();
}
