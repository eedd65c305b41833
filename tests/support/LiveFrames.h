/*
 * Builds whole live frames for decoder tests: each function chains Payload writers in the byte
 * order of one live layout and passes the result to liveFrame, which adds header, length, type and
 * checksum. Arguments cover the fields a test checks, every other field gets a fixed value, and
 * floats go out as big-endian IEEE bits.
 */
#pragma once

#include "support/FrameBuilder.h"

// One builder per live layout, field by field in frame order; the fields a test does not vary are fixed.

inline QByteArray liveIR(float current, quint8 currUnit, float res, quint8 resUnit, quint8 testing,
                         quint8 resGreater, float dar = 1.5f, float pi = 2.25f)
{
    // The first payload byte selects the layout, so each fixed builder writes its own constant
    // there. The defaults 1.5 and 2.25 are exact in binary, so decoded values can be compared
    // without tolerance. This payload is 30 bytes, so the length field is 33 and the frame is 37
    // bytes.
    return liveFrame(Payload()
                         .u8(0)
                         .f32(current)
                         .u8(currUnit)
                         .s16(500)
                         .s16(498)
                         .f32(res)
                         .u8(resUnit)
                         .s16(0x7777) // not used
                         .u8(testing)
                         .u8(resGreater)
                         .f32(dar)
                         .f32(pi)
                         .u8(0x55) // not used
                         .time16(1, 5));
}

// This starts with the same fields as liveIR, but a time16 follows the resistance unit, testing
// and resGreater come after the unused field, and a second time16 ends it.
inline QByteArray liveTime(float current, quint8 currUnit, float res, quint8 resUnit, quint8 testing,
                           quint8 resGreater)
{
    return liveFrame(Payload()
                         .u8(1)
                         .f32(current)
                         .u8(currUnit)
                         .s16(1000)
                         .s16(1002)
                         .f32(res)
                         .u8(resUnit)
                         .time16(2, 30)
                         .s16(0x7777) // not used
                         .u8(testing)
                         .u8(resGreater)
                         .time16(10, 0));
}

// The layout byte comes from the caller, so one builder serves every mode that shares this layout.
// The first resistance unit is fixed at 1, while the second one is an argument.
inline QByteArray livePIDAR(quint8 mode, float res, float res2, quint8 res2Unit, float ratio, quint8 testing,
                            quint8 resGreater, quint8 res2Greater)
{
    return liveFrame(Payload()
                         .u8(mode)
                         .f32(0.5f)
                         .u8(0)
                         .s16(2500)
                         .s16(2499)
                         .f32(res)
                         .u8(1)
                         .f32(res2)
                         .u8(res2Unit)
                         .f32(ratio)
                         .time16(9, 59)
                         .s16(0x7777) // not used
                         .u8(testing)
                         .u8(resGreater)
                         .time16(1, 0)
                         .time16(10, 0)
                         .u8(res2Greater));
}

inline QByteArray liveCOMP(qint32 resComp, quint8 resCompUnit, float res, quint8 resUnit, quint8 result,
                           quint8 testing, quint8 resGreater)
{
    // s16(-3) passes through quint16, so the two bytes written are the two's-complement FF FD.
    return liveFrame(Payload()
                         .u8(4)
                         .f32(12.5f)
                         .u8(2)
                         .s16(250)
                         .s16(-3)
                         .s32(resComp)
                         .u8(resCompUnit)
                         .f32(res)
                         .u8(resUnit)
                         .u8(result)
                         .s16(0x7777) // not used
                         .u8(testing)
                         .u8(resGreater));
}

inline QByteArray liveCAP(float cap, qint16 vSet, quint8 testing, quint8 status)
{
    // The payload is 1+4+2+2+1+1 = 11 bytes, so the length field reads 14.
    return liveFrame(Payload().u8(5).f32(cap).s16(vSet).s16(0x7777).u8(testing).u8(status));
}

inline QByteArray liveVOLT(qint16 volt, quint8 acdc, quint8 negative, quint8 status)
{
    return liveFrame(Payload().u8(6).s16(volt).u8(acdc).u8(negative).s16(0x7777).u8(status));
}

inline QByteArray liveRES(float res, quint8 resGreater, quint8 testing, quint8 status)
{
    return liveFrame(Payload().u8(7).f32(res).u8(resGreater).u8(testing).u8(status).u8(0x55).s16(0x7777));
}
