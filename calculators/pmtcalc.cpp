/*
 * Builds the payment calculator: a group of option buttons picks which of the five loan quantities
 * to solve for, beside one box for each quantity. The button's entered signal runs the input step,
 * which reads the boxes into m_values and checks them for the chosen option. A click solves from
 * m_values, stores the solved values back and writes the shown texts into the boxes, making the
 * results bold. Opening fills every box from the shared loan values, and closing writes all five
 * back.
 */
#include "pmtcalc.h"

#include "ui/calcbutton.h"
#include "ui/inputstep.h"
#include "ui/messages.h"
#include "ui/sharedvalues.h"

#include "calcutils/errors.h"
#include "calcutils/loaninput.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

void setBold(QLineEdit *box, bool bold)
{
    QFont font = box->font();
    font.setBold(bold);
    box->setFont(font);
}

}  // namespace

TfrmPmtCalc::TfrmPmtCalc(SharedLoanValues &shared, Messages &messages, QWidget *parent)
    : ToolDialog(messages, QStringLiteral("Payment Calculator"), QSize(435, 197), parent)
    , m_shared(shared)
{
    rgCalcOpt = new QGroupBox(QStringLiteral(" Options "), this);
    rgCalcOpt->setGeometry(8, 10, 214, 133);
    rgCalcOpt->setToolTip(QStringLiteral("Leave the variable on the right to calculate"));
    // Each button's id is its index, and option() casts that id straight to PaymentOption, so the
    // caption order must match the enum.
    for (int index = 0; index < int(kPaymentOptionCaptions.size()); ++index) {
        auto *item = new QRadioButton(QString::fromLatin1(kPaymentOptionCaptions[index]), rgCalcOpt);
        item->setGeometry(8, 22 + index * 21, 204, 20);
        rgCalcOptItems.addButton(item, index);
    }

    Panel1 = new QWidget(this);
    Panel1->setGeometry(226, 10, 205, 133);
    edtLoanAmt = addRow(PaymentBox::LoanAmount);
    edtIntRate = addRow(PaymentBox::InterestRate);
    edtTerm = addRow(PaymentBox::Term);
    edtMoPmt = addRow(PaymentBox::Payment);
    edtBallAmt = addRow(PaymentBox::Balloon);

    btnCalc = new CalcButton(QStringLiteral("C&alculate"), this);
    btnCalc->setGeometry((435 - 112) / 2, 153, 112, 32);
    connect(btnCalc, &CalcButton::entered, this, &TfrmPmtCalc::btnCalcEnter);
    connect(btnCalc, &CalcButton::clicked, this, &TfrmPmtCalc::btnCalcClick);

    guarded([this] { FormCreate(); });
}

QLineEdit *TfrmPmtCalc::addRow(PaymentBox which)
{
    const int row = static_cast<int>(which);
    // Rows are 25 apart from 6, so the balloon row at index 4 starts at 106 and ends at 127,
    // within the 133-high panel.
    const int top = 6 + row * 25;
    auto *label = new QLabel(QString::fromLatin1(kPaymentBoxCaptions[row]), Panel1);
    label->setGeometry(0, top, 94, 21);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *box = new QLineEdit(Panel1);
    box->setGeometry(99, top, 102, 21);
    label->setBuddy(box);
    return box;
}

std::array<QLineEdit *, paymentBoxCount> TfrmPmtCalc::boxes() const
{
    // The order must match PaymentBox, since boxOf indexes this array by it; the addRow calls
    // follow the same order.
    return {edtLoanAmt, edtIntRate, edtTerm, edtMoPmt, edtBallAmt};
}

QLineEdit *TfrmPmtCalc::boxOf(PaymentBox box) const
{
    return boxes()[static_cast<std::size_t>(box)];
}

PaymentOption TfrmPmtCalc::option() const
{
    // checkedId gives -1 when no button is checked; FormCreate checks the amortized-payment
    // option, so one is checked from the start.
    return static_cast<PaymentOption>(rgCalcOptItems.checkedId());
}

void TfrmPmtCalc::FormCreate()
{
    // The dialog opens on the amortized-payment option.
    rgCalcOptItems.button(static_cast<int>(PaymentOption::AmortizedPayment))->setChecked(true);
    edtLoanAmt->setText(m_shared.LastLoanAmt);
    edtIntRate->setText(m_shared.LastRate);
    edtTerm->setText(m_shared.LastTerm);
    edtMoPmt->setText(m_shared.LastPayment);
    edtBallAmt->setText(m_shared.LastBalloon);
}

void TfrmPmtCalc::btnCalcEnter()
{
    guarded([this] { inputStep(); });
}

void TfrmPmtCalc::inputStep()
{
    const PaymentTexts shared = m_shared.paymentTexts();
    if (!readBoxTexts<ConvertError>(boxes(), messages(),
                                    [&](PaymentTexts &texts) { readPaymentBoxes(texts, shared, m_values); }))
        return;
    // At most one refusal comes back, and only its box takes the focus.
    if (const std::optional<PaymentRefusal> refusal = checkPaymentValues(option(), m_values)) {
        messages().showMessage(QString::fromLatin1(refusal->message));
        boxOf(refusal->box)->setFocus();
    }
}

void TfrmPmtCalc::btnCalcClick()
{
    // Bold is cleared before computing, so a failed computation leaves no box marked as a result.
    for (QLineEdit *box : boxes())
        setBold(box, false);
    guarded([this] { compute(); });
}

void TfrmPmtCalc::compute()
{
    // Everything is computed and formatted before any box changes, so a
    // fault leaves the window as it was.
    const PaymentSolution solution = solvePayment(option(), m_values);
    // The solved values replace m_values, so a second click with no new input step starts from
    // them.
    m_values = solution.values;
    for (const ShownText &shown : solution.shown) {
        QLineEdit *box = boxOf(shown.box);
        box->setText(QString::fromStdString(shown.text));
        // Only the boxes the solution marks as results turn bold; the others keep the plain font
        // set in btnCalcClick.
        if (shown.result)
            setBold(box, true);
    }
}

void TfrmPmtCalc::FormClose()
{
    m_shared.LastLoanAmt = edtLoanAmt->text();
    m_shared.LastRate = edtIntRate->text();
    // Unlike the APR window, this one always hands the term back, after passing it through
    // wholeTermText.
    m_shared.LastTerm = wholeTermText(edtTerm->text());
    m_shared.LastPayment = edtMoPmt->text();
    m_shared.LastBalloon = edtBallAmt->text();
}
