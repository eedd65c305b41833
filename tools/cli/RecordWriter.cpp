#include "RecordWriter.h"

#include "models/DataModel.h"
#include "models/ModelFactory.h"

#include <tolva/util/Character.h>

#include <QStringList>

using tolva::util::character::Character;

namespace {

// Large enough that decoding spends its time decoding, not in system calls.
constexpr int GatherBytes = 64 * 1024;

} // namespace

RecordWriter::RecordWriter(Flush flush, QObject* parent) : QObject(parent), m_flush(flush)
{
    for (int mode = 0; mode < DMMData::ModeCount; ++mode) {
        m_live[mode].model.reset(ModelFactory::createLiveModel(mode));
        m_stored[mode].model.reset(ModelFactory::createStoredModel(mode));
    }
}

RecordWriter::~RecordWriter() = default;

bool RecordWriter::open(const QString& fileName)
{
    return fileName.isEmpty() ? m_file.openStandardOutput() : m_file.open(fileName);
}

bool RecordWriter::flush()
{
    if (m_failed)
        return false;
    if (m_pending.isEmpty())
        return true;
    if (!m_file.write(m_pending)) {
        m_failed = true;
        emit writeFailed();
        return false;
    }
    m_pending.clear();
    return true;
}

void RecordWriter::writeLive(const QSharedPointer<DMMData>& record)
{
    write(QStringLiteral("live"), m_live[record->mode], record);
}

void RecordWriter::writeStored(const QSharedPointer<DMMData>& record)
{
    write(QStringLiteral("stored"), m_stored[record->mode], record);
}

void RecordWriter::write(const QString& kind, Table& table, const QSharedPointer<DMMData>& record)
{
    if (m_failed)
        return;
    // The model renders the row exactly as the table shows it; it holds only this record,
    // so a long recording does not grow in memory, and No. is our own count.
    DataModel& model = *table.model;
    model.clear();
    model.addData(record);
    QStringList cells{kind};
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.data(model.index(0, column), Qt::DisplayRole).toString();
    cells[1] = QString::number(++table.written);

    m_pending.append(Character::csvJoin(cells).toUtf8());
    m_pending.append('\n');
    if ((m_flush == Flush::EachLine || m_pending.size() >= GatherBytes) && !flush())
        return;
    ++m_count;
    m_lastReading = QStringLiteral("%1 %2").arg(DMMData::modeName(record->mode),
                                                model.getMainValue(0).toString().trimmed());
    emit written(m_count);
}
