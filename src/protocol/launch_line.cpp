/*
 * Turns the lobby's launch line into LaunchSettings or a LaunchLineError. The trimmed line's last
 * character picks the layout: a trailing "$" means a full line of 15 fields, and anything else
 * means a spectator line. TakeFields cuts the "$"-ended fields off the front of the line, and each
 * field is then checked in order with WholeNumber, Port, SwitchValue or LenientNumber. The lobby
 * caption is handed to the caller before the final completeness check, so a line that breaks after
 * it still names the lobby.
 */
#include "protocol/launch_line.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr int FieldCount = 15;
constexpr int SpectatorFieldCount = 5;
// Counted in UTF-16 units of the user or password; 256 of either makes the line malformed.
constexpr int MaxProxyCredentialLength = 255;
constexpr QChar FieldEnd = u'$';

// A whole number as the lobby writes it: optional blanks and sign, digits.
std::optional<qint64> WholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Accepts lowest..65535: with lowest 1, "0" and "65536" both fail, while "  80" gives 80.
std::optional<uint16_t> Port(const QString& text, int lowest)
{
    const auto value = WholeNumber(text);
    if (!value || *value < lowest || *value > std::numeric_limits<uint16_t>::max())
        return std::nullopt;
    return static_cast<uint16_t>(*value);
}

// A switch counts as on only when its numeric value is exactly 1 ("01" too).
bool SwitchValue(const QString& text)
{
    // Parsed as a double, so "1.0" is on too, while "2", "" or "yes" are off.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value == 1.0;
}

// Text that is not an int, such as "" or "x", gives 0 instead of failing the line.
int LenientNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Splits off up to count fields that end in "$"; false when one of them has
// none. The fields before the missing one are kept.
bool TakeFields(QString& rest, int count, QStringList& fields)
{
    // Each pass drops the "$" with its field: rest "a$b$c" with count 2 gives fields a and b and
    // leaves "c" in rest for the caller.
    for (int k = 0; k < count; ++k) {
        const qsizetype end = rest.indexOf(FieldEnd);
        if (end < 0)
            return false;
        fields.append(rest.left(end));
        rest = rest.mid(end + 1);
    }
    return true;
}

// Index of field 12; an incomplete full line is still read when it reaches past this field.
constexpr int LobbyCaptionField = 11;

} // namespace

LaunchLineResult ParseLaunchLine(const QString& line, QString* lobbyCaptionRead)
{
    QString rest = line.trimmed();
    if (rest.isEmpty())
        return LaunchLineError::Empty;

    LaunchSettings settings;
    // Tested after trimming, so trailing blanks do not hide the final "$".
    settings.SpectatorMode = !rest.endsWith(FieldEnd);

    QStringList fields;
    const bool complete = TakeFields(rest, settings.SpectatorMode ? SpectatorFieldCount : FieldCount, fields);
    // A spectator line needs all five fields; a full line short of 15 goes on only with at least
    // 12 fields, so the caption can be reported before it fails.
    if (!complete && (settings.SpectatorMode || fields.size() <= LobbyCaptionField))
        return LaunchLineError::Malformed;

    settings.LoginName = fields[0];
    settings.LoginKey = fields[1];
    settings.ServerHost = fields[2];
    const auto serverPort = Port(fields[3], 1);
    if (!serverPort)
        return LaunchLineError::Malformed;
    settings.ServerPort = *serverPort;
    settings.TableCaption = fields[4];

    if (settings.SpectatorMode) {
        bool ok = false;
        // The user id is whatever follows the fifth "$": "a$b$h$80$t$12345" gives 12345; "inf" or
        // "nan" parse but are rejected.
        const double userId = rest.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(userId))
            return LaunchLineError::Malformed;
        settings.WatchedUserId = userId;
        return settings;
    }

    const auto connectMode = WholeNumber(fields[5]);
    // The mode must fit a 16-bit signed value: 40000 is malformed, while 3 is accepted as a mode
    // with no connection.
    if (!connectMode || *connectMode < std::numeric_limits<int16_t>::min()
        || *connectMode > std::numeric_limits<int16_t>::max())
        return LaunchLineError::Malformed;
    settings.ConnectMode = static_cast<int>(*connectMode);
    settings.ProxyHost = fields[6];
    // Only a proxy connection needs a real port; a direct line may carry 0.
    const auto proxyPort = Port(fields[7], settings.ConnectMode == ConnectSocks5 ? 1 : 0);
    if (!proxyPort)
        return LaunchLineError::Malformed;
    settings.ProxyPort = *proxyPort;
    settings.ProxyUser = fields[8];
    settings.ProxyPassword = fields[9];
    if (settings.ProxyUser.size() > MaxProxyCredentialLength || settings.ProxyPassword.size() > MaxProxyCredentialLength)
        return LaunchLineError::Malformed;
    settings.UnattendedMode = SwitchValue(fields[10]);
    settings.LobbyCaption = fields[LobbyCaptionField];
    if (lobbyCaptionRead)
        *lobbyCaptionRead = settings.LobbyCaption;
    if (!complete)
        return LaunchLineError::Malformed;
    settings.WindowCaption = fields[12];
    settings.Prop_swicth = LenientNumber(fields[13]);
    settings.PropOption = fields[14];
    return settings;
}
