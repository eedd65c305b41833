/*
 * Tests irmeter-cli as a separate process: each test starts the built binary with the simulated
 * instrument preloaded, configures the simulator through IRMETER_SIM_ variables, and checks the
 * exit code, the lines on standard output and the message on standard error. The record tests
 * replay the stream file that initTestCase writes, and decode tests read files built with the
 * frame helpers. withoutTimes blanks the decode-time cell so that lines can be compared as exact
 * text. The exit codes these tests expect are 0 for success, 2 for wrong usage, 3 for no
 * instrument, 4 when it cannot open, 5 for a lost link and 6 for read or write failures.
 */
#include "Deadline.h"
#include "support/FrameBuilder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// irmeter-cli driven as a process, against the simulated instrument (LD_PRELOAD) and stream files.
namespace {

// exitCode stays -1 when the process timed out or did not exit normally.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

using Env = QList<QPair<QString, QString>>;

QProcessEnvironment simEnvironment(const Env& settings)
{
    // The simulator library goes first, ahead of any LD_PRELOAD already set, and the two are
    // joined with ':'.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString preload = env.value(QStringLiteral("LD_PRELOAD"));
    env.insert(QStringLiteral("LD_PRELOAD"),
               QStringLiteral(SIM_PATH) + (preload.isEmpty() ? QString() : QLatin1Char(':') + preload));
    // This is a default only; the settings inserted below replace it, since insert overwrites an
    // existing name.
    env.insert(QStringLiteral("IRMETER_SIM_REPORT_MS"), QStringLiteral("0"));
    for (const auto& setting : settings)
        env.insert(setting.first, setting.second);
    return env;
}

void startCli(QProcess& process, const QStringList& args, const Env& settings)
{
    process.setProcessEnvironment(simEnvironment(settings));
    process.start(QStringLiteral(CLI_PATH), args);
}

// Sets the process's channels up before it starts.
using Redirect = std::function<void(QProcess&)>;

// redirect runs before start because QProcess channel redirections only take effect for a process
// that has not started yet.
Run runCli(const QStringList& args, const Env& settings = {}, const QByteArray& input = {},
           const Redirect& redirect = {})
{
    QProcess process;
    if (redirect)
        redirect(process);
    startCli(process, args, settings);
    // A null input writes nothing and leaves standard input open. An empty but non-null one would
    // close it at once.
    if (!input.isNull()) {
        process.write(input);
        // Closing gives the child end of file, so a command reading "-" finishes.
        process.closeWriteChannel();
    }
    Run run;
    // After 30 s the process is killed and reaped, and the default Run is returned, so the test's
    // exit code comparison fails instead of hanging.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    if (process.openMode() & QIODevice::ReadOnly) {
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
    }
    return run;
}

// Only the resistance and the minutes vary. The fixed fields match the constant text that irLine
// expects: 1.50 uA, 500 V, 498 V, 1.25, 2.50 and ":05" after the minutes.
QByteArray irFrame(float megaOhm, quint8 minutes)
{
    return liveFrame(Payload()
                         .u8(0)
                         .f32(1.5f)
                         .u8(1) // uA
                         .s16(500)
                         .s16(498)
                         .f32(megaOhm)
                         .u8(0) // MΩ
                         .s16(0)
                         .u8(1) // testing
                         .u8(0) // not over range
                         .f32(1.25f)
                         .f32(2.5f)
                         .u8(0)
                         .time16(minutes, 5));
}

QByteArray storedCapFrame(float microFarad)
{
    // Decoded, this frame reads "stored,n,-,CAP,<value> μF,1000 V".
    return storedFrame(Payload().u8(5).s16(1000).s16(0).f32(microFarad).u8(0));
}

// Lines of the records above with their date/time cell replaced by "T" (it is the decode time).
QStringList withoutTimes(const QByteArray& out)
{
    QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
    // Output ending in '\n' splits into a trailing empty element, and it is dropped here.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Only live lines carry a time; stored lines have "-" in that cell and are left alone.
    // Example: "live,3,2024-05-01 12:00:00,IR,..." becomes "live,3,T,IR,...".
    static const QRegularExpression time(
        QStringLiteral("^(live,\\d+,)\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,"));
    for (QString& line : lines)
        line.replace(time, QStringLiteral("\\1T,"));
    return lines;
}

