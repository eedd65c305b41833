// Speed of `irmeter-cli decode` as the input grows: the rate must not fall with the size.
// Decodes a file of recorded session frames and a file of nothing but false headers (AB CD
// repeated) at a small and a large size, in this process with standard output on /dev/null,
// and prints one line per figure:
//   figure decode_mb_per_s_1m 24.1 MB/s
//   bench_decode [--quick]     --quick: 256 KiB and 4 MiB instead of 1 MiB and 256 MiB
#include "CliRequest.h"
#include "Commands.h"
#include "ExitCode.h"
#include "tools/sim/Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray sessionLoop()
{
    QByteArray bytes;
    for (const irmetersim::Bytes& frame : irmetersim::builtInSession())
        bytes.append(reinterpret_cast<const char*>(frame.data()), int(frame.size()));
    return bytes;
}

// `unit` repeated to `size` bytes, written a piece at a time.
bool writeStream(const QString& path, const QByteArray& unit, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray piece = unit.repeated(qMax(1, (1 << 20) / unit.size()));
    for (qint64 left = size; left > 0; left -= piece.size()) {
        const int count = int(qMin<qint64>(left, piece.size()));
        if (file.write(piece.constData(), count) != count)
            return false;
    }
    return true;
}

// Seconds to decode the file, standard output on /dev/null; negative when decode fails.
double decodeSeconds(const QString& path)
{
    CliRequest request;
    request.command = CliRequest::Command::Decode;
    request.input = path;
    const int savedOut = ::dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    QElapsedTimer clock;
    clock.start();
    const int exitCode = runDecode(request);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    ::dup2(savedOut, STDOUT_FILENO);
    ::close(null);
    ::close(savedOut);
    return exitCode == ExitOk ? seconds : -1;
}

QString sizeName(qint64 size)
{
    return size >= (1 << 20) ? QStringLiteral("%1m").arg(size >> 20) : QStringLiteral("%1k").arg(size >> 10);
}

// MB/s of decoding `unit` repeated to `size` bytes; the best of a few runs for small sizes.
double rate(const QTemporaryDir& dir, const QByteArray& unit, qint64 size)
{
    const QString path = dir.filePath(QStringLiteral("stream.bin"));
    if (!writeStream(path, unit, size))
        return -1;
    const int runs = size <= (16 << 20) ? 3 : 1;
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        const double seconds = decodeSeconds(path);
        if (seconds < 0)
            return -1;
        best = best < 0 ? seconds : qMin(best, seconds);
    }
    QFile::remove(path);
    return double(size) / 1e6 / best;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::AnyCountry));
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const qint64 small = quick ? 256 << 10 : 1 << 20;
    const qint64 large = quick ? 4 << 20 : qint64(256) << 20;

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QList<QPair<QString, QByteArray>> streams{
        {QStringLiteral("decode"), sessionLoop()},
        {QStringLiteral("decode_false_headers"), QByteArray("\xAB\xCD")}};
    for (const auto& stream : streams) {
        const double smallRate = rate(dir, stream.second, small);
        const double largeRate = rate(dir, stream.second, large);
        if (smallRate < 0 || largeRate < 0) {
            std::fprintf(stderr, "bench_decode: decoding failed\n");
            return 1;
        }
        for (const auto& figure : {qMakePair(small, smallRate), qMakePair(large, largeRate)})
            std::printf("figure %s_mb_per_s_%s %.1f MB/s\n", qPrintable(stream.first),
                        qPrintable(sizeName(figure.first)), figure.second);
        std::printf("figure %s_small_to_large_speed_ratio %.2f x\n", qPrintable(stream.first),
                    smallRate / largeRate);
        std::fflush(stdout);
    }
    return 0;
}
