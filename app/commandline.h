#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class QTextStream;

enum ExitStatus { ExitResult = 0, ExitFault = 1, ExitBadInput = 2 };

// What the program's arguments ask for.
struct CommandLine
{
    enum class Request { Windows, Help, Version, Command, BadInput };
    enum class Folder { WorkingDirectory, Given, User };

    Request request = Request::Windows;
    QString command;                 // the command's name
    QStringList arguments;           // the words after it
    QMap<QString, QString> options;  // the command's options and flags given, by name
    Folder folder = Folder::WorkingDirectory;
    QString dataDir;  // Folder::Given
    QString error;    // Request::BadInput: what is wrong, for standard error
};

// Reads the program's arguments, the program's own name first.
CommandLine parseCommandLine(const QStringList &arguments);

// The folder of the table files the command line chose, ready for use; empty
// for the working directory. Throws BadInput for a --data-dir that is not a
// folder, AppError when the user's data folder cannot be created.
QString dataFolder(const CommandLine &line);

// Runs body and returns its exit status; what it throws goes to report, and
// the status then says what it was. A SilentAbort is a fault already told.
int reportFailures(const std::function<int()> &body, const std::function<void(const QString &)> &report);

// Answers every request but Windows: prints the help, the version or the bad
// input, or runs the command.
int runCommandLine(const CommandLine &line, QTextStream &out, QTextStream &err);
