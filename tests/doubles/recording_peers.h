/*
 * Stands in for five seams at once (server dispatch, received chat, proxy reply, prop plug-in and
 * table shell) so a test sees one ordered record of how they interleave. Each call adds one line
 * to log in call order. Dispatches, chat lines and plug-in frames are also kept whole, so a test
 * can read their fields. Prop_GameDllState answers whatever the test put in propState. onDispatch
 * lets a test act from inside a dispatch, for example to check what has happened by then.
 */
#pragma once

#include "core/client_shell.h"
#include "protocol/frame.h"
#include "core/proxy_reply_sink.h"
#include "core/seams/received_chat_sink.h"
#include "core/seams/server_message_sink.h"
#include "core/seams/prop_plugin_seam.h"

#include <QStringList>

#include <vector>

// Stands in for the dispatcher, the chat display, the proxy handshake, the
// props plug-in host and the table shell, logging every call in order.
class RecordingPeers : public ServerMessageSink,
                       public ReceivedChatSink,
                       public ProxyReplySink,
                       public PropPluginSeam,
                       public ClientShell {
public:
    void DispatchServerMessage(CommandInfo& info) override
    {
        // The record is kept and logged before the hook runs, so anything the hook logs comes
        // after the "dispatch N" line.
        dispatched.push_back(info);
        log.append(QStringLiteral("dispatch %1").arg(info.cmd));
        // An empty std::function is skipped, so a test that sets no hook only gets the record and
        // the log line.
        if (onDispatch)
            onDispatch(info);
    }
    void ShowReceivedChat(CommandInfo& info) override
    {
        chatShown.push_back(info);
        log.append(QStringLiteral("chat"));
    }
    void HandleProxyReply() override { log.append(QStringLiteral("proxy reply")); }

    // Fixed answer taken from propState, which is 0 unless the test sets it. Calls here are not
    // logged.
    int16_t Prop_GameDllState() const override { return propState; }
    void Rec_MSG(Frame& msg) override
    {
        // The frame is stored before the log line, so a test can match the nth "Rec_MSG" line to
        // propMessages[n-1].
        propMessages.push_back(msg);
        log.append(QStringLiteral("Rec_MSG"));
    }
    void ExitPropPlugin(int16_t flag) override { log.append(QStringLiteral("ExitPropPlugin %1").arg(flag)); }
    void rec_state(int16_t kind, bool flag) override { log.append(QStringLiteral("rec_state %1 %2").arg(kind).arg(flag)); }
    void FixBuffPos() override { log.append(QStringLiteral("FixBuffPos")); }

    void ShowStatusLine(const QString& text) override { log.append(QStringLiteral("status ") + text); }
    void LeaveGame() override { log.append(QStringLiteral("LeaveGame")); }
    void MinimizeMainWindow() override { log.append(QStringLiteral("minimize")); }
    void ResetTableAfterLeave() override { log.append(QStringLiteral("ResetTableAfterLeave")); }
    void ResetHandState() override { log.append(QStringLiteral("ResetHandState")); }
    void ResetTableDisplay() override { log.append(QStringLiteral("ResetTableDisplay")); }

    int16_t propState = 0;
    std::vector<CommandInfo> dispatched;
    std::vector<CommandInfo> chatShown;
    std::vector<Frame> propMessages;
    // Called with the same CommandInfo reference the caller passed, after it is stored and logged.
    std::function<void(CommandInfo&)> onDispatch;
    QStringList log;
};
