#pragma once

#include "datastore/fielddefs.h"
#include "datastore/table.h"
#include "tests/support/workdir.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

std::vector<unsigned char> readBytes(const std::string &path);
void writeBytes(const std::string &path, const std::vector<unsigned char> &bytes);
std::uint32_t leValue(const std::vector<unsigned char> &bytes, std::size_t offset, int size);

// The record bytes of slot n of a table file, from the header lengths.
std::string recordText(const std::vector<unsigned char> &bytes, std::size_t slot);

// A field of a table's documented layout; offset counts from the record's
// deleted flag at 0.
struct ExpectedField
{
    const char *name;
    char type;
    int width;
    int decimals;
    int offset;
    FieldKind kind;
};

// The documented layout of one of the program's tables, written out by hand.
struct ExpectedTable
{
    const char *name;
    const char *fileName;
    const char *definitions;
    std::uint32_t headerLength;
    std::uint32_t recordLength;
    std::vector<ExpectedField> fields;
};

extern const ExpectedTable kAmortTable;
extern const ExpectedTable kPrefTable;

// The payment numbers (N_FLD1) of the schedule rows in file order.
std::vector<int> paymentNumbers(TTable &table);
// The same through a table object of its own, as another copy of the
// program reads the file.
std::vector<int> paymentNumbersInFile(const std::string &path);

// The message of the AppError that action raises; "no error" when it raises none.
std::string appErrorText(const std::function<void()> &action);

// Adds one TEMPAMORT row: year text, due date and the five amounts.
void appendAmortRow(TTable &table, int year, int month, int day, double n1, double n2, double n3, double n4, double n5);

struct AmortRowValues
{
    int year;
    int month;
    int day;
    std::array<double, 5> amounts;
};

// Creates the schedule table afresh holding the rows, and closes it.
void writeAmortTable(TTable &table, const std::vector<AmortRowValues> &rows);

// Row n (1 for the first) of the test schedules: every field derived from n,
// so a row read back shows whether it is the one that was written. It is due
// on the 15th of month n counted from January 2024, with payment number n,
// 1234.56, n quarters, minus one and a half times n, and a balance of
// 999999999.99 - n, just below the largest the field holds.
void writeAmortRow(TTable &table, int n);
// Sets the fields of the record being added to those of row n.
void fillAmortRow(TTable &table, int n);
// Rows first to first + count - 1 in one batch.
void appendAmortRows(TTable &table, int first, int count);
// Empty when the current row is row n, else what differs.
std::string amortRowMismatch(TTable &table, int n);

// Creates the preference table afresh holding one record, and closes it:
// dated 01/15/2024, the averages of a 100000 loan at 12% over 60 months
// (debt to income 30, fee 1, loan to value 70, score 600), the weights in
// field order and the result.
void writePrefTable(TTable &table, const std::array<int, 10> &weights, double result);

// Hooks on the real files that count the writes and make the chosen one
// (1 for the first) fail with EIO, and with failSync every sync.
struct FailingWrites
{
    int writes = 0;
    int failAt = 0;
    bool failSync = false;
    FileHooks hooks();
};
