/*
 * Tests the table models ModelFactory builds for each measurement mode, live and stored, by adding
 * sample records and reading back the display text of their cells. One table of a record per mode
 * drives both the live and the stored row tests; the stored test expects the same texts with some
 * columns dashed. Further tests check the main column the chart reads, the comparator verdict
 * column, how a non-finite reading renders, the readout strings DataModel builds for a record, and
 * how CellText writes a date and time in the default locale.
 */
#include "models/CellText.h"
#include "models/ModelFactory.h"
#include "support/SampleRecords.h"

#include <QTest>

#include <limits>
#include <memory>

using namespace samples;

namespace {

// Wraps the factory's model in a unique_ptr so each test owns and frees it; stored picks
// createStoredModel over createLiveModel.
std::unique_ptr<DataModel> makeModel(int mode, bool stored)
{
    return std::unique_ptr<DataModel>(stored ? ModelFactory::createStoredModel(mode)
                                             : ModelFactory::createLiveModel(mode));
}

// Reads every column of one row as text through data() with its default role, in column order.
QStringList rowTexts(const DataModel& model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.data(model.index(row, column)).toString();
    return texts;
}

} // namespace

class TestModelCells : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    // Both row tests share one table, so each mode's texts are written once.
    void liveRow_data() { rows_data(); }
    void liveRow();
    void storedRow_data() { rows_data(); }
    void storedRow();
    void mainColumn_data();
    void mainColumn();
    void comparatorVerdict_data();
    void comparatorVerdict();
    void nonFiniteReadingRendersAsDashTwice();
    void readoutTexts();
    void dateTimeAsLocale_data();
    void dateTimeAsLocale();
};

// One record per mode with the texts of its live row and the columns a stored row dashes.
void TestModelCells::rows_data()
{
    QTest::addColumn<QSharedPointer<DMMData>>("record");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("dashed");
    // The Date/Time text each sample record shows in a live row, spelled out in the longer rows.
    const QString when = "2024-03-09 14:05:07";

    // Ratio cells such as "1.30 " keep a trailing space after the number; column 1, Date/Time, is
    // dashed in every stored row.
    QTest::newRow("IR") << irRecord() << QStringList{"1",       "2024-03-09 14:05:07",
                                                     "IR",      ">5.00 GΩ",
                                                     "0.12 nA", "500 V",
                                                     "498 V",   "1.30 ",
                                                     "2.10 ",   "01:48"}
                        << QList<int>{1};
    // A stored Time row also dashes column 5, which reads 10:00 live.
    QTest::newRow("Time") << timeRecord() << QStringList{"1",      "2024-03-09 14:05:07",
                                                         "Time",   "120 MΩ",
                                                         "01:05",  "10:00",
                                                         "1.5 uA", "1000 V",
                                                         "1002 V"}
                          << QList<int>{1, 5};
    // Stored PI and DAR rows also dash columns 7 and 8, which read 01:00 and 10:00 live.
    QTest::newRow("PI") << ratioRecord(DMMData::dmPI, false, true, "4.99")
                        << QStringList{"1",        "2024-03-09 14:05:07",
                                       "PI",       "2.00 GΩ",
                                       ">9.99 GΩ", "4.99 ",
                                       "10:05",    "01:00",
                                       "10:00",    "0.5 nA",
                                       "2500 V",   "2510 V"}
                        << QList<int>{1, 7, 8};
    QTest::newRow("DAR") << ratioRecord(DMMData::dmDAR, true, false, "1.45")
                         << QStringList{"1",       "2024-03-09 14:05:07",
                                        "DAR",     ">2.00 GΩ",
                                        "9.99 GΩ", "1.45 ",
                                        "10:05",   "01:00",
                                        "10:00",   "0.5 nA",
                                        "2500 V",  "2510 V"}
                         << QList<int>{1, 7, 8};
    QTest::newRow("COMP") << compRecord(2) << QStringList{"1",      "2024-03-09 14:05:07",
                                                          "COMP",   "100 MΩ",
                                                          "250 MΩ", "PASS",
                                                          "2.0 uA", "250 V",
                                                          "251 V"}
                          << QList<int>{1};
    QTest::newRow("CAP") << capRecord() << QStringList{"1", when, "CAP", ">0.47 μF", "500 V"}
                         << QList<int>{1};
    QTest::newRow("VOLT AC") << voltRecord("230", "AC") << QStringList{"1", when, "VOLT", "230 V", "AC"}
                             << QList<int>{1};
    // An over-range reading stays as its text OL, still followed by the unit.
    QTest::newRow("VOLT DC over range")
        << voltRecord("OL", "DC") << QStringList{"1", when, "VOLT", "OL V", "DC"} << QList<int>{1};
    QTest::newRow("RES") << resRecord() << QStringList{"1", when, "RES", ">19.99 Ω"} << QList<int>{1};
}

