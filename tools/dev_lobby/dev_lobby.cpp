/*
 * Runs a small Qt window that stands in for the lobby side of a window-message exchange with the
 * table client. It listens under its own caption, logs every message it receives, and posts chosen
 * message numbers to the window that has the client's caption. Received messages go through
 * DevLobby::Receive, which logs them, passes the number to an optional handler and obeys restore
 * and minimise system commands. Posts come from the buttons or from --send entries scheduled on
 * timers. main checks every option before it builds the window and shows the window only after
 * Listen succeeds; it then starts the --send timers at once or on the first message matching
 * --send-after.
 */
#include "protocol/lobby_messages.h"
#include "platform/local_lobby_link.h"
#include "platform/window_message_server.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// What the lobby tells the client, with the word --send accepts for each.
struct ClientMessage {
    // number is what gets posted, word is matched exactly (case included) by ParseClientMessage,
    // and label is the button caption.
    uint32_t number;
    const char* word;
    const char* label;
};
// The order here sets the order of the buttons from left to right and the order in which words are
// tried when parsing.
constexpr ClientMessage ClientMessages[] = {
    {LobbyMsgConnect, "connect", "Connect now (22)"},
    {LobbyMsgStatus, "status", "Leave if idle (771)"},
    {LobbyMsgPlaying, "playing", "Are you playing? (1125)"},
    {LobbyMsgLeaveNow, "leave", "Leave now (1024)"},
};

// Gives a readable name for the list view. wParam matters only for WmSysCommand, where it tells
// restore from minimise, and any number not listed shows as "?".
QString MessageName(uint32_t message, int32_t wParam)
{
    switch (message) {
    case LobbyMsgConnect:
        return QStringLiteral("connecting / connect now");
    case LobbyMsgStatus:
        return QStringLiteral("status");
    case LobbyMsgLeaveNow:
        return QStringLiteral("leave now / not playing");
    case LobbyMsgPlaying:
        return QStringLiteral("playing");
    case LobbyMsgLoginPending:
        return QStringLiteral("login pending");
    case LobbyMsgHandStart:
        return QStringLiteral("hand start");
    case WmSysCommand:
        if (wParam == ScRestore)
            return QStringLiteral("WM_SYSCOMMAND restore");
        if (wParam == ScMinimize)
            return QStringLiteral("WM_SYSCOMMAND minimise");
        return QStringLiteral("WM_SYSCOMMAND");
    default:
        return QStringLiteral("?");
    }
}

// A word from ClientMessages or a number (decimal, or hex with 0x).
std::optional<uint32_t> ParseClientMessage(const QString& text)
{
    for (const ClientMessage& m : ClientMessages) {
        if (text == QLatin1String(m.word))
            return m.number;
    }
    bool ok = false;
    // Base 0 lets Qt pick the base from the prefix: "22" and "0x16" both give 22, and a leading 0
    // reads as octal. Negative or out-of-range text leaves ok false.
    const uint32_t number = text.toUInt(&ok, 0);
    return ok ? std::optional<uint32_t>(number) : std::nullopt;
}

// The lobby window, with one button per ClientMessages entry, a Clear button and a scrolling log
// of every message sent or received.
class DevLobby : public QWidget {
public:
    DevLobby(const QString& caption, const QString& clientCaption, QFile* logFile)
        : m_server([this](uint32_t message, int32_t wParam, int32_t lParam) {
            return Receive(message, wParam, lParam);
        })
        , m_caption(caption)
        , m_clientCaption(clientCaption)
        , m_logFile(logFile)
    {
        setWindowTitle(caption);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Lobby \"%1\", client \"%2\"").arg(caption, clientCaption)));
        auto* buttons = new QHBoxLayout;
        for (const ClientMessage& m : ClientMessages) {
            auto* button = new QPushButton(QString::fromUtf8(m.label));
            const uint32_t number = m.number;
            // number is copied into each lambda, so each button keeps its own message after the
            // loop ends.
            connect(button, &QPushButton::clicked, this, [this, number] { PostToClient(number); });
            buttons->addWidget(button);
        }
        auto* clear = new QPushButton(QStringLiteral("Clear"));
        buttons->addWidget(clear);
        layout->addLayout(buttons);
        m_log = new QListWidget;
        layout->addWidget(m_log);
        // Clear empties only the on-screen list; lines already written to standard output and the
        // log file stay.
        connect(clear, &QPushButton::clicked, m_log, &QListWidget::clear);
        resize(720, 420);
    }

    // Registers under m_caption; main exits with status 1 when this returns false.
    bool Listen() { return m_server.Listen(m_caption); }

    // Called with each message the client sends, after it is logged.
    void OnReceive(std::function<void(uint32_t)> handler) { m_onReceive = std::move(handler); }

    // Always posts with wParam and lParam of 0. The result decides between "ok" and "no-window" in
    // the short line, so a script sees, for example, "post 22 0 0 ok".
    void PostToClient(uint32_t message)
    {
        const bool found = m_link.PostMessage(m_clientCaption, message, 0, 0);
        Log(QStringLiteral("post %1 0 0 %2").arg(message).arg(found ? "ok" : "no-window"),
            QStringLiteral("post %1 (%2) to \"%3\": %4")
                .arg(message)
                .arg(MessageName(message, 0), m_clientCaption,
                     found ? QStringLiteral("delivered") : QStringLiteral("client window not found")));
    }

