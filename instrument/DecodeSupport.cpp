/*
 * Turns one instrument frame into a decoded record. decodeWith checks that the frame is long
 * enough, picks a Layout by the mode byte, stamps the record with the local time and mode, then
 * lets the layout's fill read its fields. FieldReader reads big-endian integers and floats at byte
 * offsets, and bytes outside the frame read as zero. It also wraps readings in ValueBox texts that
 * follow the display rule of RecordDecoder. The read and apply helpers fill fields that several
 * modes share, at fixed offsets.
 */
#include "instrument/DecodeSupport.h"

#include "instrument/DisplayText.h"
#include "instrument/RecordDecoder.h"

#include <QDateTime>

#include <cmath>
#include <cstring>
#include <limits>

namespace decoding {

namespace {

// One shared "V" string serves every voltage field, so their units share the same characters.
const QString volts = QStringLiteral("V");

// A non-finite reading shows "-" and keeps its value. Any other reading is cut to the precision
// the display rule picks, and the cut value is both shown and stored. Example: 12.345 gets
// precision 1 and width 4, is cut to 12.3 and shows "12.3".
ValueBox displayed(double v, const QString& unit)
{
    if (!std::isfinite(v))
        return ValueBox{QStringLiteral("-"), v, unit};
    int width = 0;
    int precision = 0;
    RecordDecoder::getDoubleParam(v, width, precision);
    const double cut = RecordDecoder::getCutValue(v, precision);
    return ValueBox{DisplayText::fixed(cut, width, precision), cut, unit};
}

// The current local date and time, as QDateTime::currentDateTime(). Asking the C library for local
// time costs a look at the time-zone file on every call, so the records of one millisecond share
// one reading. Each thread keeps its own, so decoders on several threads need no lock.
QDateTime currentLocalTime()
{
    thread_local qint64 lastMSecs = std::numeric_limits<qint64>::min();
    thread_local QDateTime last;
    const qint64 msecs = QDateTime::currentMSecsSinceEpoch();
    if (msecs != lastMSecs) {
        last = QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
        lastMSecs = msecs;
    }
    return last;
}

} // namespace

quint8 FieldReader::u8(int pos) const
{
    // A read that runs past either end of the frame gets zeros for the missing bytes rather than
    // failing.
    return pos >= 0 && pos < m_frame.size() ? quint8(m_frame.at(pos)) : 0;
}

quint16 FieldReader::u16(int pos) const
{
    // The byte at pos is the high byte, so bytes 01 02 give 0x0102, which is 258.
    return quint16((u8(pos) << 8) | u8(pos + 1));
}

quint32 FieldReader::u32(int pos) const
{
    return (quint32(u16(pos)) << 16) | u16(pos + 2);
}

qint16 FieldReader::s16(int pos) const
{
    return qint16(u16(pos));
}

qint32 FieldReader::s32(int pos) const
{
    return qint32(u32(pos));
}

float FieldReader::f32(int pos) const
{
    // The four big-endian bytes are taken as the bit pattern of a float, and memcpy moves the bits
    // unchanged.
    const quint32 bits = u32(pos);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

ValueBox FieldReader::reading(int pos, const QString& unit) const
{
    return displayed(double(f32(pos)), unit);
}

ValueBoxInt FieldReader::whole16(int pos, const QString& unit) const
{
    const qint16 v = s16(pos);
    return ValueBoxInt{DisplayText::whole(v), v, unit};
}

ValueBoxInt FieldReader::whole32(int pos, const QString& unit) const
{
    const qint32 v = s32(pos);
    return ValueBoxInt{DisplayText::whole(v), v, unit};
}

QSharedPointer<DMMData> decodeWith(const QByteArray& frame, const Layout (&layouts)[DMMData::ModeCount])
{
    if (frame.size() <= ModeByte)
        return {};
    // The mode comes from an unsigned byte, so only its upper bound needs a check.
    const int mode = quint8(frame.at(ModeByte));
    if (mode >= DMMData::ModeCount)
        return {};
    const Layout& layout = layouts[mode];
    // The checksum closes the frame; the layout's last byte must lie before it.
    if (frame.size() < layout.lastByte + 1 + ChecksumSize)
        return {};

    // Each layout makes its own record type, and fill reads it through a reader over the whole
    // frame.
    QSharedPointer<DMMData> record = layout.create();
    record->dateTime = currentLocalTime();
    record->mode = DMMData::DataMode(mode);
    layout.fill(FieldReader(frame), *record);
    return record;
}

void readCurrentAndVoltages(const FieldReader& in, DMMDataIR& record)
{
    // The current is a float at bytes 6 to 9 with its unit code at 10. The set and output voltages
    // are signed 16-bit whole numbers at 11 and 13.
    record.current = in.reading(6, RecordDecoder::getCurrUnit(in.u8(10)));
    record.vSet = in.whole16(11, volts);
    record.vOut = in.whole16(13, volts);
}

void readIrHead(const FieldReader& in, DMMDataIR& record)
{
    readCurrentAndVoltages(in, record);
    // The resistance is a float at bytes 15 to 18, with its unit code at 19.
    record.res = in.reading(15, RecordDecoder::getResUnit(in.u8(19)));
}

void readVolt(const FieldReader& in, int pos, DMMDataVOLT& record)
{
    // Byte pos+2 set to non-zero means DC, and byte pos+3 is the sign flag. Example: raw 120 on DC
    // with the flag set gives -120, shown as "-120".
    const double raw = in.s16(pos);
    record.acdc = in.nonZero(pos + 2) ? QStringLiteral("DC") : QStringLiteral("AC");
    record.negative = in.u8(pos + 3);
    // The instrument sends the magnitude and the sign apart; the sign counts only on DC.
    const bool negate = record.negative != 0 && record.acdc == QLatin1String("DC");
    const double value = negate ? -raw : raw;
    record.volt = ValueBox{QString::number(value, 'g', 6), value, volts};
}

void applyCapStatus(quint8 status, DMMDataCAP& record)
{
    // Status 2 marks the reading as above range without changing its text, 1 shows "LO", and any
    // other status leaves the record as it is.
    if (status == 2) {
        record.capGreater = true;
    } else if (status == 1) {
        record.low = true;
        record.cap.text = QStringLiteral("LO");
    }
}

void applyVoltStatus(quint8 status, DMMDataVOLT& record)
{
    // This overwrites the text that readVolt set, so it has to run after readVolt.
    if (status == 1) {
        record.low = true;
        record.volt.text = QStringLiteral("LO");
    } else if (status == 2) {
        record.over = true;
        record.volt.text = QStringLiteral("OL");
    }
}

void readRes(const FieldReader& in, DMMDataRES& record)
{
    record.res = in.reading(6, QStringLiteral("Ω"));
    record.resGreater = in.isOne(10);
    record.testing = in.isOne(11);
    // The status byte replaces only the text; the decoded value stays. Codes other than 1 to 3
    // keep the numeric text.
    switch (in.u8(12)) {
    case 1:
        record.res.text = QStringLiteral("----");
        break;
    case 2:
        record.res.text = QStringLiteral("OL");
        break;
    case 3:
        record.res.text = QStringLiteral("LO");
        break;
    default:
        break;
    }
}

} // namespace decoding
