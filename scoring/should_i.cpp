#include "should_i.h"

#include "pref.h"
#include "preferencerecord.h"
#include "scoreexplanation.h"
#include "scoringstyle.h"

#include "calcutils/dates.h"
#include "calcutils/loanscore.h"
#include "calcutils/numbertext.h"
#include "calcutils/patternformat.h"
#include "datastore/data.h"
#include "ui/dbcontrols.h"
#include "ui/glyphs.h"
#include "ui/inputstep.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/sharedvalues.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

const QString kCannotCreate =
    QStringLiteral("Unable to create ZIVORODI.DBF. Make sure program is in a writable directory.");
const QString kCannotOpen = QStringLiteral("Cannot Open ZIVORODI.DBF. Make sure no one else us using the program.");
// Borrower defaults that the calculation also refills empty boxes with.
const QString kCreditScore = QStringLiteral("600");
const QString kLoanToValue = QStringLiteral("70");

double number(const QLineEdit *box)
{
    return StrToFloat(box->text().toStdString());
}

double number(const QString &text)
{
    return StrToFloat(text.toStdString());
}

// Brings the preference record up to what the file holds now, so that the
// averages and weights another running copy has saved count here too. A
// record being edited stays as it is: it was read again when its lock was
// taken, the lock has kept every other copy from writing it since, and it
// holds changes not yet posted (the weights of a preference window whose
// save failed).
void rereadPreferences(TTable &table)
{
    if (table.state() == TableState::Browse)
        table.first();
}

// The index of the item the box shows, or -1 once the user has typed a
// text that is none of the items.
int choiceIndex(const QComboBox *box)
{
    return box->findText(box->currentText());
}

constexpr int kLabelLeft = 4;
constexpr int kLabelWidth = 168;
constexpr int kBoxLeft = 176;
constexpr int kRowHeight = 21;

void addHeading(QWidget *form, const QString &text, int y)
{
    auto *heading = new QLabel(text, form);
    QFont font = heading->font();
    font.setPointSize(10);
    font.setBold(true);
    heading->setFont(font);
    heading->setGeometry(kLabelLeft + 20, y, 200, 20);
}

QLabel *addRowLabel(QWidget *form, const QString &text, int y)
{
    auto *label = new QLabel(text, form);
    label->setGeometry(kLabelLeft, y, kLabelWidth, kRowHeight);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit *addEdit(QWidget *form, const QString &name, const QString &label, const QString &hint, int y,
                   bool percent = false)
{
    auto *box = new QLineEdit(form);
    box->setObjectName(name);
    box->setToolTip(hint);
    box->setGeometry(kBoxLeft, y, 100, kRowHeight);
    addRowLabel(form, label, y)->setBuddy(box);
    if (percent)
        (new QLabel(QStringLiteral("%"), form))->setGeometry(kBoxLeft + 104, y, 14, kRowHeight);
    return box;
}

QComboBox *addChoice(QWidget *form, const QString &name, const QString &label, const QStringList &items, int y)
{
    auto *box = new QComboBox(form);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->addItems(items);
    box->setCurrentIndex(1);
    box->setGeometry(kBoxLeft, y, 176, kRowHeight + 2);
    addRowLabel(form, label, y)->setBuddy(box);
    return box;
}

}  // namespace

TfrmShould_I::TfrmShould_I(SharedLoanValues &shared, Messages &messages, TData &data, QWidget *parent)
    : ToolDialog(messages, QStringLiteral("This loan vs. my preferences"), QSize(1012, 489), parent)
    , m_shared(shared)
    , m_data(data)
{
    buildControls();
    guarded([this] { FormCreate(); });
}

