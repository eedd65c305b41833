/*
 * Tests FrameAssembler, which takes the instrument's byte reports through feed(), keeps unfinished
 * bytes in its buffer and emits liveFrame or storedFrame for each whole frame with a valid
 * checksum. QSignalSpy records the emitted frames; after each report the test checks how many have
 * come so far, and at the end which frames came and what bytes remain in buffer(). finish() ends a
 * stream and empties the buffer. The checksum helper these frames rely on is tested here too.
 */
#include "common/Utils.h"
#include "instrument/FrameAssembler.h"
#include "support/FrameBuilder.h"

#include <QSignalSpy>
#include <QTest>

using Reports = QList<QByteArray>;
using Frames = QList<QByteArray>;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// A short live and a short stored frame, each a valid stand-in for any mode's payload.
const QByteArray live1 = liveFrame(Payload().u8(0).f32(1.5f).u8(1));
const QByteArray live2 = liveFrame(Payload().u8(7).f32(42.0f).u8(0).u8(1).u8(0));
// Written out byte by byte so that storedFrameWritesDebugLine can expect its hex text literally.
const QByteArray stored1 = hex("abcd00050300000003");

// Raises the last byte by one, wrapping past 0xFF, so the checksum no longer matches while the
// header and length stay intact.
QByteArray withBadChecksum(QByteArray frame)
{
    frame[frame.size() - 1] = char(frame[frame.size() - 1] + 1);
    return frame;
}

// Builds the exact debug line a stored frame is expected to log, for QTest::ignoreMessage to
// match.
QString storedDebugLine(const QByteArray& frame)
{
    return QStringLiteral("Stored Data:  \"%1\" --------------------------------")
        .arg(QString::fromLatin1(frame.toHex()));
}

} // namespace

class TestFrameAssembler : public QObject
{
    Q_OBJECT
private slots:
    void checksum_data();
    void checksum();
    void stream_data();
    void stream();
    void endOfInput_data();
    void endOfInput();
    void storedFrameWritesDebugLine();
    void bytesWithoutHeaderAreBounded();
};

void TestFrameAssembler::checksum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("sum");
    QTest::newRow("empty") << QByteArray() << 0;
    // 0xFF counts as 255, not -1: 255 + 1 = 256.
    QTest::newRow("unsigned bytes") << hex("ff01") << 256;
    // 300 bytes of 255 sum to 76500, more than 16 bits hold, and the sum keeps all of it.
    QTest::newRow("past 16 bits") << QByteArray(300, char(0xFF)) << 300 * 255;
}

void TestFrameAssembler::checksum()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, sum);
    QCOMPARE(Utils::getCheckSum(bytes.constData(), bytes.size()), sum);
    // A negative length is expected to give 0.
    QCOMPARE(Utils::getCheckSum(bytes.constData(), -1), 0);
}

void TestFrameAssembler::stream_data()
{
    QTest::addColumn<Reports>("reports");
    // Live and stored frames dispatched after each report, counted from the start.
    QTest::addColumn<QList<int>>("dispatchedAfter");
    QTest::addColumn<Frames>("expectedLive");
    QTest::addColumn<Frames>("expectedStored");
    QTest::addColumn<QByteArray>("leftOver");

    // Nothing comes until the last piece arrives, so the counts run 0, 0, 1.
    QTest::newRow("frame split over three reports")
        << Reports{live1.left(3), live1.mid(3, 4), live1.mid(7)} << QList<int>{0, 0, 1} << Frames{live1}
        << Frames{} << QByteArray();
    QTest::newRow("two frames in one report")
        << Reports{live1 + stored1} << QList<int>{2} << Frames{live1} << Frames{stored1} << QByteArray();
    QTest::newRow("garbage before a frame")
        << Reports{hex("0102cdab03") + live2} << QList<int>{1} << Frames{live2} << Frames{} << QByteArray();
    QTest::newRow("empty frame AB CD 00 00 is consumed and dropped")
        << Reports{hex("abcd0000") + live1} << QList<int>{1} << Frames{live1} << Frames{} << QByteArray();
    QTest::newRow("live frame without payload") << Reports{hex("abcd0003020002")} << QList<int>{1}
                                                << Frames{hex("abcd0003020002")} << Frames{} << QByteArray();
    QTest::newRow("other frame type is dropped")
        << Reports{makeFrame(5, hex("0102")) + live1} << QList<int>{1} << Frames{live1} << Frames{}
        << QByteArray();
    // The lone 0xAB at the end of the first report is kept as a possible header start and
    // completes live2 with the second report.
    QTest::newRow("lone trailing AB completed later")
        << Reports{live1 + live2.left(1), live2.mid(1)} << QList<int>{1, 2} << Frames{live1, live2}
        << Frames{} << QByteArray();
    QTest::newRow("incomplete frame waits")
        << Reports{live1 + live2.left(9)} << QList<int>{1} << Frames{live1} << Frames{} << live2.left(9);
    // Only the damaged frame is dropped; the assembler still finds live2 and stored1 right behind
    // it.
    QTest::newRow("bad checksum does not swallow the frames behind it")
        << Reports{withBadChecksum(live1) + live2 + stored1} << QList<int>{2} << Frames{live2}
        << Frames{stored1} << QByteArray();
    // The false header claims a length that would take in live2 and the zeros; the assembler must
    // still find live2 and leave nothing behind.
    QTest::newRow("false header whose declared length covers a real frame")
        << Reports{hex("abcd0012") + live2 + hex("000000000000")} << QList<int>{1} << Frames{live2}
        << Frames{} << QByteArray();
    QTest::newRow("false header with a huge length")
        << Reports{hex("abcdffff") + live1, live2} << QList<int>{1, 2} << Frames{live1, live2} << Frames{}
        << QByteArray();
    // The false header is not waited for; live1's first five bytes stay buffered and complete with
    // the second report.
    QTest::newRow("header longer than any frame is not awaited")
        << Reports{hex("abcd0401") + live1.left(5), live1.mid(5)} << QList<int>{0, 1} << Frames{live1}
        << Frames{} << QByteArray();
    QTest::newRow("complete frames behind a waiting false header are not held back")
        << Reports{hex("abcd0030") + live1 + stored1} << QList<int>{2} << Frames{live1} << Frames{stored1}
        << QByteArray();
    QTest::newRow("false headers one behind the other")
        << Reports{hex("abcd0040") + hex("abcd0020ab") + live2} << QList<int>{1} << Frames{live2} << Frames{}
        << QByteArray();
    // After live1 the false header declares a long frame; live2, split in two, still comes out as
    // soon as its last byte arrives, not after the false length is filled.
    QTest::newRow("frame split behind a false header comes with its last byte")
        << Reports{live1 + hex("abcd0100"), live2.left(5), live2.mid(5)} << QList<int>{1, 1, 2}
        << Frames{live1, live2} << Frames{} << QByteArray();
}

