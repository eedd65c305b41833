#pragma once

#include "OutputFile.h"
#include "instrument/DMMData.h"

#include <QObject>
#include <QSharedPointer>

#include <array>
#include <memory>

class DataModel;

// Writes one CSV line per record: "live" or "stored", then the record's row as the window's
// Export writes it for that mode's table. The No. cell counts the records of that kind and
// mode from 1. A named regular file is synced after every write, so a crash loses at most the
// last one.
class RecordWriter : public QObject
{
    Q_OBJECT
public:
    // EachLine: every line is written whole as it comes, for whoever reads as we record.
    // WhenFull: lines are gathered and written in large pieces, for decoding files fast.
    enum class Flush { EachLine, WhenFull };

    explicit RecordWriter(Flush flush = Flush::EachLine, QObject* parent = nullptr);
    ~RecordWriter() override;

    // Empty name: standard output. An existing file is left as it is until the first write.
    bool open(const QString& fileName);
    // Writes the lines gathered so far; false when this or an earlier write failed.
    bool flush();
    QString target() const { return m_file.name(); }
    QString errorString() const { return m_file.errorString(); }
    bool isTerminal() const { return m_file.isTerminal(); }
    bool hasFailed() const { return m_failed; }

    qint64 count() const { return m_count; }
    QString lastReading() const { return m_lastReading; }

public slots:
    void writeLive(const QSharedPointer<DMMData>& record);
    void writeStored(const QSharedPointer<DMMData>& record);

signals:
    void written(qint64 count);
    void writeFailed();

private:
    struct Table
    {
        std::unique_ptr<DataModel> model;
        qint64 written = 0;
    };
    void write(const QString& kind, Table& table, const QSharedPointer<DMMData>& record);

    OutputFile m_file;
    Flush m_flush;
    QByteArray m_pending;
    bool m_failed = false;
    qint64 m_count = 0;
    QString m_lastReading;
    std::array<Table, DMMData::ModeCount> m_live;
    std::array<Table, DMMData::ModeCount> m_stored;
};
