/*
 * Builds the main window in a fixed order: the generated form, the frame timer, models and
 * instrument control, widget setup, instrument and button connections, saved settings, then the
 * sample timer. initConnection relies on m_dmm from initObject, and the live and stored model
 * lists are indexed by mode number. The destructor cuts the instrument's connections before
 * freeing the form.
 */
#include "window/TemplateWindow.h"

#include "common/ProGlobal.h"
#include "instrument/MyDMM.h"
#include "models/ModelFactory.h"
#include "ui_TemplateWindow.h"
#include "window/RowHeaderView.h"
#include "window/TabLayoutGuard.h"

#include <QPushButton>
#include <QTabBar>
#include <QToolBar>

namespace {

// No mode yet: matches none of the eight, so the first mode change always takes effect.
constexpr auto NoMode = static_cast<DMMData::DataMode>(-1);

} // namespace

TemplateWindow::TemplateWindow(QWidget* parent, QFlags<Qt::WindowType> flags)
    : QWidget(parent, flags), ui(new Ui_TemplateWindow), m_liveMode(NoMode), m_storedMode(NoMode)
{
    // The icons are compiled into this static library; nothing else would pull them in.
    Q_INIT_RESOURCE(icons);
    ui->setupUi(this);
    // Single shot, so one start yields one drawFrame call, not one every interval.
    m_frameTimer.setSingleShot(true);
    connect(&m_frameTimer, &QTimer::timeout, this, &TemplateWindow::drawFrame);
    initObject();
    initWidget();
    initConnection();
    loadSetting();
    // Last, so the sample timer starts only after the saved settings are loaded.
    restartSampleTimer();
}

TemplateWindow::~TemplateWindow()
{
    // The instrument control is destroyed after the widgets and closes the link on its way out;
    // its signals must not reach this half-destroyed window then.
    m_dmm->disconnect(this);
    // Frees only the generated holder of widget pointers; the widgets are children of the window
    // and are deleted with it.
    delete ui;
}

void TemplateWindow::initObject()
{
    // Children of the window, created after its widgets, so the views go before their models.
    for (int mode = 0; mode < DMMData::ModeCount; ++mode) {
        // Appended in mode order, so index mode in either list is that mode's model.
        m_liveModels.append(ModelFactory::createLiveModel(mode, this));
        m_storedModels.append(ModelFactory::createStoredModel(mode, this));
    }
    m_dmm = new MyDMM(this);
}

void TemplateWindow::initWidget()
{
    setWindowTitle(
        QStringLiteral("%1 %2").arg(ProGlobal::instance()->appTitle(), ProGlobal::instance()->appVersion()));
    setWindowIcon(QIcon(QStringLiteral(":images/app2.ico")));

    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The expanding spacer pushes the close action to the far end of the toolbar.
    ui->toolBarMain->addWidget(spacer);
    ui->toolBarMain->addAction(ui->actionClose);

    ui->toolBar->hide();
    ui->actionPause->setCheckable(true);
    ui->actionStart->setCheckable(false);
    // The splitter scales 100 and 200 to its real size, keeping a one-to-two split.
    ui->splitterMain->setSizes({100, 200});

    auto* tabGuard = new TabLayoutGuard(this);
    // One filter serves all three tab widgets; it keeps the last hints per widget.
    for (QTabWidget* tabs : {ui->tabWidget, ui->tabWgTV, ui->tabWidgetChart})
        tabs->installEventFilter(tabGuard);
    ui->tabWidgetChart->tabBar()->hide();
    ui->tabWidget->setTabPosition(QTabWidget::North);
    ui->tabWidget->tabBar()->hide();
    ui->tabWidget->setTabText(0, QString());
    ui->pnlControl->hide();

    initPlot();

    for (QTableView* view : {ui->tv1, ui->tvStored}) {
        // Each table gets its own header, so each keeps its own cache of measured sizes.
        view->setVerticalHeader(new RowHeaderView(view));
        announceRowsOncePerFrame(view);
    }
    ui->tv1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    ui->tv1->horizontalHeader()->setSectionsClickable(false);
    ui->tv1->setSelectionBehavior(QAbstractItemView::SelectRows);

    changeLiveDataMode(DMMData::dmIR, false);
    changeStoredDataMode(DMMData::dmIR, false);
    m_plots.append(ui->plot1);

    const QList<QPushButton*> storedButtons = {ui->btnStoredIR,   ui->btnStoredTime, ui->btnStoredPI,
                                               ui->btnStoredDAR,  ui->btnStoredCOMP, ui->btnStoredCAP,
                                               ui->btnStoredVOLT, ui->btnStoredRES};
    for (int mode = 0; mode < storedButtons.size(); ++mode)
        storedButtons[mode]->setProperty("StoredMode", mode);
}

void TemplateWindow::initConnection()
{
    // Made after initWidget, so no instrument signal reaches the window before its tables and
    // chart exist.
    connect(m_dmm, &MyDMM::updateLiveData, this, &TemplateWindow::updateLiveData);
    connect(m_dmm, &MyDMM::communicationTimeout, this, &TemplateWindow::communicationTimeout);
    connect(m_dmm, &MyDMM::opened, this, &TemplateWindow::dmmOpened);
    connect(m_dmm, &MyDMM::closed, this, &TemplateWindow::dmmClosed);
    connect(m_dmm, &MyDMM::updateStoreData, this, &TemplateWindow::updateStoreData);
    for (QPushButton* button : {ui->btnStoredIR, ui->btnStoredPI, ui->btnStoredTime, ui->btnStoredDAR,
                                ui->btnStoredCOMP, ui->btnStoredCAP, ui->btnStoredVOLT, ui->btnStoredRES})
        connect(button, &QAbstractButton::clicked, this, &TemplateWindow::btnStoredModeClicked);
}
