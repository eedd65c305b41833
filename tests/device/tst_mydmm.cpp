/*
 * Tests MyDMM, the layer above HIDDevice. Frames played by the simulation must come out as DMMData
 * records on updateLiveData. Commands go out through the CommandCtrl child, whose nextCommand
 * signal the tests spy on. Tests cover open and close order, an unplug reported as
 * communicationTimeout, and the exact bytes of queued commands. Frames are built with liveFrame
 * and Payload.
 */
#include "instrument/MyDMM.h"
#include "support/FrameBuilder.h"
#include "support/SimSession.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A resistance reading: mode 7, value, not greater, testing, status 0, filler to the mode's length.
QByteArray resFrame(float value)
{
    // The payload is 1 + 4 + 1 + 1 + 1 + 3 = 11 bytes before liveFrame wraps it.
    return liveFrame(Payload().u8(7).f32(value).u8(0).u8(1).u8(0).zeros(3));
}

QList<double> resValues(const QSignalSpy& spy)
{
    QList<double> values;
    for (const QList<QVariant>& args : spy) {
        const auto record = args.at(0).value<QSharedPointer<DMMData>>();
        // A null record or a record of another mode becomes -1, so a mismatch shows in the
        // compared list. The cast is made only after the mode is checked as dmRES.
        values << (record && record->mode == DMMData::dmRES ? static_cast<DMMDataRES&>(*record).res.value
                                                            : -1);
    }
    return values;
}

// The content of each sent command, in send order.
QByteArrayList contents(const QSignalSpy& spy)
{
    QByteArrayList sent;
    for (const QList<QVariant>& args : spy)
        sent << args.at(0).value<QSharedPointer<Command>>()->content();
    return sent;
}

CommandCtrl* controllerOf(MyDMM& dmm)
{
    // Found by type among MyDMM's children. The result is null if there is none, which the test at
    // 543 checks.
    return dmm.findChild<CommandCtrl*>();
}

} // namespace

class TestMyDMM : public QObject
{
    Q_OBJECT
private slots:
    void recordsArriveInOrder();
    void openOnOpenConnectionFails();
    void closeOnClosedConnectionEmitsNothing();
    void openCloseOpenReceivesAgain();
    void unplugGivesOneCommunicationTimeout();
    void failedOpenChangesNothing();
    void controllerThatCannotStartClosesTheDevice();
    void addCommandText_data();
    void addCommandText();
    void initCommandLoopsBeginThenEnd();
    void pauseKeepsRecordsComing();
};

void TestMyDMM::recordsArriveInOrder()
{
    SimSession sim;
    QByteArray stream;
    QList<double> values;
    // Whole numbers 1..12 are exact in float, so the decoded doubles compare equal to the ints.
    for (int i = 1; i <= 12; ++i) {
        stream += resFrame(float(i));
        values << i;
    }
    QVERIFY(sim.play(stream)); // 20-byte frames in 63-byte reports: most are split
    MyDMM dmm;
    QSignalSpy live(&dmm, &MyDMM::updateLiveData);
    QSignalSpy opened(&dmm, &MyDMM::opened);
    QVERIFY(dmm.open(SimSession::firstPath()));
    QVERIFY(dmm.actived());
    QCOMPARE(opened.count(), 1);
    // Exactly twelve records with values 1..12 in order show that frames split across reports are
    // put back together.
    QTRY_COMPARE_WITH_TIMEOUT(live.count(), values.size(), 10000);
    QCOMPARE(resValues(live), values);
}

void TestMyDMM::openOnOpenConnectionFails()
{
    SimSession sim;
    QVERIFY(sim.play(resFrame(5), 20, true));
    MyDMM dmm;
    QSignalSpy live(&dmm, &MyDMM::updateLiveData);
    QSignalSpy opened(&dmm, &MyDMM::opened);
    QSignalSpy closed(&dmm, &MyDMM::closed);
    const QString path = SimSession::firstPath();
    QVERIFY(dmm.open(path));
    QVERIFY(!dmm.open(path));
    QVERIFY(dmm.actived());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(closed.count(), 0);
    QTRY_VERIFY(live.count() >= 2);
}

// Unlike HIDDevice::close on a device never opened, closing a MyDMM that is not open emits no
// closed signal.
void TestMyDMM::closeOnClosedConnectionEmitsNothing()
{
    MyDMM dmm;
    QSignalSpy closed(&dmm, &MyDMM::closed);
    dmm.close();
    QCOMPARE(closed.count(), 0);
}

void TestMyDMM::openCloseOpenReceivesAgain()
{
    SimSession sim;
    QVERIFY(sim.play(resFrame(5), 10, true));
    MyDMM dmm;
    QSignalSpy live(&dmm, &MyDMM::updateLiveData);
    QSignalSpy closed(&dmm, &MyDMM::closed);
    const QString path = SimSession::firstPath();
    QVERIFY(dmm.open(path));
    QTRY_VERIFY(live.count() >= 1);
    dmm.close();
    // closed is checked with no wait, so close emits it before returning.
    QCOMPARE(closed.count(), 1);
    QVERIFY(!dmm.actived());
    live.clear();
    QVERIFY(dmm.open(path));
    QTRY_VERIFY(live.count() >= 2);
}

