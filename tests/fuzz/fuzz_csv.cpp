// Feeds arbitrary bytes as a file through the library's two CSV readers, csvLoad and CSVReader,
// with separators of one and of two characters, and arbitrary cells through the writer and back.
// The sanitizers and the agreements the readers document decide what is a finding:
// - csvLoad's lines are the file decoded as UTF-8, whatever its first bytes, cut at line feeds;
// - a file without a double quote is cut by CSVReader exactly as csvLoad's lines split at the
//   separator;
// - a line the writer makes (csvJoin, csvSave) reads back as the cells it was made from.
#include <tolva/util/CSVReader.h>
#include <tolva/util/Character.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextDecoder>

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

// The lines as the documentation tells them: the bytes decoded as UTF-8 (a byte order mark at the
// start dropped, an unfinished sequence at the end too), carriage returns dropped, cut at every line
// feed; the rest after the last one is a line only if it holds characters; each line loses one
// trailing blank.
QStringList documentedLines(const QByteArray& bytes)
{
    QTextDecoder decoder(QTextCodec::codecForName("UTF-8"));
    QStringList lines = decoder.toUnicode(bytes).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        line = Character::simplifyEnd(line);
    return lines;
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
    if (lines != documentedLines(bytes))
        __builtin_trap();
    if (!bytes.contains('"') && reader.content() != splitLines(lines, sep))
        __builtin_trap();
}

// Cells are the input's text cut at every unit separator (0x1F).
void writtenLineReadsBack(const QByteArray& bytes, const QString& sep)
{
    // Without a separator the cells of a line cannot be told apart.
    if (sep.isEmpty())
        return;
    const QStringList cells = QString::fromUtf8(bytes).split(QChar(0x1F));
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
