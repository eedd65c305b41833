/*
 * Drives the window's actions against a simulated instrument session and a scripted Prompt. Prompt
 * records every message, chooser and file dialog and answers them instead of showing them. The
 * tests cover connecting with zero, one or two devices, open failures, disconnecting, unplugging,
 * pause across reconnects, CSV and image export, clearing and closing. Records come either from
 * the simulated stream after Start or straight through the harness's live and stored signals. The
 * tests then read back table row counts, action states and the prompts asked.
 */
#include "WindowHarness.h"
#include "command/CommandCtrl.h"
#include "support/LiveFrames.h"
#include "support/SampleRecords.h"
#include "support/SimSession.h"
#include "support/StoredFrames.h"
#include "window/Prompt.h"

#include <QAction>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

#include <qcustomplot.h>

using namespace samples;

namespace {

QSharedPointer<DMMData> irAt(int second)
{
    // The value rises with the offset: second 0 gives 100 MΩ and second 1 gives 101 MΩ.
    return resistanceAt(DMMData::dmIR, 100 + second, QStringLiteral("MΩ"), Measured.addSecs(second));
}

// Ten live IR readings of 10 to 19 MΩ.
QByteArray liveStream()
{
    QByteArray bytes;
    for (int i = 0; i < 10; ++i)
        bytes += liveIR(1.5f, 1, 10.0f + float(i), 0, 1, 0);
    return bytes;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so a missing file fails the prefix
    // checks.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool pumpPaused(WindowHarness& harness)
{
    // Whether the command controller under the MyDMM is paused at this moment.
    return harness.dmm()->findChild<CommandCtrl*>()->pause();
}

int rows(WindowHarness& harness, const char* view)
{
    return harness.child<QTableView>(view)->model()->rowCount();
}

} // namespace

class TestWindowCommands : public QObject
{
    Q_OBJECT
private slots:
    void startWithDevices_data();
    void startWithDevices();
    void chooserCancelledOpensTheFirst();
    void openFailureLeavesStartReleased();
    void startWhileConnectedDisconnects();
    void unplugShowsTheBoxOnceAfterRelease();
    void pauseSurvivesReconnecting();
    void exportWritesTheShownTable_data();
    void exportWritesTheShownTable();
    void exportCancelledOrFailed_data();
    void exportCancelledOrFailed();
    void saveImageBySuffix_data();
    void saveImageBySuffix();
    void clear_data();
    void clear();
    void closeActionClosesTheWindow();
};

void TestWindowCommands::startWithDevices_data()
{
    QTest::addColumn<int>("devices");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("warning");
    QTest::newRow("none") << 0 << QString() << false << "No valid device found.";
    QTest::newRow("one, no chooser") << 1 << QString() << true << QString();
    // The chooser answer names the device to open.
    QTest::newRow("two, second chosen") << 2 << "sim/hidraw1" << true << QString();
    // A path that no instrument has proves that the choice is what is opened.
    QTest::newRow("two, vanished one chosen") << 2 << "sim/hidraw7" << false << "Failed to open device.";
}

void TestWindowCommands::startWithDevices()
{
    QFETCH(int, devices);
    QFETCH(QString, choice);
    QFETCH(bool, opened);
    QFETCH(QString, warning);
    SimSession sim;
    sim.setDevices(devices);
    // The stream is set up before Start, so an opened device can deliver the rows checked at the
    // end.
    QVERIFY(sim.play(liveStream(), 5, true));
    WindowHarness harness;
    Prompt::Script answers;
    // Only rows with a choice script an answer; otherwise a chooser would be cancelled.
    if (!choice.isEmpty())
        answers.answerChoice(choice);
    auto* start = harness.child<QAction>("actionStart");
    start->trigger();

    QCOMPARE(harness.dmm()->actived(), opened);
    // Start becomes checkable and checked only when a device opened; on failure it stays a plain
    // action.
    QCOMPARE(start->isCheckable(), opened);
    QCOMPARE(start->isChecked(), opened);
    if (devices > 1) {
        QCOMPARE(answers.choosers().size(), 1);
        // The chooser shows its title and label, then the device paths in order.
        QCOMPARE(answers.choosers().first(),
                 (QStringList{"Choose the Device", "Devices", "sim/hidraw0", "sim/hidraw1"}));
    } else {
        QVERIFY(answers.choosers().isEmpty());
    }
    if (warning.isEmpty()) {
        QVERIFY(answers.messages().isEmpty());
    } else {
        QCOMPARE(answers.messages().size(), 1);
        QCOMPARE(answers.messages().first().kind, Prompt::Warning);
        QCOMPARE(answers.messages().first().title, QString());
        QCOMPARE(answers.messages().first().text, warning);
        QCOMPARE(answers.messages().first().buttons, QMessageBox::Ok);
    }
    if (opened)
        QTRY_VERIFY(rows(harness, "tv1") >= 3);
}

void TestWindowCommands::chooserCancelledOpensTheFirst()
{
    SimSession sim;
    sim.setDevices(2);
    sim.setOpenFail(false);
    WindowHarness harness;
    Prompt::Script answers; // no choice: the chooser is cancelled
    harness.child<QAction>("actionStart")->trigger();
    // The chooser is still asked once, and the window connects anyway.
    QCOMPARE(answers.choosers().size(), 1);
    QVERIFY(harness.dmm()->actived());
}

void TestWindowCommands::openFailureLeavesStartReleased()
{
    SimSession sim;
    // Every open fails.
    sim.setOpenFail();
    WindowHarness harness;
    Prompt::Script answers;
    harness.child<QAction>("actionStart")->trigger();
    QCOMPARE(answers.messages().size(), 1);
    QCOMPARE(answers.messages().first().text, QStringLiteral("Failed to open device."));
    QVERIFY(!harness.child<QAction>("actionStart")->isCheckable());
    QVERIFY(!harness.dmm()->actived());
}

void TestWindowCommands::startWhileConnectedDisconnects()
{
    SimSession sim;
    QVERIFY(sim.play(liveStream(), 5, true));
    WindowHarness harness;
    auto* start = harness.child<QAction>("actionStart");
    start->trigger();
    QVERIFY(start->isChecked());
    // A second trigger on a checked Start disconnects and leaves the action unchecked and
    // uncheckable.
    start->trigger();
    QVERIFY(!harness.dmm()->actived());
    QVERIFY(!start->isChecked());
    QVERIFY(!start->isCheckable());
    // Reconnecting works after a disconnect.
    start->trigger();
    QVERIFY(harness.dmm()->actived());
}

void TestWindowCommands::unplugShowsTheBoxOnceAfterRelease()
{
    SimSession sim;
    QVERIFY(sim.play(liveStream(), 5, true));
    // The simulated device is unplugged after 200 ms.
    sim.setUnplugAfterMs(200);
    WindowHarness harness;
    auto* start = harness.child<QAction>("actionStart");
    Prompt::Script answers;
    bool releasedFirst = false;
    answers.answerMessage([&](const Prompt::Asked&) {
        // Runs when the box is asked, so it records whether Start was already released and the
        // device inactive at that moment.
        releasedFirst = !start->isCheckable() && !harness.dmm()->actived();
        return QMessageBox::Ok;
    });
    start->trigger();
    QTRY_COMPARE(answers.messages().size(), 1);
    QCOMPARE(answers.messages().first().kind, Prompt::Critical);
    QCOMPARE(answers.messages().first().text,
             QStringLiteral("Data communication error.The equipment may have been disconnected."));
    QCOMPARE(answers.messages().first().buttons, QMessageBox::Ok);
    QVERIFY(releasedFirst);
    const int kept = rows(harness, "tv1");
    QVERIFY(kept > 0); // the tables keep what came before the unplug
    // Waits past any further traffic to prove the box comes only once and no more rows arrive.
    QTest::qWait(300);
    QCOMPARE(answers.messages().size(), 1);
    QCOMPARE(rows(harness, "tv1"), kept);
}

void TestWindowCommands::pauseSurvivesReconnecting()
{
    SimSession sim;
    QVERIFY(sim.play(liveStream(), 5, true));
    WindowHarness harness;
    auto* start = harness.child<QAction>("actionStart");
    // Pause is set before any connection; the three Start triggers then connect, disconnect and
    // connect again.
    harness.child<QAction>("actionPause")->trigger();
    start->trigger();
    start->trigger();
    start->trigger();
    QVERIFY(harness.dmm()->actived());
    auto* main = harness.child<QLabel>("lcdMain");
    // Readouts keep updating while paused; only the tables are held.
    QTRY_VERIFY(main->text() != QStringLiteral("0")); // records arrive: the readouts show them
    QTest::qWait(100);
    QCOMPARE(rows(harness, "tv1"), 0);
    harness.child<QAction>("actionPause")->trigger();
    // Releasing pause lets rows into the live table again.
    QTRY_VERIFY(rows(harness, "tv1") > 0);
}

void TestWindowCommands::exportWritesTheShownTable_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("Live tab") << false
                              << QStringList{"No.,Date/Time,Mode,RES,LC,V-Set,V-Out,DAR,PI,Time",
                                             "1,2024-03-09 14:05:07,IR,100 MΩ, , , , , ,00:00",
                                             "2,2024-03-09 14:05:08,IR,101 MΩ, , , , , ,00:00"};
    QTest::newRow("Stored tab") << true
                                << QStringList{"No.,Date/Time,Mode,RES,LC,V-Set,V-Out,DAR,PI,Time",
                                               "1,-,IR,105 MΩ, , , , , ,00:00"};
}

