/*
 * Exercises the simulated hidapi backend through the plain hid_* calls, with a SimSession steering
 * it through IRMETER_SIM_* environment variables. init builds a fresh session and calls hid_init
 * before every test, and cleanup destroys the session, which restores the environment as
 * simSessionRestoresTheEnvironment checks. The helpers in the anonymous namespace copy enumeration
 * results, build stream files and cut each 64-byte input report into its length byte and payload,
 * so tests compare plain byte arrays. Timing checks allow slack around the configured intervals
 * rather than expecting exact delays.
 */
#include "instrument/InstrumentConstants.h"
#include "support/SimSession.h"
#include "tools/sim/SimDevice.h"

#include <hidapi/hidapi.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include <unistd.h>

namespace {

using instrument::ProductId;
using instrument::VendorId;

// Every variable the simulator reads; the session test checks that none of them is set inside a
// fresh SimSession.
const char* const simVariables[] = {
    "IRMETER_SIM_STREAM",    "IRMETER_SIM_REPORT_MS",       "IRMETER_SIM_LOOP",  "IRMETER_SIM_DEVICES",
    "IRMETER_SIM_OPEN_FAIL", "IRMETER_SIM_UNPLUG_AFTER_MS", "IRMETER_SIM_QUEUE", "IRMETER_SIM_FAIL_READS"};

// IRMETER_SIM_DEVICES left unset.
constexpr int DefaultDevices = -1;

// A null pointer gives a null QString, so absent device strings read as empty.
QString wide(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// Copy of one hid_device_info entry, kept after the hidapi list is freed.
struct DeviceInfo
{
    QByteArray path;
    unsigned short vendorId;
    unsigned short productId;
    QString serial;
    QString manufacturer;
    QString product;
};

QList<DeviceInfo> enumerate(unsigned short vendorId = VendorId, unsigned short productId = ProductId)
{
    QList<DeviceInfo> devices;
    // Copies every matching entry and frees the hidapi list before returning, so callers never
    // hold hidapi memory; an id of 0 matches any, as the enumeration rows rely on.
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (hid_device_info* d = list; d; d = d->next) {
        devices.append({d->path, d->vendor_id, d->product_id, wide(d->serial_number),
                        wide(d->manufacturer_string), wide(d->product_string)});
    }
    hid_free_enumeration(list);
    return devices;
}

// A stream with every byte value, header bytes included, and no period shorter than itself.
QByteArray sampleStream(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((i * 7 + i / 256 + 3) & 0xFF));
    return bytes;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // Returns an empty path if the file cannot be opened or is written short.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// Hexadecimal text with mixed case, blanks, tabs and line breaks between the digits.
QByteArray asHexText(const QByteArray& bytes)
{
    QByteArray text;
    for (int i = 0; i < bytes.size(); ++i) {
        // Even-indexed bytes come in lower case and odd ones in upper, so the parser must accept
        // both: bytes 0xab, 0xcd become "ab CD".
        text += i % 2 ? bytes.mid(i, 1).toHex().toUpper() : bytes.mid(i, 1).toHex();
        // Separator is a line break after every 16th byte, otherwise a tab and blank after every
        // 5th, otherwise one blank; index 4 gets "\t ", index 15 gets "\n".
        text += i % 16 == 15 ? "\n" : (i % 5 == 4 ? "\t " : " ");
    }
    return text;
}

struct Report
{
    int result;
    QByteArray payload;
};

// The first byte of a report is the payload length; a result of 0 (time-out) or below gives an
// empty payload.
Report readReport(hid_device* dev, int timeoutMs)
{
    unsigned char buffer[64];
    // Prefilling makes bytes the simulator did not write predictable instead of leftover stack
    // contents.
    std::memset(buffer, 0xEE, sizeof buffer);
    const int result = hid_read_timeout(dev, buffer, sizeof buffer, timeoutMs);
    if (result <= 0)
        return {result, {}};
    // A length byte of 37 gives payload bytes 1 to 37; above 63 the payload is cut to 63 and a
    // marker appended, so any comparison with expected bytes fails.
    const int count = buffer[0];
    return {result, QByteArray(reinterpret_cast<const char*>(buffer) + 1, qMin(count, 63)) +
                        (count > 63 ? QByteArray("<count too large>") : QByteArray())};
}

// Reads until the device falls silent; every report must be a whole 64-byte one with at most 63 bytes.
QByteArray readUntilSilent(hid_device* dev, int* reports = nullptr)
{
    QByteArray all;
    int count = 0;
    // Each read waits 50 ms, so silence means no report within 50 ms; the 100000 cap ends a stream
    // that never stops.
    for (Report r = readReport(dev, 50); r.result > 0 && count < 100000; r = readReport(dev, 50)) {
        // A short read returns a marker instead of data, so the caller's comparison fails visibly.
        if (r.result != 64)
            return "<short report>";
        all += r.payload;
        ++count;
    }
    if (reports)
        *reports = count;
    return all;
}

// `count` full reports, each starting with its number (big-endian), so a reader can tell which came.
QByteArray numberedReports(int count)
{
    QByteArray stream;
    for (int i = 0; i < count; ++i) {
        QByteArray report(63, char(0x5A));
        // Number 300 becomes bytes 0x01 and 0x2C, read back by numberOf; counts above 65535 would
        // repeat numbers.
        report[0] = char(i >> 8);
        report[1] = char(i & 0xFF);
        stream += report;
    }
    return stream;
}

int numberOf(const Report& r)
{
    // -1 marks a failed or timed-out read or a payload too short to hold a number, so it never
    // equals a report number.
    return r.result > 0 && r.payload.size() >= 2 ? quint8(r.payload[0]) << 8 | quint8(r.payload[1]) : -1;
}

// What `call` writes to standard error.
QByteArray standardErrorOf(const std::function<void()>& call)
{
    QTemporaryFile capture;
    if (!capture.open())
        return "<no capture file>";
    // Flushing first keeps output buffered before the call out of the capture; the second flush
    // pushes the call's own output into the file before the descriptor is put back.
    std::fflush(stderr);
    // The original descriptor is duplicated so dup2 can restore it afterwards, then it is closed.
    const int saved = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    call();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The capture was written through the shared descriptor, so reading starts by rewinding.
    capture.seek(0);
    return capture.readAll();
}

} // namespace

// Each slot runs against its own SimSession built in init; m_dir holds the stream files the tests
// write.
class TestSimHid : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void simSessionRestoresTheEnvironment();
    void enumeration_data();
    void enumeration();
    void openByPathAndIds();
    void openFailsAsForBusyDevice();
    void unusableStreamFileFailsOpen_data();
    void unusableStreamFileFailsOpen();
    void streamArrivesByteExact_data();
    void streamArrivesByteExact();
    void endOfStream_data();
    void endOfStream();
    void reportsComeAtThePace();
    void unplugMakesReadsFail();
    void fullQueueDropsTheOldest();
    void queueReadInTimeLosesNothing();
    void failingReadsThenReadsAgain_data();
    void failingReadsThenReadsAgain();
    void readerThreadWhileEnumerating();

private:
    // Temporary folder for stream files, shared by all tests and removed with the test object.
    QTemporaryDir m_dir;
    // Optional so that init can build a new session per test and cleanup can destroy it, restoring
    // the environment between tests.
    std::optional<SimSession> m_sim;
};

