#pragma once

#include "instrument/ValueBox.h"

#include <QDateTime>
#include <QString>

// Texts of the mode columns, shared by every table model.
namespace CellText {

// The box text, with ">" directly in front when the reading lies above the range.
// Rendering may replace a non-finite value in the box itself (see ValueBox::toString).
QString box(ValueBox& box, bool greater = false);
QString box(const ValueBoxInt& box);
QString time(quint16 time);
// The Date/Time column: the default locale's "yyyy-MM-dd HH:mm:ss" of the time.
QString dateTime(const QDateTime& dateTime);

} // namespace CellText
