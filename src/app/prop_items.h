#pragma once

#include "social/chat_input.h"
#include "social/chat_parts.h"
#include "social/prop_item_targets.h"
#include "social/table_hover.h"
#include "social/treasure_chests.h"

// Where the props plug-in's queued items lead: the chat history, its label
// on the table, a whisper and a seat's information popup.
class PropItems : public PropItemTargets {
public:
    PropItems(ChatHistory& history, TreasureChests& show, ChatInput& chat, TableHover& hover)
        : m_history(history)
        , m_show(show)
        , m_chat(chat)
        , m_hover(hover)
    {
    }
    void AddChatHistory(const QString& text) override { m_history.AddPropText(text); }
    void ShowPropLabel(const QString& text, const PropPlugin::Geometry& geometry,
                       const PropPlugin::Style& style) override
    {
        m_show.ShowPropLabel(text, geometry, style);
    }
    void Tou_Click(int16_t seat) override { m_chat.Tou_Click(seat); }
    void Tou_MouseMove(int16_t seat) override { m_hover.Tou_MouseMove(seat); }

private:
    ChatHistory& m_history;
    TreasureChests& m_show;
    ChatInput& m_chat;
    TableHover& m_hover;
};