void TestModelCells::liveRow()
{
    QFETCH(QSharedPointer<DMMData>, record);
    QFETCH(QStringList, texts);
    auto model = makeModel(record->mode, false);
    model->addData(record);
    QCOMPARE(rowTexts(*model, 0), texts);
}

void TestModelCells::storedRow()
{
    QFETCH(QSharedPointer<DMMData>, record);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, dashed);
    // The stored row is the live row with each listed column replaced by a dash.
    for (int column : dashed)
        texts[column] = "-";
    auto model = makeModel(record->mode, true);
    model->addData(record);
    QCOMPARE(rowTexts(*model, 0), texts);
}

void TestModelCells::mainColumn_data()
{
    QTest::addColumn<QSharedPointer<DMMData>>("record");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    QTest::newRow("IR") << irRecord() << "RES"
                        << ">5.00 GΩ";
    QTest::newRow("Time") << timeRecord() << "RES"
                          << "120 MΩ";
    QTest::newRow("PI") << ratioRecord(DMMData::dmPI, false, false, "4.99") << "PI"
                        << "4.99 ";
    QTest::newRow("DAR") << ratioRecord(DMMData::dmDAR, false, false, "1.45") << "DAR"
                         << "1.45 ";
    QTest::newRow("COMP") << compRecord(1) << "RES"
                          << "250 MΩ";
    QTest::newRow("CAP") << capRecord() << "CAP"
                         << ">0.47 μF";
    QTest::newRow("VOLT") << voltRecord("230", "AC") << "VOLT"
                          << "230 V";
    QTest::newRow("RES") << resRecord() << "RES"
                         << ">19.99 Ω";
}

// The chart reads the main column; a stored model never dashes it.
void TestModelCells::mainColumn()
{
    QFETCH(QSharedPointer<DMMData>, record);
    QFETCH(QString, title);
    QFETCH(QString, value);
    for (bool stored : {false, true}) {
        auto model = makeModel(record->mode, stored);
        // Two rows are added so that index 1 names the second row and index 2 lies past the end,
        // which yields an invalid QVariant.
        model->addData(record);
        model->addData(record);
        // For IR, Time and COMP the main column is the resistance, titled RES.
        QCOMPARE(model->getMainTitle(), title);
        QCOMPARE(model->getMainValue(1).toString(), value);
        QVERIFY(!model->getMainValue(2).isValid());
    }
}

void TestModelCells::comparatorVerdict_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("verdict");
    // Before any verdict the cell is valid but empty; code 7, unknown, reads FAIL like code 1.
    QTest::newRow("no verdict yet") << 0 << "";
    QTest::newRow("fail") << 1 << "FAIL";
    QTest::newRow("pass") << 2 << "PASS";
    QTest::newRow("unknown code fails") << 7 << "FAIL";
}

