/*
 * Tests RecordDecoder on live and stored frames. Each layout row builds a frame with a support
 * builder and compares the decoded record through verifyRecord, field by field, as "text|unit"
 * strings or as ".value" numbers. The rows cover each layout's fields and the rule that turns a
 * float into display text, with its width and precision helpers. They also cover the unit tables
 * and show that frames that are too short, or whose mode byte is unknown, give a null record. Kind
 * picks the decoder and the frame type byte, so one row can serve either kind.
 */
#include "RecordFields.h"
#include "instrument/InstrumentConstants.h"
#include "instrument/RecordDecoder.h"
#include "support/LiveFrames.h"
#include "support/StoredFrames.h"

#include <QTest>

#include <cmath>
#include <limits>

using recordfields::verifyRecord;

namespace {

// Live and stored frames share the frame format and the rules of dropping; only their layouts differ.
enum class Kind { Live, Stored };

} // namespace

// Lets Kind be a QTest data column.
Q_DECLARE_METATYPE(Kind)

namespace {

QSharedPointer<DMMData> decode(Kind kind, const QByteArray& frame)
{
    return kind == Kind::Live ? RecordDecoder::decodeLive(frame) : RecordDecoder::decodeStored(frame);
}

quint8 frameType(Kind kind)
{
    return kind == Kind::Live ? instrument::FrameTypeLive : instrument::FrameTypeStored;
}

// Names the row "live: <name>" and fills the kind column first, so the caller streams the
// remaining columns onto the returned row.
QTestData& liveRow(const char* name)
{
    return QTest::addRow("live: %s", name) << Kind::Live;
}

QTestData& storedRow(const char* name)
{
    return QTest::addRow("stored: %s", name) << Kind::Stored;
}

} // namespace

class TestDecoding : public QObject
{
    Q_OBJECT
private slots:
    void layoutIR_data();
    // Every layout test runs the same checkRow over its own _data rows.
    void layoutIR() { checkRow(); }
    void layoutTime_data();
    void layoutTime() { checkRow(); }
    void layoutPIDAR_data();
    void layoutPIDAR() { checkRow(); }
    void layoutCOMP_data();
    void layoutCOMP() { checkRow(); }
    void layoutCAP_data();
    void layoutCAP() { checkRow(); }
    void layoutVOLT_data();
    void layoutVOLT() { checkRow(); }
    void layoutRES_data();
    void layoutRES() { checkRow(); }

    void displayRule_data();
    void displayRule();
    void nonFiniteReadingRendersAsDash_data();
    void nonFiniteReadingRendersAsDash();
    void displayParameters_data();
    void displayParameters();
    void unitTables_data();
    void unitTables();

    void shortFramesAreDropped_data();
    void shortFramesAreDropped();
    void unknownModeIsDropped_data();
    void unknownModeIsDropped();

private:
    static void addColumns();
    static void checkRow();
};

// The shared three columns for every layout row: kind, the complete frame and the expected fields.
void TestDecoding::addColumns()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<Fields>("fields");
}

void TestDecoding::checkRow()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, frame);
    QFETCH(Fields, fields);
    // The current time taken before decoding goes to verifyRecord together with the record.
    const QDateTime before = QDateTime::currentDateTime();
    // Byte 5 is the first payload byte, the mode byte: the payload follows five leading bytes and
    // precedes two checksum bytes.
    verifyRecord(decode(kind, frame), quint8(frame.at(5)), fields, before);
}

