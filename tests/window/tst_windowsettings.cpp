/*
 * Tests how the main window loads its options from options.ini in the harness's working folder,
 * shows them in the options dialog, applies the accepted ones to later live records, and writes
 * them back. Each test builds a WindowHarness. It may write options.ini before the window is first
 * built, feed records to the window with live(), and count the rows of the live table. Dialog
 * answers come from a Prompt::Script, which must exist before actionOptions is triggered. Its
 * callback sets or reads the dialog's widgets and returns the result code.
 */
#include "WindowHarness.h"
#include "support/SampleRecords.h"
#include "window/DlgOption.h"
#include "window/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTimerEvent>

using namespace samples;

namespace {

// What the options dialog showed when the window opened it.
struct Shown
{
    QString language;
    bool infinite = false;
    bool pointsEnabled = false;
    int points = 0;
    int interval = 0;
    bool atTestTime = false;
    QString title;
};

// Looks each widget up by its object name, so these names must match the dialog's own.
Shown read(QDialog& dialog)
{
    Shown shown;
    shown.language = dialog.findChild<QComboBox*>("cbbLanguage")->currentText();
    shown.infinite = dialog.findChild<QCheckBox*>("cbInfinite")->isChecked();
    // Kept apart from the value because the spin box's enabled state follows the infinite check
    // box, which is checked against it in the test.
    shown.pointsEnabled = dialog.findChild<QSpinBox*>("spinSamplePoints")->isEnabled();
    shown.points = dialog.findChild<QSpinBox*>("spinSamplePoints")->value();
    shown.interval = dialog.findChild<QSpinBox*>("spinSampleInterval")->value();
    shown.atTestTime = dialog.findChild<QCheckBox*>("cbRecordAtTesttimg")->isChecked();
    shown.title = dialog.windowTitle();
    return shown;
}

// Writes the exact bytes given, so a test can set unreadable values. It must run before the window
// is first built to be read.
void writeOptions(const QString& dir, const QByteArray& text)
{
    QFile file(dir + QStringLiteral("/options.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A fresh QSettings on the same file, so the value is what the window wrote to disk.
QVariant saved(const QString& dir, const QString& key)
{
    return QSettings(dir + QStringLiteral("/options.ini"), QSettings::IniFormat).value(key);
}

// An IR record whose value and time both step with `second`: second 3 gives 103 MΩ at Measured
// plus 3 s. `testing` marks it as taken at test time.
QSharedPointer<DMMData> irAt(int second, bool testing = true)
{
    return resistanceAt(DMMData::dmIR, 100 + second, QStringLiteral("MΩ"), Measured.addSecs(second), testing);
}

// Rows of the live-data table "tv1".
int liveRows(WindowHarness& harness)
{
    return harness.child<QTableView>("tv1")->model()->rowCount();
}

} // namespace

class TestWindowSettings : public QObject
{
    Q_OBJECT
private slots:
    void noFileGivesDefaultsAndIsCreatedAtClose();
    void optionsShowTheLoadedSettings_data();
    void optionsShowTheLoadedSettings();
    void acceptedOptionsApplyAndAreSaved();
    void rejectedOptionsChangeNothingButAreSaved();
    void geometryIsRestored();
    void samplingTimerRestartsWithTheOptions();
};

// With no options.ini, three idle records all reach the table. Closing the window then writes the
// defaults: SamplePoints -1 (no limit), interval 0, RecordAtTesttime false, and a geometry.
void TestWindowSettings::noFileGivesDefaultsAndIsCreatedAtClose()
{
    WindowHarness harness;
    for (int second = 0; second < 3; ++second)
        harness.live(irAt(second, false));
    QCOMPARE(liveRows(harness), 3); // no limit, no sampling, not only at test time
    harness.window().close();
    const QString dir = harness.workingDir();
    QVERIFY(QFile::exists(dir + "/options.ini"));
    // With no file the saved Language is "0", not a locale name such as the "en_US" saved after
    // choosing English.
    QCOMPARE(saved(dir, "Language").toString(), QStringLiteral("0"));
    QCOMPARE(saved(dir, "SamplePoints").toInt(), -1);
    QCOMPARE(saved(dir, "SampleInterval").toInt(), 0);
    QCOMPARE(saved(dir, "RecordAtTesttime").toString(), QStringLiteral("false"));
    QVERIFY(!saved(dir, "geometry").toByteArray().isEmpty());
}

// Each row gives the file's text (empty means no file is written) and what the dialog must show.
// Unreadable values fall back to the defaults: an unknown language shows Chinese, "many" or 0
// points shows infinite with the spin box at 1, -20 ms shows 0, and "0" for RecordAtTesttime shows
// unchecked.
void TestWindowSettings::optionsShowTheLoadedSettings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("infinite");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("atTestTime");
    QTest::newRow("no file") << QByteArray() << "Chinese" << true << 1 << 0 << false;
    QTest::newRow("full file") << QByteArray(
                                      "[General]\nLanguage=en_US\nSamplePoints=250\nSampleInterval=500\n"
                                      "RecordAtTesttime=true\n")
                               << "English" << false << 250 << 500 << true;
    QTest::newRow("Chinese") << QByteArray("[General]\nLanguage=zh_CN\n") << "Chinese" << true << 1 << 0
                             << false;
    QTest::newRow("garbage") << QByteArray("[General]\nLanguage=klingon\nSamplePoints=many\n"
                                           "SampleInterval=-20\nRecordAtTesttime=0\n")
                             << "Chinese" << true << 1 << 0 << false;
    QTest::newRow("limit 0 reads as none")
        << QByteArray("[General]\nSamplePoints=0\n") << "Chinese" << true << 1 << 0 << false;
}

void TestWindowSettings::optionsShowTheLoadedSettings()
{
    QFETCH(QByteArray, file);
    WindowHarness harness;
    // The "no file" row writes nothing, so the window starts from its built-in defaults.
    if (!file.isEmpty())
        writeOptions(harness.workingDir(), file);
    harness.window();
    Shown shown;
    Prompt::Script answers;
    // Captures the dialog's state and rejects it, so the test reads the shown values without
    // changing any.
    answers.answerDialog([&shown](QDialog& dialog) {
        shown = read(dialog);
        return int(QDialog::Rejected);
    });
    harness.child<QAction>("actionOptions")->trigger();
    // Exactly one dialog ran for one trigger of the action.
    QCOMPARE(answers.dialogsRun(), 1);
    QCOMPARE(shown.title, QStringLiteral("Options"));
    QTEST(shown.language, "language");
    QTEST(shown.infinite, "infinite");
    QCOMPARE(shown.pointsEnabled, !shown.infinite);
    QTEST(shown.points, "points");
    QTEST(shown.interval, "interval");
    QTEST(shown.atTestTime, "atTestTime");
}

// Options accepted in the dialog are saved at once, without closing the window, and govern the
// records that follow.
void TestWindowSettings::acceptedOptionsApplyAndAreSaved()
{
    WindowHarness harness;
    harness.window();
    Prompt::Script answers;
    answers.answerDialog([](QDialog& dialog) {
        dialog.findChild<QComboBox*>("cbbLanguage")->setCurrentIndex(1); // English
        dialog.findChild<QCheckBox*>("cbInfinite")->setChecked(false);
        dialog.findChild<QSpinBox*>("spinSamplePoints")->setValue(2);
        dialog.findChild<QCheckBox*>("cbRecordAtTesttimg")->setChecked(true);
        return int(QDialog::Accepted);
    });
    harness.child<QAction>("actionOptions")->trigger();

    const QString dir = harness.workingDir();
    QCOMPARE(saved(dir, "Language").toString(), QStringLiteral("en_US"));
    QCOMPARE(saved(dir, "SamplePoints").toInt(), 2);
    QCOMPARE(saved(dir, "RecordAtTesttime").toBool(), true);

    // They apply to the next records: idle ones are held back, the table stops at two.
    harness.live(irAt(0, false));
    for (int second = 1; second < 5; ++second)
        harness.live(irAt(second));
    // The idle record at second 0 is held back and the four test-time records meet the limit of 2,
    // so 2 rows remain.
    QCOMPARE(liveRows(harness), 2);
}

// The file starts with English and 3 points. The dialog changes both and is rejected: the saved
// values stay, yet the settings are still written, since geometry and SampleInterval 0 appear in
// the file.
void TestWindowSettings::rejectedOptionsChangeNothingButAreSaved()
{
    WindowHarness harness;
    writeOptions(harness.workingDir(), "[General]\nLanguage=en_US\nSamplePoints=3\n");
    harness.window();
    Prompt::Script answers;
    answers.answerDialog([](QDialog& dialog) {
        dialog.findChild<QCheckBox*>("cbInfinite")->setChecked(true);
        dialog.findChild<QComboBox*>("cbbLanguage")->setCurrentIndex(0);
        return int(QDialog::Rejected);
    });
    harness.child<QAction>("actionOptions")->trigger();
    const QString dir = harness.workingDir();
    QCOMPARE(saved(dir, "Language").toString(), QStringLiteral("en_US"));
    QCOMPARE(saved(dir, "SamplePoints").toInt(), 3);
    QVERIFY(!saved(dir, "geometry").toByteArray().isEmpty());
    QCOMPARE(saved(dir, "SampleInterval").toInt(), 0);
}

// The window is shown and exposed so the resize is real geometry. Closing it saves that geometry,
// and the window built after destroyWindow() reads it back.
void TestWindowSettings::geometryIsRestored()
{
    WindowHarness harness;
    harness.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
    harness.window().resize(1200, 760);
    harness.window().close();
    harness.destroyWindow();
    QCOMPARE(harness.window().size(), QSize(1200, 760));
}

// The timer runs at once with a new interval, and its first tick is awaited afresh; with the
// interval set back to 0 every record is taken again.
void TestWindowSettings::samplingTimerRestartsWithTheOptions()
{
    WindowHarness harness;
    harness.window();
    auto setInterval = [&harness](int ms) {
        Prompt::Script answers;
        answers.answerDialog([ms](QDialog& dialog) {
            dialog.findChild<QSpinBox*>("spinSampleInterval")->setValue(ms);
            return int(QDialog::Accepted);
        });
        harness.child<QAction>("actionOptions")->trigger();
    };

    // Timer id 1 sent by hand before the interval changes. The record right after the change is
    // still held back (0 rows), so this earlier tick does not count as the new timer's first.
    QTimerEvent tick(1);
    QCoreApplication::sendEvent(&harness.window(), &tick); // a tick from before the change
    setInterval(50);
    harness.live(irAt(0));
    QCOMPARE(liveRows(harness), 0);
    int second = 1;
    // The comma expression feeds one more record on each poll until one is taken, for up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT((harness.live(irAt(second++)), liveRows(harness) > 0), 10000);

    // Back to 0, each of the next two records adds a row.
    setInterval(0);
    const int before = liveRows(harness);
    harness.live(irAt(100));
    harness.live(irAt(101));
    QCOMPARE(liveRows(harness), before + 2);
}

QTEST_MAIN(TestWindowSettings)
#include "tst_windowsettings.moc"
