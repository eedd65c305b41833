// Feeds arbitrary bytes as a file through the library's two CSV readers, csvLoad and CSVReader,
// with separators of one and of two characters, and arbitrary cells through the writer and back.
// The sanitizers and the agreements the readers document decide what is a finding:
// - a file without a double quote is cut by CSVReader exactly as csvLoad's lines split at the
//   separator;
// - a line the writer makes (csvJoin, csvSave) reads back as the cells it was made from.
// The library's known departures from both are let pass below, each as narrowly as it shows; they
// are listed in docs/reliability.md, and their inputs are in the seed corpus (corpus-csv/known-*).
#include <tolva/util/CSVReader.h>
#include <tolva/util/Character.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using tolva::util::character::Character;
using tolva::util::character::CSVReader;

namespace {

const QString separators[] = {QStringLiteral(","), QStringLiteral(";"), QStringLiteral("\t"),
                              QStringLiteral("||"), QString()};

QString g_file;

bool writeFile(const QByteArray& bytes)
{
    QFile file(g_file);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QList<QList<QString>> splitLines(const QStringList& lines, const QString& sep)
{
    QList<QList<QString>> rows;
    for (const QString& line : lines)
        rows << Character::strToList(line, sep);
    return rows;
}

// Known: a last line that holds no character (after the last line feed only carriage returns, or
// bytes that decode to nothing) is an empty row for CSVReader but no line for csvLoad, or the
// other way round. Only that difference is let pass, so that the search goes on for others.
bool differOnlyByAnEmptyLastRow(const QList<QList<QString>>& a, const QList<QList<QString>>& b)
{
    const QList<QList<QString>>& longer = a.size() > b.size() ? a : b;
    const QList<QList<QString>>& shorter = a.size() > b.size() ? b : a;
    if (longer.size() != shorter.size() + 1 || longer.mid(0, shorter.size()) != shorter)
        return false;
    for (const QString& cell : longer.last()) {
        if (!cell.isEmpty())
            return false;
    }
    return true;
}

void readersAgree(const QByteArray& bytes, const QString& sep)
{
    if (!writeFile(bytes))
        return;
    const QStringList lines = Character::csvLoad(g_file);
    CSVReader reader(g_file, sep);
    const bool loaded = reader.load();
    if (loaded == reader.isEmpty() || reader.rowCount() != reader.content().size())
        __builtin_trap();
    // Out of range asks for nothing and gets nothing.
    if (!reader.cell(-1, 0).isEmpty() || !reader.cell(reader.rowCount(), 0).isEmpty() ||
        !reader.row(-1).isEmpty() || !reader.cell(0, 1 << 20).isEmpty())
        __builtin_trap();
    const QList<QList<QString>> lineRows = splitLines(lines, sep);
    if (!bytes.contains('"') && reader.content() != lineRows &&
        !differOnlyByAnEmptyLastRow(reader.content(), lineRows))
        __builtin_trap();
}

// Cells are the input's text cut at every unit separator (0x1F).
void writtenLineReadsBack(const QByteArray& bytes, const QString& sep)
{
    // Known: with a separator of two or more characters the writer quotes only cells that hold the
    // whole separator, so a cell that ends in its first character (or starts with its last) reads
    // back cut elsewhere. Without a separator nothing is quoted.
    if (sep.size() != 1)
        return;
    const QStringList cells = QString::fromUtf8(bytes).split(QChar(0x1F));
    // Known: an empty last cell behind a white-space separator leaves the line ending in white
    // space, which the reader trims away with that cell.
    if (sep.at(0).isSpace() && cells.last().isEmpty())
        return;
    if (!Character::csvSave(g_file, QStringList{Character::csvJoin(cells, sep)}))
        return;
    CSVReader reader(g_file, sep);
    reader.load();
    if (reader.content() != QList<QList<QString>>{cells})
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A file per input: in memory where the machine offers it.
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir dir(base + QStringLiteral("/fuzz_csv-XXXXXX"));
    g_file = dir.filePath(QStringLiteral("input.csv"));
    return dir.isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 16)
        return 0;
    // The first byte picks the separator; the rest is the file.
    const QString& sep = separators[data[0] % (sizeof separators / sizeof separators[0])];
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    readersAgree(bytes, sep);
    writtenLineReadsBack(bytes, sep);
    return 0;
}
