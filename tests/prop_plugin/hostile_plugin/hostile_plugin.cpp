#include "platform/prop_plugin.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QtPlugin>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// The setting, from the environment:
//   throw:MEMBER  MEMBER throws at its first call once the hand is over
//                 (InitShowEnd at its own call); throw:constructor: the
//                 component throws as it is made, and what is no std::exception
//   coins         the hand's coins are NaN, 1e300, infinity and -1e300
//   count         CheckSendBuff says 2^31 - 1 items wait; none is of a known kind
//   frames        every item is a frame for the server, without end
//   steps         the chests count up in 32767 steps of 32767 ms
const char* const SettingVariable = "MJ_HOSTILE_PROPS";
const QString ThrowPrefix = QStringLiteral("throw:");

constexpr int16_t ResultsFilled = 1;
constexpr int16_t ChatText = 0;
constexpr int16_t ServerFrame = 2;
constexpr int16_t NoKnownKind = 9;
constexpr int16_t LongestSteps = std::numeric_limits<int16_t>::max();
constexpr int FrameSize = 272;
// A prop command that is no prop use: the game server logs it and answers nothing.
constexpr char PropCommand = 45;
constexpr double SeatCoins = 7;

struct NoStandardException {};

} // namespace

// A props plug-in that means harm, for the client's end-to-end tests: it
// answers like a plain plug-in with treasure chests (7 coins and a flower
// for every seat after every hand) except where its setting says otherwise.
class HostilePropPlugin : public QObject, public PropPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PropPluginInterfaceId)
    Q_INTERFACES(PropPlugin)

public:
    HostilePropPlugin()
        : m_setting(qEnvironmentVariable(SettingVariable))
    {
        if (m_setting == ThrowPrefix + QLatin1String("constructor"))
            throw NoStandardException{};
    }

    bool Initdll(const QString&, const QString&, const QString&, QWidget*, const QString&, PropPlugin*,
                 const Omitted&, int16_t, int16_t) override
    {
        Enter("Initdll");
        return true;
    }
    void Rec_MSG(MessageFrame&) override { Enter("Rec_MSG"); }
    void ClearUser(int16_t) override { Enter("ClearUser"); }
    void rec_state(int16_t, bool, int16_t) override { Enter("rec_state"); }
    bool SetUserinfo(const QString&, const QByteArray&, uint8_t, int16_t, bool, uint8_t, const QString&,
                     const QString&) override
    {
        Enter("SetUserinfo");
        return true;
    }
    void Ainit(const QString&) override { Enter("Ainit"); }
    void InitShowEnd() override
    {
        m_handOver = true;
        m_answered = false;
        m_waiting = 1;
        Enter("InitShowEnd");
    }
    void InitShowNext(bool firstDeal) override
    {
        Enter("InitShowNext");
        if (firstDeal)
            m_handOver = false;
    }
    bool GetBaoInfo(ChestPositions& positions, ChestPoint& centre, SeatPoints& seatPoints, ChestPoint& labelPoint,
                    RewardSteps& steps, QImage& closedChest, ChestSize& closedSize, QImage& openChest,
                    ChestSize& openSize) override
    {
        Enter("GetBaoInfo");
        for (int m = 0; m < static_cast<int>(positions.size()); ++m)
            positions[m] = {300 + 90 * (m % 5), 260 + 90 * (m / 5)};
        centre = {512, 400};
        seatPoints = {{{100, 600}, {80, 20}, {420, 20}, {760, 20}}};
        labelPoint = {512, 190};
        steps = m_setting == QLatin1String("steps") ? RewardSteps{LongestSteps, LongestSteps} : RewardSteps{300, 5};
        closedChest = QImage(64, 56, QImage::Format_RGB32);
        closedChest.fill(Qt::darkYellow);
        closedSize = {64, 56};
        openChest = QImage(80, 68, QImage::Format_RGB32);
        openChest.fill(Qt::yellow);
        openSize = {80, 68};
        return true;
    }
    void ShowGif(int16_t, bool) override { Enter("ShowGif"); }
    int16_t GetScoreInfo(ScoreNames& names, ScoreCoins& coins, RewardTexts& rewards) override
    {
        Enter("GetScoreInfo");
        if (!m_handOver || m_answered)
            return 0;
        m_answered = true;
        const bool hostileCoins = m_setting == QLatin1String("coins");
        const double hostile[] = {std::numeric_limits<double>::quiet_NaN(), 1e300,
                                  std::numeric_limits<double>::infinity(), -1e300};
        for (int seat = 0; seat < 4; ++seat) {
            names[seat] = QStringLiteral("宝箱金币+7") + QStringLiteral("00000192");
            coins[seat] = hostileCoins ? hostile[seat] : SeatCoins;
            rewards[0][seat] = QStringLiteral("座%1：").arg(seat);
            rewards[1][seat] = QStringLiteral("鲜花x1");
        }
        return ResultsFilled;
    }
    int32_t CheckSendBuff() override
    {
        Enter("CheckSendBuff");
        if (m_setting == QLatin1String("count") || m_setting == QLatin1String("frames"))
            return std::numeric_limits<int32_t>::max();
        return m_waiting;
    }
    void GetSendBuff(QImage& picture, QString& text, QByteArray& frame, int16_t& kind, Geometry& geometry,
                     Style& style) override
    {
        Enter("GetSendBuff");
        picture = QImage();
        geometry.clear();
        style.clear();
        frame.clear();
        text.clear();
        if (m_setting == QLatin1String("frames")) {
            frame = QByteArray(FrameSize, '\0');
            frame[3] = PropCommand;
            kind = ServerFrame;
        } else if (m_setting == QLatin1String("count")) {
            kind = NoKnownKind;
        } else {
            m_waiting = 0;
            text = QStringLiteral("宝箱来了");
            kind = ChatText;
        }
    }
    void SetKeyDown(int16_t) override { Enter("SetKeyDown"); }
    void setbankstate(int16_t) override { Enter("setbankstate"); }
    bool ShowCbVideo(int16_t, bool, int16_t) override
    {
        Enter("ShowCbVideo");
        return false;
    }
    void UpdataMyProp(bool) override { Enter("UpdataMyProp"); }
    void FixBuffPos() override { Enter("FixBuffPos"); }
    void InitExit(int16_t) override { Enter("InitExit"); }

private:
    void Enter(const char* member)
    {
        if (m_handOver && m_setting == ThrowPrefix + QLatin1String(member))
            throw std::runtime_error(std::string("hostile plug-in throws in ") + member);
    }

    const QString m_setting;
    bool m_handOver = false;
    bool m_answered = false;
    int32_t m_waiting = 0;  // a chat text once the hand is over
};

#include "hostile_plugin.moc"
