/*
 * Tests how the main window presents instrument records, driven through WindowHarness, which
 * builds the window and passes records in as live or stored readings. Live records rewrite the
 * readout labels and are added to the live table of their own mode, which is plotted on plot1.
 * Stored records go to the Stored tab's table, and the chart follows whichever tab is current. The
 * options written to options.ini (SamplePoints, SampleInterval, RecordAtTesttime), together with
 * Pause and Clear, decide which live records become rows. The last three tests cover the full path
 * from a simulated instrument and the frame-paced redraws of the table and chart.
 */
#include "WindowHarness.h"
#include "models/DataModel.h"
#include "support/LiveFrames.h"
#include "support/SampleRecords.h"
#include "support/SimSession.h"
#include "support/StoredFrames.h"
#include "window/Prompt.h"

#include <QAction>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTimerEvent>

#include <qcustomplot.h>

using namespace samples;

namespace {

// The labels a record rewrites, in the order the expected texts list them.
const char* const ReadoutLabels[] = {
    "lcdTop1",        "lcdLeft1",    "lcdLeft2",     "lcdLeft3",    "lcdLC",       "lcdVSet",   "lcdVOut",
    "lcdMain",        "lcdRight1",   "lcdRight11",   "lcdRight2",   "lcdRight21",  "lcdRight3", "lcdRight31",
    "lcdGreaterSign", "lcdTimeSet1", "lcdTimeSet11", "lcdTimeSet2", "lcdTimeSet21"};

// Sets the record's testing flag and hands back the same pointer, so a factory call can be wrapped
// inline in a data row.
QSharedPointer<DMMData> testing(QSharedPointer<DMMData> record, bool on = true)
{
    record->testing = on;
    return record;
}

// Builds an IR record of 100 + second MΩ, timestamped that many seconds after Measured. For
// example, irAt(6) reads 106 MΩ at Measured + 6 s, which lets a test tell records apart by the
// text in lcdMain.
QSharedPointer<DMMData> irAt(int second, bool isTesting = true)
{
    return resistanceAt(DMMData::dmIR, 100 + second, QStringLiteral("MΩ"), Measured.addSecs(second),
                        isTesting);
}

// A failing QVERIFY returns only from this helper, so the calling test keeps running but is still
// marked failed.
void writeOptions(const QString& dir, const QString& text)
{
    QFile file(dir + QStringLiteral("/options.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

} // namespace

class TestWindowDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readouts_data();
    void readouts();
    void pausedWindowOnlyUpdatesReadouts();
    void samplePointsLimitTheCurrentTable();
    void samplingTakesTheFirstRecordAfterEachTick();
    void recordAtTestTimeHoldsBackIdleReadings();
    void storedTabKeepsLiveRecordsOffTheTable();
    void liveRecordsFollowTheirMode();
    void storedRecordShowsItsTableAndButton();
    void firstStoredRecordRebuildsTheChart();
    void tabChangeRebuildsTheChart();
    void storedModeButtonsSwitchTheStoredTable();
    void liveStreamThroughTheInstrument();
    void tableFollowsItsLastRow();
    void chartIsDrawnAtMostOncePerFrame();

private:
    // One window is shared by every readouts row. All other tests build their own WindowHarness so
    // that they start from an empty state.
    std::unique_ptr<WindowHarness> m_shared;
};

void TestWindowDisplay::initTestCase()
{
    m_shared = std::make_unique<WindowHarness>();
}

// One row per mode; each is fed to the same window, so a label a mode fails to rewrite would
// still show the previous row's text.
void TestWindowDisplay::readouts_data()
{
    QTest::addColumn<QSharedPointer<DMMData>>("record");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("verdictStyle");
    QTest::addColumn<QString>("lampStyle");
    const QString red = QStringLiteral("background-color:#ff0000");
    // Four blank-space texts for the time-set labels, used by the modes that show no time
    // settings.
    const QStringList noTimeSets{" ", " ", " ", " "};

    QTest::newRow("IR testing") << testing(irRecord())
                                << QStringList{"",      "Vset:", "Vout:",   "LC:",   "0.12 nA",
                                               "500 V", "498 V", "5.00 GΩ", "DAR:",  "1.30 ",
                                               "PI:",   "2.10 ", "Time:",   "01:48", ">"} +
                                       noTimeSets
                                << "" << red;
    QTest::newRow("Time") << timeRecord()
                          << QStringList{"Time",   "Vset:",     "Vout:", "LC:", "1.5 uA", "1000 V", "1002 V",
                                         "120 MΩ", "",          "",      "",    "",       "Time:",  "01:05",
                                         " ",      "Time-Set:", "10:00", " ",   " "}
                          << ""
                          << "";
    QTest::newRow("PI") << ratioRecord(DMMData::dmPI, false, true, "4.99")
                        << QStringList{"PI",         "Vset:",    "Vout:",      "LC:",   "0.5 nA",
                                       "2500 V",     "2510 V",   "4.99 ",      "RES1:", " 2.00 GΩ",
                                       "RES2:",      ">9.99 GΩ", "Time:",      "10:05", " ",
                                       "Time-Set1:", "01:00",    "Time-Set2:", "10:00"}
                        << ""
                        << "";
    QTest::newRow("DAR testing") << testing(ratioRecord(DMMData::dmDAR, true, false, "1.45"))
                                 << QStringList{"DAR",        "Vset:",    "Vout:",      "LC:",   "0.5 nA",
                                                "2500 V",     "2510 V",   "1.45 ",      "RES1:", ">2.00 GΩ",
                                                "RES2:",      " 9.99 GΩ", "Time:",      "10:05", " ",
                                                "Time-Set1:", "01:00",    "Time-Set2:", "10:00"}
                                 << "" << red;
    // The first eleven texts shared by all three COMP rows. Only the verdict text in lcdRight21,
    // and its colour, differ between them.
    const QStringList comp{"COMP",  "Vset:",  "Vout:",     "LC:",    "2.0 uA", "250 V",
                           "251 V", "250 MΩ", "RES-COMP:", "100 MΩ", "Result:"};
    QTest::newRow("COMP pass") << compRecord(2) << comp + QStringList{"PASS", "", "", " "} + noTimeSets
                               << "color:#00ff00"
                               << "";
    QTest::newRow("COMP fail") << compRecord(1) << comp + QStringList{"FAIL", "", "", " "} + noTimeSets
                               << "color:#ff0000"
                               << "";
    QTest::newRow("COMP no verdict") << compRecord(0) << comp + QStringList{"", "", "", " "} + noTimeSets
                                     << ""
                                     << "";
    QTest::newRow("CAP") << capRecord()
                         << QStringList{"CAP", "Vset:", "", "", "", "500 V", "", "0.47 μF",
                                        "",    "",      "", "", "", "",      " "} +
                                noTimeSets
                         << ""
                         << "";
    QTest::newRow("VOLT testing, lamp stays off")
        << testing(voltRecord("230", "AC"))
        << QStringList{"VOLT", "", "", "", "", "", "", "230 V", "", "AC", "", "", "", "", " "} + noTimeSets
        << ""
        << "";
    QTest::newRow("RES") << resRecord()
                         << QStringList{"RES", "", "", "", "", "", "", "19.99 Ω",
                                        "",    "", "", "", "", "", ">"} +
                                noTimeSets
                         << ""
                         << "";
}

void TestWindowDisplay::readouts()
{
    QFETCH(QSharedPointer<DMMData>, record);
    QFETCH(QStringList, texts);
    QFETCH(QString, verdictStyle);
    QFETCH(QString, lampStyle);
    // Collects the label texts in ReadoutLabels order, so one comparison covers all nineteen
    // labels.
    m_shared->live(record);
    QStringList shown;
    for (const char* name : ReadoutLabels)
        shown << m_shared->child<QLabel>(name)->text();
    QCOMPARE(shown, texts);
    QCOMPARE(m_shared->child<QLabel>("lcdRight21")->styleSheet(), verdictStyle);
    QCOMPARE(m_shared->child<QFrame>("lcdTesting")->styleSheet(), lampStyle);
}

void TestWindowDisplay::pausedWindowOnlyUpdatesReadouts()
{
    WindowHarness harness;
    // While paused, the readout still moves to 101 MΩ, but neither the table nor the chart takes
    // the record.
    harness.live(irAt(0));
    harness.child<QAction>("actionPause")->trigger();
    harness.live(irAt(1));
    QCOMPARE(harness.child<QLabel>("lcdMain")->text(), QStringLiteral("101 MΩ"));
    QCOMPARE(harness.child<QTableView>("tv1")->model()->rowCount(), 1);
    QCOMPARE(harness.child<QCustomPlot>("plot1")->graph(0)->dataCount(), 1);

    harness.child<QAction>("actionPause")->trigger();
    // After resuming, the table has 2 rows rather than 3: the record that arrived while paused was
    // dropped, not queued.
    harness.live(irAt(2));
    QCOMPARE(harness.child<QTableView>("tv1")->model()->rowCount(), 2);
    QCOMPARE(harness.child<QCustomPlot>("plot1")->graph(0)->dataCount(), 2);
}

void TestWindowDisplay::samplePointsLimitTheCurrentTable()
{
    WindowHarness harness;
    // Written before the first record reaches the window, so the limit of five rows applies from
    // the start.
    writeOptions(harness.workingDir(), "[General]\nSamplePoints=5\n");
    // Seven records for seconds 0 to 6: the table stops at 5 rows, while lcdMain still follows
    // through to 106 MΩ.
    for (int second = 0; second < 7; ++second)
        harness.live(irAt(second));
    QAbstractItemModel* irTable = harness.child<QTableView>("tv1")->model();
    QCOMPARE(irTable->rowCount(), 5);
    QCOMPARE(harness.child<QLabel>("lcdMain")->text(), QStringLiteral("106 MΩ"));

    // The full IR table holds back a record of another mode too: the table does not switch.
    harness.live(capRecord());
    QCOMPARE(harness.child<QTableView>("tv1")->model(), irTable);
    QCOMPARE(harness.child<QLabel>("lcdTop1")->text(), QStringLiteral("CAP"));

    // Clear asks for confirmation first; the script answers Yes in advance. The same table object
    // is then emptied and counts up to the limit again.
    Prompt::Script answers;
    answers.answerMessage(QMessageBox::Yes);
    harness.child<QAction>("actionClear")->trigger();
    QCOMPARE(irTable->rowCount(), 0);
    harness.live(irAt(8));
    QCOMPARE(irTable->rowCount(), 1);
}

void TestWindowDisplay::samplingTakesTheFirstRecordAfterEachTick()
{
    WindowHarness harness;
    // The ticks are sent by hand below, so the test alone decides when a record is taken.
    writeOptions(harness.workingDir(), "[General]\nSampleInterval=60000\n");
    QAbstractItemModel* table = harness.child<QTableView>("tv1")->model();
    QTimerEvent tick(1);

    harness.live(irAt(0));
    QCOMPARE(table->rowCount(), 0); // no tick yet
    QCoreApplication::sendEvent(&harness.window(), &tick);
    QCoreApplication::sendEvent(&harness.window(), &tick); // ticks do not add up
    harness.live(irAt(1));
    harness.live(irAt(2));
    QCOMPARE(table->rowCount(), 1);
    // The row is irAt(1), the first record after the ticks, not irAt(2). Two ticks in a row still
    // buy only one row.
    QCOMPARE(static_cast<DataModel*>(table)->getData().first()->dateTime, Measured.addSecs(1));

    // A tick is used up by a record that the Stored tab then keeps off the table.
    QCoreApplication::sendEvent(&harness.window(), &tick);
    harness.child<QTabWidget>("tabWgTV")->setCurrentIndex(1);
    harness.live(irAt(3));
    harness.child<QTabWidget>("tabWgTV")->setCurrentIndex(0);
    harness.live(irAt(4));
    // irAt(3) used up the tick while the Stored tab was showing, so irAt(4) finds no tick and the
    // count stays at 1.
    QCOMPARE(table->rowCount(), 1);

    // Pause clears a tick that came before it.
    QCoreApplication::sendEvent(&harness.window(), &tick);
    harness.child<QAction>("actionPause")->trigger();
    harness.child<QAction>("actionPause")->trigger();
    harness.live(irAt(5));
    // The tick sent before Pause was discarded when pausing, so irAt(5) adds nothing. A fresh tick
    // then lets irAt(6) in as row 2.
    QCOMPARE(table->rowCount(), 1);
    QCoreApplication::sendEvent(&harness.window(), &tick);
    harness.live(irAt(6));
    QCOMPARE(table->rowCount(), 2);
}

void TestWindowDisplay::recordAtTestTimeHoldsBackIdleReadings()
{
    WindowHarness harness;
    writeOptions(harness.workingDir(), "[General]\nRecordAtTesttime=true\n");
    // An idle IR reading still updates lcdMain to 100 MΩ but adds no row. The testing one that
    // follows is recorded.
    harness.live(irAt(0, false));
    QCOMPARE(harness.child<QLabel>("lcdMain")->text(), QStringLiteral("100 MΩ"));
    QCOMPARE(harness.child<QTableView>("tv1")->model()->rowCount(), 0);
    harness.live(irAt(1, true));
    QCOMPARE(harness.child<QTableView>("tv1")->model()->rowCount(), 1);

    // A voltage reading has no test: it is always taken.
    harness.live(testing(voltRecord("230", "AC"), false));
    // The count stays 1 because tv1 now holds the VOLT table, whose single row is the idle voltage
    // reading. The IR table is no longer the one shown.
    QCOMPARE(harness.child<QTableView>("tv1")->model()->rowCount(), 1);
    QCOMPARE(static_cast<DataModel*>(harness.child<QTableView>("tv1")->model())->getData().first()->mode,
             DMMData::dmVOLT);
}

void TestWindowDisplay::storedTabKeepsLiveRecordsOffTheTable()
{
    WindowHarness harness;
    harness.live(irAt(0));
    harness.live(irAt(1));
    auto* tabs = harness.child<QTabWidget>("tabWgTV");
    tabs->setCurrentIndex(1);
    // With the Stored tab current, the live record still updates the readout to 102 MΩ, but the
    // live table and the chart do not show it.
    harness.live(irAt(2));
    QCOMPARE(harness.child<QLabel>("lcdMain")->text(), QStringLiteral("102 MΩ"));
    QCustomPlot* plot = harness.child<QCustomPlot>("plot1");
    QCOMPARE(plot->graph(0)->dataCount(), 0); // the stored IR table is empty
    tabs->setCurrentIndex(0);
    // Switching back shows the two rows recorded earlier and plots both of them.
    QCOMPARE(harness.child<QTableView>("tv1")->model()->rowCount(), 2);
    QCOMPARE(plot->graph(0)->dataCount(), 2);
}

void TestWindowDisplay::liveRecordsFollowTheirMode()
{
    WindowHarness harness;
    auto* tv1 = harness.child<QTableView>("tv1");
    QCustomPlot* plot = harness.child<QCustomPlot>("plot1");
    harness.live(irAt(0));
    // A PI record moves tv1, the graph name and the y-axis label over to the PI table, with PI's
    // column widths of 50, 160 and 50.
    harness.live(ratioRecord(DMMData::dmPI, false, false, "2.5"));
    auto* piTable = static_cast<DataModel*>(tv1->model());
    QCOMPARE(piTable->getMainTitle(), QStringLiteral("PI"));
    QCOMPARE(piTable->rowCount(), 1);
    QCOMPARE(plot->graph(0)->name(), QStringLiteral("PI"));
    QCOMPARE(plot->yAxis->label(), QStringLiteral("PI"));
    QCOMPARE(plot->graph(0)->dataCount(), 1);
    QCOMPARE(tv1->columnWidth(0), 50);
    QCOMPARE(tv1->columnWidth(1), 160);
    QCOMPARE(tv1->columnWidth(2), 50);

    // Back to IR: the IR table kept its row and the chart shows it again.
    harness.live(irAt(1));
    // Two rows: irAt(0) from before the PI record, plus irAt(1).
    QCOMPARE(tv1->model()->rowCount(), 2);
    QCOMPARE(plot->graph(0)->name(), QStringLiteral("IR"));
    QCOMPARE(plot->graph(0)->dataCount(), 2);
}

void TestWindowDisplay::storedRecordShowsItsTableAndButton()
{
    WindowHarness harness;
    harness.live(irAt(0));
    auto* button = harness.child<QPushButton>("btnStoredCOMP");
    QSignalSpy toggles(button, &QAbstractButton::toggled);
    auto* tabs = harness.child<QTabWidget>("tabWgTV");
    QSignalSpy tabChanges(tabs, &QTabWidget::currentChanged);

    // The stored COMP record selects the Stored tab and the COMP button without emitting
    // currentChanged or toggled. It also unchecks the IR button that was checked at construction.
    harness.stored(compRecord(2));
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(tabChanges.count(), 0);
    QVERIFY(button->isChecked());
    QVERIFY(!harness.child<QPushButton>("btnStoredIR")->isChecked());
    QCOMPARE(toggles.count(), 0);
    auto* storedTable = static_cast<DataModel*>(harness.child<QTableView>("tvStored")->model());
    QCOMPARE(storedTable->rowCount(), 1);
    QCOMPARE(storedTable->getData().first()->mode, DMMData::dmCOMP);

    // The live side and the readouts are untouched.
    QCOMPARE(harness.child<QTableView>("tv1")->model()->rowCount(), 1);
    QCOMPARE(harness.child<QLabel>("lcdMain")->text(), QStringLiteral("100 MΩ"));
}

// The live records were on the chart; the first stored record shows the stored table alone,
// although the stored table's mode did not change.
void TestWindowDisplay::firstStoredRecordRebuildsTheChart()
{
    WindowHarness harness;
    for (int second = 0; second < 3; ++second)
        harness.live(irAt(second));
    QCustomPlot* plot = harness.child<QCustomPlot>("plot1");
    QCOMPARE(plot->graph(0)->dataCount(), 3);
    // The three live points are replaced by the stored table's single point, and the second stored
    // record brings it to 2.
    harness.stored(irAt(10));
    QCOMPARE(plot->graph(0)->dataCount(), 1);
    harness.stored(irAt(11));
    QCOMPARE(plot->graph(0)->dataCount(), 2);
}

void TestWindowDisplay::tabChangeRebuildsTheChart()
{
    WindowHarness harness;
    harness.live(irAt(0));
    // Each stored record goes in as its own row, so two identical RES records give a table and a
    // graph of 2.
    harness.stored(resRecord());
    harness.stored(resRecord());
    QCustomPlot* plot = harness.child<QCustomPlot>("plot1");
    QCOMPARE(plot->graph(0)->name(), QStringLiteral("RES"));
    QCOMPARE(plot->graph(0)->dataCount(), 2);

    auto* tabs = harness.child<QTabWidget>("tabWgTV");
    // Each tab switch rebuilds the graph from that tab's table: IR with 1 point, then RES with 2
    // again.
    tabs->setCurrentIndex(0);
    QCOMPARE(plot->graph(0)->name(), QStringLiteral("IR"));
    QCOMPARE(plot->graph(0)->dataCount(), 1);
    tabs->setCurrentIndex(1);
    QCOMPARE(plot->graph(0)->name(), QStringLiteral("RES"));
    QCOMPARE(plot->graph(0)->dataCount(), 2);
}

void TestWindowDisplay::storedModeButtonsSwitchTheStoredTable()
{
    WindowHarness harness;
    harness.stored(capRecord());
    // Clicking PI switches the stored table to PI, which is empty, and leaves the CAP row in the
    // CAP table.
    harness.child<QPushButton>("btnStoredPI")->click();
    auto* tvStored = harness.child<QTableView>("tvStored");
    QCOMPARE(static_cast<DataModel*>(tvStored->model())->getMainTitle(), QStringLiteral("PI"));
    QCustomPlot* plot = harness.child<QCustomPlot>("plot1");
    QCOMPARE(plot->graph(0)->name(), QStringLiteral("PI"));
    QCOMPARE(plot->graph(0)->dataCount(), 0);

    harness.child<QPushButton>("btnStoredCAP")->click();
    QCOMPARE(tvStored->model()->rowCount(), 1);
    QCOMPARE(plot->graph(0)->dataCount(), 1);
    // The mode already shown: nothing is rebuilt.
    plot->graph(0)->addData(0, 0);
    harness.child<QPushButton>("btnStoredCAP")->click();
    QCOMPARE(plot->graph(0)->dataCount(), 2);
}

// The whole road: reports from the simulated instrument through the reader thread, the frame
// reassembly and the decoders into readouts, tables and chart.
void TestWindowDisplay::liveStreamThroughTheInstrument()
{
    QByteArray stream;
    for (int i = 0; i < 5; ++i)
        stream += liveIR(1.5f, 1, 2.0f + float(i), 1, 1, 0); // 2 to 6 GΩ
    stream += storedIR(0.5f, 0, 800.0f, 0, 0, 1.2f, 2.4f);
    SimSession sim;
    QVERIFY(sim.play(stream, 2, false));
    WindowHarness harness;
    harness.child<QAction>("actionStart")->trigger();
    QVERIFY(harness.dmm()->actived());

    auto* tvStored = harness.child<QTableView>("tvStored");
    // Records arrive through the reader thread, so the test waits for the stored row. By then the
    // five live rows came first, lcdMain shows the last one (6.00 GΩ), and the stored record has
    // selected the Stored tab.
    QTRY_COMPARE(tvStored->model()->rowCount(), 1);
    QCOMPARE(harness.child<QTableView>("tv1")->model()->rowCount(), 5);
    QCOMPARE(harness.child<QLabel>("lcdMain")->text(), QStringLiteral("6.00 GΩ"));
    QCOMPARE(harness.child<QTabWidget>("tabWgTV")->currentIndex(), 1);
    QCustomPlot* plot = harness.child<QCustomPlot>("plot1");
    QCOMPARE(plot->graph(0)->dataCount(), 1);
    QCOMPARE(plot->graph(0)->data()->at(0)->value, 800.0);

    harness.child<QTabWidget>("tabWgTV")->setCurrentIndex(0);
    QCOMPARE(plot->graph(0)->dataCount(), 5);
    // The last live point, 6.00 GΩ, is plotted as 6000, a thousand times the GΩ reading.
    QCOMPARE(plot->graph(0)->data()->at(4)->value, 6000.0);
}

namespace {

// Returns true only when the model has rows and the last row's first cell lies entirely inside the
// viewport. An empty table gives false.
bool lastRowShown(QTableView* view)
{
    const int rows = view->model()->rowCount();
    return rows > 0 && view->viewport()->rect().contains(view->visualRect(view->model()->index(rows - 1, 0)));
}

} // namespace

// Rows arriving in a burst reach the view with the next frame: it then shows the last of them,
// with a scroll range that fits the rows; cleared rows leave it at once.
void TestWindowDisplay::tableFollowsItsLastRow()
{
    WindowHarness harness;
    harness.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
    auto* view = harness.child<QTableView>("tv1");
    // Bursts of 150 records each, so the model grows to 150, 300 and then 450 rows. burst * 1000 +
    // second keeps every timestamp distinct.
    for (int burst = 1; burst <= 3; ++burst) {
        for (int second = 0; second < 150; ++second)
            harness.live(irAt(burst * 1000 + second));
        QTRY_VERIFY(lastRowShown(view));
        const QScrollBar* scroll = view->verticalScrollBar();
        QCOMPARE(scroll->value(), scroll->maximum());
        // The scroll range must fit the rows exactly. For example, with 450 rows and a page of 20,
        // the maximum is 430 and the value sits at 430.
        QCOMPARE(scroll->maximum() + scroll->pageStep(), view->model()->rowCount());
    }

    Prompt::Script answers;
    answers.answerMessage(QMessageBox::Yes);
    harness.child<QAction>("actionClear")->trigger();
    // The header empties as soon as Clear runs, while the scroll range is waited for because it
    // settles on a later pass. A single new row must then become visible again.
    QCOMPARE(view->verticalHeader()->count(), 0);
    QTRY_COMPARE(view->verticalScrollBar()->maximum(), 0);
    harness.live(irAt(9000));
    QTRY_VERIFY(lastRowShown(view));
}

// A fast stream does not make the chart draw for every record: a frame at most every 16 ms.
void TestWindowDisplay::chartIsDrawnAtMostOncePerFrame()
{
    WindowHarness harness;
    harness.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
    QCustomPlot* plot = harness.child<QCustomPlot>("plot1");
    int replots = 0;
    // Counts finished replots through the afterReplot signal, for comparison against the time the
    // stream took.
    connect(plot, &QCustomPlot::afterReplot, this, [&replots] { ++replots; });
    QElapsedTimer elapsed;
    elapsed.start();
    for (int second = 0; second < 2000; ++second) {
        harness.live(irAt(second));
        // Events are processed after each record so that frame timers can fire during the stream.
        // This way the cap is measured against real time, not against one redraw at the end.
        QCoreApplication::processEvents();
    }
    const qint64 ms = elapsed.elapsed();
    QTRY_COMPARE(plot->graph(0)->dataCount(), 2000);
    // One replot per FrameMs, plus 2 spare for the first and last frames. For example, 800 ms at
    // 16 ms per frame allows 52 replots.
    QVERIFY2(replots <= ms / TemplateWindow::FrameMs + 2,
             qPrintable(QStringLiteral("%1 replots in %2 ms").arg(replots).arg(ms)));
    QTRY_VERIFY(replots > 0);
}

QTEST_MAIN(TestWindowDisplay)
#include "tst_windowdisplay.moc"