QString irLine(int number, const QString& res, const QString& minutes)
{
    // The resistance text is whatever the CLI prints: 10.0 gives "10.0", but 123.4 gives "123".
    // Example: irLine(2, "123", "02") gives "live,2,T,IR,123 MΩ,1.50 uA,500 V,498 V,1.25 ,2.50
    // ,02:05".
    return QStringLiteral("live,%1,T,IR,%2 MΩ,1.50 uA,500 V,498 V,1.25 ,2.50 ,%3:05")
        .arg(number)
        .arg(res, minutes);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure, just as a failed open does.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything readable from a non-blocking descriptor now.
QByteArray drain(int fd)
{
    QByteArray bytes;
    char chunk[4096];
    ssize_t got = 0;
    // On a non-blocking descriptor, read returns -1 once nothing is waiting, and 0 at end of file;
    // either one ends the loop.
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, int(got));
    return bytes;
}

// A terminal for the process, without line discipline, so the test reads exactly what it wrote.
struct Terminal
{
    int master = -1;
    int slave = -1;
    QString name;

    bool open()
    {
        char path[128] = {};
        // path receives the slave's device name, which the child process opens by name.
        if (::openpty(&master, &slave, path, nullptr, nullptr) != 0)
            return false;
        // cfmakeraw turns off echo and output translation, so "\n" is not sent as "\r\n" and the
        // screen compares byte for byte.
        termios raw = {};
        ::tcgetattr(slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave, TCSANOW, &raw);
        ::fcntl(master, F_SETFL, O_NONBLOCK);
        // Set last, and only once every earlier step has run.
        name = QString::fromLocal8Bit(path);
        return true;
    }
    ~Terminal()
    {
        // master and slave are opened together, so master alone tells whether both need closing.
        if (master >= 0) {
            ::close(master);
            ::close(slave);
        }
    }
};

} // namespace

class TestCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wrongUsage_data();
    void wrongUsage();
    void help_data();
    void help();
    void listsInstruments();
    void noInstrument_data();
    void noInstrument();
    void decodeSkipsGarbageAndFalseFrames();
    void decodeHexFromStandardInput();
    void decodeUnreadableInput_data();
    void decodeUnreadableInput();
    void recordStopsAtCount();
    void recordStopsAfterSeconds();
    void recordWritesFileUntilInterrupted();
    void recordReportsLostLink();
    void recordCannotOpen_data();
    void recordCannotOpen();
    void writeFailures_data();
    void writeFailures();
    void recordEndsAtABrokenPipe();
    void recordLinesArriveAsTheyCome();
    void recordToFilesThatCannotBeSynced_data();
    void recordToFilesThatCannotBeSynced();
    void recordOnATerminal_data();
    void recordOnATerminal();
    void recordHonoursLongDeadlines_data();
    void recordHonoursLongDeadlines();
    void deadlineWaitsInSteps();
    void decodeFramesBehindAFalseHeader();
    void decodeInputOfTwoGigabytes();

private:
    QTemporaryDir m_dir;
    QString m_stream; // ten IR records, two stored CAP records, in that order
};

void TestCli::initTestCase()
{
    // Record i has resistance 10+i and minutes i, so live record n reads "(9+n).0 MΩ" at minute
    // "0(n-1)". Several tests rely on this pattern.
    QVERIFY(m_dir.isValid());
    QByteArray bytes;
    for (int i = 0; i < 10; ++i)
        bytes += irFrame(10.0f + float(i), quint8(i));
    bytes += storedCapFrame(0.25f) + storedCapFrame(12.5f);
    m_stream = m_dir.filePath(QStringLiteral("session.bin"));
    QVERIFY(writeFile(m_stream, bytes));
}

