/*
 * Builds the quick-phrase window on first use, fills its two lists from chat.ini in the program
 * folder, and sends the phrase a player double-clicks as a chat command. form() creates huifu,
 * runs Form_Load, then wires the close mark and both lists' double-clicks through the handler
 * guard. The word-picture clicks go to OpenOn, which shows, switches or hides the window. A
 * double-click goes to SendPhrase, which fills a CommandInfo, sets the link's chat text, clears
 * the chat box and whisper prefix, sends the frame, plays the voice for voice phrases, hides the
 * window and gives the chat box the focus.
 */
#include "social/phrase_window.h"

#include "core/frame_sender.h"
#include "core/link_state.h"
#include "core/sound_player.h"
#include "core/sound_state.h"
#include "core/translucency.h"
#include "platform/handler_guard.h"
#include "protocol/frame.h"
#include "protocol/ini_file.h"
#include "protocol/voice_names.h"
#include "social/chat_history_window.h"
#include "social/popup_placement.h"
#include "social/social_state.h"
#include "ui/fonts.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>

#include <cmath>

namespace {

// Positions are inside the 320 by 180 background; the close mark's right edge lands at 296 + 19 =
// 315.
const QRect ListBox(10, 28, 300, 144);
const QRect CloseMark(296, 3, 19, 19);
constexpr int ListFontPixels = 11;
const char* const PhraseFile = "chat.ini";
const char* const VoiceSection = "Phrase1";
const char* const TextSection = "Phrase2";

// Both lists are built alike on the background; the constructor hides one of them.
QListWidget* NewPhraseList(QWidget& parent)
{
    auto* list = new QListWidget(&parent);
    list->setGeometry(ListBox);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A 50-column line, behind its blank, fits beside the scroll bar.
    QFont font = DesignFont(9);
    font.setPixelSize(ListFontPixels);
    list->setFont(font);
    list->setStyleSheet(QStringLiteral("QListWidget { background: rgb(250, 244, 226); color: black; }"));
    return list;
}

// The count a section gives: the number its "num" begins with, rounded;
// none reads as 0, and a count past the limit is cut to it.
int PhraseCount(const QString& text)
{
    // Takes only the leading number, with optional sign, decimals and exponent, so "12abc" reads
    // 12 and "1e3" reads 1000.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    // No match reads 0; a match is rounded with the default rounding mode, so "3.6" gives 4.
    const double value = match.hasMatch() ? std::nearbyint(match.captured(0).trimmed().toDouble()) : 0.0;
    // Negative, zero and non-finite counts all give an empty list; "500" or "1e3" is cut to
    // MaxPhrases, 200.
    if (!std::isfinite(value) || value <= 0)
        return 0;
    return value > PhraseWindow::MaxPhrases ? PhraseWindow::MaxPhrases : static_cast<int>(value);
}

// Reads keys "1" through the count of the section, in order, one list row each.
void FillList(QListWidget& list, const classIniFile& file, const QString& section)
{
    const int count = PhraseCount(file.GetIniKey(section, QStringLiteral("num")));
    for (int i = 1; i <= count; ++i)
        list.addItem(file.GetIniKey(section, QString::number(i)));
}

// Phrase numbers are 1-based: number 1 is row 0, and 0 or a number past the last row gives an
// empty string.
QString ListLine(QListWidget& list, int number)
{
    const int row = number - 1;
    if (row < 0 || row >= list.count())
        return {};
    return list.item(row)->text();
}

} // namespace

// A frameless tool window kept on top; List2 starts hidden, so the voice list shows until OpenOn
// switches.
huifu::huifu()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(Width, Height);
    Background = new PictureControl(this);
    MainForm::SetFormPicture(*Background, QStringLiteral("phrase_window"));
    Background->setGeometry(0, 0, Width, Height);
    List1 = NewPhraseList(*Background);
    List2 = NewPhraseList(*Background);
    List2->hide();
    Label1 = new PictureControl(Background);
    Label1->setGeometry(CloseMark);
    Label1->setCursor(Qt::PointingHandCursor);
}

PhraseWindow::PhraseWindow(const PhraseWindowParts& parts)
    : m_parts(parts)
{
}

PhraseWindow::~PhraseWindow() = default;

// Form_Load runs before the connections, with m_form already set, which it relies on; the window
// is each connection's context, so Unload takes them down with it.
huifu& PhraseWindow::form()
{
    if (!m_form) {
        m_form = std::make_unique<huifu>();
        Form_Load();
        HandlerGuard& guard = m_parts.guard;
        huifu& window = *m_form;
        QObject::connect(window.Label1, &PictureControl::clicked, &window,
                         [this, &guard] { guard.RunHandler([this] { Label1_Click(); }); });
        QObject::connect(window.List1, &QListWidget::itemDoubleClicked, &window,
                         [this, &guard] { guard.RunHandler([this] { List1_DblClick(); }); });
        QObject::connect(window.List2, &QListWidget::itemDoubleClicked, &window,
                         [this, &guard] { guard.RunHandler([this] { List2_DblClick(); }); });
    }
    return *m_form;
}

