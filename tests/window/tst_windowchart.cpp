/*
 * Checks the main window's chart as records reach it through the harness. It covers the chart's
 * set-up, the value plotted for each mode and unit, and how the time axis follows the latest 100
 * points while the value axis fits the data. It also covers clearing, the tracer label, axis
 * dragging, double-click and the context menu. Interaction tests first show the window through
 * shownChart so axis coordinates map to pixels. They then send synthetic mouse events straight to
 * the plot widget and read back axis ranges and items.
 */
#include "WindowHarness.h"
#include "support/SampleRecords.h"
#include "window/Prompt.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

#include <qcustomplot.h>

#include <limits>

using namespace samples;

namespace {

double keyOf(int second)
{
    // Key on the time axis for a point taken the given number of seconds after Measured.
    return QCPAxisTickerDateTime::dateTimeToKey(Measured.addSecs(second));
}

QSharedPointer<DMMData> irAt(int second, double value, const QString& unit = QStringLiteral("MΩ"))
{
    // An IR resistance record at that offset; the unit defaults to MΩ.
    return resistanceAt(DMMData::dmIR, value, unit, Measured.addSecs(second));
}

void sendMouse(QWidget* widget, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    // A move carries no button of its own, while press and release use the left button. buttons
    // holds what is down during the event, so a release passes NoButton.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos.toPoint()), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

QPointF pixelOf(QCustomPlot* plot, double key, double value)
{
    return {plot->xAxis->coordToPixel(key), plot->yAxis->coordToPixel(value)};
}

// The first text item on the plot, or null when the tracer and its label are absent.
QCPItemText* tracerLabel(QCustomPlot* plot)
{
    for (int i = 0; i < plot->itemCount(); ++i) {
        if (auto* text = qobject_cast<QCPItemText*>(plot->item(i)))
            return text;
    }
    return nullptr;
}

} // namespace

class TestWindowChart : public QObject
{
    Q_OBJECT
private slots:
    void setUp();
    void pointsByMode_data();
    void pointsByMode();
    void timeAxisShowsTheLatest100Points_data();
    void timeAxisShowsTheLatest100Points();
    void valueAxisFitsAsAFullScanWould_data();
    void valueAxisFitsAsAFullScanWould();
    void clearEmptiesTheChart();
    void tracerLabelReadsTheShownTable_data();
    void tracerLabelReadsTheShownTable();
    void selectedAxisAloneIsDragged();
    void doubleClickBringsBackTheLatestPoints();
    void contextMenuOffersSave();

private:
    // A shown window whose chart is laid out, so pixels map to coordinates.
    static QCustomPlot* shownChart(WindowHarness& harness);
};

void TestWindowChart::setUp()
{
    WindowHarness harness;
    QCustomPlot* plot = harness.child<QCustomPlot>("plot1");
    QCOMPARE(plot->graphCount(), 1);
    auto* title = qobject_cast<QCPTextElement*>(plot->plotLayout()->element(0, 0));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("IR"));
    QCOMPARE(title->margins(), QMargins(0, 20, 0, 10));
    QVERIFY(plot->legend->visible());
    QVERIFY(plot->xAxis2->visible());
    QVERIFY(!plot->xAxis2->tickLabels());
    QVERIFY(!plot->yAxis2->visible());
    QCOMPARE(plot->xAxis->label(), QStringLiteral("Date/Time"));
    QCOMPARE(plot->yAxis->label(), QStringLiteral("RES"));
    auto ticker = plot->xAxis->ticker().dynamicCast<QCPAxisTickerDateTime>();
    QVERIFY(ticker);
    QCOMPARE(ticker->dateTimeFormat(), QStringLiteral("yyyy.MM.dd\nHH:mm:s.z"));
    QCOMPARE(plot->xAxis2->ticker(), plot->xAxis->ticker());
    QCOMPARE(plot->interactions(),
             QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectPlottables | QCP::iSelectAxes);
    // Single data points can be selected, which the tracer test below relies on.
    QCOMPARE(plot->graph(0)->selectable(), QCP::stSingleData);

