#pragma once

#include "social/chat_parts.h"
#include "table/seams/seat_players.h"
#include "table/seams/seat_slots.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class ChatHistoryWindow;
class FrameSender;
class HandlerGuard;
class PictureControl;
class QLineEdit;
class QListWidget;
class SoundPlayer;
struct LinkState;
struct ScreenScale;
struct SocialState;
struct SoundState;

// The quick-phrase window: the voice phrases in List1, the text phrases in
// List2 (one shown at a time) on a small skinned background, Label1 over its
// close mark.
class huifu : public QWidget {
public:
    static constexpr int Width = 320;
    static constexpr int Height = 180;

    huifu();

    PictureControl* Background = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    PictureControl* Label1 = nullptr;
};

struct PhraseWindowParts {
    const QWidget& mainWindow;
    const QWidget& Pic1;
    const ScreenScale& scale;
    LinkState& link;
    SocialState& social;
    const std::array<SeatRecord, 4>& custom;
    const std::array<PlayerDetail, 4>& Detail;
    const SoundState& sound;
    SoundPlayer& player;
    FrameSender& sender;
    QLineEdit& Chat;
    ChatHistoryWindow& talk;
    HandlerGuard& guard;
    // chat.ini lies here.
    QString programFolder;
};

// Owns huifu, built hidden and filled from chat.ini the first time anything
// needs it (the lists are read once per run), and sends the phrase a player
// double-clicks.
class PhraseWindow : public PhraseLists {
public:
    // A count above this in chat.ini is taken as this many.
    static constexpr int MaxPhrases = 200;
    static constexpr int VoicePhraseKind = 1;
    static constexpr int TextPhraseKind = 2;

    explicit PhraseWindow(const PhraseWindowParts& parts);
    ~PhraseWindow() override;

    QString VoicePhrase(int number) override;
    QString TextPhrase(int number) override;

    // The word pictures: open the window on their list, switch to it, or
    // close the window when it already shows it.
    void imgword1_Click();
    void imgword2_Click();

    void Label1_Click();
    void List1_DblClick();
    void List2_DblClick();

    void Hide();
    bool IsVisible() const;
    // Shutdown: the window goes, if it was ever built.
    void Unload();

    // huifu, built and filled on first use.
    huifu& form();
    huifu* loaded() const { return m_form.get(); }

private:
    void Form_Load();
    void OpenOn(QListWidget& list, QListWidget& other);
    void SendPhrase(QListWidget& list, int kind);

    PhraseWindowParts m_parts;
    std::unique_ptr<huifu> m_form;
};