void TestFrameAssembler::stream()
{
    QFETCH(Reports, reports);
    QFETCH(QList<int>, dispatchedAfter);
    QFETCH(Frames, expectedLive);
    QFETCH(Frames, expectedStored);
    QFETCH(QByteArray, leftOver);

    // ignoreMessage both silences each expected debug line and fails the test if that line never
    // comes.
    for (const QByteArray& frame : expectedStored)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(storedDebugLine(frame)));
    FrameAssembler assembler;
    QSignalSpy live(&assembler, &FrameAssembler::liveFrame);
    QSignalSpy stored(&assembler, &FrameAssembler::storedFrame);
    for (int i = 0; i < reports.size(); ++i) {
        assembler.feed(reinterpret_cast<const uint8_t*>(reports[i].constData()), uint(reports[i].size()));
        // Counts are cumulative, live and stored together.
        QCOMPARE(live.size() + stored.size(), dispatchedAfter[i]);
    }
    Frames gotLive, gotStored;
    for (const auto& args : live)
        gotLive << args.at(0).toByteArray();
    for (const auto& args : stored)
        gotStored << args.at(0).toByteArray();
    QCOMPARE(gotLive, expectedLive);
    QCOMPARE(gotStored, expectedStored);
    // Bytes still waiting for the rest of a frame; empty when every report ended on a frame
    // boundary.
    QCOMPARE(assembler.buffer(), leftOver);
}

void TestFrameAssembler::endOfInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Frames>("expectedLive");
    QTest::newRow("header that never completed") << live1 + hex("abcd0030") + hex("0102") << Frames{live1};
    QTest::newRow("frame cut short") << live1 + live2.left(8) << Frames{live1};
    QTest::newRow("half a header") << live1 + hex("abcd00") << Frames{live1};
}

// At the end of a captured stream nothing may stay behind waiting for bytes that never come.
void TestFrameAssembler::endOfInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Frames, expectedLive);
    FrameAssembler assembler;
    QSignalSpy live(&assembler, &FrameAssembler::liveFrame);
    assembler.feed(reinterpret_cast<const uint8_t*>(bytes.constData()), uint(bytes.size()));
    // finish() drops whatever was waiting, so the buffer is empty and earlier bytes cannot merge
    // with the next stream.
    assembler.finish();
    Frames gotLive;
    for (const auto& args : live)
        gotLive << args.at(0).toByteArray();
    QCOMPARE(gotLive, expectedLive);
    QVERIFY(assembler.buffer().isEmpty());

    // The next stream starts afresh.
    assembler.feed(reinterpret_cast<const uint8_t*>(live2.constData()), uint(live2.size()));
    QCOMPARE(live.size(), expectedLive.size() + 1);
    QCOMPARE(live.last().at(0).toByteArray(), live2);
}

void TestFrameAssembler::storedFrameWritesDebugLine()
{
    QTest::ignoreMessage(QtDebugMsg, "Stored Data:  \"abcd00050300000003\" --------------------------------");
    FrameAssembler assembler;
    QSignalSpy stored(&assembler, &FrameAssembler::storedFrame);
    assembler.feed(reinterpret_cast<const uint8_t*>(stored1.constData()), uint(stored1.size()));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(assembler.frame(), stored1);
}

void TestFrameAssembler::bytesWithoutHeaderAreBounded()
{
    FrameAssembler assembler;
    // 100000 bytes with no header byte among them must not pile up in the buffer.
    const QByteArray noise(100000, char(0x55));
    assembler.feed(reinterpret_cast<const uint8_t*>(noise.constData()), uint(noise.size()));
    QVERIFY(assembler.buffer().isEmpty());

    const QByteArray noiseThenHalfHeader = noise + hex("ab");
    assembler.feed(reinterpret_cast<const uint8_t*>(noiseThenHalfHeader.constData()),
                   uint(noiseThenHalfHeader.size()));
    // Only the trailing 0xAB, which may begin a header, is kept.
    QCOMPARE(assembler.buffer(), hex("ab"));

    QSignalSpy live(&assembler, &FrameAssembler::liveFrame);
    // The rest of live1, from its second byte on, joins the kept 0xAB into one live frame.
    assembler.feed(reinterpret_cast<const uint8_t*>(live1.constData() + 1), uint(live1.size() - 1));
    QCOMPARE(live.size(), 1);
}

QTEST_GUILESS_MAIN(TestFrameAssembler)
#include "tst_frameassembler.moc"
