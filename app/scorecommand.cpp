/*
 * Runs the scoring window's Calculate from the command line. The three choice options become item
 * indexes, and the seven number boxes start from the opening texts built from the shared last
 * values, with any matching option replacing a box. The preferences table must be created, opened
 * and have its result reset before any box is read. The boxes are then read, checked and scored
 * against that table, and the score is stored. The text storeScore returns is printed, followed by
 * each factor's line.
 */
#include "scorecommand.h"

#include "commands.h"

#include "calcutils/errors.h"
#include "calcutils/patternformat.h"
#include "datastore/data.h"
#include "scoring/loanscoring.h"
#include "ui/sharedvalues.h"

#include <QTextStream>

namespace {

// --quality, --feeling and --need: 1, 2 or 3 for the first, middle or last
// item; the middle one when left out.
int choiceOption(const CommandCall &call, const QString &option)
{
    // A missing option defaults to "2", which maps to index 1, the middle item.
    const QString given = call.options.value(option, QStringLiteral("2"));
    // Only the exact texts "1", "2" and "3" match, so "01" or " 2" reach the throw. For example,
    // "3" returns index 2.
    for (int item = 1; item <= 3; ++item) {
        if (given == QString::number(item))
            return item - 1;
    }
    throw BadInput(QStringLiteral("--%1 takes 1, 2 or 3, not '%2'").arg(option, given));
}

// The quality, feeling and need factors hold an item index as their value, so they print that
// item's text. Every other factor prints its number through FloatToStr.
QString valueText(const ScoreTerm &term)
{
    // int() truncates the stored value, so a value of 2.0 picks the third item of the list.
    const auto itemOf = [&term](const ChoiceItems &items) { return QString::fromLatin1(items[int(term.value)]); };
    switch (term.factor) {
    case ScoreFactor::CollateralQuality:
        return itemOf(kQualityItems);
    case ScoreFactor::GutFeeling:
        return itemOf(kFeelingItems);
    case ScoreFactor::NeedForLoans:
        return itemOf(kNeedItems);
    default:
        return QString::fromStdString(FloatToStr(term.value));
    }
}

// Each factor, largest effect first, as the window's explanation lists it.
void printTerms(QTextStream &out, const LoanScore &score)
{
    for (const ScoreTerm &term : largestEffectFirst(score)) {
        out << "  " << QString::fromStdString(factorName(kFactorCaptions[static_cast<std::size_t>(term.factor)]))
            << ": " << valueText(term);
        if (term.average)
            out << " (average " << QString::fromStdString(FloatToStr(*term.average)) << ", weight " << term.weight
                << ')';
        else
            out << " (weight " << term.weight << ')';
        out << ": " << QString::fromStdString(effectText(term.weight, term.term)) << '\n';
    }
    // An empty note means no score was clamped, and then no line is printed for it.
    const std::string clamped = clampNote(score);
    if (!clamped.empty())
        out << QString::fromStdString(clamped) << '\n';
    out << kEffectsBaseline << '\n';
}

}  // namespace

void scoreCommand(CommandCall &call)
{
    call.takesNoArguments();
    const SharedLoanValues last;
    const SharedLoanTexts shared = last.loanTexts();
    const ScoreChoices choices{choiceOption(call, QStringLiteral("quality")),
                               choiceOption(call, QStringLiteral("feeling")),
                               choiceOption(call, QStringLiteral("need"))};
    ScoreTexts texts = openingScoreTexts(shared);
    // The option names follow the box order of ScoreTexts, so texts[at] and options[at] name the
    // same box.
    const std::array<const char *, scoreBoxCount> options = {"amount", "rate", "term", "credit-score",
                                                             "ltv",    "dti",  "fees"};
    for (std::size_t at = 0; at < scoreBoxCount; ++at)
        texts[at] = call.text(QString::fromLatin1(options[at]), QString::fromStdString(texts[at]));

    TTable &table = call.data.tblPref;
    // The table must exist before it is opened. A failed creation stops the command before any box
    // is read.
    if (!createPreferences(table, shared))
        throw AppError(kCannotCreatePreferences);
    try {
        table.open();
        resetResult(table);
    } catch (const std::exception &failure) {
        throw AppError(cannotOpenPreferences(failure));
    }

    // A box that is no number stops the window with the conversion error,
    // after the refusals shown before it.
    QStringList refusals;
    // The score is declared outside the try so that it is still available after the conversion
    // handler.
    LoanScore score;
    try {
        ScoreValues values;
        readScoreBoxes(texts, shared, values);
        // The callback collects every refusal while the check runs, so they are all reported
        // together, one per line.
        const bool passed = checkScoreValues(values, texts, [&refusals](const ScoreRefusal &refusal) {
            refusals << QString::fromLatin1(refusal.message);
        });
        if (!passed)
            throw BadInput(refusals.join(QLatin1Char('\n')));
        score = scoreAgainstPreferences(table, values, texts, choices);
    } catch (const ConvertError &error) {
        throw BadInput((refusals << QString::fromStdString(errorReportText(error.what()))).join(QLatin1Char('\n')));
    }
    // What is printed is the text storeScore returns, not the raw LoanScore.
    const std::string shown = storeScore(table, score);
    call.out << kLoanScoreCaption << QString::fromStdString(shown) << '\n';
    printTerms(call.out, score);
}
