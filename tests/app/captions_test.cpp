// The captions the window system shows: exactly each window's own, with
// nothing appended, and the application's title on the message boxes. CTest
// runs this on an X server of its own (xvfb-run), where the title of each
// window can be read back as the desktop sees it.
#include "everywindow.h"

#include "app/startup.h"

#include "tests/support/modalwindow.h"
#include "tests/support/recordedmessages.h"
#include "tests/support/workdir.h"
#include "ui/messages.h"

#include <QMessageBox>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

// The title the X server holds for the window, as a desktop reads it.
QString titleOnTheDesktop(QWidget &window)
{
    QGuiApplication::sync();
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(window.winId())});
    if (!xdotool.waitForFinished(5000))
        return QStringLiteral("(xdotool did not answer)");
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

}  // namespace

class TestCaptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyWindowShowsItsCaption();
    void messageBoxesShowTheApplicationTitle();

private:
    std::unique_ptr<TemporaryWorkDir> m_dir;
};

void TestCaptions::initTestCase()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server (CTest runs this under xvfb-run with QT_QPA_PLATFORM=xcb)");
    prepareApplication();
    m_dir = std::make_unique<TemporaryWorkDir>();
}

void TestCaptions::everyWindowShowsItsCaption()
{
    RecordedMessages messages;
    QStringList captions;
    QStringList onTheDesktop;
    visitEveryWindow(messages, [&](QWidget &window) {
        captions << window.windowTitle();
        onTheDesktop << titleOnTheDesktop(window);
    });
    QCOMPARE(messages.all, QStringList());
    const QStringList expected = {
        "Quillmont Loan Calculator",
        "Loan Servicing Software",
        "Payment Calculator",
        "APR Calculator",
        "Days Between Dates Calculation",
        "Amortization Schedule",
        "Amortization Schedule Report",
        "Amortization Chart",
        "This loan vs. my preferences",
        "Preference Settings",
    };
    QCOMPARE(captions, expected);
    QCOMPARE(onTheDesktop, expected);
}

void TestCaptions::messageBoxesShowTheApplicationTitle()
{
    QString caption;
    QString onTheDesktop;
    whenModal<QMessageBox>([&](QMessageBox &box) {
        caption = box.windowTitle();
        onTheDesktop = titleOnTheDesktop(box);
        box.accept();
    });
    MessageBoxes().showMessage(QStringLiteral("Enter a valid entries!"));
    QCOMPARE(caption, QStringLiteral("Quillmont Calculator"));
    QCOMPARE(onTheDesktop, QStringLiteral("Quillmont Calculator"));
}

QTEST_MAIN(TestCaptions)
#include "captions_test.moc"