void TestDecoding::layoutIR_data()
{
    addColumns();
    // Readings are truncated, not rounded: 9.999 shows as "9.99" and 1234.5 as "1234", and zero is
    // padded to width three as "  0"; unit code 1 gives uA and GΩ.
    liveRow("every field") << liveIR(9.999f, 1, 1234.5f, 1, 1, 1, 0.0f, 99.99f)
                           << Fields{
                                  {"current", "9.99|uA"}, {"current.value", "9.99"}, {"vSet", "500|V"},
                                  {"vSet.value", "500"},  {"vOut", "498|V"},         {"res", "1234|GΩ"},
                                  {"res.value", "1234"},  {"testing", "true"},       {"resGreater", "true"},
                                  {"dar", "  0|"},        {"dar.value", "0"},        {"pi", "99.9|"},
                                  {"pi.value", "99.9"},   {"time", "01:05"}};
    // Rows after "every field" list only the fields they vary: unit code 0 gives nA for current
    // and MΩ for resistance.
    liveRow("unit code 0") << liveIR(1.5f, 0, 10.0f, 0, 1, 0)
                           << Fields{{"current", "1.50|nA"},
                                     {"res", "10.0|MΩ"},
                                     {"dar", "1.50|"},
                                     {"pi", "2.25|"}};
    liveRow("unit code 2") << liveIR(1.5f, 2, 100.0f, 2, 1, 0)
                           << Fields{{"current", "1.50|mA"}, {"res", "100|TΩ"}};
    // Unit code 3 leaves the unit empty, and 0.005 shows as "0.00" with value 0, so the value
    // follows the truncated text.
    liveRow("unit code 3 is no unit") << liveIR(1.5f, 3, 0.005f, 3, 1, 0)
                                      << Fields{{"current", "1.50|"}, {"res", "0.00|"}, {"res.value", "0"}};
    // A testing byte of 2 counts as true, while a resGreater byte of 2 counts as false.
    liveRow("testing is any non-zero byte, resGreater only 1")
        << liveIR(1.5f, 0, 1.5f, 0, 2, 2) << Fields{{"testing", "true"}, {"resGreater", "false"}};
    liveRow("flags clear") << liveIR(1.5f, 0, 1.5f, 0, 0, 0)
                           << Fields{{"testing", "false"}, {"resGreater", "false"}};

    // In the stored layout, resistance unit code 2 gives TΩ.
    storedRow("every field") << storedIR(9.999f, 1, 1234.5f, 2, 1, 0.0f, 99.99f)
                             << Fields{{"current", "9.99|uA"},
                                       {"current.value", "9.99"},
                                       {"vSet", "500|V"},
                                       {"vOut", "498|V"},
                                       {"res", "1234|TΩ"},
                                       {"resGreater", "true"},
                                       {"dar", "  0|"},
                                       {"pi", "99.9|"},
                                       {"pi.value", "99.9"},
                                       {"time", "03:07"},
                                       // Stored frames carry no testing flag outside RES.
                                       {"testing", "false"}};
    // 0.005 becomes "0.00", 100 becomes "100" and -3.456 becomes "-3.45"; a resGreater byte of 2
    // is false.
    storedRow("unit code 0, greater only 1") << storedIR(0.005f, 0, 10.0f, 0, 2, 100.0f, -3.456f)
                                             << Fields{{"current", "0.00|nA"},
                                                       {"res", "10.0|MΩ"},
                                                       {"resGreater", "false"},
                                                       {"dar", "100|"},
                                                       {"pi", "-3.45|"}};
    storedRow("unit code 3 is no unit")
        << storedIR(1.5f, 3, 1.5f, 3, 0, 1.5f, 1.5f) << Fields{{"current", "1.50|"}, {"res", "1.50|"}};
}

