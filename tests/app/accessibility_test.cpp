// What a screen reader finds in every window: a name for every control. A
// new window or panel is checked the same way, with unnamedControls().
#include "everywindow.h"

#include "scoring/pref.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/recordedmessages.h"
#include "tests/support/workdir.h"

#include <QtTest>

#include <memory>

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyControlHasAName();

private:
    std::unique_ptr<TemporaryWorkDir> m_dir;
};

void TestAccessibility::init()
{
    m_dir = std::make_unique<TemporaryWorkDir>();
}

void TestAccessibility::cleanup()
{
    m_dir.reset();
}

void TestAccessibility::everyControlHasAName()
{
    RecordedMessages messages;
    QStringList unnamed;
    QStringList weightBars;
    visitEveryWindow(messages, [&](QWidget &window) {
        const QList<AccessibleControl> controls = accessibleControls(&window);
        QVERIFY2(!controls.isEmpty(), qPrintable(window.windowTitle()));
        for (const QString &control : unnamedControls(&window))
            unnamed << window.windowTitle() + QStringLiteral(": ") + control;
        if (qobject_cast<TfrmPref *>(&window)) {
            for (const AccessibleControl &control : controls) {
                if (control.role == QStringLiteral("Slider"))
                    weightBars << control.name;
            }
        }
    });
    QCOMPARE(messages.all, QStringList());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
    // A bar beside an average box is named after its row; the three bars
    // alone in their rows by the row's label.
    QCOMPARE(weightBars,
             (QStringList{"Loan Amount weight", "Interest rate % weight", "Collateral Quality", "Term (months) weight",
                          "Credit Score weight", "Loan To Value weight", "Debt to Income weight", "Loan fees % weight",
                          "Gut Feeling", "How badly do you need loans"}));
}

QTEST_MAIN(TestAccessibility)
#include "accessibility_test.moc"
