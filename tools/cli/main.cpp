/*
 * Entry point of the command-line tool. It parses the arguments and answers help, list and decode
 * directly, returning their exit codes. A recording instead runs a RecordSession inside the Qt
 * event loop. A session that cannot start returns its exit code at once; otherwise the loop runs
 * until the session's finished signal ends it with that code.
 */
#include "CliOutput.h"
#include "CliRequest.h"
#include "Commands.h"
#include "ExitCode.h"
#include "RecordSession.h"

#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Output is for machines: the window's English formats, and no diagnostics on the terminal.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::AnyCountry));
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));

    const ParsedCommandLine parsed = parseCommandLine(app.arguments().mid(1));
    if (!parsed.error.isEmpty()) {
        std::fprintf(stderr, "irmeter-cli: %s\n%s", qUtf8Printable(parsed.error),
                     qUtf8Printable(usageText()));
        return ExitUsage;
    }
    const CliRequest& request = parsed.request;
    switch (request.command) {
    case CliRequest::Command::Help:
        return runHelp();
    case CliRequest::Command::List:
        return runList();
    case CliRequest::Command::Decode:
        return runDecode(request);
    case CliRequest::Command::Record:
        // Record is the only command that falls through; the switch has no default, so each
        // command value needs its own case.
        break;
    }
    RecordSession session(request);
    const int early = session.start();
    if (early >= 0)
        return early;
    QObject::connect(&session, &RecordSession::finished, &app, &QCoreApplication::exit);
    return app.exec();
}