void PhraseWindow::Form_Load()
{
    // Only form() calls this, right after creating the window.
    huifu& window = *m_form;
    ApplyTranslucency(window);
    const QString path = QDir(m_parts.programFolder).filePath(QString::fromLatin1(PhraseFile));
    // Without chat.ini both lists stay empty, but the translucency is already applied.
    if (!QFileInfo(path).isFile())
        return;
    classIniFile file;
    file.setINIFileName(path);
    FillList(*window.List1, file, QString::fromLatin1(VoiceSection));
    FillList(*window.List2, file, QString::fromLatin1(TextSection));
}

QString PhraseWindow::VoicePhrase(int number)
{
    return ListLine(*form().List1, number);
}

QString PhraseWindow::TextPhrase(int number)
{
    return ListLine(*form().List2, number);
}

void PhraseWindow::imgword1_Click()
{
    huifu& window = form();
    OpenOn(*window.List1, *window.List2);
}

void PhraseWindow::imgword2_Click()
{
    huifu& window = form();
    OpenOn(*window.List2, *window.List1);
}

// Callers go through form() first, which this relies on for m_form. Three cases: hidden window
// opens at the popup place on the chosen list; shown on that list closes; shown on the other list
// switches.
void PhraseWindow::OpenOn(QListWidget& list, QListWidget& other)
{
    // The chat history and this window never stand open together.
    if (m_parts.talk.IsVisible())
        m_parts.talk.Hide();
    huifu& window = *m_form;
    if (!window.isVisible()) {
        // The small layout is taken when the horizontal scale is below 1.
        window.move(PopupPlace(m_parts.mainWindow, m_parts.Pic1, m_parts.scale.ScaleX < 1.0f));
        window.show();
        list.show();
        other.hide();
        return;
    }
    // Visibility relative to the window, since the lists count as hidden while the window is.
    if (list.isVisibleTo(&window)) {
        window.hide();
        return;
    }
    list.show();
    other.hide();
}

void PhraseWindow::Label1_Click()
{
    Hide();
}

void PhraseWindow::List1_DblClick()
{
    SendPhrase(*form().List1, VoicePhraseKind);
}

void PhraseWindow::List2_DblClick()
{
    SendPhrase(*form().List2, TextPhraseKind);
}

// The command carries the phrase kind in value[0] and the 1-based phrase number in value[3]; a
// whisper adds the target seat in value[1].
void PhraseWindow::SendPhrase(QListWidget& list, int kind)
{
    CommandInfo record;
    record.cmd = CmdChat;
    record.Seat = m_parts.custom[0].Seat;
    // An empty list sends nothing and leaves the window open.
    if (list.count() == 0)
        return;
    // With no current row the row is -1, so the phrase is empty and the number sent is 0.
    const int row = list.currentRow();
    const QString phrase = row >= 0 && row < list.count() ? list.item(row)->text() : QString();
    const int number = row + 1;
    record.value[0] = static_cast<int16_t>(kind);
    record.value[3] = static_cast<int16_t>(number);

    SocialState& social = m_parts.social;
    const QString& ownName = m_parts.Detail[0].username;
    // A whisper is taken only while the chat box still holds the prefix; the shown text uses the
    // prefix without its first character.
    if (!social.WhisperPrefix.isEmpty() && m_parts.Chat.text().contains(social.WhisperPrefix)) {
        record.value[1] = social.WhisperSeat;
        m_parts.link.ChatText = ownName + social.WhisperPrefix.mid(1) + phrase;
    } else {
        m_parts.link.ChatText = ownName + QStringLiteral("说道: ") + phrase;
    }
    // Both cleared so the next typed line is not a whisper.
    m_parts.Chat.clear();
    social.WhisperPrefix.clear();
    m_parts.sender.SendCommand(record);

    // The voice file is picked from the own player's voice fields and the phrase number, and
    // played on the own seat's channel.
    if (kind == VoicePhraseKind) {
        const PlayerDetail& own = m_parts.Detail[0];
        const QString file =
            VoiceFileName(m_parts.sound.VoicePath, VoiceFields{own.Dialect, own.VoiceCode, own.Sex, own.VoiceSet},
                          PhraseVoiceEnding(number));
        m_parts.player.PlayEffectOnChannel(file, m_parts.link.info.Seat);
        m_parts.player.StopSound();
        m_parts.player.PlaySoundFile(file, false);
        m_parts.player.SetSoundVolume(SoundPlayer::FullVolume);
    }
    m_form->hide();
    m_parts.Chat.setFocus();
}

// Builds and fills the window if it never was; IsVisible, by contrast, never builds it.
void PhraseWindow::Hide()
{
    form().hide();
}

bool PhraseWindow::IsVisible() const
{
    return m_form && m_form->isVisible();
}

// The next form() call builds the window again and rereads chat.ini.
void PhraseWindow::Unload()
{
    m_form.reset();
}
