/*
 * Reads and writes the application's settings as an INI file through QSettings, driven by one key
 * table that gives each key its name, stored type and default. load reads every key with the
 * table's default as the fallback, then passes the sample limits and the record flag through
 * validators that turn unusable values back into that default. save converts each field to the
 * type the table names, writes it under the table's name and flushes the file.
 */
#include "settings/Settings.h"

#include <QSettings>

#include <array>

const QString Settings::defaultFile = QStringLiteral("options.ini");

const SettingKeyInfo& settingKeyInfo(SettingKey key)
{
    // Rows are indexed by SettingKey, so they must stay in the enum's order. As a function-local
    // static the table is built on the first call, which lets the default member initializers of
    // Settings use it.
    static const std::array<SettingKeyInfo, skCount> table{{
        {QStringLiteral("geometry"), QMetaType::QByteArray, QVariant()},
        {QStringLiteral("Language"), QMetaType::QString, QVariant(0)},
        {QStringLiteral("SamplePoints"), QMetaType::Int, QVariant(Settings::unlimitedPoints)},
        {QStringLiteral("SampleInterval"), QMetaType::Int, QVariant(0)},
        {QStringLiteral("RecordAtTesttime"), QMetaType::Bool, QVariant(0)},
    }};
    return table[key];
}

namespace {

QVariant read(const QSettings& settings, SettingKey key)
{
    const SettingKeyInfo& info = settingKeyInfo(key);
    return settings.value(info.name, info.whenMissing);
}

void write(QSettings& settings, SettingKey key, const QVariant& value)
{
    const SettingKeyInfo& info = settingKeyInfo(key);
    QVariant stored = value;
    // Each value is stored as the table's type; for example the bool recordAtTestTime is written
    // as a Bool, not as whatever type the caller's QVariant held.
    stored.convert(info.storedType);
    settings.setValue(info.name, stored);
}

// A limit of 0 or below, or a negative interval, would hold back every live record without a word.
int validSamplePoints(int points)
{
    // Example: 5 and -1 (unlimitedPoints) are kept, while 0 or -7 fall back to the table's
    // default, which is unlimitedPoints.
    if (points >= 1 || points == Settings::unlimitedPoints)
        return points;
    return settingKeyInfo(skSamplePoints).whenMissing.toInt();
}

int validSampleInterval(int ms)
{
    // Example: 250 is kept and 0 is kept, but -3 becomes the default, 0.
    return ms >= 0 ? ms : settingKeyInfo(skSampleInterval).whenMissing.toInt();
}

// Any other text would read as true, so a damaged file would record only during tests.
bool validRecordAtTestTime(const QVariant& value)
{
    const QString text = value.toString();
    bool isNumber = false;
    // A number decides by zero or not: "1" and "2" read as true, "0" reads as false.
    const int number = text.toInt(&isNumber);
    if (isNumber)
        return number != 0;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.isEmpty() || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Text such as "yes" gets the table's default, QVariant(0), which reads as false.
    return settingKeyInfo(skRecordAtTestTime).whenMissing.toBool();
}

} // namespace

Settings Settings::load(const QString& fileName)
{
    const QSettings settings(fileName, QSettings::IniFormat);
    Settings loaded;
    loaded.geometry = read(settings, skGeometry).toByteArray();
    loaded.language = read(settings, skLanguage).toString();
    loaded.samplePoints = validSamplePoints(read(settings, skSamplePoints).toInt());
    loaded.sampleInterval = validSampleInterval(read(settings, skSampleInterval).toInt());
    loaded.recordAtTestTime = validRecordAtTestTime(read(settings, skRecordAtTestTime));
    return loaded;
}

void Settings::save(const QString& fileName) const
{
    QSettings settings(fileName, QSettings::IniFormat);
    write(settings, skGeometry, geometry);
    write(settings, skLanguage, language);
    write(settings, skSamplePoints, samplePoints);
    write(settings, skSampleInterval, sampleInterval);
    write(settings, skRecordAtTestTime, recordAtTestTime);
    // sync writes the file now rather than when settings goes out of scope.
    settings.sync();
}
