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

QtMessageHandler g_messages = nullptr;

// Lets only critical and fatal messages through.
void criticalOnly(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        g_messages(type, context, message);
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

    // Commands show nothing; they paint reports offscreen, so that they need
    // no display. Starting the platform warns of desktop-session matters a
    // command has no use for (no runtime folder, no sandbox portal), which
    // would only muddle its own messages on standard error.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_messages = qInstallMessageHandler(criticalOnly);
    QGuiApplication application(argc, argv);
    qInstallMessageHandler(g_messages);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(line, out, err);
}
