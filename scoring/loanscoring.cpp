/*
 * Scoring logic kept apart from its window: creating and seeding the lender's preference table,
 * refilling and checking the box texts, scoring a loan against the stored averages and weights,
 * and storing the result. Seeding opens and closes the table itself. resetResult,
 * rereadPreferences, scoreAgainstPreferences and storeScore work on whatever record the table is
 * on. Box texts live in a ScoreTexts array indexed by ScoreBox, and textOf and numberIn reach a
 * box by that index.
 */
#include "loanscoring.h"

#include "preferencerecord.h"

#include "calcutils/dates.h"
#include "calcutils/loaninput.h"
#include "calcutils/numbertext.h"
#include "calcutils/patternformat.h"
#include "datastore/dbffile.h"
#include "datastore/fielddefs.h"
#include "datastore/table.h"

#include <cstdio>

namespace {

const char *const kCannotOpen = "Cannot Open ZIVORODI.DBF. Make sure no one else us using the program.";
// Borrower defaults that the calculation also refills empty boxes with.
const char *const kCreditScore = "600";
const char *const kLoanToValue = "70";

// Returns a reference so that the refill step can rewrite the box text in place.
std::string &textOf(ScoreTexts &texts, ScoreBox box)
{
    return texts[static_cast<std::size_t>(box)];
}

// StrToFloat throws on text that is not a number, so callers fail at the first box that needs to
// be a number and is not one.
double numberIn(const ScoreTexts &texts, ScoreBox box)
{
    return StrToFloat(texts[static_cast<std::size_t>(box)]);
}

// On a freshly created, empty table, edit starts a new record. Amount, rate and term come from the
// shared texts, and any one of them can throw. The borrower defaults are fixed: DTI 30, fees 1,
// LTV 70, credit score 600. Every weight is 2, the same middle value the weight bars start at.
void seed(TTable &table, const SharedLoanTexts &shared)
{
    table.open();
    table.edit();
    table.fieldByName("LAST_UPD").setAsString(DateToStr(Today()));
    const auto seedAverage = [&table](ScoreFactor factor, double value) {
        table.fieldByName(averageField(factor)).setAsFloat(value);
    };
    seedAverage(ScoreFactor::LoanAmount, StrToFloat(shared.loanAmt));
    seedAverage(ScoreFactor::InterestRate, StrToFloat(shared.rate));
    seedAverage(ScoreFactor::DebtToIncome, 30);
    seedAverage(ScoreFactor::BrokerFees, 1);
    seedAverage(ScoreFactor::LoanToValue, 70);
    seedAverage(ScoreFactor::CreditScore, 600);
    seedAverage(ScoreFactor::Term, StrToFloat(shared.term));
    for (const PreferenceFields &fields : preferenceFields)
        table.fieldByName(fields.weightField).setAsFloat(2);
    table.post();
    table.close();
}

}  // namespace

bool createPreferences(TTable &table, const SharedLoanTexts &shared)
{
    // An existing file is never touched or reseeded, even a damaged one; opening it later reports
    // the damage.
    if (table.exists())
        return true;
    try {
        // A creation failure leaves nothing behind to remove, so it returns false instead of
        // throwing.
        table.createTable(kPrefFieldDefinitions);
    } catch (const std::exception &) {
        return false;
    }
    try {
        // Any seeding failure is cleaned up and then rethrown unchanged.
        seed(table, shared);
    } catch (...) {
        // Closing drops the half-written record; removing the still empty
        // file lets the next opening seed it afresh.
        table.close();
        std::remove(table.fileName().c_str());
        throw;
    }
    return true;
}

void resetResult(TTable &table)
{
    table.edit();
    table.fieldByName("RESULT").setAsFloat(0);
    table.post();
}

// Only a DamagedTable gets the detailed text and the hint to rename the file. Every other failure
// is treated as another user holding the file.
std::string cannotOpenPreferences(const std::exception &failure)
{
    // Not another user but the file itself: say what is wrong with it and
    // how to start again.
    if (dynamic_cast<const DamagedTable *>(&failure))
        return std::string(kCannotOpen) + "\n\n" + failure.what()
               + "\n\nRename or remove ZIVORODI.DBF to start again with new preferences.";
    return kCannotOpen;
}

void rereadPreferences(TTable &table)
{
    // A record being edited was read again when its lock was taken, and the
    // lock has kept every other copy from writing it since.
    if (table.state() == TableState::Browse)
        table.first();
}

ScoreTexts openingScoreTexts(const SharedLoanTexts &shared)
{
    // The order follows ScoreBox: amount, rate, term, credit score, LTV, DTI "30", and fees
    // "1.000". The fees differ from the refill value of "0.00" used when a calculation runs.
    return {shared.loanAmt, shared.rate, shared.term, kCreditScore, kLoanToValue, "30", regionalNumberText("1.000")};
}

