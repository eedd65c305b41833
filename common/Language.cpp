#include "common/Language.h"

#include "settings/Settings.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

QString getLanguage()
{
    // Unlike the window's settings, a missing key reads as no language at all.
    const QSettings settings(Settings::defaultFile, QSettings::IniFormat);
    return settings.value(settingKeyInfo(skLanguage).name).toString();
}

InstalledTranslators applyLanguage(const QString& language, QTranslator& appTranslator,
                                   QTranslator& qtTranslator)
{
    InstalledTranslators installed;
    if (language != QLatin1String("zh_CN")) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::AnyCountry));
        return installed;
    }
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Relative names: both files are looked up from the working directory.
    if (appTranslator.load(QStringLiteral("zh_CN.qm")))
        installed.application = QCoreApplication::installTranslator(&appTranslator);
    if (qtTranslator.load(QStringLiteral("./translations/qt_zh_CN.qm")))
        installed.qt = QCoreApplication::installTranslator(&qtTranslator);
    return installed;
}
