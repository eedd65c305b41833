/*
 * Builds one byte stream together with the ordered list of the valid frames inside it. A soak test
 * can then feed the bytes to a parser and match each record it gets against validFrames in turn.
 * The constructor picks, for each index, the live or stored kind and a mode by run, and builds the
 * frame with liveFrameOf or storedFrameOf carrying the number i + 1. At fixed intervals it appends
 * a damaged chunk from damaged(), which also counts the chunks in m_damaged. The frame bytes come
 * from the builder functions of the support headers.
 */
#pragma once

#include "instrument/DMMData.h"
#include "support/LiveFrames.h"
#include "support/StoredFrames.h"

#include <QByteArray>
#include <QList>

// A long stream of the instrument: live frames of every mode in runs, then a read-out of stored
// frames of every mode, with damaged bytes mixed in at known places. Every valid frame carries its
// own number in its main reading, so the record it becomes can be told from every other.
class SoakStream
{
public:
    // Live frames come first in the stream, then stored frames.
    enum Kind { Live, Stored };
    struct Frame
    {
        Kind kind;
        int mode;
        QByteArray bytes;
    };
    // What is mixed in after every DamageEvery-th valid frame, in turn.
    enum Damage {
        ChecksumOffByOne,
        PayloadByteChanged,
        FalseHeaderHugeLength,
        FalseHeaderShortLength,
        TruncatedFrame,
        BytesWithoutHeader,
        UnknownFrameType,
        TooShortForItsMode,
        // DamageKinds is the count of the damage kinds, used to cycle through them.
        DamageKinds
    };
    static constexpr int DamageEvery = 50;

    SoakStream(int liveFrames, int storedFrames)
    {
        // The live part is cut into 64 runs and the stored part into eight, with the mode
        // advancing once per run. For example, 6400 live frames give runs of 100: frames 0 to 99
        // take mode 0, frames 100 to 199 take mode 1, and so on, wrapping modulo ModeCount. qMax
        // keeps the run length at least 1 when there are fewer frames than runs.
        const int liveRun = qMax(1, liveFrames / 64);
        const int storedRun = qMax(1, storedFrames / 8);
        for (int i = 0; i < liveFrames + storedFrames; ++i) {
            const bool live = i < liveFrames;
            const int mode = live ? (i / liveRun) % DMMData::ModeCount
                                  : ((i - liveFrames) / storedRun) % DMMData::ModeCount;
            const QByteArray frame =
                live ? liveFrameOf(mode, float(i + 1)) : storedFrameOf(mode, float(i + 1));
            m_valid.append({live ? Live : Stored, mode, frame});
            m_bytes += frame;
            // Damage follows frame i when i modulo 50 is 25, as after frames 25, 75 and 125, and
            // never after the last frame. The kind is (i / 50) modulo DamageKinds: i = 25 gives
            // ChecksumOffByOne, i = 75 gives PayloadByteChanged, and i = 425 wraps back to the
            // first kind.
            if (i % DamageEvery == DamageEvery / 2 && i + 1 < liveFrames + storedFrames)
                m_bytes += damaged(Damage((i / DamageEvery) % DamageKinds), mode);
        }
    }

    const QByteArray& bytes() const { return m_bytes; }
    const QList<Frame>& validFrames() const { return m_valid; }
    int damagedParts() const { return m_damaged; }

private:
    // Never the number of a valid frame.
    static constexpr float Marker = 32000;

    // The number n goes into each mode's main reading. PI and DAR share one builder that is told
    // the mode, COMP and VOLT take n as an integer, and every other mode falls to the RES builder.
    static QByteArray liveFrameOf(int mode, float n)
    {
        switch (mode) {
        case DMMData::dmIR:
            return liveIR(1.5f, 1, n, 0, 1, 0);
        case DMMData::dmTime:
            return liveTime(1.5f, 1, n, 0, 1, 0);
        case DMMData::dmPI:
        case DMMData::dmDAR:
            return livePIDAR(quint8(mode), n, 2.0f, 1, 1.5f, 1, 0, 0);
        case DMMData::dmCOMP:
            return liveCOMP(qint32(n), 0, 5.0f, 1, 2, 1, 0);
        case DMMData::dmCAP:
            return liveCAP(n, 500, 1, 0);
        case DMMData::dmVOLT:
            return liveVOLT(qint16(n), 1, 0, 0);
        default:
            return liveRES(n, 0, 1, 0);
        }
    }

    // This mirrors liveFrameOf with the stored-frame builders, with n again in the main reading.
    static QByteArray storedFrameOf(int mode, float n)
    {
        switch (mode) {
        case DMMData::dmIR:
            return storedIR(1.5f, 1, n, 0, 0, 1.5f, 2.25f);
        case DMMData::dmTime:
            return storedTime(1.5f, 1, n, 0, 0);
        case DMMData::dmPI:
        case DMMData::dmDAR:
            return storedPIDAR(quint8(mode), n, 0, 2.0f, 1, 1.5f, 0, 0);
        case DMMData::dmCOMP:
            return storedCOMP(qint32(n), 0, 5.0f, 1, 2, 0);
        case DMMData::dmCAP:
            return storedCAP(500, n, 0);
        case DMMData::dmVOLT:
            return storedVOLT(qint16(n), 1, 0, 0);
        default:
            return storedRES(n, 0, 0, 0);
        }
    }

    // Every call counts one damaged part. The base frame is a live frame of the current mode
    // carrying Marker, so any record wrongly made from it stands apart from the valid ones.
    QByteArray damaged(Damage damage, int mode)
    {
        ++m_damaged;
        QByteArray frame = liveFrameOf(mode, Marker);
        switch (damage) {
        case ChecksumOffByOne:
            // The final byte is raised by one, wrapping as a char.
            frame[frame.size() - 1] = char(frame.at(frame.size() - 1) + 1);
            return frame;
        case PayloadByteChanged:
            // This flips bit 0x10 of byte 7 and leaves the rest of the frame as it was.
            frame[7] = char(frame.at(7) ^ 0x10);
            return frame;
        case FalseHeaderHugeLength:
            return QByteArray::fromHex("abcdfff00207");
        case FalseHeaderShortLength:
            return QByteArray::fromHex("abcd0005020601");
        case TruncatedFrame:
            // Only the first three fifths survive, rounded down: a 20-byte frame keeps 12 bytes.
            return frame.left(frame.size() * 3 / 5);
        case BytesWithoutHeader:
            return QByteArray::fromHex("00ff13cdab0d0a7f");
        case UnknownFrameType:
            // The five leading and two trailing bytes are dropped, and the rest is wrapped again
            // by makeFrame with type 5.
            return makeFrame(5, frame.mid(5, frame.size() - 7));
        case TooShortForItsMode:
            // Only the four bytes after the first five are wrapped as a live frame.
            return makeFrame(instrument::FrameTypeLive, frame.mid(5, 4));
        case DamageKinds:
            break;
        }
        // This point is reached only for DamageKinds, which appends nothing.
        return {};
    }

    QByteArray m_bytes;
    // m_valid holds the valid frames in stream order. The damaged chunks are not listed, only
    // counted in m_damaged.
    QList<Frame> m_valid;
    int m_damaged = 0;
};
