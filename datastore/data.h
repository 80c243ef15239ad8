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
// program-wide short date format. Tables live in the working directory.
class TData
{
public:
    TData();
    TTable tblAmort{"TEMPAMORT.DBF"};
    TTable tblPref{"ZIVORODI.DBF"};
    TDataSource srcPref{tblPref};
};
