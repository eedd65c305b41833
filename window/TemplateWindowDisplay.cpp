// What the window does with arriving records: readouts, tables and the shown mode.
#include "common/Utils.h"
#include "display/LiveIntake.h"
#include "display/Readout.h"
#include "models/DataModel.h"
#include "ui_TemplateWindow.h"
#include "window/TemplateWindow.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <utility>

#include <qcustomplot.h>

void TemplateWindow::updateLiveData(QSharedPointer<DMMData> data)
{
    updateDataToDisplay(data);

    LiveIntake::State state;
    state.paused = m_paused;
    state.samplePoints = m_samplePoints;
    state.currentTableRows = m_liveModel->rowCount();
    state.sampleInterval = m_sampleInterval;
    state.sampleDue = m_sampleDue;
    state.liveTabShown = ui->tabWgTV->currentIndex() == 0;
    state.recordAtTestTime = m_recordAtTestTime;
    const LiveIntake intake = LiveIntake::decide(state, *data);

    if (intake.consumesTick)
        m_sampleDue = false;
    if (!intake.reachesLiveTable)
        return;
    changeLiveDataMode(data->mode, !m_lastWasLive);
    m_lastWasLive = true;
    if (intake.recorded) {
        updateLiveDataToTableView(data);
        m_plottedModel = m_liveModel;
        updateDataToPlot(data);
    }
}

void TemplateWindow::updateStoreData(QSharedPointer<DMMData> data)
{
    changeStoredDataMode(data->mode, m_lastWasLive);
    m_lastWasLive = false;
    updateStoredDataToTableView(data);
    m_plottedModel = m_storedModel;
    updateDataToPlot(data);
    {
        const QSignalBlocker quiet(ui->tabWgTV);
        ui->tabWgTV->setCurrentIndex(1);
    }
    showStoredModeButton(data->mode);
}

// Checks the button of `mode` without running its click.
void TemplateWindow::showStoredModeButton(DMMData::DataMode mode)
{
    const QList<QObject*> buttons = Utils::getChildObject(ui->frame, {QStringLiteral("QPushButton")}, true);
    for (QObject* button : buttons) {
        const QVariant storedMode = button->property("StoredMode");
        if (storedMode.isValid() && static_cast<DMMData::DataMode>(storedMode.toInt()) == mode) {
            const QSignalBlocker quiet(button);
            static_cast<QAbstractButton*>(button)->setChecked(true);
            return;
        }
    }
}

void TemplateWindow::changeLiveDataMode(DMMData::DataMode mode, bool force)
{
    if (mode == m_liveMode && !force)
        return;
    m_liveMode = mode;
    m_liveModel = m_liveModels.at(mode);
    ui->tv1->setModel(m_liveModel);
    ui->tv1->setColumnWidth(0, 50);
    ui->tv1->setColumnWidth(1, 160);
    ui->tv1->setColumnWidth(2, 50);
    showModelOnChart(m_liveModel, mode);
}

void TemplateWindow::changeStoredDataMode(DMMData::DataMode mode, bool force)
{
    if (mode == m_storedMode && !force)
        return;
    m_storedMode = mode;
    m_storedModel = m_storedModels.at(mode);
    ui->tvStored->setModel(m_storedModel);
    ui->tvStored->setColumnWidth(0, 50);
    ui->tvStored->setColumnWidth(1, 160);
    ui->tvStored->setColumnWidth(2, 50);
    showModelOnChart(m_storedModel, mode);
}

// The chart always shows the table last switched to, live or stored.
void TemplateWindow::showModelOnChart(DataModel* model, DMMData::DataMode mode)
{
    resetPlot();
    m_plottedModel = model;
    const QString modeName = DMMData::modeName(mode);
    ui->plot1->graph(0)->setName(modeName);
    m_plotTitle->setText(modeName);
    ui->plot1->yAxis->setLabel(model->getMainTitle());
    plotRecords(model->records());
    updatePlot1();
}

void TemplateWindow::updateLiveDataToTableView(QSharedPointer<DMMData> data)
{
    m_liveModel->addData(data);
    scrollToBottomSoon(ui->tv1);
}

void TemplateWindow::updateStoredDataToTableView(QSharedPointer<DMMData> data)
{
    m_storedModel->addData(data);
    scrollToBottomSoon(ui->tvStored);
}

// Scrolling lays the whole view out, which costs far more than adding the row: the rows that
// arrive within one frame are scrolled to once, with the frame.
void TemplateWindow::scrollToBottomSoon(QAbstractItemView* view)
{
    m_pendingScrolls.insert(view);
    scheduleFrame();
}

// Records may arrive far faster than a screen shows frames; the views follow them at most once a
// frame, so drawing costs the same whether ten or ten thousand records came in between.
void TemplateWindow::scheduleFrame()
{
    if (m_frameTimer.isActive())
        return;
    const qint64 since = m_sinceFrame.isValid() ? m_sinceFrame.elapsed() : FrameMs;
    m_frameTimer.start(int(std::max<qint64>(0, FrameMs - since)));
}

