/*
 * Checks the formatting helpers and defaults of the instrument records. It covers time text from
 * TimeBox::convertString, the value text of ValueBox and ValueBoxInt, the replacement of
 * non-finite values, the mode names, and the default state of a PI record. Data rows give worked
 * cases, while timeTextOfEveryTime compares all 65536 possible times with a format built
 * independently in the test.
 */
#include "instrument/DMMData.h"

#include <QTest>

#include <limits>

class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void timeText_data();
    void timeText();
    void timeTextOfEveryTime();
    void valueBoxText_data();
    void valueBoxText();
    void nonFiniteValueIsReplacedInTheBox();
    void modeNames();
    void recordDefaults();
};

void TestRecords::timeText_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<QString>("text");
    // The high byte gives the minutes and the low byte the seconds, each in at least two
    // zero-padded digits. So 0x0105 gives "01:05" and 0xFFFF gives "255:255".
    QTest::newRow("1 min 5 s") << 0x0105 << "01:05";
    QTest::newRow("zero") << 0 << "00:00";
    QTest::newRow("width two is a minimum") << 0xFF00 << "255:00";
    QTest::newRow("largest") << 0xFFFF << "255:255";
}

void TestRecords::timeText()
{
    QFETCH(int, time);
    QFETCH(QString, text);
    QCOMPARE(TimeBox::convertString(static_cast<unsigned short>(time)), text);
}

// Every time a record can hold, as the general formatting writes it.
void TestRecords::timeTextOfEveryTime()
{
    const QChar zero(QLatin1Char('0'));
    // This covers every value an unsigned short can hold, from 0 to 0xFFFF.
    for (int time = 0; time <= 0xFFFF; ++time) {
        const QString expected =
            QStringLiteral("%1:%2").arg(time >> 8, 2, 10, zero).arg(time & 0xFF, 2, 10, zero);
        // The failure message names the time in four hex digits and the text it produced, stopping
        // at the first mismatch.
        if (TimeBox::convertString(static_cast<unsigned short>(time)) != expected)
            QFAIL(qPrintable(
                QStringLiteral("0x%1 gives %2").arg(time, 4, 16, zero).arg(TimeBox::convertString(time))));
    }
}

void TestRecords::valueBoxText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("shown");
    // toString joins the text and the unit with one blank; the value plays no part in the text.
    QTest::newRow("number and unit") << " 9.99" << 9.99 << "MΩ"
                                     << " 9.99 MΩ";
    // "OL" is shown although the value is 12.5, so the stored text wins over the number.
    QTest::newRow("replacement word keeps the unit") << "OL" << 12.5 << "Ω"
                                                     << "OL Ω";
    QTest::newRow("no unit leaves a trailing blank") << "1.25" << 1.25 << ""
                                                     << "1.25 ";
    QTest::newRow("micro farad") << "0.47" << 0.47 << "μF"
                                 << "0.47 μF";
}

void TestRecords::valueBoxText()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(QString, shown);
    ValueBox box{text, value, unit};
    QCOMPARE(box.toString(), shown);
    QCOMPARE(box.text, text);

    // ValueBoxInt with a value of 7 gives the same string, which confirms that only text and unit
    // decide it.
    ValueBoxInt whole{text, 7, unit};
    QCOMPARE(whole.toString(), shown);
}

void TestRecords::nonFiniteValueIsReplacedInTheBox()
{
    // NaN and both infinities are each replaced the same way.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        ValueBox box{QStringLiteral("nan"), bad, QStringLiteral("GΩ")};
        QCOMPARE(box.toString(), QStringLiteral("- GΩ"));
        // After construction and one toString, the value is 0.0 and the text is "-". The second
        // toString shows that the replacement stays stable.
        QCOMPARE(box.value, 0.0);
        QCOMPARE(box.text, QStringLiteral("-"));
        QCOMPARE(box.toString(), QStringLiteral("- GΩ"));
    }
}

void TestRecords::modeNames()
{
    // These are the names of modes 0 through 7, in order. Modes 8 and -1 give empty strings.
    const QStringList expected{"IR", "Time", "PI", "DAR", "COMP", "CAP", "VOLT", "RES"};
    for (int mode = 0; mode < DMMData::ModeCount; ++mode)
        QCOMPARE(DMMData::modeName(mode), expected[mode]);
    QCOMPARE(DMMData::modeName(8), QString());
    QCOMPARE(DMMData::modeName(-1), QString());

    const QMetaObject& meta = DMMData::staticMetaObject;
    // A non-negative index means DataMode is registered with the meta-object system.
    QVERIFY(meta.indexOfEnumerator("DataMode") >= 0);
}

void TestRecords::recordDefaults()
{
    QSharedPointer<DMMData> record(new DMMDataPI);
    // The static_cast holds because the record was created as a DMMDataPI.
    auto* pi = static_cast<DMMDataPI*>(record.data());
    QVERIFY(pi->dateTime.isNull());
    QVERIFY(!pi->testing);
    QVERIFY(pi->res.text.isEmpty() && pi->res2.unit.isEmpty() && pi->ratio.value == 0.0);
    QCOMPARE(pi->timeSet2, quint16(0));
    QVERIFY(!pi->resGreater && !pi->res2Greater);
    // The record has no parent, so only the shared pointer governs its lifetime here.
    QVERIFY(record->parent() == nullptr);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
