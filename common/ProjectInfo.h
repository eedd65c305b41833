#pragma once

#include <QString>

class QCoreApplication;

// Identity of the program, constructed before main runs.
extern const QString Project_Name;
extern const QString Project_Version;
extern const QString Organization_Name;
extern const QString Organization_Domain;

// Records the identity in ProGlobal (name, title, version) and on the application object
// (organisation, object name), in the order start-up gives them.
void applyProjectIdentity(QCoreApplication& app);
