// A long stream with damage mixed in, through the real reader thread and MyDMM into the window's
// tables: every valid frame becomes exactly one record, in order, and no damaged one does.
#include "SoakStream.h"
#include "decoding/RecordFields.h"
#include "instrument/RecordDecoder.h"
#include "models/DataModel.h"
#include "support/SimSession.h"
#include "tools/sim/SimDevice.h"
#include "window/Prompt.h"
#include "window/WindowHarness.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLoggingCategory>

using recordfields::describe;

namespace {

struct Received
{
    SoakStream::Kind kind;
    Fields fields;
};

// The table of each kind and mode, by the model's class.
QString tableName(SoakStream::Kind kind, int mode)
{
    return QStringLiteral("DataModel") + (kind == SoakStream::Stored ? QStringLiteral("Stored") : QString()) +
           DMMData::modeName(mode);
}

QMap<QString, QList<Fields>> tablesOf(TemplateWindow& window)
{
    QMap<QString, QList<Fields>> tables;
    for (const DataModel* model : window.findChildren<DataModel*>()) {
        QList<Fields>& rows = tables[QString::fromLatin1(model->metaObject()->className())];
        for (const QSharedPointer<DMMData>& record : model->getData())
            rows << describe(*record);
    }
    return tables;
}

} // namespace

class TestWindowSoak : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyValidFrameBecomesOneRecord();
};

void TestWindowSoak::initTestCase()
{
    // Every stored frame writes a debug line; thousands of them would only hide the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestWindowSoak::everyValidFrameBecomesOneRecord()
{
    const SoakStream stream(16000, 4000);
    SimSession sim;
    QVERIFY(sim.play(stream.bytes(), 0)); // as fast as the reader takes them
    WindowHarness harness;
    harness.window().show();
    Prompt::Script answers;
    QList<Received> received;
    connect(harness.dmm(), &MyDMM::updateLiveData, this, [&](const QSharedPointer<DMMData>& r) {
        received.append({SoakStream::Live, describe(*r)});
    });
    connect(harness.dmm(), &MyDMM::updateStoreData, this, [&](const QSharedPointer<DMMData>& r) {
        received.append({SoakStream::Stored, describe(*r)});
    });

    QElapsedTimer elapsed;
    elapsed.start();
    harness.child<QAction>("actionStart")->trigger();
    QVERIFY(harness.dmm()->actived());
    const QList<SoakStream::Frame>& frames = stream.validFrames();
    // The stream ends with a valid frame: once its record is in, everything before it is.
    const Fields last = describe(*RecordDecoder::decodeStored(frames.last().bytes));
    QTRY_VERIFY_WITH_TIMEOUT(!received.isEmpty() && received.last().fields == last, 120000);
    qInfo("%d frames and %d damaged parts in %d bytes: %d records in %lld ms", int(frames.size()),
          stream.damagedParts(), int(stream.bytes().size()), int(received.size()), elapsed.elapsed());

    QMap<QString, QList<Fields>> expectedTables;
    QCOMPARE(received.size(), frames.size());
    for (int i = 0; i < frames.size(); ++i) {
        const SoakStream::Frame& frame = frames[i];
        const QSharedPointer<DMMData> record = frame.kind == SoakStream::Live
                                                   ? RecordDecoder::decodeLive(frame.bytes)
                                                   : RecordDecoder::decodeStored(frame.bytes);
        QVERIFY(record);
        const Fields expected = describe(*record);
        QCOMPARE(received[i].kind, frame.kind);
        if (received[i].fields != expected)
            QFAIL(qPrintable(QStringLiteral("record %1 is not frame %1").arg(i)));
        expectedTables[tableName(frame.kind, frame.mode)] << expected;
    }

    const QMap<QString, QList<Fields>> tables = tablesOf(harness.window());
    QCOMPARE(tables.size(), 2 * DMMData::ModeCount);
    for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
        QCOMPARE(table.value().size(), expectedTables.value(table.key()).size());
        QVERIFY2(table.value() == expectedTables.value(table.key()), qPrintable(table.key()));
    }
    QVERIFY(harness.dmm()->actived());
    QVERIFY(answers.messages().isEmpty());
}

QTEST_MAIN(TestWindowSoak)
#include "tst_windowsoak.moc"
