/*
 * Keeps the table's chat in a frameless, always-on-top tool window, Talk, that ChatHistoryWindow
 * builds on first need and owns through a unique_ptr. Each adder wraps or takes the text, appends
 * it to the list Text1, trims the list to the newest 1000 entries and scrolls to the new end. Talk
 * filters key presses on the list, maps them to handler codes and runs Text1_KeyDown through the
 * HandlerGuard, which closes the window once Alt and C come with no other key between them.
 * Methods that go through form() build the window; LineCount, Lines, IsVisible and HideChatHistory
 * leave an unbuilt one unbuilt.
 */
#include "social/chat_history_window.h"

#include "core/translucency.h"
#include "platform/handler_guard.h"
#include "protocol/text_helpers.h"
#include "social/popup_placement.h"
#include "social/social_state.h"
#include "ui/fonts.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QKeyEvent>
#include <QListWidget>

namespace {

constexpr int ChatColumns = 50;
// Plug-in texts wrap six columns narrower than chat lines.
constexpr int PropTextColumns = 44;
// The list fills the parchment under the title band, inside its border.
const QRect ListBox(10, 28, 300, 144);
// A 19-pixel square at the top right: x 296 to 314, inside the 320-pixel width.
const QRect CloseMark(296, 3, 19, 19);
constexpr int ListFontPixels = 11;
// Text1_KeyDown matches neither code, so Shift or Control pressed between Alt and C cancels the
// close.
constexpr int KeyShift = 16;
constexpr int KeyControl = 17;
// Nobody reads that far back, and a plug-in that talks without end must not
// fill the memory: beyond this the oldest lines go.
constexpr int MostLines = 1000;

void DropOldestBeyondMost(QListWidget& list)
{
    // Trims from the front: a three-piece line that brings the count to 1002 drops the two oldest
    // entries. takeItem hands the item over, so it is deleted here.
    while (list.count() > MostLines)
        delete list.takeItem(0);
}

// The key codes the list's handler knows; any other key counts as "another key".
int HandlerKeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    if (key == Qt::Key_Alt || key == Qt::Key_AltGr)
        return Talk::KeyAlt;
    if (key == Qt::Key_Shift)
        return KeyShift;
    if (key == Qt::Key_Control)
        return KeyControl;
    // Qt's codes for letters and digits equal their capitals' character codes, so C gives 67,
    // which is Talk::KeyC.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // 0 matches no handler code, so the key resets the Alt-C state.
    return 0;
}

} // namespace

Talk::Talk(SocialState& social, HandlerGuard& guard)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_social(social)
    , m_guard(guard)
{
    setWindowTitle(QStringLiteral("聊天"));
    setFixedSize(Width, Height);
    // The list and the close mark are children of Background, itself a child of Talk, so they go
    // when Talk is deleted.
    Background = new PictureControl(this);
    MainForm::SetFormPicture(*Background, QStringLiteral("chat_window"));
    Background->setGeometry(0, 0, Width, Height);
    Text1 = new QListWidget(Background);
    Text1->setGeometry(ListBox);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One line an entry, all in one font: a scroll to the end need not
    // measure up to a thousand of them each time a line comes.
    Text1->setUniformItemSizes(true);
    // A 50-column line, behind its blank, fits beside the scroll bar.
    QFont font = DesignFont(9);
    font.setPixelSize(ListFontPixels);
    Text1->setFont(font);
    Text1->setStyleSheet(QStringLiteral("QListWidget { background: rgb(250, 244, 226); color: black; }"));
    // Key presses on the list reach eventFilter before the list handles them.
    Text1->installEventFilter(this);
    Label1 = new PictureControl(Background);
    Label1->setGeometry(CloseMark);
    Label1->setCursor(Qt::PointingHandCursor);
    QObject::connect(Label1, &PictureControl::clicked, this, [this] { m_guard.RunHandler([this] { Label1_Click(); }); });
    ApplyTranslucency(*this);
}

void Talk::Label1_Click()
{
    hide();
}

void Talk::Text1_KeyDown(int keyCode)
{
    if (keyCode == KeyAlt) {
        // The two flags live in SocialState; either order of Alt and C sets both, and any other
        // key clears them. Alt then C hides; Alt, Shift, C does not.
        m_social.AltCState[0] = true;
    } else if (keyCode == KeyC) {
        m_social.AltCState[1] = true;
    } else {
        m_social.AltCState = {false, false};
    }
    if (m_social.AltCState[0] && m_social.AltCState[1]) {
        // Cleared before hiding, so the next opening starts with no half-finished sequence.
        m_social.AltCState = {false, false};
        hide();
    }
}

