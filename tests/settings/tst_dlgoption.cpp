/*
 * Checks the options dialog from outside: the cells of its grid and the limits its widgets start
 * with, the order Tab moves focus in, that every slot bound by name found a signal, and how its
 * setters and getters map values onto the spin boxes, check boxes and language list. Each case
 * builds its own dialog. Only the message handler, installed once in initTestCase, is shared; it
 * gathers connectSlotsByName warnings into a list that slotsAreBoundByName clears before it builds
 * its dialog. The ending cases run the dialog's own event loop and act on it from a zero-delay
 * timer.
 */
#include "window/DlgOption.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <iterator>

namespace {

// Warnings gathered since the last clear. The handler fills this for the whole run, so a case that
// reads it must clear it first.
QStringList g_slotBindingWarnings;
// The handler in place before initTestCase. Every message is passed on to it, so the usual test
// output is kept.
QtMessageHandler g_previousHandler = nullptr;

// A slot whose name matches no signal is only warned about; the test turns that warning into a failure.
void recordSlotBindingWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only the text tells these warnings apart; every message, recorded or not, goes on below.
    if (message.contains(QLatin1String("connectSlotsByName")))
        g_slotBindingWarnings.append(message);
    // With no earlier handler, a message is recorded but goes no further.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Finds a child by object name and type; this is null when no child has both.
template <typename T> T* child(const DlgOption& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

// The form's contents, cell by cell, in the dialog's words.
struct Cell
{
    // The objectName the widget in this cell must carry; it also names the cell in a failure
    // message.
    const char* name;
    // Compared with the exact class name from the meta-object, so a subclass of the class does not
    // match.
    const char* className;
    // Row and column of the cell's top-left corner, counted from 0.
    int row;
    int column;
    // Columns the widget spans; every cell must span exactly one row.
    int columnSpan;
    QString text; // null: the widget shows no text of its own
};

// How ending() finishes the dialog: a click on btnOK, the Escape key, or a call to close().
enum class Ending { okButton, escape, closeButton };

} // namespace

// Lets Ending be a column of test data and be read back with QFETCH.
Q_DECLARE_METATYPE(Ending)

class TestDlgOption : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void formCells();
    void formSettings();
    void tabOrder();
    void slotsAreBoundByName();
    void infiniteDisablesSamplePoints();
    void samplePoints_data();
    void samplePoints();
    void intervalAndTestTime();
    void selectLanguage_data();
    void selectLanguage();
    void ending_data();
    void ending();
};

// Runs before every other case, so the handler sees the warnings of every dialog built after it.
void TestDlgOption::initTestCase()
{
    g_previousHandler = qInstallMessageHandler(recordSlotBindingWarnings);
}

void TestDlgOption::formCells()
{
    // The grid's expected contents. The array's length is also the number of items the grid must
    // hold, so an extra widget fails the count.
    const Cell cells[] = {
        {"label_3", "QLabel", 0, 0, 1, QStringLiteral("Language")},
        {"cbbLanguage", "QComboBox", 0, 1, 1, QString()},
        {"label", "QLabel", 1, 0, 1, QStringLiteral("Sample Points")},
        {"spinSamplePoints", "QSpinBox", 1, 1, 1, QString()},
        {"cbInfinite", "QCheckBox", 1, 2, 1, QStringLiteral("Infinite")},
        {"label_2", "QLabel", 2, 0, 1, QStringLiteral("Sample Interval")},
        {"spinSampleInterval", "QSpinBox", 2, 1, 1, QString()},
        {"cbRecordAtTesttimg", "QCheckBox", 3, 0, 2, QStringLiteral("Record data only at test time")},
        {"btnOK", "QPushButton", 4, 2, 1, QStringLiteral("OK")},
    };
    DlgOption dialog;
    // The dialog's top-level layout must itself be the grid, not a layout nested inside another
    // one.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QStringLiteral("gridLayout"));
    QCOMPARE(grid->count(), int(std::size(cells)));

    for (const Cell& cell : cells) {
        // Each cell is looked up by position and then checked by name, so a widget moved to
        // another cell fails here and the message names it.
        QLayoutItem* item = grid->itemAtPosition(cell.row, cell.column);
        QVERIFY2(item && item->widget(), cell.name);
        QWidget* widget = item->widget();
        QCOMPARE(widget->objectName(), QLatin1String(cell.name));
        QCOMPARE(widget->metaObject()->className(), cell.className);
        int row, column, rowSpan, columnSpan;
        // itemAtPosition gives no span, so the widget's index is used to read its span; for
        // example, cbRecordAtTesttimg spans 2 and covers columns 0 and 1 of row 3.
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(rowSpan, 1);
        QCOMPARE(columnSpan, cell.columnSpan);
        // QLabel, QCheckBox and QPushButton all have a text property; a null text skips this check
        // for the combo box and spin boxes.
        if (!cell.text.isNull())
            QCOMPARE(widget->property("text").toString(), cell.text);
    }
}

