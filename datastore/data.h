#pragma once

#include "datastore/table.h"

// Connects bound controls to a table's current record.
class TDataSource
{
public:
    explicit TDataSource(TTable &table);
    TTable &table() const;

private:
    TTable &m_table;
};

// The program's data module: the two tables, the data source and the
// program-wide short date format. The tables live in directory, or in the
// working directory when it is empty.
class TData
{
public:
    explicit TData(const std::string &directory = {});
    TTable tblAmort;
    TTable tblPref;
    TDataSource srcPref{tblPref};
};
