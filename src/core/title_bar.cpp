/*
 * Routes mouse events from the close and minimise pictures, the drag label and the bare window
 * through one event filter into handlers run under the handler guard. Each button is an array of
 * four pictures: element 0 is the visible control, and the other elements hold the normal, hover
 * and pressed pictures that ShowPicture copies into it. The shared TitleButtonsNormal flag records
 * whether both buttons show their normal picture, so the hover picture is set once on entering a
 * button and both are reset once the pointer reaches the drag label or the bare window. Clicks go
 * to the toolbar's actions, and a left press on the drag label hands the move to the window
 * system.
 */
#include "core/title_bar.h"

#include "core/seams/popup_windows.h"
#include "core/seams/toolbar_actions.h"
#include "platform/handler_guard.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

namespace {

// Copies the picture and its resource id from the holder element into element 0; the holder
// elements themselves never change.
void ShowPicture(std::array<PictureControl*, 4>& button, int element)
{
    PictureControl& holder = *button[static_cast<std::size_t>(element)];
    button[0]->setPicture(holder.picture(), holder.resourceId());
}

} // namespace

TitleBar::TitleBar(MainForm& form, HandlerGuard& guard, ToolbarActions& toolbar, PopupWindows& popups)
    : m_form(form)
    , m_guard(guard)
    , m_toolbar(toolbar)
    , m_popups(popups)
{
    // Does nothing while the form has no native window yet, because windowHandle() is then null.
    startWindowMove = [&form] {
        if (QWindow* window = form.windowHandle())
            window->startSystemMove();
    };
    TitleBarControls& bar = form.titleBar;
    // The pictures follow the pointer without a button held.
    for (QWidget* control : {static_cast<QWidget*>(bar.ImgClose[0]), static_cast<QWidget*>(bar.ImgMin[0]),
                             static_cast<QWidget*>(bar.LbMove), static_cast<QWidget*>(&form)}) {
        // Mouse tracking makes move events arrive with no button held, which the hover and restore
        // logic needs; the filter sees them before the controls do.
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
}

void TitleBar::ImgClose_Click()
{
    m_toolbar.AnNiu_Click(ToolbarActions::ExitButton);
}

void TitleBar::ImgClose_MouseDown()
{
    ShowPicture(m_form.titleBar.ImgClose, TitleBarControls::PressedPicture);
}

void TitleBar::ImgClose_MouseMove()
{
    ButtonMouseMove(m_form.titleBar.ImgClose);
}

void TitleBar::ImgClose_MouseUp()
{
    ShowPicture(m_form.titleBar.ImgClose, TitleBarControls::HoverPicture);
}

void TitleBar::ImgMin_Click()
{
    m_toolbar.AnNiu_Click(ToolbarActions::MinimizeButton);
    // The window is minimised here, after the toolbar's own minimise action.
    m_form.showMinimized();
}

void TitleBar::ImgMin_MouseDown()
{
    ShowPicture(m_form.titleBar.ImgMin, TitleBarControls::PressedPicture);
}

void TitleBar::ImgMin_MouseMove()
{
    ButtonMouseMove(m_form.titleBar.ImgMin);
}

void TitleBar::ImgMin_MouseUp()
{
    ShowPicture(m_form.titleBar.ImgMin, TitleBarControls::HoverPicture);
}

void TitleBar::LbMove_MouseDown(Qt::MouseButton button)
{
    // Presses of any other button leave the cursor and window alone.
    if (button != Qt::LeftButton)
        return;
    // Pop-ups are hidden before the system move starts.
    m_popups.HideForWindowMove();
    // The move cursor stays until the next pointer move over the label sets the arrow back.
    m_form.titleBar.LbMove->setCursor(Qt::SizeAllCursor);
    startWindowMove();
}

void TitleBar::LbMove_MouseMove()
{
    m_form.titleBar.LbMove->setCursor(Qt::ArrowCursor);
    RestoreNormalPictures();
}

void TitleBar::Form_MouseMove()
{
    RestoreNormalPictures();
}

void TitleBar::ButtonMouseMove(std::array<PictureControl*, 4>& button)
{
    TitleBarControls& bar = m_form.titleBar;
    // Only the first move into a button sets its hover picture; clearing the flag stops repeats
    // until RestoreNormalPictures has run.
    if (!bar.TitleButtonsNormal)
        return;
    ShowPicture(button, TitleBarControls::HoverPicture);
    bar.TitleButtonsNormal = false;
}

void TitleBar::RestoreNormalPictures()
{
    TitleBarControls& bar = m_form.titleBar;
    // When both buttons are already normal, no repaint is needed.
    if (bar.TitleButtonsNormal)
        return;
    ShowPicture(bar.ImgClose, TitleBarControls::NormalPicture);
    ShowPicture(bar.ImgMin, TitleBarControls::NormalPicture);
    bar.TitleButtonsNormal = true;
}

// Always returns false, so every watched event still reaches its control after the handlers have
// run.
bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    TitleBarControls& bar = m_form.titleBar;
    if (watched == bar.ImgClose[0]) {
        ButtonEvent(
            *bar.ImgClose[0], *event, [this] { ImgClose_MouseDown(); }, [this] { ImgClose_MouseMove(); },
            [this] { ImgClose_MouseUp(); }, [this] { ImgClose_Click(); });
    } else if (watched == bar.ImgMin[0]) {
        ButtonEvent(
            *bar.ImgMin[0], *event, [this] { ImgMin_MouseDown(); }, [this] { ImgMin_MouseMove(); },
            [this] { ImgMin_MouseUp(); }, [this] { ImgMin_Click(); });
    } else if (watched == bar.LbMove) {
        if (event->type() == QEvent::MouseButtonPress) {
            const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
            // The button is read before the lambda, so the guarded handler does not reach back
            // into the event.
            m_guard.RunHandler([&] { LbMove_MouseDown(button); });
        } else if (event->type() == QEvent::MouseMove) {
            m_guard.RunHandler([&] { LbMove_MouseMove(); });
        }
    } else if (watched == &m_form && event->type() == QEvent::MouseMove) {
        // Moves over the controls reach the window too; only the bare window counts.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // childAt returns null only when no child lies under the point, so moves over any control
        // are ignored here.
        if (!m_form.childAt(at))
            m_guard.RunHandler([&] { Form_MouseMove(); });
    }
    return false;
}

// A release runs up first, which sets the hover picture, and then click if it qualifies.
void TitleBar::ButtonEvent(const QWidget& control, QEvent& event, const std::function<void()>& down,
                           const std::function<void()>& move, const std::function<void()>& up,
                           const std::function<void()>& click)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        m_guard.RunHandler(down);
        break;
    case QEvent::MouseMove:
        m_guard.RunHandler(move);
        break;
    case QEvent::MouseButtonRelease: {
        m_guard.RunHandler(up);
        // A click is the left button let go over the button it went down on.
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        // The position is relative to the button, so a press on close that is dragged off and
        // released outside it runs up but no click.
        if (mouse.button() == Qt::LeftButton && control.rect().contains(mouse.position().toPoint()))
            m_guard.RunHandler(click);
        break;
    }
    default:
        break;
    }
}
