#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariant>
#include <QtPlugin>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

// The props plug-in component as the client calls it, member by member. Any
// member may throw; the host then treats the component as having refused.
class PropPlugin {
public:
    using MessageFrame = std::array<uint8_t, 272>;
    using ScoreNames = std::array<QString, 4>;
    using ScoreCoins = std::array<double, 4>;
    using RewardTexts = std::array<std::array<QString, 4>, 2>;
    // A label's width, height, left, top; a label's display interval in ms,
    // display count, font size, fore colour, alignment.
    using Geometry = std::vector<int32_t>;
    using Style = std::vector<int32_t>;
    // The treasure chests' layout: a left and top per chest image (three
    // groups of five), a point, a point per relative seat, a width and height.
    using ChestPositions = std::array<std::array<int32_t, 2>, 15>;
    using ChestPoint = std::array<int32_t, 2>;
    using SeatPoints = std::array<ChestPoint, 4>;
    using ChestSize = std::array<int32_t, 2>;
    // The count-up's interval in ms and its number of steps.
    using RewardSteps = std::array<int16_t, 2>;

    // Arguments the host leaves out of Initdll.
    using Omitted = std::array<QVariant, 7>;

    virtual ~PropPlugin() = default;

    // True: ready. The host passes "DLL" as caller, its main window, "newcbp"
    // as skin, the component itself and seven empty values; screenMode 1 on
    // the large screen, 2 on the small one; option is launch field 15.
    virtual bool Initdll(const QString& userName, const QString& loginKey, const QString& caller,
                         QWidget* mainWindow, const QString& skin, PropPlugin* component, const Omitted& omitted,
                         int16_t screenMode, int16_t option) = 0;
    // Every server frame the client does not handle itself; it may change it.
    virtual void Rec_MSG(MessageFrame& msg) = 0;
    // The plug-in forgets the player of that relative seat (1..3).
    virtual void ClearUser(int16_t seat) = 0;
    // Kind 1 prompt sound, 2 a seat's video hidden (with its seat), 3 server link.
    virtual void rec_state(int16_t kind, bool flag, int16_t seat) = 0;
    // False: the plug-in refuses the player, and the host unloads it.
    virtual bool SetUserinfo(const QString& userName, const QByteArray& accountName, uint8_t seatBit, int16_t seat,
                             bool hasCredit, uint8_t sex, const QString& showId, const QString& faceId) = 0;
    virtual void Ainit(const QString& file) = 0;
    // The hand is over; the results follow through GetScoreInfo.
    virtual void InitShowEnd() = 0;
    // True at a hand's first deal, false after its results.
    virtual void InitShowNext(bool firstDeal) = 0;
    // True when the plug-in offers treasure chests; fills their layout and
    // pictures: where each chest stands, where an opening chest meets, where
    // it goes for each seat, the reward label's centre and top, the count-up,
    // the closed chest and its size, the open chest and its size.
    virtual bool GetBaoInfo(ChestPositions& positions, ChestPoint& centre, SeatPoints& seatPoints,
                            ChestPoint& labelPoint, RewardSteps& steps, QImage& closedChest, ChestSize& closedSize,
                            QImage& openChest, ChestSize& openSize) = 0;
    // Kind 1: a chest opening begins (true) or ends (false).
    virtual void ShowGif(int16_t kind, bool begins) = 0;
    // 1 once the hand's results are filled in.
    virtual int16_t GetScoreInfo(ScoreNames& names, ScoreCoins& coins, RewardTexts& rewards) = 0;
    // How many items wait for GetSendBuff.
    virtual int32_t CheckSendBuff() = 0;
    // Takes the next waiting item: kind 0 a chat text, 1 a label (text,
    // geometry, style), 2 a frame for the server, 3 a whisper to the seat
    // the text names, 4 a key code on the table, 5 the information popup of
    // a seat. The frame, geometry and style come at whatever length the
    // plug-in gives them.
    virtual void GetSendBuff(QImage& picture, QString& text, QByteArray& frame, int16_t& kind, Geometry& geometry,
                             Style& style) = 0;
    // A function key 112..117 (F1..F6).
    virtual void SetKeyDown(int16_t keyCode) = 0;
    // 0 the bank button was clicked, 2 another window opened over the table.
    virtual void setbankstate(int16_t state) = 0;
    // A seat's video shown enlarged (show) or taken away; true when shown.
    virtual bool ShowCbVideo(int16_t seat, bool show, int16_t option) = 0;
    // The player leaves (false).
    virtual void UpdataMyProp(bool flag) = 0;
    // The main window was restored.
    virtual void FixBuffPos() = 0;
    // 1 when the program closes, 0 otherwise.
    virtual void InitExit(int16_t mode) = 0;
};

#define PropPluginInterfaceId "org.mahjongtable.PropPlugin/1.0"
Q_DECLARE_INTERFACE(PropPlugin, PropPluginInterfaceId)

// The component and how it is released.
using PropPluginHandle = std::unique_ptr<PropPlugin, std::function<void(PropPlugin*)>>;

// Creates the plug-in component; nothing when it is not installed.
class PropPluginLoader {
public:
    virtual ~PropPluginLoader() = default;
    virtual PropPluginHandle CreatePropPlugin() = 0;
};

// No props plug-in is installed with the client.
class NoPropPluginLoader : public PropPluginLoader {
public:
    PropPluginHandle CreatePropPlugin() override { return nullptr; }
};
