#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

// The messages between a table client and the video relay: a 5-byte header
// (type, then the payload's length as a big-endian 32-bit number) and the
// payload. tools/video_relay/README.md gives every byte.

inline constexpr int RelayHeaderSize = 5;
inline constexpr int RelayMaxMessageSize = 256 * 1024;
inline constexpr int RelayMaxPayloadSize = RelayMaxMessageSize - RelayHeaderSize;
// A user name's UTF-8 bytes, compared exactly.
inline constexpr int RelayMaxNameSize = 64;
// The format has a one-byte length.
inline constexpr int RelayMaxFormatSize = 255;

enum class RelayMessageType : uint8_t {
    Login = 1,
    LoginAnswer = 2,
    Logout = 3,
    Connect = 4,
    Disconnect = 5,
    PeerStatus = 6,
    Format = 7,
    Value = 8,
    Frame = 9,
};

// LoginAnswer states. A name in use on another open connection is refused:
// the connection stays not logged in.
inline constexpr uint8_t RelayLoggedIn = 2;
inline constexpr uint8_t RelayNameInUse = 4;

// PeerStatus values: below 10 a slot is not usable, 14 and 15 are ready.
inline constexpr uint8_t RelayNoLink = 0;
inline constexpr uint8_t RelayLinked = 14;
inline constexpr uint8_t RelayLinkedFullRate = 15;

struct RelayMessage {
    RelayMessageType type = RelayMessageType::Logout;
    // Login: the own name; Connect to Frame: the peer's (the receiver's when
    // a client sends it, the sender's when the relay passes it on).
    QByteArray name{};
    // Format: the format's bytes; Frame: the frame's.
    QByteArray data{};
    // Value.
    int16_t value = 0;
    // LoginAnswer: the state; PeerStatus: the status.
    uint8_t state = 0;

    bool operator==(const RelayMessage&) const = default;
};

// The whole message on the wire; empty when it cannot be sent: a name that
// is empty or longer than RelayMaxNameSize where the type has one, a format
// longer than RelayMaxFormatSize, a frame that does not fit a message.
QByteArray EncodeRelayMessage(const RelayMessage& message);

// The message a header's type and its whole payload make; nothing when the
// type is unknown or the payload is not exactly what the type describes.
std::optional<RelayMessage> ParseRelayPayload(uint8_t type, QByteArrayView payload);

bool IsRelayMessageType(uint8_t type);
