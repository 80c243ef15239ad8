// The preview and what it asks of the print server: nothing until the user
// asks for printer setup or printing. The print server is a stand-in on a
// local socket that counts the connections and hangs up on each at once.
#include "amortization/amortbuiltin.h"
#include "amortization/pageview.h"
#include "amortization/reportpreview.h"
#include "modalwait.h"
#include "scheduletable.h"

#include "ui/messages.h"
#include "ui/sharedvalues.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

class CountingPrintServer
{
public:
    explicit CountingPrintServer(const QString &path)
    {
        m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path - 1);
        m_listening = m_socket >= 0 && bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                      && listen(m_socket, 16) == 0;
        if (m_listening)
            m_thread = std::thread([this] { serve(); });
    }
    ~CountingPrintServer()
    {
        shutdown(m_socket, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        close(m_socket);
    }
    CountingPrintServer(const CountingPrintServer &) = delete;
    CountingPrintServer &operator=(const CountingPrintServer &) = delete;

    bool listening() const { return m_listening; }
    int connections() const { return m_connections; }

private:
    void serve()
    {
        for (int client; (client = accept(m_socket, nullptr, nullptr)) >= 0;) {
            ++m_connections;
            close(client);
        }
    }

    int m_socket = -1;
    bool m_listening = false;
    std::atomic<int> m_connections = 0;
    std::thread m_thread;
};

CountingPrintServer *server = nullptr;

// Closes the preview of a loaded report once it shows.
void closeLoaded(int attempts = 500)
{
    QTimer::singleShot(10, [attempts] {
        auto *loaded = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        if (loaded && loaded->windowTitle().endsWith(QLatin1String(".pdf")))
            loaded->reject();
        else if (attempts > 0)
            closeLoaded(attempts - 1);
    });
}

}  // namespace

class TestPrintServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void previewAsksNothing();
    void printerSetupAsks();

private:
    // Runs the schedule window with its defaults, presses Preview and runs
    // body in the preview.
    void preview(const std::function<void(ReportPreview &)> &body);

    std::unique_ptr<ScheduleTable> m_table;
    RecordedMessages m_messages;
};

void TestPrintServer::initTestCase()
{
    QVERIFY(server->listening());
    // A platform file dialog would run outside the widgets the test drives.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestPrintServer::init()
{
    m_table = std::make_unique<ScheduleTable>();
    m_messages.clear();
}

void TestPrintServer::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    m_table.reset();
}

void TestPrintServer::preview(const std::function<void(ReportPreview &)> &body)
{
    SharedLoanValues shared;
    TfrmAmortBuiltIn window(shared, m_messages, m_table->data);
    whenModal<TfrmAmortBuiltIn>([&](TfrmAmortBuiltIn *w) {
        whenModal<ReportPreview>([&](ReportPreview *preview) {
            body(*preview);
            preview->reject();
        });
        w->BitBtnOK->click();
        w->close();
    });
    window.exec();
}

void TestPrintServer::previewAsksNothing()
{
    const QString path = QDir::current().filePath(QStringLiteral("report.pdf"));
    preview([&](ReportPreview &preview) {
        preview.actLastPage->trigger();
        preview.actPageWidth->trigger();
        preview.actFirstPage->trigger();
        QVERIFY(preview.saveReport(path));
        closeLoaded();
        QVERIFY(preview.loadReport(path));
    });
    QVERIFY(m_messages.all.isEmpty());
    QCOMPARE(server->connections(), 0);
}

void TestPrintServer::printerSetupAsks()
{
    preview([&](ReportPreview &preview) { preview.actPrinterSetup->trigger(); });
    // The stand-in hangs up, so there is no printer to set up.
    QCOMPARE(m_messages.messages, QStringList{"No printer is installed. Save the report as a PDF file instead."});
    QVERIFY(server->connections() > 0);
}

int main(int argc, char *argv[])
{
    // Before anything asks the print system where its server is.
    QTemporaryDir dir;
    const QString socketPath = dir.filePath(QStringLiteral("cups.sock"));
    CountingPrintServer counting(socketPath);
    server = &counting;
    qputenv("CUPS_SERVER", QFile::encodeName(socketPath));
    QApplication application(argc, argv);
    TestPrintServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printserver.moc"
