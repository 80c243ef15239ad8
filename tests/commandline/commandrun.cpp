/*
 * Runs command lines for the tests in two ways. The in-process way feeds the parser and runner
 * directly and captures both streams into strings. The out-of-process way starts the built program
 * with a given environment and collects its exit code and output.
 */
#include "commandrun.h"

#include "app/commandline.h"

#include <QProcess>
#include <QTextStream>

Outcome run(const QStringList &words)
{
    Outcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    // A leading program name makes the words look like the argument list main receives, with the
    // program first.
    outcome.status = runCommandLine(parseCommandLine(QStringList{QStringLiteral("quillmont")} + words), out, err);
    // QTextStream buffers its writes, so flushing is what moves the text into the outcome's
    // strings before they are returned.
    out.flush();
    err.flush();
    return outcome;
}

QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these removed, the child process finds no display and has no platform chosen for it.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

Outcome runProgram(const QStringList &words, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUILLMONT_PROGRAM), words);
    Outcome outcome;
    // A timeout or a crash returns the default outcome: status -1 and empty output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.status = process.exitCode();
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}