void TestDecoding::layoutTime_data()
{
    addColumns();
    // Fields that the time layout lacks keep their defaults: time "00:00", and dar and pi with
    // empty text and unit.
    liveRow("every field") << liveTime(-3.456f, 0, 99.99f, 2, 1, 1)
                           << Fields{{"current", "-3.45|nA"},
                                     {"current.value", "-3.45"},
                                     {"vSet", "1000|V"},
                                     {"vOut", "1002|V"},
                                     {"res", "99.9|TΩ"},
                                     {"testTime", "02:30"},
                                     {"testing", "true"},
                                     {"resGreater", "true"},
                                     {"timeSet", "10:00"},
                                     // Not in this layout: defaults.
                                     {"time", "00:00"},
                                     {"dar", "|"},
                                     {"pi", "|"}};
    // Zero with unit code 3 renders as "  0" followed by an empty unit.
    liveRow("unit codes 1 and 3") << liveTime(10.0f, 1, 0.0f, 3, 0, 0)
                                  << Fields{{"current", "10.0|uA"},
                                            {"res", "  0|"},
                                            {"testing", "false"},
                                            {"resGreater", "false"}};

    storedRow("every field") << storedTime(10.0f, 2, 0.0f, 1, 1)
                             << Fields{{"current", "10.0|mA"}, {"vSet", "1000|V"},    {"vOut", "1002|V"},
                                       {"res", "  0|GΩ"},      {"testTime", "02:30"}, {"resGreater", "true"},
                                       {"timeSet", "00:00"},   {"time", "00:00"},     {"testing", "false"}};
    // Only a resGreater byte of 1 counts as true; 3 does not.
    storedRow("greater only 1") << storedTime(1.5f, 0, 1.5f, 0, 3) << Fields{{"resGreater", "false"}};
}

void TestDecoding::layoutPIDAR_data()
{
    addColumns();
    // The first builder argument is the mode byte, 2 for PI and 3 for DAR, and both decode with
    // one layout that adds res2, ratio and timeSet2.
    liveRow("PI every field") << livePIDAR(2, 1234.5f, 10.0f, 2, 1.5f, 1, 1, 1)
                              << Fields{
                                     {"current", "0.50|nA"}, {"vSet", "2500|V"},    {"vOut", "2499|V"},
                                     {"res", "1234|GΩ"},     {"res2", "10.0|TΩ"},   {"ratio", "1.50|"},
                                     {"testTime", "09:59"},  {"testing", "true"},   {"resGreater", "true"},
                                     {"timeSet", "01:00"},   {"timeSet2", "10:00"}, {"res2Greater", "true"},
                                     {"time", "00:00"},      {"dar", "|"},          {"pi", "|"}};
    liveRow("DAR shares the layout") << livePIDAR(3, 100.0f, 99.99f, 0, -3.456f, 0, 0, 0)
                                     << Fields{{"res", "100|GΩ"},       {"res2", "99.9|MΩ"},
                                               {"ratio", "-3.45|"},     {"testing", "false"},
                                               {"resGreater", "false"}, {"res2Greater", "false"}};
    // Resistance unit code 3 leaves res2 without a unit; the greater flags count only byte 1,
    // while testing counts any non-zero byte such as 5.
    liveRow("res2 unit code 3, greater flags only 1")
        << livePIDAR(2, 0.0f, 9.999f, 3, 0.0f, 5, 2, 2)
        << Fields{{"res2", "9.99|"}, {"testing", "true"}, {"resGreater", "false"}, {"res2Greater", "false"}};
    // Unlike a live frame, resGreater comes before res, which starts at byte 16.

    storedRow("PI every field") << storedPIDAR(2, 1234.5f, 0, 10.0f, 2, 1.5f, 1, 1)
                                << Fields{
                                       {"current", "0.50|uA"}, {"vSet", "2500|V"},    {"vOut", "2499|V"},
                                       {"resGreater", "true"}, {"res", "1234|MΩ"},    {"res2", "10.0|TΩ"},
                                       {"ratio", "1.50|"},     {"testTime", "09:59"}, {"res2Greater", "true"},
                                       {"timeSet", "00:00"},   {"timeSet2", "00:00"}, {"testing", "false"}};
    // 99.99 becomes "99.9", and a ratio of 0 becomes "  0".
    storedRow("DAR shares the layout") << storedPIDAR(3, 99.99f, 1, 9.999f, 3, 0.0f, 0, 2)
                                       << Fields{{"res", "99.9|GΩ"},
                                                 {"res2", "9.99|"},
                                                 {"ratio", "  0|"},
                                                 {"resGreater", "false"},
                                                 {"res2Greater", "false"}};
}

