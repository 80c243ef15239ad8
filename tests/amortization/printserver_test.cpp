// The preview and what it asks of the print server: nothing until the user
// asks for printer setup or printing. The print server is a stand-in on a
// local socket that counts the connections and hangs up on each at once.
#include "amortization/amortbuiltin.h"
#include "amortization/reportpreview.h"
#include "reporttest.h"
#include "scheduletable.h"

#include "ui/sharedvalues.h"

#include "tests/support/modalwindow.h"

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
void closeLoaded()
{
    whenModal(
        [](QWidget &window) {
            return qobject_cast<ReportPreview *>(&window) && window.windowTitle().endsWith(QLatin1String(".pdf"));
        },
        [](QWidget &) {});
}

}  // namespace

class TestPrintServer : public ScheduleReportTest
{
    Q_OBJECT

private slots:
    void initTestCase();

    void previewAsksNothing();
    void printerSetupAsks();

private:
    // Runs the schedule window with its defaults, presses Preview and runs
    // body in the preview.
    void preview(const std::function<void(ReportPreview &)> &body);
};

void TestPrintServer::initTestCase()
{
    QVERIFY(server->listening());
    ScheduleReportTest::initTestCase();
}

void TestPrintServer::preview(const std::function<void(ReportPreview &)> &body)
{
    SharedLoanValues shared;
    withModalWindow<TfrmAmortBuiltIn>(
        [&](TfrmAmortBuiltIn &window) {
            whenModal<ReportPreview>(body);
            window.BitBtnOK->click();
        },
        shared, m_messages, m_table->data);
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

#include "printserver_test.moc"