void TfrmShould_I::buildControls()
{
    setFont(scoringWindowFont());

    auto *title = new QLabel(QStringLiteral("Should we make this loan?"), this);
    title->setGeometry(0, 6, 473, 34);
    title->setAlignment(Qt::AlignCenter);
    styleAsBanner(title);

    fcLabelLS = new QLabel(QStringLiteral("Loan score = "), this);
    fcLabelLS->setObjectName(QStringLiteral("fcLabelLS"));
    fcLabelLS->setGeometry(20, 42, 215, 34);
    fcLabelLS->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    styleAsBanner(fcLabelLS);
    fcLabelLS->hide();

    fcLabelScore = new QLabel(this);
    fcLabelScore->setObjectName(QStringLiteral("fcLabelScore"));
    fcLabelScore->setGeometry(237, 42, 180, 34);
    fcLabelScore->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    styleAsBanner(fcLabelScore);
    fcLabelScore->hide();

    addHeading(this, QStringLiteral("Loan Info"), 84);
    edtLoanAmt = addEdit(this, QStringLiteral("edtLoanAmt"), QStringLiteral("Loan Amount $"),
                         QStringLiteral("Enter loan amount"), 108);
    edtRate = addEdit(this, QStringLiteral("edtRate"), QStringLiteral("Interest Rate (%)"),
                      QStringLiteral("Enter interest rate as a percentage"), 134);
    edtTerm =
        addEdit(this, QStringLiteral("edtTerm"), QStringLiteral("Term in Months"), QStringLiteral("Loan term"), 160);
    cbxQuality = addChoice(
        this, QStringLiteral("cbxQuality"), QStringLiteral("Collateral Quality"),
        {QStringLiteral("Easy resale"), QStringLiteral("Needs work, but salable"), QStringLiteral("Pretty dang funky")},
        186);

    addHeading(this, QStringLiteral("Borrower Info"), 222);
    edtCreditScore = addEdit(this, QStringLiteral("edtCreditScore"), QStringLiteral("Credit score"),
                             QStringLiteral("Enter Borrower's credit score  450-850"), 246);
    edtLTV = addEdit(this, QStringLiteral("edtLTV"), QStringLiteral("Loan to value"),
                     QStringLiteral("Enter LTV as a percentage"), 272, true);
    edtDTI = addEdit(this, QStringLiteral("edtDTI"), QStringLiteral("Debt to Income"),
                     QStringLiteral("Enter as a percentage"), 298, true);

    addHeading(this, QStringLiteral("Broker Info"), 334);
    edtFees = addEdit(this, QStringLiteral("edtFees"), QStringLiteral("Broker Fees"),
                      QStringLiteral("Enter Total Fees to Broker"), 358, true);
    cbxFeeling = addChoice(
        this, QStringLiteral("cbxFeeling"), QStringLiteral("What's your gut feeling?"),
        {QStringLiteral("Warm fuzzy feeling"), QStringLiteral("Could go either way"), QStringLiteral("Scares me")},
        384);
    cbxHowbad = addChoice(this, QStringLiteral("cbxHowbad"), QStringLiteral("How badly do you need loans?"),
                          {QStringLiteral("Long line of anxious lenders"), QStringLiteral("Could take it or leave it"),
                           QStringLiteral("Funds are short right now")},
                          410);

    CalcBtn = new QPushButton(checkMarkGlyph(), QStringLiteral("C&alculate"), this);
    CalcBtn->setObjectName(QStringLiteral("CalcBtn"));
    CalcBtn->setToolTip(QStringLiteral("Compare this loan to your preferences"));
    CalcBtn->setGeometry(16, 446, 112, 30);
    CalcBtn->setAutoDefault(false);
    connect(CalcBtn, &QPushButton::clicked, this, [this] {
        pnlWhy->showNothing();
        guarded([this] { CalcBtnClick(); });
    });

    BitBtnPrefs = new QPushButton(preferencesGlyph(), QStringLiteral("&Preferences"), this);
    BitBtnPrefs->setObjectName(QStringLiteral("BitBtnPrefs"));
    BitBtnPrefs->setToolTip(QStringLiteral("Set your prefered loan standards"));
    BitBtnPrefs->setGeometry(345, 446, 112, 30);
    BitBtnPrefs->setAutoDefault(false);
    connect(BitBtnPrefs, &QPushButton::clicked, this, [this] { guarded([this] { BitBtnPrefsClick(); }); });

    fcTrackBarResults = new TDBTrackBar(m_data.srcPref, "RESULT", this);
    fcTrackBarResults->setObjectName(QStringLiteral("fcTrackBarResults"));
    fcTrackBarResults->setRange(0, 10);
    fcTrackBarResults->setSingleStep(1);
    fcTrackBarResults->setPageStep(1);
    fcTrackBarResults->setTickInterval(1);
    fcTrackBarResults->setTickPosition(QSlider::TicksRight);
    fcTrackBarResults->setGeometry(362, 84, 40, 348);

    const auto legend = [this](const QString &text, int y) {
        auto *label = new QLabel(text, this);
        label->setGeometry(406, y, 64, 16);
    };
    legend(QStringLiteral("Grab it"), 88);
    legend(QStringLiteral("Average"), 250);
    legend(QStringLiteral("Forget it"), 412);

    pnlWhy = new ScoreExplanation(this);
    pnlWhy->setObjectName(QStringLiteral("pnlWhy"));
    pnlWhy->setGeometry(480, 84, 516, 392);
}