void TestDlgOption::formSettings()
{
    DlgOption dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("DlgOption"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dialog.size(), QSize(300, 150));
    // The language list starts empty and gets entries only from addLanguage.
    QCOMPARE(child<QComboBox>(dialog, "cbbLanguage")->count(), 0);

    auto* points = child<QSpinBox>(dialog, "spinSamplePoints");
    QCOMPARE(points->minimum(), 1);
    // Both spin boxes top out at 999999999; the setter cases below rely on this maximum as their
    // clamp.
    QCOMPARE(points->maximum(), 999999999);
    QCOMPARE(points->value(), 1);
    auto* interval = child<QSpinBox>(dialog, "spinSampleInterval");
    QCOMPARE(interval->minimum(), 0);
    QCOMPARE(interval->maximum(), 999999999);
    QCOMPARE(interval->suffix(), QStringLiteral("mS"));
    QCOMPARE(interval->prefix(), QString());
    QCOMPARE(interval->value(), 0);
}

void TestDlgOption::tabOrder()
{
    DlgOption dialog;
    dialog.show();
    // Focus and Tab keys act only on the active window, so the case waits until the dialog becomes
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* first = child<QWidget>(dialog, "cbbLanguage");
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus());

    // The next Tab from spinSampleInterval must land on btnOK, so cbRecordAtTesttimg must not sit
    // between them in the focus chain.
    for (const char* next : {"spinSamplePoints", "cbInfinite", "spinSampleInterval", "btnOK"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        auto* expected = child<QWidget>(dialog, next);
        // A spin box or combo box may pass focus to an inner child, so a child of the expected
        // widget also counts.
        QVERIFY2(focused == expected || expected->isAncestorOf(focused),
                 qPrintable(QStringLiteral("%1 instead of %2").arg(focused->objectName(), next)));
    }
}

void TestDlgOption::slotsAreBoundByName()
{
    // Drops warnings left by dialogs from earlier cases, so only this dialog's construction is
    // judged.
    g_slotBindingWarnings.clear();
    DlgOption dialog;
    QVERIFY2(g_slotBindingWarnings.isEmpty(), qPrintable(g_slotBindingWarnings.join(QLatin1Char('\n'))));
}

void TestDlgOption::infiniteDisablesSamplePoints()
{
    DlgOption dialog;
    auto* infinite = child<QCheckBox>(dialog, "cbInfinite");
    auto* points = child<QSpinBox>(dialog, "spinSamplePoints");
    QVERIFY(points->isEnabled());
    // A click changes the box the way a user does, with no setter call; checking it disables the
    // count, and samplePoints() then reads -1.
    infinite->click();
    QVERIFY(!points->isEnabled());
    QCOMPARE(dialog.samplePoints(), -1);
    infinite->click();
    QVERIFY(points->isEnabled());
    // Unchecking gives back the count the spin box still shows, here its starting 1.
    QCOMPARE(dialog.samplePoints(), 1);
}

void TestDlgOption::samplePoints_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<bool>("infinite");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("readBack");

    // -1 stands for no limit: it checks the box and leaves the spin box showing whatever it held
    // before.
    QTest::newRow("no limit") << -1 << true << 1 << -1;
    QTest::newRow("1") << 1 << false << 1 << 1;
    QTest::newRow("250") << 250 << false << 250 << 250;
    // Values below 1 do not mean no limit; the spin box clamps them to its minimum, 1, and that is
    // what reads back.
    QTest::newRow("0 shows the minimum") << 0 << false << 1 << 1;
    QTest::newRow("-5 shows the minimum") << -5 << false << 1 << 1;
    QTest::newRow("largest") << 999999999 << false << 999999999 << 999999999;
    // 2000000000 is clamped to the spin box's maximum, 999999999.
    QTest::newRow("beyond the largest") << 2000000000 << false << 999999999 << 999999999;
}

void TestDlgOption::samplePoints()
{
    QFETCH(int, given);
    QFETCH(bool, infinite);
    QFETCH(int, shown);
    QFETCH(int, readBack);

    DlgOption dialog;
    // A dialog filled twice shows the second value only.
    dialog.setSamplePoints(infinite ? 7 : -1);
    dialog.setSamplePoints(given);
    auto* points = child<QSpinBox>(dialog, "spinSamplePoints");
    QCOMPARE(child<QCheckBox>(dialog, "cbInfinite")->isChecked(), infinite);
    QCOMPARE(points->isEnabled(), !infinite);
    // In a no-limit row, the first fill showed 7 and setting -1 leaves it shown; readBack is -1
    // whatever the spin box holds.
    QCOMPARE(points->value(), infinite ? 7 : shown);
    QCOMPARE(dialog.samplePoints(), readBack);

    // A fresh dialog given -1 has no earlier value, so it shows the minimum, 1, disabled.
    if (infinite) {
        DlgOption fresh;
        fresh.setSamplePoints(given);
        QCOMPARE(child<QSpinBox>(fresh, "spinSamplePoints")->value(), shown);
        QVERIFY(!child<QSpinBox>(fresh, "spinSamplePoints")->isEnabled());
    }
}

