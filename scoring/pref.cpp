/*
 * Preference settings dialog: an average box and a weight bar for each scored factor, laid out in
 * fixed rows and bound to the preference table through m_data.srcPref. The constructor builds the
 * controls, then runs FormCreate, which sets display formats and loads each bar from the open
 * record. FormClose edits that record, writes every bar's position back as its factor's weight,
 * and posts. weightBars pairs each factor with its bar and is used for both loading and saving, so
 * both cover the same ten factors.
 */
#include "pref.h"

#include "preferencerecord.h"
#include "scoringstyle.h"

#include "datastore/data.h"
#include "ui/dbcontrols.h"
#include "ui/messages.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <utility>

namespace {

// A row's top is 52 + 30 × row: row 9 sits at 322, clear of the Continue button at 360.
constexpr int kFirstRow = 52;
constexpr int kRowStep = 30;
constexpr int kBoxLeft = 180;
constexpr int kBarLeft = 290;

int rowTop(int row)
{
    return kFirstRow + row * kRowStep;
}

// The row's label names its first control. A weight bar beside an average
// box has no label of its own; a screen reader names it as the row's weight.
void addRowLabel(QWidget *form, const QString &text, int row, QWidget *buddy, QSlider *weightBar = nullptr)
{
    // Labels are right-aligned and end at x 174, just left of the boxes at kBoxLeft 180.
    auto *label = new QLabel(text, form);
    label->setGeometry(4, rowTop(row), 170, 21);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The buddy receives focus through the label, so a weight-only row focuses its bar.
    label->setBuddy(buddy);
    if (weightBar)
        weightBar->setAccessibleName(text + QStringLiteral(" weight"));
}

TDBEdit *addBox(QWidget *form, Messages &messages, TDataSource &source, const QString &name, const char *field, int row,
                int width = 70)
{
    // The box edits the named field through the shared data source, not through a copy of the
    // value.
    auto *box = new TDBEdit(messages, source, field, form);
    box->setObjectName(name);
    box->setGeometry(kBoxLeft, rowTop(row), width, 21);
    return box;
}

QSlider *addBar(QWidget *form, QStyle *style, const QString &name, int row)
{
    auto *bar = new QSlider(Qt::Horizontal, form);
    bar->setStyle(style);
    bar->setObjectName(name);
    // Weights run 0 to 4 in single steps. Each bar starts at 2 and keeps that until FormCreate
    // loads a saved weight.
    bar->setRange(0, 4);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setTickInterval(1);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setValue(2);
    // The bar is 4 pixels higher and 30 tall, so it sits centred on the 21-pixel row.
    bar->setGeometry(kBarLeft, rowTop(row) - 4, 136, 30);
    return bar;
}

}  // namespace

TfrmPref::TfrmPref(Messages &messages, TData &data, QWidget *parent)
    : ToolDialog(messages, QStringLiteral("Preference Settings"), QSize(434, 403), parent)
    , m_data(data)
{
    // The controls must exist before FormCreate sets bar values. Focus then starts in the loan
    // amount box.
    buildControls();
    guarded([this] { FormCreate(); });
    DBEditAMT->setFocus();
}

