/*
 * Routes clicks on the chat label and the system message lines to ChatHistoryWindow by filtering
 * their mouse events, and connects the word pictures and the table pictures to the phrase window
 * and the pop-ups. A click is a left press and release on the same control, with the release
 * inside it, and its handler runs through the HandlerGuard. phrases and popups are held only by
 * the connected lambdas, so they must outlive this object.
 */
#include "social/chat_window_events.h"

#include "platform/handler_guard.h"
#include "social/chat_history_window.h"
#include "social/phrase_window.h"
#include "social/table_popups.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

ChatWindowEvents::ChatWindowEvents(HandlerGuard& guard, MainForm& form, ChatHistoryWindow& talk,
                                   PhraseWindow& phrases, TablePopups& popups)
    : m_guard(guard)
    , m_form(form)
    , m_talk(talk)
{
    form.chat.Lbchat->installEventFilter(this);
    // A list's mouse events arrive at its viewport, not at the list itself.
    for (QListWidget* line : form.toolbar.Sysmsg)
        line->viewport()->installEventFilter(this);
    connect(form.toolbar.imgword1, &PictureControl::clicked, this,
            [&guard, &phrases] { guard.RunHandler([&] { phrases.imgword1_Click(); }); });
    connect(form.toolbar.imgword2, &PictureControl::clicked, this,
            [&guard, &phrases] { guard.RunHandler([&] { phrases.imgword2_Click(); }); });
    for (PictureControl* background : {form.table.Pic1, form.table.Pic2})
        connect(background, &PictureControl::clicked, this,
                [&guard, &popups] { guard.RunHandler([&] { popups.TableBackground_Click(); }); });
}

bool ChatWindowEvents::IsClick(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        // The press only marks the control; the release decides.
        m_pressedOn = watched;
        return false;
    }
    const bool pressedHere = m_pressedOn == watched;
    m_pressedOn = nullptr;
    const auto* widget = static_cast<QWidget*>(watched);
    // Dragging off before the release cancels the click, and so does a release on another control.
    return pressedHere && widget->rect().contains(mouse->position().toPoint());
}

bool ChatWindowEvents::eventFilter(QObject* watched, QEvent* event)
{
    const bool isLbchat = watched == m_form.chat.Lbchat;
    int line = -1;
    for (int i = 0; i < static_cast<int>(m_form.toolbar.Sysmsg.size()); ++i) {
        if (watched == m_form.toolbar.Sysmsg[i]->viewport())
            line = i;
    }
    if (!isLbchat && line < 0)
        return false;
    // The system message lines keep their presses and releases, so they still behave as lists.
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    if (IsClick(watched, event)) {
        if (isLbchat)
            m_guard.RunHandler([this] { m_talk.Lbchat_Click(); });
        else
            m_guard.RunHandler([this, line] { m_talk.Sysmsg_Click(line); });
    }
    // The chat label's presses are its own, never the table's under it.
    return isLbchat && mouse;
}
