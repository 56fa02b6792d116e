#pragma once

#include <QString>

// A modal notice with one OK button (text and title), as the message boxes of
// start-up and the proxy show them. Tests record instead of showing.
class NoticeService {
public:
    virtual ~NoticeService() = default;
    virtual void ShowNotice(const QString& text, const QString& title) = 0;
};

class MessageBoxNotice : public NoticeService {
public:
    void ShowNotice(const QString& text, const QString& title) override;
};
