/*
 * Checks Settings::load and save against the INI file named by Settings::defaultFile: defaults for
 * a missing or empty file, which written values are taken and which fall back, that a save then a
 * load gives back every field, the exact keys a save writes, and that a save that cannot write
 * stays silent. init points the working directory at a fresh temporary directory before each case
 * and cleanup restores it, so the relative default file name lands there and no case sees
 * another's file. Files are written as raw bytes and read back by a small line parser rather than
 * QSettings, so the checks see the text a user would.
 */
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets Settings be a column of test data; QFETCH copies it out.
Q_DECLARE_METATYPE(Settings)

namespace {

// Sets all five keys to values other than the defaults; its geometry line must load as the six
// bytes given in the full-file row of load_data.
const QByteArray fullFile = "[General]\n"
                            "geometry=@ByteArray(\\x1\\xd9\\xd0\\xcb\\0\\x3)\n"
                            "Language=en_US\n"
                            "SamplePoints=250\n"
                            "SampleInterval=500\n"
                            "RecordAtTesttime=true\n";

// Builds a Settings field by field, so each data row states all five values.
Settings makeSettings(const QByteArray& geometry, const QString& language, int points, int interval,
                      bool atTestTime)
{
    Settings settings;
    settings.geometry = geometry;
    settings.language = language;
    settings.samplePoints = points;
    settings.sampleInterval = interval;
    settings.recordAtTestTime = atTestTime;
    return settings;
}

// The key=value lines of the file's general section, as a user editing it would see them.
QMap<QString, QString> generalSection(const QString& fileName)
{
    // A file that cannot be opened reads as no keys at all.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QMap<QString, QString> entries;
    // Only keys under [General] count; lines before any section header are skipped too.
    bool inGeneral = false;
    while (!file.atEnd()) {
        // Trimmed, so line endings and blanks around a line do not reach keys or values.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGeneral = line == QLatin1String("[General]");
            continue;
        }
        // equals > 0 skips lines with no '=' and lines that start with one; only the first '='
        // splits, so a value may contain more.
        const int equals = line.indexOf(QLatin1Char('='));
        if (inGeneral && equals > 0)
            entries.insert(line.left(equals), line.mid(equals + 1));
    }
    return entries;
}

} // namespace

// Every case runs in a fresh temporary directory made the working directory, where the default
// file name points.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void load_data();
    void load();
    void roundTrip_data();
    void roundTrip();
    void savedFileHoldsExactlyTheFiveKeys();
    void unusableValueIsWrittenBackAsDefault();
    void unwritableFileIsNotReported();

private:
    static void writeFile(const QByteArray& contents);
    static void compareSettings(const Settings& actual, const Settings& expected);

    // Replaced in every init and reset in cleanup; QTemporaryDir removes its directory and files
    // when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The working directory from before init changed it.
    QString m_previousDir;
};

void TestSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestSettings::cleanup()
{
    // Leaves the temporary directory before it is deleted.
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

void TestSettings::writeFile(const QByteArray& contents)
{
    QFile file(Settings::defaultFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
}

void TestSettings::compareSettings(const Settings& actual, const Settings& expected)
{
    QCOMPARE(actual.geometry, expected.geometry);
    QCOMPARE(actual.language, expected.language);
    QCOMPARE(actual.samplePoints, expected.samplePoints);
    QCOMPARE(actual.sampleInterval, expected.sampleInterval);
    QCOMPARE(actual.recordAtTestTime, expected.recordAtTestTime);
}

void TestSettings::load_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<Settings>("expected");

    // What load gives when the file holds nothing usable: empty geometry, language "0", -1 sample
    // points, interval 0 and test time off.
    const Settings defaults = makeSettings({}, QStringLiteral("0"), -1, 0, false);
    // Each helper changes one field from the defaults, so a row shows which single value was
    // taken.
    auto withPoints = [&](int points) { return makeSettings({}, QStringLiteral("0"), points, 0, false); };
    auto withInterval = [&](int ms) { return makeSettings({}, QStringLiteral("0"), -1, ms, false); };
    auto atTestTime = [&](bool on) { return makeSettings({}, QStringLiteral("0"), -1, 0, on); };

    QTest::newRow("no file") << false << QByteArray() << defaults;
    QTest::newRow("empty file") << true << QByteArray() << defaults;
    // Keys count only under [General]; the same keys under another section are ignored.
    QTest::newRow("keys in another section")
        << true << QByteArray("[Options]\nSamplePoints=5\nLanguage=zh_CN\n") << defaults;
    QTest::newRow("full file") << true << fullFile
                               << makeSettings(QByteArray("\x01\xd9\xd0\xcb\x00\x03", 6),
                                               QStringLiteral("en_US"), 250, 500, true);
    // Key names are matched case-sensitively, so RecordAtTestTime with a capital T is ignored
    // along with lowercase language.
    QTest::newRow("key names are case-sensitive")
        << true << QByteArray("[General]\nRecordAtTestTime=true\nlanguage=zh_CN\n") << defaults;

    // Sample points must be a whole number of at least 1 that fits an int; a word, trailing
    // letters, 3000000000, 0 and -5 all give -1.
    QTest::newRow("points: word") << true << QByteArray("[General]\nSamplePoints=many\n") << defaults;
    QTest::newRow("points: number and word")
        << true << QByteArray("[General]\nSamplePoints=12abc\n") << defaults;
    QTest::newRow("points: beyond int")
        << true << QByteArray("[General]\nSamplePoints=3000000000\n") << defaults;
    QTest::newRow("points: 0") << true << QByteArray("[General]\nSamplePoints=0\n") << defaults;
    QTest::newRow("points: -5") << true << QByteArray("[General]\nSamplePoints=-5\n") << defaults;
    QTest::newRow("points: -1") << true << QByteArray("[General]\nSamplePoints=-1\n") << defaults;
    QTest::newRow("points: 1") << true << QByteArray("[General]\nSamplePoints=1\n") << withPoints(1);
    // The largest int is taken as it is; load applies no upper bound of its own.
    QTest::newRow("points: largest") << true << QByteArray("[General]\nSamplePoints=2147483647\n")
                                     << withPoints(2147483647);

    // The interval must be 0 or more; -1 and a word both give 0.
    QTest::newRow("interval: -1") << true << QByteArray("[General]\nSampleInterval=-1\n") << defaults;
    QTest::newRow("interval: word") << true << QByteArray("[General]\nSampleInterval=fast\n") << defaults;
    QTest::newRow("interval: 1") << true << QByteArray("[General]\nSampleInterval=1\n") << withInterval(1);

    // Test time takes true, 1, 0, false, an empty value (read as false) and TRUE in capitals; any
    // other word, stray bytes or a number too large gives false.
    QTest::newRow("test time: true") << true << QByteArray("[General]\nRecordAtTesttime=true\n")
                                     << atTestTime(true);
    QTest::newRow("test time: 1") << true << QByteArray("[General]\nRecordAtTesttime=1\n")
                                  << atTestTime(true);
    QTest::newRow("test time: 0") << true << QByteArray("[General]\nRecordAtTesttime=0\n")
                                  << atTestTime(false);
    QTest::newRow("test time: false")
        << true << QByteArray("[General]\nRecordAtTesttime=false\n") << atTestTime(false);
    QTest::newRow("test time: empty")
        << true << QByteArray("[General]\nRecordAtTesttime=\n") << atTestTime(false);
    QTest::newRow("test time: word") << true << QByteArray("[General]\nRecordAtTesttime=maybe\n") << defaults;
    QTest::newRow("test time: binary bytes")
        << true << QByteArray("[General]\nRecordAtTesttime=\xff\xfe\x01\n") << defaults;
    QTest::newRow("test time: beyond int")
        << true << QByteArray("[General]\nRecordAtTesttime=4294967296\n") << defaults;
    QTest::newRow("test time: TRUE") << true << QByteArray("[General]\nRecordAtTesttime=TRUE\n")
                                     << atTestTime(true);

    // An empty language stays empty rather than becoming "0".
    QTest::newRow("language: empty") << true << QByteArray("[General]\nLanguage=\n")
                                     << makeSettings({}, QString(), -1, 0, false);
    QTest::newRow("language: zh_CN") << true << QByteArray("[General]\nLanguage=zh_CN\n")
                                     << makeSettings({}, QStringLiteral("zh_CN"), -1, 0, false);
}

void TestSettings::load()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, contents);
    QFETCH(Settings, expected);
    if (fileExists)
        writeFile(contents);

    compareSettings(Settings::load(), expected);
    // Loading never creates the file: it exists afterward only if the row wrote one.
    QCOMPARE(QFile::exists(Settings::defaultFile), fileExists);
}