    // The top axis mirrors the bottom one.
    plot->xAxis->setRange(10, 20);
    QCOMPARE(plot->xAxis2->range(), QCPRange(10, 20));
}

void TestWindowChart::pointsByMode_data()
{
    QTest::addColumn<QSharedPointer<DMMData>>("record");
    QTest::addColumn<double>("value");
    // Plotted values are in MΩ: 2.5 GΩ gives 2500 and 1.2 TΩ gives 1200000, while an unknown unit
    // is plotted as sent.
    QTest::newRow("IR in GΩ") << irAt(0, 2.5, "GΩ") << 2500.0;
    QTest::newRow("IR in MΩ") << irAt(0, 800) << 800.0;
    QTest::newRow("Time in TΩ") << resistanceAt(DMMData::dmTime, 1.2, "TΩ", Measured) << 1200000.0;
    QTest::newRow("COMP in GΩ") << resistanceAt(DMMData::dmCOMP, 0.25, "GΩ", Measured) << 250.0;
    QTest::newRow("IR, unknown unit unscaled") << irAt(0, 7, "?") << 7.0;
    QTest::newRow("PI ratio") << ratioRecord(DMMData::dmPI, false, false, "4.99") << 4.99;
    QTest::newRow("CAP") << capRecord() << 0.47;
    QTest::newRow("VOLT") << voltRecord("230", "AC") << 230.0;
    // Plain resistance keeps its value in Ω, unscaled.
    QTest::newRow("RES in Ω, unscaled") << resRecord() << 19.99;
}

void TestWindowChart::pointsByMode()
{
    QFETCH(QSharedPointer<DMMData>, record);
    QFETCH(double, value);
    WindowHarness harness;
    harness.live(record);
    QCPGraph* graph = harness.child<QCustomPlot>("plot1")->graph(0);
    QCOMPARE(graph->dataCount(), 1);
    // The key is the record's own time, and the graph takes the mode's name.
    QCOMPARE(graph->data()->at(0)->key, QCPAxisTickerDateTime::dateTimeToKey(record->dateTime));
    QCOMPARE(graph->data()->at(0)->value, value);
    QCOMPARE(graph->name(), DMMData::modeName(record->mode));
}

void TestWindowChart::timeAxisShowsTheLatest100Points_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("first");
    QTest::newRow("40: all") << 40 << 0;
    QTest::newRow("100: all") << 100 << 0;
    QTest::newRow("101: from the second") << 101 << 1;
    // Points lie 2 s apart and the range starts at the earliest of the last 100. With 150 points
    // it runs from keyOf(100) to keyOf(298).
    QTest::newRow("150: points 50 to 149") << 150 << 50;
}

void TestWindowChart::timeAxisShowsTheLatest100Points()
{
    QFETCH(int, points);
    QFETCH(int, first);
    WindowHarness harness;
    for (int i = 0; i < points; ++i)
        harness.live(irAt(2 * i, 100));
    const QCPRange shown = harness.child<QCustomPlot>("plot1")->xAxis->range();
    QCOMPARE(shown.lower, keyOf(2 * first));
    QCOMPARE(shown.upper, keyOf(2 * (points - 1)));
}

void TestWindowChart::valueAxisFitsAsAFullScanWould_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("rising") << QList<double>{1, 2, 3, 50};
    QTest::newRow("new minimum last") << QList<double>{80, 120, 95, -3};
    QTest::newRow("one point") << QList<double>{42};
    QTest::newRow("flat") << QList<double>{7, 7, 7};
}

