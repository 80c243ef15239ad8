/*
 * Runs a Python script with the system interpreter and parses its line-based report of a DBF
 * table. runSystemPython captures the combined output and exit status. readWithDbfread copies them
 * into the table, then reads HEADER, FIELD, RECORD and DELETED lines. FIELD lines must come before
 * RECORD lines, since records are split by the field names seen so far.
 */
#include "dbfread.h"

#include <cstdio>
#include <sstream>
#include <sys/wait.h>

namespace {

// The number after "name=" in a report line; -1 without one.
int countIn(const std::string &line, const std::string &name)
{
    const std::size_t at = line.find(name + "=");
    // std::stoi stops at the first non-digit, so text after the number is ignored.
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + name.size() + 1));
}

// The values of a RECORD line in field order: each runs up to the blank
// before the next field's name, so a text holding blanks stays whole.
DbfreadRecord recordOf(const std::string &values, const std::vector<std::string> &fields)
{
    DbfreadRecord record;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string key = fields[i] + "=";
        // A value not starting with the expected field name ends the record there, leaving later
        // fields absent.
        if (values.compare(pos, key.size(), key) != 0)
            break;
        pos += key.size();
        std::size_t end = std::string::npos;
        if (i + 1 < fields.size())
            end = values.find(" " + fields[i + 1] + "=", pos);
        if (end == std::string::npos)
            end = values.size();
        record[fields[i]] = values.substr(pos, end - pos);
        pos = end + 1;
    }
    return record;
}

}  // namespace

ScriptResult runSystemPython(const std::string &script, const std::vector<std::string> &arguments)
{
    std::string command = "/usr/bin/python3 '" + script + "'";
    for (const std::string &argument : arguments)
        command += " '" + argument + "'";
    // Standard error joins the output, so a failing script's messages are kept.
    command += " 2>&1";
    ScriptResult result;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    // A script killed by a signal yields -1 instead of an exit code.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

DbfreadTable readWithDbfread(const std::string &path)
{
    DbfreadTable table;
    static_cast<ScriptResult &>(table) = runSystemPython(DBFREAD_SCRIPT, {path});
    // On failure the output stays for diagnosis, but nothing is parsed.
    if (table.status != 0)
        return table;
    std::vector<std::string> fields;
    std::istringstream lines(table.output);
    for (std::string line; std::getline(lines, line);) {
        // A FIELD name runs from after the prefix to the next blank, or to the line's end without
        // one.
        if (line.starts_with("HEADER "))
            table.headerCount = countIn(line, "records");
        else if (line.starts_with("FIELD "))
            fields.push_back(line.substr(6, line.find(' ', 6) - 6));
        else if (line.starts_with("RECORD "))
            table.records.push_back(recordOf(line.substr(7), fields));
        else if (line.starts_with("DELETED "))
            table.deleted = std::stoi(line.substr(8));
    }
    return table;
}
