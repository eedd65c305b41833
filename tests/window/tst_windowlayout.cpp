/*
 * Checks the main window as it is built: title, object name, the live and stored models, the
 * toolbar's order, action texts and icons, hidden tab bars and panels, the stored-mode buttons,
 * and the opening size. Every test except openedSize uses one shared WindowHarness, so
 * hiddenTabBarsAndPanels leaves that window shown for the tests after it. A message handler
 * installed before the window is built collects every connectSlotsByName warning, and initTestCase
 * fails if any appeared. cleanupTestCase destroys the window and then puts back the previous
 * handler.
 */
#include "WindowHarness.h"
#include "models/DataModel.h"

#include <QAction>
#include <QFrame>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include <qcustomplot.h>

namespace {

// Messages from connectSlotsByName seen while the recorder was installed.
QStringList s_slotWarnings;
QtMessageHandler s_previousHandler = nullptr;

// A misspelt on_<object>_<signal> slot only warns; here it fails the test.
void recordSlotWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("connectSlotsByName")))
        s_slotWarnings << message;
    // Every message, collected or not, is passed on, so normal logging output is kept.
    s_previousHandler(type, context, message);
}

} // namespace

class TestWindowLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void stateAfterConstruction();
    void toolbarOrder();
    void actionsAndIcons_data();
    void actionsAndIcons();
    void hiddenTabBarsAndPanels();
    void storedModeButtons();
    void openedSize();

private:
    std::unique_ptr<WindowHarness> m_harness;
};

void TestWindowLayout::initTestCase()
{
    // Installed before window() is first called, so warnings from building the window are caught.
    s_previousHandler = qInstallMessageHandler(recordSlotWarnings);
    m_harness = std::make_unique<WindowHarness>();
    m_harness->window();
    QVERIFY2(s_slotWarnings.isEmpty(), qPrintable(s_slotWarnings.join('\n')));
}

void TestWindowLayout::cleanupTestCase()
{
    // The window goes first, so messages from its teardown still pass through the recorder.
    m_harness.reset();
    qInstallMessageHandler(s_previousHandler);
}

void TestWindowLayout::stateAfterConstruction()
{
    WindowHarness& h = *m_harness;
    QCOMPARE(h.window().windowTitle(), QStringLiteral("RX742MQ 1.01"));
    QCOMPARE(h.window().objectName(), QStringLiteral("TemplateWindow"));
    QCOMPARE(h.child<QTabWidget>("tabWgTV")->currentIndex(), 0);
    auto* live = qobject_cast<DataModel*>(h.child<QTableView>("tv1")->model());
    auto* stored = qobject_cast<DataModel*>(h.child<QTableView>("tvStored")->model());
    // Live and stored must be separate DataModel objects; both start with the 10 IR columns.
    QVERIFY(live && stored && live != stored);
    QCOMPARE(live->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Mode"));
    QCOMPARE(live->columnCount(), 10); // the IR columns
    QCOMPARE(stored->columnCount(), 10);
    QVERIFY(h.child<QPushButton>("btnStoredIR")->isChecked());
    QVERIFY(h.child<QFrame>("pnlControl")->isHidden());
    QVERIFY(h.child<QWidget>("toolBar")->isHidden());
    QVERIFY(!h.child<QAction>("actionStart")->isCheckable());
    QVERIFY(h.child<QAction>("actionPause")->isCheckable());
    QVERIFY(!h.child<QAction>("actionPause")->isChecked());
    QCOMPARE(h.child<QTableView>("tv1")->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(!h.child<QTableView>("tv1")->horizontalHeader()->sectionsClickable());
    QCOMPARE(h.child<QLabel>("lcdMain")->text(), QStringLiteral("0"));
    QCOMPARE(h.child<QLabel>("lcdLC")->text(), QStringLiteral("0 uA"));
}

void TestWindowLayout::toolbarOrder()
{
    auto* toolbar = m_harness->child<QToolBar>("toolBarMain");
    QStringList order;
    for (QAction* action : toolbar->actions()) {
        QWidget* widget = toolbar->widgetForAction(action);
        // Separators become "|", named actions their object name, and an unnamed action whose
        // widget expands horizontally becomes "spacer". Anything else is "?", so an unexpected
        // entry shows up in the comparison.
        if (action->isSeparator())
            order << "|";
        else if (!action->objectName().isEmpty())
            order << action->objectName();
        else if (widget && widget->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding)
            order << "spacer";
        else
            order << "?";
    }
    QCOMPARE(order, (QStringList{"actionStart", "actionPause", "|", "actionOptions", "|", "actionClear",
                                 "actionExport", "spacer", "actionClose"}));
    QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(toolbar->iconSize(), QSize(16, 16));
    QVERIFY(!toolbar->isFloatable());
}

void TestWindowLayout::actionsAndIcons_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    QTest::newRow("Start") << "actionStart"
                           << "Start"
                           << ":/images/start.png";
    QTest::newRow("Pause") << "actionPause"
                           << "Pause"
                           << ":/images/pause.png";
    QTest::newRow("Export") << "actionExport"
                            << "Export"
                            << ":/images/export.png";
    QTest::newRow("Clear") << "actionClear"
                           << "Clear"
                           << ":/images/delete.png";
    QTest::newRow("Options") << "actionOptions"
                             << "Options"
                             << ":/images/options.png";
    QTest::newRow("Save") << "actionSaveImage"
                          << "Save"
                          << ":/images/save.png";
    QTest::newRow("Close") << "actionClose"
                           << "Close"
                           << ":/images/close.png";
}

void TestWindowLayout::actionsAndIcons()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QString, icon);
    auto* found = m_harness->child<QAction>(qPrintable(action));
    QVERIFY(found);
    QCOMPARE(found->text(), text);
    // Checks both that the resource image loads and that the action's icon renders at toolbar
    // size.
    QVERIFY2(!QImage(icon).isNull(), qPrintable(icon));
    QVERIFY(!found->icon().pixmap(16, 16).isNull());
    QVERIFY(!m_harness->window().windowIcon().isNull());
    QVERIFY(!QImage(QStringLiteral(":images/app2.ico")).isNull());
}