void TestDecoding::layoutCOMP_data()
{
    addColumns();
    // resComp is an integer shown as received with a unit from its code; vOut is signed, as "-3"
    // shows; result is the raw byte.
    liveRow("pass") << liveCOMP(500, 0, 1234.5f, 1, 2, 1, 1)
                    << Fields{{"current", "12.5|mA"}, {"vSet", "250|V"},     {"vOut", "-3|V"},
                              {"vOut.value", "-3"},   {"resComp", "500|MΩ"}, {"resComp.value", "500"},
                              {"res", "1234|GΩ"},     {"result", "2"},       {"testing", "true"},
                              {"resGreater", "true"}, {"time", "00:00"}};
    liveRow("no verdict") << liveCOMP(-7, 2, 0.005f, 2, 0, 0, 0)
                          << Fields{{"resComp", "-7|TΩ"},
                                    {"res", "0.00|TΩ"},
                                    {"result", "0"},
                                    {"testing", "false"},
                                    {"resGreater", "false"}};
    // INT_MAX is shown in full; the result byte 7 passes through unchanged.
    liveRow("fail byte as received, unit code 3")
        << liveCOMP(2147483647, 3, 10.0f, 3, 7, 9, 3)
        << Fields{{"resComp", "2147483647|"}, {"res", "10.0|"}, {"result", "7"}, {"resGreater", "false"}};

    storedRow("pass") << storedCOMP(500, 1, 100.0f, 0, 2, 1)
                      << Fields{{"current", "12.5|mA"}, {"vSet", "250|V"},   {"vOut", "248|V"},
                                {"resComp", "500|GΩ"},  {"res", "100|MΩ"},   {"result", "2"},
                                {"resGreater", "true"}, {"testing", "false"}};
    // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int,
    // so negating it would give a wider type.
    storedRow("fail byte as received")
        << storedCOMP(-2147483647 - 1, 3, 1.5f, 2, 1, 0)
        << Fields{{"resComp", "-2147483648|"}, {"res", "1.50|TΩ"}, {"result", "1"}, {"resGreater", "false"}};
}

void TestDecoding::layoutCAP_data()
{
    addColumns();
    // Status byte 1 replaces the text with "LO" and keeps the value, 2 sets capGreater and keeps
    // the number, and any other byte sets neither flag.
    liveRow("in range") << liveCAP(0.005f, 1000, 1, 0)
                        << Fields{{"cap", "0.00|μF"},  {"cap.value", "0"},      {"vSet", "1000|V"},
                                  {"testing", "true"}, {"capGreater", "false"}, {"low", "false"}};
    liveRow("over keeps the number") << liveCAP(99.99f, 500, 0, 2)
                                     << Fields{{"cap", "99.9|μF"},
                                               {"testing", "false"},
                                               {"capGreater", "true"},
                                               {"low", "false"}};
    liveRow("low replaces the text") << liveCAP(0.5f, 500, 1, 1)
                                     << Fields{{"cap", "LO|μF"},
                                               {"cap.value", "0.5"},
                                               {"capGreater", "false"},
                                               {"low", "true"}};
    liveRow("other status byte") << liveCAP(0.5f, 500, 1, 3)
                                 << Fields{{"cap", "0.50|μF"}, {"capGreater", "false"}, {"low", "false"}};

    // The stored builder takes the set voltage before the capacitance, matching that layout's byte
    // order.
    storedRow("set voltage first, then capacitance") << storedCAP(1000, 1.5f, 0)
                                                     << Fields{{"vSet", "1000|V"},
                                                               {"cap", "1.50|μF"},
                                                               {"capGreater", "false"},
                                                               {"low", "false"},
                                                               {"testing", "false"}};
    storedRow("over") << storedCAP(500, 1234.5f, 2)
                      << Fields{{"cap", "1234|μF"}, {"capGreater", "true"}, {"low", "false"}};
    storedRow("low") << storedCAP(500, 0.5f, 1)
                     << Fields{
                            {"cap", "LO|μF"}, {"cap.value", "0.5"}, {"capGreater", "false"}, {"low", "true"}};
}

