#pragma once

#include <string>

// What the days-between-dates calculator says, wherever it is asked.
inline constexpr char kCaption365[] = "365 Day Calendar:";
inline constexpr char kCaption360[] = "360 Day Calendar:";
inline constexpr char kEndBeforeStart[] = "ERROR - Start Date is greater than End Date - Please fix";

// A day count as the calculator shows it: "30 days", the same suffix for one.
std::string DaysText(int days);
