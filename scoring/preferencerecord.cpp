/*
 * Maps every scoring factor to the names of its average and weight fields in the preference
 * record, and to the LenderPreferences members they fill. The table is indexed by the factor's
 * number, so each lookup is one array index. readPreference uses the member pointers to copy the
 * current record's values into the given preferences, and it skips the average for factors that
 * have none.
 */
#include "preferencerecord.h"

#include "datastore/table.h"

using L = LenderPreferences;
using F = ScoreFactor;

// The three rows with a null average name also have a null average member, and readPreference
// tests only the name, so the two must stay null together.
constexpr std::array<PreferenceFields, scoreFactorCount> preferenceFields = {{
    {F::LoanAmount, "AVG_AMT", &L::avgAmt, "WGT_AMT", &L::wgtAmt},
    {F::InterestRate, "AVG_RATE", &L::avgRate, "WGT_RATE", &L::wgtRate},
    {F::Term, "AVG_TERM", &L::avgTerm, "WGT_TERM", &L::wgtTerm},
    {F::CollateralQuality, nullptr, nullptr, "WGT_COL", &L::wgtCol},
    {F::DebtToIncome, "AVG_DTI", &L::avgDti, "WGT_DTI", &L::wgtDti},
    {F::LoanToValue, "AVG_LTV", &L::avgLtv, "WGT_LTV", &L::wgtLtv},
    {F::CreditScore, "AVG_SCORE", &L::avgScore, "WGT_SCORE", &L::wgtScore},
    {F::BrokerFees, "AVG_FEE", &L::avgFee, "WGT_FEE", &L::wgtFee},
    {F::GutFeeling, nullptr, nullptr, "WGT_GUT", &L::wgtGut},
    {F::NeedForLoans, nullptr, nullptr, "WGT_HB", &L::wgtHb},
}};

// Fails the build if any row is out of order, because fieldsOf finds a factor's row by using the
// factor's value as the index.
static_assert(
    [] {
        for (int at = 0; at < scoreFactorCount; ++at) {
            if (preferenceFields[at].factor != static_cast<ScoreFactor>(at))
                return false;
        }
        return true;
    }(),
    "one row per factor, in scoring order");

namespace {

const PreferenceFields &fieldsOf(ScoreFactor factor)
{
    return preferenceFields[static_cast<int>(factor)];
}

}  // namespace

const char *averageField(ScoreFactor factor)
{
    return fieldsOf(factor).averageField;
}

const char *weightField(ScoreFactor factor)
{
    return fieldsOf(factor).weightField;
}

void readPreference(TTable &table, ScoreFactor factor, LenderPreferences &prefs)
{
    const PreferenceFields &fields = fieldsOf(factor);
    if (fields.averageField)
        prefs.*fields.average = table.fieldByName(fields.averageField).asFloat();
    prefs.*fields.weight = table.fieldByName(fields.weightField).asInteger();
}