void TestDecoding::layoutVOLT_data()
{
    addColumns();
    // DC with a non-zero sign byte prefixes a minus; negative shows the raw sign byte; status 1
    // gives "LO" and 2 gives "OL", and in both cases the value keeps the signed number.
    liveRow("DC negative") << liveVOLT(12, 1, 1, 0)
                           << Fields{{"volt", "-12|V"},  {"volt.value", "-12"}, {"acdc", "DC"},
                                     {"negative", "1"},  {"low", "false"},      {"over", "false"},
                                     {"testing", "true"}};
    liveRow("AC ignores the sign byte") << liveVOLT(12, 0, 1, 0)
                                        << Fields{{"volt", "12|V"},
                                                  {"volt.value", "12"},
                                                  {"acdc", "AC"},
                                                  {"negative", "1"},
                                                  {"testing", "true"}};
    liveRow("DC positive, any non-zero byte is DC")
        << liveVOLT(1000, 7, 0, 0) << Fields{{"volt", "1000|V"}, {"acdc", "DC"}, {"negative", "0"}};
    // The raw sign byte 0x80 is shown as "128", and being non-zero it still makes the DC reading
    // negative.
    liveRow("sign byte as received") << liveVOLT(230, 1, 0x80, 0)
                                     << Fields{{"volt", "-230|V"}, {"negative", "128"}};
    // With the sign byte 0, the most negative 16-bit number is shown as given.
    liveRow("largest magnitude") << liveVOLT(-32768, 0, 0, 0) << Fields{{"volt", "-32768|V"}};
    liveRow("low") << liveVOLT(3, 0, 0, 1)
                   << Fields{{"volt", "LO|V"}, {"volt.value", "3"}, {"low", "true"}, {"over", "false"}};
    // "OL" replaces the text "-12" while the value stays -12.
    liveRow("over replaces the signed text") << liveVOLT(12, 1, 1, 2)
                                             << Fields{{"volt", "OL|V"},
                                                       {"volt.value", "-12"},
                                                       {"low", "false"},
                                                       {"over", "true"},
                                                       {"testing", "true"}};

    // The stored VOLT layout carries no testing flag, so testing is false.
    storedRow("DC negative, not testing") << storedVOLT(12, 1, 1, 0)
                                          << Fields{{"volt", "-12|V"},
                                                    {"volt.value", "-12"},
                                                    {"acdc", "DC"},
                                                    {"negative", "1"},
                                                    {"testing", "false"}};
    storedRow("AC") << storedVOLT(12, 0, 1, 0) << Fields{{"volt", "12|V"}, {"acdc", "AC"}};
    storedRow("low") << storedVOLT(5, 0, 0, 1)
                     << Fields{{"volt", "LO|V"}, {"low", "true"}, {"over", "false"}};
    storedRow("over") << storedVOLT(5, 1, 1, 2)
                      << Fields{{"volt", "OL|V"}, {"volt.value", "-5"}, {"low", "false"}, {"over", "true"}};
}

