/*
 * Tests the CSV writers and readers of Character and the quoting CSVReader against exact file
 * bytes and cell lists. The writers are fed either a TextTableModel or a list of ready lines, and
 * each test reads the file back byte for byte, through csvLoad, or through CSVReader. Each _data
 * slot fills QTest rows that the slot of the same name fetches by column name, so the column names
 * and types of each pair must match. Files go into one QTemporaryDir member, and init checks it
 * before every test. The round-trip tests send the awkward cells through the writer and back
 * through CSVReader or Python's csv module, and expect the same cells.
 */
#include "TextTableModel.h"

#include <tolva/util/CSVReader.h>
#include <tolva/util/Character.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using tolva::util::character::Character;
using tolva::util::character::CSVReader;
using Rows = QList<QList<QString>>;

namespace {

// The UTF-8 byte order mark; every non-empty file the writers make is expected to start with it,
// and both readers are expected to skip it.
const QByteArray byteOrderMark("\xEF\xBB\xBF");

// The line end a text-mode file gets on this platform.
QByteArray eol()
{
#ifdef Q_OS_WIN
    return "\r\n";
#else
    return "\n";
#endif
}

// Returns a marker rather than an empty array when the file cannot be opened, so a missing file
// never compares equal to an expected empty file.
QByteArray readBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// QVERIFY and QCOMPARE return only from this helper on failure; the calling test goes on, and its
// own later checks report the failure.
void writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Converts the QStringList form that the model takes into the nested list type that
// CSVReader::content is compared against.
Rows toRows(const QList<QStringList>& lists)
{
    Rows rows;
    for (const QStringList& list : lists)
        rows << list;
    return rows;
}

// Cells that break a naive writer: separators, quotes, line ends, blanks at the ends,
// and text beyond Latin-1.
const QStringList awkwardHeader{"Time", "Value, unit", "Note"};
// Each row has three cells, as many as awkwardHeader, so the table stays rectangular for the model
// and the round trips.
const QList<QStringList> awkwardRows{
    {"12:00:01", "1.5 MΩ", "plain"},
    {"a,b", "say \"hi\"", "two\nlines"},
    {"\"quoted\"", "CR\r\nLF", "绝缘电阻"},
    {"", "3.2 μF", "ends in a blank "},
    {" lead", ",", "\""},
    {"x", "", ""},
};

} // namespace

class TestCsv : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void modelFileBytes_data();
    void modelFileBytes();
    void linesFileBytes();
    void excludedColumn();
    void missingFolderCreatesNothing();
    void writeFailureIsReported();
    void nullModel();
    void csvLoad_data();
    void csvLoad();
    void csvLoadMissingFile();
    void readerQuotedCells_data();
    void readerQuotedCells();
    void readerPlainLinesAsLoader_data();
    void readerPlainLinesAsLoader();
    void readerMissingFile();
    void roundTripThroughReader();
    void roundTripWithSeparator_data();
    void roundTripWithSeparator();
    void roundTripThroughPython();

private:
    // All slots share one directory, so slots that use the same name, such as "awkward.csv",
    // overwrite each other's file.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestCsv::init()
{
    // init runs before each test function, so a directory that could not be created fails each
    // test instead of letting it write elsewhere.
    QVERIFY(m_dir.isValid());
}

// The expected bytes show the writer's rules: the byte order mark first, cells joined by commas,
// each line ended with the platform's text line end, and a cell holding a comma or a quote wrapped
// in quotes with inner quotes doubled. For example, "x\"y" is written as "x""y" in quotes although
// it holds no comma. With neither header nor rows the file is empty, without even the mark.
void TestCsv::modelFileBytes_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("noHeader");
    QTest::addColumn<QByteArray>("bytes");
    const QStringList headers{"Time", "Value"};
    const QList<QStringList> oneRow{{"12:00:01", "1.5 MΩ"}};
    QTest::newRow("with header") << headers << oneRow << false
                                 << byteOrderMark + "Time,Value" + eol() + "12:00:01,1.5 M\xCE\xA9" + eol();
    QTest::newRow("without header") << headers << oneRow << true
                                    << byteOrderMark + "12:00:01,1.5 M\xCE\xA9" + eol();
    QTest::newRow("no rows") << headers << QList<QStringList>{} << false
                             << byteOrderMark + "Time,Value" + eol();
    QTest::newRow("no rows, no header: empty file")
        << headers << QList<QStringList>{} << true << QByteArray();
    QTest::newRow("quoted cell") << headers << QList<QStringList>{{"a,b", "x\"y"}} << true
                                 << byteOrderMark + "\"a,b\",\"x\"\"y\"" + eol();
}

