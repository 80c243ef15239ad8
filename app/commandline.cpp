/*
 * Turns the program's arguments into a CommandLine request and answers it. parseCommandLine parses
 * twice with QCommandLineParser: first with every command's options, so that an option's value is
 * not taken for the command name, and then with only the found command's options, so that an
 * option the command does not take is refused. runCommandLine prints the help, the version or a
 * bad-input error itself. For a command it switches to plain number separators, opens the data
 * module on the chosen folder and runs the command inside reportFailures, which turns anything
 * thrown into an exit status.
 */
#include "commandline.h"

#include "commands.h"
#include "helptext.h"

#include "calcutils/errors.h"
#include "calcutils/numbertext.h"
#include "datastore/data.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>

namespace {

// The returned pointer points into the static table from commands(), so it stays valid for the
// whole run. It is null when no command has the name.
const Command *findCommand(const QString &name)
{
    const auto &all = commands();
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const Command &command) { return command.name == name; });
    return found == all.end() ? nullptr : &*found;
}

// Each name becomes a long option that takes a value. The description is left empty because
// helpText supplies the help.
QList<QCommandLineOption> valueOptions(const QStringList &names)
{
    QList<QCommandLineOption> options;
    for (const QString &name : names)
        options << QCommandLineOption(name, QString(), QStringLiteral("VALUE"));
    return options;
}

// Numbers read and written with "." and "," for as long as it lives, so
// that a script behaves the same in every region; then the region's again.
class PlainSeparators
{
public:
    // numberSeparators() is changed in place. The current separators are saved first so the
    // destructor can restore them even when the command throws.
    PlainSeparators()
        : m_regional(numberSeparators())
    {
        numberSeparators() = NumberSeparators();
    }
    ~PlainSeparators() { numberSeparators() = m_regional; }
    PlainSeparators(const PlainSeparators &) = delete;
    PlainSeparators &operator=(const PlainSeparators &) = delete;

private:
    NumberSeparators m_regional;
};

// Flags take no value, so a flag that was given reads back with an empty value.
QList<QCommandLineOption> flagOptions(const QStringList &names)
{
    QList<QCommandLineOption> flags;
    for (const QString &name : names)
        flags << QCommandLineOption(name);
    return flags;
}

CommandLine badInput(const QString &error)
{
    CommandLine line;
    line.request = CommandLine::Request::BadInput;
    // Every parse error gets this hint appended on a second line.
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
    // These general options are accepted with or without a command.
    const QList<QCommandLineOption> general{dataDir, userData, help, version};

    // With every command's options known, an option's value is never taken
    // for the command's name.
    QStringList everyOption;
    QStringList everyFlag;
    for (const Command &command : commands()) {
        everyOption << command.options;
        everyFlag << command.flags;
    }
    // Several commands share option names such as amount. QCommandLineParser refuses an option
    // whose name clashes with one already added, so duplicates are removed first.
    everyOption.removeDuplicates();
    everyFlag.removeDuplicates();
    QCommandLineParser any;
    any.addOptions(general);
    any.addOptions(valueOptions(everyOption));
    any.addOptions(flagOptions(everyFlag));
    // A failure here means an option that no command knows, or a value option given without its
    // value.
    if (!any.parse(arguments))
        return badInput(any.errorText());

    CommandLine line;
    // --help and then --version take precedence over a command and over the folder options.
    if (any.isSet(help)) {
        line.request = CommandLine::Request::Help;
        return line;
    }
    if (any.isSet(version)) {
        line.request = CommandLine::Request::Version;
        return line;
    }
    QStringList words = any.positionalArguments();
    // With no words the request stays Windows, and only the folder options are read.
    const Command *command = words.isEmpty() ? nullptr : findCommand(words.first());
    if (!words.isEmpty() && !command)
        return badInput(QStringLiteral("Unknown command '%1'.").arg(words.first()));

    // Read again with only the options the command takes.
    QCommandLineParser parser;
    parser.addOptions(general);
    if (command) {
        parser.addOptions(valueOptions(command->options));
        parser.addOptions(flagOptions(command->flags));
    }
    // This parse refuses options that belong only to other commands. Example: days --amount 5
    // passes the first parse, but here the parser knows only the general options, so it fails.
    if (!parser.parse(arguments))
        return badInput(parser.errorText());
    if (parser.isSet(dataDir) && parser.isSet(userData))
        return badInput(QStringLiteral("Give either --data-dir or --user-data, not both."));
    if (parser.isSet(dataDir)) {
        line.folder = CommandLine::Folder::Given;
        line.dataDir = parser.value(dataDir);
    } else if (parser.isSet(userData)) {
        line.folder = CommandLine::Folder::User;
    }
    if (!command)
        return line;
    line.request = CommandLine::Request::Command;
    // takeFirst removes the command name, so arguments holds only the words after it.
    line.command = words.takeFirst();
    line.arguments = words;
    // A flag that was given is stored with an empty value, which CommandCall::text returns as it
    // is instead of the opening value.
    for (const QString &option : command->options + command->flags) {
        if (parser.isSet(option))
            line.options.insert(option, parser.value(option));
    }
    return line;
}

QString dataFolder(const CommandLine &line)
{
    // WorkingDirectory falls through to the empty string after the switch.
    switch (line.folder) {
    case CommandLine::Folder::WorkingDirectory:
        break;
    case CommandLine::Folder::Given:
        if (!QFileInfo(line.dataDir).isDir())
            throw BadInput(QStringLiteral("There is no folder '%1'.").arg(line.dataDir));
        return line.dataDir;
    case CommandLine::Folder::User: {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // mkpath also returns true when the folder already exists.
        if (!QDir().mkpath(folder))
            throw AppError(QStringLiteral("Cannot create the data folder '%1'").arg(folder).toStdString());
        return folder;
    }
    }
    return QString();
}

int reportFailures(const std::function<int()> &body, const std::function<void(const QString &)> &report)
{
    // BadInput derives from std::runtime_error, so its handler must come before the std::exception
    // handler. A SilentAbort reaches its own handler only because of the order of these handlers,
    // which the shown code does not otherwise guarantee; it prints nothing, since the fault has
    // already been reported.
    try {
        return body();
    } catch (const BadInput &input) {
        report(QString::fromStdString(input.what()));
        return ExitBadInput;
    } catch (const std::exception &fault) {
        report(QString::fromStdString(errorReportText(fault.what())));
        return ExitFault;
    } catch (const SilentAbort &) {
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
    // Kept alive until reportFailures returns, so the error report is also written with plain
    // separators.
    const PlainSeparators plain;
    return reportFailures(
        [&] {
            TData data(QFile::encodeName(dataFolder(line)).toStdString());
            CommandCall call{line.command, line.arguments, line.options, data, out, err};
            // A Command request is made only after parseCommandLine found this name, so
            // findCommand does not return null here.
            findCommand(line.command)->run(call);
            return int(ExitResult);
        },
        [&](const QString &message) { err << message << '\n'; });
}
