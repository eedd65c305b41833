/*
 * Runs the record command. start opens the output, picks the instrument, sends its live and stored
 * records to the writer and arms the stop conditions: a record count, a deadline, a termination
 * request, a lost link and a failed write. start returns an exit code when it fails at once, or -1
 * while recording goes on. The code then arrives later through finished(). Every stop goes through
 * finish, which acts once and leaves the closing to the event loop.
 */
#include "RecordSession.h"

#include "CliOutput.h"
#include "Deadline.h"
#include "ExitCode.h"
#include "RecordWriter.h"
#include "TerminationWatcher.h"
#include "device/HIDDevice.h"
#include "instrument/InstrumentConstants.h"
#include "instrument/MyDMM.h"

#include <QCoreApplication>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

bool permissionDenied(const QString& path)
{
    // Only EACCES earns the permission hint; any other reason gives the plain message.
    return ::access(path.toLocal8Bit().constData(), R_OK | W_OK) != 0 && errno == EACCES;
}

} // namespace

RecordSession::RecordSession(const CliRequest& request, QObject* parent)
    : QObject(parent), m_request(request), m_dmm(new MyDMM(this)),
      m_writer(new RecordWriter(RecordWriter::Flush::EachLine, this)), m_deadline(new Deadline(this))
{
}

int RecordSession::start()
{
    if (!m_writer->open(m_request.output)) {
        reportWriteError();
        return ExitFileError;
    }
    // Records on the terminal are progress enough; a progress line there would run into them.
    m_progress = ::isatty(STDERR_FILENO) && !m_writer->isTerminal();
    int exitCode = ExitOk;
    const QString path = choosePath(exitCode);
    if (path.isEmpty())
        return exitCode;

    connect(m_dmm, &MyDMM::updateLiveData, m_writer, &RecordWriter::writeLive);
    connect(m_dmm, &MyDMM::updateStoreData, m_writer, &RecordWriter::writeStored);
    if (!m_dmm->open(path)) {
        QString message = QStringLiteral("cannot open the instrument at %1").arg(path);
        if (permissionDenied(path))
            message += QStringLiteral(": permission denied; install the udev rule described in the README");
        printError(message);
        return ExitCannotOpen;
    }

    connect(m_dmm, &MyDMM::communicationTimeout, this, [this] {
        printError(QStringLiteral("the link to the instrument was lost"));
        finish(ExitLinkLost);
    });
    connect(m_writer, &RecordWriter::writeFailed, this, [this] {
        reportWriteError();
        finish(ExitFileError);
    });
    connect(m_writer, &RecordWriter::written, this, [this](qint64 count) {
        showProgress(count);
        if (m_request.count > 0 && count >= m_request.count)
            finish(ExitOk);
    });
    auto* watcher = new TerminationWatcher(this);
    connect(watcher, &TerminationWatcher::terminationRequested, this, [this] { finish(ExitOk); });
    if (m_request.seconds > 0) {
        connect(m_deadline, &Deadline::expired, this, [this] { finish(ExitOk); });
        m_deadline->start(m_request.seconds);
    }
    // -1: recording is under way and finished() will carry the exit code.
    return -1;
}

QString RecordSession::choosePath(int& exitCode) const
{
    if (!m_request.path.isEmpty())
        return m_request.path;
    const QList<HIDDevInfo> devices = HIDDevice::enumerate(instrument::VendorId, instrument::ProductId);
    if (devices.isEmpty()) {
        printError(QStringLiteral("no instrument found"));
        exitCode = ExitNoInstrument;
        return QString();
    }
    return devices.first().path;
}

void RecordSession::reportWriteError() const
{
    printError(QStringLiteral("cannot write %1: %2").arg(m_writer->target(), m_writer->errorString()));
}

void RecordSession::showProgress(qint64 count)
{
    if (m_progress)
        std::fprintf(stderr, "\rrecords: %lld  last: %s\033[K", static_cast<long long>(count),
                     qUtf8Printable(m_writer->lastReading()));
}

void RecordSession::finish(int exitCode)
{
    // Several stops can fire, for example the deadline after the count was reached; the first
    // one's code is kept.
    if (m_finished)
        return;
    m_finished = true;
    m_deadline->stop();
    // With the count reached, records are detached from the writer, so the reports still queued at
    // close do not take the output past N.
    if (m_request.count > 0 && m_writer->count() >= m_request.count)
        disconnect(m_dmm, nullptr, m_writer, nullptr);
    // We may be inside the instrument control's own delivery of a record: close from the loop.
    QTimer::singleShot(0, this, [this, exitCode] { closeAndReport(exitCode); });
}

void RecordSession::closeAndReport(int exitCode)
{
    m_dmm->close();
    // Reports read before the link closed are still queued: write them too.
    QCoreApplication::sendPostedEvents();
    if (m_progress)
        std::fputc('\n', stderr);
    // A write failure met during the closing turns a clean stop into a file error.
    if (m_writer->hasFailed() && exitCode == ExitOk)
        exitCode = ExitFileError;
    emit finished(exitCode);
}
