/*
 * Serializes simulated instrument frames. PayloadWriter appends fields to one byte vector, and
 * encodeFrame wraps a finished payload with header, length, type and checksum. Signed and float
 * values go out as their raw bit patterns through the one bigEndian helper.
 */
#include "tools/sim/FrameEncoder.h"

#include <cstring>

namespace irmetersim {

PayloadWriter& PayloadWriter::u8(uint8_t v)
{
    m_bytes.push_back(v);
    return *this;
}

PayloadWriter& PayloadWriter::s16(int16_t v)
{
    return bigEndian(uint16_t(v), 2);
}

PayloadWriter& PayloadWriter::s32(int32_t v)
{
    return bigEndian(uint32_t(v), 4);
}

PayloadWriter& PayloadWriter::f32(float v)
{
    static_assert(sizeof(float) == 4, "IEEE single precision expected");
    uint32_t bits;
    // memcpy takes the float's bit pattern without breaking aliasing rules.
    std::memcpy(&bits, &v, sizeof bits);
    return bigEndian(bits, 4);
}

PayloadWriter& PayloadWriter::time16(uint16_t v)
{
    return bigEndian(v, 2);
}

PayloadWriter& PayloadWriter::zeros(int count)
{
    m_bytes.insert(m_bytes.end(), size_t(count), uint8_t(0));
    return *this;
}

PayloadWriter& PayloadWriter::bigEndian(uint32_t v, int width)
{
    // The shift counts down from 8*(width-1): width 2 with 0x1234 pushes 0x12, then 0x34.
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        m_bytes.push_back(uint8_t(v >> shift));
    return *this;
}

Bytes encodeFrame(FrameType type, const Bytes& payload)
{
    // The length counts the type byte, the payload and the two checksum bytes, so a 10-byte
    // payload gives 13.
    const size_t length = payload.size() + 3;
    Bytes frame;
    frame.reserve(length + 4);
    for (uint8_t byte : {instrument::FrameHeaderFirst, instrument::FrameHeaderSecond, uint8_t(length >> 8),
                         uint8_t(length), uint8_t(type)})
        frame.push_back(byte);
    for (uint8_t byte : payload)
        frame.push_back(byte);
    unsigned sum = 0;
    // Index 4 is the type byte, so the sum covers type and payload but not header or length; only
    // its low 16 bits are sent.
    for (size_t i = 4; i < frame.size(); ++i)
        sum += frame[i];
    frame.push_back(uint8_t(sum >> 8));
    frame.push_back(uint8_t(sum));
    return frame;
}

uint16_t recordTime(int seconds)
{
    // For 90 seconds, minutes 1 go in the high byte and 30 in the low, giving 0x011E.
    return uint16_t(((seconds / 60) << 8) | (seconds % 60));
}

} // namespace irmetersim