void TfrmShould_I::FormCreate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

    edtLoanAmt->setText(m_shared.LastLoanAmt);
    edtRate->setText(m_shared.LastRate);
    edtTerm->setText(m_shared.LastTerm);
    fcTrackBarResults->setValue(0);

    TTable &table = m_data.tblPref;
    if (!table.exists()) {
        bool created = true;
        try {
            table.createTable(kPrefFieldDefinitions);
        } catch (const std::exception &) {
            created = false;
            messages().showMessage(kCannotCreate);
        }
        if (created)
            seedNewFile();
    }

    try {
        table.open();
        edtCreditScore->setText(kCreditScore);
        edtLTV->setText(kLoanToValue);
        edtDTI->setText(QStringLiteral("30"));
        edtFees->setText(regionalNumber("1.000"));
        cbxQuality->setCurrentIndex(1);
        cbxFeeling->setCurrentIndex(1);
        cbxHowbad->setCurrentIndex(1);
        table.edit();
        table.fieldByName("RESULT").setAsFloat(0);
        table.post();
    } catch (const DamagedTable &damaged) {
        // Not another user but the file itself: say what is wrong with it
        // and how to start again.
        messages().showMessage(
            kCannotOpen + QStringLiteral("\n\n") + QString::fromStdString(damaged.what())
            + QStringLiteral("\n\nRename or remove ZIVORODI.DBF to start again with new preferences."));
    } catch (const std::exception &) {
        messages().showMessage(kCannotOpen);
    }
}

void TfrmShould_I::seedNewFile()
{
    TTable &table = m_data.tblPref;
    try {
        table.open();
        table.edit();
        table.fieldByName("LAST_UPD").setAsString(DateToStr(Today()));
        const auto seedAverage = [&table](ScoreFactor factor, double value) {
            table.fieldByName(averageField(factor)).setAsFloat(value);
        };
        seedAverage(ScoreFactor::LoanAmount, number(m_shared.LastLoanAmt));
        seedAverage(ScoreFactor::InterestRate, number(m_shared.LastRate));
        seedAverage(ScoreFactor::DebtToIncome, 30);
        seedAverage(ScoreFactor::BrokerFees, 1);
        seedAverage(ScoreFactor::LoanToValue, 70);
        seedAverage(ScoreFactor::CreditScore, 600);
        seedAverage(ScoreFactor::Term, number(m_shared.LastTerm));
        for (const PreferenceFields &fields : preferenceFields)
            table.fieldByName(fields.weightField).setAsFloat(2);
        table.post();
        table.close();
    } catch (...) {
        // Closing drops the half-written record; removing the still empty
        // file lets the next opening seed it afresh.
        table.close();
        QFile::remove(QString::fromStdString(table.fileName()));
        throw;
    }
}

bool TfrmShould_I::validate()
{
    bool valid = true;
    const auto check = [&](bool ok, QLineEdit *box, const char *message) {
        if (ok)
            return;
        messages().showMessage(QString::fromLatin1(message));
        box->setFocus();
        valid = false;
    };
    check(m_amount > 0 && m_amount < 1000000000000.0, edtLoanAmt, "Incorrect Amount");
    check(m_term > 0 && m_term <= 999, edtTerm, "Incorrect term");
    check(m_rate > 0 && m_rate <= 99, edtRate, "Interest rate cannot be equal or less than 0");
    check(m_fees >= 0 && m_fees <= 99, edtFees, "Incorrect fees");
    check(number(edtCreditScore) <= 999, edtCreditScore, "Incorrect Credit Score");
    return valid;
}

