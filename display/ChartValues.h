#pragma once

#include "instrument/DMMData.h"

#include <QString>

// The number a record puts on the chart: resistances of the insulation modes in MΩ, every
// other mode's main reading as it was measured.
namespace ChartValues {

// The factor from a resistance unit to MΩ; 1 for a unit the chart does not know.
double getUnitMul(const QString& unit);

double value(const DMMData& record);

} // namespace ChartValues
