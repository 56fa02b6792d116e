#pragma once

#include "social/chat_parts.h"
#include "social/seams/chat_window_seam.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class HandlerGuard;
class PictureControl;
class QListWidget;
struct ScreenScale;
struct SocialState;

// The chat history window: the table's talk in the list Text1 on a small
// skinned background, Label1 over its close mark. Alt then C in the list
// closes it.
class Talk : public QWidget {
public:
    static constexpr int Width = 320;
    static constexpr int Height = 180;
    // Key codes of the list's key handler.
    static constexpr int KeyAlt = 18;
    static constexpr int KeyC = 67;

    Talk(SocialState& social, HandlerGuard& guard);

    void Label1_Click();
    void Text1_KeyDown(int keyCode);

    PictureControl* Background = nullptr;
    QListWidget* Text1 = nullptr;
    PictureControl* Label1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SocialState& m_social;
    HandlerGuard& m_guard;
};

// Owns Talk, built hidden the first time anything needs it, and opens it
// over the table.
class ChatHistoryWindow : public ChatHistory, public ChatWindowSeam {
public:
    ChatHistoryWindow(const QWidget& mainWindow, const QWidget& Pic1, const ScreenScale& scale, SocialState& social,
                      HandlerGuard& guard);
    ~ChatHistoryWindow() override;

    // Each add keeps the last 1000 entries, whoever adds them.
    // Wrapped at 50 display columns; the new line's last entry becomes the
    // top visible one.
    void AddChatLine(const QString& text) override;
    void AddNotice(const QString& text) override;
    void AddPropText(const QString& text) override;
    int LineCount() const override;
    // The entries of `Text1`, empty while the window was never built.
    QStringList Lines() const;
    void Clear() override;

    // The chat label and the two system message lines: open, or close when open.
    void Lbchat_Click();
    void Sysmsg_Click(int index);

    void Hide();
    // Alt and C on the table: opened over the table, in front, even when it
    // is open already.
    void ShowOverTable();
    // A window never built stays unbuilt: the first hand would otherwise build it.
    void HideChatHistory() override;
    bool IsVisible() const;
    // Shutdown: the window goes, if it was ever built.
    void Unload();

    // Talk, built hidden on first use.
    Talk& form();
    // Null until first used.
    Talk* loaded() const { return m_form.get(); }

private:
    const QWidget& m_mainWindow;
    const QWidget& m_Pic1;
    const ScreenScale& m_scale;
    SocialState& m_social;
    HandlerGuard& m_guard;
    std::unique_ptr<Talk> m_form;
};
