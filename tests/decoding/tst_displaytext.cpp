// The decoders' own text formatter must give exactly the text of QString::arg, which it stands in for.
#include "instrument/DisplayText.h"
#include "instrument/RecordDecoder.h"

#include <QRandomGenerator>
#include <QTest>

#include <cstring>
#include <limits>

namespace {

// Reference text that DisplayText::fixed is held to: QString::arg in 'f' format with the given
// decimals, padded with blanks to the field width. A negative width pads on the right, so the text
// is left-aligned. A text longer than the width is never cut.
QString qtFixed(double value, int width, int precision)
{
    return QStringLiteral("%1").arg(value, width, 'f', precision, QLatin1Char(' '));
}

} // namespace

class TestDisplayText : public QObject
{
    Q_OBJECT
private slots:
    void fixedAsQt_data();
    void fixedAsQt();
    void fixedOverEveryHundredth();
    void fixedOverRandomReadings();
    void repeatedTextsAreShared();
    void wholeAsQt_data();
    void wholeAsQt();
};

// Rows sit where the text changes length: at 9.99, 10, 99.9 and 100, and where the value is wider
// than the width. Other rows check the sign of zero, magnitudes past 32 bits and past 2^53 where
// integer digit-making would no longer suffice, doubles that are not exact decimals, and NaN and
// the infinities. Each row expects whatever text QString::arg gives.
void TestDisplayText::fixedAsQt_data()
{
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("precision");
    QTest::newRow("zero") << 0.0 << 3 << 0;
    QTest::newRow("negative zero") << -0.0 << 4 << 2;
    QTest::newRow("below ten") << 9.99 << 4 << 2;
    QTest::newRow("ten") << 10.0 << 4 << 1;
    QTest::newRow("below a hundred") << 99.9 << 4 << 1;
    QTest::newRow("a hundred") << 100.0 << 3 << 0;
    QTest::newRow("wider than the width") << 1234.0 << 3 << 0;
    QTest::newRow("hundredths of nothing") << 0.0 << 4 << 2;
    QTest::newRow("one hundredth") << 0.01 << 4 << 2;
    QTest::newRow("negative") << -3.45 << 4 << 2;
    QTest::newRow("negative, blank before the sign") << -0.05 << 6 << 2;
    QTest::newRow("large negative") << -21474836.47 << 4 << 2;
    QTest::newRow("32-bit limit") << 2147483647.0 << 3 << 0;
    QTest::newRow("beyond 32 bits, not truncated") << 3e9 << 3 << 0;
    QTest::newRow("beyond 2^53") << 1e20 << 3 << 0;
    // Widening from float keeps the float's binary error, so this value is not exactly 1234.5678.
    // It is shown here with no decimals.
    QTest::newRow("float reading") << double(1234.5678f) << 3 << 0;
    QTest::newRow("not whole hundredths") << 0.1 + 0.2 << 4 << 2;
    QTest::newRow("tiny") << 1e-300 << 4 << 2;
    QTest::newRow("rounding boundary, not truncated") << 2.675 << 4 << 2;
    QTest::newRow("six decimals") << 0.000001 << 1 << 6;
    QTest::newRow("left-aligned width") << 1.5 << -8 << 1;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 4 << 2;
    QTest::newRow("infinity") << inf << 4 << 2;
    QTest::newRow("minus infinity") << -inf << 3 << 0;
}

void TestDisplayText::fixedAsQt()
{
    QFETCH(double, value);
    QFETCH(int, width);
    QFETCH(int, precision);
    QCOMPARE(DisplayText::fixed(value, width, precision), qtFixed(value, width, precision));
}

// Every hundredth a reading below ten can show, both signs, at each rule's width.
void TestDisplayText::fixedOverEveryHundredth()
{
    // units runs over -120000..120000 in hundredths, that is -1200.00 to 1200.00, which is 240001
    // values. Each is tried at 0, 1 and 2 decimals. The value first goes through
    // RecordDecoder::getCutValue with that precision, so the formatter sees cut values and not the
    // raw quotients such as 12345 / 100.0.
    for (int units = -120000; units <= 120000; ++units) {
        for (int precision = 0; precision <= 2; ++precision) {
            const double value = RecordDecoder::getCutValue(units / 100.0, precision);
            // Three characters with no decimals, four with one or two.
            const int width = precision == 0 ? 3 : 4;
            // The value is printed with 17 significant digits so the exact double that failed can
            // be rebuilt. QFAIL stops the test at the first mismatch.
            if (DisplayText::fixed(value, width, precision) != qtFixed(value, width, precision))
                QFAIL(qPrintable(
                    QStringLiteral("%1 with %2 decimals: %3 instead of %4")
                        .arg(value, 0, 'g', 17)
                        .arg(precision)
                        .arg(DisplayText::fixed(value, width, precision), qtFixed(value, width, precision))));
        }
    }
}

// Random single-precision readings through the display rule, as the decoders apply it.
void TestDisplayText::fixedOverRandomReadings()
{
    // The fixed seed gives the same 300000 readings on every run, so a failure can be reproduced.
    QRandomGenerator random(17);
    for (int i = 0; i < 300000; ++i) {
        const quint32 bits = random.generate();
        float reading;
        // Every 32-bit pattern becomes a float, so subnormals, NaNs and infinities are covered as
        // well. memcpy reinterprets the bits without breaking C++ aliasing rules.
        std::memcpy(&reading, &bits, sizeof reading);
        int width = 0;
        int precision = 0;
        // width and precision are output parameters filled from the reading. The same pair then
        // drives both the cut and the formatting.
        RecordDecoder::getDoubleParam(reading, width, precision);
        const double value = RecordDecoder::getCutValue(reading, precision);
        if (DisplayText::fixed(value, width, precision) != qtFixed(value, width, precision))
            QFAIL(qPrintable(
                QStringLiteral("reading %1: %2 instead of %3")
                    .arg(double(reading), 0, 'g', 17)
                    .arg(DisplayText::fixed(value, width, precision), qtFixed(value, width, precision))));
    }
}

// A repeated text costs no new allocation: records of a steady stream share their texts.
void TestDisplayText::repeatedTextsAreShared()
{
    // Equal constData pointers mean the second call handed back the first call's buffer instead of
    // building a new string.
    const QString first = DisplayText::fixed(5.25, 4, 2);
    const QString again = DisplayText::fixed(5.25, 4, 2);
    QCOMPARE(again, QStringLiteral("5.25"));
    QCOMPARE(again.constData(), first.constData());
    // At width 6 the text is " 5.25", so it must be a distinct buffer.
    QVERIFY(DisplayText::fixed(5.25, 6, 2).constData() != first.constData()); // another width, another text
    QCOMPARE(DisplayText::whole(500).constData(), DisplayText::whole(500).constData());
}

void TestDisplayText::wholeAsQt_data()
{
    // Rows include 32-bit int minimum and maximum. The minimum's digits cannot be found by
    // negating it as an int.
    QTest::addColumn<int>("value");
    for (int value : {0, 1, -1, 9, 10, 498, 500, -32768, 32767, std::numeric_limits<int>::min(),
                      std::numeric_limits<int>::max()})
        QTest::addRow("%d", value) << value;
}

void TestDisplayText::wholeAsQt()
{
    QFETCH(int, value);
    QCOMPARE(DisplayText::whole(value), QString::number(value));
    // The second call is answered from the stored text, and it must still equal QString::number.
    QCOMPARE(DisplayText::whole(value), QString::number(value)); // kept, still the same
}

QTEST_GUILESS_MAIN(TestDisplayText)
#include "tst_displaytext.moc"
