// options.ini as a user's disk may hold it: garbage, numbers of any size, values of other types, a
// file that cannot be read or written, a directory. The window opens with the defaults and closes.
#include "support/SampleRecords.h"
#include "window/Prompt.h"
#include "window/WindowHarness.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

#include <climits>

namespace {

// Setup says how options.ini is put in place: as a file with the content, as a directory, as a
// file with all permissions removed, as a read-only file, or as a symbolic link whose target is
// the content.
enum Setup { FileWith, DirectoryOfThatName, UnreadableFileWith, UnwritableFileWith, LinkTo };

// Bytes of every value, line breaks, brackets and equals signs among them.
QByteArray binaryGarbage(int size)
{
    QByteArray bytes(size, '\0');
    // The fixed seed makes the bytes the same on every run. Each byte is the top eight bits of a
    // linear congruential step.
    quint32 state = 0x2545F491;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    return bytes;
}

// options.ini holding a geometry in the layout the window's saveGeometry writes, with these
// rectangles, written as the settings file escapes it.
QByteArray geometryWith(const QRect& frame, const QRect& normal, qint32 screen)
{
    QByteArray geometry;
    QDataStream out(&geometry, QIODevice::WriteOnly);
    // The stream version is fixed, so the layout does not follow the default of the Qt version in
    // use.
    out.setVersion(QDataStream::Qt_4_0);
    // The screen's own width, or the window takes the geometry for another screen's and leaves it.
    out << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << frame << normal << screen << quint8(0)
        << quint8(0) << qint32(QGuiApplication::primaryScreen()->geometry().width()) << normal;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("options.ini"));
    // The QSettings temporary writes the file when it is destroyed at the end of this statement,
    // so the file is complete before it is read below. The temporary directory goes when the
    // function returns, and only the text is kept.
    QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("geometry"), geometry);
    QFile file(path);
    // An empty array comes back if the written file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the options dialog shows, which is what the window holds.
struct Shown
{
    QString language;
    bool infinite = false;
    int points = 0;
    int interval = 0;
    bool atTestTime = false;

    // QCOMPARE needs this equality, and the QTest::toString specialization below prints both sides
    // when they differ.
    bool operator==(const Shown& o) const
    {
        return language == o.language && infinite == o.infinite && points == o.points &&
               interval == o.interval && atTestTime == o.atTestTime;
    }
};

Shown shownOptions(WindowHarness& harness)
{
    Shown shown;
    Prompt::Script answers;
    // The callback reads the dialog's five widgets into shown and answers Rejected, as a cancel.
    answers.answerDialog([&shown](QDialog& dialog) {
        shown.language = dialog.findChild<QComboBox*>("cbbLanguage")->currentText();
        shown.infinite = dialog.findChild<QCheckBox*>("cbInfinite")->isChecked();
        shown.points = dialog.findChild<QSpinBox*>("spinSamplePoints")->value();
        shown.interval = dialog.findChild<QSpinBox*>("spinSampleInterval")->value();
        shown.atTestTime = dialog.findChild<QCheckBox*>("cbRecordAtTesttimg")->isChecked();
        return int(QDialog::Rejected);
    });
    harness.child<QAction>("actionOptions")->trigger();
    return shown;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // An unreadable file yields the same marker text before and after, so a before-and-after
    // comparison still matches.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

namespace QTest {
template <> char* toString(const Shown& s)
{
    // QTest frees the returned string with delete[], which is why it is copied with qstrdup.
    return qstrdup(qPrintable(QStringLiteral("%1, infinite %2, points %3, interval %4, at test time %5")
                                  .arg(s.language)
                                  .arg(s.infinite)
                                  .arg(s.points)
                                  .arg(s.interval)
                                  .arg(s.atTestTime)));
}
} // namespace QTest

class TestBadSettings : public QObject
{
    Q_OBJECT
private slots:
    void windowOpensWithDefaultsAndCloses_data();
    void windowOpensWithDefaultsAndCloses();
};

void TestBadSettings::windowOpensWithDefaultsAndCloses_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<QByteArray>("content"); // or the link's target

    // This is 64 KiB of arbitrary bytes with no section structure.
    QTest::newRow("binary bytes") << int(FileWith) << binaryGarbage(64 * 1024);
    QTest::newRow("binary values") << int(FileWith)
                                   << ("[General]\nLanguage=" + binaryGarbage(300) +
                                       "\nSamplePoints=" + binaryGarbage(40) +
                                       "\nSampleInterval=\x01\x02\x03\nRecordAtTesttime=\xff\xfe\n");
    // Every value here exceeds the range of an int.
    QTest::newRow("huge numbers") << int(FileWith)
                                  << QByteArray("[General]\nSamplePoints=99999999999999999999999999999\n"
                                                "SampleInterval=1e300\nRecordAtTesttime=4294967296\n");
    QTest::newRow("huge negative numbers")
        << int(FileWith)
        << QByteArray("[General]\nSamplePoints=-2147483648\nSampleInterval=-99999999999999999999\n");
    QTest::newRow("wrong types") << int(FileWith)
                                 << QByteArray(
                                        "[General]\nLanguage=@Size(1 2)\nSamplePoints=@Rect(1 2 3 4)\n"
                                        "SampleInterval=@ByteArray(\\xff)\nRecordAtTesttime=@Point(0 1)\n"
                                        "geometry=not a geometry\n");
    QTest::newRow("lists and variants")
        << int(FileWith)
        << QByteArray("[General]\nLanguage=zh, CN, en\nSamplePoints=1, 2, 3\n"
                      "SampleInterval=\"@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x10garbage)\"\n"
                      "RecordAtTesttime=@Variant(\\0\\0\\0\\xff\\xff\\xff)\n");
    // There are 4 MiB of the digit 9 (4 << 20 bytes), with no closing line break.
    QTest::newRow("one enormous line")
        << int(FileWith) << ("[General]\nSamplePoints=" + QByteArray(4 << 20, '9'));
    // Each repetition puts SamplePoints=5 under [x], not under [General], so the default of 1
    // point must still show.
    QTest::newRow("keys in a thousand sections")
        << int(FileWith) << QByteArray("[General]\n[x]\nSamplePoints=5\n").repeated(1000);
    QTest::newRow("geometry of extreme rectangles")
        << int(FileWith)
        << geometryWith(QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)),
                        QRect(QPoint(INT_MAX, 0), QPoint(INT_MIN, 10)), 4096);
    QTest::newRow("geometry far off the screen")
        << int(FileWith)
        << geometryWith(QRect(100000, -100000, 1028, 723), QRect(100000, -100000, 1028, 723), 0);
    QTest::newRow("geometry of a sliver")
        << int(FileWith) << geometryWith(QRect(10, 10, 1, 1), QRect(10, 10, 1, 1), 0);
    QTest::newRow("geometry larger than any screen")
        << int(FileWith)
        << geometryWith(QRect(0, 0, 1000000, 1000000), QRect(-500000, -500000, 1000000, 1000000), -7);
    QTest::newRow("a directory of that name") << int(DirectoryOfThatName) << QByteArray();
    QTest::newRow("unreadable file") << int(UnreadableFileWith) << QByteArray("[General]\nSamplePoints=5\n");
    QTest::newRow("unwritable file") << int(UnwritableFileWith) << binaryGarbage(1000);
    // The relative target does not exist, so the link dangles.
    QTest::newRow("link to nowhere") << int(LinkTo) << QByteArray("no/such/folder/options.ini");
    // /proc/version is a system file that cannot be written.
    QTest::newRow("link to a read-only system file") << int(LinkTo) << QByteArray("/proc/version");
}

