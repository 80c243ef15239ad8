/*
 * Helpers for the datastore tests. They read and write raw files, read little-endian header values
 * and cut out record slots using the lengths in the header. They give the hand-written layouts of
 * the schedule and preference tables and write and check schedule and preference rows. Row n of
 * the test schedule is derived from n alone, so amortRowMismatch can tell whether the row read
 * back is the one written. FailingWrites wraps the POSIX file hooks to make a chosen write, or
 * every sync, fail with EIO.
 */
#include "testsupport.h"

#include "calcutils/errors.h"

#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

std::vector<unsigned char> readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, because the stream's iterator starts at
    // end.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string &path, const std::vector<unsigned char> &bytes)
{
    // trunc makes the file exactly these bytes; errors are not reported.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t leValue(const std::vector<unsigned char> &bytes, std::size_t offset, int size)
{
    std::uint32_t value = 0;
    // Reads from the highest byte down, shifting each byte in. For example, bytes 0x01, 0x02 give
    // 0x0201 = 513. size must be at most 4, and at() throws when the range passes the end of the
    // file.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes.at(offset + static_cast<std::size_t>(i));
    return value;
}

std::string recordText(const std::vector<unsigned char> &bytes, std::size_t slot)
{
    const std::size_t headerLength = leValue(bytes, 8, 2);
    const std::size_t recordLength = leValue(bytes, 10, 2);
    const std::size_t begin = headerLength + slot * recordLength;
    // An incomplete final slot, such as 40 trailing bytes of a 73-byte record, gives empty text.
    if (begin + recordLength > bytes.size())
        return {};
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(begin),
                       bytes.begin() + static_cast<std::ptrdiff_t>(begin + recordLength));
}

// 32 header bytes, 32 a field, and the terminator.
const ExpectedTable kAmortTable = {"schedule_table",
                                   "TEMPAMORT.DBF",
                                   kAmortFieldDefinitions,
                                   32 + 7 * 32 + 1,
                                   73,
                                   {{"C_FLD1", 'C', 4, 0, 1, FieldKind::Text},
                                    {"D_FLD1", 'D', 8, 0, 5, FieldKind::Date},
                                    {"N_FLD1", 'N', 12, 2, 13, FieldKind::Float},
                                    {"N_FLD2", 'N', 12, 2, 25, FieldKind::Float},
                                    {"N_FLD3", 'N', 12, 2, 37, FieldKind::Float},
                                    {"N_FLD4", 'N', 12, 2, 49, FieldKind::Float},
                                    {"N_FLD5", 'N', 12, 2, 61, FieldKind::Float}}};

// Each offset is the previous offset plus the previous width, starting at 1 after the deleted
// flag. The record length is 1 plus all the widths: 59 + 4 = 63 here, and 1 + 4 + 8 + 5 × 12 = 73
// for the schedule. The header length is 32 + 19 × 32 + 1 = 641.
const ExpectedTable kPrefTable = {"preference_table",
                                  "ZIVORODI.DBF",
                                  kPrefFieldDefinitions,
                                  32 + 19 * 32 + 1,
                                  63,
                                  {{"LAST_UPD", 'C', 10, 0, 1, FieldKind::Text},
                                   {"AVG_AMT", 'N', 14, 0, 11, FieldKind::Float},
                                   {"AVG_DTI", 'N', 3, 0, 25, FieldKind::SmallInt},
                                   {"AVG_FEE", 'N', 5, 2, 28, FieldKind::Float},
                                   {"AVG_LTV", 'N', 3, 0, 33, FieldKind::SmallInt},
                                   {"AVG_RATE", 'N', 7, 3, 36, FieldKind::Float},
                                   {"AVG_SCORE", 'N', 3, 0, 43, FieldKind::SmallInt},
                                   {"AVG_TERM", 'N', 3, 0, 46, FieldKind::SmallInt},
                                   {"WGT_AMT", 'N', 1, 0, 49, FieldKind::SmallInt},
                                   {"WGT_COL", 'N', 1, 0, 50, FieldKind::SmallInt},
                                   {"WGT_DTI", 'N', 1, 0, 51, FieldKind::SmallInt},
                                   {"WGT_FEE", 'N', 1, 0, 52, FieldKind::SmallInt},
                                   {"WGT_GUT", 'N', 1, 0, 53, FieldKind::SmallInt},
                                   {"WGT_HB", 'N', 1, 0, 54, FieldKind::SmallInt},
                                   {"WGT_LTV", 'N', 1, 0, 55, FieldKind::SmallInt},
                                   {"WGT_RATE", 'N', 1, 0, 56, FieldKind::SmallInt},
                                   {"WGT_SCORE", 'N', 1, 0, 57, FieldKind::SmallInt},
                                   {"WGT_TERM", 'N', 1, 0, 58, FieldKind::SmallInt},
                                   {"RESULT", 'N', 4, 1, 59, FieldKind::Float}}};

std::vector<int> paymentNumbers(TTable &table)
{
    std::vector<int> numbers;
    // Starts from first(), so the table may be at any position; it is left at eof.
    for (table.first(); !table.eof(); table.next())
        numbers.push_back(table.fieldByName("N_FLD1").asInteger());
    return numbers;
}

std::vector<int> paymentNumbersInFile(const std::string &path)
{
    // A separate TTable on the same path, local to this call.
    TTable reader(path);
    reader.open();
    return paymentNumbers(reader);
}

std::string appErrorText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const AppError &e) {
        return e.what();
    }
    return "no error";
}

