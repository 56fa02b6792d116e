/*
 * Checks ParseLaunchLine, which turns a '$'-separated launch line into either LaunchSettings or a
 * LaunchLineError, and can also report the lobby caption through an optional out-parameter. Parse
 * and Error take the expected alternative out of the variant. If the other alternative comes back,
 * they record a failure and return a default so the test keeps running. WithField rebuilds the
 * fifteen-field player line with one field swapped, so each test varies a single value against an
 * otherwise valid line. The cases cover the player and spectator layouts, port ranges, the
 * unattended switch, proxy credential lengths, and how far a failing parse gets before it names
 * the lobby.
 */
#include "protocol/launch_line.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Fifteen fields, each closed by '$', in the order read back at the first test: name, key, host,
// port, table caption, connect mode, proxy host, proxy port, proxy user, proxy password,
// unattended, lobby, window caption, Prop_swicth, PropOption.
const QString PlayerLine =
    QStringLiteral("alice$k3y$127.0.0.1$4000$一号桌$0$proxy.host$1080$puser$ppass$0$大厅$桌子$1$opt$");

LaunchSettings Parse(const QString& line)
{
    const LaunchLineResult result = ParseLaunchLine(line);
    const auto* settings = std::get_if<LaunchSettings>(&result);
    EXPECT_NE(settings, nullptr) << line.toStdString();
    // A default LaunchSettings lets the caller's expectations run and fail instead of reading
    // through a null pointer.
    return settings ? *settings : LaunchSettings{};
}

LaunchLineError Error(const QString& line)
{
    const LaunchLineResult result = ParseLaunchLine(line);
    const auto* error = std::get_if<LaunchLineError>(&result);
    EXPECT_NE(error, nullptr) << line.toStdString();
    // Empty is only a fallback; the EXPECT_NE above has already marked the test failed.
    return error ? *error : LaunchLineError::Empty;
}

QString WithField(int field, const QString& value)
{
    QStringList fields = PlayerLine.split(QLatin1Char('$'));
    // Fields are 1-based, so WithField(4, "65535") replaces "4000" at index 3. The empty part
    // after the last '$' survives the split, so join puts the trailing '$' back.
    fields[field - 1] = value;
    return fields.join(QLatin1Char('$'));
}

TEST(ParseLaunchLine, PlayerLineFillsAllFifteenFields)
{
    // Blanks on both ends of the line are accepted and do not leak into the first or last field.
    const LaunchSettings s = Parse(QStringLiteral("  ") + PlayerLine + QStringLiteral("  "));
    EXPECT_FALSE(s.SpectatorMode);
    EXPECT_EQ(s.LoginName, "alice");
    EXPECT_EQ(s.LoginKey, "k3y");
    EXPECT_EQ(s.ServerHost, "127.0.0.1");
    EXPECT_EQ(s.ServerPort, 4000);
    EXPECT_EQ(s.TableCaption, QStringLiteral("一号桌"));
    EXPECT_EQ(s.ConnectMode, 0);
    EXPECT_EQ(s.ProxyHost, "proxy.host");
    EXPECT_EQ(s.ProxyPort, 1080);
    EXPECT_EQ(s.ProxyUser, "puser");
    EXPECT_EQ(s.ProxyPassword, "ppass");
    EXPECT_FALSE(s.UnattendedMode);
    EXPECT_EQ(s.LobbyCaption, QStringLiteral("大厅"));
    EXPECT_EQ(s.WindowCaption, QStringLiteral("桌子"));
    EXPECT_EQ(s.Prop_swicth, 1);
    EXPECT_EQ(s.PropOption, "opt");
}

TEST(ParseLaunchLine, UnattendedSwitchIsOnForTheNumericValueOne)
{
    // Every value whose number is 1 switches the mode on, whatever its spelling. Other numbers,
    // text and an empty field switch it off rather than refusing the line.
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"01", true}, {" 1 ", true}, {"1.0", true},
                                                  {"2", false}, {"0", false}, {"", false},  {"x", false}};
    for (const auto& [text, on] : cases)
        EXPECT_EQ(Parse(WithField(11, QString::fromLatin1(text))).UnattendedMode, on) << text;
}

TEST(ParseLaunchLine, PortsRunFromOneTo65535)
{
    EXPECT_EQ(Parse(WithField(4, "65535")).ServerPort, 65535);
    EXPECT_EQ(Parse(WithField(4, "32768")).ServerPort, 32768);
    // A proxy port of 0 is accepted here because the line's connect mode is 0.
    EXPECT_EQ(Parse(WithField(8, "0")).ProxyPort, 0);
    for (const char* bad : {"0", "65536", "-1", "", "80a", "8.5"})
        EXPECT_EQ(Error(WithField(4, QString::fromLatin1(bad))), LaunchLineError::Malformed) << bad;
    // The proxy port range is checked even when the connect mode is 0.
    EXPECT_EQ(Error(WithField(8, "70000")), LaunchLineError::Malformed);
    // A proxy connection needs a real proxy port.
    EXPECT_EQ(Error(WithField(6, "5").replace("$1080$", "$0$")), LaunchLineError::Malformed);
}

