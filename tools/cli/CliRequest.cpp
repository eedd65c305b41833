/*
 * Turns the argument list, whose first entry is the command word, into a CliRequest or an error
 * message. parseCommandLine picks the command by its first word. record and decode each walk the
 * remaining words with their own loop, and help and list take the rest directly. On any failure
 * the request is a default one and only the message counts, so callers must test `error` first. A
 * valid command line gives an empty message.
 */
#include "CliRequest.h"

#include <algorithm>
#include <cmath>

namespace {

// The default request's command is List, so a caller that ignored the error would list
// instruments.
ParsedCommandLine failure(const QString& error)
{
    return {CliRequest(), error};
}

// Takes the value of an option that needs one, from "--name VALUE" or "--name=VALUE".
bool takeValue(const QStringList& args, int& i, const QString& name, QString& value)
{
    // Only called after isOption matched, so `arg` is either the name itself or the name followed
    // by '='. "--count" as the last word gives false. "--count=5" gives "5" and "--count=" gives
    // an empty value, which the caller refuses.
    const QString& arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size())
            return false;
        // The increment consumes the value, so the caller's loop skips it. The next word is taken
        // as it is, even when it starts with "--".
        value = args[++i];
        return true;
    }
    value = arg.mid(name.size() + 1);
    return true;
}

bool isOption(const QString& arg, const QString& name)
{
    // Needs the exact name or the name with '=', so "--counter" does not match "--count".
    return arg == name || arg.startsWith(name + QLatin1Char('='));
}

// A whole number of records from 1.
bool parseCount(const QString& text, qint64& count)
{
    // Whole numbers only: "1.5", "" and "abc" fail, as do 0 and negatives. The default of -1 (no
    // limit) cannot be given on the command line.
    bool ok = false;
    count = text.toLongLong(&ok);
    return ok && count > 0;
}

bool parseSeconds(const QString& text, double& seconds)
{
    // Accepts fractions and exponents in the range above 0 up to MaxSeconds: "0.5" and "1e9" pass,
    // "2e9" and "0" fail. isfinite refuses any infinity or NaN the conversion yields.
    bool ok = false;
    seconds = text.toDouble(&ok);
    return ok && std::isfinite(seconds) && seconds > 0 && seconds <= CliRequest::MaxSeconds;
}

ParsedCommandLine parseRecord(const QStringList& args)
{
    CliRequest request;
    request.command = CliRequest::Command::Record;
    // An option given twice is taken twice; the later value replaces the earlier.
    const QStringList options{QStringLiteral("--path"), QStringLiteral("--count"),
                              QStringLiteral("--seconds"), QStringLiteral("--output")};
    for (int i = 1; i < args.size(); ++i) {
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const QString& name) { return isOption(args[i], name); });
        if (option == options.end())
            return failure(QStringLiteral("unknown argument for record: %1").arg(args[i]));
        QString value;
        if (!takeValue(args, i, *option, value))
            return failure(QStringLiteral("missing value for %1").arg(*option));
        // An empty value is refused for every option, including --path and --output, which are
        // otherwise taken as given.
        bool ok = !value.isEmpty();
        if (*option == QLatin1String("--path"))
            request.path = value;
        else if (*option == QLatin1String("--count"))
            ok = parseCount(value, request.count);
        else if (*option == QLatin1String("--seconds"))
            ok = parseSeconds(value, request.seconds);
        else
            request.output = value;
        if (!ok)
            return failure(QStringLiteral("invalid value for %1: '%2'").arg(*option, value));
    }
    return {request, QString()};
}

ParsedCommandLine parseDecode(const QStringList& args)
{
    CliRequest request;
    request.command = CliRequest::Command::Decode;
    // "--hex" may appear anywhere and more than once. The first word that is "-" or does not start
    // with '-' is the input. A second such word, or any other word starting with '-', is an error.
    bool haveInput = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--hex")) {
            request.hex = true;
        } else if (!haveInput && (args[i] == QLatin1String("-") || !args[i].startsWith(QLatin1Char('-')))) {
            request.input = args[i];
            haveInput = true;
        } else {
            return failure(QStringLiteral("unknown argument for decode: %1").arg(args[i]));
        }
    }
    return {request, QString()};
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return failure(QStringLiteral("no command given"));
    const QString& command = arguments.first();
    // Help is matched only as the first word, and any words after it are ignored.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        CliRequest request;
        request.command = CliRequest::Command::Help;
        return {request, QString()};
    }
    if (command == QLatin1String("list")) {
        if (arguments.size() > 1)
            return failure(QStringLiteral("list takes no arguments"));
        // A default request already carries the List command.
        return {CliRequest(), QString()};
    }
    if (command == QLatin1String("record"))
        return parseRecord(arguments);
    if (command == QLatin1String("decode"))
        return parseDecode(arguments);
    return failure(QStringLiteral("unknown command: %1").arg(command));
}

QString usageText()
{
    return QStringLiteral(
        "usage: irmeter-cli list\n"
        "       irmeter-cli record [--path PATH] [--count N] [--seconds S] [--output FILE]\n"
        "       irmeter-cli decode [--hex] [FILE|-]\n"
        "       irmeter-cli --help\n"
        "\n"
        "list     one line per attached instrument: path, manufacturer, product, serial number\n"
        "record   write every live and stored record as it arrives, until N records, S seconds\n"
        "         (at most 1e9), or SIGINT/SIGTERM; to FILE (written as it goes) or standard output\n"
        "decode   decode a captured byte stream (raw, or hexadecimal text with --hex)\n");
}