void TestModelCells::comparatorVerdict()
{
    QFETCH(int, result);
    QFETCH(QString, verdict);
    for (bool stored : {false, true}) {
        auto model = makeModel(DMMData::dmCOMP, stored);
        model->addData(compRecord(static_cast<quint8>(result)));
        // Column 5 holds the verdict in both the live and the stored COMP model.
        const QVariant cell = model->data(model->index(0, 5));
        QVERIFY(cell.isValid());
        QCOMPARE(cell.toString(), verdict);
    }
}

// Rendering repairs a non-finite reading in the record once; the row reads the same after.
void TestModelCells::nonFiniteReadingRendersAsDashTwice()
{
    auto record = voltRecord("230", "DC");
    as<DMMDataVOLT>(record).volt.value = std::numeric_limits<double>::quiet_NaN();
    auto model = makeModel(DMMData::dmVOLT, false);
    model->addData(record);
    // Read twice: the first read is expected to turn the NaN into 0.0 in the record itself, and
    // the second must still show a dash rather than 0 V.
    QCOMPARE(model->data(model->index(0, 3)).toString(), QStringLiteral("- V"));
    QCOMPARE(model->data(model->index(0, 3)).toString(), QStringLiteral("- V"));
    // The shared record now holds 0.0, so the repair is seen through every copy of the pointer.
    QCOMPARE(as<DMMDataVOLT>(record).volt.value, 0.0);
}

void TestModelCells::readoutTexts()
{
    auto volt = voltRecord("12.5", "DC");
    QCOMPARE(DataModel::getVOLTViewStr(volt.staticCast<DMMDataVOLT>()), QStringLiteral("12.5 V"));
    auto cap = capRecord();
    QCOMPARE(DataModel::getCAPViewStr(cap.staticCast<DMMDataCAP>()), QStringLiteral("0.47 μF"));
    // A null pointer gives an empty string for both readouts.
    QCOMPARE(DataModel::getVOLTViewStr({}), QString());
    QCOMPARE(DataModel::getCAPViewStr({}), QString());
}

void TestModelCells::dateTimeAsLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDateTime>("dateTime");
    // Three locales, one with Arabic digits, crossed with seven times give 21 rows; years of three
    // and five digits and an invalid QDateTime probe the edges of the pattern.
    const QList<QPair<const char*, QLocale>> locales{
        {"English", QLocale(QLocale::English, QLocale::AnyCountry)},
        {"Chinese", QLocale(QLocale::Chinese, QLocale::China)},
        {"Arabic digits", QLocale(QLocale::Arabic, QLocale::Egypt)}};
    const QList<QPair<const char*, QDateTime>> times{
        {"afternoon", QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7, 999))},
        {"midnight", QDateTime(QDate(2026, 12, 31), QTime(0, 0))},
        {"last second of a day", QDateTime(QDate(1999, 1, 1), QTime(23, 59, 59, 500))},
        {"UTC", QDateTime(QDate(2030, 6, 15), QTime(9, 8, 7), Qt::UTC)},
        {"three-digit year", QDateTime(QDate(999, 5, 6), QTime(1, 2, 3))},
        {"five-digit year", QDateTime(QDate(12345, 5, 6), QTime(1, 2, 3))},
        {"invalid", QDateTime()}};
    for (const auto& locale : locales) {
        for (const auto& time : times)
            QTest::addRow("%s, %s", locale.first, time.first) << locale.second << time.second;
    }
}

// The Date/Time column reads as the default locale writes the pattern.
void TestModelCells::dateTimeAsLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QDateTime, dateTime);
    // A default-constructed QLocale is a copy of the current default, kept for restoring.
    const QLocale previous;
    QLocale::setDefault(locale);
    const QString expected = QLocale().toString(dateTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString shown = CellText::dateTime(dateTime);
    // The default is restored before QCOMPARE, which returns on failure and would otherwise leave
    // the changed locale to the tests after it.
    QLocale::setDefault(previous);
    QCOMPARE(shown, expected);
}

QTEST_GUILESS_MAIN(TestModelCells)
#include "tst_modelcells.moc"
