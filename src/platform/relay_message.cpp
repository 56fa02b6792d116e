/*
 * Encodes and parses relay messages. The encoder writes a zeroed header, appends the type's
 * fields, then fills in the type and length. The parser walks the payload with a bounds-checked
 * cursor and accepts it only if the fields use every byte. Every type but LoginAnswer and Logout
 * starts with a name behind a one-byte length; after that comes a state byte, a length-prefixed
 * format, a big-endian 16-bit value, or the frame's bytes up to the end.
 */
#include "platform/relay_message.h"

#include <QtEndian>

namespace {

bool hasName(RelayMessageType type)
{
    return type != RelayMessageType::LoginAnswer && type != RelayMessageType::Logout;
}

bool isSendableName(const QByteArray& name)
{
    return !name.isEmpty() && name.size() <= RelayMaxNameSize;
}

// Reads the payload front to back; every read checks what is left first.
class PayloadCursor {
public:
    explicit PayloadCursor(QByteArrayView payload) : m_rest(payload) {}

    bool atEnd() const { return m_rest.isEmpty(); }

    std::optional<uint8_t> byte()
    {
        if (m_rest.isEmpty())
            return std::nullopt;
        // Cast to uint8_t so that a byte such as 0xC8 reads as 200, not as a negative number.
        const auto value = static_cast<uint8_t>(m_rest.front());
        m_rest = m_rest.sliced(1);
        return value;
    }

    std::optional<QByteArray> bytes(qsizetype count)
    {
        if (count > m_rest.size())
            return std::nullopt;
        QByteArray taken = m_rest.first(count).toByteArray();
        m_rest = m_rest.sliced(count);
        return taken;
    }

    std::optional<QByteArray> name()
    {
        const auto size = byte();
        // A length of zero or above RelayMaxNameSize fails before any bytes are taken, matching
        // isSendableName on the sending side.
        if (!size || *size == 0 || *size > RelayMaxNameSize)
            return std::nullopt;
        return bytes(*size);
    }

    // Takes whatever is left, possibly nothing; bytes() cannot fail here because the count equals
    // the size.
    QByteArray rest() { return bytes(m_rest.size()).value_or(QByteArray()); }

private:
    QByteArrayView m_rest;
};

std::optional<RelayMessage> parseFields(RelayMessageType type, PayloadCursor& in)
{
    RelayMessage message;
    message.type = type;
    if (hasName(type)) {
        auto name = in.name();
        if (!name)
            return std::nullopt;
        message.name = std::move(*name);
    }
    switch (type) {
    case RelayMessageType::LoginAnswer:
    case RelayMessageType::PeerStatus: {
        const auto state = in.byte();
        if (!state)
            return std::nullopt;
        message.state = *state;
        break;
    }
    case RelayMessageType::Format: {
        const auto size = in.byte();
        // A missing length byte fails like a short format; a length of zero gives an empty format.
        auto format = size ? in.bytes(*size) : std::nullopt;
        if (!format)
            return std::nullopt;
        message.data = std::move(*format);
        break;
    }
    case RelayMessageType::Value: {
        const auto value = in.bytes(sizeof(int16_t));
        if (!value)
            return std::nullopt;
        // Worked: the bytes 0x01 0x02 read as 258.
        message.value = qFromBigEndian<int16_t>(value->constData());
        break;
    }
    case RelayMessageType::Frame:
        // A frame has no length of its own: it is everything after the name, possibly empty.
        message.data = in.rest();
        break;
    case RelayMessageType::Login:
    case RelayMessageType::Logout:
    case RelayMessageType::Connect:
    case RelayMessageType::Disconnect:
        break;
    }
    return message;
}

} // namespace

bool IsRelayMessageType(uint8_t type)
{
    // Known types are the contiguous range from Login (1) to Frame (9).
    return type >= static_cast<uint8_t>(RelayMessageType::Login) && type <= static_cast<uint8_t>(RelayMessageType::Frame);
}

QByteArray EncodeRelayMessage(const RelayMessage& message)
{
    if (!IsRelayMessageType(static_cast<uint8_t>(message.type)))
        return {};
    // The header's length is written once the payload is there.
    QByteArray whole(RelayHeaderSize, '\0');
    // Only a hint that covers each field at its largest; the exact length is written below.
    whole.reserve(RelayHeaderSize + 1 + message.name.size() + 1 + message.data.size() + sizeof(int16_t));
    if (hasName(message.type)) {
        if (!isSendableName(message.name))
            return {};
        whole.append(static_cast<char>(message.name.size()));
        whole.append(message.name);
    }
    switch (message.type) {
    case RelayMessageType::LoginAnswer:
    case RelayMessageType::PeerStatus:
        whole.append(static_cast<char>(message.state));
        break;
    case RelayMessageType::Format:
        if (message.data.size() > RelayMaxFormatSize)
            return {};
        whole.append(static_cast<char>(message.data.size()));
        whole.append(message.data);
        break;
    case RelayMessageType::Value: {
        char value[sizeof(int16_t)];
        qToBigEndian<int16_t>(message.value, value);
        whole.append(value, sizeof value);
        break;
    }
    case RelayMessageType::Frame:
        // Worked: a 10-byte name makes whole 5 + 1 + 10 = 16 bytes, so the frame may hold at most
        // 262144 − 16 = 262128 bytes and the message stays within RelayMaxMessageSize.
        if (message.data.size() > RelayMaxMessageSize - whole.size())
            return {};
        whole.append(message.data);
        break;
    case RelayMessageType::Login:
    case RelayMessageType::Logout:
    case RelayMessageType::Connect:
    case RelayMessageType::Disconnect:
        break;
    }
    whole[0] = static_cast<char>(message.type);
    // The length leaves out the header; a Logout has an empty payload and length 0.
    qToBigEndian<quint32>(static_cast<quint32>(whole.size() - RelayHeaderSize), whole.data() + 1);
    return whole;
}

std::optional<RelayMessage> ParseRelayPayload(uint8_t type, QByteArrayView payload)
{
    if (!IsRelayMessageType(type) || payload.size() > RelayMaxPayloadSize)
        return std::nullopt;
    PayloadCursor in(payload);
    auto message = parseFields(static_cast<RelayMessageType>(type), in);
    // Bytes left after the fields make the payload invalid, so only Frame, which takes the rest,
    // accepts a payload of any length.
    if (!message || !in.atEnd())
        return std::nullopt;
    return message;
}
