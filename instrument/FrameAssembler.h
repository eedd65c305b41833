#pragma once

#include <QByteArray>
#include <QObject>

// Cuts the instrument's byte stream into checksum-verified frames and dispatches them by type.
//
// Frame: AB CD, length L (big-endian, counts type, payload and checksum), type, payload,
// 16-bit sum of type and payload. A header that fails its checksum, or declares more than
// MaxFrameLength bytes, is taken as false and only its two bytes are dropped. A header still
// waiting for the rest of its frame is false too once a complete, valid frame is found behind
// it, so no valid frame behind a false header is lost or delayed.
class FrameAssembler : public QObject
{
    Q_OBJECT
public:
    // The longest frame the instrument sends is 42 bytes; anything far beyond is a false header.
    static constexpr int MaxFrameLength = 1024;

    explicit FrameAssembler(QObject* parent = nullptr);

    // Appends the bytes and dispatches every frame they complete, in order.
    void feed(const uint8_t* data, uint len);

    // No more bytes will come (the end of a captured stream): a header still waiting for its
    // frame is false, every frame behind it is dispatched, and nothing is kept.
    void finish();

    const QByteArray& frame() const { return m_frame; }
    // The bytes kept for the next feed.
    const QByteArray& buffer() const { return m_recvBuffer; }

signals:
    void liveFrame(const QByteArray& frame);
    void storedFrame(const QByteArray& frame);

private:
    bool getOneFrameData();
    int findHeader(int from) const;
    int declaredTotal(int at) const;
    bool checksumMatches(int at, int total) const;
    int completeFrameBehind(int at) const;
    void dispatch(const QByteArray& frame);
    void dropBytesWithoutHeader();
    void dropConsumed();

    // Bytes before m_start are consumed; they are removed once per feed, never per frame, so
    // a large feed costs the same per byte as a small one.
    QByteArray m_recvBuffer;
    int m_start = 0;
    QByteArray m_frame;
};
