/*
 * Places TData's two tables in the given directory and sets the program-wide short date format;
 * TDataSource only holds a reference to its table.
 */
#include "data.h"

#include <filesystem>

TDataSource::TDataSource(TTable &table)
    : m_table(table)
{
}

TTable &TDataSource::table() const
{
    return m_table;
}

namespace {

std::string tablePath(const std::string &directory, const char *fileName)
{
    return (std::filesystem::path(directory) / fileName).string();
}

}  // namespace

TData::TData(const std::string &directory)
    : tblAmort(tablePath(directory, "TEMPAMORT.DBF"))
    , tblPref(tablePath(directory, "ZIVORODI.DBF"))
{
    setShortDateFormat("MM/dd/yyyy", '/');
}