// The axis is fitted from the range kept as points arrived; the chart component's own scan over
// every point must land on the same range.
void TestWindowChart::valueAxisFitsAsAFullScanWould()
{
    QFETCH(QList<double>, values);
    WindowHarness harness;
    QCustomPlot* plot = harness.child<QCustomPlot>("plot1");
    // Kept so the reference computation below starts from the same range the chart had before any
    // point arrived.
    const QCPRange before = plot->yAxis->range();
    for (int i = 0; i < values.size(); ++i)
        harness.live(irAt(i, values[i]));
    const QCPRange fitted = plot->yAxis->range();

    plot->yAxis->setRange(before);
    const bool flat =
        *std::min_element(values.begin(), values.end()) == *std::max_element(values.begin(), values.end());
    if (flat) {
        // With all values equal, rescale centres the old span on the value instead of collapsing
        // it to zero.
        plot->yAxis->rescale(false);
        QCOMPARE(fitted.size(), before.size()); // centred, not widened
    } else {
        // Fits to the data, then widens by 10% about the centre. For 1, 2, 3 and 50 the span of 49
        // becomes 53.9, running from -1.45 to 52.45.
        plot->graph(0)->rescaleValueAxis(false, false);
        plot->yAxis->scaleRange(1.1);
    }
    QCOMPARE(fitted, plot->yAxis->range());
}

void TestWindowChart::clearEmptiesTheChart()
{
    WindowHarness harness;
    harness.live(irAt(0, 5));
    harness.live(irAt(1, 9));
    Prompt::Script answers;
    // Answers the clear confirmation with Yes.
    answers.answerMessage(QMessageBox::Yes);
    harness.child<QAction>("actionClear")->trigger();
    QCustomPlot* plot = harness.child<QCustomPlot>("plot1");
    QCOMPARE(plot->graph(0)->dataCount(), 0);
    // The range kept for fitting starts afresh: a single new point is not stretched to the old ones.
    harness.live(irAt(2, 1000));
    harness.live(irAt(3, 1010));
    // Only 1000 and 1010 count now, giving centre 1005 and a span of 10 widened by 10% to 11. The
    // old 5 and 9 would have stretched it.
    QCOMPARE(plot->yAxis->range().center(), 1005.0);
    QCOMPARE(plot->yAxis->range().size(), 11.0);
}

void TestWindowChart::tracerLabelReadsTheShownTable_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("live table shown") << false;
    QTest::newRow("stored table shown") << true;
}

// The label names the point the tracer marks: its time, the mode and the shown table's value.
void TestWindowChart::tracerLabelReadsTheShownTable()
{
    QFETCH(bool, stored);
    WindowHarness harness;
    for (int i = 0; i < 3; ++i)
        harness.live(irAt(10 * i, 100 + i));
    // Stored records arrive at the same times as the live ones, with values 500 to 502.
    if (stored) {
        for (int i = 0; i < 3; ++i)
            harness.stored(irAt(10 * i, 500 + i));
    }
    QCustomPlot* plot = shownChart(harness);
    // Pixel positions use this base, so the points are sought at the shown table's values.
    const double base = stored ? 500 : 100;

    sendMouse(plot, QEvent::MouseButtonPress, pixelOf(plot, keyOf(10), base + 1), Qt::LeftButton);
    sendMouse(plot, QEvent::MouseButtonRelease, pixelOf(plot, keyOf(10), base + 1));
    QCPItemText* label = tracerLabel(plot);
    QVERIFY2(label, "selecting a point creates the tracer and its label");
    // Selecting a point creates the label, but the label gets its text only once the mouse moves.
    QCOMPARE(label->text(), QString());

    // Past the middle between the second and third point: the tracer marks the third.
    sendMouse(plot, QEvent::MouseMove, pixelOf(plot, keyOf(17), base + 2));
    QCOMPARE(label->text(), QStringLiteral("[2024-03-09 14:05:27] IR:%1 MΩ").arg(base + 2));
    // At 12 s, nearer 10 than 20, the tracer goes back to the second point.
    sendMouse(plot, QEvent::MouseMove, pixelOf(plot, keyOf(12), base + 1));
    QCOMPARE(label->text(), QStringLiteral("[2024-03-09 14:05:17] IR:%1 MΩ").arg(base + 1));

    // Clicking empty space ends the selection and removes tracer and label.
    sendMouse(plot, QEvent::MouseButtonPress, pixelOf(plot, keyOf(5), base + 1.9), Qt::LeftButton);
    sendMouse(plot, QEvent::MouseButtonRelease, pixelOf(plot, keyOf(5), base + 1.9));
    QVERIFY(!tracerLabel(plot));
    // No item of any kind is left on the plot.
    QCOMPARE(plot->itemCount(), 0);
}

