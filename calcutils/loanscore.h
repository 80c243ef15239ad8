#pragma once

#include <array>
#include <optional>
#include <string>

// A proposed loan as the scoring window reads it. A choice is the index of
// the selected item: 0 raises the score, 1 leaves it, 2 lowers it, and -1
// (nothing selected) raises it twice as much as 0.
struct LoanFigures
{
    double amount = 0;
    double rate = 0;
    double term = 0;
    int quality = 1;
    double dti = 0;
    double ltv = 0;
    double creditScore = 0;
    double fees = 0;
    int feeling = 1;
    int howBad = 1;
};

// The lender's averages and weights from the preference record.
struct LenderPreferences
{
    double avgAmt = 0;
    double avgRate = 0;
    double avgTerm = 0;
    double avgDti = 0;
    double avgLtv = 0;
    double avgScore = 0;
    double avgFee = 0;
    int wgtAmt = 0;
    int wgtRate = 0;
    int wgtTerm = 0;
    int wgtCol = 0;
    int wgtDti = 0;
    int wgtLtv = 0;
    int wgtScore = 0;
    int wgtFee = 0;
    int wgtGut = 0;
    int wgtHb = 0;
};

// The ten factors, in the order the score adds them up.
enum class ScoreFactor {
    LoanAmount,
    InterestRate,
    Term,
    CollateralQuality,
    DebtToIncome,
    LoanToValue,
    CreditScore,
    BrokerFees,
    GutFeeling,
    NeedForLoans,
};
inline constexpr int scoreFactorCount = 10;

// What one factor added to the score.
struct ScoreTerm
{
    ScoreFactor factor = ScoreFactor::LoanAmount;
    double value = 0;               // the loan's figure, or the choice's index
    std::optional<double> average;  // none for the three choices
    int weight = 0;
    double term = 0;  // signed: positive raises the score
};

struct LoanScore
{
    std::array<ScoreTerm, scoreFactorCount> terms;  // in ScoreFactor order
    double unclamped = 0;                           // 5 plus the terms
    double score = 0;                               // unclamped held within 0 to 100
};

// 5 plus the ten weighted differences from the averages, held within 0 to
// 100; an average loan scores 5. The terms are added in their order into a
// running sum rounded to double after each one. Arithmetic faults raise
// AppError.
LoanScore loanScore(const LoanFigures &loan, const LenderPreferences &prefs);

// The terms, largest effect first whichever its sign; among equal effects
// counted factors come before those of weight 0, otherwise in scoring order.
std::array<ScoreTerm, scoreFactorCount> largestEffectFirst(const LoanScore &score);

// A term on the scale of the shown score (ten times), signed, with one to
// four decimals as its value needs: "+10.0", "-9.996", "+0.4165"; an effect
// that rounds to nothing is "0.0".
std::string shownEffect(double term);

// "Clamped from -1010.0 to 0" on the shown scale when the clamp moved the
// score; empty otherwise.
std::string clampNote(const LoanScore &score);
