// What the window does with arriving records: readouts, tables and the shown mode.
#include "common/Utils.h"
#include "display/LiveIntake.h"
#include "display/Readout.h"
#include "models/DataModel.h"
#include "ui_TemplateWindow.h"
#include "window/TemplateWindow.h"

#include <QSignalBlocker>
#include <QTimer>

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
    for (const QSharedPointer<DMMData>& record : model->getData())
        addDataToPlot(record, ui->plot1->graph(0));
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

// Scrolling lays the whole view out, which costs far more than adding the row: a burst of rows
// is scrolled to once, when the event loop next runs and before anything is painted.
void TemplateWindow::scrollToBottomSoon(QAbstractItemView* view)
{
    if (m_pendingScrolls.contains(view))
        return;
    m_pendingScrolls.insert(view);
    QTimer::singleShot(0, view, [this, view] {
        m_pendingScrolls.remove(view);
        view->scrollToBottom();
    });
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
    ui->lcdRight21->setStyleSheet(readout.verdictStyle);
    ui->lcdTesting->setStyleSheet(readout.lampStyle);
}
