/*
 * Checks that each payment and APR command on the command line answers exactly as the matching
 * calculator window does. For each row the window is opened modally, its boxes are filled and
 * Calculate is clicked. answerFrom turns the visible results, or the recorded messages, into a
 * text and a status. compareAnswers then checks that answer and the command's outcome against the
 * row: a result goes to standard output, and a refusal or fault goes to standard error. Further
 * tests check that left-out options take the opening box values, that the command line reads a
 * point whatever the region's separators, and that stray words are refused.
 */
#include "commandlinetest.h"
#include "commandrun.h"

#include "app/commandline.h"
#include "calculators/aprcalc.h"
#include "calculators/aprcheck.h"
#include "calculators/pmtcalc.h"
#include "calcutils/numbertext.h"
#include "ui/calcbutton.h"
#include "ui/sharedvalues.h"

#include "tests/support/modalwindow.h"
#include "tests/support/recordedmessages.h"
#include "tests/support/region.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <array>

using Texts = std::array<QString, 5>;
// Registers the five-text array with Qt's metatype system, which QTest::addColumn needs for a data
// column of that type.
Q_DECLARE_METATYPE(Texts)

namespace {

// The payment calculator's commands, in the order of its options.
const QStringList kPaymentCommands{"payment", "interest-only", "term", "rate", "amount"};
// Box texts in the order amount, rate, term, payment, balloon, which is the order of the edits
// filled and of the option names passed to optionWords.
const Texts kPaymentDefaults = {"100000.00", "12.000", "60", "0.00", "0.00"};
// The APR calculator's boxes: loan amount, rate, payment, term and fees.
const Texts kAprDefaults = {"100000.00", "12.000", "0.00", "60", "1000.00"};
// What the APR calculator shows for its defaults. The actuarial APR is from a
// bisection in 60-digit decimal arithmetic (python3, decimal): 2224.44 for
// 60 months on 99,000.00 is 12.443263.
const QString kAprOfTheDefaults = QStringLiteral(
    "Monthly Payment: 2224.44\n"
    "Amt Financed: $99,000.00\n"
    "Finance Charge: $34,466.69\n"
    "APR: 12.443%\n"
    "Actuarial APR: 12.4433%\n"
    "APR vs. actuarial: Within tolerance (0.000)\n");

// The caption the window shows beside a box or a result.
QString captionOf(const QWidget &window, const QWidget *box)
{
    // Goes through every label in the window and takes the one whose buddy is the box. With no
    // such label the caption is empty.
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->buddy() == box)
            return label->text();
    }
    return {};
}

QString line(const QString &caption, const QString &text)
{
    // For example, "Monthly Payment" and "2224.44" give "Monthly Payment: 2224.44" followed by a
    // newline.
    return caption + QStringLiteral(": ") + text + QLatin1Char('\n');
}

QStringList optionWords(const QStringList &options, const Texts &texts)
{
    // Pairs each option name with the text at the same index, so options must not have more
    // entries than the five texts. An empty text still goes as an empty argument after its option.
    QStringList words;
    for (int at = 0; at < options.size(); ++at)
        words << QStringLiteral("--") + options[at] << texts[at];
    return words;
}

// What the window showed for a press of Calculate: its result, or the
// messages of a refusal, or the general error report of a fault; the text
// and status the command line gives for the same.
struct WindowAnswer
{
    // Starts as a result, so a window that reports nothing counts as ExitResult.
    int status = int(ExitResult);
    QString text;
};

WindowAnswer answerFrom(const RecordedMessages &messages, const QString &results)
{
    // Errors outrank refusals. Any error makes a fault, with every error on its own line and a
    // final newline, whatever messages came with it.
    if (!messages.errors.isEmpty())
        return {int(ExitFault), messages.errors.join('\n') + '\n'};
    if (!messages.messages.isEmpty())
        return {int(ExitBadInput), messages.messages.join('\n') + '\n'};
    // With no message at all, the gathered results are the answer.
    return {int(ExitResult), results};
}

