/*
 * Exercises HIDDevice against the simulated instrument. Each test builds a SimSession, plays a
 * byte stream, opens the device by path or by vendor and product ids, and watches the opened,
 * closed, readyRead and disconnected signals through QSignalSpy. Bytes from readyRead are joined
 * and compared with what was played. HIDDeviceP::payloadOf is tested on its own with raw reports.
 */
#include "device/HIDDevice.h"
#include "device/HIDDeviceP.h"
#include "instrument/InstrumentConstants.h"
#include "support/SimSession.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Bytes 0, 1, 2, ... wrapping at 256.
QByteArray countingBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i);
    return bytes;
}

// Concatenates the first argument of each readyRead in the order of emission. A comparison with
// the played stream therefore catches lost, doubled or reordered bytes.
QByteArray joined(const QSignalSpy& spy)
{
    QByteArray bytes;
    for (const QList<QVariant>& args : spy)
        bytes += args.at(0).toByteArray();
    return bytes;
}

} // namespace

class TestHIDDevice : public QObject
{
    Q_OBJECT
private slots:
    void payloadOfReport_data();
    void payloadOfReport();
    void enumerate();
    void bytesArriveInOrder();
    void openOnOpenLinkFails();
    void closeNeverOpenedEmitsClosedAtOnce();
    void closeWhileReadWaits();
    void openCloseOpenReadsAgain();
    void failedOpenChangesNothing();
    void unplugEndsReading();
};

// The first byte of a report is a count, and the payload is that many following bytes, clipped to
// what is there. Count 3 gives bytes 0..2. Count 63 with only 4 bytes after it gives those 4.
// Count 200 gives all 63. A count byte alone gives nothing.
void TestHIDDevice::payloadOfReport_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QByteArray>("payload");
    const QByteArray body = countingBytes(63);
    QTest::newRow("count byte 0") << (QByteArray(1, '\0') + body) << QByteArray();
    QTest::newRow("three bytes") << (QByteArray(1, '\3') + body) << body.left(3);
    QTest::newRow("full report") << (QByteArray(1, char(63)) + body) << body;
    QTest::newRow("count beyond a short read") << (QByteArray(1, char(63)) + body.left(4)) << body.left(4);
    QTest::newRow("count beyond the report") << (QByteArray(1, char(200)) + body) << body;
    QTest::newRow("count byte alone") << QByteArray(1, '\5') << QByteArray();
}

void TestHIDDevice::payloadOfReport()
{
    QFETCH(QByteArray, report);
    QFETCH(QByteArray, payload);
    // payloadOf takes unsigned bytes, hence the cast.
    QCOMPARE(HIDDeviceP::payloadOf(reinterpret_cast<const unsigned char*>(report.constData()), report.size()),
             payload);
}

void TestHIDDevice::enumerate()
{
    SimSession sim;
    // setDevices decides how many devices the simulation lists.
    sim.setDevices(0);
    QVERIFY(HIDDevice::enumerate(instrument::VendorId, instrument::ProductId).isEmpty());
    sim.setDevices(2);
    const QList<HIDDevInfo> devices = HIDDevice::enumerate(instrument::VendorId, instrument::ProductId);
    QCOMPARE(devices.size(), 2);
    QVERIFY(devices[0].path != devices[1].path);
    QCOMPARE(devices[0].vendorId, instrument::VendorId);
    QCOMPARE(devices[0].productId, instrument::ProductId);
    QVERIFY(HIDDevice::enumerate(0x1234, 0x5678).isEmpty());
}

void TestHIDDevice::bytesArriveInOrder()
{
    SimSession sim;
    const QByteArray stream = countingBytes(1000);
    QVERIFY(sim.play(stream));
    HIDDevice device;
    QSignalSpy bytes(&device, &HIDDevice::readyRead);
    QSignalSpy opened(&device, &HIDDevice::opened);
    QVERIFY(device.open(SimSession::firstPath()));
    QCOMPARE(opened.count(), 1);
    // Waits up to 10 s for all 1000 bytes. The exact comparison is made after close, so any
    // surplus bytes would also fail it.
    QTRY_VERIFY_WITH_TIMEOUT(joined(bytes).size() >= stream.size(), 10000);
    device.close();
    QCOMPARE(joined(bytes), stream);
}

