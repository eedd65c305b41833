#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>

// The keys of the settings file, in the order they are written.
enum SettingKey { skGeometry, skLanguage, skSamplePoints, skSampleInterval, skRecordAtTestTime, skCount };

struct SettingKeyInfo
{
    QString name;
    QMetaType::Type storedType;
    QVariant whenMissing; // invalid: there is no default
};

// The one table of keys; start-up reads the language under settingKeyInfo(skLanguage).name.
const SettingKeyInfo& settingKeyInfo(SettingKey key);

// What the settings file holds. A default-constructed value holds the defaults of the table.
struct Settings
{
    static const QString defaultFile;
    static constexpr int unlimitedPoints = -1;

    QByteArray geometry = settingKeyInfo(skGeometry).whenMissing.toByteArray();
    QString language = settingKeyInfo(skLanguage).whenMissing.toString();
    int samplePoints = settingKeyInfo(skSamplePoints).whenMissing.toInt();
    int sampleInterval = settingKeyInfo(skSampleInterval).whenMissing.toInt();
    bool recordAtTestTime = settingKeyInfo(skRecordAtTestTime).whenMissing.toBool();

    // A relative file name is looked up in the working directory. Reading never fails: what is
    // missing or unusable reads as its default. A file that cannot be written is not reported.
    static Settings load(const QString& fileName = defaultFile);
    void save(const QString& fileName = defaultFile) const;
};
