/*
 * Buffers a stream's bytes and hands out one message at a time. next() checks the type byte, waits
 * for the header and then the whole payload, parses it and moves m_start past it. An unknown type,
 * an oversized length or an unparsable payload sets the error, and after that both methods do
 * nothing.
 */
#include "platform/relay_message_reader.h"

#include <QtEndian>

void RelayMessageReader::append(QByteArrayView bytes)
{
    if (m_error != RelayStreamError::None)
        return;
    // Messages already given make room first, so the buffer never holds more
    // than what is still unread.
    if (m_start > 0) {
        m_buffer.remove(0, m_start);
        m_start = 0;
    }
    m_buffer.append(bytes);
}

std::optional<RelayMessage> RelayMessageReader::next()
{
    if (m_error != RelayStreamError::None)
        return std::nullopt;
    const QByteArrayView unread = QByteArrayView(m_buffer).sliced(m_start);
    if (unread.isEmpty())
        return std::nullopt;
    const auto type = static_cast<uint8_t>(unread.front());
    // Checked from the first byte alone, so a bad stream is reported before its header is
    // complete.
    if (!IsRelayMessageType(type)) {
        m_error = RelayStreamError::UnknownType;
        return std::nullopt;
    }
    if (unread.size() < RelayHeaderSize)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(unread.data() + 1);
    // Checked before waiting for the payload, so a huge announced length never makes the buffer
    // grow to hold it.
    if (length > static_cast<quint32>(RelayMaxPayloadSize)) {
        m_error = RelayStreamError::Oversized;
        return std::nullopt;
    }
    const qsizetype whole = RelayHeaderSize + static_cast<qsizetype>(length);
    if (unread.size() < whole)
        return std::nullopt;
    auto message = ParseRelayPayload(type, unread.sliced(RelayHeaderSize, length));
    if (!message) {
        m_error = RelayStreamError::BadFields;
        return std::nullopt;
    }
    m_start += whole;
    // Once every byte has been given, the buffer is emptied in place, so append has nothing to
    // remove.
    if (m_start == m_buffer.size()) {
        m_buffer.resize(0);
        m_start = 0;
    }
    return message;
}