void TestCli::wrongUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList() << "no command given";
    QTest::newRow("unknown command") << QStringList{"play"} << "unknown command: play";
    QTest::newRow("list with argument") << QStringList{"list", "x"} << "list takes no arguments";
    QTest::newRow("count not a number")
        << QStringList{"record", "--count", "many"} << "invalid value for --count: 'many'";
    QTest::newRow("count zero") << QStringList{"record", "--count=0"} << "invalid value for --count: '0'";
    QTest::newRow("count negative") << QStringList{"record", "--count", "-1"}
                                    << "invalid value for --count: '-1'";
    QTest::newRow("seconds missing") << QStringList{"record", "--seconds"} << "missing value for --seconds";
    // 1e99 is refused, while recordHonoursLongDeadlines expects 1e9 to be accepted.
    QTest::newRow("seconds beyond any recording")
        << QStringList{"record", "--seconds", "1e99"} << "invalid value for --seconds: '1e99'";
    QTest::newRow("unknown option") << QStringList{"record", "--fast"}
                                    << "unknown argument for record: --fast";
    QTest::newRow("two inputs") << QStringList{"decode", "a", "b"} << "unknown argument for decode: b";
}

void TestCli::wrongUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run run = runCli(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    // The first line of standard error is exactly the message, and the usage text follows it.
    QCOMPARE(run.err.left(run.err.indexOf('\n')), "irmeter-cli: " + message.toUtf8());
    QVERIFY(run.err.contains("usage: irmeter-cli list"));
}

void TestCli::help_data()
{
    QTest::addColumn<QString>("arg");
    QTest::newRow("--help") << "--help";
    QTest::newRow("-h") << "-h";
    QTest::newRow("help") << "help";
}

// Asked for, the usage is the answer: on standard output, and success.
void TestCli::help()
{
    QFETCH(QString, arg);
    const Run run = runCli({arg});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QVERIFY(run.out.startsWith("usage: irmeter-cli list\n"));
}

void TestCli::listsInstruments()
{
    // With two simulated devices there are two lines of four tab-separated fields each, and their
    // first and fourth fields must differ.
    const Run run = runCli({"list"}, {{"IRMETER_SIM_DEVICES", "2"}});
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].split('\t').size(), 4);
    QCOMPARE(lines[1].split('\t').size(), 4);
    QVERIFY(lines[0].split('\t')[0] != lines[1].split('\t')[0]);
    QVERIFY(lines[0].split('\t')[3] != lines[1].split('\t')[3]);
}

void TestCli::noInstrument_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("list") << QStringList{"list"};
    QTest::newRow("record") << QStringList{"record", "--count", "1"};
}

void TestCli::noInstrument()
{
    QFETCH(QStringList, args);
    const Run run = runCli(args, {{"IRMETER_SIM_DEVICES", "0"}});
    QCOMPARE(run.exitCode, 3);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err, QByteArray("irmeter-cli: no instrument found\n"));
}

void TestCli::decodeSkipsGarbageAndFalseFrames()
{
    QByteArray corrupted = irFrame(99.0f, 9);
    // The last byte's low bit is flipped so that this frame no longer decodes; the expected output
    // has no 99 MΩ record.
    corrupted[corrupted.size() - 1] = char(corrupted[corrupted.size() - 1] ^ 0x01);
    // A stray header byte sits right before a valid frame. Live records are still numbered 1, 2
    // across the gaps, and stored ones are counted separately.
    const QByteArray bytes = QByteArray("\x01\x02garbage", 9) + char(instrument::FrameHeaderFirst) +
                             irFrame(10.0f, 0) + corrupted + QByteArray::fromHex("abcdffff") +
                             storedCapFrame(0.25f) + irFrame(123.4f, 2);
    const QString file = m_dir.filePath(QStringLiteral("garbled.bin"));
    QVERIFY(writeFile(file, bytes));

    const Run run = runCli({"decode", file});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QCOMPARE(withoutTimes(run.out),
             (QStringList{irLine(1, "10.0", "00"), "stored,1,-,CAP,0.25 μF,1000 V", irLine(2, "123", "02")}));
}

void TestCli::decodeHexFromStandardInput()
{
    // White space anywhere in the text is ignored, even inside a byte.
    QByteArray hex = storedCapFrame(12.5f).toHex();
    // Whitespace goes in every five characters, working back from the end: odd positions get " \n"
    // and even ones a tab. Because of the odd spacing, some inserts fall between the two digits of
    // one byte.
    for (int at = hex.size() - 3; at > 0; at -= 5)
        hex.insert(at, at % 2 ? " \n" : "\t");
    const Run run = runCli({"decode", "--hex", "-"}, {}, hex);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(withoutTimes(run.out), QStringList{"stored,1,-,CAP,12.5 μF,1000 V"});
}