// The window and the command both give the status and the output: the
// result on standard output, or the message on standard error.
void compareAnswers(const WindowAnswer &window, const Outcome &command, int status, const QString &output)
{
    QCOMPARE(window.status, status);
    QCOMPARE(window.text, output);
    QCOMPARE(command.status, status);
    // A result must be on standard output and a refusal or fault on standard error, with the other
    // stream empty.
    QCOMPARE(command.status == int(ExitResult) ? command.out : command.err, output);
    QCOMPARE(command.status == int(ExitResult) ? command.err : command.out, QString());
}

void pressCalculate(QLineEdit *box, QWidget *button)
{
    // Calculate is clicked while focus is in a box, as when a user types a figure and then presses
    // the button.
    box->setFocus();
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

// Each _data slot fills the table that QFETCH reads in the slot of the same name.
class TestCalculatorCommands : public CommandLineTest
{
    Q_OBJECT
private slots:
    void paymentAsTheWindowShowsIt_data();
    void paymentAsTheWindowShowsIt();
    void aprAsTheWindowShowsIt_data();
    void aprAsTheWindowShowsIt();
    void openingBoxesStandForLeftOutOptions_data();
    void openingBoxesStandForLeftOutOptions();
    void pointWhateverTheRegion();
    void wordsBesidesTheOptionsAreRefused();
};

// One table for the payment calculator and its five commands; status and
// output are what the command gives, the window showing the same.
void TestCalculatorCommands::paymentAsTheWindowShowsIt_data()
{
    // The option column is both the index of the radio button and the index of the command in
    // kPaymentCommands.
    QTest::addColumn<int>("option");
    QTest::addColumn<Texts>("boxes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");

    QTest::newRow("amortized payment of the defaults")
        << 0 << kPaymentDefaults << int(ExitResult) << "Monthly Payment: 2224.44\n";
    QTest::newRow("interest only of the defaults: payment and balloon")
        << 1 << kPaymentDefaults << int(ExitResult) << "Monthly Payment: 1000.00\nBalloon Amount: 100000.00\n";
    // loanTerm takes no balloon, so a balloon of 5000 leaves the term at 60.00.
    QTest::newRow("term for 2224.44") << 2 << Texts{"100000.00", "12.000", "60", "2224.44", "5000"} << int(ExitResult)
                                      << "Term in Months: 60.00\n";
    QTest::newRow("rate for 2224.44") << 3 << Texts{"100000.00", "12.000", "60", "2224.44", "0.00"} << int(ExitResult)
                                      << "Interest Rate: 12.000\n";
    QTest::newRow("loan amount for 2224.44")
        << 4 << Texts{"100000.00", "12.000", "60", "2224.44", "0.00"} << int(ExitResult) << "Loan Amount: 99999.79\n";
    // A payment of 1000 equals the first month's interest on 100000 at 12 %, so loanTerm has no
    // value and the box shows words instead of a number.
    QTest::newRow("term for the first month's interest is infinite")
        << 2 << Texts{"100000.00", "12", "60", "1000", "0.00"} << int(ExitResult)
        << "Term in Months: infinite number\n";
    QTest::newRow("term for 1500") << 2 << Texts{"100000.00", "12", "60", "1500", "0.00"} << int(ExitResult)
                                   << "Term in Months: 110.41\n";
    // 60 payments of 1000 repay only 60000 of the 100000, so no positive rate fits and the box
    // shows words instead of a rate.
    QTest::newRow("rate for 1000 over 60 will not amortize")
        << 3 << Texts{"100000", "12.000", "60", "1000", "0"} << int(ExitResult) << "Interest Rate: will not amortize\n";
    QTest::newRow("rate with a balloon of 50000")
        << 3 << Texts{"100000", "12.000", "60", "1000", "50000"} << int(ExitResult) << "Interest Rate: 2.411\n";
    QTest::newRow("loan amount with a balloon at 2.411")
        << 4 << Texts{"100000", "2.411", "60", "1000", "50000"} << int(ExitResult) << "Loan Amount: 100709.30\n";
    QTest::newRow("loan amount with a balloon at 12")
        << 4 << Texts{"100000", "12", "60", "1000", "50000"} << int(ExitResult) << "Loan Amount: 72205.02\n";
    // 100012.5 * 0.01 = 1000.125 and 100013.5 * 0.01 = 1000.135, ties to even.
    QTest::newRow("interest only tie at the cent goes down to even")
        << 1 << Texts{"100012.5", "12", "60", "0.00", "0.00"} << int(ExitResult)
        << "Monthly Payment: 1000.12\nBalloon Amount: 100012.50\n";
    QTest::newRow("interest only tie at the cent goes up to even")
        << 1 << Texts{"100013.5", "12", "60", "0.00", "0.00"} << int(ExitResult)
        << "Monthly Payment: 1000.14\nBalloon Amount: 100013.50\n";
    // A term of 0 and an empty loan amount each fall back to the shared value and give the
    // defaults' 2224.44. A term typed as 0.0, further down, is taken as it stands and divides by
    // zero.
    QTest::newRow("term 0 takes the shared term")
        << 0 << Texts{"100000.00", "12.000", "0", "0.00", "0.00"} << int(ExitResult) << "Monthly Payment: 2224.44\n";
    QTest::newRow("empty loan amount takes the shared amount")
        << 0 << Texts{"", "12.000", "60", "0.00", "0.00"} << int(ExitResult) << "Monthly Payment: 2224.44\n";

    // Refusals give ExitBadInput with the window's message. Faults give ExitFault with their
    // message ending in a full stop.
    QTest::newRow("rate 0 for the amortized payment")
        << 0 << Texts{"100000.00", "0", "60", "0.00", "0.00"} << int(ExitBadInput)
        << "Interest rate cannot be equal or less than 0!\n";
    QTest::newRow("payment 0 for the term")
        << 2 << kPaymentDefaults << int(ExitBadInput) << "Payment cannot be equal or less than 0!\n";
    // A grouping comma in a box is refused, not read as a thousands mark.
    QTest::newRow("thousands separator in the loan amount")
        << 0 << Texts{"1,000", "12.000", "60", "0.00", "0.00"} << int(ExitBadInput) << "Please enter a valid number!\n";
    QTest::newRow("letters in the balloon") << 0 << Texts{"100000.00", "12.000", "60", "0.00", "abc"}
                                            << int(ExitBadInput) << "Please enter a valid number!\n";
    QTest::newRow("payment over a term of 0.0") << 0 << Texts{"100000.00", "12.000", "0.0", "0.00", "0.00"}
                                                << int(ExitFault) << "Floating point division by zero.\n";
    QTest::newRow("term at a rate of 0") << 2 << Texts{"100000.00", "0", "60", "1000", "0.00"} << int(ExitFault)
                                         << "Invalid floating point operation.\n";
}

void TestCalculatorCommands::paymentAsTheWindowShowsIt()
{
    QFETCH(int, option);
    QFETCH(Texts, boxes);
    QFETCH(int, status);
    QFETCH(QString, output);

    // Passed to the window; rows whose box holds 0 or nothing take that figure from these shared
    // values.
    SharedLoanValues shared;
    RecordedMessages messages;
    WindowAnswer window;
    withModalWindow<TfrmPmtCalc>(
        [&](TfrmPmtCalc &calculator) {
            // Chooses which figure Calculate solves for.
            calculator.rgCalcOptItems.button(option)->setChecked(true);
            const std::array<QLineEdit *, 5> edits = {calculator.edtLoanAmt, calculator.edtIntRate, calculator.edtTerm,
                                                      calculator.edtMoPmt, calculator.edtBallAmt};
            for (std::size_t at = 0; at < edits.size(); ++at)
                edits[at]->setText(boxes[at]);
            pressCalculate(calculator.edtLoanAmt, calculator.btnCalc);
            QString results;
            // The result boxes are the bold ones.
            for (QLineEdit *box : edits) {
                // The boxes are scanned in their fixed order, so interest only lists the payment
                // before the balloon.
                if (box->font().bold())
                    results += line(captionOf(calculator, box), box->text());
            }
            // Taken while the window is still open, inside the callback.
            window = answerFrom(messages, results);
        },
        shared, messages);
    // The command gets the same five texts as --amount, --rate, --term, --payment and --balloon,
    // in the order of the edits.
    compareAnswers(window,
                   run(QStringList{kPaymentCommands[option]}
                       + optionWords({"amount", "rate", "term", "payment", "balloon"}, boxes)),
                   status, output);
}

// One table for the APR calculator and the apr command, the actuarial
// check included.
void TestCalculatorCommands::aprAsTheWindowShowsIt_data()
{
    // disclosed is the text typed in the check panel's disclosed APR box, empty for none.
    QTest::addColumn<Texts>("boxes");
    QTest::addColumn<QString>("disclosed");
    QTest::addColumn<int>("status");
    // The default finance charge matches the unrounded payment, not the shown one: 60 ×
    // 2224.44476849017 = 133466.69, less the 99,000.00 financed, gives 34,466.69, where 2224.44
    // would give 34,466.40.
    QTest::addColumn<QString>("output");

    // Actuarial APRs from a bisection in 60-digit decimal arithmetic
    // (python3, decimal).
    QTest::newRow("defaults with fees of 1000") << kAprDefaults << "" << int(ExitResult) << kAprOfTheDefaults;
    // 2224.44 for 60 months on 100,000.00 is 11.999906.
    QTest::newRow("no fees give the note rate")
        << Texts{"100000.00", "12.000", "0.00", "60", "0"} << "" << int(ExitResult)
        << "Monthly Payment: 2224.44\n"
           "Amt Financed: $100,000.00\n"
           "Finance Charge: $33,466.69\n"
           "APR: 12.000%\n"
           "Actuarial APR: 11.9999%\n"
           "APR vs. actuarial: Within tolerance (0.000)\n";
    // The payment is 88.8488; 12 of them less 990 is 76.1855. 88.85 for 12
    // months on 990.00 is 13.915736; 14.100 - 13.915736 = 0.184264.
    QTest::newRow("1000 at 12 for 12 months with fees of 10, disclosed 14.100")
        << Texts{"1000.00", "12.000", "", "12", "10.00"} << "14.100" << int(ExitResult)
        << "Monthly Payment: 88.85\n"
           "Amt Financed: $990.00\n"
           "Finance Charge: $76.19\n"
           "APR: 13.903%\n"
           "Actuarial APR: 13.9157%\n"
           "Disclosed APR vs. actuarial: Overstated by 0.184\n";
    // The percent sign makes 14% no number. The verdict says so, while every other result still
    // shows.
    QTest::newRow("disclosed text that is no number")
        << Texts{"1000.00", "12.000", "", "12", "10.00"} << "14%" << int(ExitResult)
        << "Monthly Payment: 88.85\n"
           "Amt Financed: $990.00\n"
           "Finance Charge: $76.19\n"
           "APR: 13.903%\n"
           "Actuarial APR: 13.9157%\n"
           "Disclosed APR vs. actuarial: Not a number\n";
    // With fees equal to the loan nothing is financed. The financed amount and finance charge
    // labels stay empty, the APR label asks to check the parameters, and the actuarial APR shows a
    // dash.
    QTest::newRow("fees equal to the loan") << Texts{"100000.00", "12.000", "", "60", "100000"} << "" << int(ExitResult)
                                            << "Monthly Payment: 2224.44\n"
                                               "APR: Check Parameters\n"
                                               "Actuarial APR: \u2014\n";
    // 2224.44 for 60 months on 101,000.00 is 11.562821.
    QTest::newRow("negative fees run the search away")
        << Texts{"100000.00", "12.000", "0.00", "60", "-1000"} << "" << int(ExitResult)
        << "Monthly Payment: 2224.44\n"
           "Amt Financed: $101,000.00\n"
           "Finance Charge: $32,466.69\n"
           "APR: 0.000%\n"
           "The APR search found no rate\n"
           "Actuarial APR: 11.5628%\n";
    // 60 * 2500 - 99000; 2500 for 60 months on 99,000.00 is 17.740599, and
    // 12.443 - 17.740599 = -5.297599.
    QTest::newRow("typed payment changes the charge, not the APR")
        << Texts{"100000.00", "12.000", "2500", "60", "1000.00"} << "" << int(ExitResult)
        << "Amt Financed: $99,000.00\n"
           "Finance Charge: $51,000.00\n"
           "APR: 12.443%\n"
           "Actuarial APR: 17.7406%\n"
           "APR vs. actuarial: Understated by 5.298\n";
    // 60 payments of 1000 come to 60000, under the 99,000.00 financed. The charge label stays
    // empty and the actuarial APR shows a dash, while the APR still follows from the rate.
    QTest::newRow("payment too small for a finance charge")
        << Texts{"100000.00", "12.000", "1000", "60", "1000.00"} << "" << int(ExitResult)
        << "Amt Financed: $99,000.00\n"
           "APR: 12.443%\n"
           "Actuarial APR: \u2014\n";

    QTest::newRow("rate 0") << Texts{"100000", "0", "", "60", "1000"} << "" << int(ExitBadInput)
                            << "Interest rate cannot be equal or less than 0!\n";
    // Both refusals show, the rate's first, each on its own line.
    QTest::newRow("rate 0 and term 0.0 both, the rate first")
        << Texts{"100000", "0", "", "0.0", "1000"} << "" << int(ExitBadInput)
        << "Interest rate cannot be equal or less than 0!\nTerm cannot be equal or less than 0!\n";
    QTest::newRow("thousands separator in the fees")
        << Texts{"100000", "12", "", "60", "1,000"} << "" << int(ExitBadInput) << "Please enter a valid number!\n";
    // The search gives up on 10^15 and the amount financed is too large to show.
    QTest::newRow("huge loan") << Texts{"1e15", "12", "", "60", "1000"} << "" << int(ExitFault)
                               << "Invalid floating point operation.\n";
}

void TestCalculatorCommands::aprAsTheWindowShowsIt()
{
    QFETCH(Texts, boxes);
    QFETCH(QString, disclosed);
    QFETCH(int, status);
    QFETCH(QString, output);

    SharedLoanValues shared;
    RecordedMessages messages;
    WindowAnswer window;
    withModalWindow<TfrmAPRCalc>(
        [&](TfrmAPRCalc &calculator) {
            // The APR window's boxes run amount, rate, payment, term, fees, which differs from the
            // payment window's order.
            const std::array<QLineEdit *, 5> edits = {calculator.edtLoanAmt, calculator.edtIntRate, calculator.edtMoPmt,
                                                      calculator.edtTerm, calculator.edtExCost};
            for (std::size_t at = 0; at < edits.size(); ++at)
                edits[at]->setText(boxes[at]);
            calculator.pnlCheck->edtDisclosedAPR->setText(disclosed);
            pressCalculate(calculator.edtLoanAmt, calculator.btnCalc);
            QString results;
            // A computed payment replaces what the box held.
            if (calculator.edtMoPmt->text() != boxes[2])
                results += line(captionOf(calculator, calculator.edtMoPmt), calculator.edtMoPmt->text());
            // Each label with text is reported under its caption in this fixed order. Empty
            // labels, as when nothing is financed, add no line.
            for (QLabel *result : {calculator.lblAdjPV, calculator.lblFinCharge, calculator.lblAPR}) {
                if (!result->text().isEmpty()) {
                    const QLabel *caption = result == calculator.lblAdjPV       ? calculator.Label5
                                            : result == calculator.lblFinCharge ? calculator.Label10
                                                                                : calculator.Label7;
                    results += line(caption->text(), result->text());
                }
            }
            // isVisibleTo asks whether the label would show within the calculator, whether or not
            // the window itself is on screen.
            if (calculator.lblNoRate->isVisibleTo(&calculator))
                results += calculator.lblNoRate->text() + '\n';
            // The actuarial APR line is always reported, even when it holds only a dash.
            results += calculator.pnlCheck->lblActuarialAPR->text() + '\n';
            // The verdict line appears only when it has a caption, joined to the verdict by a
            // space.
            if (!calculator.pnlCheck->lblVerdictOf->text().isEmpty())
                results +=
                    calculator.pnlCheck->lblVerdictOf->text() + ' ' + calculator.pnlCheck->lblVerdict->text() + '\n';
            window = answerFrom(messages, results);
        },
        shared, messages);
    // Option names follow the APR window's box order, so each text goes with the box it filled.
    QStringList words = QStringList{"apr"} + optionWords({"amount", "rate", "payment", "term", "fees"}, boxes);
    // --disclosed is passed only when the row types a disclosed APR, matching an empty box in the
    // window.
    if (!disclosed.isEmpty())
        words << "--disclosed" << disclosed;
    compareAnswers(window, run(words), status, output);
}

// A left-out option is the box as the window opens: the shared defaults,
// and fees of 1000.00 in the APR calculator.
void TestCalculatorCommands::openingBoxesStandForLeftOutOptions_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("output");

    // payment alone gives 2224.44 from the opening 100000 at 12 % for 60 months.
    QTest::newRow("payment of nothing given") << QStringList{"payment"} << "Monthly Payment: 2224.44\n";
    QTest::newRow("rate from the payment alone")
        << QStringList{"rate", "--payment", "2224.44"} << "Interest Rate: 12.000\n";
    QTest::newRow("amount at another rate")
        << QStringList{"amount", "--rate", "12", "--payment", "1000", "--balloon", "50000"}
        << "Loan Amount: 72205.02\n";
    // apr alone matches the window's defaults, including its opening fees of 1000.00.
    QTest::newRow("apr of nothing given") << QStringList{"apr"} << kAprOfTheDefaults;
}

