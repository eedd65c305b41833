#include "models/CellText.h"

#include <QLocale>

QString CellText::box(ValueBox& box, bool greater)
{
    const QString text = box.toString();
    return greater ? QLatin1Char('>') + text : text;
}

QString CellText::box(const ValueBoxInt& box)
{
    return box.toString();
}

QString CellText::time(quint16 time)
{
    return TimeBox::convertString(time);
}

// QLocale::toString asks for the time zone on every call and reads its pattern anew; the pattern
// has only numbers, so for a locale that writes ASCII digits the fields are written here. Other
// locales and years that do not take four digits go the locale's way.
QString CellText::dateTime(const QDateTime& dateTime)
{
    const QLocale locale;
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    if (!dateTime.isValid() || locale.zeroDigit() != QLatin1Char('0') || date.year() < 1000 ||
        date.year() > 9999)
        return locale.toString(dateTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Records come many to a second; the text of the last second is kept.
    thread_local qint64 lastSecond = -1;
    thread_local QString lastText;
    const qint64 second = date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
    if (second == lastSecond)
        return lastText;
    char text[19];
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char('0' + value % 10);
    };
    put(0, date.year(), 4);
    text[4] = '-';
    put(5, date.month(), 2);
    text[7] = '-';
    put(8, date.day(), 2);
    text[10] = ' ';
    put(11, time.hour(), 2);
    text[13] = ':';
    put(14, time.minute(), 2);
    text[16] = ':';
    put(17, time.second(), 2);
    lastText = QString::fromLatin1(text, int(sizeof text));
    lastSecond = second;
    return lastText;
}
