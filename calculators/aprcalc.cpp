/*
 * Builds the APR dialog: five entry boxes and three bold red result labels on a left panel, a
 * Calculate button under it, and the actuarial check panel on the right. The button's entered
 * signal runs the input step, which reads and checks the boxes into m_values. A click then
 * calculates from those stored values, writes the payment or the results back, and hands the
 * actuarial and searched rates to pnlCheck. Opening fills the boxes from the shared loan values,
 * and closing hands them back.
 */
#include "aprcalc.h"

#include "aprcheck.h"

#include "ui/calcbutton.h"
#include "ui/inputstep.h"
#include "ui/messages.h"
#include "ui/sharedvalues.h"

#include "calcutils/errors.h"
#include "calcutils/loaninput.h"
#include "calcutils/numbertext.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int captionLeft = 10;
constexpr int columnWidth = 109;
// Boxes and result labels start past the caption column, at 10 + 109 + 8 = 127.
constexpr int boxLeft = captionLeft + columnWidth + 8;

void makeBoldRed(QLabel *label)
{
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(red);
}

// Row 0 sits at 30, below the heading, and each row is 25 further down, so row 4 is at 130.
int rowTop(int row)
{
    return 30 + row * 25;
}

}  // namespace

TfrmAPRCalc::TfrmAPRCalc(SharedLoanValues &shared, Messages &messages, QWidget *parent)
    : ToolDialog(messages, QStringLiteral("APR Calculator"), QSize(520, 263), parent)
    , m_shared(shared)
{
    Panel1 = new QWidget(this);
    Panel1->setGeometry(0, 0, 267, 222);
    Label11 = new QLabel(QStringLiteral("For Amortized Loans Only"), Panel1);
    Label11->setGeometry(0, 6, 267, 18);
    Label11->setAlignment(Qt::AlignCenter);
    QFont bold = Label11->font();
    bold.setBold(true);
    Label11->setFont(bold);

    edtLoanAmt = addBox(Label1, AprBox::LoanAmount, QStringLiteral("Don't enter commas"));
    edtIntRate = addBox(Label2, AprBox::InterestRate, QStringLiteral("Note rate"));
    edtMoPmt = addBox(Label6, AprBox::Payment, QStringLiteral("Leave blank to calculate"));
    edtTerm = addBox(Label3, AprBox::Term, QStringLiteral("Blank or Zero for interest Only"));
    edtExCost = addBox(Label4, AprBox::Fees, QStringLiteral("Prepaid finance charges"));
    Label4->setToolTip(QStringLiteral("Total Prepaid Finance Charges"));
    lblAdjPV = addResult(Label5, AprText::AmountFinanced);
    lblFinCharge = addResult(Label10, AprText::FinanceCharge);
    lblAPR = addResult(Label7, AprText::Apr);
    lblAPR->setToolTip(QStringLiteral("May not be correct for all loan types"));
    Label7->setToolTip(QStringLiteral("Annual Percentage Rate"));

    btnCalc = new CalcButton(QStringLiteral("C&alculate"), this);
    // Centred under the 267-wide panel: (267 - 112) / 2 = 77.
    btnCalc->setGeometry((267 - 112) / 2, 226, 112, 30);
    connect(btnCalc, &CalcButton::entered, this, &TfrmAPRCalc::btnCalcEnter);
    connect(btnCalc, &CalcButton::clicked, this, &TfrmAPRCalc::btnCalcClick);

    lblNoRate = new QLabel(QString::fromLatin1(kNoRateNote), this);
    makeBoldRed(lblNoRate);
    lblNoRate->hide();
    // Beside the window's own results and after Calculate in the tab order.
    pnlCheck = new AprCheck(this);
    pnlCheck->setGeometry(272, 0, 240, 124);

    guarded([this] { FormCreate(); });
}

QLineEdit *TfrmAPRCalc::addBox(QLabel *&caption, AprBox which, const QString &hint)
{
    // The enum value is both the row and the caption index, so the order of AprBox decides the
    // layout.
    const int row = static_cast<int>(which);
    caption = new QLabel(QString::fromLatin1(kAprBoxCaptions[row]), Panel1);
    caption->setGeometry(captionLeft, rowTop(row), columnWidth, 21);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *box = new QLineEdit(Panel1);
    box->setGeometry(boxLeft, rowTop(row), columnWidth, 21);
    box->setToolTip(hint);
    // The buddy lets the caption's mnemonic move the focus to its box.
    caption->setBuddy(box);
    return box;
}

