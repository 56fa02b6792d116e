#pragma once

#include "core/core_services.h"
#include "play/one_tile_kongs.h"
#include "play/operation_display.h"
#include "play/own_melds.h"
#include "social/chat_input.h"
#include "social/prop_item_targets.h"
#include "social/prop_show_reset.h"
#include "social/table_hover.h"
#include "video/table_video_links.h"

#include <QWidget>
#include <QtGlobal>

// Parts of the client that are not built yet: they do nothing.
class StandInParts : public PropItemTargets {
public:
    // The plug-in's whisper goes to the chat box, its popup to the table's hover.
    StandInParts(ChatInput& chat, TableHover& hover)
        : m_chat(chat)
        , m_hover(hover)
    {
    }
    // The plug-in's items and results that have nowhere to go yet are noted.
    void AddChatHistory(const QString&) override {}
    void ShowPropLabel(const QString&, const PropPlugin::Geometry&, const PropPlugin::Style&) override
    {
        qInfo("props plug-in label: not shown yet");
    }
    void Tou_Click(int16_t seat) override { m_chat.Tou_Click(seat); }
    void Tou_MouseMove(int16_t seat) override { m_hover.Tou_MouseMove(seat); }
    void ShowFinalScoreWithProps() { qInfo("drawn-hand score screen: not built yet"); }

private:
    ChatInput& m_chat;
    TableHover& m_hover;
};

// The tile displays of a hand not built yet: what a run would have shown of
// own melds and one-tile kongs goes to the log.
class StandInTileDisplays : public TableVideoLinks,
                            public PropShowReset,
                            public OwnMelds,
                            public OneTileKongs {
public:
    void ShowOwnChow(int slotA, int slotB, const std::array<int16_t, 3>&) override
    {
        qInfo("own chow with slots %d %d (not drawn yet)", slotA, slotB);
    }
    void ShowOwnPung(const std::array<int16_t, 3>& tiles) override
    {
        qInfo("own pung of %d (not drawn yet)", tiles[2]);
    }
    void ShowOwnKong(int slot, const std::array<int16_t, 3>&) override
    {
        qInfo("own kong from slot %d (not drawn yet)", slot);
    }
    void ShowOwnConcealedKong(int slot, const std::array<int16_t, 3>&) override
    {
        qInfo("own concealed kong from slot %d (not drawn yet)", slot);
    }
    void ShowOwnOneTileKong(int slot) override { qInfo("own one-tile kong from slot %d (not drawn yet)", slot); }
    void ShowOneTileKong(int seat, const std::array<int16_t, 3>& tiles) override
    {
        qInfo("seat %d: one-tile kong of %d (not shown yet)", seat, tiles[2]);
    }
    void ConnectTableVideo() override {}
    void ResetPropShow() override {}
};