void TestSimHid::init()
{
    // A report interval of 0 makes reports come without pacing; tests that need a pace set their
    // own.
    m_sim.emplace();
    m_sim->setReportMs(0);
    // hid_init runs before every test, so a test that calls hid_exit leaves the next one
    // unaffected.
    QCOMPARE(hid_init(), 0);
}

void TestSimHid::cleanup()
{
    // Destroying the session puts every simulator variable back as it was before init.
    m_sim.reset();
}

// Every test of the simulator leans on it, so what it leaves behind is checked here: every
// variable as it was, set (even to nothing) or unset.
void TestSimHid::simSessionRestoresTheEnvironment()
{
    // The outer values cover three cases: set to a value, set to nothing, and unset.
    qputenv("IRMETER_SIM_DEVICES", "3");
    qputenv("IRMETER_SIM_LOOP", "");
    qunsetenv("IRMETER_SIM_OPEN_FAIL");
    {
        SimSession sim;
        // A new session starts with every simulator variable unset, whatever the outer environment
        // held.
        for (const char* name : simVariables)
            QVERIFY2(!qEnvironmentVariableIsSet(name), name);
        QVERIFY(sim.play("abc", 7, true));
        sim.setDevices(2);
        sim.setOpenFail();
        sim.setUnplugAfterMs(40);
        QCOMPARE(qgetenv("IRMETER_SIM_UNPLUG_AFTER_MS"), QByteArray("40"));
        // plugBackIn removes the unplug variable instead of setting it empty.
        sim.plugBackIn();
        QVERIFY(!qEnvironmentVariableIsSet("IRMETER_SIM_UNPLUG_AFTER_MS"));
        sim.setUnplugAfterMs(40);
        sim.setQueue(8);
        sim.setFailReads(2);
    }
    // Once the inner session ends each variable is back as before it began; REPORT_MS holds the 0
    // written by init's session, which the inner session saw as the prior value.
    QCOMPARE(qgetenv("IRMETER_SIM_DEVICES"), QByteArray("3"));
    QVERIFY(qEnvironmentVariableIsSet("IRMETER_SIM_LOOP"));
    QVERIFY(qEnvironmentVariableIsEmpty("IRMETER_SIM_LOOP"));
    QVERIFY(!qEnvironmentVariableIsSet("IRMETER_SIM_OPEN_FAIL"));
    QVERIFY(!qEnvironmentVariableIsSet("IRMETER_SIM_UNPLUG_AFTER_MS"));
    QVERIFY(!qEnvironmentVariableIsSet("IRMETER_SIM_QUEUE"));
    QVERIFY(!qEnvironmentVariableIsSet("IRMETER_SIM_FAIL_READS"));
    QCOMPARE(qgetenv("IRMETER_SIM_REPORT_MS"), QByteArray("0")); // as this test's own session set it
}