void TestDlgOption::intervalAndTestTime()
{
    DlgOption dialog;
    dialog.setSampleInterval(500);
    QCOMPARE(dialog.sampleInterval(), 500);
    // text() includes the suffix with no space between.
    QCOMPARE(child<QSpinBox>(dialog, "spinSampleInterval")->text(), QStringLiteral("500mS"));
    // The interval is clamped into 0..999999999 in the same way: -20 reads 0, and 2000000000 reads
    // 999999999.
    dialog.setSampleInterval(-20);
    QCOMPARE(dialog.sampleInterval(), 0);
    dialog.setSampleInterval(2000000000);
    QCOMPARE(dialog.sampleInterval(), 999999999);

    QCOMPARE(dialog.recordAtTestTime(), false);
    dialog.setRecordAtTestTime(true);
    QVERIFY(child<QCheckBox>(dialog, "cbRecordAtTesttimg")->isChecked());
    QCOMPARE(dialog.recordAtTestTime(), true);
    // A user's click, not the setter, must also change what recordAtTestTime() reads.
    child<QCheckBox>(dialog, "cbRecordAtTesttimg")->click();
    QCOMPARE(dialog.recordAtTestTime(), false);
}

void TestDlgOption::selectLanguage_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("language");

    const QString chinese = QStringLiteral("zh_CN");
    const QString english = QStringLiteral("en_US");
    // With nothing selected, the first language added stays current: zh_CN at index 0.
    QTest::newRow("nothing selected") << QStringList() << 0 << chinese;
    QTest::newRow("zh_CN") << QStringList{chinese} << 0 << chinese;
    QTest::newRow("en_US") << QStringList{english} << 1 << english;
    // Codes match only exactly. "0", an empty string, another case or a trailing blank all leave
    // the first entry.
    QTest::newRow("default 0") << QStringList{QStringLiteral("0")} << 0 << chinese;
    QTest::newRow("empty") << QStringList{QString()} << 0 << chinese;
    QTest::newRow("other case") << QStringList{QStringLiteral("en_us")} << 0 << chinese;
    QTest::newRow("trailing blank") << QStringList{QStringLiteral("en_US ")} << 0 << chinese;
    // An unknown code after a known one leaves the known choice in place; it does not go back to
    // the first entry.
    QTest::newRow("unknown keeps English") << QStringList{english, QStringLiteral("de_DE")} << 1 << english;
}

void TestDlgOption::selectLanguage()
{
    QFETCH(QStringList, selected);
    QFETCH(int, index);
    QFETCH(QString, language);

    DlgOption dialog;
    // The order of adding fixes the indexes: Chinese at 0, English at 1.
    dialog.addLanguage(QStringLiteral("Chinese"), QStringLiteral("zh_CN"));
    dialog.addLanguage(QStringLiteral("English"), QStringLiteral("en_US"));
    for (const QString& code : selected)
        dialog.selectLanguage(code);

    auto* box = child<QComboBox>(dialog, "cbbLanguage");
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(1), QStringLiteral("English"));
    // addLanguage with a name and a code adds no icon.
    QVERIFY(box->itemIcon(1).isNull());
    QCOMPARE(box->currentIndex(), index);
    QCOMPARE(dialog.language(), language);
}

void TestDlgOption::ending_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<int>("result");

    QTest::newRow("OK button") << Ending::okButton << int(QDialog::Accepted);
    QTest::newRow("Escape") << Ending::escape << int(QDialog::Rejected);
    QTest::newRow("close button") << Ending::closeButton << int(QDialog::Rejected);
}

void TestDlgOption::ending()
{
    QFETCH(Ending, ending);
    QFETCH(int, result);

    DlgOption dialog;
    bool wasShown = false;
    // exec() blocks in its own event loop, so the action is queued to run once that loop is
    // running; wasShown records that the dialog was visible by then.
    QTimer::singleShot(0, &dialog, [&] {
        wasShown = dialog.isVisible();
        switch (ending) {
        case Ending::okButton:
            QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
            break;
        case Ending::escape:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        case Ending::closeButton:
            // close() on a shown dialog ends exec() with Rejected, as the window's close button
            // does.
            dialog.close();
            break;
        }
        // Ends a dialog the action left open with the other result, so the test fails instead of hanging.
        if (dialog.isVisible())
            result == QDialog::Accepted ? dialog.reject() : dialog.accept();
    });
    QCOMPARE(dialog.exec(), result);
    QVERIFY(wasShown);
}

QTEST_MAIN(TestDlgOption)
#include "tst_dlgoption.moc"
