// The time chart: set-up, points, fitting the axes, mouse interaction, tracer and context menu.
#include "display/ChartValues.h"
#include "models/DataModel.h"
#include "ui_TemplateWindow.h"
#include "window/TemplateWindow.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QResizeEvent>

#include <algorithm>

#include <qcustomplot.h>

// Must run before anything else touches the chart, since the other methods rely on graph(0),
// m_plotTitle and the mouse connections it creates. Only one graph is added, so every later
// reference to graph(0) means this graph.
void TemplateWindow::initPlot()
{
    QCustomPlot* plot = ui->plot1;
    // The chart fills every pixel with its background: nothing behind it needs painting first.
    plot->setAttribute(Qt::WA_OpaquePaintEvent);
    // Inserting row 0 pushes the axis rect down to row 1, so the title element added below sits
    // above the chart.
    plot->plotLayout()->insertRow(0);
    m_plotTitle = new QCPTextElement(plot, QString());
    m_plotTitle->setMargins(QMargins(0, 20, 0, 10));
    plot->plotLayout()->addElement(0, 0, m_plotTitle);

    plot->legend->setVisible(true);
    // With rearranging on, legend entries are laid out across columns first, so they form one
    // horizontal row in the top-right corner.
    plot->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
    plot->axisRect()->insetLayout()->addElement(plot->legend, Qt::AlignTop | Qt::AlignRight);

    // The top axis is shown with no ticks or labels and draws only a frame line. Since it cannot
    // be selected, a click on it never narrows dragging or zooming to it in getUsefulAxes.
    plot->xAxis2->setVisible(true);
    plot->xAxis2->setTickLabels(false);
    plot->xAxis2->setSubTicks(false);
    plot->xAxis2->setTicks(false);
    plot->xAxis2->setSelectableParts(QCPAxis::spNone);
    plot->yAxis2->setVisible(false);

    QSharedPointer<QCPAxisTickerDateTime> ticker(new QCPAxisTickerDateTime);
    ticker->setDateTimeFormat(QStringLiteral("yyyy.MM.dd\nHH:mm:s.z"));
    // The step is chosen to meet the tick count that eventFilter sets from the chart's width on
    // every resize.
    ticker->setTickStepStrategy(QCPAxisTicker::tssMeetTickCount);
    plot->xAxis->setTicker(ticker);
    plot->xAxis2->setTicker(ticker);
    // Both x axes share one ticker, and this connection keeps the top axis's range equal to the
    // bottom one's whenever that range changes.
    connect(plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), plot->xAxis2,
            qOverload<const QCPRange&>(&QCPAxis::setRange));

    plot->xAxis->setLabel(tr("Date/Time"));
    plot->xAxis->setPadding(20);
    plot->xAxis->setLabelPadding(20);
    plot->yAxis->setLabel(QString());
    plot->yAxis->setPadding(20);

    plot->addGraph(plot->xAxis, plot->yAxis);

    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectPlottables | QCP::iSelectAxes);
    plot->legend->setSelectableParts(QCPLegend::spNone);
    QCPAxisRect* rect = plot->axisRect(0);
    rect->setRangeDrag(Qt::Horizontal | Qt::Vertical);
    // By default, dragging and zooming move every axis of the rect. plot1MousePress and
    // plot1MouseWheel narrow this to a selected axis.
    rect->setRangeDragAxes(rect->axes());
    rect->setRangeZoom(Qt::Horizontal | Qt::Vertical);
    rect->setRangeZoomAxes(rect->axes());
    for (int i = 0; i < plot->graphCount(); ++i) {
        plot->graph(i)->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone, 6));
        // A click selects a single data point. The resulting selection change is what creates the
        // tracer in plot1SelectionChangedByUser.
        plot->graph(i)->setSelectable(QCP::stSingleData);
    }

    connect(plot, &QCustomPlot::selectionChangedByUser, this, &TemplateWindow::plot1SelectionChangedByUser);
    connect(plot, &QCustomPlot::mousePress, this, &TemplateWindow::plot1MousePress);
    connect(plot, &QCustomPlot::mouseWheel, this, &TemplateWindow::plot1MouseWheel);
    connect(plot, &QCustomPlot::mouseMove, this, &TemplateWindow::plot1MouseMove);
    connect(plot, &QCustomPlot::mouseDoubleClick, this, &TemplateWindow::plot1MouseDoubleClick);
    // The filter adjusts the tick count on resize and shows the context menu. See eventFilter.
    plot->installEventFilter(this);
}

