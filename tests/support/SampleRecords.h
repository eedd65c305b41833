/*
 * Makes DMMData records filled as the decoders would fill them, so model and window tests need no
 * frames. blankRecord picks the concrete class for a mode, and recordOf adds the shared Measured
 * time. Each named builder then fills one class's fields through as<>, which casts without
 * checking. resistanceAt bypasses recordOf and stamps the caller's time, so a test can build
 * readings spread over time.
 */
#pragma once

#include "instrument/DMMData.h"

#include <QDateTime>
#include <QSharedPointer>

// Records as the decoders make them, for tests of what models and the window show.
namespace samples {

// The moment every sample record was measured.
inline const QDateTime Measured(QDate(2024, 3, 9), QTime(14, 5, 7));

// A default record of the class that belongs to `mode`, with `mode` set as a decoder would.
inline QSharedPointer<DMMData> blankRecord(int mode)
{
    QSharedPointer<DMMData> record;
    // dmRES has no case of its own and falls to default, which also takes any mode not listed.
    switch (mode) {
    case DMMData::dmIR:
        record.reset(new DMMDataIR);
        break;
    case DMMData::dmTime:
        record.reset(new DMMDataTime);
        break;
    case DMMData::dmPI:
        record.reset(new DMMDataPI);
        break;
    case DMMData::dmDAR:
        record.reset(new DMMDataDAR);
        break;
    case DMMData::dmCOMP:
        record.reset(new DMMDataCOMP);
        break;
    case DMMData::dmCAP:
        record.reset(new DMMDataCAP);
        break;
    case DMMData::dmVOLT:
        record.reset(new DMMDataVOLT);
        break;
    default:
        record.reset(new DMMDataRES);
        break;
    }
    // mode is set after construction, so for the listed modes the class chosen and the mode always
    // agree.
    record->mode = static_cast<DMMData::DataMode>(mode);
    return record;
}

// This is a static_cast with no type check, so the caller must ask only for the class blankRecord
// built for that record's mode, or a base of it.
template <class Record> Record& as(const QSharedPointer<DMMData>& record)
{
    return *static_cast<Record*>(record.data());
}

inline QSharedPointer<DMMData> recordOf(int mode)
{
    QSharedPointer<DMMData> record = blankRecord(mode);
    record->dateTime = Measured;
    return record;
}

inline QSharedPointer<DMMData> irRecord()
{
    auto record = recordOf(DMMData::dmIR);
    auto& ir = as<DMMDataIR>(record);
    ir.res = {"5.00", 5.0, "GΩ"};
    ir.resGreater = true;
    ir.current = {"0.12", 0.12, "nA"};
    ir.vSet = {"500", 500, "V"};
    ir.vOut = {"498", 498, "V"};
    ir.dar = {"1.30", 1.3, ""};
    ir.pi = {"2.10", 2.1, ""};
    ir.time = 0x0130;
    return record;
}

// `time` is the inherited field; a timed test shows its own testTime instead.
inline QSharedPointer<DMMData> timeRecord()
{
    auto record = recordOf(DMMData::dmTime);
    auto& timed = as<DMMDataTime>(record);
    timed.res = {"120", 120, "MΩ"};
    timed.time = 0x0203;
    timed.testTime = 0x0105;
    timed.timeSet = 0x0A00;
    timed.current = {"1.5", 1.5, "uA"};
    timed.vSet = {"1000", 1000, "V"};
    timed.vOut = {"1002", 1002, "V"};
    return record;
}

inline QSharedPointer<DMMData> ratioRecord(int mode, bool resGreater, bool res2Greater, const char* ratio)
{
    auto record = recordOf(mode);
    auto& pidar = as<DMMDataPIDAR>(record);
    pidar.res = {"2.00", 2.0, "GΩ"};
    pidar.resGreater = resGreater;
    pidar.res2 = {"9.99", 9.99, "GΩ"};
    pidar.res2Greater = res2Greater;
    pidar.ratio = {ratio, QString(ratio).toDouble(), ""};
    pidar.time = 0x0707;
    pidar.testTime = 0x0A05;
    pidar.timeSet = 0x0100;
    pidar.timeSet2 = 0x0A00;
    pidar.current = {"0.5", 0.5, "nA"};
    pidar.vSet = {"2500", 2500, "V"};
    pidar.vOut = {"2510", 2510, "V"};
    return record;
}

inline QSharedPointer<DMMData> compRecord(quint8 result)
{
    auto record = recordOf(DMMData::dmCOMP);
    auto& comp = as<DMMDataCOMP>(record);
    comp.resComp = {"100", 100, "MΩ"};
    comp.res = {"250", 250, "MΩ"};
    comp.result = result;
    comp.current = {"2.0", 2.0, "uA"};
    comp.vSet = {"250", 250, "V"};
    comp.vOut = {"251", 251, "V"};
    return record;
}

inline QSharedPointer<DMMData> capRecord()
{
    auto record = recordOf(DMMData::dmCAP);
    auto& cap = as<DMMDataCAP>(record);
    cap.cap = {"0.47", 0.47, "μF"};
    cap.capGreater = true;
    cap.vSet = {"500", 500, "V"};
    return record;
}

// Only the text follows the argument; the numeric value stays 230.0 whatever the text says, and
// acdc is stored as given.
inline QSharedPointer<DMMData> voltRecord(const char* text, const char* acdc)
{
    auto record = recordOf(DMMData::dmVOLT);
    auto& volt = as<DMMDataVOLT>(record);
    volt.volt = {text, 230.0, "V"};
    volt.acdc = acdc;
    return record;
}

inline QSharedPointer<DMMData> resRecord()
{
    auto record = recordOf(DMMData::dmRES);
    auto& res = as<DMMDataRES>(record);
    res.res = {"19.99", 19.99, "Ω"};
    res.resGreater = true;
    return record;
}

// An insulation reading of `mode` (IR, Time or COMP) with the given resistance, taken at `when`.
inline QSharedPointer<DMMData> resistanceAt(int mode, double value, const QString& unit,
                                            const QDateTime& when, bool testing = true)
{
    // This uses blankRecord rather than recordOf because the time comes from `when`. The text is
    // QString::number(value), so 2.5 gives "2.5" and 1e10 gives "1e+10".
    auto record = blankRecord(mode);
    auto& ir = as<DMMDataIR>(record);
    ir.res = {QString::number(value), value, unit};
    ir.testing = testing;
    record->dateTime = when;
    return record;
}

} // namespace samples