void TestCli::decodeUnreadableInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("inputFile"); // standard input read from this file instead
    QTest::newRow("missing file") << QStringList{"decode", "/nonexistent/stream.bin"} << QByteArray() << "";
    QTest::newRow("not hexadecimal") << QStringList{"decode", "--hex"} << QByteArray("abcd00zz") << "";
    QTest::newRow("odd digit count") << QStringList{"decode", "--hex"} << QByteArray("abc") << "";
    // Reading this file fails, so standard input gives a read error rather than end of file.
    QTest::newRow("read error on standard input")
        << QStringList{"decode", "-"} << QByteArray() << "/proc/self/mem";
}

void TestCli::decodeUnreadableInput()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, inputFile);
    const Run run = runCli(args, {}, input, [&inputFile](QProcess& process) {
        if (!inputFile.isEmpty())
            process.setStandardInputFile(inputFile);
    });
    QCOMPARE(run.exitCode, 6);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.startsWith("irmeter-cli: "));
    // The failure is a single line, not followed by the usage text.
    QCOMPARE(run.err.count('\n'), 1);
}

void TestCli::recordStopsAtCount()
{
    const Run run = runCli({"record", "--count", "3"}, {{"IRMETER_SIM_STREAM", m_stream}});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(withoutTimes(run.out),
             (QStringList{irLine(1, "10.0", "00"), irLine(2, "11.0", "01"), irLine(3, "12.0", "02")}));
}

void TestCli::recordStopsAfterSeconds()
{
    QElapsedTimer clock;
    clock.start();
    // With the stream looping and a report every 20 ms, 1.5 s gives at least 1400 ms of elapsed
    // time and at least five lines.
    const Run run = runCli(
        {"record", "--seconds", "1.5"},
        {{"IRMETER_SIM_STREAM", m_stream}, {"IRMETER_SIM_LOOP", "1"}, {"IRMETER_SIM_REPORT_MS", "20"}});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(clock.elapsed() >= 1400);
    const QStringList lines = withoutTimes(run.out);
    QVERIFY(lines.size() >= 5);
    QCOMPARE(lines.first(), irLine(1, "10.0", "00"));
}

void TestCli::recordWritesFileUntilInterrupted()
{
    const QString output = m_dir.filePath(QStringLiteral("interrupted.csv"));
    QProcess process;
    startCli(process, {"record", "--output", output},
             {{"IRMETER_SIM_STREAM", m_stream}, {"IRMETER_SIM_LOOP", "1"}, {"IRMETER_SIM_REPORT_MS", "15"}});
    QVERIFY(process.waitForStarted());
    // The file grows while recording: every line is on disk as soon as it is written.
    const auto linesWritten = [&output] {
        QFile file(output);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };
    // It waits for 15 lines so that the recording has looped past the stream's 12 records before
    // SIGINT is sent.
    QTRY_VERIFY_WITH_TIMEOUT(linesWritten() >= 15, 20000);
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.endsWith('\n'));
    // The file must not begin with a UTF-8 byte order mark.
    QVERIFY(!content.startsWith("\xEF\xBB\xBF"));
    // In order and without gaps: the stream's records, looping.
    const QStringList lines = withoutTimes(content);
    int live = 0, stored = 0;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("live"))) {
            // i is the live count before the increment, modulo 10. Example: on the 11th live line
            // live was 10, so i is 0 and the line expected is irLine(11, "10.0", "00").
            const int i = live++ % 10;
            QCOMPARE(line, irLine(live, QString::number(10 + i) + ".0", QStringLiteral("0%1").arg(i)));
        } else {
            // Stored records keep their own numbering, 1, 2, 3, ... across the loops.
            ++stored;
            QVERIFY2(line.startsWith(QStringLiteral("stored,%1,-,CAP,").arg(stored)), qPrintable(line));
        }
    }
    QVERIFY(live >= 10);
}

void TestCli::recordReportsLostLink()
{
    // The simulator unplugs after 600 ms. The run must end with exit 5 and a "lost" message, and
    // the records before the unplug are still printed.
    const Run run = runCli({"record"}, {{"IRMETER_SIM_STREAM", m_stream},
                                        {"IRMETER_SIM_LOOP", "1"},
                                        {"IRMETER_SIM_REPORT_MS", "20"},
                                        {"IRMETER_SIM_UNPLUG_AFTER_MS", "600"}});
    QCOMPARE(run.exitCode, 5);
    QVERIFY(run.err.contains("lost"));
    const QStringList lines = withoutTimes(run.out);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), irLine(1, "10.0", "00"));
}

