#pragma once

class PictureControl;
class QLabel;
class QLineEdit;
class QWidget;

// Chat input, the chat-history click area and web panel 1 with its frame.
struct ChatControls {
    QLineEdit* Chat = nullptr;
    QLabel* Lbchat = nullptr;
    PictureControl* Bird = nullptr;   // frame of web panel 1
    QWidget* WebBrowser1 = nullptr;   // web panel 1: its page's view is made inside on first use
    QWidget* WebBrowser2 = nullptr;   // web panel 2, shown during a random seat change
};
