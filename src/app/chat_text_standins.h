#pragma once

#include "protocol/text_helpers.h"
#include "social/chat_parts.h"

#include <QStringList>
#include <QtGlobal>

// The chat's windows until they are built: the history keeps its lines in
// memory, the phrase lists are empty.
class StandInChatHistory : public ChatHistory {
public:
    static constexpr int WrapColumns = 50;

    void AddChatLine(const QString& text) override { AddWrappedText(Text1, text, WrapColumns); }
    int LineCount() const override { return static_cast<int>(Text1.size()); }
    void Clear() override { Text1.clear(); }

    QStringList Text1;
};

class StandInPhraseLists : public PhraseLists {
public:
    QString VoicePhrase(int) override { return {}; }
    QString TextPhrase(int) override { return {}; }
};