private:
    // Logs first, then calls the handler, then acts on system commands, and answers 0 to every
    // message.
    int32_t Receive(uint32_t message, int32_t wParam, int32_t lParam)
    {
        // Marks whether the client sent the message and is waiting for the answer, or posted it.
        const bool sent = m_server.InSendMessage();
        Log(QStringLiteral("recv %1 %2 %3 %4").arg(message).arg(wParam).arg(lParam).arg(sent ? "sent" : "posted"),
            QStringLiteral("recv %1 (%2) wParam=0x%3 lParam=%4 %5")
                .arg(message)
                .arg(MessageName(message, wParam))
                .arg(uint32_t(wParam), 0, 16)
                .arg(lParam)
                .arg(sent ? "sent" : "posted"));
        // The handler sees every message, system commands included, so --send-after can wait for
        // any number.
        if (m_onReceive)
            m_onReceive(message);
        if (message == WmSysCommand && wParam == ScRestore) {
            // A restore shows, raises and activates the window, so the lobby comes to the front as
            // well as being un-minimised.
            showNormal();
            raise();
            activateWindow();
        } else if (message == WmSysCommand && wParam == ScMinimize) {
            showMinimized();
        }
        return 0;
    }

    // The short line goes to the log file and standard output for scripts;
    // the readable one to the list.
    void Log(const QString& line, const QString& readable)
    {
        // Timestamps carry milliseconds, so messages that come close together can still be told
        // apart.
        m_log->addItem(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz  ")) + readable);
        m_log->scrollToBottom();
        const QByteArray bytes = line.toUtf8() + '\n';
        if (m_logFile) {
            m_logFile->write(bytes);
            // Each line is flushed at once, so a script reading the file or standard output sees
            // it while the program runs.
            m_logFile->flush();
        }
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
    }

    WindowMessageServer m_server;
    LocalLobbyLink m_link;
    QString m_caption;
    QString m_clientCaption;
    // Not owned; it points at a QFile in main that outlives the window, or is null when --log is
    // absent.
    QFile* m_logFile;
    QListWidget* m_log = nullptr;
    // Empty until OnReceive is called; Receive checks it before calling.
    std::function<void(uint32_t)> m_onReceive;
};

// Writes a prefixed error to standard error and returns 2, the exit status for bad options, which
// differs from the 1 used when listening fails.
int Fail(const QString& text)
{
    QTextStream(stderr) << "dev-lobby: " << text << '\n';
    return 2;
}

} // namespace

