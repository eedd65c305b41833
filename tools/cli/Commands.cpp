#include "Commands.h"

#include "CliOutput.h"
#include "ExitCode.h"
#include "OutputFile.h"
#include "RecordWriter.h"
#include "device/HIDDevice.h"
#include "instrument/InstrumentConstants.h"
#include "instrument/MyDMM.h"

#include <QFile>

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Large enough to keep system calls rare, small enough that memory does not depend on the input.
constexpr int ChunkBytes = 64 * 1024;

// The input of decode, read a chunk at a time, so input of any size (even an endless one like
// /dev/zero) is decoded in the same small memory.
class InputStream
{
public:
    ~InputStream()
    {
        if (m_fd > STDIN_FILENO)
            ::close(m_fd);
    }

    // Empty name or "-": standard input.
    bool open(const QString& name)
    {
        if (name.isEmpty() || name == QLatin1String("-")) {
            m_name = QStringLiteral("standard input");
            m_fd = STDIN_FILENO;
            return true;
        }
        m_name = name;
        m_fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
        return m_fd >= 0 || fail();
    }

    // The next chunk into `chunk`, empty at the end; false on a read error.
    bool read(QByteArray& chunk)
    {
        chunk.resize(ChunkBytes);
        ssize_t got = -1;
        do
            got = ::read(m_fd, chunk.data(), size_t(chunk.size()));
        while (got < 0 && errno == EINTR);
        const bool ok = got >= 0 || fail();
        chunk.resize(ok ? int(got) : 0);
        return ok;
    }

    QString name() const { return m_name; }
    QString errorString() const { return m_error; }

private:
    bool fail()
    {
        m_error = qt_error_string(errno);
        return false;
    }

    int m_fd = -1;
    QString m_name;
    QString m_error;
};

// Hexadecimal text to bytes, a chunk at a time: white space anywhere (even inside a byte) is
// ignored, anything else is refused.
class HexText
{
public:
    bool decode(const QByteArray& text, QByteArray& bytes)
    {
        bytes.clear();
        for (char c : text) {
            if (QChar::isSpace(uchar(c)))
                continue;
            if (!std::isxdigit(uchar(c)))
                return false;
            const int digit = digitValue(c);
            if (m_high < 0) {
                m_high = digit;
            } else {
                bytes.append(char(m_high << 4 | digit));
                m_high = -1;
            }
        }
        return true;
    }

    // An odd number of digits leaves half a byte.
    bool complete() const { return m_high < 0; }

private:
    static int digitValue(char c)
    {
        return std::isdigit(uchar(c)) ? c - '0' : std::tolower(uchar(c)) - 'a' + 10;
    }

    int m_high = -1;
};

// Feeds the whole input to the instrument control, a chunk at a time, until its end or a failed
// write; the message when the input cannot be read or is not hexadecimal text.
QString feedAll(InputStream& input, bool hex, MyDMM& dmm, const RecordWriter& writer)
{
    const QString notHex = QStringLiteral("%1 is not hexadecimal text").arg(input.name());
    HexText text;
    QByteArray chunk;
    QByteArray bytes;
    while (!writer.hasFailed()) {
        if (!input.read(chunk))
            return QStringLiteral("cannot read %1: %2").arg(input.name(), input.errorString());
        if (chunk.isEmpty())
            return hex && !text.complete() ? notHex : QString();
        if (hex && !text.decode(chunk, bytes))
            return notHex;
        const QByteArray& data = hex ? bytes : chunk;
        dmm.slotSerialDeviceRead(reinterpret_cast<const uint8_t*>(data.constData()), uint(data.size()));
    }
    return QString();
}

} // namespace

int runHelp()
{
    OutputFile out;
    if (!out.openStandardOutput() || !out.write(usageText().toUtf8())) {
        printError(QStringLiteral("cannot write %1: %2").arg(out.name(), out.errorString()));
        return ExitFileError;
    }
    return ExitOk;
}

int runList()
{
    const QList<HIDDevInfo> devices = HIDDevice::enumerate(instrument::VendorId, instrument::ProductId);
    if (devices.isEmpty()) {
        printError(QStringLiteral("no instrument found"));
        return ExitNoInstrument;
    }
    QByteArray text;
    for (const HIDDevInfo& device : devices)
        text += QStringList{device.path, device.manufacturer, device.product, device.serialNumber}
                    .join(QLatin1Char('\t'))
                    .toUtf8() +
                '\n';
    OutputFile out;
    if (!out.openStandardOutput() || !out.write(text)) {
        printError(QStringLiteral("cannot write %1: %2").arg(out.name(), out.errorString()));
        return ExitFileError;
    }
    return ExitOk;
}

int runDecode(const CliRequest& request)
{
    InputStream input;
    if (!input.open(request.input)) {
        printError(QStringLiteral("cannot read %1: %2").arg(input.name(), input.errorString()));
        return ExitFileError;
    }
    RecordWriter writer(RecordWriter::Flush::WhenFull);
    writer.open(QString());
    // The instrument control decodes without a link: the bytes go where a report's payload goes.
    MyDMM dmm;
    QObject::connect(&dmm, &MyDMM::updateLiveData, &writer, &RecordWriter::writeLive);
    QObject::connect(&dmm, &MyDMM::updateStoreData, &writer, &RecordWriter::writeStored);

    const QString inputError = feedAll(input, request.hex, dmm, writer);
    if (!inputError.isEmpty()) {
        // What was decoded before the fault is still written.
        writer.flush();
        printError(inputError);
        return ExitFileError;
    }
    dmm.endOfInput();
    if (!writer.flush()) {
        printError(QStringLiteral("cannot write %1: %2").arg(writer.target(), writer.errorString()));
        return ExitFileError;
    }
    return ExitOk;
}