TEST(ParseLaunchLine, MalformedLines)
{
    EXPECT_EQ(Error(QString()), LaunchLineError::Empty);
    EXPECT_EQ(Error(QStringLiteral("   ")), LaunchLineError::Empty);
    // Only fourteen fields: PropOption is missing.
    EXPECT_EQ(Error(QStringLiteral("alice$k$h$1$t$0$p$1$u$w$0$c$w$1$")), LaunchLineError::Malformed)
        << "a field short";
    // The connect mode must be numeric.
    EXPECT_EQ(Error(WithField(6, "direct")), LaunchLineError::Malformed);
    EXPECT_EQ(Error(WithField(9, QString(256, 'u'))), LaunchLineError::Malformed);
    EXPECT_EQ(Error(WithField(10, QString(256, 'p'))), LaunchLineError::Malformed);
    EXPECT_EQ(Parse(WithField(10, QString(255, 'p'))).ProxyPassword.size(), 255);
}

// The proxy user and password each go out with a one-byte length: up to 255
// characters are taken, whatever the characters are, and one more refuses
// the line before it has named the lobby.
TEST(ParseLaunchLine, ProxyUserAndPasswordTakeUpTo255Characters)
{
    struct Case {
        int field;
        QChar character;
        int length;
        bool accepted;
    };
    // The CJK rows show the limit counts characters, not encoded bytes: 255 of them still pass.
    const Case cases[] = {
        {9, u'u', 255, true},    {9, u'u', 256, false},    {10, u'p', 255, true},    {10, u'p', 256, false},
        {9, u'用', 255, true},  {9, u'用', 256, false},  {10, u'密', 255, true},  {10, u'密', 256, false},
        {9, u'u', 0, true},      {10, u'p', 0, true},
    };
    for (const Case& c : cases) {
        const QString value(c.length, c.character);
        SCOPED_TRACE(testing::Message() << "field " << c.field << ", " << c.length << " characters");
        QString lobby;
        const LaunchLineResult result = ParseLaunchLine(WithField(c.field, value), &lobby);
        if (!c.accepted) {
            ASSERT_TRUE(std::holds_alternative<LaunchLineError>(result));
            EXPECT_EQ(std::get<LaunchLineError>(result), LaunchLineError::Malformed);
            EXPECT_TRUE(lobby.isEmpty());
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<LaunchSettings>(result));
        const LaunchSettings& s = std::get<LaunchSettings>(result);
        EXPECT_EQ(c.field == 9 ? s.ProxyUser : s.ProxyPassword, value);
        // The field beside it is read as it stands.
        EXPECT_EQ(c.field == 9 ? s.ProxyPassword : s.ProxyUser, c.field == 9 ? "ppass" : "puser");
        EXPECT_EQ(s.LobbyCaption, QStringLiteral("大厅"));
        EXPECT_EQ(lobby, QStringLiteral("大厅"));
    }
}

TEST(ParseLaunchLine, FailingLineNamesTheLobbyOnlyWhenItGotThatFar)
{
    struct Case {
        QString line;
        QString lobby;
    };
    // Traced: the first line fails for lack of its fifteenth field but has passed the closed lobby
    // "c". The second stops right after a closed lobby. The third ends before the lobby. The
    // fourth fails on server port 0 before reaching it. The fifth has a lobby not closed by '$',
    // so no lobby is reported.
    const Case cases[] = {
        {QStringLiteral("alice$k$h$1$t$0$p$1$u$w$0$c$w$1$"), QStringLiteral("c")},
        {QStringLiteral("alice$k$h$1$t$0$p$1$u$w$0$大厅$"), QStringLiteral("大厅")},
        {QStringLiteral("alice$k$h$1$t$0$p$1$u$w$0$"), QString()},
        {QStringLiteral("alice$k$h$0$t$0$p$1$u$w$0$大厅$w$1$o$"), QString()},
        {QStringLiteral("alice$k$h$1$t$0$p$1$u$w$0$大厅"), QString()},
    };
    for (const Case& c : cases) {
        QString lobby;
        const LaunchLineResult result = ParseLaunchLine(c.line, &lobby);
        EXPECT_TRUE(std::holds_alternative<LaunchLineError>(result)) << c.line.toStdString();
        EXPECT_EQ(lobby, c.lobby) << c.line.toStdString();
    }
}

TEST(ParseLaunchLine, ConnectModeOtherThanDirectOrProxyIsKept)
{
    // Values 3 and 5 are stored as given rather than refused.
    EXPECT_EQ(Parse(WithField(6, "3")).ConnectMode, 3);
    EXPECT_EQ(Parse(WithField(6, "5")).ConnectMode, 5);
}

TEST(ParseLaunchLine, SpectatorLineHoldsFiveFieldsAndTheWatchedUserId)
{
    // Six fields with no trailing '$' select spectator mode; the sixth is the watched user id.
    const LaunchSettings s = Parse(QStringLiteral("bob$key$10.0.0.1$4000$观战$123456"));
    EXPECT_TRUE(s.SpectatorMode);
    EXPECT_EQ(s.LoginName, "bob");
    EXPECT_EQ(s.ServerPort, 4000);
    EXPECT_EQ(s.TableCaption, QStringLiteral("观战"));
    EXPECT_EQ(s.WatchedUserId, 123456);
    EXPECT_EQ(s.ConnectMode, ConnectDirect);
    EXPECT_FALSE(s.UnattendedMode);
    EXPECT_TRUE(s.LobbyCaption.isEmpty());

    // A non-numeric user id and a four-field line are both refused.
    EXPECT_EQ(Error(QStringLiteral("bob$key$h$4000$t$abc")), LaunchLineError::Malformed);
    EXPECT_EQ(Error(QStringLiteral("bob$key$h$4000")), LaunchLineError::Malformed);
    // The player line without its last "$" is a spectator line, which this is not.
    EXPECT_EQ(Error(PlayerLine.chopped(1)), LaunchLineError::Malformed);
}

} // namespace
