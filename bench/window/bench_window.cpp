// Cost of one live record in the main window as its table and chart grow: readouts, table row,
// scrolling, chart point and axis fit. The cost must not grow with the number of rows; the chart
// is drawn once per burst, when the event loop runs.
#include "common/ProGlobal.h"
#include "instrument/MyDMM.h"
#include "window/TemplateWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QSharedPointer<DMMData> irRecord(const QDateTime& start, int i)
{
    auto* record = new DMMDataIR;
    record->mode = DMMData::dmIR;
    record->testing = true;
    record->dateTime = start.addMSecs(qint64(i) * 500);
    const double gigaOhm = 1.0 + (i % 900) / 100.0;
    record->res = {QString::number(gigaOhm, 'f', 2), gigaOhm, QStringLiteral("GΩ")};
    record->current = {QStringLiteral("0.12"), 0.12, QStringLiteral("nA")};
    record->vSet = {QStringLiteral("500"), 500, QStringLiteral("V")};
    record->vOut = {QStringLiteral("498"), 498, QStringLiteral("V")};
    record->dar = {QStringLiteral("1.30"), 1.3, QString()};
    record->pi = {QStringLiteral("2.10"), 2.1, QString()};
    return QSharedPointer<DMMData>(record);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int total = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1000000;
    QTemporaryDir dir;
    QDir::setCurrent(dir.path()); // options.ini of its own
    ProGlobal::instance()->setAppTitle(QStringLiteral("RX742MQ"));

    TemplateWindow window;
    window.show();
    MyDMM* dmm = window.findChild<MyDMM*>();
    const QDateTime start = QDateTime::currentDateTime();

    std::printf("%10s %16s %18s\n", "rows", "us per record", "us per replot burst");
    constexpr int Burst = 100; // records between two turns of the event loop, as a fast stream gives
    constexpr int Sample = 2000;
    int fed = 0;
    for (int mark = 1000; mark <= total; mark *= 10) {
        while (fed < mark - Sample) {
            emit dmm->updateLiveData(irRecord(start, fed++));
            if (fed % Burst == 0)
                QCoreApplication::processEvents();
        }
        QElapsedTimer records;
        qint64 recordNs = 0;
        qint64 eventNs = 0;
        for (int i = 0; i < Sample; ++i) {
            records.start();
            emit dmm->updateLiveData(irRecord(start, fed++));
            recordNs += records.nsecsElapsed();
            if (fed % Burst == 0) {
                records.start();
                QCoreApplication::processEvents();
                eventNs += records.nsecsElapsed();
            }
        }
        std::printf("%10d %16.1f %18.1f\n", fed, recordNs / 1000.0 / Sample, eventNs / 1000.0 / (Sample / Burst));
        std::fflush(stdout);
    }
    return 0;
}