std::string factorName(std::string_view caption)
{
    // Example: "&What's your gut feeling? " drops the '&', trims to "...feeling?", and loses the
    // "?" to give "What's your gut feeling". Trimming first keeps trailing spaces from hiding a
    // sign. Only one sign is removed, because of the break.
    std::string name;
    for (char c : caption) {
        if (c != '&')
            name += c;
    }
    const auto trimEnd = [&name] {
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
    };
    trimEnd();
    for (std::string_view sign : {"($)", "(%)", "?", "$", "%"}) {
        if (name.size() >= sign.size() && name.compare(name.size() - sign.size(), sign.size(), sign) == 0) {
            name.erase(name.size() - sign.size());
            break;
        }
    }
    trimEnd();
    return name;
}

void readScoreBoxes(ScoreTexts &texts, const SharedLoanTexts &shared, ScoreValues &values)
{
    // The first list names each box with its refill text, and only the Term entry sets
    // alsoZeroOrInfiniteNumber. The second list names the four boxes read into values. Credit
    // score and LTV are refilled but not read here, and the DTI box is in neither list.
    refillAndRead({{textOf(texts, ScoreBox::LoanAmount), shared.loanAmt},
                   {textOf(texts, ScoreBox::Rate), shared.rate},
                   {.text = textOf(texts, ScoreBox::Term), .with = shared.term, .alsoZeroOrInfiniteNumber = true},
                   {textOf(texts, ScoreBox::CreditScore), kCreditScore},
                   {textOf(texts, ScoreBox::LoanToValue), kLoanToValue},
                   {textOf(texts, ScoreBox::Fees), regionalNumberText("0.00")}},
                  {{textOf(texts, ScoreBox::LoanAmount), values.amount},
                   {textOf(texts, ScoreBox::Rate), values.rate},
                   {textOf(texts, ScoreBox::Term), values.term},
                   {textOf(texts, ScoreBox::Fees), values.fees}});
}

bool checkScoreValues(const ScoreValues &values, const ScoreTexts &texts,
                      const std::function<void(const ScoreRefusal &)> &refuse)
{
    bool passed = true;
    // A failed check reports its refusal and the checks go on, so every failing box is reported,
    // not only the first.
    const auto check = [&](bool ok, ScoreBox box, const char *message) {
        if (ok)
            return;
        refuse({message, box});
        passed = false;
    };
    // Amount must lie strictly between 0 and 1e12, term in (0, 999], rate in (0, 99], and fees in
    // [0, 99]. The credit score gets only an upper bound.
    check(values.amount > 0 && values.amount < 1000000000000.0, ScoreBox::LoanAmount, "Incorrect Amount");
    check(values.term > 0 && values.term <= 999, ScoreBox::Term, "Incorrect term");
    check(values.rate > 0 && values.rate <= 99, ScoreBox::Rate, "Interest rate cannot be equal or less than 0");
    check(values.fees >= 0 && values.fees <= 99, ScoreBox::Fees, "Incorrect fees");
    // The credit score box is converted here, so a ConvertError comes after any refusals already
    // reported.
    check(numberIn(texts, ScoreBox::CreditScore) <= 999, ScoreBox::CreditScore, "Incorrect Credit Score");
    return passed;
}

LoanScore scoreAgainstPreferences(TTable &table, const ScoreValues &values, const ScoreTexts &texts,
                                  const ScoreChoices &choices)
{
    // The record is reread first, so weights another copy has posted count in this score.
    rereadPreferences(table);
    LoanFigures loan;
    LenderPreferences prefs;
    // Each figure, then its factor's average and weight, in the order of the
    // score's terms, so a missing field or a box that is no number fails
    // where the formula would first need it.
    const auto take = [&](ScoreFactor factor, auto &figure, auto value) {
        figure = value;
        readPreference(table, factor, prefs);
    };
    take(ScoreFactor::LoanAmount, loan.amount, values.amount);
    take(ScoreFactor::InterestRate, loan.rate, values.rate);
    take(ScoreFactor::Term, loan.term, values.term);
    take(ScoreFactor::CollateralQuality, loan.quality, choices.quality);
    take(ScoreFactor::DebtToIncome, loan.dti, numberIn(texts, ScoreBox::DebtToIncome));
    take(ScoreFactor::LoanToValue, loan.ltv, numberIn(texts, ScoreBox::LoanToValue));
    take(ScoreFactor::CreditScore, loan.creditScore, numberIn(texts, ScoreBox::CreditScore));
    take(ScoreFactor::BrokerFees, loan.fees, values.fees);
    take(ScoreFactor::GutFeeling, loan.feeling, choices.feeling);
    take(ScoreFactor::NeedForLoans, loan.howBad, choices.howBad);
    return loanScore(loan, prefs);
}

std::string storeScore(TTable &table, const LoanScore &score)
{
    // edit locks the record. If post throws, the record stays in edit state and RESULT is not read
    // back.
    table.edit();
    table.fieldByName("RESULT").setAsFloat(score.score);
    table.post();
    // Reading RESULT back shows the rounded stored value, not the raw score. For example, a stored
    // 5.7 is returned as "57".
    return FloatToStr(static_cast<long double>(table.fieldByName("RESULT").asFloat()) * 10);
}

std::string effectText(int weight, double term)
{
    // A weight of 0 shows "not counted" whatever the term's value.
    return weight == 0 ? "not counted" : shownEffect(term);
}
