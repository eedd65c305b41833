#pragma once

#include "display/ChartKeys.h"
#include "display/ValueRange.h"
#include "instrument/DMMData.h"

#include <QElapsedTimer>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

class DataModel;
class QAbstractItemView;
class QTableView;
class MyDMM;
class QCPAxis;
class QCPGraph;
class QCPItemText;
class QCPItemTracer;
class QCPTextElement;
class QCustomPlot;
class QMouseEvent;
class QWheelEvent;
class Ui_TemplateWindow;

// The main window: readout panel, Live and Stored tables, the time chart and the toolbar's
// commands. Its member definitions are split by concern over TemplateWindow*.cpp:
// construction here, then Display, Chart, Commands and Settings.
class TemplateWindow : public QWidget
{
    Q_OBJECT
public:
    // The shortest time between two frames the window draws: one frame of a 60 Hz screen.
    static constexpr int FrameMs = 16;

    explicit TemplateWindow(QWidget* parent = nullptr, QFlags<Qt::WindowType> flags = {});
    ~TemplateWindow() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void updateLiveData(QSharedPointer<DMMData> data);
    void updateStoreData(QSharedPointer<DMMData> data);
    void communicationTimeout();
    void dmmOpened();
    void dmmClosed();
    void on_actionPause_triggered(bool checked);
    void on_actionClear_triggered();
    void on_actionExport_triggered();
    void on_actionOptions_triggered();
    void on_actionSaveImage_triggered();
    void plot1SelectionChangedByUser();
    void plot1MousePress(QMouseEvent* event);
    void plot1MouseWheel(QWheelEvent* event);
    void plot1MouseMove(QMouseEvent* event);
    void plot1MouseDoubleClick(QMouseEvent* event);
    void on_actionStart_triggered();
    void on_actionClose_triggered();
    void btnStoredModeClicked(bool checked = false);
    void on_tabWgTV_currentChanged(int index);

private:
    // Construction
    void initObject();
    void initWidget();
    void initConnection();

    // Display
    void updateDataToDisplay(QSharedPointer<DMMData> data);
    static void setStyleSheetOf(QWidget* widget, const QString& styleSheet);
    void changeLiveDataMode(DMMData::DataMode mode, bool force);
    void changeStoredDataMode(DMMData::DataMode mode, bool force);
    void updateLiveDataToTableView(QSharedPointer<DMMData> data);
    void updateStoredDataToTableView(QSharedPointer<DMMData> data);
    void showStoredModeButton(DMMData::DataMode mode);
    void scrollToBottomSoon(QAbstractItemView* view);
    void scheduleFrame();
    void drawFrame();
    void announceRowsOncePerFrame(QTableView* view);
    void showModelOnChart(DataModel* model, DMMData::DataMode mode);

    // Chart
    void initPlot();
    void addDataToPlot(QSharedPointer<DMMData> data, QCPGraph* graph);
    void plotRecords(const QVector<QSharedPointer<DMMData>>& records);
    void updateDataToPlot(QSharedPointer<DMMData> data);
    void updatePlot1();
    void resetPlot();
    void getUsefulAxes(QFlags<Qt::Orientation>& orientations, QList<QCPAxis*>& axes);
    void fitValueAxis();
    void fitKeyAxis();
    QString tracerValueText(int index) const;

    // Commands
    DataModel* shownModel() const;

    // Settings
    void loadSetting();
    void saveSetting();
    void restartSampleTimer();

    Ui_TemplateWindow* ui;
    MyDMM* m_dmm = nullptr;
    QList<DataModel*> m_liveModels;
    QList<QCustomPlot*> m_plots;
    DMMData::DataMode m_liveMode;
    DataModel* m_liveModel = nullptr;
    DMMData::DataMode m_storedMode;
    QList<DataModel*> m_storedModels;
    DataModel* m_storedModel = nullptr;
    int m_samplePoints = -1;
    int m_sampleInterval = 0;
    QString m_language;
    bool m_recordAtTestTime = false;
    bool m_paused = false;
    bool m_sampleDue = false;
    int m_timerId = 0;
    QCPGraph* m_tracerGraph = nullptr;
    QCPItemTracer* m_tracer = nullptr;
    QCPItemText* m_tracerLabel = nullptr;
    double m_keySpan = 100.0;
    bool m_lastWasLive = true;

    // Beyond the members above: what the chart needs to follow its table cheaply.
    QCPTextElement* m_plotTitle = nullptr;
    DataModel* m_plottedModel = nullptr;       // the table whose records the chart shows
    ValueRange m_plotValues;                   // value range of graph(0), kept as points arrive
    ChartKeys m_chartKeys;                     // record times as chart keys, without a zone lookup each
    QSet<QAbstractItemView*> m_pendingScrolls; // views to scroll to their last row
    QHash<QTableView*, QPair<int, int>> m_pendingRowCounts; // row counts before and now, not yet announced
    QTimer m_frameTimer;        // the next frame: pending scrolls and the chart's replot
    QElapsedTimer m_sinceFrame; // time since the last frame was drawn
    bool m_replotDue = false;
    bool m_paintDue = false;   // a paint of the window was held back to the next frame
    bool m_framePaint = false; // the next paint comes from the frame just made
};