// The key comes from the record's time through m_chartKeys. Only values plotted on graph(0) feed
// m_plotValues, the running range that fitValueAxis reads instead of scanning every point.
void TemplateWindow::addDataToPlot(QSharedPointer<DMMData> data, QCPGraph* graph)
{
    const double value = ChartValues::value(*data);
    graph->addData(m_chartKeys.key(data->dateTime), value);
    if (graph == ui->plot1->graph(0))
        m_plotValues.add(value);
}

// A whole table onto graph(0) at once: the same points as adding them one by one.
void TemplateWindow::plotRecords(const QVector<QSharedPointer<DMMData>>& records)
{
    QVector<QCPGraphData> points;
    points.reserve(records.size());
    bool sorted = true;
    for (const QSharedPointer<DMMData>& record : records) {
        const QCPGraphData point(m_chartKeys.key(record->dateTime), ChartValues::value(*record));
        // Tracks whether keys never decrease in table order. One earlier time anywhere makes the
        // bulk add below unusable.
        sorted = sorted && (points.isEmpty() || point.key >= points.constLast().key);
        points.append(point);
        m_plotValues.add(point.value);
    }
    QCPGraph* graph = ui->plot1->graph(0);
    if (sorted) {
        // Passing true tells the container the points are already in key order, so it skips
        // sorting. This is only correct when `sorted` held for every point.
        graph->data()->add(points, true);
        return;
    }
    // A clock set back: adding one by one keeps points of equal keys in their table order.
    for (const QCPGraphData& point : qAsConst(points))
        graph->addData(point.key, point.value);
}

// Records always go to graph(0), and the axes are refitted after each one. The replot itself waits
// for the next frame.
void TemplateWindow::updateDataToPlot(QSharedPointer<DMMData> data)
{
    addDataToPlot(data, ui->plot1->graph(0));
    updatePlot1();
}

// Nothing is redrawn here. drawFrame replots at most once per frame when it finds m_replotDue set,
// so a burst of records costs one replot.
void TemplateWindow::updatePlot1()
{
    fitValueAxis();
    fitKeyAxis();
    m_replotDue = true;
    scheduleFrame();
}

// Puts the value axis where rescaling to every point would, from the range kept as the
// points arrived: widened by a tenth when the values differ, centred on a flat series.
void TemplateWindow::fitValueAxis()
{
    // With no values the value axis is left where it was, for example right after resetPlot.
    if (m_plotValues.isEmpty())
        return;
    QCPAxis* axis = ui->plot1->graph(0)->valueAxis();
    QCPRange range(m_plotValues.lower(), m_plotValues.upper());
    // A zero-size range is rejected here, for example when every value is 5. The axis then keeps
    // its current size centred on 5, so a size of 2 gives 4 to 6.
    if (!QCPRange::validRange(range)) {
        const double center = (range.lower + range.upper) * 0.5;
        const double size = axis->range().size();
        range = QCPRange(center - size / 2.0, center + size / 2.0);
    }
    axis->setRange(range);
    // Scaling by 1.1 about the centre adds 5% on each side. Values 0 to 10 become -0.5 to 10.5.
    if (m_plotValues.lower() != m_plotValues.upper())
        axis->scaleRange(1.1);
}

