/*
 * Builds a table world with the real chat history window, phrase window, pop-up set and chat
 * window events, all wired to recording doubles. The tests drive these windows with the mouse and
 * read back the commands and sounds that follow. ChatTextSender and RecordingBubbleCalls note into
 * the world's journal, so sends, sound calls and bubble calls appear there in one order. Members
 * are declared in dependency order, because each later one is handed references to earlier ones
 * when it is constructed.
 */
#pragma once

#include "core/frame_sender.h"
#include "core/leaving_dialogs.h"
#include "core/sound_service.h"
#include "core/sound_settings_dialog.h"
#include "doubles/table_world.h"
#include "social/chat_history_window.h"
#include "social/chat_window_events.h"
#include "social/phrase_window.h"
#include "social/table_popups.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QStringEncoder>

#include <vector>

// Takes the chat text with each command as the transport does.
class ChatTextSender : public FrameSender, public Recorder {
public:
    // Keeps the link so each send can capture the chat text set on it.
    explicit ChatTextSender(LinkState& link)
        : m_link(link)
    {
    }
    struct Sent {
        CommandInfo record;
        QString text;
    };
    bool SendCommand(const CommandInfo& record) override
    {
        // The chat text is copied with the record and then cleared, so a later command sent
        // without text records an empty string.
        sent.push_back({record, m_link.ChatText});
        m_link.ChatText.clear();
        note(QStringLiteral("SendCommand %1").arg(record.cmd));
        return true;
    }
    // Raw frames are accepted and dropped; the chat tests look only at commands.
    bool QueueRawFrame(Frame&) override { return true; }
    int UnsentFrames() const override { return 0; }

    std::vector<Sent> sent;

private:
    LinkState& m_link;
};

class RecordingBubbleCalls : public SpeechBubbles, public Recorder {
public:
    void ShowPhraseBubble(int seat, const QString& phrase) override
    {
        note(QStringLiteral("ShowPhraseBubble %1 %2").arg(seat).arg(phrase));
    }
    void HideBubbles() override { note(QStringLiteral("HideBubbles")); }
    void ResetBubbles() override { note(QStringLiteral("ResetBubbles")); }
};

// The table window, its pop-up windows and the chat windows over it, on
// doubles: the main window at (100, 50) with the table picture at (4, 20).
struct ChatWindowsWorld : TableWorld {
    explicit ChatWindowsWorld(float scale = 1.0f)
        : TableWorld(scale)
    {
        chatSender.journal = &journal;
        bubbles.journal = &journal;
        // A scale below 1 gives the small 800 by 600 window; any other scale gives 1024 by 768.
        const QSize window = scale < 1.0f ? QSize(800, 600) : QSize(1024, 768);
        form.setGeometry(QRect(QPoint(100, 50), window));
        // The picture ends 23 pixels short of the window's width and 67 short of its height, for
        // example 1001 by 701 in the large window.
        form.table.Pic1->setGeometry(4, 20, window.width() - 23, window.height() - 67);
        // Own player: seat bit 4, named 张三, with voice fields set.
        state.table.custom[0].Seat = 4;
        state.table.Detail[0].username = QStringLiteral("张三");
        state.table.Detail[0].Dialect = QStringLiteral("d");
        state.table.Detail[0].VoiceCode = QStringLiteral("k");
        state.table.Detail[0].Sex = 1;
        state.table.Detail[0].VoiceSet = 2;
        state.sound.VoicePath = QStringLiteral("/voices/");
    }

    // chat.ini in the program folder, written in the file's code page.
    void WritePhraseFile(const QString& text)
    {
        QFile file(folder.filePath(QStringLiteral("chat.ini")));
        // An ASSERT inside this void helper ends only the helper on failure, not the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is written as GBK, the code page the phrase window reads it in.
        QStringEncoder gbk("GBK");
        file.write(gbk.encode(text));
    }

    static QStringList Lines(const QListWidget& list)
    {
        QStringList lines;
        for (int i = 0; i < list.count(); ++i)
            lines.append(list.item(i)->text());
        return lines;
    }

    // Declared before phrases, which is handed this sender.
    ChatTextSender chatSender{state.link};
    SoundService soundService{state.sound, audio, folder.path()};
    RecordingBubbleCalls bubbles;
    VosSet soundSettings{SoundSettingsParts{state.sound, soundService, tableSeam, seatVideo, propPlugin, pictures,
                                            state.pictureIds, fatal}};
    QWidget scoreBoard;
    QWidget history;
    LeavingDialogs dialogs{LeaveDialogContext{clock, state.session, state.tick, state.launch, socket, leave,
                                              tableSeam, propPlugin, lobby, exit, form, pictures,
                                              state.pictureIds, fatal}};
    ChatHistoryWindow talk{form, *form.table.Pic1, state.scale, state.social, fatal};
    PhraseWindow phrases{PhraseWindowParts{.mainWindow = form,
                                           .Pic1 = *form.table.Pic1,
                                           .scale = state.scale,
                                           .link = state.link,
                                           .social = state.social,
                                           .custom = state.table.custom,
                                           .Detail = state.table.Detail,
                                           .sound = state.sound,
                                           .player = soundPlayer,
                                           .sender = chatSender,
                                           .Chat = *form.chat.Chat,
                                           .talk = talk,
                                           .guard = fatal,
                                           .programFolder = folder.path()}};
    // Declared after every window it is handed.
    TablePopups popups{bubbles, talk, phrases, scoreBoard, history, soundSettings, dialogs};
    ChatWindowEvents events{fatal, form, talk, phrases, popups};
};