QLabel *TfrmAPRCalc::addResult(QLabel *&caption, AprText text)
{
    // Below the boxes, from the amount financed on.
    const int row = static_cast<int>(text) - static_cast<int>(AprText::AmountFinanced);
    // With aprBoxCount at five, the first result row starts at 30 + 5 * 25 + 4 = 159, then 180 and
    // 201, ending at 221 inside the 222-high panel.
    const int top = rowTop(static_cast<int>(aprBoxCount)) + 4 + row * 21;
    caption = new QLabel(QString::fromLatin1(kAprTextCaptions[static_cast<std::size_t>(text)]), Panel1);
    caption->setGeometry(captionLeft, top, columnWidth, 20);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    makeBoldRed(caption);
    auto *result = new QLabel(Panel1);
    result->setGeometry(boxLeft + 2, top, columnWidth, 20);
    result->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    makeBoldRed(result);
    return result;
}

std::array<QLineEdit *, aprBoxCount> TfrmAPRCalc::boxes() const
{
    return {edtLoanAmt, edtIntRate, edtMoPmt, edtTerm, edtExCost};
}

QLineEdit *TfrmAPRCalc::boxOf(AprBox box) const
{
    return boxes()[static_cast<std::size_t>(box)];
}

QLabel *TfrmAPRCalc::resultOf(AprText text) const
{
    // The payment has no result label, because calculate writes it into edtMoPmt, so a null comes
    // back for it.
    if (text == AprText::Payment)
        return nullptr;
    const std::array<QLabel *, 3> results = {lblAdjPV, lblFinCharge, lblAPR};
    // Indexing relies on FinanceCharge and Apr following AmountFinanced in AprText, in that order.
    return results[static_cast<std::size_t>(text) - static_cast<std::size_t>(AprText::AmountFinanced)];
}

void TfrmAPRCalc::FormCreate()
{
    edtLoanAmt->setText(m_shared.LastLoanAmt);
    edtIntRate->setText(m_shared.LastRate);
    edtMoPmt->setText(m_shared.LastPayment);
    edtTerm->setText(m_shared.LastTerm);
    // The fees box alone does not come from the shared values; it opens at kOpeningFees in
    // regional number format.
    edtExCost->setText(regionalNumber(kOpeningFees));
    lblAPR->clear();
    lblFinCharge->clear();
    lblAdjPV->clear();
}

void TfrmAPRCalc::btnCalcEnter()
{
    guarded([this] { inputStep(); });
}

void TfrmAPRCalc::inputStep()
{
    const SharedLoanTexts shared = m_shared.loanTexts();
    // The amount financed is worked out while reading; its fault counts as
    // a box that is no number.
    if (!readBoxTexts<AppError>(boxes(), messages(), [&](AprTexts &texts) { readAprBoxes(texts, shared, m_values); }))
        return;
    // Every refusal is shown in turn and each one moves the focus, so with several refusals the
    // focus ends on the box of the last one.
    for (const AprRefusal &refusal : checkAprValues(m_values)) {
        messages().showMessage(QString::fromLatin1(refusal.message));
        boxOf(refusal.box)->setFocus();
    }
}

void TfrmAPRCalc::btnCalcClick()
{
    guarded([this] { calculate(); });
}

void TfrmAPRCalc::calculate()
{
    // Works from m_values as the last input step stored them, not from the current box texts.
    const AprOutcome outcome = calculateApr(m_values, [this](AprText text, const std::string &shown) {
        const QString shownText = QString::fromStdString(shown);
        if (text == AprText::Payment)
            edtMoPmt->setText(shownText);
        else
            resultOf(text)->setText(shownText);
    });
    if (outcome.noRate) {
        // Right after the text of the fixed-width label, in the same row.
        const QPoint apr = lblAPR->mapTo(this, QPoint(0, 0));
        // For example, lblAPR sits at x 129 in the dialog; with a text 40 pixels wide, the note
        // starts at 177 and, in a 520-wide dialog, is 520 - 177 - 8 = 335 wide.
        const int left = apr.x() + lblAPR->fontMetrics().horizontalAdvance(lblAPR->text()) + 8;
        lblNoRate->setGeometry(left, apr.y(), width() - left - 8, lblAPR->height());
    }
    // Visibility is set on every calculation, so a later result that has a rate hides the note
    // again; its geometry is moved only while it shows.
    lblNoRate->setVisible(outcome.noRate);
    pnlCheck->showCheck(outcome.actuarial, outcome.searched);
}

void TfrmAPRCalc::FormClose()
{
    m_shared.LastLoanAmt = edtLoanAmt->text();
    m_shared.LastRate = edtIntRate->text();
    m_shared.LastPayment = edtMoPmt->text();
    const QString term = edtTerm->text();
    // A term that reads as zero or less leaves the shared term as it was; only a term above zero
    // replaces it.
    if (StrToFloat(term.toStdString()) > 0)
        m_shared.LastTerm = wholeTermText(term);
}