// A table view lays itself out anew after every change of its row count, and doing so walks the
// position of every row: with a million rows, far more than adding the row costs. Rows that are
// added are announced to the view once a frame, together, before the frame scrolls and paints;
// rows that go are announced at once, as the view needs them to be.
void TemplateWindow::announceRowsOncePerFrame(QTableView* view)
{
    QHeaderView* rows = view->verticalHeader();
    disconnect(rows, SIGNAL(sectionCountChanged(int, int)), view, SLOT(rowCountChanged(int, int)));
    connect(rows, &QHeaderView::sectionCountChanged, this, [this, view](int before, int now) {
        const auto pending = m_pendingRowCounts.constFind(view);
        const int announced = pending == m_pendingRowCounts.constEnd() ? before : pending->first;
        if (now >= announced) {
            m_pendingRowCounts.insert(view, qMakePair(announced, now));
            scheduleFrame();
            return;
        }
        m_pendingRowCounts.remove(view);
        QMetaObject::invokeMethod(view, "rowCountChanged", Q_ARG(int, announced), Q_ARG(int, now));
    });
}

void TemplateWindow::drawFrame()
{
    const QHash<QTableView*, QPair<int, int>> counts = std::exchange(m_pendingRowCounts, {});
    for (auto count = counts.constBegin(); count != counts.constEnd(); ++count)
        QMetaObject::invokeMethod(count.key(), "rowCountChanged", Q_ARG(int, count->first),
                                  Q_ARG(int, count->second));
    const QSet<QAbstractItemView*> views = std::exchange(m_pendingScrolls, {});
    for (QAbstractItemView* view : views)
        view->scrollToBottom();
    if (std::exchange(m_replotDue, false))
        ui->plot1->replot(QCustomPlot::rpQueuedRefresh);
    m_sinceFrame.start();
    if (std::exchange(m_paintDue, false)) {
        // Qt asks for no further paint while one it asked for is held back: paint it all now.
        QEvent paintNow(QEvent::UpdateRequest);
        QWidget::event(&paintNow);
        m_sinceFrame.start();
    } else {
        m_framePaint = true; // the paint this frame's changes ask for belongs to it
    }
}

// Qt paints a window whenever the event loop finds something changed, which a fast stream makes
// every few records. A paint that comes sooner than a frame after the last one ended is held back
// and made with the next frame; the widgets keep what is to be painted meanwhile. Counting from
// the end of a paint leaves the records at least a frame's time between two paints.
bool TemplateWindow::event(QEvent* event)
{
    if (event->type() != QEvent::UpdateRequest)
        return QWidget::event(event);
    if (!std::exchange(m_framePaint, false) && m_sinceFrame.isValid() && m_sinceFrame.elapsed() < FrameMs) {
        m_paintDue = true;
        scheduleFrame();
        return true;
    }
    const bool done = QWidget::event(event);
    m_sinceFrame.start();
    return done;
}

void TemplateWindow::on_tabWgTV_currentChanged(int index)
{
    if (index == 0)
        changeLiveDataMode(m_liveMode, true);
    else if (index == 1)
        changeStoredDataMode(m_storedMode, true);
}

void TemplateWindow::btnStoredModeClicked(bool)
{
    if (QObject* button = sender())
        changeStoredDataMode(static_cast<DMMData::DataMode>(button->property("StoredMode").toInt()), false);
}

void TemplateWindow::timerEvent(QTimerEvent*)
{
    m_sampleDue = true;
}

void TemplateWindow::updateDataToDisplay(QSharedPointer<DMMData> data)
{
    const Readout readout = Readout::of(data);
    const std::array<QLabel*, Readout::LabelCount> labels = {
        ui->lcdTop1,     ui->lcdLeft1,     ui->lcdLeft2,    ui->lcdLeft3,    ui->lcdLC,
        ui->lcdVSet,     ui->lcdVOut,      ui->lcdMain,     ui->lcdRight1,   ui->lcdRight11,
        ui->lcdRight2,   ui->lcdRight21,   ui->lcdRight3,   ui->lcdRight31,  ui->lcdGreaterSign,
        ui->lcdTimeSet1, ui->lcdTimeSet11, ui->lcdTimeSet2, ui->lcdTimeSet21};
    for (int label = 0; label < Readout::LabelCount; ++label)
        labels[label]->setText(readout.texts[label]);
    setStyleSheetOf(ui->lcdRight21, readout.verdictStyle);
    setStyleSheetOf(ui->lcdTesting, readout.lampStyle);
}

// Setting a style sheet re-polishes the widget even when the sheet is the same; most records
// leave both as they were.
void TemplateWindow::setStyleSheetOf(QWidget* widget, const QString& styleSheet)
{
    if (widget->styleSheet() != styleSheet)
        widget->setStyleSheet(styleSheet);
}