// Parses and checks every option first, so a bad value ends the program before any window opens.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dev-lobby"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays the lobby's window for the table client."));
    parser.addHelpOption();
    const QCommandLineOption captionOption(QStringLiteral("caption"), QStringLiteral("This window's caption."),
                                           QStringLiteral("TEXT"), QStringLiteral("翠宝山庄"));
    const QCommandLineOption clientOption(QStringLiteral("client-caption"),
                                          QStringLiteral("The client window's caption."), QStringLiteral("TEXT"),
                                          QStringLiteral("岚港麻将"));
    const QCommandLineOption logOption(QStringLiteral("log"),
                                       QStringLiteral("Append a line per received and posted message."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption sendOption(
        QStringLiteral("send"),
        QStringLiteral("Post to the client after start-up (repeatable): connect, status, playing, leave or a number."),
        QStringLiteral("MSG"));
    const QCommandLineOption sendDelayOption(QStringLiteral("send-delay"),
                                             QStringLiteral("Milliseconds before each --send."),
                                             QStringLiteral("MS"), QStringLiteral("500"));
    const QCommandLineOption sendAfterOption(
        QStringLiteral("send-after"),
        QStringLiteral("Time the --send messages from the client's first MSG (a number), not from start-up."),
        QStringLiteral("MSG"));
    const QCommandLineOption quitOption(QStringLiteral("quit-after"), QStringLiteral("Quit after this long."),
                                        QStringLiteral("MS"));
    parser.addOptions(
        {captionOption, clientOption, logOption, sendOption, sendDelayOption, sendAfterOption, quitOption});
    // process handles --help and unknown options itself and ends the program there.
    parser.process(app);

    std::vector<uint32_t> sends;
    // One unknown --send value fails the whole run, even if other values are good.
    for (const QString& text : parser.values(sendOption)) {
        const std::optional<uint32_t> message = ParseClientMessage(text);
        if (!message)
            return Fail(QStringLiteral("unknown message \"%1\"").arg(text));
        sends.push_back(*message);
    }
    bool ok = false;
    // 0 is allowed and schedules every send at 0 ms, in the order given.
    const int sendDelayMs = parser.value(sendDelayOption).toInt(&ok);
    if (!ok || sendDelayMs < 0)
        return Fail(QStringLiteral("--send-delay needs milliseconds"));
    std::optional<uint32_t> sendAfter;
    if (parser.isSet(sendAfterOption)) {
        // ParseClientMessage is reused, so a word such as "status" is accepted here as well as a
        // number.
        sendAfter = ParseClientMessage(parser.value(sendAfterOption));
        if (!sendAfter)
            return Fail(QStringLiteral("--send-after needs a message number"));
    }
    // -1 means no quit timer; 0 quits as soon as the event loop runs.
    int quitAfterMs = -1;
    if (parser.isSet(quitOption)) {
        quitAfterMs = parser.value(quitOption).toInt(&ok);
        if (!ok || quitAfterMs < 0)
            return Fail(QStringLiteral("--quit-after needs milliseconds"));
    }

    // With no --log the name is empty and the file is never opened; isOpen then selects a null
    // pointer for the lobby.
    QFile logFile(parser.value(logOption));
    // Append keeps the lines of earlier runs.
    if (parser.isSet(logOption) && !logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return Fail(QStringLiteral("cannot open %1: %2").arg(logFile.fileName(), logFile.errorString()));

    DevLobby lobby(parser.value(captionOption), parser.value(clientOption),
                   logFile.isOpen() ? &logFile : nullptr);
    if (!lobby.Listen()) {
        QTextStream(stderr) << "dev-lobby: cannot listen as \"" << parser.value(captionOption)
                            << "\" (is another lobby running?)\n";
        return 1;
    }
    lobby.show();

    // Message i fires at sendDelayMs times (i + 1) after startSending runs: with 500 and three
    // sends, at 500, 1000 and 1500 ms. The product is capped at INT_MAX because singleShot takes
    // an int, so 2000000000 times 2 becomes 2147483647.
    const auto startSending = [&lobby, sends, sendDelayMs] {
        for (size_t i = 0; i < sends.size(); ++i) {
            const uint32_t message = sends[i];
            const qint64 atMs =
                std::min<qint64>(qint64(sendDelayMs) * qint64(i + 1), std::numeric_limits<int>::max());
            QTimer::singleShot(int(atMs), &lobby, [&lobby, message] { lobby.PostToClient(message); });
        }
    };
    if (sendAfter) {
        // started lives in the mutable lambda, so the schedule starts once even if the awaited
        // message comes again.
        lobby.OnReceive([startSending, awaited = *sendAfter, started = false](uint32_t message) mutable {
            if (started || message != awaited)
                return;
            started = true;
            startSending();
        });
    } else {
        startSending();
    }
    // The quit timer counts from start-up even when the sends wait for --send-after.
    if (quitAfterMs >= 0)
        QTimer::singleShot(quitAfterMs, &app, &QCoreApplication::quit);
    return app.exec();
}
