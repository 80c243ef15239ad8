/*
 * Builds the loan form, seeds it from SharedLoanValues and writes the loan boxes back when the
 * window closes, so the next window opens with the last loan. A Preview click sends the raw texts
 * to checkScheduleEntries, which returns messages, a box to focus and, only for valid entries,
 * parsed terms. With terms, the click recreates the amortization table, fills it through
 * GenerateSchedule and shows a TfrmAmortRpt preview modally. Two small guards tie the wait pointer
 * and a requested close to the lifetime of one click.
 */
#include "amortbuiltin.h"

#include "amortrpt.h"
#include "schedule.h"

#include "calcutils/dates.h"
#include "datastore/data.h"
#include "ui/glyphs.h"
#include "ui/messages.h"
#include "ui/sharedvalues.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <string>

namespace {

// The busy pointer for as long as a click works, restored on every way out.
class BusyPointer
{
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { restore(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

    // Can run before the destructor, as it does just before the modal preview; m_busy makes the
    // destructor's second call do nothing, so each setOverrideCursor is matched by exactly one
    // restoreOverrideCursor.
    void restore()
    {
        if (m_busy)
            QApplication::restoreOverrideCursor();
        m_busy = false;
    }

private:
    bool m_busy = true;
};

// Asks the window to close once the click that wanted it has been handled.
class CloseAfterClick
{
public:
    explicit CloseAfterClick(QDialog &window)
        : m_window(window)
    {
    }
    ~CloseAfterClick()
    {
        // Queued rather than called, so the close runs from the event loop after the click handler
        // and its other guards have finished.
        if (requested)
            QMetaObject::invokeMethod(&m_window, &QDialog::close, Qt::QueuedConnection);
    }
    CloseAfterClick(const CloseAfterClick &) = delete;
    CloseAfterClick &operator=(const CloseAfterClick &) = delete;

    // Set by the click from the checker's answer; left false, the window stays open.
    bool requested = false;

private:
    QDialog &m_window;
};

std::string textOf(const QLineEdit *edit)
{
    return edit->text().toStdString();
}

QLabel *captionOf(QWidget *control, const QString &label)
{
    // The caption's parent is the control's parent, so the control must already have one; the
    // buddy ties the caption to the control it names.
    auto *caption = new QLabel(label, control->parentWidget());
    caption->setBuddy(control);
    return caption;
}

QLineEdit *addEdit(QFormLayout *rows, QWidget *owner, const char *name, const QString &label, const QString &hint)
{
    // Each edit is a child of owner and gets its captioned row at the end of the form, so rows
    // appear in call order.
    auto *edit = new QLineEdit(owner);
    edit->setObjectName(QLatin1String(name));
    edit->setToolTip(hint);
    rows->addRow(captionOf(edit, label), edit);
    return edit;
}

}  // namespace

TfrmAmortBuiltIn::TfrmAmortBuiltIn(SharedLoanValues &shared, Messages &messages, TData &data, QWidget *parent)
    : ToolDialog(messages, QStringLiteral("Amortization Schedule"), QSize(300, 380), parent)
    , m_shared(shared)
    , m_data(data)
{
    auto *group = new QGroupBox(this);
    auto *rows = new QFormLayout(group);
    rows->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtLoanAmt = addEdit(rows, group, "edtLoanAmt", tr("Loan Amount"), tr("Enter loan amount"));
    edtRate = addEdit(rows, group, "edtRate", tr("Interest Rate (%)"), tr("Enter interest rate in percent"));
    edtTerm = addEdit(rows, group, "edtTerm", tr("Term in Months"), tr("loan term"));
    edtPmt = addEdit(rows, group, "edtPmt", tr("Payment"), tr("(only if not amortized)"));
    edtMo2Prn = addEdit(rows, group, "edtMo2Prn", tr("Print how many months"), tr("How many month to print"));
    edt1stPmt = new DatePicker(messages, group);
    edt1stPmt->setObjectName(QStringLiteral("edt1stPmt"));
    edt1stPmt->setToolTip(tr("Enter first payment date"));
    rows->addRow(captionOf(edt1stPmt, tr("First Payment Date")), edt1stPmt);

    // The extra-payment boxes sit in their own group but go to the checker with the rest.
    auto *extras = new QGroupBox(tr("What if the borrower pays more"), this);
    auto *extraRows = new QFormLayout(extras);
    extraRows->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtExtraPmt = addEdit(extraRows, extras, "edtExtraPmt", tr("Extra principal a month"),
                          tr("Added to the principal of every payment"));
    edtExtraOnce =
        addEdit(extraRows, extras, "edtExtraOnce", tr("Extra once"), tr("Added once to the principal of one payment"));
    edtExtraOnceNo = addEdit(extraRows, extras, "edtExtraOnceNo", tr("at payment number"),
                             tr("The number of the payment that takes the extra once"));
    chkCloseLoan = new QCheckBox(tr("Close the loan with the last payment"), extras);
    chkCloseLoan->setObjectName(QStringLiteral("chkCloseLoan"));
    chkCloseLoan->setToolTip(tr("The last payment pays off the balance, leaving 0.00"));
    extraRows->addRow(chkCloseLoan);

    BitBtnOK = new QPushButton(checkMarkGlyph(), tr("&Preview"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    // Default and auto-default, so Enter in an edit presses Preview.
    BitBtnOK->setDefault(true);
    BitBtnOK->setAutoDefault(true);
    connect(BitBtnOK, &QPushButton::clicked, this, &TfrmAmortBuiltIn::BitBtnOKClick);

    auto *strip = new QHBoxLayout;
    strip->addStretch();
    strip->addWidget(BitBtnOK);
    strip->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(extras);
    layout->addLayout(strip);

    // Runs last because FormCreate writes into the edits made above.
    guarded([this] { FormCreate(); });
}

void TfrmAmortBuiltIn::FormCreate()
{
    edtLoanAmt->setText(m_shared.LastLoanAmt);
    edtRate->setText(m_shared.LastRate);
    edtTerm->setText(m_shared.LastTerm);
    edtPmt->setText(m_shared.LastPayment);
    // The months to print always start at 60; unlike the loan boxes, this is not kept in
    // SharedLoanValues.
    edtMo2Prn->setText(QStringLiteral("60"));
    // The first payment date starts at today, passed to QDate as year, month and day.
    const DateParts today = DecodeDate(Today());
    edt1stPmt->setDate(QDate(today.year, today.month, today.day));
    // Only the monthly extra gets a starting zero; the one-off boxes start empty.
    edtExtraPmt->setText(regionalNumber("0.00"));
}

QWidget *TfrmAmortBuiltIn::boxOf(ScheduleBox box) const
{
    // LoanAmount and any value the switch does not name fall through to the loan amount box, so
    // there is always a box to focus.
    switch (box) {
    case ScheduleBox::Months:
        return edtMo2Prn;
    case ScheduleBox::ExtraMonthly:
        return edtExtraPmt;
    case ScheduleBox::ExtraOnce:
        return edtExtraOnce;
    case ScheduleBox::ExtraOnceAt:
        return edtExtraOnceNo;
    case ScheduleBox::LoanAmount:
        break;
    }
    return edtLoanAmt;
}

void TfrmAmortBuiltIn::BitBtnOKClick()
{
    // A date the picker did not take ends the click at once, before the busy pointer or any check.
    if (!edt1stPmt->tookTypedDate())
        return;
    BusyPointer busy;
    // Declared after busy, so it is destroyed first: the close is queued before the pointer is
    // restored.
    CloseAfterClick closing(*this);
    const QDate first = edt1stPmt->date();
    // Every entry goes as typed text, the date as year, month and day; the checker alone decides
    // the messages, the focus and whether terms come out.
    const CheckedEntries checked = checkScheduleEntries({textOf(edtLoanAmt),
                                                         textOf(edtRate),
                                                         textOf(edtTerm),
                                                         textOf(edtPmt),
                                                         textOf(edtMo2Prn),
                                                         {first.year(), first.month(), first.day()},
                                                         textOf(edtExtraPmt),
                                                         textOf(edtExtraOnce),
                                                         textOf(edtExtraOnceNo),
                                                         chkCloseLoan->isChecked()});
    // Set before any early return, so the checker's wish to close holds on every way out of the
    // click.
    closing.requested = checked.closeAfterClick;
    // Messages are shown in the checker's order, whether or not terms came out.
    for (const std::string &message : checked.messages)
        messages().showMessage(QString::fromStdString(message));
    // Without terms nothing is generated; focus goes to the box the checker named.
    if (!checked.terms) {
        boxOf(checked.focus)->setFocus();
        return;
    }
    guarded([&] {
        TTable &table = m_data.tblAmort;
        // An open table is closed first so CreateTempTable can create it afresh.
        if (table.active())
            table.close();
        // A failed create has already told the user; the click ends without a report.
        if (!CreateTempTable())
            return;
        const ScheduleTerms &terms = *checked.terms;
        GenerateSchedule(terms.term, terms.months, terms.loan, terms.rate, terms.payment, terms.firstDue, table,
                         terms.options);
        // The header uses the boxes' texts as typed, not the parsed terms.
        TfrmAmortRpt report(loanHeader(textOf(edtLoanAmt), textOf(edtRate), textOf(edtTerm)), terms, table, messages());
        // The pointer is restored before the preview, which blocks until the user closes it; the
        // destructor then does nothing.
        busy.restore();
        report.qRep.preview(this);
    });
}

bool TfrmAmortBuiltIn::CreateTempTable()
{
    // Only a std::exception becomes false after the message; other exception types pass to the
    // caller.
    try {
        m_data.tblAmort.createTable(kAmortFieldDefinitions);
        return true;
    } catch (const std::exception &) {
        messages().showMessage(tr("Could not create temp table. Make sure no one else is running this tool now."));
        return false;
    }
}

void TfrmAmortBuiltIn::FormClose()
{
    m_shared.LastLoanAmt = edtLoanAmt->text();
    m_shared.LastRate = edtRate->text();
    // The term is passed through wholeTermText before it is kept; the other boxes are kept as
    // typed.
    m_shared.LastTerm = wholeTermText(edtTerm->text());
    m_shared.LastPayment = edtPmt->text();
    // The table is closed only when it exists.
    if (m_data.tblAmort.exists())
        m_data.tblAmort.close();
}