void TestCsv::modelFileBytes()
{
    QFETCH(QStringList, headers);
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, noHeader);
    QFETCH(QByteArray, bytes);
    TextTableModel model(headers, rows);
    const QString file = path("model.csv");
    // Filling the file first checks that csvSave truncates it: any leftover of the old text would
    // break the byte comparison.
    writeBytes(file, "old content that must go");
    QVERIFY(Character::csvSave(file, &model, noHeader));
    QCOMPARE(readBytes(file), bytes);
}

void TestCsv::linesFileBytes()
{
    const QString file = path("lines.csv");
    // Ready lines are written unchanged and unquoted: "a,b" stays bare and the empty string
    // becomes an empty line. An empty list gives a wholly empty file.
    QVERIFY(Character::csvSave(file, QStringList{"a,b", "", "Ω"}));
    QCOMPARE(readBytes(file), byteOrderMark + "a,b" + eol() + eol() + "\xCE\xA9" + eol());
    QVERIFY(Character::csvSave(file, QStringList{}));
    QCOMPARE(readBytes(file), QByteArray());
}

void TestCsv::excludedColumn()
{
    TextTableModel model({"Time", "Value", "Unit"}, {{"t1", "1.5", "MΩ"}, {"t2", "2.5", "GΩ"}});
    // The excluded name "value" is lower case while the header reads "Value", so the exclusion is
    // expected to match regardless of case; with noHeader true the header line is dropped.
    QCOMPARE(Character::dataModelToLines(&model, false, {"value"}),
             (QStringList{"Time,Unit", "t1,MΩ", "t2,GΩ"}));
    QCOMPARE(Character::dataModelToLines(&model, true, {}), (QStringList{"t1,1.5,MΩ", "t2,2.5,GΩ"}));
}

void TestCsv::missingFolderCreatesNothing()
{
    TextTableModel model({"Time"}, {{"t1"}});
    const QString folder = path("missing");
    // Both overloads must fail when the folder is absent, and the check below shows that neither
    // one creates it.
    QVERIFY(!Character::csvSave(folder + "/out.csv", &model, false));
    QVERIFY(!Character::csvSave(folder + "/out.csv", QStringList{"a"}));
    QVERIFY(!QFileInfo::exists(folder));
}

void TestCsv::writeFailureIsReported()
{
    // /dev/full opens but fails every write for lack of space, so csvSave must report a failed
    // write, not only a failed open.
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("needs /dev/full");
    TextTableModel model({"Time"}, {{"t1"}});
    QVERIFY(!Character::csvSave("/dev/full", &model, false));
    QVERIFY(!Character::csvSave("/dev/full", QStringList{"a"}));
}

void TestCsv::nullModel()
{
    // A null model gives no lines, and csvSave refuses it before any file is created.
    QVERIFY(Character::dataModelToLines(nullptr, false, {}).isEmpty());
    QVERIFY(!Character::csvSave(path("null.csv"), nullptr, false));
    QVERIFY(!QFileInfo::exists(path("null.csv")));
}

// csvLoad returns text lines, not cells: quotes stay as text and an empty line stays an empty
// string. Traced from the first row, "a,b \r\n" reads as "a,b", "c  \n" as "c ", and "last" is
// kept without a final line feed. An unfinished sequence alone, or a mark alone, gives no line at
// all rather than one empty line.
void TestCsv::csvLoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("trailing blanks, empty lines, quotes as text")
        << byteOrderMark + "a,b \r\nc  \n\n\"q,r\"\nlast" << QStringList{"a,b", "c ", "", "\"q,r\"", "last"};
    QTest::newRow("only an unfinished UTF-8 sequence: no line") << QByteArray("\xE2\x82") << QStringList{};
    QTest::newRow("only a byte order mark: no line") << byteOrderMark << QStringList{};
    // FF and FE are no UTF-8: each reads as the replacement character.
    QTest::newRow("UTF-16 byte order mark read as UTF-8")
        << QByteArray("\xFF\xFEx,y\n") << QStringList{"\uFFFD\uFFFDx,y"};
}

void TestCsv::csvLoad()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString file = path("load.csv");
    writeBytes(file, bytes);
    QCOMPARE(Character::csvLoad(file), lines);
}

void TestCsv::csvLoadMissingFile()
{
    // A missing file gives an empty list, the same as a file with no lines.
    QVERIFY(Character::csvLoad(path("none.csv")).isEmpty());
}

