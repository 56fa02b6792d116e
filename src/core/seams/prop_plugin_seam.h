#pragma once

#include "protocol/frame.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// What the server link and the dispatcher use of the props plug-in host.
class PropPluginSeam {
public:
    virtual ~PropPluginSeam() = default;
    // 0 not loaded, -1 not wanted or failed, 1 loaded, 2 loaded with chests.
    virtual int16_t Prop_GameDllState() const = 0;
    // The component exists, whatever the state says.
    virtual bool HasPropPlugin() const = 0;
    // Creates and initialises the component while logged in; the state says
    // how it went. screenMode 1 on the large screen, 2 on the small one.
    virtual bool InitPropPlugin(bool loggedIn, const QString& loginName, const QString& loginKey, int16_t screenMode,
                                int16_t option) = 0;
    // The plug-in is not wanted at this table: state -1, the component stays.
    // A hand whose results or chests still waited on it ends on its score
    // screen without it.
    virtual void RefusePropPlugin() = 0;
    // Tells the plug-in who sits at a seat; false: it refuses the player.
    virtual bool SetUserinfo(const QString& userName, const QByteArray& accountName, uint8_t seatBit, int16_t seat,
                             bool hasCredit, uint8_t sex, const QString& showId, const QString& faceId) = 0;
    // The plug-in forgets the player of relative seat 1..3.
    virtual void ClearUser(int16_t seat) = 0;
    // Hands a copy of a server frame to the loaded plug-in: what the plug-in
    // writes into it goes no further.
    virtual void Rec_MSG(const Frame& msg) = 0;
    // 1 when the program is closing, 0 otherwise.
    virtual void ExitPropPlugin(int16_t flag) = 0;
    // Kind 1: prompt sounds on; kind 2: the seat's video hidden (true) or
    // shown; kind 3: the server link is up (true) or down (false).
    virtual void rec_state(int16_t kind, bool flag, int16_t seat) = 0;
    // The plug-in reads its seat layout again from the named file.
    virtual void Ainit(const QString& file) = 0;
    // Leaving the table: the plug-in stores the player's props (false).
    virtual void UpdataMyProp(bool flag) = 0;
    // The main window was restored.
    virtual void FixBuffPos() = 0;
    // A function key 112..117 (F1..F6) pressed on the table or for the player.
    virtual void SetKeyDown(int16_t keyCode) = 0;
    // 0 the bank button was clicked, 2 another window opened over the table.
    virtual void setbankstate(int16_t state) = 0;
    // Asks the plug-in to show a seat's video enlarged (show) or to take it
    // away; true when it shows it. False without a plug-in.
    virtual bool ShowCbVideo(int16_t seat, bool show, int16_t option) = 0;
    // The hand's end goes to the loaded plug-in: its results are awaited
    // (PropScorePending), its score step begins, the result tables are
    // emptied and InitShowEnd is called. drawnHand: the plug-in's own score
    // screen ends the hand.
    virtual void StartPropHandEnd(bool drawnHand) = 0;
    // The main tick's turn with the plug-in: its queued items, then the
    // hand's results when they are awaited. False when the plug-in went away
    // during the tick, which ends the tick's remaining jobs.
    virtual bool PollPropPlugin() = 0;
    // At the start of a tick, before the send pump: one of the plug-in's
    // waiting frames goes into the send ring when the ring is empty and the
    // pace of ten a second allows, so that it goes out in this tick and a
    // frame the player makes before the next never waits behind it.
    virtual void SendPluginFrame() = 0;
};
