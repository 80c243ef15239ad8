/*
 * Checks where the main form's windows write their tables: into the data folder given to the form,
 * or into the working directory when it is given none. Each row opens the scoring window and then
 * the schedule window through the form's buttons. Each modal window is answered by a handler
 * registered before the click that shows it. The test then requires that no message was recorded
 * and that the chosen folder holds exactly the two tables.
 */
#include "commandlinetest.h"

#include "app/capsulebutton.h"
#include "app/mainform.h"

#include "amortization/amortbuiltin.h"
#include "amortization/reportpreview.h"
#include "scoring/should_i.h"

#include "tests/support/modalwindow.h"
#include "tests/support/recordedmessages.h"
#include "tests/support/workdir.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TestDataFolder : public CommandLineTest
{
    Q_OBJECT
private slots:
    void windowsKeepTheirTablesInTheDataFolder_data();
    void windowsKeepTheirTablesInTheDataFolder();
};

void TestDataFolder::windowsKeepTheirTablesInTheDataFolder_data()
{
    QTest::addColumn<bool>("withDataFolder");
    QTest::newRow("working directory, as without --data-dir") << false;
    QTest::newRow("data folder") << true;
}

void TestDataFolder::windowsKeepTheirTablesInTheDataFolder()
{
    QFETCH(bool, withDataFolder);
    QTemporaryDir data;
    QVERIFY(data.isValid());
    // workPath is read once TemporaryWorkDir is in place, so it names that fresh folder, where the
    // form writes when it has no data folder.
    const TemporaryWorkDir work;
    const QString workPath = QDir::currentPath();

    RecordedMessages messages;
    {
        // An empty string gives the form no data folder, as when --data-dir is absent.
        TMainForm form(messages, withDataFolder ? data.path() : QString());
        // The scoring window creates and seeds the preference file on opening.
        bool scored = false;
        whenModal<TfrmShould_I>([&](TfrmShould_I &) { scored = true; });
        form.fcButtonGroupShould_I->click();
        // The schedule window writes its table when Preview is pressed.
        bool previewed = false;
        whenModal<TfrmAmortBuiltIn>([&](TfrmAmortBuiltIn &window) {
            whenModal<ReportPreview>([&](ReportPreview &) { previewed = true; });
            // Pressing OK inside the schedule window's handler opens the preview, so the preview's
            // handler is registered first.
            window.BitBtnOK->click();
        });
        form.fcButtonGroupAmortSche->click();
        // Both flags are set only if each modal window actually opened.
        QVERIFY(scored);
        QVERIFY(previewed);
    }

    QCOMPARE(messages.all, QStringList());
    const QStringList tables{"TEMPAMORT.DBF", "ZIVORODI.DBF"};
    const QDir folder(withDataFolder ? data.path() : workPath);
    // Sorted by name and limited to files, so any extra file written there fails the comparison.
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), tables);
    if (withDataFolder)
        QCOMPARE(QDir(workPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(TestDataFolder)
#include "datafolder_test.moc"
