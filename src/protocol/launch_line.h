#pragma once

#include <QString>

#include <cstdint>
#include <variant>

// What the lobby tells the client on its command line: 15 fields, each
// followed by "$". A line that does not end in "$" starts a spectator.
struct LaunchSettings {
    QString LoginName;         // 1
    QString LoginKey;          // 2
    QString ServerHost;        // 3
    uint16_t ServerPort = 0;   // 4
    QString TableCaption;      // 5
    int ConnectMode = 0;       // 6: 0 direct, 5 SOCKS5, anything else no connection
    QString ProxyHost;         // 7
    uint16_t ProxyPort = 0;    // 8
    QString ProxyUser;         // 9
    QString ProxyPassword;     // 10
    bool UnattendedMode = false;  // 11
    QString LobbyCaption;      // 12
    QString WindowCaption;     // 13
    int Prop_swicth = 0;       // 14: 1 = the props plug-in may be loaded
    QString PropOption;        // 15

    bool SpectatorMode = false;
    double WatchedUserId = 0;  // spectator lines only
};

constexpr int ConnectDirect = 0;
constexpr int ConnectSocks5 = 5;

enum class LaunchLineError {
    Empty,      // started without a line: not from the lobby
    Malformed,  // a missing "$", a bad number or port, an over-long proxy credential
};

using LaunchLineResult = std::variant<LaunchSettings, LaunchLineError>;

// Reads the launch line (surrounding blanks are ignored). A spectator line
// holds fields 1 to 5, then the watched player's user id; the other fields
// keep their defaults. The lobby caption is read in its turn: a line that
// fails only after it still names the lobby in lobbyCaptionRead.
LaunchLineResult ParseLaunchLine(const QString& line, QString* lobbyCaptionRead = nullptr);
