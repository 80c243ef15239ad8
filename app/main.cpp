#include "commandline.h"
#include "mainform.h"
#include "startup.h"

#include "ui/messages.h"

#include <QApplication>
#include <QTextStream>

namespace {

int runWindows(int &argc, char **argv, const CommandLine &line)
{
    QApplication application(argc, argv);
    prepareApplication();
    MessageBoxes messages;
    QString folder;
    const int status = reportFailures(
        [&] {
            folder = dataFolder(line);
            return int(ExitResult);
        },
        [&](const QString &message) { messages.showError(message); });
    if (status != ExitResult)
        return status;
    TMainForm MainForm(messages, folder);
    MainForm.show();
    return application.exec();
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("quillmont"));
    QStringList arguments;
    for (int k = 0; k < argc; ++k)
        arguments << QString::fromLocal8Bit(argv[k]);
    const CommandLine line = parseCommandLine(arguments);
    if (line.request == CommandLine::Request::Windows)
        return runWindows(argc, argv, line);

    // Commands draw nothing, so they need no display.
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(line, out, err);
}
