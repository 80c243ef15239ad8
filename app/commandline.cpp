#include "commandline.h"

#include "commands.h"
#include "helptext.h"

#include "calcutils/errors.h"
#include "datastore/data.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>

namespace {

const Command *findCommand(const QString &name)
{
    const auto &all = commands();
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const Command &command) { return command.name == name; });
    return found == all.end() ? nullptr : &*found;
}

CommandLine badInput(const QString &error)
{
    CommandLine line;
    line.request = CommandLine::Request::BadInput;
    line.error = error + QStringLiteral("\nTry 'quillmont --help' for the commands and options.");
    return line;
}

}  // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption userData(QStringLiteral("user-data"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    QCommandLineParser parser;
    parser.addOptions({dataDir, userData, help, version});
    if (!parser.parse(arguments))
        return badInput(parser.errorText());

    CommandLine line;
    if (parser.isSet(help)) {
        line.request = CommandLine::Request::Help;
        return line;
    }
    if (parser.isSet(version)) {
        line.request = CommandLine::Request::Version;
        return line;
    }
    if (parser.isSet(dataDir) && parser.isSet(userData))
        return badInput(QStringLiteral("Give either --data-dir or --user-data, not both."));
    if (parser.isSet(dataDir)) {
        line.folder = CommandLine::Folder::Given;
        line.dataDir = parser.value(dataDir);
    } else if (parser.isSet(userData)) {
        line.folder = CommandLine::Folder::User;
    }

    QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        return line;
    line.command = words.takeFirst();
    if (!findCommand(line.command))
        return badInput(QStringLiteral("Unknown command '%1'.").arg(line.command));
    line.request = CommandLine::Request::Command;
    line.arguments = words;
    return line;
}

QString dataFolder(const CommandLine &line)
{
    switch (line.folder) {
    case CommandLine::Folder::WorkingDirectory:
        break;
    case CommandLine::Folder::Given:
        if (!QFileInfo(line.dataDir).isDir())
            throw BadInput(QStringLiteral("There is no folder '%1'.").arg(line.dataDir));
        return line.dataDir;
    case CommandLine::Folder::User: {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!QDir().mkpath(folder))
            throw AppError(QStringLiteral("Cannot create the data folder '%1'").arg(folder).toStdString());
        return folder;
    }
    }
    return QString();
}

int reportFailures(const std::function<int()> &body, const std::function<void(const QString &)> &report)
{
    try {
        return body();
    } catch (const BadInput &input) {
        report(QString::fromStdString(input.what()));
        return ExitBadInput;
    } catch (const std::exception &fault) {
        report(QString::fromStdString(errorReportText(fault.what())));
        return ExitFault;
    }
}

int runCommandLine(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    switch (line.request) {
    case CommandLine::Request::Help:
        out << helpText();
        return ExitResult;
    case CommandLine::Request::Version:
        out << versionText();
        return ExitResult;
    case CommandLine::Request::BadInput:
        err << line.error << '\n';
        return ExitBadInput;
    default:
        break;
    }
    return reportFailures(
        [&] {
            TData data(QFile::encodeName(dataFolder(line)).toStdString());
            CommandCall call{line.arguments, data, out};
            findCommand(line.command)->run(call);
            return int(ExitResult);
        },
        [&](const QString &message) { err << message << '\n'; });
}