void TestCalculatorCommands::openingBoxesStandForLeftOutOptions()
{
    QFETCH(QStringList, words);
    QFETCH(QString, output);
    const Outcome outcome = run(words);
    QCOMPARE(outcome.status, int(ExitResult));
    QCOMPARE(outcome.out, output);
    QCOMPARE(outcome.err, QString());
}

void TestCalculatorCommands::pointWhateverTheRegion()
{
    // Gives the region a comma as its decimal separator.
    const RegionSeparators region(',');
    // 12.5 is read with a point although the region uses a comma.
    const Outcome outcome = run({"payment", "--amount", "100000.00", "--rate", "12.5", "--term", "60"});
    // 100000 * (12.5 / 1200) / (1 - 1.0104167^-60) = 2249.7865
    QCOMPARE(outcome.out, QString("Monthly Payment: 2249.79\n"));
    QCOMPARE(outcome.status, int(ExitResult));
    // The windows keep the region's separators.
    QCOMPARE(numberSeparators().decimal, ',');
    // With a comma region, 12,5 is still refused, because the command line reads only the point.
    const Outcome regional = run({"payment", "--rate", "12,5"});
    QCOMPARE(regional.err, QString("Please enter a valid number!\n"));
}

void TestCalculatorCommands::wordsBesidesTheOptionsAreRefused()
{
    // A bare figure after the command is refused; figures must follow an option.
    const Outcome outcome = run({"payment", "100000"});
    QCOMPARE(outcome.status, int(ExitBadInput));
    QCOMPARE(outcome.err, QString("payment takes its figures as options, not '100000'\n"));
}

QTEST_MAIN(TestCalculatorCommands)
#include "calculatorcommands_test.moc"
