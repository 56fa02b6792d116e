#pragma once

#include <QObject>

#include <vector>

class QWidget;

// Keeps a few controls above every other control of their parent, as a
// field of its own lies above the pictures and labels drawn on a window: a
// sibling made later or raised would otherwise cover them and take their
// clicks. Pointer moves over them stay theirs as well.
class ControlsOnTop : public QObject {
public:
    ControlsOnTop(QWidget& parent, std::vector<QWidget*> controls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsKept(const QObject* object) const;
    void RaiseKept();

    QWidget& m_parent;
    std::vector<QWidget*> m_controls;
};