void TestSimHid::enumeration_data()
{
    QTest::addColumn<int>("devices");
    QTest::addColumn<int>("vendorId");
    QTest::addColumn<int>("productId");
    QTest::addColumn<int>("expected");
    // DefaultDevices leaves the variable unset, which lists exactly one device.
    QTest::newRow("nothing attached") << 0 << int(VendorId) << int(ProductId) << 0;
    QTest::newRow("default one") << DefaultDevices << int(VendorId) << int(ProductId) << 1;
    QTest::newRow("two") << 2 << int(VendorId) << int(ProductId) << 2;
    // Ids of 0 act as wildcards, yet every device found still reports the instrument's ids.
    QTest::newRow("0 matches any id") << 2 << 0 << 0 << 2;
    QTest::newRow("other vendor") << 2 << 0x1234 << int(ProductId) << 0;
    QTest::newRow("other product") << 2 << int(VendorId) << 0x0001 << 0;
}

void TestSimHid::enumeration()
{
    QFETCH(int, devices);
    QFETCH(int, vendorId);
    QFETCH(int, productId);
    QFETCH(int, expected);
    if (devices != DefaultDevices)
        m_sim->setDevices(devices);

    const QList<DeviceInfo> found = enumerate(ushort(vendorId), ushort(productId));
    QCOMPARE(found.size(), expected);
    QSet<QString> strings;
    for (const DeviceInfo& d : found) {
        QCOMPARE(d.vendorId, VendorId);
        QCOMPARE(d.productId, ProductId);
        QVERIFY(!d.path.isEmpty());
        QVERIFY(!d.serial.isEmpty() && !d.manufacturer.isEmpty() && !d.product.isEmpty());
        strings << QString::fromLatin1(d.path) << d.serial << d.manufacturer << d.product;
    }
    QCOMPARE(strings.size(), 4 * expected); // every device names itself apart from the others
}

void TestSimHid::openByPathAndIds()
{
    m_sim->setDevices(2);
    const QList<DeviceInfo> found = enumerate();
    QCOMPARE(found.size(), 2);
    for (const DeviceInfo& d : found) {
        hid_device* dev = hid_open_path(d.path.constData());
        QVERIFY2(dev, qPrintable(wide(hid_error(nullptr))));
        QCOMPARE(hid_set_nonblocking(dev, 1), 0);
        QCOMPARE(readReport(dev, 1000).result, 64);
        // The leading 0 is the report number; the write returns all 3 bytes passed, that byte
        // included.
        QCOMPARE(hid_write(dev, reinterpret_cast<const unsigned char*>("\0ab"), 3), 3);
        hid_close(dev);
    }

    const std::wstring secondSerial = found[1].serial.toStdWString();
    // nullptr opens the first match; the second device's serial selects that device.
    for (const wchar_t* serial : {static_cast<const wchar_t*>(nullptr), secondSerial.c_str()}) {
        hid_device* dev = hid_open(VendorId, ProductId, serial);
        QVERIFY(dev);
        hid_close(dev);
    }

    QVERIFY(!hid_open(VendorId, ProductId, L"no such serial"));
    QVERIFY(!hid_open(VendorId, 0x0001, nullptr));
    QVERIFY(!hid_open_path("no such path"));
    // The global error text names the path that failed.
    QVERIFY(wide(hid_error(nullptr)).contains("no such path"));

    // Variables are read again at every open: the same path disappears with its device.
    m_sim->setDevices(0);
    // The path enumerated earlier no longer opens once zero devices are set.
    QVERIFY(!hid_open_path(found[0].path.constData()));
    QVERIFY(!hid_open(VendorId, ProductId, nullptr));
}

