/*
 * Reads one whole loop of the simulator's built-in session through the hidapi calls, plus one
 * report more, and cuts the payloads into frames with FrameAssembler. initTestCase does all the
 * reading once, collecting raw payloads and the live and stored frames the assembler emits; every
 * other slot only inspects those lists. The helpers decode big-endian fields at fixed offsets, and
 * the checks cover frame boundaries, lengths per mode, that all eight modes occur, and that the
 * readings agree with one another.
 */
#include "instrument/FrameAssembler.h"
#include "instrument/InstrumentConstants.h"
#include "support/SimSession.h"
#include "tools/sim/Session.h"

#include <hidapi/hidapi.h>

#include <QSet>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {

// Frame lengths per mode (IR, Time, PI, DAR, COMP, CAP, VOLT, RES): last field's byte + 3.
const int liveLength[8] = {37, 30, 42, 42, 32, 18, 15, 18};
// Stored frames have their own lengths, indexed by the mode byte like liveLength.
const int storedLength[8] = {34, 25, 36, 36, 29, 17, 13, 15};

// The order matches the mode byte's values and the length tables' indices.
enum Mode { IR, Time, PI, DAR, COMP, CAP, VOLT, RES };

int mode(const QByteArray& frame)
{
    // The mode sits at offset 5 and indexes the length tables.
    return quint8(frame[5]);
}

quint8 u8(const QByteArray& f, int at)
{
    return quint8(f[at]);
}

quint32 be32(const QByteArray& f, int at)
{
    return quint32(u8(f, at)) << 24 | quint32(u8(f, at + 1)) << 16 | quint32(u8(f, at + 2)) << 8 |
           u8(f, at + 3);
}

qint16 s16(const QByteArray& f, int at)
{
    // Two bytes, high first, read as signed: 0xFF, 0xFE gives -2.
    return qint16(quint16(u8(f, at) << 8 | u8(f, at + 1)));
}

float f32(const QByteArray& f, int at)
{
    const quint32 bits = be32(f, at);
    float v;
    // memcpy copies the assembled bits into a float, the portable way to reinterpret them.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

int seconds(const QByteArray& f, int at)
{
    // Minutes then seconds: bytes 2 and 5 give 125.
    return u8(f, at) * 60 + u8(f, at + 1);
}

double amperes(const QByteArray& f, int at)
{
    // The byte after the float picks the unit: 0 nA, 1 µA, 2 mA; 3.0 with unit 1 is 3e-6 A.
    static const double scale[3] = {1e-9, 1e-6, 1e-3};
    return f32(f, at) * scale[u8(f, at + 4)];
}

double ohms(const QByteArray& f, int at)
{
    // Unit byte 0, 1 or 2 scales by 1e6, 1e9 or 1e12: 2.5 with unit 1 is 2.5e9 Ω.
    static const double scale[3] = {1e6, 1e9, 1e12};
    return f32(f, at) * scale[u8(f, at + 4)];
}

bool near(double a, double b, double relative = 1e-3)
{
    // Tolerance is relative to b; with b equal to 0 only an exact match passes.
    return std::fabs(a - b) <= relative * std::fabs(b);
}

} // namespace

// One loop of the built-in session, read through the hidapi calls and cut into frames.
class TestSimSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyReportIsOneVerifiedFrame();
    void framesFollowTheLayouts();
    void everyModeAppears();
    void insulationReadingsObeyOhmsLaw();
    void testsRunTheirCourse();
    void otherModesShowTheirSpecialReadings();

private:
    // Own environment for the whole test case; its report interval is set to 0 in initTestCase.
    SimSession m_sim;
    // The frames one loop of the session plays, the expected bytes of each report.
    std::vector<irmetersim::Bytes> m_session;
    QList<QByteArray> m_reports;
    // First report after the loop, compared with the loop's first report.
    QByteArray m_reportAfterLoop;
    QList<QByteArray> m_live;
    QList<QByteArray> m_stored;
    // Live and stored frames together in emission order, to match against m_reports.
    QList<QByteArray> m_inOrder;
    FrameAssembler m_assembler;
};

void TestSimSession::initTestCase()
{
    m_sim.setReportMs(0);
    // Connected before feeding, so every frame the assembler emits is recorded.
    connect(&m_assembler, &FrameAssembler::liveFrame, this, [this](const QByteArray& f) {
        m_live << f;
        m_inOrder << f;
    });
    connect(&m_assembler, &FrameAssembler::storedFrame, this, [this](const QByteArray& f) {
        m_stored << f;
        m_inOrder << f;
    });

    m_session = irmetersim::builtInSession();
    QVERIFY(m_session.size() > 100);
    hid_device* dev = hid_open(instrument::VendorId, instrument::ProductId, nullptr);
    QVERIFY(dev);
    unsigned char buffer[64];
    // Runs to size() inclusive: the extra read fetches the report after the loop, which is kept
    // aside and not fed.
    for (size_t i = 0; i <= m_session.size(); ++i) {
        QCOMPARE(hid_read_timeout(dev, buffer, sizeof buffer, 1000), 64);
        // A length over 63 would run past the buffer when building the payload.
        QVERIFY(buffer[0] <= 63);
        const QByteArray payload(reinterpret_cast<const char*>(buffer) + 1, buffer[0]);
        if (i == m_session.size()) {
            m_reportAfterLoop = payload;
            break;
        }
        m_reports << payload;
        m_assembler.feed(buffer + 1, buffer[0]);
    }
    hid_close(dev);
}

