#pragma once

#include "core/seams/prop_plugin_seam.h"
#include "platform/prop_plugin.h"
#include "social/prop_chest_calls.h"
#include "social/seams/prop_host_seam.h"
#include "social/seams/prop_score_seam.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>

class Clock;
class FrameSender;
class PropItemTargets;
class PropResultScreens;
class QWidget;
class TurnMoves;
struct PropHostState;
struct ToolbarControls;

// Where the plug-in's items and results lead.
struct PropHostOutlets {
    FrameSender& sender;
    ToolbarControls& toolbar;  // the system message lines
    TurnMoves& moves;          // keys on the table
    PropItemTargets& items;
    PropResultScreens& screens;
    Clock& clock;              // bounds the wait for the hand's results
    QWidget* mainWindow;       // handed to the plug-in
};

// The host side of the props plug-in: it creates the component, keeps its
// state and makes every call into it. A component that throws is treated as
// one that refused: it is dropped and not tried again in this process.
//
// A member may run an event loop of its own (a dialog over the main window),
// so timers, keys and the main tick run while it has not returned. No second
// call goes into the component meanwhile: what the tick would call waits, in
// order, for a later tick; a call from a key, the toolbar, a hover or the
// chests is not made and answers as without a plug-in; an unload waits until
// the running call has returned.
class PropPluginHost : public PropPluginSeam, public PropHostSeam, public PropScoreSeam, public PropChestCalls {
public:
    PropPluginHost(PropHostState& state, PropPluginLoader& loader, PropHostOutlets outlets);
    ~PropPluginHost() override;

    // Creates and initialises the component while logged in; false when
    // there is none, it refused or the player is not logged in.
    bool InitPropPlugin(bool loggedIn, const QString& loginName, const QString& loginKey, int16_t screenMode,
                        int16_t option) override;
    bool HasPropPlugin() const override { return m_plugin != nullptr; }

    int16_t Prop_GameDllState() const override;
    void RefusePropPlugin() override;
    bool SetUserinfo(const QString& userName, const QByteArray& accountName, uint8_t seatBit, int16_t seat,
                     bool hasCredit, uint8_t sex, const QString& showId, const QString& faceId) override;
    void ClearUser(int16_t seat) override;
    void Rec_MSG(const Frame& msg) override;
    void ExitPropPlugin(int16_t flag) override;
    void rec_state(int16_t kind, bool flag, int16_t seat) override;
    void Ainit(const QString& file) override;
    void UpdataMyProp(bool flag) override;
    void FixBuffPos() override;
    void SetKeyDown(int16_t keyCode) override;
    void setbankstate(int16_t state) override;
    bool ShowCbVideo(int16_t seat, bool show, int16_t option) override;
    bool PollPropPlugin() override;
    void SendPluginFrame() override;
    void StartPropHandEnd(bool drawnHand) override;

    SeatScore TakePropScore(int seat) override;
    void EndPropScoreStep() override;

    void ResetPropScore() override;
    void ResetPropHandFlags() override;

    void ShowGif(bool begins) override;
    void InitShowNext(bool firstDeal) override;

private:
    // The plug-in's queued items; false when it went away meanwhile.
    bool PollSendBuff();
    // False when the item was a frame dropped because too many wait.
    bool ActOnItem();
    void PressTableKey(int16_t keyCode);
    // The chat history and the system message lines, cut to their width.
    void AddPropMessage(const QString& text);
    // False when the plug-in was found gone.
    bool ResultsStep();
    void ShowResultScreen();
    // The plug-in kept the hand waiting too long: the hand's screen comes
    // with what it has.
    void GiveUpWaiting();
    // The plug-in went away while the hand's results or chests waited on it:
    // the hand still ends on its score screen.
    void EndHandWithoutPlugin();
    // The chests' layout; false when the plug-in offers none or went away.
    bool TakeChestLayout();

    // Runs call on the component; false when there is none, when another
    // call still runs (the call is not made) or when it threw, which unloads it.
    bool Call(const char* member, const std::function<void(PropPlugin&)>& call);
    // A call the tick makes: while another call runs, it waits for a later tick.
    void CallInTurn(const char* member, std::function<void(PropPlugin&)> call);
    // Keeps step (which makes its own calls) for a later tick; false when too
    // many wait already.
    bool Postpone(const char* member, std::function<void()> step);
    // The calls that waited for the running one, in order.
    void MakeWaitingCalls();
    void DropWaitingCalls(const char* why);
    bool SetUserinfoNow(const QString& userName, const QByteArray& accountName, uint8_t seatBit, int16_t seat,
                        bool hasCredit, uint8_t sex, const QString& showId, const QString& faceId);
    void Unload(int16_t flag);
    void Refused(const char* member, const char* reason);

    PropHostState& m_state;
    PropPluginLoader& m_loader;
    PropHostOutlets m_outlets;
    PropPluginHandle m_plugin;
    // The member being called, null while none runs.
    const char* m_callRunning = nullptr;
    std::deque<std::function<void()>> m_waitingCalls;
    int m_callsDropped = 0;  // since the last waiting calls were made
};
