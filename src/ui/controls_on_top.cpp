#include "ui/controls_on_top.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

ControlsOnTop::ControlsOnTop(QWidget& parent, std::vector<QWidget*> controls)
    // Owned by the window: among the parent's children it would stand in
    // the stacking order the controls are kept in.
    : QObject(parent.window())
    , m_parent(parent)
    , m_controls(std::move(controls))
{
    for (QWidget* control : m_controls)
        control->setAttribute(Qt::WA_NoMousePropagation);
    for (QObject* child : m_parent.children()) {
        if (child->isWidgetType() && !IsKept(child))
            child->installEventFilter(this);
    }
    m_parent.installEventFilter(this);
    RaiseKept();
}

bool ControlsOnTop::IsKept(const QObject* object) const
{
    return std::find(m_controls.begin(), m_controls.end(), object) != m_controls.end();
}

bool ControlsOnTop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_parent) {
        if (event->type() == QEvent::ChildAdded) {
            QObject* const child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && !IsKept(child)) {
                child->installEventFilter(this);
                RaiseKept();
            }
        }
        return false;
    }
    if (event->type() == QEvent::ZOrderChange)
        RaiseKept();
    return false;
}

void ControlsOnTop::RaiseKept()
{
    for (QWidget* control : m_controls)
        control->raise();
}
