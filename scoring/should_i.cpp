/*
 * Builds the "Should we make this loan?" dialog at fixed positions: seven number boxes, three
 * editable choice boxes, a result slider bound to the RESULT field of the preference source, and a
 * ScoreExplanation panel. FormCreate fills the boxes from the shared loan values, creates the
 * preference table if needed, opens it, and resets the stored result. Calculate reads and checks
 * the boxes, scores them against the preference record, stores and shows the score, and lists each
 * factor's effect. Preferences rereads the record and opens TfrmPref modally. Closing the dialog
 * closes the table.
 */
#include "should_i.h"

#include "loanscoring.h"
#include "pref.h"
#include "scoreexplanation.h"
#include "scoringstyle.h"

#include "calcutils/errors.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The index of the item the box shows, or -1 once the user has typed a
// text that is none of the items.
int choiceIndex(const QComboBox *box)
{
    // findText matches exactly and case-sensitively by default, so typing an item's exact text
    // counts as choosing that item.
    return box->findText(box->currentText());
}

// Row labels run from x 4 and are 168 wide, right-aligned, so they end 4 pixels before the boxes
// at x 176. Each row is 21 high.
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

QString captionOf(ScoreFactor factor)
{
    // kFactorCaptions is indexed by the factor's number, so its captions must follow ScoreFactor
    // order.
    return QString::fromLatin1(kFactorCaptions[static_cast<std::size_t>(factor)]);
}

QStringList itemsOf(const ChoiceItems &items)
{
    // Each choice list has exactly three items, taken as indices 0 to 2.
    return {QString::fromLatin1(items[0]), QString::fromLatin1(items[1]), QString::fromLatin1(items[2])};
}

QLineEdit *addEdit(QWidget *form, const QString &name, const QString &label, const QString &hint, int y,
                   bool percent = false)
{
    auto *box = new QLineEdit(form);
    box->setObjectName(name);
    box->setToolTip(hint);
    box->setGeometry(kBoxLeft, y, 100, kRowHeight);
    // The label is the box's buddy, so a mnemonic in its caption moves focus to the box.
    addRowLabel(form, label, y)->setBuddy(box);
    if (percent)
        (new QLabel(QStringLiteral("%"), form))->setGeometry(kBoxLeft + 104, y, 14, kRowHeight);
    return box;
}

QComboBox *addChoice(QWidget *form, const QString &name, const QString &label, const QStringList &items, int y)
{
    auto *box = new QComboBox(form);
    box->setObjectName(name);
    // Any text may be typed. NoInsert keeps typed text out of the list, and with no completer it
    // is not completed into an item; choiceIndex then gives -1 for it.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->addItems(items);
    // Each choice box starts on the middle of its three items.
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
    // FormCreate runs only after buildControls, because it fills the controls that buildControls
    // creates.
    guarded([this] { FormCreate(); });
}

