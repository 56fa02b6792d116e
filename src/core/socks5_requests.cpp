/*
 * Builds the byte strings the client sends in a SOCKS5 handshake and measures the proxy's CONNECT
 * reply, keeping no state of its own. A host is tried first as a dotted IPv4 address and is
 * otherwise sent as a domain name in its ASCII form. Every length byte is checked against 255
 * before it is written.
 */
#include "core/socks5_requests.h"

#include <QStringList>
#include <QUrl>

#include <initializer_list>

namespace Socks5 {

namespace {

constexpr int PortSize = 2;
constexpr int Ipv4Size = 4;
constexpr int Ipv6Size = 16;
constexpr uint8_t Reserved = 0;

QByteArray BytesOf(std::initializer_list<uint8_t> values)
{
    QByteArray bytes;
    for (uint8_t value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

QByteArray OneBytePerChar(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text)
        bytes.append(static_cast<char>(ch.unicode() <= 0xFF ? ch.unicode() : 0));
    return bytes;
}

// Exactly four decimal parts of at most three digits, each 0..255.
std::optional<QByteArray> DottedIpv4(const QString& host)
{
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != Ipv4Size)
        return std::nullopt;
    QByteArray address;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return std::nullopt;
        for (QChar ch : part) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return std::nullopt;
        }
        const uint value = part.toUInt();
        if (value > 255)
            return std::nullopt;
        address.append(static_cast<char>(value));
    }
    return address;
}

} // namespace

QByteArray Greeting()
{
    // Two methods offered.
    return BytesOf({Version, 2, MethodNone, MethodUserPassword});
}

std::optional<QByteArray> UserPasswordRequest(const QString& user, const QString& password)
{
    // Lengths count QChars, which match the bytes OneBytePerChar writes: user "bob" with password
    // "pw" gives 01 03 b o b 02 p w.
    if (user.size() > MaxFieldLength || password.size() > MaxFieldLength)
        return std::nullopt;
    QByteArray request;
    request.append(static_cast<char>(AuthVersion));
    request.append(static_cast<char>(user.size()));
    request.append(OneBytePerChar(user));
    request.append(static_cast<char>(password.size()));
    request.append(OneBytePerChar(password));
    return request;
}

std::optional<QByteArray> ConnectRequest(const QString& host, uint16_t port)
{
    // Version 5, command 1 and a reserved 0, followed by the address type and the address.
    QByteArray request = BytesOf({Version, CommandConnect, Reserved});
    if (const std::optional<QByteArray> address = DottedIpv4(host)) {
        request.append(static_cast<char>(AddressIpv4));
        request.append(*address);
    } else {
        // Internationalised names travel in their ASCII form.
        const QByteArray name = QUrl::toAce(host);
        // An empty result, which toAce gives for a name it cannot convert, is refused along with
        // names that are too long.
        if (name.isEmpty() || name.size() > MaxFieldLength)
            return std::nullopt;
        request.append(static_cast<char>(AddressDomain));
        request.append(static_cast<char>(name.size()));
        request.append(name);
    }
    // The port goes in network order: 8080 is 0x1F90 and is sent as 1F 90, so an IPv4 request is
    // 10 bytes in all.
    request.append(static_cast<char>(port >> 8));
    request.append(static_cast<char>(port & 0xFF));
    return request;
}

int ConnectReplySize(const QByteArray& head)
{
    if (head.size() < ConnectReplyHeadSize)
        return 0;
    // Byte 3 of the head is the address type.
    switch (static_cast<uint8_t>(head[3])) {
    case AddressIpv4:
        return ConnectReplyHeadSize + Ipv4Size + PortSize;
    case AddressIpv6:
        return ConnectReplyHeadSize + Ipv6Size + PortSize;
    case AddressDomain:
        if (head.size() < ConnectReplyHeadSize + 1)
            return 0;
        // The name's length byte follows the head: a length of 11 gives 4+1+11+2 = 18.
        return ConnectReplyHeadSize + 1 + static_cast<uint8_t>(head[ConnectReplyHeadSize]) + PortSize;
    default:
        return -1;
    }
}

} // namespace Socks5
