#pragma once

#include "calcutils/loanscore.h"

#include <array>

class TTable;

// Where a factor's average and weight live in the preference record of
// ZIVORODI.DBF, and which members of LenderPreferences they fill.
struct PreferenceFields
{
    ScoreFactor factor;
    const char *averageField;  // nullptr for the three choices
    double LenderPreferences::*average;
    const char *weightField;
    int LenderPreferences::*weight;
};

// One row per factor, in ScoreFactor order.
extern const std::array<PreferenceFields, scoreFactorCount> preferenceFields;

const char *averageField(ScoreFactor factor);
const char *weightField(ScoreFactor factor);

// Reads one factor's average (a float) and weight (a whole number) from the
// current record into prefs; a blank field reads as 0. Throws the table's
// error for a missing field or a field that holds no number.
void readPreference(TTable &table, ScoreFactor factor, LenderPreferences &prefs);
