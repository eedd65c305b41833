#include "CsvFile.h"

#include <tolva/util/Character.h>

#include <QFile>
#include <QTextStream>

namespace tolva::util::character {

namespace {

// The files are UTF-8 whatever their first bytes: without this the stream takes a UTF-16 or UTF-32
// byte order mark as its encoding. The UTF-8 decoder still drops a UTF-8 byte order mark.
void readAsUtf8(QTextStream& in)
{
    in.setCodec("UTF-8");
    in.setAutoDetectUnicode(false);
}

} // namespace

bool writeCsvFile(const QString& fileName, const std::function<void(const LineSink&)>& produceLines)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out.setGenerateByteOrderMark(true);
    produceLines([&out](const QString& line) { out << line << '\n'; });
    out.flush();
    // A full disk must not pass for a written file.
    const bool written = out.status() == QTextStream::Ok && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

QStringList readCsvLines(const QString& fileName)
{
    QStringList lines;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&file);
    readAsUtf8(in);
    // readLineInto fails on a rest that decodes to nothing (an unfinished UTF-8 sequence, a lone
    // byte order mark), which is no line, as the CSV reader sees it.
    QString line;
    while (in.readLineInto(&line))
        lines << Character::simplifyEnd(line);
    return lines;
}

bool readCsvText(const QString& fileName, QString& text)
{
    QFile file(fileName);
    // Binary mode: carriage returns inside quoted cells are data.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextStream in(&file);
    readAsUtf8(in);
    text = in.readAll();
    return true;
}

} // namespace tolva::util::character
