#pragma once

#include <QByteArray>
#include <QString>

// Where records go: standard output or a named file, written with plain system calls so that
// every failure (a full disk, a closed pipe) is seen at the write that meets it and reported
// with the system's own text.
class OutputFile
{
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool openStandardOutput();
    // Checks that the file can be written without changing it: an existing file is opened as it
    // is and a missing one is not yet created. prepare() does either before the first write.
    bool open(const QString& name);
    // Creates the file, or empties an existing regular one.
    bool prepare();
    // Writes all of the bytes; a named regular file is synced after them, so a crash loses at
    // most the last write.
    bool write(const QByteArray& bytes);

    bool isTerminal() const;
    // The file's name, or "standard output".
    QString name() const;
    QString errorString() const { return m_error; }

private:
    bool fail();
    void inspect();

    int m_fd = -1;
    bool m_owned = false;
    bool m_regular = false;
    bool m_prepared = false;
    QString m_name;
    QString m_error;
};