void TestCli::recordCannotOpen_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Env>("settings");
    QTest::addColumn<int>("exitCode");
    // 4 means the instrument could not be opened, 3 means there is none, and 6 means the output
    // file could not be written.
    QTest::newRow("busy instrument") << QStringList{"record"} << Env{{"IRMETER_SIM_OPEN_FAIL", "1"}} << 4;
    QTest::newRow("no such path") << QStringList{"record", "--path", "/dev/nothing-here"} << Env{} << 4;
    QTest::newRow("no instrument") << QStringList{"record"} << Env{{"IRMETER_SIM_DEVICES", "0"}} << 3;
    QTest::newRow("unreadable stream")
        << QStringList{"record"} << Env{{"IRMETER_SIM_STREAM", "/proc/self/mem"}} << 4;
    QTest::newRow("stream is a folder") << QStringList{"record"} << Env{{"IRMETER_SIM_STREAM", "/"}} << 4;
    QTest::newRow("output not writable")
        << QStringList{"record", "--output", "/nonexistent/dir/out.csv"} << Env{} << 6;
}

// A recording that cannot start leaves the output file it was given as it found it.
void TestCli::recordCannotOpen()
{
    QFETCH(QStringList, args);
    QFETCH(Env, settings);
    QFETCH(int, exitCode);
    const QString output = m_dir.filePath(QStringLiteral("earlier.csv"));
    const QByteArray earlier = "live,1,2024-01-01 10:00:00,VOLT,230 V\n";
    QVERIFY(writeFile(output, earlier));
    // A row that does not name an output gets the pre-filled file, so each row checks that this
    // file is left untouched.
    if (!args.contains(QLatin1String("--output")))
        args << QStringLiteral("--output") << output;
    // The row's settings come after the default stream, so a row's own IRMETER_SIM_STREAM replaces
    // it.
    const Run run = runCli(args, Env{{"IRMETER_SIM_STREAM", m_stream}} + settings);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.contains("irmeter-cli: "));
    // The message must name a real reason from the system, not the generic text.
    QVERIFY(!run.err.contains("Unknown error"));
    QCOMPARE(readFile(output), earlier);
}

void TestCli::writeFailures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("target");
    // Only "record to a file" sends its records to /dev/full through --output; the other rows
    // reach it through standard output.
    QTest::newRow("record") << QStringList{"record", "--count", "500"} << "standard output";
    QTest::newRow("record to a file")
        << QStringList{"record", "--count", "5", "--output", "/dev/full"} << "/dev/full";
    QTest::newRow("decode") << QStringList{"decode", "STREAM"} << "standard output";
    QTest::newRow("list") << QStringList{"list"} << "standard output";
    QTest::newRow("help") << QStringList{"--help"} << "standard output";
}

// A full disk loses records: that is a failure, named with the system's reason, never exit 0.
void TestCli::writeFailures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    // "STREAM" marks where a row needs the stream file's path.
    args.replaceInStrings(QStringLiteral("STREAM"), m_stream);
    const Run run =
        runCli(args, {{"IRMETER_SIM_STREAM", m_stream}, {"IRMETER_SIM_LOOP", "1"}}, {},
               [](QProcess& process) { process.setStandardOutputFile(QStringLiteral("/dev/full")); });
    QCOMPARE(run.exitCode, 6);
    QCOMPARE(QString::fromUtf8(run.err),
             QStringLiteral("irmeter-cli: cannot write %1: %2\n").arg(target, qt_error_string(ENOSPC)));
}