void TestDecoding::layoutRES_data()
{
    addColumns();
    // Status 0 shows the number, 1 shows "----", 2 shows "OL", 3 shows "LO", and any other status
    // keeps the number; the value and the Ω unit are kept in each case.
    liveRow("number") << liveRES(1234.5f, 1, 1, 0)
                      << Fields{{"res", "1234|Ω"}, {"resGreater", "true"}, {"testing", "true"}};
    liveRow("dashes") << liveRES(9.999f, 0, 0, 1)
                      << Fields{{"res", "----|Ω"}, {"res.value", "9.99"}, {"testing", "false"}};
    liveRow("OL keeps value and unit")
        << liveRES(10.0f, 0, 1, 2) << Fields{{"res", "OL|Ω"}, {"res.value", "10"}};
    liveRow("LO") << liveRES(0.0f, 0, 1, 3) << Fields{{"res", "LO|Ω"}};
    liveRow("other status keeps the number") << liveRES(0.0f, 0, 1, 4) << Fields{{"res", "  0|Ω"}};
    liveRow("flags only 1") << liveRES(1.5f, 2, 2, 0)
                            << Fields{{"resGreater", "false"}, {"testing", "false"}};

    storedRow("testing from byte 11")
        << storedRES(-3.456f, 1, 1, 0)
        << Fields{{"res", "-3.45|Ω"}, {"resGreater", "true"}, {"testing", "true"}};
    // Only a testing or resGreater byte of 1 counts as true.
    storedRow("testing only 1") << storedRES(1.5f, 2, 2, 0)
                                << Fields{{"resGreater", "false"}, {"testing", "false"}};
    storedRow("dashes") << storedRES(1.5f, 0, 0, 1) << Fields{{"res", "----|Ω"}};
    storedRow("OL") << storedRES(1.5f, 0, 0, 2) << Fields{{"res", "OL|Ω"}, {"res.value", "1.5"}};
    storedRow("LO") << storedRES(1.5f, 0, 0, 3) << Fields{{"res", "LO|Ω"}};
}

void TestDecoding::displayRule_data()
{
    // Each row pairs a float with the text and numeric value decoded through a live RES frame.
    QTest::addColumn<float>("reading");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Zero and negative zero give width three with no decimals, so "  0".
    QTest::newRow("0") << 0.0f << "  0" << 0.0;
    QTest::newRow("negative zero") << -0.0f << "  0" << 0.0;
    QTest::newRow("0.005") << 0.005f << "0.00" << 0.0;
    QTest::newRow("0.5") << 0.5f << "0.50" << 0.5;
    // Below 10 two decimals are kept and 10 to below 100 keeps one, both by truncation, so 9.999
    // gives "9.99" and 99.99 gives "99.9"; from 100 on no decimals are kept.
    QTest::newRow("9.999") << 9.999f << "9.99" << 9.99;
    QTest::newRow("10") << 10.0f << "10.0" << 10.0;
    QTest::newRow("99.99") << 99.99f << "99.9" << 99.9;
    QTest::newRow("100") << 100.0f << "100" << 100.0;
    QTest::newRow("1234.5") << 1234.5f << "1234" << 1234.0;
    QTest::newRow("-3.456") << -3.456f << "-3.45" << -3.45;
    // -0.001 truncates to zero and loses its sign: "0.00".
    QTest::newRow("small negative truncates to zero") << -0.001f << "0.00" << 0.0;
    // Negative numbers always keep two decimals, as displayParameters shows for -1000, so -250
    // gives "-250.00".
    QTest::newRow("negative below -10 keeps two decimals") << -250.0f << "-250.00" << -250.0;
    QTest::newRow("largest truncatable, no decimals") << 2e9f << "2000000000" << 2e9;
    // Truncation keeps numbers beyond 32 bits intact: 5e9 stays 5000000000 instead of wrapping.
    QTest::newRow("beyond 32 bits keeps its own value") << 5e9f << "5000000000" << 5e9;
    QTest::newRow("negative beyond 32 bits once scaled") << -3e7f << "-30000000.00" << -3e7;
}