void TestSettings::roundTrip_data()
{
    QTest::addColumn<Settings>("saved");

    QTest::newRow("defaults") << Settings();
    // These thirteen geometry bytes include a newline, '=', ';', a quote, a backslash and
    // brackets, which must all survive the file's escaping.
    QTest::newRow("every value set") << makeSettings(QByteArray("\x01\xd9\xd0\xcb\x00\x03\n=;\"\\[]", 13),
                                                     QStringLiteral("zh_CN"), 999999999, 999999999, true);
    QTest::newRow("smallest limits") << makeSettings(QByteArray("g"), QStringLiteral("en_US"), 1, 1, false);
    // Separators, quotes and a non-Latin character in the language must come back unchanged.
    QTest::newRow("language with separators")
        << makeSettings({}, QStringLiteral("a=b; c,\"d\" \u4e2d"), -1, 0, true);
}

void TestSettings::roundTrip()
{
    QFETCH(Settings, saved);
    saved.save();
    compareSettings(Settings::load(), saved);
    // An absolute path to the same file must load the same values as the default name.
    compareSettings(Settings::load(QDir::current().filePath(Settings::defaultFile)), saved);
}

void TestSettings::savedFileHoldsExactlyTheFiveKeys()
{
    // A default Settings also writes every key, not only the ones changed from the defaults.
    Settings().save();

    QMap<QString, QString> expected;
    expected.insert(QStringLiteral("geometry"), QStringLiteral("@ByteArray()"));
    expected.insert(QStringLiteral("Language"), QStringLiteral("0"));
    expected.insert(QStringLiteral("SamplePoints"), QStringLiteral("-1"));
    expected.insert(QStringLiteral("SampleInterval"), QStringLiteral("0"));
    expected.insert(QStringLiteral("RecordAtTesttime"), QStringLiteral("false"));
    // The parsed section must hold exactly these five keys, so an extra, missing or renamed key
    // fails.
    QCOMPARE(generalSection(m_dir->filePath(Settings::defaultFile)), expected);
    // The name settingKeyInfo gives for skLanguage must be the spelling the file uses.
    QCOMPARE(settingKeyInfo(skLanguage).name, QStringLiteral("Language"));
}

void TestSettings::unusableValueIsWrittenBackAsDefault()
{
    writeFile("[General]\nSamplePoints=0\nSampleInterval=-20\nLanguage=en_US\n");
    // 0 points and -20 ms load as their defaults, and the save writes those defaults back while
    // the usable language is kept.
    Settings::load().save();

    const QMap<QString, QString> written = generalSection(Settings::defaultFile);
    QCOMPARE(written.value(QStringLiteral("SamplePoints")), QStringLiteral("-1"));
    QCOMPARE(written.value(QStringLiteral("SampleInterval")), QStringLiteral("0"));
    QCOMPARE(written.value(QStringLiteral("Language")), QStringLiteral("en_US"));
}

void TestSettings::unwritableFileIsNotReported()
{
    // A directory in the file's place cannot be written, not even by root.
    QVERIFY(QDir::current().mkdir(Settings::defaultFile));
    // save must return without any error reaching the test, even though it cannot write.
    makeSettings(QByteArray("g"), QStringLiteral("zh_CN"), 5, 100, true).save();

    QVERIFY(QFileInfo(Settings::defaultFile).isDir());
    // A directory in the file's place loads as the defaults, just as a missing file does.
    compareSettings(Settings::load(), Settings());
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
