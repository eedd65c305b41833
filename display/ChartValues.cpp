/*
 * Maps a record to the number plotted on the chart by switching on its mode and reading the field
 * of the subclass that mode implies.
 */
#include "display/ChartValues.h"

#include <limits>

double ChartValues::getUnitMul(const QString& unit)
{
    // Tested in the order M, G, T and ignoring case: "GΩ" gives 1000 and "TΩ" 1000000, while a
    // unit with a lowercase m gives 1.
    if (unit.contains(QLatin1Char('M'), Qt::CaseInsensitive))
        return 1.0;
    if (unit.contains(QLatin1Char('G'), Qt::CaseInsensitive))
        return 1000.0;
    if (unit.contains(QLatin1Char('T'), Qt::CaseInsensitive))
        return 1000000.0;
    return 1.0;
}

double ChartValues::value(const DMMData& record)
{
    switch (record.mode) {
    case DMMData::dmIR:
    case DMMData::dmTime:
    case DMMData::dmCOMP: {
        const ValueBox& res = static_cast<const DMMDataIR&>(record).res;
        return res.value * getUnitMul(res.unit);
    }
    case DMMData::dmPI:
    case DMMData::dmDAR:
        return static_cast<const DMMDataPIDAR&>(record).ratio.value;
    case DMMData::dmCAP:
        return static_cast<const DMMDataCAP&>(record).cap.value;
    case DMMData::dmVOLT:
        return static_cast<const DMMDataVOLT&>(record).volt.value;
    case DMMData::dmRES:
        return static_cast<const DMMDataRES&>(record).res.value;
    }
    // NaN for a value outside the enum, which ValueRange skips.
    return std::numeric_limits<double>::quiet_NaN();
}
