#pragma once

#include "hand_results.h"
#include "platform/prop_plugin.h"
#include "prop_frames.h"
#include "prop_stock.h"
#include "send_queue.h"
#include "table_seats.h"

#include <QObject>
#include <QPointer>

class BankWindow;
class QWidget;

// Our props plug-in: a bank of flowers, eggs and applause to use on the
// other players, the labels and chat lines of their use, and treasure
// chests with the rewards the server gives at a hand's end.
class PropsComponent : public QObject, public PropPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PropPluginInterfaceId FILE "prop_plugin.json")
    Q_INTERFACES(PropPlugin)

public:
    PropsComponent();
    ~PropsComponent() override;

    bool Initdll(const QString& userName, const QString& loginKey, const QString& caller, QWidget* mainWindow,
                 const QString& skin, PropPlugin* component, const Omitted& omitted, int16_t screenMode,
                 int16_t option) override;
    void Rec_MSG(MessageFrame& msg) override;
    void ClearUser(int16_t seat) override;
    void rec_state(int16_t kind, bool flag, int16_t seat) override;
    bool SetUserinfo(const QString& userName, const QByteArray& accountName, uint8_t seatBit, int16_t seat,
                     bool hasCredit, uint8_t sex, const QString& showId, const QString& faceId) override;
    void Ainit(const QString& file) override;
    void InitShowEnd() override;
    void InitShowNext(bool firstDeal) override;
    bool GetBaoInfo(ChestPositions& positions, ChestPoint& centre, SeatPoints& seatPoints, ChestPoint& labelPoint,
                    RewardSteps& steps, QImage& closedChest, ChestSize& closedSize, QImage& openChest,
                    ChestSize& openSize) override;
    void ShowGif(int16_t kind, bool begins) override;
    int16_t GetScoreInfo(ScoreNames& names, ScoreCoins& coins, RewardTexts& rewards) override;
    int32_t CheckSendBuff() override;
    void GetSendBuff(QImage& picture, QString& text, QByteArray& frame, int16_t& kind, Geometry& geometry,
                     Style& style) override;
    void SetKeyDown(int16_t keyCode) override;
    void setbankstate(int16_t state) override;
    bool ShowCbVideo(int16_t seat, bool show, int16_t option) override;
    void UpdataMyProp(bool flag) override;
    void FixBuffPos() override;
    void InitExit(int16_t mode) override;

private:
    void UseProp(int16_t prop, int relativeSeat);
    void ShowPropUse(const prop_frames::PropUse& use);
    void TakeHandRewards(const MessageFrame& msg);
    void RefreshBank();
    void CloseBank();

    bool m_ready = false;
    QPointer<QWidget> m_mainWindow;
    double m_scale = 1.0;
    TableSeats m_seats;
    PropStock m_stock;
    SendQueue m_queue;
    HandResults m_results;
    QPointer<BankWindow> m_bank;
    // The seat bit of who last used a prop on the player: F5 and F6 answer them.
    uint8_t m_lastUserBit = 0;
    bool m_chestOpening = false;
};