void TestWindowCommands::exportWritesTheShownTable()
{
    QFETCH(bool, stored);
    QFETCH(QStringList, lines);
    WindowHarness harness;
    harness.live(irAt(0));
    harness.live(irAt(1));
    // No tab is chosen here: after a stored record the export writes the stored table, as the
    // expected lines show.
    if (stored)
        harness.stored(irAt(5));
    const QString name = harness.workingDir() + "/table.csv";
    Prompt::Script answers;
    bool pausedWhileAsked = false;
    answers.answerFileName([&] {
        // The file dialog is answered from inside its callback, which shows that the command pump
        // is paused while the dialog is open.
        pausedWhileAsked = pumpPaused(harness);
        return name;
    });
    answers.answerMessage(QMessageBox::Yes);
    harness.child<QAction>("actionExport")->trigger();

    QVERIFY(pausedWhileAsked);
    // The pump runs again once the export is done.
    QVERIFY(!pumpPaused(harness));
    QCOMPARE(answers.fileCaptions(), QStringList{"Save As"});
    QCOMPARE(answers.fileFilters(), QStringList{"CSV(*.csv)"});
    const QByteArray bytes = readFile(name);
    // The file begins with the UTF-8 byte-order mark.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Lines may end in CR LF, so the carriage returns are dropped before comparing.
    QCOMPARE(QString::fromUtf8(bytes.mid(3)).split("\n", Qt::SkipEmptyParts).replaceInStrings("\r", ""),
             lines);
    QCOMPARE(answers.messages().size(), 1);
    QCOMPARE(answers.messages().first().kind, Prompt::Question);
    QCOMPARE(answers.messages().first().text,
             QStringLiteral("The data is exported successfully.\r\nDo you want to open this file?"));
    QCOMPARE(answers.messages().first().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(answers.messages().first().defaultButton, QMessageBox::NoButton);
    // Answering Yes to the question opens the written file.
    QCOMPARE(answers.openedFiles(), QStringList{name});
}

void TestWindowCommands::exportCancelledOrFailed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("message");
    // An answer of 0 means no message answer is scripted, and an empty name cancels the file
    // dialog.
    QTest::newRow("cancelled") << QString() << 0 << false << QString();
    QTest::newRow("answered No") << "kept.csv" << int(QMessageBox::No) << true
                                 << "The data is exported successfully.\r\nDo you want to open this file?";
    QTest::newRow("unwritable place")
        << "no/such/folder/x.csv" << 0 << false << "The data is exported failed.";
}