void TfrmShould_I::CalcBtnClick()
{
    // A box that is no number escapes as the conversion error, before any
    // check; the fee box refills with no fee, not the opening's default.
    refillAndRead({{edtLoanAmt, m_shared.LastLoanAmt},
                   {edtRate, m_shared.LastRate},
                   {.box = edtTerm, .text = m_shared.LastTerm, .alsoZeroOrInfiniteNumber = true},
                   {edtCreditScore, kCreditScore},
                   {edtLTV, kLoanToValue},
                   {edtFees, regionalNumber("0.00")}},
                  {{edtLoanAmt, &m_amount}, {edtRate, &m_rate}, {edtTerm, &m_term}, {edtFees, &m_fees}});
    if (!validate())
        return;

    rereadPreferences(m_data.tblPref);
    // Read in the order of the score's terms, so a missing field or a box
    // that is no number fails where the formula would first need it.
    TTable &table = m_data.tblPref;
    LoanFigures loan;
    LenderPreferences prefs;
    loan.amount = m_amount;
    readPreference(table, ScoreFactor::LoanAmount, prefs);
    loan.rate = m_rate;
    readPreference(table, ScoreFactor::InterestRate, prefs);
    loan.term = m_term;
    readPreference(table, ScoreFactor::Term, prefs);
    loan.quality = choiceIndex(cbxQuality);
    readPreference(table, ScoreFactor::CollateralQuality, prefs);
    loan.dti = number(edtDTI);
    readPreference(table, ScoreFactor::DebtToIncome, prefs);
    loan.ltv = number(edtLTV);
    readPreference(table, ScoreFactor::LoanToValue, prefs);
    loan.creditScore = number(edtCreditScore);
    readPreference(table, ScoreFactor::CreditScore, prefs);
    loan.fees = m_fees;
    readPreference(table, ScoreFactor::BrokerFees, prefs);
    loan.feeling = choiceIndex(cbxFeeling);
    readPreference(table, ScoreFactor::GutFeeling, prefs);
    loan.howBad = choiceIndex(cbxHowbad);
    readPreference(table, ScoreFactor::NeedForLoans, prefs);
    const LoanScore score = loanScore(loan, prefs);

    table.edit();
    table.fieldByName("RESULT").setAsFloat(score.score);
    table.post();

    const long double shown = static_cast<long double>(table.fieldByName("RESULT").asFloat()) * 10;
    fcLabelScore->setText(QString::fromStdString(FloatToStr(shown)));
    fcLabelLS->show();
    fcLabelScore->show();
    explain(score);
}

void TfrmShould_I::explain(const LoanScore &score)
{
    std::array<FactorLine, scoreFactorCount> lines;
    const auto terms = largestEffectFirst(score);
    for (int at = 0; at < scoreFactorCount; ++at) {
        const ScoreTerm &term = terms[at];
        QWidget *box = factorBox(term.factor);
        FactorLine &line = lines[at];
        line.name = factorName(box);
        // A choice shows what its box shows, an item or the text typed over it.
        const auto *choice = qobject_cast<const QComboBox *>(box);
        line.value = choice ? choice->currentText() : QString::fromStdString(FloatToStr(term.value));
        if (term.average)
            line.average = QString::fromStdString(FloatToStr(*term.average));
        line.weight = term.weight;
        line.term = term.term;
    }
    pnlWhy->showFactors(lines, QString::fromStdString(clampNote(score)));
}

QWidget *TfrmShould_I::factorBox(ScoreFactor factor) const
{
    const std::array<QWidget *, scoreFactorCount> inScoringOrder = {
        edtLoanAmt, edtRate, edtTerm, cbxQuality, edtDTI, edtLTV, edtCreditScore, edtFees, cbxFeeling, cbxHowbad};
    return inScoringOrder[static_cast<int>(factor)];
}

void TfrmShould_I::BitBtnPrefsClick()
{
    rereadPreferences(m_data.tblPref);
    openModal<TfrmPref>(this, messages(), m_data);
}

void TfrmShould_I::FormClose()
{
    m_data.tblPref.close();
}