// The time axis shows the latest m_keySpan points, ending at the last one.
void TemplateWindow::fitKeyAxis()
{
    QCPGraph* graph = ui->plot1->graph(0);
    const int count = graph->dataCount();
    if (count > m_keySpan) {
        // With 150 points and m_keySpan 100, firstKey is point 50 and lastKey point 149. The range
        // ends at lastKey and spans back to point 50, so exactly the last 100 points show.
        const double firstKey = graph->data()->at(int(count - m_keySpan))->key;
        const double lastKey = graph->data()->at(count - 1)->key;
        ui->plot1->xAxis->setRange(lastKey, lastKey - firstKey, Qt::AlignRight);
    } else {
        // With m_keySpan points or fewer, the time axis fits all of them.
        ui->plot1->xAxis->rescale(false);
    }
}

// Every graph of every chart in m_plots is emptied along with the value range. The following fit
// leaves the value axis as it was, because no values remain.
void TemplateWindow::resetPlot()
{
    for (QCustomPlot* plot : qAsConst(m_plots)) {
        for (int i = 0; i < plot->graphCount(); ++i)
            plot->graph(i)->data()->clear();
    }
    m_plotValues.clear();
    updatePlot1();
}

// The first axis whose line is selected limits the interaction to that axis and its direction.
// With none selected, both directions and every axis of the rect are used.
void TemplateWindow::getUsefulAxes(QFlags<Qt::Orientation>& orientations, QList<QCPAxis*>& axes)
{
    const QList<QCPAxis*> all = ui->plot1->axisRect(0)->axes();
    for (QCPAxis* axis : all) {
        if (axis->selectedParts().testFlag(QCPAxis::spAxis)) {
            orientations = axis->orientation();
            axes = {axis};
            return;
        }
    }
    orientations = Qt::Horizontal | Qt::Vertical;
    axes = all;
}

// Sets which axes a drag starting with this press will move, based on the current axis selection.
void TemplateWindow::plot1MousePress(QMouseEvent*)
{
    QFlags<Qt::Orientation> orientations;
    QList<QCPAxis*> axes;
    getUsefulAxes(orientations, axes);
    ui->plot1->axisRect(0)->setRangeDrag(orientations);
    ui->plot1->axisRect(0)->setRangeDragAxes(axes);
}

void TemplateWindow::plot1MouseWheel(QWheelEvent*)
{
    QFlags<Qt::Orientation> orientations;
    QList<QCPAxis*> axes;
    getUsefulAxes(orientations, axes);
    ui->plot1->axisRect(0)->setRangeZoom(orientations);
    ui->plot1->axisRect(0)->setRangeZoomAxes(axes);
}

// A double-click refits both axes to the data, undoing any drag or zoom.
void TemplateWindow::plot1MouseDoubleClick(QMouseEvent*)
{
    updatePlot1();
}