void TestWindowCommands::exportCancelledOrFailed()
{
    QFETCH(QString, name);
    QFETCH(int, answer);
    QFETCH(bool, written);
    QFETCH(QString, message);
    WindowHarness harness;
    harness.live(irAt(0));
    Prompt::Script answers;
    const QString path = name.isEmpty() ? QString() : harness.workingDir() + "/" + name;
    answers.answerFileName(path);
    if (answer)
        answers.answerMessage(static_cast<QMessageBox::StandardButton>(answer));
    harness.child<QAction>("actionExport")->trigger();

    QVERIFY(!pumpPaused(harness));
    // A file exists only where a path was given and writing succeeded.
    QCOMPARE(!path.isEmpty() && QFile::exists(path), written);
    QVERIFY(answers.openedFiles().isEmpty());
    if (message.isEmpty()) {
        QVERIFY(answers.messages().isEmpty());
    } else {
        QCOMPARE(answers.messages().size(), 1);
        QCOMPARE(answers.messages().first().text, message);
        // A successful export asks a question, while a failed one only informs.
        QCOMPARE(answers.messages().first().kind, written ? Prompt::Question : Prompt::Information);
    }
}

void TestWindowCommands::saveImageBySuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("magic");
    // Each row pairs a file name with the bytes its format's files begin with; an empty value
    // marks a name that must not be saved.
    QTest::newRow("png") << "chart.png" << QByteArray("\x89PNG");
    // The suffix is matched regardless of case.
    QTest::newRow("upper-case JPG") << "chart.JPG" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("bmp") << "chart.bmp" << QByteArray("BM");
    QTest::newRow("pdf") << "chart.pdf" << QByteArray("%PDF");
    QTest::newRow("no suffix") << "chart" << QByteArray();
}

