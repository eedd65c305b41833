#include "instrument/FrameAssembler.h"

#include "common/Utils.h"
#include "instrument/InstrumentConstants.h"

#include <QDebug>

#include <cstring>

namespace {

constexpr char headerFirst = char(instrument::FrameHeaderFirst);
constexpr char headerSecond = char(instrument::FrameHeaderSecond);
// Header, length, type and checksum: the least a frame worth dispatching has.
constexpr int MinDispatchedFrame = 7;

quint16 readU16(const QByteArray& bytes, int offset)
{
    return quint16((quint8(bytes[offset]) << 8) | quint8(bytes[offset + 1]));
}

bool isDispatchedType(quint8 type)
{
    return type == instrument::FrameTypeLive || type == instrument::FrameTypeStored;
}

} // namespace

FrameAssembler::FrameAssembler(QObject* parent) : QObject(parent) {}

void FrameAssembler::feed(const uint8_t* data, uint len)
{
    if (data && len > 0)
        m_recvBuffer.append(reinterpret_cast<const char*>(data), int(len));
    while (getOneFrameData())
        dispatch(m_frame);
    dropConsumed();
}

void FrameAssembler::finish()
{
    for (;;) {
        while (getOneFrameData())
            dispatch(m_frame);
        // Whatever is left starts with a header that can no longer complete, or is not a frame.
        if (m_recvBuffer.size() - m_start < 2 || findHeader(m_start) != m_start)
            break;
        m_start += 2;
    }
    m_recvBuffer.clear();
    m_start = 0;
}

bool FrameAssembler::getOneFrameData()
{
    for (;;) {
        const int at = findHeader(m_start);
        if (at < 0) {
            dropBytesWithoutHeader();
            return false;
        }
        m_start = at;
        const int available = m_recvBuffer.size() - at;
        if (available <= 3)
            return false;

        const int total = declaredTotal(at);
        if (total > MaxFrameLength) {
            m_start += 2;
            continue;
        }
        if (available < total) {
            // Waiting is right for a real frame; a false header must not hold back the
            // complete frames behind it.
            const int behind = completeFrameBehind(at);
            if (behind < 0)
                return false;
            m_start = behind;
            continue;
        }
        if (!checksumMatches(at, total)) {
            // Only the header is known to be wrong; a real frame may start inside the rest.
            m_start += 2;
            continue;
        }
        m_frame = m_recvBuffer.mid(at, total);
        m_start = at + total;
        return true;
    }
}

int FrameAssembler::findHeader(int from) const
{
    const char* bytes = m_recvBuffer.constData();
    const int size = m_recvBuffer.size();
    while (from < size - 1) {
        const void* first = std::memchr(bytes + from, headerFirst, size_t(size - 1 - from));
        if (!first)
            return -1;
        const int at = int(static_cast<const char*>(first) - bytes);
        if (bytes[at + 1] == headerSecond)
            return at;
        from = at + 1;
    }
    return -1;
}

int FrameAssembler::declaredTotal(int at) const
{
    return int(readU16(m_recvBuffer, at + 2)) + 4;
}

bool FrameAssembler::checksumMatches(int at, int total) const
{
    const quint16 computed = quint16(Utils::getCheckSum(m_recvBuffer.constData() + at + 4, total - 6));
    return computed == readU16(m_recvBuffer, at + total - 2);
}

int FrameAssembler::completeFrameBehind(int at) const
{
    // Every frame complete in the buffer lies within the waiting header's declared length, so
    // this looks at fewer than MaxFrameLength bytes.
    const int size = m_recvBuffer.size();
    for (int next = findHeader(at + 2); next >= 0 && size - next > 3; next = findHeader(next + 2)) {
        const int total = declaredTotal(next);
        if (total >= MinDispatchedFrame && total <= size - next &&
            isDispatchedType(quint8(m_recvBuffer[next + 4])) && checksumMatches(next, total))
            return next;
    }
    return -1;
}

void FrameAssembler::dispatch(const QByteArray& frame)
{
    if (frame.size() <= 4)
        return;
    const auto type = quint8(frame[4]);
    if (type == instrument::FrameTypeLive) {
        emit liveFrame(frame);
    } else if (type == instrument::FrameTypeStored) {
        qDebug() << "Stored Data: " << frame.toHex() << "--------------------------------";
        emit storedFrame(frame);
    }
}

void FrameAssembler::dropBytesWithoutHeader()
{
    // A trailing first header byte may begin a header still to come; nothing else can.
    const bool keepLast = m_recvBuffer.size() > m_start && m_recvBuffer.back() == headerFirst;
    m_recvBuffer = keepLast ? QByteArray(1, headerFirst) : QByteArray();
    m_start = 0;
}

void FrameAssembler::dropConsumed()
{
    if (m_start > 0)
        m_recvBuffer.remove(0, m_start);
    m_start = 0;
}
