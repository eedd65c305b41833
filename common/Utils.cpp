#include "common/Utils.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>

int Utils::getCheckSum(const char* data, int length)
{
    int sum = 0;
    for (int i = 0; i < length; ++i)
        sum += static_cast<unsigned char>(data[i]);
    return sum;
}

QList<QObject*> Utils::getChildObject(QObject* object, const QStringList& classNames, bool recursive)
{
    QList<QObject*> found;
    if (!object)
        return found;
    for (QObject* child : object->children()) {
        if (classNames.isEmpty() || classNames.contains(QLatin1String(child->metaObject()->className())))
            found.append(child);
        if (recursive)
            found.append(getChildObject(child, classNames, true));
    }
    return found;
}

void Utils::delayMs(unsigned int ms, unsigned int sliceMs)
{
    // A monotonic clock, so that a change of the time of day cannot shorten or stretch the wait;
    // each pass sleeps in an event loop instead of spinning on processEvents.
    QElapsedTimer elapsed;
    elapsed.start();
    const qint64 slice = std::max<qint64>(1, sliceMs);
    for (qint64 remaining = ms; remaining > 0; remaining = qint64(ms) - elapsed.elapsed()) {
        QEventLoop pass;
        QTimer::singleShot(int(std::min(remaining, slice)), &pass, &QEventLoop::quit);
        pass.exec();
    }
}
