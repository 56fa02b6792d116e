#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The bytes of a SOCKS5 handshake (RFC 1928, with RFC 1929 user/password
// authentication): the client's three requests and the lengths of the
// proxy's replies.
namespace Socks5 {

constexpr uint8_t Version = 5;
constexpr uint8_t MethodNone = 0;
constexpr uint8_t MethodUserPassword = 2;
constexpr uint8_t AuthVersion = 1;
constexpr uint8_t AuthSucceeded = 0;
constexpr uint8_t CommandConnect = 1;
constexpr uint8_t ReplySucceeded = 0;
constexpr uint8_t AddressIpv4 = 1;
constexpr uint8_t AddressDomain = 3;
constexpr uint8_t AddressIpv6 = 4;

constexpr int MethodReplySize = 2;
constexpr int AuthReplySize = 2;
// Version, reply, reserved and address type come before the bound address.
constexpr int ConnectReplyHeadSize = 4;
constexpr int MaxFieldLength = 255;

// Offers no authentication and user/password.
QByteArray Greeting();

// Each character goes out as one byte, its code; one that does not fit in a
// byte goes out as 0. Nothing when either is longer than a length byte holds.
std::optional<QByteArray> UserPasswordRequest(const QString& user, const QString& password);

// A dotted IPv4 host goes by its four address bytes, any other as a domain
// name; nothing when the name is empty, not a valid host name or too long.
std::optional<QByteArray> ConnectRequest(const QString& host, uint16_t port);

// The whole length of a CONNECT reply, known once its head and, for a domain
// name, the name's length byte are there: 0 while more is needed to tell,
// -1 for an address type that does not exist.
int ConnectReplySize(const QByteArray& head);

} // namespace Socks5
