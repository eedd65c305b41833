// Exporting a live IR table with the library's CSV writer, as the window's Export does: rows per
// second and the memory the export takes beyond the table itself (peak resident size during the
// export less the resident size before it).
//   bench_export [--rows N]
#include "instrument/RecordDecoder.h"
#include "models/ModelFactory.h"
#include "support/Figures.h"
#include "support/IrStream.h"

#include <tolva/util/Character.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rowsAt = args.indexOf(QStringLiteral("--rows"));
    const int rows = rowsAt > 0 && rowsAt + 1 < args.size() ? args.at(rowsAt + 1).toInt() : 1000000;
    const QString size = bench::sizeName(rows);

    std::unique_ptr<DataModel> model(ModelFactory::createLiveModel(DMMData::dmIR));
    bench::IrStream stream;
    const QDateTime start = QDateTime::currentDateTime().addDays(-4);
    for (int i = 0; i < rows; ++i) {
        QSharedPointer<DMMData> record = RecordDecoder::decodeLive(stream.next());
        record->dateTime = start.addMSecs(qint64(i) * 250);
        model->addData(record);
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("live.csv"));
    const qint64 before = bench::residentBytes();
    if (!bench::resetPeakResident())
        std::fprintf(stderr, "cannot reset the peak resident size; the peak includes the table's filling\n");
    QElapsedTimer timer;
    timer.start();
    if (!tolva::util::character::Character::csvSave(file, model.get(), false)) {
        std::fprintf(stderr, "csvSave failed\n");
        return 1;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    const qint64 peak = bench::peakResidentBytes();
    bench::figure(QStringLiteral("csv_rows_per_s_") + size, rows / seconds, "rows/s", 0);
    bench::figure(QStringLiteral("csv_peak_extra_mib_") + size, (peak - before) / 1048576.0, "MiB");
    bench::figure(QStringLiteral("csv_file_mib_") + size, QFileInfo(file).size() / 1048576.0, "MiB");
    return 0;
}