void TestDecoding::displayRule()
{
    QFETCH(float, reading);
    QFETCH(QString, text);
    QFETCH(double, value);
    // Status 0 in a live RES frame takes the number path, so the frame tests only the shared
    // display rule.
    const QSharedPointer<DMMData> record = RecordDecoder::decodeLive(liveRES(reading, 0, 1, 0));
    QVERIFY(record);
    const auto& res = static_cast<const DMMDataRES&>(*record).res;
    QCOMPARE(res.text, text);
    QCOMPARE(res.value, value);
    QCOMPARE(res.unit, QStringLiteral("Ω"));
}

void TestDecoding::nonFiniteReadingRendersAsDash_data()
{
    QTest::addColumn<float>("reading");
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<float>::infinity();
}

void TestDecoding::nonFiniteReadingRendersAsDash()
{
    QFETCH(float, reading);
    // NaN and both infinities in a CAP frame keep their non-finite value, and the text becomes a
    // single dash.
    const QSharedPointer<DMMData> record = RecordDecoder::decodeLive(liveCAP(reading, 500, 1, 0));
    QVERIFY(record);
    ValueBox cap = static_cast<const DMMDataCAP&>(*record).cap;
    QVERIFY(!std::isfinite(cap.value));
    QCOMPARE(cap.text, QStringLiteral("-"));
    // toString joins text and unit with one space.
    QCOMPARE(cap.toString(), QStringLiteral("- μF"));
    // The unit is the Greek small mu, U+03BC, followed by F.
    QCOMPARE(cap.unit, QString(QChar(0x03BC)) + QLatin1Char('F'));
}

void TestDecoding::displayParameters_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("precision");
    // Width and precision by range: 0 gives 3 and 0; values below 10, including every negative,
    // give 4 and 2; 10 to below 100 give 4 and 1; 100 and above give 3 and 0.
    QTest::newRow("zero") << 0.0 << 3 << 0;
    QTest::newRow("just above zero") << 1e-9 << 4 << 2;
    QTest::newRow("just below 10") << 9.999999 << 4 << 2;
    QTest::newRow("10") << 10.0 << 4 << 1;
    QTest::newRow("just below 100") << 99.999999 << 4 << 1;
    QTest::newRow("100") << 100.0 << 3 << 0;
    QTest::newRow("large negative counts as below 10") << -1000.0 << 4 << 2;
}

void TestDecoding::displayParameters()
{
    QFETCH(double, v);
    QFETCH(int, width);
    QFETCH(int, precision);
    // Starting at -1 makes a value that getDoubleParam leaves unset fail the comparison.
    int w = -1;
    int p = -1;
    RecordDecoder::getDoubleParam(v, w, p);
    QCOMPARE(w, width);
    QCOMPARE(p, precision);
    // The separate getters must agree with the combined call.
    QCOMPARE(RecordDecoder::getfieldWidth(v), width);
    QCOMPARE(RecordDecoder::getPrecision(v), precision);
}

void TestDecoding::unitTables_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("resistance");
    // Codes 0 to 2 map to nA/MΩ, uA/GΩ and mA/TΩ; any other code, including 255 and -1, gives
    // empty strings.
    QTest::newRow("0") << 0 << "nA"
                       << "MΩ";
    QTest::newRow("1") << 1 << "uA"
                       << "GΩ";
    QTest::newRow("2") << 2 << "mA"
                       << "TΩ";
    QTest::newRow("3") << 3 << ""
                       << "";
    QTest::newRow("255") << 255 << ""
                         << "";
    QTest::newRow("-1") << -1 << ""
                        << "";
}

void TestDecoding::unitTables()
{
    QFETCH(int, code);
    QFETCH(QString, current);
    QFETCH(QString, resistance);
    QCOMPARE(RecordDecoder::getCurrUnit(code), current);
    QCOMPARE(RecordDecoder::getResUnit(code), resistance);
    // Every non-empty resistance unit ends with the Greek capital omega, U+03A9.
    QVERIFY(RecordDecoder::getResUnit(code).isEmpty() ||
            RecordDecoder::getResUnit(code).endsWith(QChar(0x03A9)));
}