void appendAmortRow(TTable &table, int year, int month, int day, double n1, double n2, double n3, double n4, double n5)
{
    // insert, fill all seven fields, then post, so each call adds and writes exactly one record.
    table.insert();
    table.fieldByName("C_FLD1").setAsString(std::to_string(year));
    table.fieldByName("D_FLD1").setAsDate(EncodeDate(year, month, day));
    table.fieldByName("N_FLD1").setAsFloat(n1);
    table.fieldByName("N_FLD2").setAsFloat(n2);
    table.fieldByName("N_FLD3").setAsFloat(n3);
    table.fieldByName("N_FLD4").setAsFloat(n4);
    table.fieldByName("N_FLD5").setAsFloat(n5);
    table.post();
}

void writeAmortTable(TTable &table, const std::vector<AmortRowValues> &rows)
{
    // Recreates the file, so any rows already in it are lost.
    table.createTable(kAmortFieldDefinitions);
    table.open();
    for (const AmortRowValues &row : rows) {
        const auto &n = row.amounts;
        appendAmortRow(table, row.year, row.month, row.day, n[0], n[1], n[2], n[3], n[4]);
    }
    table.close();
}

namespace {

struct AmortRow
{
    std::string year;
    TDateTime due;
    double amounts[5];
};

AmortRow amortRow(int n)
{
    // Every 12 rows move the year on by one. For example, n = 13 is month 1 of year 2025, and n =
    // 12 is month 12 of 2024.
    const int year = 2024 + (n - 1) / 12;
    return {std::to_string(year),
            EncodeDate(year, (n - 1) % 12 + 1, 15),
            {static_cast<double>(n), 1234.56, n * 0.25, -n * 1.5, 999999999.99 - n}};
}

// In the same order as AmortRow::amounts.
const char *const kAmounts[] = {"N_FLD1", "N_FLD2", "N_FLD3", "N_FLD4", "N_FLD5"};

}  // namespace

void writeAmortRow(TTable &table, int n)
{
    table.insert();
    // Fills the record opened by insert; post then writes it.
    fillAmortRow(table, n);
    table.post();
}

void fillAmortRow(TTable &table, int n)
{
    const AmortRow row = amortRow(n);
    table.fieldByName("C_FLD1").setAsString(row.year);
    table.fieldByName("D_FLD1").setAsDate(row.due);
    for (int i = 0; i < 5; ++i)
        table.fieldByName(kAmounts[i]).setAsFloat(row.amounts[i]);
}

void appendAmortRows(TTable &table, int first, int count)
{
    // The index i runs from 0, so the batch holds rows first to first + count - 1.
    table.appendRecords(static_cast<std::size_t>(count),
                        [&](std::size_t i) { fillAmortRow(table, first + static_cast<int>(i)); });
}

std::string amortRowMismatch(TTable &table, int n)
{
    const AmortRow row = amortRow(n);
    std::ostringstream problems;
    if (table.fieldByName("C_FLD1").asString() != row.year)
        problems << "C_FLD1 " << table.fieldByName("C_FLD1").asString() << "; ";
    if (table.fieldByName("D_FLD1").asDate() != row.due)
        problems << "D_FLD1 " << table.fieldByName("D_FLD1").asDate() << "; ";
    for (int i = 0; i < 5; ++i) {
        // Stored with two decimals: the written values come back exactly
        // as the nearest double of their two-decimal text.
        const double stored = table.fieldByName(kAmounts[i]).asFloat();
        // 0.001 is well below half a cent, so a wrong two-decimal value is caught while the binary
        // difference of a right one passes.
        if (std::abs(stored - row.amounts[i]) > 0.001)
            problems << kAmounts[i] << ' ' << stored << "; ";
    }
    return problems.str();
}

void writePrefTable(TTable &table, const std::array<int, 10> &weights, double result)
{
    table.createTable(kPrefFieldDefinitions);
    table.open();
    // On the freshly created, empty table, edit starts an insert, so the post adds the single
    // record.
    table.edit();
    table.fieldByName("LAST_UPD").setAsString("01/15/2024");
    table.fieldByName("AVG_AMT").setAsFloat(100000);
    table.fieldByName("AVG_DTI").setAsFloat(30);
    table.fieldByName("AVG_FEE").setAsFloat(1);
    table.fieldByName("AVG_LTV").setAsFloat(70);
    table.fieldByName("AVG_RATE").setAsFloat(12);
    table.fieldByName("AVG_SCORE").setAsFloat(600);
    table.fieldByName("AVG_TERM").setAsFloat(60);
    // The weights go to these fields in this order, matching the field order of the table.
    const char *names[] = {"WGT_AMT", "WGT_COL", "WGT_DTI",  "WGT_FEE",   "WGT_GUT",
                           "WGT_HB",  "WGT_LTV", "WGT_RATE", "WGT_SCORE", "WGT_TERM"};
    for (std::size_t i = 0; i < weights.size(); ++i)
        table.fieldByName(names[i]).setAsFloat(weights[i]);
    table.fieldByName("RESULT").setAsFloat(result);
    table.post();
    table.close();
}

FileHooks FailingWrites::hooks()
{
    // Starts from the real POSIX hooks and replaces only write and sync.
    FileHooks hooks = posixFileHooks();
    // The original write is copied into the lambda, so the replacement still reaches the real
    // file.
    auto write = hooks.write;
    // Captures this, so the FailingWrites object must outlive every table that uses these hooks.
    hooks.write = [this, write](int handle, const void *buffer, std::size_t size, std::uint64_t offset) -> long long {
        // The count rises on every call, including the failing one. With failAt at 0 no write ever
        // fails, because the count is at least 1 once incremented.
        if (++writes == failAt) {
            errno = EIO;
            return -1;
        }
        return write(handle, buffer, size, offset);
    };
    auto sync = hooks.sync;
    hooks.sync = [this, sync](int handle) {
        // While failSync is set, every sync fails, not just one.
        if (failSync) {
            errno = EIO;
            return false;
        }
        return sync(handle);
    };
    return hooks;
}