void TestWindowCommands::saveImageBySuffix()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, magic);
    WindowHarness harness;
    // Shown first so the chart has a size to render.
    harness.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
    harness.live(irAt(0));
    harness.live(irAt(1));
    const QString path = harness.workingDir() + "/" + name;
    Prompt::Script answers;
    answers.answerFileName(path);
    answers.answerMessage(QMessageBox::Yes);
    harness.child<QAction>("actionSaveImage")->trigger();

    QCOMPARE(answers.fileFilters(), QStringList{"File(*.jpg *.png *.bmp *.pdf)"});
    QCOMPARE(answers.messages().size(), 1);
    // Without a suffix no format is chosen, and only the failure message is shown.
    if (magic.isEmpty()) {
        QCOMPARE(answers.messages().first().kind, Prompt::Information);
        QCOMPARE(answers.messages().first().text, QStringLiteral("The chart is exported failed."));
        QVERIFY(answers.openedFiles().isEmpty());
        return;
    }
    QVERIFY(readFile(path).startsWith(magic));
    QCOMPARE(answers.messages().first().kind, Prompt::Question);
    QCOMPARE(answers.messages().first().text,
             QStringLiteral("The chart is exported successfully.\r\nDo you want to open this file?"));
    QCOMPARE(answers.openedFiles(), QStringList{path});
}

void TestWindowCommands::clear_data()
{
    QTest::addColumn<bool>("storedTab");
    QTest::addColumn<int>("answer");
    QTest::newRow("Live tab, Yes") << false << int(QMessageBox::Yes);
    QTest::newRow("Live tab, No") << false << int(QMessageBox::No);
    // A closed box answers NoButton, which must count the same as No.
    QTest::newRow("Live tab, closed") << false << int(QMessageBox::NoButton);
    QTest::newRow("Stored tab, Yes") << true << int(QMessageBox::Yes);
    QTest::newRow("Stored tab, No") << true << int(QMessageBox::No);
}

void TestWindowCommands::clear()
{
    QFETCH(bool, storedTab);
    QFETCH(int, answer);
    WindowHarness harness;
    harness.live(irAt(0));
    harness.live(irAt(1));
    harness.stored(irAt(2));
    // After the stored record the stored tab is current, so index 0 switches back to the live tab.
    if (!storedTab)
        harness.child<QTabWidget>("tabWgTV")->setCurrentIndex(0);
    QCustomPlot* plot = harness.child<QCustomPlot>("plot1");
    const int points = plot->graph(0)->dataCount();
    Prompt::Script answers;
    answers.answerMessage(static_cast<QMessageBox::StandardButton>(answer));
    harness.child<QAction>("actionClear")->trigger();

    QCOMPARE(answers.messages().size(), 1);
    const Prompt::Asked& asked = answers.messages().first();
    QCOMPARE(asked.kind, Prompt::Question);
    QCOMPARE(asked.title, QStringLiteral("Clear Data"));
    QCOMPARE(asked.text, QStringLiteral("Are you sure you want to clear all data?"));
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    // No is the default button.
    QCOMPARE(asked.defaultButton, QMessageBox::No);
    const bool cleared = answer == QMessageBox::Yes;
    // Yes empties only the table on the shown tab, while the chart is emptied whichever tab is
    // shown.
    QCOMPARE(rows(harness, "tv1"), cleared && !storedTab ? 0 : 2);
    QCOMPARE(rows(harness, "tvStored"), cleared && storedTab ? 0 : 1);
    QCOMPARE(plot->graph(0)->dataCount(), cleared ? 0 : points);
}

void TestWindowCommands::closeActionClosesTheWindow()
{
    SimSession sim;
    QVERIFY(sim.play(liveStream(), 5, true));
    WindowHarness harness;
    harness.window().show();
    harness.child<QAction>("actionStart")->trigger();
    // The spy is set up after Start has connected, so it counts only the close.
    QSignalSpy closed(harness.dmm(), &MyDMM::closed);
    harness.child<QAction>("actionClose")->trigger();
    QVERIFY(!harness.window().isVisible());
    QCOMPARE(closed.count(), 1);
    // Closing writes options.ini into the working directory.
    QVERIFY(QFile::exists(harness.workingDir() + "/options.ini"));
}

QTEST_MAIN(TestWindowCommands)
#include "tst_windowcommands.moc"
