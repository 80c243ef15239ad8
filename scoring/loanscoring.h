#pragma once

#include "calcutils/loaninput.h"
#include "calcutils/loanscore.h"

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

class TTable;

// The loan scoring window without its window: the lender's preference file,
// the boxes and choices, the checks, the score stored and shown.

inline constexpr char kCannotCreatePreferences[] =
    "Unable to create ZIVORODI.DBF. Make sure program is in a writable directory.";

// Creates ZIVORODI.DBF when it is missing and seeds its record: the date,
// the shared amount, rate and term and the borrower defaults as averages,
// and a weight of 2 for every factor. False, with nothing written, when the
// file cannot be created; a seeding failure throws, the file removed again.
bool createPreferences(TTable &table, const SharedLoanTexts &shared);

// The opening's reset of the open record: RESULT 0, posted.
void resetResult(TTable &table);

// What the window says when the preference file does not open or reset.
std::string cannotOpenPreferences(const std::exception &failure);

// Brings the open record up to what the file holds now, so that averages
// and weights another running copy has saved count too; a record being
// edited keeps its changes.
void rereadPreferences(TTable &table);

enum class ScoreBox { LoanAmount, Rate, Term, CreditScore, LoanToValue, DebtToIncome, Fees };
inline constexpr std::size_t scoreBoxCount = 7;
// Box texts, indexed by ScoreBox.
using ScoreTexts = std::array<std::string, scoreBoxCount>;

// The boxes as the window opens: the shared loan values, then the borrower
// and broker defaults in the region's writing.
ScoreTexts openingScoreTexts(const SharedLoanTexts &shared);

// The captions beside each factor's box, in ScoreFactor order.
inline constexpr std::array<const char *, scoreFactorCount> kFactorCaptions{
    "Loan Amount $", "Interest Rate (%)", "Term in Months", "Collateral Quality",       "Debt to Income",
    "Loan to value", "Credit score",      "Broker Fees",    "What's your gut feeling?", "How badly do you need loans?"};

// A factor's caption without its accelerator mark and without a trailing
// question mark or unit sign: "Loan Amount $" gives "Loan Amount",
// "Interest Rate (%)" gives "Interest Rate".
std::string factorName(std::string_view caption);

// The items of the three choices; the middle one is selected on opening.
using ChoiceItems = std::array<const char *, 3>;
inline constexpr ChoiceItems kQualityItems{"Easy resale", "Needs work, but salable", "Pretty dang funky"};
inline constexpr ChoiceItems kFeelingItems{"Warm fuzzy feeling", "Could go either way", "Scares me"};
inline constexpr ChoiceItems kNeedItems{"Long line of anxious lenders", "Could take it or leave it",
                                        "Funds are short right now"};

// The selected item of each choice: 0 to 2, or -1 for none.
struct ScoreChoices
{
    int quality = 1;
    int feeling = 1;
    int howBad = 1;
};

// The four figures a calculation keeps.
struct ScoreValues
{
    double amount = 0;
    double rate = 0;
    double term = 0;
    double fees = 0;
};

// The calculation's reading: empty boxes refilled (the fees with no fee,
// not the opening's), then amount, rate, term and fees read. Throws the
// ConvertError of the first that is no number.
void readScoreBoxes(ScoreTexts &texts, const SharedLoanTexts &shared, ScoreValues &values);

using ScoreRefusal = BoxRefusal<ScoreBox>;

// The five checks, in order, every one run; refuse is told of each that
// fails as it fails. True when all pass. The last reads the credit score box
// and throws its ConvertError, after the refusals before it.
bool checkScoreValues(const ScoreValues &values, const ScoreTexts &texts,
                      const std::function<void(const ScoreRefusal &)> &refuse);

// The loan against the open record, each factor's average and weight read
// in the order of the terms and the DTI, LTV and credit score boxes where
// the score first needs them. Throws the table's errors and ConvertError.
LoanScore scoreAgainstPreferences(TTable &table, const ScoreValues &values, const ScoreTexts &texts,
                                  const ScoreChoices &choices);

// The caption before the shown score.
inline constexpr char kLoanScoreCaption[] = "Loan score = ";

// Stores the score in RESULT, one decimal, and returns it as shown: read
// back, ten times larger, "57". Throws "Numeric out of range." for a score
// too wide for the field, the record left in edit state.
std::string storeScore(TTable &table, const LoanScore &score);

// What the explanation shows for a term's effect on the shown score:
// "+10.0", or "not counted" at a weight of 0.
std::string effectText(int weight, double term);
inline constexpr char kEffectsBaseline[] = "Effects add to 50, the score of an average loan.";