void TestSimHid::openFailsAsForBusyDevice()
{
    // value(0) gives an empty path if nothing is listed, which then fails the later open.
    const QByteArray path = enumerate().value(0).path;
    m_sim->setOpenFail();
    QCOMPARE(enumerate().size(), 1); // a busy device is still listed
    QVERIFY(!hid_open_path(path.constData()));
    // The error text calls the device busy, and opening by ids fails the same way.
    QVERIFY(wide(hid_error(nullptr)).contains("busy"));
    QVERIFY(!hid_open(VendorId, ProductId, nullptr));

    // Clearing the flag lets the same path open again without enumerating anew.
    m_sim->setOpenFail(false);
    hid_device* dev = hid_open_path(path.constData());
    QVERIFY(dev);
    hid_close(dev);
}

void TestSimHid::unusableStreamFileFailsOpen_data()
{
    QTest::addColumn<QString>("name"); // in the test's folder, or absolute
    QTest::addColumn<QByteArray>("content");
    // Empty content means no file is written, so the path points at nothing.
    QTest::newRow("missing") << "missing.bin" << QByteArray();
    QTest::newRow("not hexadecimal") << "bad.hex" << QByteArray("ab cd 0g");
    QTest::newRow("odd digit count") << "odd.hex" << QByteArray("ab cd 0");
    // Opened, then fail to read: neither may throw out of the open.
    QTest::newRow("directory") << "." << QByteArray();
    QTest::newRow("read error") << "/proc/self/mem" << QByteArray();
}

void TestSimHid::unusableStreamFileFailsOpen()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    // Absolute names pass through; empty content leaves the file unwritten (nothing for the
    // missing row, the folder itself for "."); otherwise the content is written first.
    const QString path = QDir::isAbsolutePath(name) ? name
                         : content.isEmpty()        ? m_dir.filePath(name)
                                                    : writeFile(m_dir, name, content);
    m_sim->setStreamFile(path);
    QVERIFY(!hid_open(VendorId, ProductId, nullptr));
    // The error must name the file, so the path in it contains the row's name.
    QVERIFY(wide(hid_error(nullptr)).contains(name));
}

void TestSimHid::streamArrivesByteExact_data()
{
    QTest::addColumn<bool>("hex");
    QTest::addColumn<int>("size");
    // 1000 bytes take 16 reports: 15 full ones and one of 55 bytes.
    QTest::newRow("raw, several reports") << false << 1000;
    QTest::newRow("raw, exactly one report") << false << 63;
    QTest::newRow("raw, one byte") << false << 1;
    // The hex text must decode to the same 300 bytes the raw file would give.
    QTest::newRow("hex text, several reports") << true << 300;
}

void TestSimHid::streamArrivesByteExact()
{
    QFETCH(bool, hex);
    QFETCH(int, size);
    const QByteArray stream = sampleStream(size);
    const QString path =
        writeFile(m_dir, hex ? "stream.hex" : "stream.bin", hex ? asHexText(stream) : stream);
    m_sim->setStreamFile(path);
    // Without looping the stream ends, so readUntilSilent stops at the first 50 ms without a
    // report.
    m_sim->setLoop(false);

    hid_device* dev = hid_open(VendorId, ProductId, nullptr);
    QVERIFY(dev);
    int reports = 0;
    QCOMPARE(readUntilSilent(dev, &reports), stream);
    QCOMPARE(reports, (size + 62) / 63); // full reports, only the last one short
    hid_close(dev);
}

void TestSimHid::endOfStream_data()
{
    QTest::addColumn<bool>("loop");
    QTest::newRow("falls silent") << false;
    QTest::newRow("starts again") << true;
}