// Whoever reads our output may stop reading: with SIGPIPE ignored the write fails, and the
// recording ends there, not at its deadline.
void TestCli::recordEndsAtABrokenPipe()
{
    QProcess shell;
    QProcessEnvironment env =
        simEnvironment({{"IRMETER_SIM_STREAM", m_stream}, {"IRMETER_SIM_REPORT_MS", "5"}});
    env.remove(QStringLiteral("LD_PRELOAD")); // for the recording only, not for the shell and head
    shell.setProcessEnvironment(env);
    // In the script $0 is the CLI and $1 its preload. trap '' PIPE makes the CLI start with
    // SIGPIPE ignored, so its write fails with EPIPE once head has left after one line. The echo
    // reports the CLI's exit status on standard error. Given a 600 s deadline, finishing within 30
    // s shows that the broken pipe ended the run.
    shell.start(
        QStringLiteral("/bin/sh"),
        {"-c",
         "trap '' PIPE; { LD_PRELOAD=\"$1\" \"$0\" record --seconds 600; echo \"exit $?\" >&2; } | head -n 1",
         QStringLiteral(CLI_PATH), simEnvironment({}).value(QStringLiteral("LD_PRELOAD"))});
    QVERIFY(shell.waitForFinished(30000));
    const QByteArray err = shell.readAllStandardError();
    QCOMPARE(shell.readAllStandardOutput().count('\n'), 1);
    QVERIFY2(err.contains("irmeter-cli: cannot write standard output: " + qt_error_string(EPIPE).toUtf8()),
             err.constData());
    QVERIFY2(err.endsWith("exit 6\n"), err.constData());
}

// A program reading the recording gets each record when it comes, not a buffer-full later.
void TestCli::recordLinesArriveAsTheyCome()
{
    QProcess process;
    // Without looping the stream holds 12 records in all.
    startCli(process, {"record"}, {{"IRMETER_SIM_STREAM", m_stream}, {"IRMETER_SIM_LOOP", "0"}});
    QVERIFY(process.waitForStarted());
    QByteArray out;
    // All 12 lines have to arrive while the process is still running, before SIGINT, so they
    // cannot be held back until exit.
    QTRY_VERIFY_WITH_TIMEOUT((out += process.readAllStandardOutput()).count('\n') == 12, 10000);
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(withoutTimes(out).first(), irLine(1, "10.0", "00"));
}

void TestCli::recordToFilesThatCannotBeSynced_data()
{
    QTest::addColumn<QString>("output");
    QTest::newRow("null device") << "/dev/null";
    // /dev/stdout is the QProcess pipe, so the records arrive in run.out.
    QTest::newRow("pipe") << "/dev/stdout";
    QTest::newRow("named pipe") << "FIFO";
}

