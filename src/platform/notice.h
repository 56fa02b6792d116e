#pragma once

#include <QString>
#include <QStringList>

#include <vector>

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

class RecordingNotice : public NoticeService {
public:
    struct Shown {
        QString text;
        QString title;
    };
    void ShowNotice(const QString& text, const QString& title) override { m_shown.push_back({text, title}); }
    const std::vector<Shown>& shown() const { return m_shown; }

private:
    std::vector<Shown> m_shown;
};
