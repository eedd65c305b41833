#pragma once

#include <QString>
#include <QtGlobal>

// The display texts the decoders give each record, made cheaply: a stream of readings
// repeats its texts (set voltage, ratios, a settled reading), so recent texts are kept and shared
// between records instead of being formatted and allocated anew for each. Each thread keeps its
// own, so decoders on several threads need no lock.
namespace DisplayText {

// The text of `value` in fixed notation with `precision` decimals, right-aligned with blanks in
// at least `width` characters: the same as QString("%1").arg(value, width, 'f', precision, ' ').
QString fixed(double value, int width, int precision);

// Plain decimal, as QString::number(value).
QString whole(qint32 value);

} // namespace DisplayText
