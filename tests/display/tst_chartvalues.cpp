/*
 * Checks two chart helpers through data-driven rows: the multiplier ChartValues::getUnitMul reads
 * from a unit string, and a ValueRange that gathers values one by one and reports its bounds. Each
 * test fetches its row and compares the results with QTEST.
 */
#include "display/ChartValues.h"
#include "display/ValueRange.h"

#include <QTest>

#include <limits>

class TestChartValues : public QObject
{
    Q_OBJECT
private slots:
    void unitFactor_data();
    void unitFactor();
    void valueRange_data();
    void valueRange();
};

void TestChartValues::unitFactor_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("factor");
    QTest::newRow("MΩ") << "MΩ" << 1.0;
    QTest::newRow("GΩ") << "GΩ" << 1000.0;
    QTest::newRow("TΩ") << "TΩ" << 1000000.0;
    QTest::newRow("lower case g") << "gΩ" << 1000.0;
    // The string holds M, G and T at once, and the expected 1.0 shows that M decides before the
    // others are looked at.
    QTest::newRow("M is tested first") << "MGT" << 1.0;
    QTest::newRow("Ω alone") << "Ω" << 1.0;
    QTest::newRow("empty") << "" << 1.0;
}

void TestChartValues::unitFactor()
{
    QFETCH(QString, unit);
    QTEST(ChartValues::getUnitMul(unit), "factor");
}

void TestChartValues::valueRange_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    // An empty range, whether nothing or only NaN was added, is expected to report 0.0 for both
    // bounds.
    QTest::newRow("none") << QList<double>{} << true << 0.0 << 0.0;
    QTest::newRow("only NaN") << QList<double>{nan, nan} << true << 0.0 << 0.0;
    QTest::newRow("one") << QList<double>{-4} << false << -4.0 << -4.0;
    // NaN values are skipped wherever they fall: 3, -1 and 8 give the bounds -1 and 8.
    QTest::newRow("NaN skipped") << QList<double>{3, nan, -1, 8, nan} << false << -1.0 << 8.0;
    QTest::newRow("NaN first") << QList<double>{nan, 5, 6} << false << 5.0 << 6.0;
}

void TestChartValues::valueRange()
{
    QFETCH(QList<double>, values);
    ValueRange range;
    for (double value : values)
        range.add(value);
    QTEST(range.isEmpty(), "empty");
    QTEST(range.lower(), "lower");
    QTEST(range.upper(), "upper");
    range.clear();
    QVERIFY(range.isEmpty());
}

QTEST_GUILESS_MAIN(TestChartValues)
#include "tst_chartvalues.moc"