void TfrmShould_I::buildControls()
{
    setFont(scoringWindowFont());

    auto *title = new QLabel(QStringLiteral("Should we make this loan?"), this);
    title->setGeometry(0, 6, 473, 34);
    title->setAlignment(Qt::AlignCenter);
    styleAsBanner(title);

    fcLabelLS = new QLabel(QString::fromLatin1(kLoanScoreCaption), this);
    fcLabelLS->setObjectName(QStringLiteral("fcLabelLS"));
    fcLabelLS->setGeometry(20, 42, 215, 34);
    fcLabelLS->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    styleAsBanner(fcLabelLS);
    // The score caption and its value stay hidden until a calculation succeeds; CalcBtnClick shows
    // both.
    fcLabelLS->hide();

    fcLabelScore = new QLabel(this);
    fcLabelScore->setObjectName(QStringLiteral("fcLabelScore"));
    fcLabelScore->setGeometry(237, 42, 180, 34);
    fcLabelScore->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    styleAsBanner(fcLabelScore);
    fcLabelScore->hide();

    addHeading(this, QStringLiteral("Loan Info"), 84);
    edtLoanAmt = addEdit(this, QStringLiteral("edtLoanAmt"), captionOf(ScoreFactor::LoanAmount),
                         QStringLiteral("Enter loan amount"), 108);
    edtRate = addEdit(this, QStringLiteral("edtRate"), captionOf(ScoreFactor::InterestRate),
                      QStringLiteral("Enter interest rate as a percentage"), 134);
    edtTerm = addEdit(this, QStringLiteral("edtTerm"), captionOf(ScoreFactor::Term), QStringLiteral("Loan term"), 160);
    cbxQuality = addChoice(this, QStringLiteral("cbxQuality"), captionOf(ScoreFactor::CollateralQuality),
                           itemsOf(kQualityItems), 186);

    addHeading(this, QStringLiteral("Borrower Info"), 222);
    edtCreditScore = addEdit(this, QStringLiteral("edtCreditScore"), captionOf(ScoreFactor::CreditScore),
                             QStringLiteral("Enter Borrower's credit score  450-850"), 246);
    edtLTV = addEdit(this, QStringLiteral("edtLTV"), captionOf(ScoreFactor::LoanToValue),
                     QStringLiteral("Enter LTV as a percentage"), 272, true);
    edtDTI = addEdit(this, QStringLiteral("edtDTI"), captionOf(ScoreFactor::DebtToIncome),
                     QStringLiteral("Enter as a percentage"), 298, true);

    addHeading(this, QStringLiteral("Broker Info"), 334);
    edtFees = addEdit(this, QStringLiteral("edtFees"), captionOf(ScoreFactor::BrokerFees),
                      QStringLiteral("Enter Total Fees to Broker"), 358, true);
    cbxFeeling =
        addChoice(this, QStringLiteral("cbxFeeling"), captionOf(ScoreFactor::GutFeeling), itemsOf(kFeelingItems), 384);
    cbxHowbad =
        addChoice(this, QStringLiteral("cbxHowbad"), captionOf(ScoreFactor::NeedForLoans), itemsOf(kNeedItems), 410);

    CalcBtn = new QPushButton(checkMarkGlyph(), QStringLiteral("C&alculate"), this);
    CalcBtn->setObjectName(QStringLiteral("CalcBtn"));
    CalcBtn->setToolTip(QStringLiteral("Compare this loan to your preferences"));
    CalcBtn->setGeometry(16, 446, 112, 30);
    // With autoDefault off, neither button becomes the default merely by taking focus.
    CalcBtn->setAutoDefault(false);
    connect(CalcBtn, &QPushButton::clicked, this, [this] {
        // The panel is cleared before the calculation, so a refused or failed calculation leaves
        // "Press Calculate" instead of the previous result.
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
    // The slider moves in whole steps from 0 to 10, with a tick at each step.
    fcTrackBarResults->setRange(0, 10);
    fcTrackBarResults->setSingleStep(1);
    fcTrackBarResults->setPageStep(1);
    fcTrackBarResults->setTickInterval(1);
    fcTrackBarResults->setTickPosition(QSlider::TicksRight);
    fcTrackBarResults->setGeometry(362, 84, 40, 348);

    // The three legends mark the slider's top, middle and bottom. The slider spans y 84 to 432.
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
    // The guard restores the cursor on every way out of FormCreate, including an exception.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

    edtLoanAmt->setText(m_shared.LastLoanAmt);
    edtRate->setText(m_shared.LastRate);
    edtTerm->setText(m_shared.LastTerm);
    fcTrackBarResults->setValue(0);

    TTable &table = m_data.tblPref;
    // A failed creation only shows a message. Opening is still tried below, and a failure there is
    // reported on its own.
    if (!createPreferences(table, m_shared.loanTexts()))
        messages().showMessage(QString::fromLatin1(kCannotCreatePreferences));

    try {
        table.open();
        // Only the four borrower and broker boxes take opening texts here; the first three were
        // set from the shared values above.
        const ScoreTexts opening = openingScoreTexts(m_shared.loanTexts());
        for (ScoreBox box : {ScoreBox::CreditScore, ScoreBox::LoanToValue, ScoreBox::DebtToIncome, ScoreBox::Fees})
            boxOf(box)->setText(QString::fromStdString(opening[static_cast<std::size_t>(box)]));
        cbxQuality->setCurrentIndex(1);
        cbxFeeling->setCurrentIndex(1);
        cbxHowbad->setCurrentIndex(1);
        // Runs only once the table has opened; any failure in this block goes to the catch
        // instead.
        resetResult(table);
    } catch (const std::exception &failure) {
        messages().showMessage(QString::fromStdString(cannotOpenPreferences(failure)));
    }
}

std::array<QLineEdit *, scoreBoxCount> TfrmShould_I::boxes() const
{
    // The order must match ScoreBox numbering, because boxOf indexes this array by it.
    return {edtLoanAmt, edtRate, edtTerm, edtCreditScore, edtLTV, edtDTI, edtFees};
}

QLineEdit *TfrmShould_I::boxOf(ScoreBox box) const
{
    return boxes()[static_cast<std::size_t>(box)];
}

void TfrmShould_I::CalcBtnClick()
{
    // A box that is no number escapes as the conversion error, before any
    // check.
    ScoreTexts texts = textsOf(boxes());
    // The texts are shown back on both paths, so whatever readScoreBoxes left in them reaches the
    // boxes even when the conversion error is rethrown.
    try {
        readScoreBoxes(texts, m_shared.loanTexts(), m_values);
    } catch (const ConvertError &) {
        showTexts(boxes(), texts);
        throw;
    }
    showTexts(boxes(), texts);
    // Each refusal shows its message and moves focus to the box it names. A false result stops
    // before scoring, so the panel stays on "Press Calculate".
    const bool passed = checkScoreValues(m_values, texts, [this](const ScoreRefusal &refusal) {
        messages().showMessage(QString::fromLatin1(refusal.message));
        boxOf(refusal.box)->setFocus();
    });
    if (!passed)
        return;

    // A choice whose typed text matches no item is passed as index -1.
    const LoanScore score = scoreAgainstPreferences(
        m_data.tblPref, m_values, texts, {choiceIndex(cbxQuality), choiceIndex(cbxFeeling), choiceIndex(cbxHowbad)});
    // The text storeScore returns is what the score label shows.
    fcLabelScore->setText(QString::fromStdString(storeScore(m_data.tblPref, score)));
    fcLabelLS->show();
    fcLabelScore->show();
    explain(score);
}

void TfrmShould_I::explain(const LoanScore &score)
{
    std::array<FactorLine, scoreFactorCount> lines;
    // Lines follow largestEffectFirst's order, not scoring order, so each box is found again
    // through its factor.
    const auto terms = largestEffectFirst(score);
    for (int at = 0; at < scoreFactorCount; ++at) {
        const ScoreTerm &term = terms[at];
        QWidget *box = factorBox(term.factor);
        FactorLine &line = lines[at];
        line.name = QString::fromStdString(factorName(kFactorCaptions[static_cast<std::size_t>(term.factor)]));
        // A choice shows what its box shows, an item or the text typed over it.
        const auto *choice = qobject_cast<const QComboBox *>(box);
        // A number box shows the value the calculation used, as FloatToStr writes it, not the text
        // typed in the box.
        line.value = choice ? choice->currentText() : QString::fromStdString(FloatToStr(term.value));
        // Only factors with an average get one; the choices leave it empty.
        if (term.average)
            line.average = QString::fromStdString(FloatToStr(*term.average));
        line.weight = term.weight;
        line.term = term.term;
    }
    pnlWhy->showFactors(lines, QString::fromStdString(clampNote(score)));
}

QWidget *TfrmShould_I::factorBox(ScoreFactor factor) const
{
    // This is ScoreFactor order: DTI before LTV before credit score. It differs from the order in
    // boxes(), and indexing by factor needs exactly this order.
    const std::array<QWidget *, scoreFactorCount> inScoringOrder = {
        edtLoanAmt, edtRate, edtTerm, cbxQuality, edtDTI, edtLTV, edtCreditScore, edtFees, cbxFeeling, cbxHowbad};
    return inScoringOrder[static_cast<int>(factor)];
}

void TfrmShould_I::BitBtnPrefsClick()
{
    // The record is reread before the modal opens, so TfrmPref edits the current values.
    rereadPreferences(m_data.tblPref);
    openModal<TfrmPref>(this, messages(), m_data);
}

void TfrmShould_I::FormClose()
{
    // Closes the table that FormCreate opened.
    m_data.tblPref.close();
}