// The rows pin CSVReader's quoting. A cell that is wholly quoted may hold the separator, doubled
// quotes and line ends. A quote inside an unquoted cell is text. Unquoted cells lose trailing
// blanks, while quoted ones keep them. The separator may be longer than one character. A row's own
// CR LF is dropped, but one inside quotes is kept. When a quote never closes, that line reads as
// plain text, as in "a,\"b" becoming "a" and "\"b", and later lines read as usual.
void TestCsv::readerQuotedCells_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("separator inside quotes") << QByteArray("\"a,b\",c\n") << "," << Rows{{"a,b", "c"}};
    QTest::newRow("doubled quote") << QByteArray("\"x\"\"y\",\"\"\n") << "," << Rows{{"x\"y", ""}};
    QTest::newRow("line feed inside quotes")
        << QByteArray("1,\"two\nlines\"\n2,x\n") << "," << Rows{{"1", "two\nlines"}, {"2", "x"}};
    QTest::newRow("CR LF inside quotes kept, line end dropped")
        << QByteArray("\"a\r\nb\",c\r\nd\r\n") << "," << Rows{{"a\r\nb", "c"}, {"d"}};
    QTest::newRow("quote inside an unquoted cell is text")
        << QByteArray("a\"b,c\n") << "," << Rows{{"a\"b", "c"}};
    QTest::newRow("trailing blank kept when quoted, trimmed when not")
        << QByteArray("\"a \",b \n") << "," << Rows{{"a ", "b"}};
    QTest::newRow("quoted last cell") << QByteArray("a,\"b \"\n") << "," << Rows{{"a", "b "}};
    QTest::newRow("other separator") << QByteArray("\"a;b\";c,d\n") << ";" << Rows{{"a;b", "c,d"}};
    QTest::newRow("long separator") << QByteArray("\"a::b\"::c\n") << "::" << Rows{{"a::b", "c"}};
    QTest::newRow("unclosed quote: that line is plain text")
        << QByteArray("a,\"b\nc\n") << "," << Rows{{"a", "\"b"}, {"c"}};
    QTest::newRow("quoted line, then an unclosed one")
        << QByteArray("\"a,b\",c\n\"x,1\ny,2\n") << "," << Rows{{"a,b", "c"}, {"\"x", "1"}, {"y", "2"}};
    QTest::newRow("closed at the line end")
        << QByteArray("\"q\"\n\"r\"\r\ns\n") << "," << Rows{{"q"}, {"r"}, {"s"}};
    QTest::newRow("no final line feed") << QByteArray("\"a\",b") << "," << Rows{{"a", "b"}};
    QTest::newRow("byte order mark") << byteOrderMark + "\"a\",b\n"
                                     << "," << Rows{{"a", "b"}};
    QTest::newRow("UTF-16 byte order mark read as UTF-8") << QByteArray("\xFE\xFF") + "a,\"b\"\n"
                                                          << "," << Rows{{"\uFFFD\uFFFDa", "b"}};
}

void TestCsv::readerQuotedCells()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, sep);
    QFETCH(Rows, rows);
    const QString file = path("quoted.csv");
    writeBytes(file, bytes);
    CSVReader reader(file, sep);
    QVERIFY(reader.load());
    QCOMPARE(reader.content(), rows);
}

// Only the input is given here; the expected cells are derived from csvLoad and strToList. In the
// last row, 16383 bytes plus the line feed fill exactly 16384 bytes, so the two trailing bytes
// arrive alone in the next read.
void TestCsv::readerPlainLinesAsLoader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("sep");
    QTest::newRow("blank lines and trailing blanks") << byteOrderMark + "a,b \n\nc,,d  \n x \n"
                                                     << ",";
    QTest::newRow("CR LF line ends") << QByteArray("a,b\r\nc\r\n\r\n") << ",";
    QTest::newRow("no final line feed") << QByteArray("a;b\nc") << ";";
    QTest::newRow("empty separator") << QByteArray("abc\n") << "";
    QTest::newRow("separator absent") << QByteArray("a,b\n") << "|";
    // Files written before quoting existed, with cells that merely start with a quote.
    QTest::newRow("quote never closed") << QByteArray("\"x,1\ny,2\nz,3\n") << ",";
    QTest::newRow("quote never closed, later cell") << QByteArray("1,\"x,2\n3,4\n") << ",";
    QTest::newRow("only a doubled quote follows") << QByteArray("\"x\"\"\ny\n") << ",";
    QTest::newRow("next quote followed by text") << QByteArray("\"x,1\ny,\"2\nz,3\n") << ",";
    QTest::newRow("after a closed quoted cell") << QByteArray("\"a\",b,\"c\nd\n") << ",";
    QTest::newRow("carriage returns after the last line feed") << QByteArray("a,b\n\r\r") << ",";
    // The stream reads 16 KiB at a time, so the sequence is all its last read gets.
    QTest::newRow("unfinished UTF-8 sequence after the last line feed")
        << QByteArray(16383, 'x') + "\n\xE2\x82"
        << ",";
}

