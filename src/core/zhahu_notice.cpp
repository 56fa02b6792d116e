#include "core/zhahu_notice.h"

#include "core/session_state.h"
#include "platform/handler_guard.h"
#include "ui/fonts.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

const char* const NoticeText = "当前番数不够！不能胡牌！";
constexpr QSize NoticeSize(300, 60);
constexpr double TextPointSize = 15;

} // namespace

frmZhahu::frmZhahu(SessionState& session, HandlerGuard& guard, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_guard(guard)
{
    // Unlike the other dialogs the notice stays opaque: it has to be read
    // over a busy table.
    setFixedSize(NoticeSize);
    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(QString::fromUtf8(NoticeText));
    Label1->setFont(KaiTiFont(TextPointSize, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(rect());
    // The picture carries the lettering; the label keeps the text beneath it.
    Image1 = new PictureControl(this);
    MainForm::SetFormPicture(*Image1, QStringLiteral("fan_notice"));
    Image1->setGeometry(rect());
    connect(Image1, &PictureControl::clicked, this, [this] { m_guard.RunHandler([this] { Image1_Click(); }); });
}

void frmZhahu::Form_Click()
{
    HideNotice();
}

void frmZhahu::Image1_Click()
{
    HideNotice();
}

void frmZhahu::HideNotice()
{
    hide();
    m_session.ZhahuShown = false;
}

void frmZhahu::mousePressEvent(QMouseEvent* event)
{
    // A press on the picture reaches the window as well; it was handled there.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint()))
        m_guard.RunHandler([this] { Form_Click(); });
    QWidget::mousePressEvent(event);
}