void TestSimHid::endOfStream()
{
    QFETCH(bool, loop);
    // 100 bytes arrive as two reports of 63 and 37 bytes.
    const QByteArray stream = sampleStream(100);
    QVERIFY(m_sim->setStream(stream));
    m_sim->setLoop(loop);
    hid_device* dev = hid_open(VendorId, ProductId, nullptr);
    QVERIFY(dev);

    QByteArray received;
    for (int i = 0; i < 2; ++i)
        received += readReport(dev, 1000).payload;
    QCOMPARE(received, stream);

    QElapsedTimer timer;
    timer.start();
    // The third read shows what follows the end: with looping the first 63 bytes again, otherwise
    // nothing within 200 ms.
    const Report next = readReport(dev, 200);
    if (loop) {
        QCOMPARE(next.result, 64);
        QCOMPARE(next.payload, stream.left(63));
    } else {
        QCOMPARE(next.result, 0);
        QVERIFY(timer.elapsed() >= 150); // it waited for the time-out
        QCOMPARE(hid_set_nonblocking(dev, 1), 0);
        unsigned char buffer[64];
        // A non-blocking read after the end also returns 0, not an error.
        QCOMPARE(hid_read(dev, buffer, sizeof buffer), 0);
    }
    hid_close(dev);
}

void TestSimHid::reportsComeAtThePace()
{
    // At 500 ms per report the first arrives within the 1000 ms wait and the next is not due 20 ms
    // later.
    m_sim->setReportMs(500);
    hid_device* dev = hid_open(VendorId, ProductId, nullptr);
    QVERIFY(dev);
    QCOMPARE(readReport(dev, 1000).result, 64);
    QCOMPARE(readReport(dev, 20).result, 0); // the next one is not due yet

    QElapsedTimer timer;
    timer.start();
    QCOMPARE(readReport(dev, 5000).result, 64);
    // At least 300 ms rather than 500, since part of the interval has already passed during the
    // earlier reads.
    QVERIFY(timer.elapsed() >= 300);
    hid_close(dev);
}

void TestSimHid::unplugMakesReadsFail()
{
    // Reports every 20 ms keep reads returning data until the unplug 300 ms in.
    m_sim->setReportMs(20);
    m_sim->setUnplugAfterMs(300);
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    hid_device* dev = hid_open(VendorId, ProductId, nullptr);
    QVERIFY(dev);
    QCOMPARE(readReport(dev, 1000).result, 64);

    int result = 1;
    // Reads until one fails or times out, giving up after 10 s.
    while (result > 0 && sinceOpen.elapsed() < 10000)
        result = readReport(dev, 1000).result;
    QCOMPARE(result, -1);
    // 250 leaves slack below the 300 ms unplug time, measured from just before the open.
    QVERIFY(sinceOpen.elapsed() >= 250);
    const QString error = wide(hid_error(dev));
    QVERIFY2(error.contains("disconnected"), qPrintable(error));

    // An unplugged device keeps failing.
    QCOMPARE(readReport(dev, 0).result, -1);
    // Writes fail with -1 as well.
    QCOMPARE(hid_write(dev, reinterpret_cast<const unsigned char*>("\0a"), 2), -1);
    hid_close(dev);
}

void TestSimHid::fullQueueDropsTheOldest()
{
    constexpr int Reports = 20;
    constexpr int Queue = 4;
    // 20 numbered reports, one every 50 ms.
    QVERIFY(m_sim->play(numberedReports(Reports), 50));
    m_sim->setQueue(Queue);
    // The dropped counter is process-wide, so the test works with differences from this value.
    const long long droppedBefore = irmetersim::droppedReports();
    hid_device* dev = hid_open(VendorId, ProductId, nullptr);
    QVERIFY(dev);
    QCOMPARE(numberOf(readReport(dev, 0)), 0); // the instrument starts sending
    QTest::qSleep(500);                        // about ten reports are made meanwhile, and nobody reads them

    // What waits is the newest few, oldest first; one more may be made while they are read.
    QList<int> waiting;
    // A time-out of 0 drains only what is already queued.
    for (Report r = readReport(dev, 0); r.result > 0; r = readReport(dev, 0))
        waiting << numberOf(r);
    QVERIFY2(waiting.size() == Queue || waiting.size() == Queue + 1,
             qPrintable(QString::number(waiting.size())));
    const int firstRead = waiting.first();
    // With about ten reports made during the sleep and four kept, the oldest one waiting is at
    // least 5.
    QVERIFY(firstRead >= Reports / 4);
    // Report 0 was read and reports 1 to firstRead-1 were dropped: a first waiting report of 7
    // means 6 dropped.
    QCOMPARE(irmetersim::droppedReports() - droppedBefore, firstRead - 1); // every one between

    // Read in time from now on, the rest all come, in order.
    QList<int> rest;
    for (Report r = readReport(dev, 1000); r.result > 0; r = readReport(dev, 1000))
        rest << numberOf(r);
    const QList<int> received = waiting + rest;
    for (int i = 0; i < received.size(); ++i)
        QCOMPARE(received[i], firstRead + i);
    // Reading stops at silence after report 19, so the stream ended rather than starting again.
    QCOMPARE(received.last(), Reports - 1);
    // No more drops once reads keep up.
    QCOMPARE(irmetersim::droppedReports() - droppedBefore, firstRead - 1);
    hid_close(dev);

    // hid_exit writes the process-wide total of dropped reports to standard error, so the text is
    // matched against the absolute counter, not the difference.
    const QByteArray said = standardErrorOf([] { hid_exit(); });
    QVERIFY2(said.contains(QByteArray::number(irmetersim::droppedReports()) + " input reports dropped"),
             said.constData());
}

