/*
 * Plays a device's reports on a clock. read waits until the next report is due, then delivers it
 * as a 64-byte report whose first byte holds the payload length. Without a queue each report falls
 * due one pace after the last delivery. With a queue, report n is made at the first read plus n
 * paces, and unread reports beyond the queue size are dropped. Unplug time and forced read
 * failures are checked before any delivery, and process-wide counters keep drops for hid_exit.
 */
#include "tools/sim/SimDevice.h"

#include "tools/sim/StreamFile.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace irmetersim {

namespace {

std::atomic<long long> dropped{0};
std::atomic<bool> anyQueue{false};

} // namespace

long long droppedReports()
{
    return dropped.load();
}

bool queueUsed()
{
    return anyQueue.load();
}

SimDevice::SimDevice(Reports reports, const SimConfig& config)
    : m_reports(std::move(reports)), m_pace(config.reportMs), m_loop(config.loop), m_due(Clock::now()),
      m_queue(config.queue), m_failReads(config.failReads)
{
    if (config.unplugAfterMs)
        m_unplugAt = m_due + std::chrono::milliseconds(*config.unplugAfterMs);
    if (m_queue)
        anyQueue = true;
}

int SimDevice::read(unsigned char* data, size_t length, int milliseconds)
{
    m_error.clear();
    Clock::time_point now = Clock::now();
    // The instrument starts sending once the link listens, however long its reader took to start.
    if (!m_sendingSince)
        m_sendingSince = now;
    const Clock::time_point deadline =
        milliseconds < 0 ? Clock::time_point::max() : now + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (unplugged(now)) {
            m_error = L"hid_read_timeout: device disconnected";
            return -1;
        }
        if (m_failuresDue > 0) {
            --m_failuresDue;
            m_error = L"hid_read_timeout: Input/output error";
            return -1;
        }
        // Unplug and forced failures come first; an exhausted stream only waits for the deadline.
        if (!exhausted() && now >= nextReportAt())
            return deliver(data, length, now);
        if (now >= deadline)
            return 0;
        Clock::time_point wake = deadline;
        if (!exhausted())
            wake = std::min(wake, nextReportAt());
        if (m_unplugAt)
            wake = std::min(wake, *m_unplugAt);
        // Sleeps until the earliest of deadline, next report and unplug, then checks everything
        // again from the top.
        std::this_thread::sleep_until(wake);
        now = Clock::now();
    }
}

int SimDevice::write(size_t length)
{
    m_error.clear();
    if (unplugged(Clock::now())) {
        m_error = L"hid_write: device disconnected";
        return -1;
    }
    // The instrument takes no commands; what it is sent is accepted and forgotten.
    return int(length);
}

bool SimDevice::exhausted() const
{
    return m_reports->empty() || (!m_loop && m_next >= m_reports->size());
}

SimDevice::Clock::time_point SimDevice::nextReportAt() const
{
    // Queued timing is fixed from the first read, so a slow reader finds past-due reports at once;
    // unqueued timing follows m_due from the last delivery.
    return queued() ? *m_sendingSince + m_pace * int64_t(m_next) : m_due;
}

// Reports made since the first read and neither read nor dropped yet wait in the queue; beyond
// its size the oldest go.
void SimDevice::dropOverflow(Clock::time_point now)
{
    // The count includes the report made at the first read: 1250 ms after it at a 500 ms pace, 3
    // have been made.
    uint64_t made = uint64_t((now - *m_sendingSince) / m_pace) + 1;
    // A stream that does not loop ends, so no more reports than it holds can have been made.
    if (!m_loop)
        made = std::min<uint64_t>(made, m_reports->size());
    // With queue 1, three made and m_next 0, two are lost and delivery resumes at position 2.
    const uint64_t waiting = made > m_next ? made - m_next : 0;
    if (waiting <= uint64_t(*m_queue))
        return;
    const uint64_t lost = waiting - uint64_t(*m_queue);
    m_next += lost;
    dropped += (long long)lost;
}

int SimDevice::deliver(unsigned char* data, size_t length, Clock::time_point now)
{
    if (queued())
        dropOverflow(now);
    // The modulo wraps the position when the stream loops.
    const Bytes& payload = (*m_reports)[size_t(m_next++ % m_reports->size())];
    // Zero-filled, so the bytes after a short payload are zero; the payload is cut to
    // MaxReportPayload after the length byte.
    unsigned char report[ReportSize] = {};
    const size_t count = std::min(payload.size(), MaxReportPayload);
    report[0] = uint8_t(count);
    std::copy_n(payload.begin(), count, report + 1);
    // A caller buffer shorter than the report receives only its first length bytes, and that count
    // is returned.
    const size_t copied = std::min(length, ReportSize);
    if (data && copied > 0)
        std::memcpy(data, report, copied);
    m_due = now + m_pace;
    // Each delivery rearms the forced failures, so the next failReads reads fail before another
    // report comes.
    m_failuresDue = m_failReads;
    return int(copied);
}

} // namespace irmetersim
