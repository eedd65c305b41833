/*
 * Wraps one hidapi device for the reader thread. open() obtains a handle, makes it non-blocking
 * and starts the command controller; doRead then loops on timed reads, turning each report into a
 * HIDReport, until close() clears m_reading or MaxConsecutiveReadFailures failures in a row end
 * it. The loop closes the handle itself, taking it out of m_handle atomically, so nextCommand and
 * the destructor see null afterwards. readStopped and the release on m_readLoopsEnded mark the
 * point the owner joins on.
 */
#include "device/HIDDeviceP.h"

#include <QDebug>
#include <QThread>

#include <hidapi/hidapi.h>

namespace {

QString errorText(hid_device* handle)
{
    // An empty string when hidapi gives no text.
    const wchar_t* text = hid_error(handle);
    return text ? QString::fromWCharArray(text) : QString();
}

} // namespace

HIDDeviceP::HIDDeviceP(QObject* parent) : QObject(parent), m_ctrl(std::make_unique<CommandCtrl>())
{
    qRegisterMetaType<HIDReport>("HIDReport");
    // A failed hid_init is only logged; the worker is still built.
    if (hid_init() != 0)
        qDebug() << "HIDDeviceP" << errorText(nullptr);
    m_ctrl->setInterval(10);
    connect(m_ctrl.get(), &CommandCtrl::nextCommand, this, &HIDDeviceP::nextCommand);
    connect(m_ctrl.get(), &CommandCtrl::communicationTimeout, this, &HIDDeviceP::communicationTimeout);
}

HIDDeviceP::~HIDDeviceP()
{
    // The controller goes first, so it cannot hand nextCommand a command while the handle is
    // closed and hidapi is shut down.
    m_ctrl.reset();
    // exchange takes the handle only if the read loop has not already closed it, so it is closed
    // at most once.
    if (hid_device* handle = m_handle.exchange(nullptr))
        hid_close(handle);
    hid_exit();
}

QList<HIDDevInfo> HIDDeviceP::enumerate(unsigned short vendorId, unsigned short productId)
{
    QList<HIDDevInfo> devices;
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (const hid_device_info* info = list; info; info = info->next)
        devices.append(HIDDevInfo::fromHidapi(*info));
    hid_free_enumeration(list);
    return devices;
}

QByteArray HIDDeviceP::payloadOf(const unsigned char* report, int bytesRead)
{
    // For example, 64 bytes read with a count byte of 10 give bytes 1 to 10; a count byte of 200
    // is cut to the 63 bytes read. Fewer than two bytes give an empty array.
    if (!report || bytesRead <= 1)
        return QByteArray();
    const int count = qMin(int(report[0]), bytesRead - 1);
    return QByteArray(reinterpret_cast<const char*>(report + 1), count);
}

bool HIDDeviceP::open(const QString& path)
{
    if (m_opened)
        return false;
    return startWith(hid_open_path(path.toLatin1().constData()));
}

bool HIDDeviceP::open(unsigned short vendorId, unsigned short productId)
{
    if (m_opened)
        return false;
    return startWith(hid_open(vendorId, productId, nullptr));
}

bool HIDDeviceP::startWith(hid_device* handle)
{
    if (!handle)
        return false;
    hid_set_nonblocking(handle, 1);
    // The new handle is not yet stored anywhere that doRead or the destructor would close, so it
    // is closed here.
    if (!m_ctrl->start()) {
        hid_close(handle);
        return false;
    }
    // All three are set only on success, so a failed open leaves the worker closed and ready to be
    // opened again.
    m_handle = handle;
    m_opened = true;
    m_reading = true;
    return true;
}

void HIDDeviceP::close()
{
    if (!m_opened)
        return;
    // Only stops the controller and lowers the flags. The loop notices within one read timeout
    // plus one pause (about 1010 ms) and closes the handle itself.
    m_ctrl->stop();
    m_opened = false;
    m_reading = false;
}

void HIDDeviceP::doRead()
{
    int failures = 0;
    while (m_reading) {
        // close() never changes m_handle; only this loop clears it, after its last read.
        hid_device* handle = m_handle;
        const int bytesRead = hid_read_timeout(handle, m_buffer, ReportSize, ReadTimeoutMs);
        if (bytesRead > 0) {
            failures = 0;
            emit readyRead(HIDReport(payloadOf(m_buffer, bytesRead)));
            // The kernel keeps only 64 unread reports; a pause here would lose a burst.
            continue;
        }
        if (bytesRead < 0) {
            // Logged once per run of failures: an unplugged device fails every attempt.
            if (failures++ == 0)
                qDebug() << "doRead" << errorText(handle);
            // When every read fails at once, the fifth failure ends the loop, after four 10 ms
            // pauses.
            if (failures >= MaxConsecutiveReadFailures) {
                // m_reading is lowered before readFailed, so HIDDevice::onReadFailed sees the
                // worker opened but not reading and reports a disconnection. After close(), both
                // flags are false and the signal is ignored.
                m_reading = false;
                emit readFailed();
                break;
            }
        }
        // An idle or failing link must not make the loop spin.
        QThread::msleep(ReadPauseMs);
    }
    // The handle is closed in this thread, after the last read, so no read uses a closed handle.
    if (hid_device* handle = m_handle.exchange(nullptr))
        hid_close(handle);
    qDebug() << "doRead" << bool(m_reading);
    emit readStopped();
    // Publishes the loop's end with a release; the owner acquires it in acknowledgeReadEnd after
    // wait().
    m_readLoopsEnded.fetch_add(1, std::memory_order_release);
}

void HIDDeviceP::communicationTimeout()
{
    qDebug() << "communicationTimeout";
}

void HIDDeviceP::nextCommand(QSharedPointer<Command> cmd)
{
    hid_device* handle = m_handle;
    const QByteArray content = cmd->content();
    if (handle && hid_write(handle, reinterpret_cast<const unsigned char*>(content.constData()),
                            size_t(content.size())) == -1)
        qDebug() << "nextCommand" << errorText(handle);
    // A command needing no response is answered rrOk at once, even when the write failed or was
    // skipped for a null handle.
    if (!cmd->needResponse())
        m_ctrl->response(Pump::rrOk);
}
