#pragma once

#include "calcutils/errors.h"
#include "datastore/dbfformat.h"
#include "datastore/filehooks.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A file that is not a table this layer can read; the message names the file
// and what is wrong with it.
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
    std::string readRecord(std::uint32_t slot) const;

    // Keeps other copies from locking the record until unlocked or closed;
    // "Record locked by another user." when another copy holds it.
    void lockRecord(std::uint32_t slot);
    void unlockRecord(std::uint32_t slot);

    // Writes the record over the slot and today into the header.
    void rewriteRecord(std::uint32_t slot, std::string_view record);
    // Adds the record after the last one, moves the end mark and raises the
    // count, and returns its slot. When a write fails the count stays and
    // the record is cut off again.
    std::uint32_t appendRecord(std::string_view record);

private:
    [[noreturn]] void fail(const char *pattern, int error) const;
    [[noreturn]] void damaged(const std::string &reason) const;
    void readOrFail(void *buffer, std::size_t size, std::uint64_t offset) const;
    void writeOrFail(const void *buffer, std::size_t size, std::uint64_t offset) const;
    std::uint64_t slotOffset(std::uint32_t slot) const;
    std::uint32_t currentRecordCount() const;
    void lockForAppend();
    void writeHeaderUpdate(std::uint32_t records) const;

    std::string m_fileName;
    FileHooks m_hooks;
    int m_handle = -1;
    dbf::Layout m_layout;
};
