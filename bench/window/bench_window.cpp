// The real main window on the offscreen platform with a live IR table that grows to N rows
// (default a million): the cost of one live record (readouts, table row, chart point, then the
// event loop so the view scrolls and the chart draws) at 1,000 and at N rows, one full replot
// and a mode change that rebuilds the chart from the whole table, the memory each record holds in
// the table and on the chart, and the time of one frame (the table scrolled, the chart replotted
// and everything changed painted).
//   bench_window [--rows N]
// Records come from the real decoder; their times are spread a quarter second apart, as the
// instrument's fastest stream gives them, so a million span about three days.
#include "common/ProGlobal.h"
#include "instrument/MyDMM.h"
#include "instrument/RecordDecoder.h"
#include "support/Figures.h"
#include "support/IrStream.h"
#include "window/TemplateWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

#include <qcustomplot.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int SmallRows = 1000;
constexpr int Sample = 500; // records timed at each size
constexpr int Blocks = 5;   // in blocks of 100
constexpr int Burst = 100;  // records between two turns of the event loop while filling

class Feeder
{
public:
    explicit Feeder(MyDMM* dmm) : m_dmm(dmm), m_start(QDateTime::currentDateTime().addDays(-4)) {}

    QSharedPointer<DMMData> nextRecord()
    {
        QSharedPointer<DMMData> record = RecordDecoder::decodeLive(m_stream.next());
        record->dateTime = m_start.addMSecs(m_fed * 250);
        ++m_fed;
        return record;
    }

    void feed(const QSharedPointer<DMMData>& record) { emit m_dmm->updateLiveData(record); }

    // Fills up to `rows` records, turning the event loop now and then as a fast stream does.
    void fillTo(qint64 rows)
    {
        while (m_fed < rows) {
            feed(nextRecord());
            if (m_fed % Burst == 0)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }

    // Microseconds of one record followed by a turn of the event loop: the mean over a block of
    // records, the median of several blocks, so that a moment of load on the machine counts less.
    double usPerRecord()
    {
        std::vector<double> blocks;
        for (int block = 0; block < Blocks; ++block) {
            qint64 total = 0;
            for (int i = 0; i < Sample / Blocks; ++i) {
                const QSharedPointer<DMMData> record = nextRecord();
                QElapsedTimer timer;
                timer.start();
                feed(record);
                QCoreApplication::processEvents();
                total += timer.nsecsElapsed();
            }
            blocks.push_back(total / 1000.0 / (Sample / Blocks));
        }
        std::sort(blocks.begin(), blocks.end());
        return blocks[blocks.size() / 2];
    }

    // Milliseconds of one frame after a record: scrolling the table, replotting the chart and
    // painting all that changed. The frame is let fall due first; median of several.
    double frameMs()
    {
        std::vector<double> times;
        for (int i = 0; i < 7; ++i) {
            feed(nextRecord());
            QThread::msleep(20); // more than a frame
            QElapsedTimer timer;
            timer.start();
            QCoreApplication::processEvents();
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    qint64 fed() const { return m_fed; }

private:
    MyDMM* m_dmm;
    QDateTime m_start;
    bench::IrStream m_stream;
    qint64 m_fed = 0;
};

// Best of `times` runs of `work`, in milliseconds.
template <typename Work> double bestMs(int times, Work work)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < times; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed());
    }
    return best / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rowsAt = args.indexOf(QStringLiteral("--rows"));
    const qint64 rows = rowsAt > 0 && rowsAt + 1 < args.size() ? args.at(rowsAt + 1).toLongLong() : 1000000;
    const QString size = bench::sizeName(rows);

    QTemporaryDir dir;
    QDir::setCurrent(dir.path()); // an options.ini of its own: no limits, no sampling
    ProGlobal::instance()->setAppTitle(QStringLiteral("RX742MQ"));
    TemplateWindow window;
    window.show();
    QCoreApplication::processEvents();
    auto* plot = window.findChild<QCustomPlot*>(QStringLiteral("plot1"));
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabWgTV"));
    Feeder feeder(window.findChild<MyDMM*>());

    // The last records before the mark are fed as the measured ones are, so that the first
    // measured record finds fonts, caches and the frame rhythm as they will stay.
    feeder.fillTo(SmallRows - Sample);
    feeder.usPerRecord();
    bench::figure(QStringLiteral("ingest_us_per_record_1k"), feeder.usPerRecord(), "us");
    bench::figure(QStringLiteral("frame_ms_1k"), feeder.frameMs(), "ms", 2);

    const qint64 before = bench::residentBytes();
    const qint64 fedBefore = feeder.fed();
    feeder.fillTo(rows);
    const double bytesPerRecord = double(bench::residentBytes() - before) / double(feeder.fed() - fedBefore);
    bench::figure(QStringLiteral("ingest_us_per_record_") + size, feeder.usPerRecord(), "us");
    bench::figure(QStringLiteral("bytes_per_record"), bytesPerRecord, "bytes", 0);
    bench::figure(QStringLiteral("frame_ms_") + size, feeder.frameMs(), "ms", 2);

    bench::figure(QStringLiteral("replot_ms_") + size,
                  bestMs(10, [plot] { plot->replot(QCustomPlot::rpImmediateRefresh); }), "ms", 2);
    // For comparison: the whole series in view, as after the user zooms all the way out.
    const QCPRange latest = plot->xAxis->range();
    plot->xAxis->rescale();
    bench::figure(QStringLiteral("replot_all_points_ms_") + size,
                  bestMs(5, [plot] { plot->replot(QCustomPlot::rpImmediateRefresh); }), "ms", 2);
    plot->xAxis->setRange(latest);

    // Showing the Live tab again rebuilds the chart from the live table.
    bench::figure(QStringLiteral("mode_switch_ms_") + size,
                  bestMs(3,
                         [tabs] {
                             tabs->setCurrentIndex(1);
                             tabs->setCurrentIndex(0);
                             QCoreApplication::processEvents();
                         }),
                  "ms", 1);
    return 0;
}