void TestMyDMM::unplugGivesOneCommunicationTimeout()
{
    SimSession sim;
    QVERIFY(sim.play(resFrame(5), 10, true));
    sim.setUnplugAfterMs(150);
    MyDMM dmm;
    QSignalSpy timeout(&dmm, &MyDMM::communicationTimeout);
    QSignalSpy closed(&dmm, &MyDMM::closed);
    QVERIFY(dmm.open(SimSession::firstPath()));
    // When the timeout arrives, the connection has already emitted closed once and is inactive.
    // The extra 100 ms checks that no second timeout follows. After plugBackIn, the same object
    // opens again.
    QVERIFY(timeout.wait(5000));
    QCOMPARE(closed.count(), 1);
    QVERIFY(!dmm.actived());
    QTest::qWait(100);
    QCOMPARE(timeout.count(), 1);

    sim.plugBackIn();
    QVERIFY(dmm.open(SimSession::firstPath()));
}

void TestMyDMM::failedOpenChangesNothing()
{
    SimSession sim;
    sim.setOpenFail();
    MyDMM dmm;
    QSignalSpy opened(&dmm, &MyDMM::opened);
    QSignalSpy closed(&dmm, &MyDMM::closed);
    QVERIFY(!dmm.open(SimSession::firstPath()));
    QVERIFY(!dmm.actived());
    QCOMPARE(opened.count(), 0);
    QCOMPARE(closed.count(), 0);
}

// The test starts the controller itself, so open cannot start it and must fail. It must do so
// without signals and must close the device it opened. The open that succeeds after stop proves
// the device was closed.
void TestMyDMM::controllerThatCannotStartClosesTheDevice()
{
    SimSession sim;
    QVERIFY(sim.play(resFrame(5), 10, true));
    MyDMM dmm;
    QSignalSpy opened(&dmm, &MyDMM::opened);
    QSignalSpy closed(&dmm, &MyDMM::closed);
    CommandCtrl* ctrl = controllerOf(dmm);
    QVERIFY(ctrl);
    QVERIFY(ctrl->start()); // left running: open cannot start it
    QVERIFY(!dmm.open(SimSession::firstPath()));
    QVERIFY(!dmm.actived());
    QCOMPARE(opened.count(), 0);
    QCOMPARE(closed.count(), 0);
    ctrl->stop();
    QVERIFY2(dmm.open(SimSession::firstPath()), "the device was left open by the failed open");
}

// A line feed is added unless the text already ends in a carriage return or a line feed.
// Characters are sent as Latin-1, so µ becomes the single byte 0xB5. The literal is split so that
// the hex escape does not swallow the 'A'.
void TestMyDMM::addCommandText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("one letter gets a line feed") << QStringLiteral("A") << QByteArray("A\n");
    QTest::newRow("ends in carriage return") << QStringLiteral("READ\r") << QByteArray("READ\r");
    QTest::newRow("ends in line feed") << QStringLiteral("READ\n") << QByteArray("READ\n");
    QTest::newRow("Latin-1") << QStringLiteral("\u00b5A")
                             << QByteArray("\xb5"
                                           "A\n");
}

void TestMyDMM::addCommandText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, content);
    SimSession sim;
    // An empty stream with 1000 ms reports sends no records but keeps the link open for commands.
    QVERIFY(sim.play(QByteArray(), 1000));
    MyDMM dmm;
    QSignalSpy sent(controllerOf(dmm), &CommandCtrl::nextCommand);
    QVERIFY(dmm.open(SimSession::firstPath()));
    dmm.addCommand(text, true, Pump::pmOnce, 700);
    QTRY_COMPARE(sent.count(), 1);
    const auto command = sent.at(0).at(0).value<QSharedPointer<Command>>();
    QCOMPARE(command->content(), content);
    QVERIFY(command->needResponse());
    QCOMPARE(command->timeout(), 700);
    QVERIFY(!command->remark().isValid());

    // A template command carries the number as text, "42\n", expects no response and has a 2000 ms
    // timeout.
    dmm.cmdTemplate(42);
    QTRY_COMPARE(sent.count(), 2);
    const auto templated = sent.at(1).at(0).value<QSharedPointer<Command>>();
    QCOMPARE(templated->content(), QByteArray("42\n"));
    QVERIFY(!templated->needResponse());
    QCOMPARE(templated->timeout(), 2000);
}

void TestMyDMM::initCommandLoopsBeginThenEnd()
{
    SimSession sim;
    QVERIFY(sim.play(QByteArray(), 1000));
    MyDMM dmm;
    QSignalSpy sent(controllerOf(dmm), &CommandCtrl::nextCommand);
    QSignalSpy timeout(&dmm, &MyDMM::communicationTimeout);
    QVERIFY(dmm.open(SimSession::firstPath()));
    // The first five commands alternate BEGIN and END. The simulation never answers, yet there is
    // no communicationTimeout and the connection stays active.
    dmm.initCommand();
    QTRY_VERIFY(sent.count() >= 5);
    QCOMPARE(contents(sent).mid(0, 5), (QByteArrayList{"BEGIN\n", "END\n", "BEGIN\n", "END\n", "BEGIN\n"}));
    QCOMPARE(timeout.count(), 0);
    QVERIFY(dmm.actived());
}

void TestMyDMM::pauseKeepsRecordsComing()
{
    SimSession sim;
    QVERIFY(sim.play(resFrame(5), 10, true));
    MyDMM dmm;
    QSignalSpy live(&dmm, &MyDMM::updateLiveData);
    QVERIFY(dmm.open(SimSession::firstPath()));
    // Pausing does not stop records: at least three still arrive.
    dmm.setPause(true);
    QTRY_VERIFY(live.count() >= 3);
}

QTEST_GUILESS_MAIN(TestMyDMM)
#include "tst_mydmm.moc"
