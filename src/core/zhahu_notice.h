#pragma once

#include <QWidget>

class HandlerGuard;
class PictureControl;
class QLabel;
class QMouseEvent;
struct SessionState;

// The notice "the hand does not reach the score needed to win". The parts
// that show it set ZhahuShown; a click anywhere on it takes it away.
class frmZhahu : public QWidget {
public:
    frmZhahu(SessionState& session, HandlerGuard& guard, QWidget* owner);

    void Form_Click();
    void Image1_Click();

    QLabel* Label1 = nullptr;
    PictureControl* Image1 = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void HideNotice();

    SessionState& m_session;
    HandlerGuard& m_guard;
};
