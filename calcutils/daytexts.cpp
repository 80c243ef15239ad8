/*
 * Writes a day count as its decimal digits followed by " days".
 */
#include "daytexts.h"

std::string DaysText(int days)
{
    return std::to_string(days) + " days";
}
