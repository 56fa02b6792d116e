#include "e2e/client_end_to_end.h"
#include "e2e/table_server_process.h"

#include "protocol/gbk_codec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace Qt::StringLiterals;

// The game of seed 1: the player wins the first hand, the second is drawn.
constexpr int Hands = 2;
constexpr int GameWaitMs = 1080000;
// The plug-in's frames reach the server at this pace at most.
constexpr int PlugInFramesPerSecond = 10;

struct HostileSetting {
    const char* setting;       // MJ_HOSTILE_PROPS
    const char* seenInTheLog;  // what the client says of it
};

// The test's name shows the setting.
void PrintTo(const HostileSetting& setting, std::ostream* out)
{
    *out << setting.setting;
}

} // namespace

class HostilePropsEndToEnd : public ClientEndToEnd, public testing::WithParamInterface<HostileSetting> {};

// The real program under the sanitizers with a props plug-in that means
// harm in its plug-in folder, against the game server with props on: with
// each of the plug-in's settings every hand ends on its score screen (kept
// in info.cb) and the ready message goes out after it; a plug-in that sends
// without end gets ten frames a second to the server, no more.
TEST_P(HostilePropsEndToEnd, EveryHandEndsOnItsScoreScreenAndTheReadyMessageGoesOut)
{
    ASSERT_TRUE(PlacePropPlugin(QStringLiteral(MJ_HOSTILE_PROP_PLUGIN_LIBRARY)));

    const QString logPath = QDir(meeting.path()).filePath(u"table-server.log"_s);
    QProcess server;
    const EndsWithTest ends(server);
    const quint16 port = StartTableServer(
        server, {u"--game"_s, u"--props"_s, u"--seed"_s, u"1"_s, u"--turn-seconds"_s, u"1"_s, u"--quiet-robots"_s},
        logPath, host);
    ASSERT_NE(port, 0);
    StartLobby();
    environment.insert(u"MJ_HOSTILE_PROPS"_s, QString::fromLatin1(GetParam().setting));
    QElapsedTimer playing;
    playing.start();
    StartClient(PropsUnattendedLaunchLine(port));

    QString log;
    const auto clientLog = [&] {
        log += QString::fromUtf8(client.readAllStandardError());
        return log;
    };
    const auto readyMessages = [&] {
        return ReadLines(logPath).filter(u"recv cmd 16 "_s).filter(u" v 0 0 0 1 "_s).size();
    };
    ASSERT_TRUE(WaitFor([&] { return readyMessages() >= Hands || client.state() == QProcess::NotRunning; },
                        GameWaitMs))
        << "the ready message after hand " << readyMessages() + 1 << " never came: "
        << clientLog().right(3000).toStdString();
    ASSERT_EQ(client.state(), QProcess::Running) << clientLog().right(3000).toStdString();
    const qsizetype plugInFrames = ReadLines(logPath).filter(u"recv cmd 45 "_s).size();
    EXPECT_LE(plugInFrames, PlugInFramesPerSecond * (playing.elapsed() / 1000 + 1)) << "in " << playing.elapsed() << " ms";
    EXPECT_GE(clientLog().count(u"ready countdown of"_s), Hands) << "a score screen for every hand";
    EXPECT_TRUE(clientLog().contains(QString::fromUtf8(GetParam().seenInTheLog))) << clientLog().right(3000).toStdString();

    QFile record(QDir(programFolder.path()).filePath(u"info.cb"_s));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QString kept = gbk::decode(record.readAll());
    for (int hand = 1; hand <= Hands; ++hand)
        EXPECT_TRUE(kept.contains(u"[juNum:%1]"_s.arg(hand))) << "hand " << hand << " kept";
    EXPECT_FALSE(kept.contains(u"nan"_s, Qt::CaseInsensitive) || kept.contains(u"inf"_s, Qt::CaseInsensitive))
        << kept.toStdString();
    EXPECT_FALSE(clientLog().contains(u"AddressSanitizer"_s) || clientLog().contains(u"runtime error:"_s))
        << clientLog().right(3000).toStdString();
}

// The settings whose plug-in lives on to the hand's results show the chests.
INSTANTIATE_TEST_SUITE_P(
    Settings, HostilePropsEndToEnd,
    testing::Values(HostileSetting{"throw:InitShowEnd", "props plug-in failed in InitShowEnd"},
                    HostileSetting{"throw:CheckSendBuff", "props plug-in failed in CheckSendBuff"},
                    HostileSetting{"throw:GetSendBuff", "props plug-in failed in GetSendBuff"},
                    HostileSetting{"throw:GetScoreInfo", "props plug-in failed in GetScoreInfo"},
                    HostileSetting{"coins", "treasure chests: the first seat taking part is 0"},
                    HostileSetting{"count", "treasure chests: the first seat taking part is 0"},
                    HostileSetting{"frames", "frames dropped, 100 of its frames wait already"},
                    HostileSetting{"steps", "treasure chests: the first seat taking part is 0"}),
    [](const testing::TestParamInfo<HostileSetting>& info) {
        QString name = QString::fromLatin1(info.param.setting);
        return name.remove(u':').toStdString();
    });
