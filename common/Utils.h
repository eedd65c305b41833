#pragma once

#include <QList>
#include <QStringList>

class QObject;

// Static helpers that belong to no one class, so any part of the program can use them without
// depending on another.
class Utils
{
public:
    // Sum of `length` bytes read as unsigned values; 0 when length <= 0. Callers keep the low 16 bits.
    static int getCheckSum(const char* data, int length);

    // The children of `object` in child order whose class name is one of `classNames` exactly (every
    // child when the list is empty); with `recursive`, each child is followed by its own matches,
    // depth first.
    static QList<QObject*> getChildObject(QObject* object, const QStringList& classNames, bool recursive);

    // Returns after `ms` milliseconds, processing events meanwhile for at most `sliceMs` per pass.
    static void delayMs(unsigned int ms, unsigned int sliceMs);
};
