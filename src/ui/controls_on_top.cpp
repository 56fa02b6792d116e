/*
 * Keeps the given controls above their parent's other widget children by raising them again
 * whenever the stacking may have changed. The constructor watches the parent and each widget child
 * that is not kept. The parent's ChildAdded hooks in new widget children, and a watched child's
 * ZOrderChange, or a shownAbove sibling being shown or hidden, calls RaiseKept. RaiseKept raises
 * the controls first and then each visible shownAbove sibling, so only those can cover the
 * controls.
 */
#include "ui/controls_on_top.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

ControlsOnTop::ControlsOnTop(QWidget& parent, std::vector<QWidget*> controls, std::vector<QWidget*> shownAbove)
    // Owned by the window: among the parent's children it would stand in
    // the stacking order the controls are kept in.
    : QObject(parent.window())
    , m_parent(parent)
    , m_controls(std::move(controls))
    , m_shownAbove(std::move(shownAbove))
{
    for (QWidget* control : m_controls)
        control->setAttribute(Qt::WA_NoMousePropagation);
    for (QObject* child : m_parent.children()) {
        if (child->isWidgetType() && !IsKept(child))
            child->installEventFilter(this);
    }
    m_parent.installEventFilter(this);
    // Nothing counts as just shown here, so visible shownAbove siblings keep the order they
    // already have.
    RaiseKept(nullptr);
}

bool ControlsOnTop::IsKept(const QObject* object) const
{
    return std::find(m_controls.begin(), m_controls.end(), object) != m_controls.end();
}

bool ControlsOnTop::MayLieAbove(const QObject* object) const
{
    return std::find(m_shownAbove.begin(), m_shownAbove.end(), object) != m_shownAbove.end();
}

bool ControlsOnTop::eventFilter(QObject* watched, QEvent* event)
{
    // Without this, each raise in RaiseKept would reenter it through the ZOrderChange that raise
    // sends.
    if (m_raising)
        return false;
    if (watched == &m_parent) {
        if (event->type() == QEvent::ChildAdded) {
            QObject* const child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && !IsKept(child)) {
                child->installEventFilter(this);
                RaiseKept(nullptr);
            }
        }
        return false;
    }
    const bool shownOrHidden = event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent;
    if (event->type() == QEvent::ZOrderChange || (shownOrHidden && MayLieAbove(watched)))
        RaiseKept(event->type() == QEvent::ShowToParent ? static_cast<QWidget*>(watched) : nullptr);
    return false;
}

void ControlsOnTop::RaiseKept(QWidget* shownNow)
{
    m_raising = true;
    for (QWidget* control : m_controls)
        control->raise();
    // The shown ones keep their order, but the one just shown comes to the
    // front; raising changes the list walked.
    const QObjectList stacking = m_parent.children();
    for (QObject* child : stacking) {
        // Walking back to front, each raise puts the sibling on top, so visible shownAbove
        // siblings keep their relative order; hidden ones stay below the controls.
        if (child != shownNow && MayLieAbove(child) && !static_cast<QWidget*>(child)->isHidden())
            static_cast<QWidget*>(child)->raise();
    }
    if (shownNow)
        shownNow->raise();
    m_raising = false;
}
