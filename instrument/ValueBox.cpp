#include "instrument/ValueBox.h"

#include <cmath>

namespace {

// "text unit", built in one allocation.
QString joined(const QString& text, const QString& unit)
{
    QString shown;
    shown.reserve(text.size() + 1 + unit.size());
    shown += text;
    shown += QLatin1Char(' ');
    shown += unit;
    return shown;
}

} // namespace

QString ValueBox::toString()
{
    if (!std::isfinite(value)) {
        value = 0.0;
        text = QStringLiteral("-");
    }
    return joined(text, unit);
}

QString ValueBoxInt::toString() const
{
    return joined(text, unit);
}

// Both bytes in decimal, at least two digits each: "mm:ss", or "255:00".
QString TimeBox::convertString(unsigned short t)
{
    QString text;
    text.reserve(7);
    for (const int part : {t >> 8, t & 0xFF}) {
        if (!text.isEmpty())
            text += QLatin1Char(':');
        if (part >= 100)
            text += QLatin1Char(char('0' + part / 100));
        text += QLatin1Char(char('0' + part / 10 % 10));
        text += QLatin1Char(char('0' + part % 10));
    }
    return text;
}