void TestWindowLayout::hiddenTabBarsAndPanels()
{
    // Visibility is only meaningful once the window is shown. The window stays shown for the tests
    // that follow.
    m_harness->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_harness->window()));
    QVERIFY(!m_harness->child<QTabWidget>("tabWidget")->tabBar()->isVisible());
    QVERIFY(!m_harness->child<QTabWidget>("tabWidgetChart")->tabBar()->isVisible());
    QVERIFY(m_harness->child<QTabWidget>("tabWgTV")->tabBar()->isVisible());
    QCOMPARE(m_harness->child<QTabWidget>("tabWgTV")->tabText(0), QStringLiteral("Live"));
    QCOMPARE(m_harness->child<QTabWidget>("tabWgTV")->tabText(1), QStringLiteral("Stored"));
    QVERIFY(!m_harness->child<QWidget>("toolBar")->isVisible());
    QVERIFY(!m_harness->child<QFrame>("pnlControl")->isVisible());
    QVERIFY(m_harness->child<QCustomPlot>("plot1")->isVisible());
    // The chart fills its pane.
    QCOMPARE(m_harness->child<QCustomPlot>("plot1")->size(), m_harness->child<QWidget>("tabCH1")->size());
}

void TestWindowLayout::storedModeButtons()
{
    const QList<QPair<const char*, int>> buttons = {
        {"btnStoredIR", 0},   {"btnStoredTime", 1}, {"btnStoredPI", 2},   {"btnStoredDAR", 3},
        {"btnStoredCOMP", 4}, {"btnStoredCAP", 5},  {"btnStoredVOLT", 6}, {"btnStoredRES", 7}};
    for (const auto& [name, mode] : buttons) {
        auto* button = m_harness->child<QPushButton>(name);
        QVERIFY(button);
        // StoredMode counts 0 to 7 in the order listed.
        QCOMPARE(button->property("StoredMode").toInt(), mode);
        // Checkable and auto-exclusive, so the buttons act as one radio group.
        QVERIFY(button->isCheckable() && button->autoExclusive() && !button->autoRepeat());
    }
    m_harness->child<QPushButton>("btnStoredVOLT")->click();
    int checked = 0;
    for (const auto& entry : buttons)
        checked += m_harness->child<QPushButton>(entry.first)->isChecked() ? 1 : 0;
    // After clicking VOLT, exactly one of the eight buttons is checked.
    QCOMPARE(checked, 1);
    // Puts the check back on IR, the button checked at construction.
    m_harness->child<QPushButton>("btnStoredIR")->click();
}

// The form's size; a style whose frames need more room for the content's minimum grows it.
void TestWindowLayout::openedSize()
{
    WindowHarness fresh;
    // A fresh harness, so the shared window already shown cannot affect the size. The form opens
    // at 1026 × 701.
    QCOMPARE(fresh.window().size(), QSize(1026, 701));
    fresh.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh.window()));
    // After showing, each dimension is at least its form value; a style may only grow the window.
    QCOMPARE(fresh.window().size(), fresh.window().size().expandedTo(QSize(1026, 701)));
    QVERIFY(fresh.child<QWidget>("widgetCH1")->width() >= 1000);
    QVERIFY(fresh.child<QWidget>("widgetCH1")->height() >= 600);
}

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
