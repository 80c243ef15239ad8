/*
 * Checks where the windows opened from the main form keep their tables: in the data folder given
 * to the form, or in the working directory when none is given. Each row moves the working
 * directory to a temporary folder. It then opens the scoring window and the schedule window
 * through their buttons, with handlers that close them again. Afterwards it checks that only
 * TEMPAMORT.DBF and ZIVORODI.DBF exist in the expected folder, and that nothing is left in the
 * working directory when a data folder was used.
 */
#include "app/capsulebutton.h"
#include "app/mainform.h"

#include "amortization/amortbuiltin.h"
#include "amortization/reportpreview.h"
#include "scoring/should_i.h"
#include "ui/messages.h"

#include "tests/amortization/modalwait.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TestDataFolder : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void windowsKeepTheirTablesInTheDataFolder_data();
    void windowsKeepTheirTablesInTheDataFolder();
};

void TestDataFolder::cleanup()
{
    // Waits until every top-level window is gone, so none is left over for the next row.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestDataFolder::windowsKeepTheirTablesInTheDataFolder_data()
{
    QTest::addColumn<bool>("withDataFolder");
    QTest::newRow("working directory, as without --data-dir") << false;
    QTest::newRow("data folder") << true;
}

void TestDataFolder::windowsKeepTheirTablesInTheDataFolder()
{
    QFETCH(bool, withDataFolder);
    QTemporaryDir work;
    QTemporaryDir data;
    QVERIFY(work.isValid() && data.isValid());
    const QString previous = QDir::currentPath();
    // The working directory is changed before the form exists, so tables opened by relative name
    // would land in the work folder.
    QVERIFY(QDir::setCurrent(work.path()));

    RecordedMessages messages;
    {
        // An empty path plays the part of a missing --data-dir.
        TMainForm form(messages, withDataFolder ? data.path() : QString());
        // The scoring window creates and seeds the preference file on opening.
        bool scored = false;
        // The handler is registered before the click that opens the window; the flag proves it
        // ran.
        whenModal<TfrmShould_I>([&](TfrmShould_I *window) {
            scored = true;
            window->close();
        });
        form.fcButtonGroupShould_I->click();
        // The schedule window writes its table when Preview is pressed.
        bool previewed = false;
        whenModal<TfrmAmortBuiltIn>([&](TfrmAmortBuiltIn *window) {
            // The preview is opened by OK inside the schedule window, so its handler is registered
            // first; reject closes it.
            whenModal<ReportPreview>([&](ReportPreview *preview) {
                previewed = true;
                preview->reject();
            });
            window->BitBtnOK->click();
            window->close();
        });
        form.fcButtonGroupAmortSche->click();
        QVERIFY(scored);
        QVERIFY(previewed);
    }
    QVERIFY(QDir::setCurrent(previous));

    // Neither window may have shown a message.
    QCOMPARE(messages.all, QStringList());
    const QStringList tables{"TEMPAMORT.DBF", "ZIVORODI.DBF"};
    const QDir folder(withDataFolder ? data.path() : work.path());
    // Exactly these two files, sorted by name.
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), tables);
    if (withDataFolder)
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
