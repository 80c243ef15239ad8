#pragma once

#include "calcutils/errors.h"
#include "datastore/dbfformat.h"
#include "datastore/filehooks.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A file that is not a table this layer can read. The message names the file
// and what is wrong with it: "<file>: not a valid table (<what is wrong>)".
class DamagedTable : public AppError
{
public:
    using AppError::AppError;
};

// One DBF file held open for shared reading and writing, and the lock ranges
// through which running copies of the program keep out of each other's way.
// Errors are AppError with a message that names the file.
class DbfFile
{
public:
    // Replaces the file with an empty table of the layout. Fails while
    // another copy holds the file open.
    static void create(const std::string &fileName, const FileHooks &hooks, const dbf::Layout &layout);

    // Opens an existing file and checks its header: DamagedTable when this
    // layer cannot read it. Fails while another copy re-creates the file.
    DbfFile(std::string fileName, FileHooks hooks);
    // Closing the file releases every lock it holds.
    ~DbfFile();
    DbfFile(const DbfFile &) = delete;
    DbfFile &operator=(const DbfFile &) = delete;

    const dbf::Layout &layout() const;
    std::string blankRecord() const;

    // The slots of the records not marked deleted, in file order, up to the
    // record count as the header says it now: other copies may have added
    // records since the open.
    std::vector<std::uint32_t> liveSlots() const;
    // count records from the slot on, back to back.
    std::string readRecords(std::uint32_t firstSlot, std::uint32_t count) const;

    // Keeps other copies from locking the record until unlocked or closed;
    // "Record locked by another user." when another copy holds it.
    void lockRecord(std::uint32_t slot);
    void unlockRecord(std::uint32_t slot);

    // Writes the record over the slot and today into the header.
    void rewriteRecord(std::uint32_t slot, std::string_view record);
    // Adds the record after the last one, moves the end mark and raises the
    // count, and returns its slot. When a write fails the count stays and
    // the record is cut off again. Waits at most a second for another copy's
    // append: "Record locked by another user." after that.
    std::uint32_t appendRecord(std::string_view record);
    // The same for whole records back to back in one string, which the file
    // takes for its end mark; the records are on the disk before the count
    // names them. Returns the slot of the first.
    std::uint32_t appendRecords(std::string records);

private:
    [[noreturn]] void fail(const char *pattern, int error) const;
    [[noreturn]] void damaged(const std::string &reason) const;
    void readOrFail(void *buffer, std::size_t size, std::uint64_t offset) const;
    void writeOrFail(const void *buffer, std::size_t size, std::uint64_t offset) const;
    std::uint64_t slotOffset(std::uint32_t slot) const;
    std::uint32_t currentRecordCount() const;
    void lockForAppend();
    std::uint32_t append(std::string &bytes, bool durable);
    void writeHeaderUpdate(std::uint32_t records) const;

    std::string m_fileName;
    FileHooks m_hooks;
    int m_handle = -1;
    dbf::Layout m_layout;
    // A record count that the file was seen to hold, or that this open wrote
    // itself. The file never becomes shorter than a count while a copy has
    // it open, so a header naming this count needs no look at the size.
    mutable std::uint32_t m_checkedCount = 0;
};
