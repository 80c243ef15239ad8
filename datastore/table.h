#pragma once

#include "datastore/dbffile.h"
#include "datastore/field.h"
#include "datastore/filehooks.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TableState { Inactive, Browse, Edit, Insert };

// One DBF table file. Errors are AppError with the user's message; opening a
// file this layer cannot read raises DamagedTable.
class TTable
{
public:
    explicit TTable(std::string fileName);
    TTable(std::string fileName, FileHooks hooks);
    ~TTable();
    TTable(const TTable &) = delete;
    TTable &operator=(const TTable &) = delete;

    const std::string &fileName() const;
    // Creates the file afresh, empty, from field-definition text; the table
    // stays closed. Fails while another copy holds the file open.
    void createTable(std::string_view fieldDefinitions);
    bool exists() const;

    void open();   // shared read/write, on the first record
    void close();  // drops an unposted insert or edit
    bool active() const;
    TableState state() const;

    void insert();
    void edit();  // locks the record; on an empty table starts a new one
    // Flushes bound edits, writes, unlocks. A new record waits at most a
    // second while another copy adds records: "Record locked by another
    // user." after that, still in insert state.
    void post();
    void cancel();

    // Adds count records after the last one at once, far faster than one
    // post each: fill(i), for i from 0, sets the fields of a blank record as
    // a caller sets them after insert. The records reach the disk, synced,
    // before the record count names them. When fill fails at record i,
    // records 0 to i-1 are added before its error goes on; a write that
    // fails adds none and its error goes on instead. Then browses on the
    // last record added. fill must set fields only; observers hear of the
    // batch once, at its end; a pending insert or edit is posted first.
    void appendRecords(std::size_t count, const std::function<void(std::size_t)> &fill);

    // Navigation over live (not deleted) records in file order.
    int recordCount() const;
    void first();
    void next();
    bool eof() const;

    // The fields of the current opening. Opening a file with a field the
    // table had before brings back the same object.
    TField &fieldByName(std::string_view name);  // "Field '%s' not found"
    TField *findField(std::string_view name);
    const std::vector<TField *> &fields() const;

    // Called after every change of the current record or its values, and
    // before a post to let bound editors write their pending text.
    int addRecordObserver(std::function<void()> observer);
    int addPendingWriter(std::function<void()> writer);
    void removeObserver(int id);

private:
    friend class TField;
    struct Impl;

    std::string_view recordBytes() const;
    void writeRecordBytes(const TField &field, std::string_view text);
    void notifyRecordChanged();
    void takeFields();
    void addBatch(std::string &records, const std::string &previousRecord);

    std::unique_ptr<Impl> d;
};
