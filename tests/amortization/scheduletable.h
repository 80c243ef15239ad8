#pragma once

#include "amortization/reportlayout.h"
#include "amortization/scheduleterms.h"
#include "tests/support/workdir.h"

#include "datastore/data.h"

#include <string>
#include <vector>

// The loan as the schedule window hands it over, with the defaults.
struct Loan
{
    std::string amount = "100000.00";
    std::string rate = "12.000";
    int term = 60;
    std::string payment = "0.00";
    int months = 60;
    int year = 2024;
    int month = 1;
    int day = 15;
};

// A schedule written through the real table layer in a temporary working
// directory and read back.
class ScheduleTable
{
public:
    // Creates TEMPAMORT.DBF and generates the loan's schedule into it;
    // errors of the generation pass to the caller.
    void generate(const Loan &loan);
    // The same for terms with payment options.
    void generate(const ScheduleTerms &terms);
    std::vector<ScheduleRow> rows();

    TemporaryWorkDir dir;
    TData data;
};

// Rows of a level schedule of 100.00 a month whose first is due on the 15th
// of the given month of 2024, without the table.
std::vector<ScheduleRow> syntheticRows(int count, int startMonth);