void TestWindowChart::selectedAxisAloneIsDragged()
{
    WindowHarness harness;
    for (int i = 0; i < 20; ++i)
        harness.live(irAt(i, 100 + (i % 5)));
    QCustomPlot* plot = shownChart(harness);
    QCPAxisRect* rect = plot->axisRect();

    // Select the time axis by clicking its tick labels: the whole axis becomes selected.
    const QPointF onTickLabels(rect->center().x(), rect->bottom() + 12);
    sendMouse(plot, QEvent::MouseButtonPress, onTickLabels, Qt::LeftButton);
    sendMouse(plot, QEvent::MouseButtonRelease, onTickLabels);
    QCOMPARE(plot->xAxis->selectedParts(), QCPAxis::spAxis | QCPAxis::spTickLabels | QCPAxis::spAxisLabel);

    const QCPRange keys = plot->xAxis->range();
    const QCPRange values = plot->yAxis->range();
    const QPointF from = rect->center();
    sendMouse(plot, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // With the time axis selected, pressing in the plot limits dragging to the horizontal
    // direction.
    QCOMPARE(rect->rangeDrag(), Qt::Horizontal);
    sendMouse(plot, QEvent::MouseMove, from + QPointF(60, 40), Qt::LeftButton);
    sendMouse(plot, QEvent::MouseButtonRelease, from + QPointF(60, 40));
    // Dragging 60 pixels to the right moves the time range to earlier keys, while the 40-pixel
    // vertical move leaves the values alone.
    QVERIFY(plot->xAxis->range().lower < keys.lower);
    QCOMPARE(plot->yAxis->range(), values);
}

void TestWindowChart::doubleClickBringsBackTheLatestPoints()
{
    WindowHarness harness;
    for (int i = 0; i < 150; ++i)
        harness.live(irAt(i, 100));
    QCustomPlot* plot = shownChart(harness);
    // Zooming into the first 30 s moves the view away from the latest points.
    plot->xAxis->setRange(keyOf(0), keyOf(30));
    QTest::mouseDClick(plot, Qt::LeftButton, {}, plot->axisRect()->center());
    // With 150 points 1 s apart, the latest 100 run from 50 to 149 s.
    QCOMPARE(plot->xAxis->range(), QCPRange(keyOf(50), keyOf(149)));
}

void TestWindowChart::contextMenuOffersSave()
{
    WindowHarness harness;
    QCustomPlot* plot = shownChart(harness);
    QStringList entries;
    // The zero-delay timer runs from the event loop the menu enters while the context-menu event
    // is handled. It reads the entries and closes the menu so that sendEvent returns.
    QTimer::singleShot(0, [&entries] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                entries << action->text();
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50), plot->mapToGlobal(QPoint(50, 50)));
    QCoreApplication::sendEvent(plot, &event);
    QCOMPARE(entries, QStringList{QStringLiteral("Save")});
}

QCustomPlot* TestWindowChart::shownChart(WindowHarness& harness)
{
    harness.window().show();
    if (!QTest::qWaitForWindowExposed(&harness.window()))
        qWarning("window not exposed");
    QCustomPlot* plot = harness.child<QCustomPlot>("plot1");
    // Replots so the axis pixel mappings match the shown size before pixelOf is used.
    plot->replot();
    return plot;
}

QTEST_MAIN(TestWindowChart)
#include "tst_windowchart.moc"
