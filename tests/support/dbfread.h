#pragma once

#include <map>
#include <string>
#include <vector>

// What a script printed, its errors included, and how it ended.
struct ScriptResult
{
    int status = -1;  // the exit status; -1 when the script did not end by itself
    std::string output;
};

// Runs script with its arguments under the system Python, where Debian's
// python3-dbfread, python3-dbf and python3-openpyxl live, whatever python3
// comes first on the path.
ScriptResult runSystemPython(const std::string &script, const std::vector<std::string> &arguments);

// Field name to value as Python shows it: "100000", "12.0", "'2024'",
// "None", and dates as 2024-01-15.
using DbfreadRecord = std::map<std::string, std::string>;

// A DBF file as Debian's dbfread, a reader independent of ours, reads it.
// The output holds a HEADER line, a FIELD line per field, a RECORD line per
// live record and a DELETED line, or the reader's error.
struct DbfreadTable : ScriptResult
{
    int headerCount = -1;  // the record count the file's header gives
    int deleted = -1;
    std::vector<DbfreadRecord> records;  // the live records in file order
};
DbfreadTable readWithDbfread(const std::string &path);
