/*
 * Breaks a wait of any length into single-shot QTimer steps of at most m_maxStepMs, each
 * rechecking the deadline. start rounds up to whole milliseconds, so 0.0001 s waits 1 ms.
 */
#include "Deadline.h"

#include <cmath>

Deadline::Deadline(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Deadline::step);
}

void Deadline::start(double seconds)
{
    m_deadline.setRemainingTime(qint64(std::ceil(seconds * 1000)), Qt::PreciseTimer);
    step();
}

void Deadline::stop()
{
    m_timer.stop();
}

void Deadline::step()
{
    const qint64 remaining = m_deadline.remainingTime();
    if (remaining <= 0) {
        emit expired();
        return;
    }
    m_timer.start(int(qMin<qint64>(remaining, m_maxStepMs)));
}
