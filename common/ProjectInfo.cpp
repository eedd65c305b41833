/*
 * Sets the program's identity at start-up: the project name becomes both application name and
 * title in ProGlobal, with the version, and QCoreApplication gets the organization name and
 * domain.
 */
#include "common/ProjectInfo.h"

#include "common/ProGlobal.h"

#include <QCoreApplication>

const QString Project_Name = QStringLiteral("RX742MQ");
const QString Project_Version = QStringLiteral("1.01");
const QString Organization_Name = QStringLiteral("kelvor");
const QString Organization_Domain = QStringLiteral("kelvor.com");

void applyProjectIdentity(QCoreApplication& app)
{
    ProGlobal::instance()->setAppName(Project_Name);
    ProGlobal::instance()->setAppTitle(Project_Name);
    ProGlobal::instance()->setAppVersion(Project_Version);
    QCoreApplication::setOrganizationName(Organization_Name);
    QCoreApplication::setOrganizationDomain(Organization_Domain);
    // Reads the name back from ProGlobal, so it must follow setAppName above.
    app.setObjectName(ProGlobal::instance()->appName());
}
