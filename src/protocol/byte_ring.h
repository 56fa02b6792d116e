#pragma once

#include <array>
#include <cstdint>

// A ring of bytes with a read and a write position. When both positions meet
// the ring reads as empty, so it holds at most Size - 1 unread bytes.
template <int Size>
struct ByteRing {
    static constexpr int Capacity = Size;

    std::array<uint8_t, Size> data{};
    int read = 0;
    int write = 0;

    int queued() const { return (write + Size - read) % Size; }
    void reset() { read = write = 0; }

    // Appends one byte; false when the write position caught up with the
    // read position (the ring overran and now reads as empty).
    bool push(uint8_t byte)
    {
        data[write] = byte;
        write = (write + 1) % Size;
        return write != read;
    }

    // Takes back the newest unread bytes that do not make up a whole unit:
    // what a lost connection left of a frame it cut short. Whole units stay
    // where they are.
    void dropPartialUnit(int unit) { write = (write + Size - queued() % unit) % Size; }

    uint8_t pop()
    {
        const uint8_t byte = data[read];
        read = (read + 1) % Size;
        return byte;
    }
};