void TestSimHid::queueReadInTimeLosesNothing()
{
    constexpr int Reports = 300;
    // 300 reports at 2 ms each; numbers above 255 exercise the high byte.
    QVERIFY(m_sim->play(numberedReports(Reports), 2));
    // With a 64-report queue and reads waiting up to 1000 ms, no report may be dropped.
    m_sim->setQueue(64);
    const long long droppedBefore = irmetersim::droppedReports();
    hid_device* dev = hid_open(VendorId, ProductId, nullptr);
    QVERIFY(dev);
    int expected = 0;
    for (Report r = readReport(dev, 1000); r.result > 0; r = readReport(dev, 1000))
        QCOMPARE(numberOf(r), expected++);
    QCOMPARE(expected, Reports);
    QCOMPARE(irmetersim::droppedReports(), droppedBefore);
    hid_close(dev);
}

void TestSimHid::failingReadsThenReadsAgain_data()
{
    QTest::addColumn<int>("failures");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
}

void TestSimHid::failingReadsThenReadsAgain()
{
    QFETCH(int, failures);
    // Interval 0 sends the three reports back to back.
    QVERIFY(m_sim->play(numberedReports(3), 0));
    // After each delivered report the next `failures` reads fail, then data resumes.
    m_sim->setFailReads(failures);
    hid_device* dev = hid_open(VendorId, ProductId, nullptr);
    QVERIFY(dev);
    for (int report = 0; report < 3; ++report) {
        const Report r = readReport(dev, 1000);
        QCOMPARE(numberOf(r), report);
        // After a good read the handle's error reads "Success", so an earlier failure leaves no
        // stale text.
        QCOMPARE(wide(hid_error(dev)), QStringLiteral("Success"));
        for (int i = 0; i < failures; ++i) {
            QCOMPARE(readReport(dev, 1000).result, -1);
            const QString error = wide(hid_error(dev));
            QVERIFY2(error.contains("Input/output error"), qPrintable(error));
        }
    }
    QCOMPARE(readReport(dev, 50).result, 0); // the stream has ended; the link is still there
    hid_close(dev);
}

void TestSimHid::readerThreadWhileEnumerating()
{
    hid_device* dev = hid_open(VendorId, ProductId, nullptr);
    QVERIFY(dev);
    std::atomic<int> good{0};
    // The reader thread reads 2000 reports while the main thread keeps changing the device count
    // and enumerating, so both run at once.
    std::thread reader([&] {
        for (int i = 0; i < 2000; ++i) {
            const Report r = readReport(dev, 1000);
            // Any error, time-out or malformed report stops the reader early, and good then stays
            // below 2000.
            if (r.result != 64 || r.payload.isEmpty() || r.payload.size() > 63)
                break;
            ++good;
        }
    });
    int listed = 0;
    int expected = 0;
    for (int i = 0; i < 200; ++i) {
        // Counts cycle 1, 2, 3 and each enumeration must see the count just set: 67 ones, 67 twos
        // and 66 threes sum to 399.
        m_sim->setDevices(1 + i % 3);
        listed += enumerate().size();
        expected += 1 + i % 3;
    }
    reader.join();
    hid_close(dev);
    QCOMPARE(good.load(), 2000);
    QCOMPARE(listed, expected);
}

QTEST_GUILESS_MAIN(TestSimHid)
#include "tst_simhid.moc"
