#pragma once

#include "platform/relay_message.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Why a stream of relay messages cannot be read on.
enum class RelayStreamError {
    None,
    UnknownType,
    // The header announces more than a message may hold.
    Oversized,
    // The payload is not what its type describes.
    BadFields,
};

// Takes a connection's bytes as they arrive and gives its whole messages in
// order. It holds at most one unfinished message beside the bytes not yet
// taken; a broken stream stays broken and gives nothing more.
class RelayMessageReader {
public:
    void append(QByteArrayView bytes);

    // The next whole message; nothing while more bytes are needed or once the
    // stream is broken (error() tells which).
    std::optional<RelayMessage> next();

    RelayStreamError error() const { return m_error; }
    qsizetype bufferedBytes() const { return m_buffer.size() - m_start; }

private:
    QByteArray m_buffer;
    // Where the first message not yet given starts in m_buffer.
    qsizetype m_start = 0;
    RelayStreamError m_error = RelayStreamError::None;
};