void TestSimSession::everyReportIsOneVerifiedFrame()
{
    // Count and content equal the session's, one frame per report, so no frame spans two reports
    // and no report holds two.
    QCOMPARE(m_inOrder.size(), int(m_session.size()));
    for (int i = 0; i < m_inOrder.size(); ++i) {
        QCOMPARE(m_inOrder[i], m_reports[i]);
        QCOMPARE(m_reports[i], QByteArray(reinterpret_cast<const char*>(m_session[size_t(i)].data()),
                                          int(m_session[size_t(i)].size())));
    }
    // An empty assembler buffer means no partial frame is left over.
    QVERIFY(m_assembler.buffer().isEmpty());
    QCOMPARE(m_reportAfterLoop, m_reports.first()); // and then it starts again
}

void TestSimSession::framesFollowTheLayouts()
{
    for (const QByteArray& f : m_live) {
        QVERIFY(mode(f) <= RES);
        QCOMPARE(f.size(), liveLength[mode(f)]);
    }
    for (const QByteArray& f : m_stored) {
        QVERIFY(mode(f) <= RES);
        QCOMPARE(f.size(), storedLength[mode(f)]);
    }
}

void TestSimSession::everyModeAppears()
{
    QSet<int> live;
    QSet<int> stored;
    for (const QByteArray& f : m_live)
        live << mode(f);
    for (const QByteArray& f : m_stored)
        stored << mode(f);
    QCOMPARE(live.size(), 8);
    QCOMPARE(stored.size(), 8);
}

void TestSimSession::insulationReadingsObeyOhmsLaw()
{
    int checked = 0;
    bool reachedSetVoltage = false;
    for (const QByteArray& f : m_live) {
        const int m = mode(f);
        // Only IR, Time and COMP frames are checked here.
        if (m > COMP || m == PI || m == DAR)
            continue;
        const int vSet = s16(f, 11);
        const int vOut = s16(f, 13);
        // The output voltage stays between 0 and 2% above the set value.
        QVERIFY(vOut >= 0 && vOut <= vSet * 1.02);
        if (vOut == 0)
            continue;
        // COMP keeps its resistance at offset 20, the others at 15; 500 V over 1.0 µA must give
        // 5e8 Ω within 0.1%.
        const double r = m == COMP ? ohms(f, 20) : ohms(f, 15);
        QVERIFY2(near(vOut / amperes(f, 6), r), qPrintable(QByteArray(f.toHex())));
        // Within 2 V counts as reaching the set voltage.
        reachedSetVoltage = reachedSetVoltage || std::abs(vOut - vSet) <= 2;
        ++checked;
    }
    QVERIFY(checked > 100);
    QVERIFY(reachedSetVoltage);

    // Stored records were taken at the output voltage they show.
    for (const QByteArray& f : m_stored) {
        if (mode(f) == IR || mode(f) == Time)
            QVERIFY(near(s16(f, 13) / amperes(f, 6), ohms(f, 15)));
    }
}

void TestSimSession::testsRunTheirCourse()
{
    QSet<int> testingFlags;
    int longestTimedTest = 0;
    int timeSet = -1;
    int ratioResults = 0;
    for (const QByteArray& f : m_live) {
        // The IR flag at offset 22 must take both 0 and 1 during the loop.
        if (mode(f) == IR)
            testingFlags << u8(f, 22);
        if (mode(f) == Time) {
            longestTimedTest = qMax(longestTimedTest, seconds(f, 20));
            // The set time comes from the last Time frame, and the longest elapsed time must equal
            // it.
            timeSet = seconds(f, 26);
        }
        if ((mode(f) == PI || mode(f) == DAR) && f32(f, 25) > 0) {
            QVERIFY(seconds(f, 29) >= seconds(f, 37));
            QVERIFY(seconds(f, 35) < seconds(f, 37));
            // The ratio at 25 must equal the resistance at 20 divided by the one at 15.
            QVERIFY(near(f32(f, 25), ohms(f, 20) / ohms(f, 15)));
            ++ratioResults;
        }
    }
    QCOMPARE(testingFlags, QSet<int>({0, 1}));
    QVERIFY(timeSet > 0);
    QCOMPARE(longestTimedTest, timeSet);
    QVERIFY(ratioResults > 0);

    for (const QByteArray& f : m_stored) {
        if (mode(f) == PI || mode(f) == DAR)
            QVERIFY(near(f32(f, 26), ohms(f, 21) / ohms(f, 16)));
    }
}

void TestSimSession::otherModesShowTheirSpecialReadings()
{
    QSet<int> compResults;
    bool negativeDc = false;
    bool ac = false;
    bool resOverRange = false;
    bool capAfterTest = false;
    bool capTesting = false;
    for (const QByteArray& f : m_live) {
        switch (mode(f)) {
        case COMP:
            compResults << u8(f, 25);
            break;
        case VOLT:
            // Bytes 8 and 9 both set with a positive value at 6 count as negative DC; byte 8 clear
            // with a value over 100 counts as AC.
            negativeDc = negativeDc || (u8(f, 8) && u8(f, 9) && s16(f, 6) > 0);
            ac = ac || (!u8(f, 8) && s16(f, 6) > 100);
            break;
        case RES:
            resOverRange = resOverRange || (u8(f, 10) == 1 && u8(f, 12) == 2);
            break;
        case CAP:
            // capAfterTest needs a frame with byte 14 clear after one with it set, so a single
            // frame cannot satisfy both.
            capTesting = capTesting || u8(f, 14);
            capAfterTest = capAfterTest || (capTesting && !u8(f, 14) && f32(f, 6) > 0 && u8(f, 15) == 0);
            break;
        }
    }
    QCOMPARE(compResults, QSet<int>({0, 1, 2}));
    QVERIFY(negativeDc);
    QVERIFY(ac);
    QVERIFY(resOverRange);
    QVERIFY(capAfterTest);
}

QTEST_GUILESS_MAIN(TestSimSession)
#include "tst_simsession.moc"