void TfrmPref::buildControls()
{
    setFont(scoringWindowFont());
    TDataSource &source = m_data.srcPref;
    QStyle *barStyle = weightBarStyle(this);

    auto *heading = new QLabel(QStringLiteral("Score Weighting"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setGeometry(kBarLeft, 8, 136, 16);
    heading->setAlignment(Qt::AlignCenter);
    auto *scale = new QLabel(QStringLiteral("(0 low to 4 high)"), this);
    scale->setGeometry(kBarLeft, 24, 136, 16);
    scale->setAlignment(Qt::AlignCenter);

    // A row of an average box, its weight bar and the label naming both; or
    // of a weight bar alone, for the choices the scoring window offers.
    const auto averageRow = [&](TDBEdit *&box, const char *boxName, QSlider *&bar, const char *barName,
                                const char *caption, ScoreFactor factor, int row, int width = 70) {
        // The box binds to the factor's average field, and the label names both the box and its
        // bar.
        box = addBox(this, messages(), source, QString::fromLatin1(boxName), averageField(factor), row, width);
        bar = addBar(this, barStyle, QString::fromLatin1(barName), row);
        addRowLabel(this, QString::fromLatin1(caption), row, box, bar);
    };
    const auto weightRow = [&](QSlider *&bar, const char *barName, const char *caption, int row) {
        bar = addBar(this, barStyle, QString::fromLatin1(barName), row);
        addRowLabel(this, QString::fromLatin1(caption), row, bar);
    };
    // Rows 0 to 9 run top to bottom. Rows 2, 8 and 9 are choice factors, so they get a weight bar
    // only.
    averageRow(DBEditAMT, "DBEditAMT", tbAMT, "tbAMT", "Loan Amount", ScoreFactor::LoanAmount, 0, 100);
    averageRow(DBEditRATE, "DBEditRATE", tbRate, "tbRate", "Interest rate %", ScoreFactor::InterestRate, 1);
    weightRow(tbCOL, "tbCOL", "Collateral Quality", 2);
    averageRow(DBEditTERM, "DBEditTERM", tbTerm, "tbTerm", "Term (months)", ScoreFactor::Term, 3);
    averageRow(SCORE, "SCORE", tbSCORE, "tbSCORE", "Credit Score", ScoreFactor::CreditScore, 4);
    averageRow(LTV, "LTV", tbLTV, "tbLTV", "Loan To Value", ScoreFactor::LoanToValue, 5);
    averageRow(DTI, "DTI", tbDTI, "tbDTI", "Debt to Income", ScoreFactor::DebtToIncome, 6);
    averageRow(DBEditFEE, "DBEditFEE", tbFee, "tbFee", "Loan fees %", ScoreFactor::BrokerFees, 7);
    weightRow(tbGUT, "tbGUT", "Gut Feeling", 8);
    weightRow(tbHB, "tbHB", "How badly do you need loans", 9);

    Button1 = new QPushButton(QStringLiteral("Continue"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Not auto-default, so focusing it does not make it the dialog's default button for Enter.
    Button1->setAutoDefault(false);
    // Centred horizontally: (434 − 90) / 2 gives x 172.
    Button1->setGeometry((434 - 90) / 2, 360, 90, 28);
    // Escape presses it: QDialog's Escape rejects, which closes and saves too.
    connect(Button1, &QPushButton::clicked, this, &TfrmPref::accept);
}

void TfrmPref::FormCreate()
{
    TTable &table = m_data.tblPref;
    // Rate and fees show three decimals and term none. findField skips a missing field instead of
    // throwing.
    for (const auto &[factor, pattern] : {std::pair{ScoreFactor::InterestRate, "##0.000"},
                                          {ScoreFactor::BrokerFees, "##0.000"},
                                          {ScoreFactor::Term, "##0"}}) {
        if (TField *field = table.findField(averageField(factor)))
            field->setDisplayFormat(pattern);
    }
    // Without the open record the bars keep their middle position.
    if (!table.active())
        return;
    // fieldByName throws if a weight field is missing, so one absent weight stops the remaining
    // bars from loading.
    for (const auto &[factor, bar] : weightBars())
        bar->setValue(table.fieldByName(weightField(factor)).asInteger());
}

std::array<std::pair<ScoreFactor, QSlider *>, scoreFactorCount> TfrmPref::weightBars() const
{
    using F = ScoreFactor;
    // The pairs are not in ScoreFactor order; only the pairing matters, and all ten factors appear
    // once.
    return {{{F::LoanAmount, tbAMT},
             {F::CollateralQuality, tbCOL},
             {F::BrokerFees, tbFee},
             {F::DebtToIncome, tbDTI},
             {F::GutFeeling, tbGUT},
             {F::NeedForLoans, tbHB},
             {F::LoanToValue, tbLTV},
             {F::InterestRate, tbRate},
             {F::CreditScore, tbSCORE},
             {F::Term, tbTerm}}};
}

void TfrmPref::FormClose()
{
    TTable &table = m_data.tblPref;
    try {
        // Bar positions are whole numbers from 0 to 4, stored through setAsFloat. Only a
        // std::exception is caught here.
        table.edit();
        for (const auto &[factor, bar] : weightBars())
            table.fieldByName(weightField(factor)).setAsFloat(bar->value());
        table.post();
    } catch (const std::exception &) {
        // Every way of closing saves; a failed save is told but keeps no one in.
        messages().showMessage(QStringLiteral("Could not post defaults"));
    }
}