void TestDecoding::shortFramesAreDropped_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("frame");
    // lastByte is the index of the layout's last payload byte; a live IR frame ending at byte 34
    // is 37 bytes long.
    QTest::addColumn<int>("lastByte");
    liveRow("IR") << liveIR(1.5f, 0, 1.5f, 0, 1, 0) << 34;
    liveRow("Time") << liveTime(1.5f, 0, 1.5f, 0, 1, 0) << 27;
    liveRow("PI") << livePIDAR(2, 1.5f, 1.5f, 0, 1.5f, 1, 0, 0) << 39;
    liveRow("DAR") << livePIDAR(3, 1.5f, 1.5f, 0, 1.5f, 1, 0, 0) << 39;
    liveRow("COMP") << liveCOMP(5, 0, 1.5f, 0, 2, 1, 0) << 29;
    liveRow("CAP") << liveCAP(1.5f, 500, 1, 0) << 15;
    liveRow("VOLT") << liveVOLT(12, 1, 0, 0) << 12;
    liveRow("RES") << liveRES(1.5f, 0, 1, 0) << 15;

    storedRow("IR") << storedIR(1.5f, 0, 1.5f, 0, 0, 1.5f, 1.5f) << 31;
    storedRow("Time") << storedTime(1.5f, 0, 1.5f, 0, 0) << 22;
    storedRow("PI") << storedPIDAR(2, 1.5f, 0, 1.5f, 0, 1.5f, 0, 0) << 33;
    storedRow("DAR") << storedPIDAR(3, 1.5f, 0, 1.5f, 0, 1.5f, 0, 0) << 33;
    storedRow("COMP") << storedCOMP(5, 0, 1.5f, 0, 2, 0) << 26;
    storedRow("CAP") << storedCAP(500, 1.5f, 0) << 14;
    storedRow("VOLT") << storedVOLT(12, 1, 0, 0) << 10;
    storedRow("RES") << storedRES(1.5f, 0, 1, 0) << 12;
}

void TestDecoding::shortFramesAreDropped()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, frame);
    QFETCH(int, lastByte);
    // The layout's last byte sits right before the two checksum bytes.
    QCOMPARE(frame.size(), lastByte + 3);
    QVERIFY(decode(kind, frame));

    // Every prefix, from empty up to one byte short of the frame, must be rejected.
    for (int size = 0; size < frame.size(); ++size)
        QVERIFY2(!decode(kind, frame.left(size)), qPrintable(QString::number(size)));

    // A whole, well-formed frame whose payload stops one byte short.
    const QByteArray payload = frame.mid(5, frame.size() - 7);
    // makeFrame builds a fresh frame with a valid checksum, so only the length can cause the
    // rejection.
    QVERIFY(!decode(kind, makeFrame(frameType(kind), payload.left(payload.size() - 1))));

    // Extra bytes before the checksum are not read.
    QVERIFY(decode(kind, makeFrame(frameType(kind), payload + QByteArray(8, '\x11'))));
}

void TestDecoding::unknownModeIsDropped_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("mode");
    // Each listed mode gets one live and one stored row, named by its number.
    for (int mode : {8, 9, 128, 255}) {
        const QByteArray name = QByteArray::number(mode);
        liveRow(name.constData()) << mode;
        storedRow(name.constData()) << mode;
    }
}

void TestDecoding::unknownModeIsDropped()
{
    QFETCH(Kind, kind);
    QFETCH(int, mode);
    // Long enough for any layout, so only the mode byte can be the reason.
    const QByteArray frame = makeFrame(frameType(kind), Payload().u8(quint8(mode)).zeros(40).bytes());
    QVERIFY(!decode(kind, frame));
}

// No application object is created; decoding needs no event loop.
QTEST_APPLESS_MAIN(TestDecoding)
#include "tst_decoding.moc"
