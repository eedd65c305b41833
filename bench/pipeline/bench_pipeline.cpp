// Decoding throughput of the instrument control: a captured-like stream of live IR frames, cut
// into 63-byte reports as the link delivers them, through MyDMM::slotSerialDeviceRead to the
// emitted records. Prints the best of several passes, so that a busy machine shows less.
//   bench_pipeline [--records N] [--passes P] [--write-stream FILE [--bytes B]]
// --write-stream also writes the stream, for the reference decoder and irmeter-cli to read the
// same bytes; with --bytes it writes B bytes of it (the last frame cut short) and decodes nothing.
#include "instrument/MyDMM.h"
#include "support/IrStream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int ReportPayload = 63;

// Nanoseconds to decode the whole stream; `records` counts what came out.
qint64 decodeOnce(const QByteArray& stream, qint64& records)
{
    MyDMM dmm;
    records = 0;
    QObject::connect(&dmm, &MyDMM::updateLiveData, [&records](const QSharedPointer<DMMData>&) { ++records; });
    const auto* bytes = reinterpret_cast<const uint8_t*>(stream.constData());
    QElapsedTimer timer;
    timer.start();
    for (int at = 0; at < stream.size(); at += ReportPayload)
        dmm.slotSerialDeviceRead(bytes + at, uint(std::min(ReportPayload, stream.size() - at)));
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int count = 1000000;
    int passes = 5;
    QString streamFile;
    qint64 streamBytes = -1;
    while (args.size() >= 2) {
        const QString option = args.takeFirst();
        const QString value = args.takeFirst();
        if (option == QLatin1String("--records"))
            count = value.toInt();
        else if (option == QLatin1String("--passes"))
            passes = value.toInt();
        else if (option == QLatin1String("--write-stream"))
            streamFile = value;
        else if (option == QLatin1String("--bytes"))
            streamBytes = value.toLongLong();
    }

    if (streamBytes >= 0) {
        passes = 0;
        count = int(streamBytes / bench::IrStream().next().size() + 1);
    }
    QByteArray stream = bench::IrStream().frames(count);
    if (streamBytes >= 0)
        stream.truncate(int(streamBytes));
    if (!streamFile.isEmpty()) {
        QFile file(streamFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(stream) != stream.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(streamFile));
            return 1;
        }
    }

    if (passes == 0)
        return 0;
    qint64 best = std::numeric_limits<qint64>::max();
    qint64 records = 0;
    for (int pass = 0; pass < passes; ++pass)
        best = std::min(best, decodeOnce(stream, records));
    if (records != count) {
        std::fprintf(stderr, "decoded %lld records of %d\n", records, count);
        return 1;
    }
    std::printf("figure pipeline_records_per_s %.0f records/s\n", records / (best / 1e9));
    std::printf("figure pipeline_ns_per_record %.1f ns\n", double(best) / records);
    return 0;
}
