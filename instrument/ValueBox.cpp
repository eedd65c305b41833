#include "instrument/ValueBox.h"

#include <array>
#include <cmath>

namespace {

// "text unit". Tables and exports ask for the same few texts over and over (set voltages,
// ratios, a settled reading), so the recent ones are kept and shared instead of built anew.
QString joined(const QString& text, const QString& unit)
{
    struct Entry
    {
        QString text;
        QString unit;
        QString shown;
    };
    // Decoded texts and units are themselves shared, so a kept text is found by the address of
    // its characters; the entry holds the text, so that address cannot be reused meanwhile.
    thread_local std::array<Entry, 251> recent;
    const auto address = [](const QString& shared) { return quintptr(shared.constData()) >> 3; };
    Entry& entry = recent[(address(text) ^ (address(unit) * 31u)) % recent.size()];
    if (entry.shown.isNull() || entry.text.constData() != text.constData() ||
        entry.text.size() != text.size() || entry.unit.constData() != unit.constData() ||
        entry.unit.size() != unit.size()) {
        QString shown;
        shown.reserve(text.size() + 1 + unit.size());
        shown += text;
        shown += QLatin1Char(' ');
        shown += unit;
        entry = Entry{text, unit, shown};
    }
    return entry.shown;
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