// Only a regular file can be synced; anything else that takes the lines is written all the same.
void TestCli::recordToFilesThatCannotBeSynced()
{
    QFETCH(QString, output);
    int fifo = -1;
    if (output == QLatin1String("FIFO")) {
        output = m_dir.filePath(QStringLiteral("records.fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(output).constData(), 0600), 0);
        // The read end is opened first and without blocking. An open for reading alone would
        // otherwise block, and the CLI's open for writing needs a reader to be there.
        fifo = ::open(QFile::encodeName(output).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(fifo >= 0);
    }
    const Run run =
        runCli({"record", "--count", "3", "--output", output}, {{"IRMETER_SIM_STREAM", m_stream}});
    // From a FIFO the records are read back through its read end.
    const QByteArray received = fifo >= 0 ? drain(fifo) : run.out;
    if (fifo >= 0)
        ::close(fifo);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    // /dev/null keeps nothing, so that row checks only the exit code and the empty error output.
    if (output != QLatin1String("/dev/null"))
        QCOMPARE(withoutTimes(received),
                 (QStringList{irLine(1, "10.0", "00"), irLine(2, "11.0", "01"), irLine(3, "12.0", "02")}));
}

void TestCli::recordOnATerminal_data()
{
    QTest::addColumn<bool>("recordsOnTerminal");
    QTest::newRow("records on the terminal") << true;
    QTest::newRow("records piped") << false;
}

// Records and the progress line must not share a line of the terminal.
void TestCli::recordOnATerminal()
{
    QFETCH(bool, recordsOnTerminal);
    Terminal terminal;
    QVERIFY(terminal.open());
    const Run run =
        runCli({"record", "--count", "3"}, {{"IRMETER_SIM_STREAM", m_stream}}, {}, [&](QProcess& process) {
            // Standard error always goes to the terminal; only the row decides whether records go
            // there too.
            process.setStandardErrorFile(terminal.name);
            if (recordsOnTerminal)
                process.setStandardOutputFile(terminal.name);
        });
    QCOMPARE(run.exitCode, 0);
    const QByteArray screen = drain(terminal.master);
    if (recordsOnTerminal) {
        QVERIFY2(!screen.contains("records:"), screen.constData());
        QCOMPARE(withoutTimes(screen),
                 (QStringList{irLine(1, "10.0", "00"), irLine(2, "11.0", "01"), irLine(3, "12.0", "02")}));
    } else {
        // When records are piped, the progress line is drawn on the terminal after a carriage
        // return and shows the count and the last record.
        QVERIFY2(screen.contains("\rrecords: 3  last: IR 12.0 MΩ"), screen.constData());
        QCOMPARE(withoutTimes(run.out).size(), 3);
    }
}

void TestCli::recordHonoursLongDeadlines_data()
{
    QTest::addColumn<QString>("seconds");
    // 2147484 s is 2147484000 ms, just past the largest 32-bit int, 2147483647.
    QTest::newRow("beyond the longest timer") << "2147484";
    QTest::newRow("longest accepted") << "1e9";
}

// A deadline too long for one timer is still a deadline, not a warning and no deadline at all.
void TestCli::recordHonoursLongDeadlines()
{
    QFETCH(QString, seconds);
    // --count 3 ends the run long before the deadline, so only the absence of warnings and the
    // three records are checked.
    const Run run =
        runCli({"record", "--seconds", seconds, "--count", "3"}, {{"IRMETER_SIM_STREAM", m_stream}});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QCOMPARE(withoutTimes(run.out).size(), 3);
}

void TestCli::deadlineWaitsInSteps()
{
    Deadline days;
    days.start(2147484.0);
    QVERIFY(days.isActive());
    // The remaining time must be within 1 s of the full 2147484000 ms.
    QVERIFY(qAbs(days.remainingMs() - qint64(2147484000)) < 1000);

    // Steps far shorter than the deadline: it expires once, at its time, not at the first step.
    Deadline deadline;
    // With 20 ms steps, the 0.2 s deadline passes through about ten steps before it fires.
    deadline.setMaxStepMs(20);
    QSignalSpy expired(&deadline, &Deadline::expired);
    QElapsedTimer clock;
    clock.start();
    deadline.start(0.2);
    QVERIFY(expired.wait(5000));
    // 195 rather than 200 leaves room for timer rounding.
    QVERIFY(clock.elapsed() >= 195);
    // The extra 50 ms gives a second expiry time to show up.
    QTest::qWait(50);
    QCOMPARE(expired.size(), 1);
    QVERIFY(!deadline.isActive());
}

// A header whose frame never completes must not take the frames behind it along, even when the
// input ends before its declared length.
void TestCli::decodeFramesBehindAFalseHeader()
{
    const QByteArray bytes =
        irFrame(10.0f, 0) + QByteArray::fromHex("abcd0100") + irFrame(11.0f, 1) + storedCapFrame(0.25f);
    const QString file = m_dir.filePath(QStringLiteral("false-header.bin"));
    QVERIFY(writeFile(file, bytes));
    const Run run = runCli({"decode", file});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(withoutTimes(run.out), (QStringList{irLine(1, "10.0", "00"), irLine(2, "11.0", "01"),
                                                 "stored,1,-,CAP,0.25 μF,1000 V"}));
}

// Sizes past what one buffer holds are read in pieces: the frames at both ends come out.
void TestCli::decodeInputOfTwoGigabytes()
{
    const QString file = m_dir.filePath(QStringLiteral("large.bin"));
    const QByteArray first = irFrame(10.0f, 0);
    const QByteArray last = irFrame(11.0f, 1);
    {
        QFile sparse(file);
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY(sparse.write(first) == first.size());
        // The seek to 2^31 = 2147483648 leaves a hole, so the file is over 2 GiB long but holds
        // only the two frames.
        QVERIFY(sparse.seek(qint64(1) << 31));
        QVERIFY(sparse.write(last) == last.size());
    }
    const Run run = runCli({"decode", file});
    // The file is removed before the comparisons, so a failing comparison does not leave it
    // behind.
    QFile::remove(file);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(withoutTimes(run.out), (QStringList{irLine(1, "10.0", "00"), irLine(2, "11.0", "01")}));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