bool Talk::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const int keyCode = HandlerKeyCode(*static_cast<QKeyEvent*>(event));
        m_guard.RunHandler([this, keyCode] { Text1_KeyDown(keyCode); });
    }
    // The list still takes every key, for its own scrolling and selection.
    return false;
}

ChatHistoryWindow::ChatHistoryWindow(const QWidget& mainWindow, const QWidget& Pic1, const ScreenScale& scale,
                                     SocialState& social, HandlerGuard& guard)
    : m_mainWindow(mainWindow)
    , m_Pic1(Pic1)
    , m_scale(scale)
    , m_social(social)
    , m_guard(guard)
{
}

ChatHistoryWindow::~ChatHistoryWindow() = default;

Talk& ChatHistoryWindow::form()
{
    if (!m_form) {
        m_form = std::make_unique<Talk>(m_social, m_guard);
        // Until it is opened over the table it stands below the window's middle.
        m_form->move(static_cast<int>(0.3 * m_mainWindow.width()), static_cast<int>(0.66 * m_mainWindow.height()));
    }
    return *m_form;
}

void ChatHistoryWindow::AddChatLine(const QString& text)
{
    QListWidget& list = *form().Text1;
    QStringList pieces;
    AddWrappedText(pieces, text, ChatColumns);
    list.addItems(pieces);
    DropOldestBeyondMost(list);
    if (list.count() > 0)
        list.scrollToItem(list.item(list.count() - 1), QAbstractItemView::PositionAtTop);
}

void ChatHistoryWindow::AddNotice(const QString& text)
{
    QListWidget& list = *form().Text1;
    list.addItem(text);
    DropOldestBeyondMost(list);
    // One entry was just added, so the list is never empty here.
    list.scrollToItem(list.item(list.count() - 1), QAbstractItemView::PositionAtTop);
}

void ChatHistoryWindow::AddPropText(const QString& text)
{
    QListWidget& list = *form().Text1;
    QStringList pieces;
    AddWrappedText(pieces, text, PropTextColumns);
    list.addItems(pieces);
    DropOldestBeyondMost(list);
    if (list.count() > 0)
        list.scrollToItem(list.item(list.count() - 1));
}

int ChatHistoryWindow::LineCount() const
{
    // Does not build the window: 0 while it was never built.
    return m_form ? m_form->Text1->count() : 0;
}

QStringList ChatHistoryWindow::Lines() const
{
    QStringList lines;
    if (m_form) {
        for (int i = 0; i < m_form->Text1->count(); ++i)
            lines << m_form->Text1->item(i)->text();
    }
    return lines;
}

void ChatHistoryWindow::Clear()
{
    // Builds the window if needed, only to empty it.
    form().Text1->clear();
}

void ChatHistoryWindow::Lbchat_Click()
{
    Talk& talk = form();
    if (talk.isVisible()) {
        talk.hide();
        return;
    }
    // Placed anew at each opening; the flag tells PopupPlace whether the vertical scale is below
    // 1.
    talk.move(PopupPlace(m_mainWindow, m_Pic1, m_scale.ScaleY < 1.0f));
    talk.show();
}

void ChatHistoryWindow::ShowOverTable()
{
    Talk& talk = form();
    talk.move(PopupPlace(m_mainWindow, m_Pic1, m_scale.ScaleY < 1.0f));
    talk.show();
    // Brings it in front even when it was already shown behind other windows.
    talk.raise();
}

// Both system message lines act as the chat label does, whatever the index.
void ChatHistoryWindow::Sysmsg_Click(int /*index*/)
{
    Lbchat_Click();
}

void ChatHistoryWindow::Hide()
{
    // Unlike HideChatHistory, builds the window first when it does not exist.
    form().hide();
}

void ChatHistoryWindow::HideChatHistory()
{
    if (m_form)
        m_form->hide();
}

bool ChatHistoryWindow::IsVisible() const
{
    return m_form && m_form->isVisible();
}

void ChatHistoryWindow::Unload()
{
    // Deletes Talk and its controls; a later form() builds a fresh one at the default position
    // with an empty list.
    m_form.reset();
}
