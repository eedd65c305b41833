/*
 * Builds stored-record frames the same way the live builders do, through Payload and storedFrame,
 * with one function per stored layout. Stored layouts are shorter than the live ones and several
 * keep fields in another order, so the two sets of builders cannot be shared.
 */
#pragma once

#include "support/FrameBuilder.h"

// One builder per stored layout, field by field in frame order; the fields a test does not vary are fixed.

inline QByteArray storedIR(float current, quint8 currUnit, float res, quint8 resUnit, quint8 resGreater,
                           float dar, float pi)
{
    // Unlike liveIR, there is no testing byte and no unused 16-bit field, and dar and pi have no
    // defaults.
    return storedFrame(Payload()
                           .u8(0)
                           .f32(current)
                           .u8(currUnit)
                           .s16(500)
                           .s16(498)
                           .f32(res)
                           .u8(resUnit)
                           .u8(resGreater)
                           .f32(dar)
                           .f32(pi)
                           .u8(0x55) // not used
                           .time16(3, 7));
}

inline QByteArray storedTime(float current, quint8 currUnit, float res, quint8 resUnit, quint8 resGreater)
{
    // Compared with liveTime, the payload stops after resGreater: there is no testing byte, no
    // unused field and no closing time16.
    return storedFrame(
        Payload().u8(1).f32(current).u8(currUnit).s16(1000).s16(1002).f32(res).u8(resUnit).time16(2, 30).u8(
            resGreater));
}

inline QByteArray storedPIDAR(quint8 mode, float res, quint8 resUnit, float res2, quint8 res2Unit,
                              float ratio, quint8 resGreater, quint8 res2Greater)
{
    // Here resGreater comes before the first resistance rather than after a testing byte as in
    // livePIDAR, and the first resistance unit is an argument.
    return storedFrame(Payload()
                           .u8(mode)
                           .f32(0.5f)
                           .u8(1)
                           .s16(2500)
                           .s16(2499)
                           .u8(resGreater)
                           .f32(res)
                           .u8(resUnit)
                           .f32(res2)
                           .u8(res2Unit)
                           .f32(ratio)
                           .u8(0x55) // not used
                           .time16(9, 59)
                           .u8(res2Greater));
}

inline QByteArray storedCOMP(qint32 resComp, quint8 resCompUnit, float res, quint8 resUnit, quint8 result,
                             quint8 resGreater)
{
    return storedFrame(Payload()
                           .u8(4)
                           .f32(12.5f)
                           .u8(2)
                           .s16(250)
                           .s16(248)
                           .s32(resComp)
                           .u8(resCompUnit)
                           .f32(res)
                           .u8(resUnit)
                           .u8(result)
                           .u8(resGreater));
}

// The voltage setting comes before the capacitance here, the reverse of liveCAP. The payload is
// 1+2+2+4+1 = 10 bytes, so the length field reads 13.
inline QByteArray storedCAP(qint16 vSet, float cap, quint8 status)
{
    return storedFrame(Payload().u8(5).s16(vSet).s16(0x7777).f32(cap).u8(status));
}

inline QByteArray storedVOLT(qint16 volt, quint8 acdc, quint8 negative, quint8 status)
{
    return storedFrame(Payload().u8(6).s16(volt).u8(acdc).u8(negative).u8(status));
}

inline QByteArray storedRES(float res, quint8 resGreater, quint8 testing, quint8 status)
{
    // These are the fields of liveRES without its two unused trailing fields: 8 payload bytes, so
    // the length field is 11.
    return storedFrame(Payload().u8(7).f32(res).u8(resGreater).u8(testing).u8(status));
}