void TestBadSettings::windowOpensWithDefaultsAndCloses()
{
    QFETCH(int, setup);
    QFETCH(QByteArray, content);
    WindowHarness harness;
    const QString path = harness.workingDir() + QStringLiteral("/options.ini");
    if (setup == DirectoryOfThatName) {
        QVERIFY(QDir(harness.workingDir()).mkdir(QStringLiteral("options.ini")));
    } else if (setup == LinkTo) {
        // The link is created at the options path and points at the content.
        QVERIFY(QFile::link(QString::fromLocal8Bit(content), path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), qint64(content.size()));
    }
    if (setup == UnreadableFileWith) {
        // With every permission removed the file should not open. If it still does, as it can for
        // a privileged user, the case is skipped.
        QVERIFY(QFile::setPermissions(path, {}));
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("this user reads any file");
    }
    if (setup == UnwritableFileWith) {
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        if (QFile(path).open(QIODevice::ReadWrite))
            QSKIP("this user writes any file");
    }
    // The content is kept so that the unwritable and link cases can show the window never changed
    // it.
    const QByteArray before = contentOf(path);

    harness.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
    // On a screen, and not smaller than its contents need.
    const QWidget& window = harness.window();
    // The centre of the frame must fall on some screen, whatever geometry the file held.
    QVERIFY(QGuiApplication::screenAt(window.frameGeometry().center()));
    QVERIFY(window.width() >= window.minimumSizeHint().width());
    QVERIFY(window.height() >= window.minimumSizeHint().height());
    // These are the defaults: Chinese, no limit, 1 point, interval 0, and not only at test time.
    const Shown defaults{QStringLiteral("Chinese"), true, 1, 0, false};
    QCOMPARE(shownOptions(harness), defaults);
    // No limit, no sampling, not only at test time: every live record is taken.
    for (int second = 0; second < 3; ++second)
        harness.live(samples::resistanceAt(DMMData::dmIR, 100 + second, QStringLiteral("MΩ"),
                                           samples::Measured.addSecs(second), false));
    // Each of the three records must become a row in table tv1.
    QCOMPARE(harness.child<QTableView>("tv1")->model()->rowCount(), 3);

    harness.window().close();
    QVERIFY(!harness.window().isVisible());
    // After closing, a directory must still be a directory, and an unwritable file or a link
    // target must read as it did before.
    if (setup == DirectoryOfThatName)
        QVERIFY(QFileInfo(path).isDir());
    if (setup == UnwritableFileWith || setup == LinkTo)
        QCOMPARE(contentOf(path), before);
    // Owner read and write are restored so the file is accessible again once the test is over.
    if (setup == UnreadableFileWith || setup == UnwritableFileWith)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// QTEST_MAIN starts the application that the window under test needs.
QTEST_MAIN(TestBadSettings)
#include "tst_badsettings.moc"