// A second open, by path or by ids, fails without a second opened signal. The first link keeps
// reading, shown by at least three looping reports at 20 ms.
void TestHIDDevice::openOnOpenLinkFails()
{
    SimSession sim;
    QVERIFY(sim.play(countingBytes(63), 20, true));
    HIDDevice device;
    QSignalSpy opened(&device, &HIDDevice::opened);
    QSignalSpy bytes(&device, &HIDDevice::readyRead);
    const QString path = SimSession::firstPath();
    QVERIFY(device.open(path));
    QVERIFY(!device.open(path));
    QVERIFY(!device.open(instrument::VendorId, instrument::ProductId));
    QCOMPARE(opened.count(), 1);
    QVERIFY(device.isOpen());
    QTRY_VERIFY(bytes.count() >= 3);
}

// close on a device that was never opened still emits closed exactly once, and it does not block.
void TestHIDDevice::closeNeverOpenedEmitsClosedAtOnce()
{
    HIDDevice device;
    QSignalSpy closed(&device, &HIDDevice::closed);
    QElapsedTimer elapsed;
    elapsed.start();
    device.close();
    QVERIFY(elapsed.elapsed() < 500);
    QCOMPARE(closed.count(), 1);
}

// With 600000 ms between reports, the reader is left blocked in a read. close must end that wait
// within 2.5 s instead of waiting for the next report.
void TestHIDDevice::closeWhileReadWaits()
{
    SimSession sim;
    QVERIFY(sim.play(countingBytes(10), 600000));
    HIDDevice device;
    QSignalSpy closed(&device, &HIDDevice::closed);
    QVERIFY(device.open(SimSession::firstPath()));
    QTest::qWait(200); // the reader is now inside a read that waits for a report
    QElapsedTimer elapsed;
    elapsed.start();
    device.close();
    QVERIFY2(elapsed.elapsed() < 2500, qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(closed.count(), 1);
    QVERIFY(!device.isOpen());
}

void TestHIDDevice::openCloseOpenReadsAgain()
{
    SimSession sim;
    QVERIFY(sim.play(countingBytes(63), 5, true));
    HIDDevice device;
    QSignalSpy bytes(&device, &HIDDevice::readyRead);
    QVERIFY(device.open(instrument::VendorId, instrument::ProductId));
    QTRY_VERIFY(bytes.count() >= 2);
    device.close();
    // readyRead queued before the close may still arrive during this wait. After the spy is
    // cleared, 100 ms with no new emissions shows reading stopped.
    QTest::qWait(50); // reports read before the close are still delivered
    bytes.clear();
    QTest::qWait(100);
    QCOMPARE(bytes.count(), 0);
    QVERIFY(device.open(SimSession::firstPath()));
    QTRY_VERIFY(bytes.count() >= 2);
}

// A failed open emits neither signal and leaves the device closed. Once the failure flag is
// lifted, the same object opens, so nothing was left half-open.
void TestHIDDevice::failedOpenChangesNothing()
{
    SimSession sim;
    sim.setOpenFail();
    HIDDevice device;
    QSignalSpy opened(&device, &HIDDevice::opened);
    QSignalSpy closed(&device, &HIDDevice::closed);
    QVERIFY(!device.open(SimSession::firstPath()));
    QVERIFY(!device.isOpen());
    QCOMPARE(opened.count(), 0);
    QCOMPARE(closed.count(), 0);
    sim.setOpenFail(false);
    QVERIFY(device.open(SimSession::firstPath()));
}

void TestHIDDevice::unplugEndsReading()
{
    SimSession sim;
    QVERIFY(sim.play(countingBytes(63), 10, true));
    sim.setUnplugAfterMs(150);
    HIDDevice device;
    QSignalSpy lost(&device, &HIDDevice::disconnected);
    QVERIFY(device.open(SimSession::firstPath()));
    // One disconnected after the unplug. The extra 100 ms checks that no second one follows. close
    // afterwards still leaves the device closed.
    QVERIFY(lost.wait(5000));
    QTest::qWait(100);
    QCOMPARE(lost.count(), 1);
    device.close();
    QVERIFY(!device.isOpen());
}

QTEST_GUILESS_MAIN(TestHIDDevice)
#include "tst_hiddevice.moc"
