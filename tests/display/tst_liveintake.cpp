/*
 * Tests LiveIntake::decide, which takes the display's state and one record and returns three
 * verdicts: whether the sampling tick is used up, whether the record reaches the live table, and
 * whether it is recorded. Each row sets the state fields and the record's mode and testing flag,
 * calls decide once and compares all three results.
 */
#include "display/LiveIntake.h"

#include <QTest>

// The rules are taken in order: each row states which rule stops the record, if any.
class TestLiveIntake : public QObject
{
    Q_OBJECT
private slots:
    void decide_data();
    void decide();
};

void TestLiveIntake::decide_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<int>("samplePoints");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("due");
    QTest::addColumn<bool>("liveTab");
    QTest::addColumn<bool>("atTestTime");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("testing");
    QTest::addColumn<bool>("consumesTick");
    QTest::addColumn<bool>("reaches");
    QTest::addColumn<bool>("recorded");

    // The modes go into int columns and are cast back to DMMData::DataMode in decide().
    const int ir = DMMData::dmIR;
    const int volt = DMMData::dmVOLT;
    // clang-format off
    //                                      paused points rows interval due   live   atTest mode testing  tick   reach  rec
    QTest::newRow("every rule passes")   << false << -1 << 9 << 0    << false << true << false << ir << false << true << true << true;
    QTest::newRow("paused")              << true  << -1 << 0 << 500  << true  << true << false << ir << true  << false << false << false;
    // samplePoints caps the table: with a cap of 5, a table of 5 rows stops the record and one of
    // 4 lets it through; -1 in the other rows sets no cap.
    QTest::newRow("table full")          << false << 5  << 5 << 500  << true  << true << false << ir << true  << false << false << false;
    QTest::newRow("table one short")     << false << 5  << 4 << 0    << false << true << false << ir << true  << true << true << true;
    // With an interval of 500 the record waits for sampleDue; with an interval of 0, as in the
    // first row, it passes without a due tick.
    QTest::newRow("no tick yet")         << false << -1 << 0 << 500  << false << true << false << ir << true  << false << false << false;
    QTest::newRow("tick due")            << false << -1 << 0 << 500  << true  << true << false << ir << true  << true << true << true;
    // A hidden live tab still uses up the tick, but the record goes no further.
    QTest::newRow("stored tab uses tick") << false << -1 << 0 << 500 << true  << false << false << ir << true << true << false << false;
    // With recordAtTestTime set, an IR record that is not testing reaches the table without being
    // recorded; a voltage record is recorded either way.
    QTest::newRow("idle at test time")   << false << -1 << 0 << 0    << false << true << true << ir << false  << true << true << false;
    QTest::newRow("testing at test time") << false << -1 << 0 << 0   << false << true << true << ir << true   << true << true << true;
    QTest::newRow("voltage at test time") << false << -1 << 0 << 0   << false << true << true << volt << false << true << true << true;
    // clang-format on
}

void TestLiveIntake::decide()
{
    QFETCH(bool, paused);
    QFETCH(int, samplePoints);
    QFETCH(int, rows);
    QFETCH(int, interval);
    QFETCH(bool, due);
    QFETCH(bool, liveTab);
    QFETCH(bool, atTestTime);
    QFETCH(int, mode);
    QFETCH(bool, testing);
    LiveIntake::State state;
    state.paused = paused;
    state.samplePoints = samplePoints;
    state.currentTableRows = rows;
    state.sampleInterval = interval;
    state.sampleDue = due;
    state.liveTabShown = liveTab;
    state.recordAtTestTime = atTestTime;
    DMMData record;
    record.mode = static_cast<DMMData::DataMode>(mode);
    record.testing = testing;

    const LiveIntake intake = LiveIntake::decide(state, record);
    QTEST(intake.consumesTick, "consumesTick");
    QTEST(intake.reachesLiveTable, "reaches");
    QTEST(intake.recorded, "recorded");
}

QTEST_GUILESS_MAIN(TestLiveIntake)
#include "tst_liveintake.moc"
