// What a bench instrument on a USB cable meets, through the real reader thread and MyDMM: a burst
// of reports at full speed, and reads that fail for a while.
#include "device/HIDDeviceP.h"
#include "instrument/MyDMM.h"
#include "support/FrameBuilder.h"
#include "support/SimSession.h"
#include "tools/sim/SimDevice.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A resistance reading carrying `value`: 17 bytes, so most frames straddle two reports.
QByteArray resFrame(float value)
{
    return liveFrame(Payload().u8(7).f32(value).u8(0).u8(1).u8(0).zeros(3));
}

// Frames carrying 1, 2, ... `count`.
QByteArray countedFrames(int count)
{
    QByteArray stream;
    for (int i = 1; i <= count; ++i)
        stream += resFrame(float(i));
    return stream;
}

QList<int> values(const QSignalSpy& spy)
{
    QList<int> found;
    for (const QList<QVariant>& args : spy) {
        const auto record = args.at(0).value<QSharedPointer<DMMData>>();
        found << (record && record->mode == DMMData::dmRES ? int(static_cast<DMMDataRES&>(*record).res.value)
                                                           : -1);
    }
    return found;
}

QList<int> oneTo(int count)
{
    QList<int> numbers;
    for (int i = 1; i <= count; ++i)
        numbers << i;
    return numbers;
}

} // namespace

class TestLinkFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void burstIsNotDropped();
    void transientReadFailures_data();
    void transientReadFailures();
};

// The first report a process hands from a reader thread to the main thread costs ThreadSanitizer
// a fifth of a second of its own set-up; taken here, it does not stall the burst below.
void TestLinkFaults::initTestCase()
{
    SimSession sim;
    QVERIFY(sim.play(resFrame(1)));
    MyDMM dmm;
    QSignalSpy live(&dmm, &MyDMM::updateLiveData);
    QVERIFY(dmm.open(SimSession::firstPath()));
    QVERIFY(live.wait(10000));
}

// A read-out of the instrument's memory at full speed: a report every millisecond into a kernel
// queue of 64. A reader that pauses after every report falls behind and loses most of it.
void TestLinkFaults::burstIsNotDropped()
{
    constexpr int Frames = 7411; // 125,987 bytes: 2,000 reports
    SimSession sim;
    QVERIFY(sim.play(countedFrames(Frames), 1));
    sim.setQueue(64);
    const long long droppedBefore = irmetersim::droppedReports();
    MyDMM dmm;
    QSignalSpy live(&dmm, &MyDMM::updateLiveData);
    QVERIFY(dmm.open(SimSession::firstPath()));
    // The last report is made 2 s after the first read; a reader that falls behind never gets it.
    QTRY_COMPARE_WITH_TIMEOUT(live.count(), Frames, 20000);
    dmm.close();
    const long long dropped = irmetersim::droppedReports() - droppedBefore;
    qInfo("%d frames in 2,000 reports at 1 ms into a queue of 64: %d decoded, %lld reports dropped", Frames,
          int(live.count()), dropped);
    QCOMPARE(dropped, 0);
    QCOMPARE(values(live), oneTo(Frames));
}

void TestLinkFaults::transientReadFailures_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("lost");
    constexpr int limit = HIDDeviceP::MaxConsecutiveReadFailures;
    QTest::newRow("one after every report") << 1 << false;
    QTest::newRow("one short of the limit after every report") << limit - 1 << false;
    QTest::newRow("the limit") << limit << true;
    QTest::newRow("far beyond the limit") << limit * 10 << true;
}

void TestLinkFaults::transientReadFailures()
{
    QFETCH(int, failures);
    QFETCH(bool, lost);
    constexpr int Frames = 30; // nine reports
    SimSession sim;
    QVERIFY(sim.play(countedFrames(Frames), 1));
    sim.setFailReads(failures);
    MyDMM dmm;
    QSignalSpy live(&dmm, &MyDMM::updateLiveData);
    QSignalSpy timeout(&dmm, &MyDMM::communicationTimeout);
    QSignalSpy closed(&dmm, &MyDMM::closed);
    QVERIFY(dmm.open(SimSession::firstPath()));
    if (lost) {
        QVERIFY(timeout.wait(10000));
        QVERIFY(!dmm.actived());
        QTest::qWait(100); // a second report would come now
        QCOMPARE(timeout.count(), 1);
        QCOMPARE(closed.count(), 1);
        // The first report's three whole frames came before the failures.
        QCOMPARE(values(live), oneTo(3));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(live.count(), Frames, 10000);
    QCOMPARE(values(live), oneTo(Frames));
    QVERIFY(dmm.actived());
    QCOMPARE(timeout.count(), 0);
    QCOMPARE(closed.count(), 0);
}

QTEST_GUILESS_MAIN(TestLinkFaults)
#include "tst_linkfaults.moc"
