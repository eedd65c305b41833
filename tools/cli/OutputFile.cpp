/*
 * Writes to standard output or a named file through plain descriptors. open checks that the file
 * can be written without changing it, and prepare creates or empties it lazily at the first write.
 * write loops until every byte is out, retrying interrupted calls. Each failure stores the
 * system's text for errorString(). m_owned marks descriptors this object opened, so the destructor
 * closes only those and never standard output.
 */
#include "OutputFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

OutputFile::~OutputFile()
{
    if (m_owned && m_fd >= 0)
        ::close(m_fd);
}

bool OutputFile::openStandardOutput()
{
    m_fd = STDOUT_FILENO;
    m_prepared = true;
    inspect();
    return true;
}

bool OutputFile::open(const QString& name)
{
    m_name = name;
    const QByteArray path = QFile::encodeName(name);
    m_fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (m_fd >= 0) {
        m_owned = true;
        inspect();
        return true;
    }
    // Any failure other than a missing file, such as a missing permission or a folder, is reported
    // now.
    if (errno != ENOENT)
        return fail();
    // Missing: it will be created, so its folder must take it.
    const QByteArray folder = QFile::encodeName(QFileInfo(name).absolutePath());
    // A missing file is left uncreated; the folder needs write and search permission for prepare
    // to create it later.
    return ::access(folder.constData(), W_OK | X_OK) == 0 || fail();
}

bool OutputFile::prepare()
{
    if (m_prepared)
        return true;
    if (m_fd < 0) {
        m_fd = ::open(QFile::encodeName(m_name).constData(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
        if (m_fd < 0)
            return fail();
        m_owned = true;
        inspect();
    } else if (m_regular && ::ftruncate(m_fd, 0) != 0) {
        return fail();
    }
    m_prepared = true;
    return true;
}

bool OutputFile::write(const QByteArray& bytes)
{
    if (!prepare())
        return false;
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return fail();
        data += written;
        left -= written;
    }
    // Only a named regular file is synced: a pipe, a terminal or /dev/null cannot be, and
    // need not be.
    return !m_regular || !m_owned || ::fdatasync(m_fd) == 0 || fail();
}

bool OutputFile::isTerminal() const
{
    return m_fd >= 0 && ::isatty(m_fd);
}

QString OutputFile::name() const
{
    return m_name.isEmpty() ? QStringLiteral("standard output") : m_name;
}

bool OutputFile::fail()
{
    m_error = qt_error_string(errno);
    return false;
}

// Records whether the descriptor is a regular file, which decides truncation and syncing.
void OutputFile::inspect()
{
    struct stat status = {};
    m_regular = ::fstat(m_fd, &status) == 0 && S_ISREG(status.st_mode);
}