void TemplateWindow::plot1SelectionChangedByUser()
{
    QCustomPlot* plot = ui->plot1;
    for (QCPAxis* axis : plot->axisRect(0)->axes()) {
        // Selecting any part of an axis selects its line, ticks and label together. This
        // guarantees the spAxis flag that getUsefulAxes tests. Only the first such axis is
        // handled.
        if (axis->selectedParts() != QCPAxis::spNone) {
            axis->setSelectedParts(QCPAxis::spAxis | QCPAxis::spTickLabels | QCPAxis::spAxisLabel);
            break;
        }
    }

    m_tracerGraph = nullptr;
    for (int i = 0; i < plot->graphCount(); ++i) {
        QCPGraph* graph = plot->graph(i);
        const bool selected = !graph->selection().isEmpty();
        if (QCPAbstractLegendItem* item = plot->legend->itemWithPlottable(graph))
            item->setSelected(selected);
        // A selected graph shows its points as half-transparent discs in its own colour. An
        // unselected one shows no point markers.
        if (selected) {
            QColor disc = graph->pen().color();
            disc.setAlphaF(0.5);
            graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, disc, disc, 5));
        } else {
            graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
        }
        // The first graph with a selection becomes the one the tracer follows.
        if (selected && !m_tracerGraph)
            m_tracerGraph = graph;
    }

    // Any earlier tracer and label are removed before new ones are made. With no graph selected
    // both pointers stay null, and plot1MouseMove does nothing.
    if (m_tracer && plot->hasItem(m_tracer))
        plot->removeItem(m_tracer);
    if (m_tracerLabel && plot->hasItem(m_tracerLabel))
        plot->removeItem(m_tracerLabel);
    m_tracer = nullptr;
    m_tracerLabel = nullptr;
    if (!m_tracerGraph)
        return;

    m_tracer = new QCPItemTracer(plot);
    m_tracer->setLayer(QStringLiteral("overlay"));
    m_tracer->setSize(8);
    m_tracer->setPen(QPen(QColor(QStringLiteral("#ff8a5c"))));
    m_tracer->setStyle(QCPItemTracer::tsPlus);
    // Without interpolation, the tracer sits on the data point nearest the mouse's key rather than
    // between points. The label therefore describes a real record.
    m_tracer->setInterpolating(false);
    m_tracer->setGraph(m_tracerGraph);

    m_tracerLabel = new QCPItemText(plot);
    m_tracerLabel->setLayer(QStringLiteral("overlay"));
    m_tracerLabel->position->setType(QCPItemPosition::ptAxisRectRatio);
    // The coordinates are fractions of the axis rect. Anchored by its bottom-right corner, the
    // label sits just inside the rect's lower-right corner.
    m_tracerLabel->position->setCoords(0.99, 0.96);
    m_tracerLabel->setPositionAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_tracerLabel->setTextAlignment(Qt::AlignLeft);
    m_tracerLabel->setPadding(QMargins(5, 5, 5, 5));
    m_tracerLabel->setColor(m_tracerGraph->pen().color());
    m_tracerLabel->setText(QString());
}

void TemplateWindow::plot1MouseMove(QMouseEvent* event)
{
    if (!m_tracer)
        return;
    QCustomPlot* plot = ui->plot1;
    // The mouse's horizontal pixel is turned into a time key on the bottom axis.
    const double key = plot->xAxis->pixelToCoord(qRound(event->localPos().x()));
    m_tracer->setGraph(m_tracerGraph);
    m_tracer->setGraphKey(key);
    // The position is updated now so that the key read below is the snapped point's key, not the
    // mouse's.
    m_tracer->updatePosition();
    plot->replot(QCustomPlot::rpRefreshHint);

    // The label tells of the point the tracer marks: its time and its row's value.
    const double tracerKey = m_tracer->position->key();
    const QSharedPointer<QCPGraphDataContainer> points = plot->graph(0)->data();
    // Without expansion, findBegin returns the first point whose key is at least tracerKey. Its
    // offset in graph(0)'s key-sorted data is used as the table row.
    const int index = int(points->findBegin(tracerKey, false) - points->constBegin());
    const QString time = QLocale().toString(QCPAxisTickerDateTime::keyToDateTime(tracerKey),
                                            QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_tracerLabel->setText(
        QStringLiteral("[%1] %2:%3").arg(time, m_tracerGraph->name(), tracerValueText(index)));
}

// The main value of the row behind a point, read from the table whose records the chart shows.
QString TemplateWindow::tracerValueText(int index) const
{
    // Returns an empty string when no table is plotted or the index is past the table's last row.
    if (!m_plottedModel || index >= m_plottedModel->rowCount())
        return QString();
    return m_plottedModel->getMainValue(index).toString();
}

bool TemplateWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == ui->plot1) {
        // A time label with milliseconds is about 100 pixels wide: as many ticks as fit apart.
        const int width = static_cast<QResizeEvent*>(event)->size().width();
        // A width of 1300 pixels gives 10 ticks. Anything under 390 pixels still gets at least 2.
        ui->plot1->xAxis->ticker()->setTickCount(std::max(2, width / 130));
    }
    if (event->type() == QEvent::ContextMenu && watched->objectName() == QLatin1String("plot1")) {
        auto* menu = new QMenu(this);
        // The menu is deleted once it closes. exec blocks until the user picks Save Image or
        // dismisses the menu.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(ui->actionSaveImage);
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    }
    // The event is not consumed here, so the chart still receives resizes and other events.
    return QWidget::eventFilter(watched, event);
}
