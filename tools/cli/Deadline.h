#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <limits>

// Emits expired() once, `seconds` after start(), for any length of time: a QTimer waits at most
// INT_MAX ms (about 24.8 days), so a longer wait is made of steps, each checking the clock.
class Deadline : public QObject
{
    Q_OBJECT
public:
    explicit Deadline(QObject* parent = nullptr);

    void start(double seconds);
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    qint64 remainingMs() const { return m_deadline.remainingTime(); }

    // The longest single wait; shortened only to test the steps without waiting days.
    void setMaxStepMs(int ms) { m_maxStepMs = ms; }

signals:
    void expired();

private:
    void step();

    QTimer m_timer;
    QDeadlineTimer m_deadline;
    int m_maxStepMs = std::numeric_limits<int>::max();
};