// Lines without quotes, and lines whose quoted cell is never properly closed, read exactly as
// the line-based loader splits them.
void TestCsv::readerPlainLinesAsLoader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, sep);
    const QString file = path("plain.csv");
    writeBytes(file, bytes);
    Rows expected;
    for (const QString& line : Character::csvLoad(file))
        expected << Character::strToList(line, sep);
    CSVReader reader(file, sep);
    // load is expected to succeed exactly when at least one row came out, so input that the line
    // loader reads as no lines must make it return false.
    QCOMPARE(reader.load(), !expected.isEmpty());
    QCOMPARE(reader.content(), expected);
}

// setFileName alone keeps the old rows until load runs; a failed load on a missing file then
// empties the reader, and an empty file also loads as a failure.
void TestCsv::readerMissingFile()
{
    const QString file = path("reader.csv");
    writeBytes(file, "a\n");
    CSVReader reader(file, ",");
    QVERIFY(reader.load());
    QCOMPARE(reader.rowCount(), 1);
    reader.setFileName(path("none.csv"));
    QCOMPARE(reader.rowCount(), 1);
    QVERIFY(!reader.load());
    // A failed load clears the earlier content instead of keeping it.
    QVERIFY(reader.isEmpty());
    writeBytes(file, "");
    reader.setFileName(file);
    QVERIFY(!reader.load());
}

void TestCsv::roundTripThroughReader()
{
    // Written with its header, which the reader returns as the first row.
    TextTableModel model(awkwardHeader, awkwardRows);
    const QString file = path("awkward.csv");
    QVERIFY(Character::csvSave(file, &model, false));
    CSVReader reader(file, ",");
    QVERIFY(reader.load());
    QCOMPARE(reader.content(), toRows(QList<QStringList>{awkwardHeader} + awkwardRows));
}

void TestCsv::roundTripWithSeparator_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("sep");
    // Joined bare, "x|" and "||" would give "x|||", where the first match of the separator falls
    // inside the cell. In the tab row the trailing empty cells must survive as three cells and not
    // vanish.
    QTest::newRow("two characters, cells ending in the first") << QStringList{"x|", "", "|", "y"} << "||";
    QTest::newRow("tab, empty last cells") << QStringList{"A<", "", "", ""} << "\t";
}

// A line the writer makes with any separator reads back as the cells it was made from.
void TestCsv::roundTripWithSeparator()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, sep);
    const QString file = path("separator.csv");
    // csvJoin builds one line for the separator, and the lines overload writes it unchanged, so
    // what the reader sees is exactly csvJoin's output.
    QVERIFY(Character::csvSave(file, QStringList{Character::csvJoin(cells, sep)}));
    CSVReader reader(file, sep);
    QVERIFY(reader.load());
    QCOMPARE(reader.content(), Rows{cells});
}

void TestCsv::roundTripThroughPython()
{
    // Python's csv.reader in its default dialect, with newline='' keeping line ends inside quoted
    // cells and utf-8-sig skipping the mark, must parse the file into the same cells.
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    TextTableModel model(awkwardHeader, awkwardRows);
    const QString file = path("awkward.csv");
    QVERIFY(Character::csvSave(file, &model, false));

    const QString script = "import csv, json, sys\n"
                           "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                           "    print(json.dumps(list(csv.reader(f))))\n";
    QProcess process;
    process.start(python, {"-c", script, file});
    // A 30 s limit turns a hung interpreter into a failure instead of a stall; exit code 0 shows
    // the script raised no exception.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    // Each row arrives as a JSON array of strings, and toStringList turns it back into cells,
    // keeping the CR LF inside "CR\r\nLF".
    const QJsonArray table = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    Rows cells;
    for (const QJsonValue& row : table)
        cells << row.toVariant().toStringList();
    QCOMPARE(cells, toRows(QList<QStringList>{awkwardHeader} + awkwardRows));
}

QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
