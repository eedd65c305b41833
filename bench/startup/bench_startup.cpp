// Time from starting the program to its main window shown: this executable starts itself again
// as a child that does what the program's main does, on the offscreen platform and against the
// simulated instrument, and writes one line when the window has painted; the parent times each
// start from QProcess::start to that line and prints the median.
//   bench_startup [--runs N]
#include "common/Language.h"
#include "common/ProjectInfo.h"
#include "support/Figures.h"
#include "window/TemplateWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>

#include <algorithm>
#include <vector>

namespace {

// Announces the window's first paint and ends the child.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            std::printf("shown\n");
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_seen = false;
};

// main's start-up, step for step.
int child(int argc, char** argv)
{
    QApplication app(argc, argv);
    applyProjectIdentity(app);
    const QString language = getLanguage();
    QTranslator appTranslator;
    QTranslator qtTranslator;
    applyLanguage(language, appTranslator, qtTranslator);

    TemplateWindow window;
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv);

    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runsAt = args.indexOf(QStringLiteral("--runs"));
    const int runs = runsAt > 0 && runsAt + 1 < args.size() ? args.at(runsAt + 1).toInt() : 9;
    QTemporaryDir dir; // the working directory, for the options.ini the window writes
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess program;
        program.setWorkingDirectory(dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        while (!program.canReadLine() && program.waitForReadyRead(10000)) {
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!program.readLine().startsWith("shown") || !program.waitForFinished(10000)) {
            std::fprintf(stderr, "the window was not shown\n");
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    bench::figure(QStringLiteral("startup_ms"), times[times.size() / 2], "ms");
    return 0;
}
