#pragma once

#include <QObject>

#include <vector>

class QWidget;

// Keeps a few controls above every other control of their parent, as a
// field of its own lies above the pictures and labels drawn on a window: a
// sibling made later or raised would otherwise cover them and take their
// clicks. Pointer moves over them stay theirs as well. The siblings given as
// shownAbove lie in front of them while shown, as a page shown over the table
// does; the last of those shown is the front one.
class ControlsOnTop : public QObject {
public:
    ControlsOnTop(QWidget& parent, std::vector<QWidget*> controls, std::vector<QWidget*> shownAbove = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsKept(const QObject* object) const;
    bool MayLieAbove(const QObject* object) const;
    void RaiseKept(QWidget* shownNow);

    QWidget& m_parent;
    std::vector<QWidget*> m_controls;
    std::vector<QWidget*> m_shownAbove;
    // Raising sends each raised sibling a stacking change of its own.
    bool m_raising = false;
};
