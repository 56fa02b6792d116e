#pragma once

#include <QObject>

#include <array>
#include <functional>

class HandlerGuard;
class MainForm;
class PictureControl;
class PopupWindows;
class QWidget;
class ToolbarActions;

// The title bar's handlers: the close and minimise buttons with their
// normal, hover and pressed pictures, and the drag bar that moves the
// window. Every handler runs inside the program's handler guard.
class TitleBar : public QObject {
public:
    TitleBar(MainForm& form, HandlerGuard& guard, ToolbarActions& toolbar, PopupWindows& popups);

    void ImgClose_Click();
    void ImgClose_MouseDown();
    void ImgClose_MouseMove();
    void ImgClose_MouseUp();
    void ImgMin_Click();
    void ImgMin_MouseDown();
    void ImgMin_MouseMove();
    void ImgMin_MouseUp();
    void LbMove_MouseDown(Qt::MouseButton button);
    void LbMove_MouseMove();
    void Form_MouseMove();

    // Moves the window with the pointer until the button is released; the
    // window system does it. Tests put a recorder here.
    std::function<void()> startWindowMove;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ButtonMouseMove(std::array<PictureControl*, 4>& button);
    void RestoreNormalPictures();
    void ButtonEvent(const QWidget& control, QEvent& event, const std::function<void()>& down,
                     const std::function<void()>& move, const std::function<void()>& up,
                     const std::function<void()>& click);

    MainForm& m_form;
    HandlerGuard& m_guard;
    ToolbarActions& m_toolbar;
    PopupWindows& m_popups;
};
