#include "dbffile.h"

#include "calcutils/dates.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// Lock ranges far beyond any real file end, so that locking never blocks a
// plain read of the data and a record's range never meets the markers.
constexpr std::uint64_t kRecordLockBase = 0x7FFE00000000ULL;
constexpr std::uint64_t kInUseLock = 0x7FFFFFFF0000ULL;
constexpr std::uint64_t kAppendLock = kInUseLock + 1;

// Another copy holds the append lock only for the writes of one post or one
// batch; a copy that holds it longer is stuck, and the window must not wait
// for it.
constexpr auto kAppendLockPatience = std::chrono::seconds(1);
constexpr auto kAppendLockPause = std::chrono::milliseconds(5);

[[noreturn]] void failOn(const std::string &fileName, const FileHooks &hooks, const char *pattern, int error)
{
    throw AppError(formatMessage(pattern, fileName, hooks.errorText(error)));
}

void writeAll(const std::string &fileName, const FileHooks &hooks, int handle, const void *buffer, std::size_t size,
              std::uint64_t offset)
{
    const auto *p = static_cast<const unsigned char *>(buffer);
    while (size > 0) {
        const long long n = hooks.write(handle, p, size, offset);
        if (n <= 0)
            failOn(fileName, hooks, "Cannot write table '%s': %s", n < 0 ? errno : EIO);
        p += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
}

void encodeToday(unsigned char out[3])
{
    const DateParts today = DecodeDate(Today());
    dbf::encodeUpdateDate(today.year, today.month, today.day, out);
}

}  // namespace

void DbfFile::create(const std::string &fileName, const FileHooks &hooks, const dbf::Layout &layout)
{
    const int h = hooks.open(fileName, FileHooks::Mode::CreateOrExisting);
    if (h < 0)
        failOn(fileName, hooks, "Cannot create table '%s': %s", errno);
    try {
        // Replacing the file under another copy that has it open would go
        // unnoticed on this system; the in-use lock makes it fail instead.
        if (!hooks.lock(h, FileHooks::Lock::Exclusive, kInUseLock, 1)) {
            if (errno != EAGAIN)
                failOn(fileName, hooks, "Cannot create table '%s': %s", errno);
            throw AppError(formatMessage("Cannot create table '%s': the file is in use by another user", fileName));
        }
        if (!hooks.truncate(h, 0))
            failOn(fileName, hooks, "Cannot create table '%s': %s", errno);
        const DateParts today = DecodeDate(Today());
        std::vector<unsigned char> bytes = dbf::encodeHeader(layout, 0, today.year, today.month, today.day);
        bytes.push_back(dbf::kEndMark);
        writeAll(fileName, hooks, h, bytes.data(), bytes.size(), 0);
    } catch (...) {
        hooks.close(h);
        throw;
    }
    hooks.close(h);
}

DbfFile::DbfFile(std::string fileName, FileHooks hooks)
    : m_fileName(std::move(fileName))
    , m_hooks(std::move(hooks))
{
    const int h = m_hooks.open(m_fileName, FileHooks::Mode::Existing);
    if (h < 0)
        fail("Cannot open table '%s': %s", errno);
    m_handle = h;
    try {
        if (!m_hooks.lock(h, FileHooks::Lock::Shared, kInUseLock, 1)) {
            if (errno != EAGAIN)
                fail("Cannot open table '%s': %s", errno);
            throw AppError(formatMessage("Cannot open table '%s': another user is re-creating it", m_fileName));
        }
        const long long size = m_hooks.size(h);
        if (size < 0)
            fail("Cannot open table '%s': %s", errno);
        const auto fileSize = static_cast<std::uint64_t>(size);
        if (fileSize < dbf::kHeaderSize + 1)
            damaged("file too short for a table header");
        std::vector<unsigned char> header(dbf::kHeaderSize);
        readOrFail(header.data(), header.size(), 0);
        const std::uint32_t headerLength = dbf::storedHeaderLength(header.data());
        if (headerLength > fileSize)
            damaged("header longer than the file");
        if (headerLength < dbf::kHeaderSize + 1)
            damaged("wrong header length");
        header.resize(headerLength);
        readOrFail(header.data() + dbf::kHeaderSize, headerLength - dbf::kHeaderSize, dbf::kHeaderSize);

        const std::string problem = dbf::checkHeader(header.data(), header.size(), fileSize, m_layout, m_checkedCount);
        if (!problem.empty())
            damaged(problem);
    } catch (...) {
        m_hooks.close(h);
        throw;
    }
}

DbfFile::~DbfFile()
{
    m_hooks.close(m_handle);
}

const dbf::Layout &DbfFile::layout() const
{
    return m_layout;
}

std::string DbfFile::blankRecord() const
{
    return std::string(m_layout.recordLength, ' ');
}

std::vector<std::uint32_t> DbfFile::liveSlots() const
{
    const std::uint32_t records = currentRecordCount();
    std::vector<std::uint32_t> slots;
    constexpr std::uint32_t kChunk = 256;
    for (std::uint32_t slot = 0; slot < records; slot += kChunk) {
        const std::uint32_t n = std::min(kChunk, records - slot);
        const std::string chunk = readRecords(slot, n);
        for (std::uint32_t i = 0; i < n; ++i) {
            if (chunk[static_cast<std::size_t>(i) * m_layout.recordLength] != '*')
                slots.push_back(slot + i);
        }
    }
    return slots;
}

std::string DbfFile::readRecords(std::uint32_t firstSlot, std::uint32_t count) const
{
    std::string bytes(static_cast<std::size_t>(count) * m_layout.recordLength, ' ');
    readOrFail(bytes.data(), bytes.size(), slotOffset(firstSlot));
    return bytes;
}

void DbfFile::lockRecord(std::uint32_t slot)
{
    if (!m_hooks.lock(m_handle, FileHooks::Lock::Exclusive, kRecordLockBase + slot, 1)) {
        if (errno != EAGAIN)
            fail("Cannot lock a record of table '%s': %s", errno);
        throw AppError("Record locked by another user.");
    }
}

void DbfFile::unlockRecord(std::uint32_t slot)
{
    m_hooks.lock(m_handle, FileHooks::Lock::Unlock, kRecordLockBase + slot, 1);
}

void DbfFile::rewriteRecord(std::uint32_t slot, std::string_view record)
{
    writeAll(m_fileName, m_hooks, m_handle, record.data(), record.size(), slotOffset(slot));
    unsigned char date[3];
    encodeToday(date);
    writeAll(m_fileName, m_hooks, m_handle, date, sizeof date, 1);
}

std::uint32_t DbfFile::appendRecord(std::string_view record)
{
    std::string bytes;
    bytes.reserve(record.size() + 1);
    bytes.append(record);
    return append(bytes, false);
}

std::uint32_t DbfFile::appendRecords(std::string records)
{
    return append(records, true);
}

// The records go first and the count last, so a copy that stops in between
// leaves the file as it was, only longer. A durable append also keeps
// readers that go by the end mark from ever meeting a torn record, which a
// copy killed in the middle of a long write would leave: it puts the end
// mark after the last counted record (a killed copy may have left records
// of its own there), writes the records but their first byte, then that
// byte over the end mark. The sync then comes before the count, so that a
// machine crash cannot leave the count naming records that never reached
// the disk.
std::uint32_t DbfFile::append(std::string &bytes, bool durable)
{
    const auto added = static_cast<std::uint32_t>(bytes.size() / m_layout.recordLength);
    bytes.push_back(static_cast<char>(dbf::kEndMark));
    lockForAppend();
    try {
        const std::uint32_t slot = currentRecordCount();
        if (added > 0xFFFFFFFF - slot)
            throw AppError(formatMessage("Table '%s' is full", m_fileName));
        const std::uint64_t offset = slotOffset(slot);
        try {
            if (durable) {
                writeAll(m_fileName, m_hooks, m_handle, &dbf::kEndMark, 1, offset);
                writeAll(m_fileName, m_hooks, m_handle, bytes.data() + 1, bytes.size() - 1, offset + 1);
                writeAll(m_fileName, m_hooks, m_handle, bytes.data(), 1, offset);
                if (!m_hooks.sync(m_handle))
                    fail("Cannot write table '%s': %s", errno);
            } else {
                writeAll(m_fileName, m_hooks, m_handle, bytes.data(), bytes.size(), offset);
            }
            writeHeaderUpdate(slot + added);
        } catch (...) {
            // Readers that go by the end mark instead of the count would
            // take a partly written record for a real one.
            m_hooks.write(m_handle, &dbf::kEndMark, 1, offset);
            m_hooks.truncate(m_handle, offset + 1);
            throw;
        }
        m_checkedCount = slot + added;
        m_hooks.lock(m_handle, FileHooks::Lock::Unlock, kAppendLock, 1);
        return slot;
    } catch (...) {
        m_hooks.lock(m_handle, FileHooks::Lock::Unlock, kAppendLock, 1);
        throw;
    }
}

void DbfFile::fail(const char *pattern, int error) const
{
    failOn(m_fileName, m_hooks, pattern, error);
}

void DbfFile::damaged(const std::string &reason) const
{
    throw DamagedTable(formatMessage("%s: not a valid table (%s)", m_fileName, reason));
}

void DbfFile::readOrFail(void *buffer, std::size_t size, std::uint64_t offset) const
{
    auto *p = static_cast<unsigned char *>(buffer);
    while (size > 0) {
        const long long n = m_hooks.read(m_handle, p, size, offset);
        if (n == 0)
            damaged("file ends early");
        if (n < 0)
            fail("Cannot read table '%s': %s", errno);
        p += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
}

std::uint64_t DbfFile::slotOffset(std::uint32_t slot) const
{
    return m_layout.headerLength + static_cast<std::uint64_t>(slot) * m_layout.recordLength;
}

std::uint32_t DbfFile::currentRecordCount() const
{
    unsigned char head[dbf::kRecordCountOffset + 4];
    readOrFail(head, sizeof head, 0);
    const std::uint32_t records = dbf::storedRecordCount(head);
    if (records == m_checkedCount)
        return records;
    const long long size = m_hooks.size(m_handle);
    if (size < 0)
        fail("Cannot read table '%s': %s", errno);
    const std::uint64_t available = static_cast<std::uint64_t>(size) - m_layout.headerLength;
    if (static_cast<std::uint64_t>(records) * m_layout.recordLength > available)
        damaged("file shorter than its record count says");
    m_checkedCount = records;
    return records;
}

void DbfFile::lockForAppend()
{
    const auto deadline = std::chrono::steady_clock::now() + kAppendLockPatience;
    while (!m_hooks.lock(m_handle, FileHooks::Lock::Exclusive, kAppendLock, 1)) {
        if (errno != EAGAIN)
            fail("Cannot lock table '%s': %s", errno);
        if (std::chrono::steady_clock::now() >= deadline)
            throw AppError("Record locked by another user.");
        std::this_thread::sleep_for(kAppendLockPause);
    }
}

void DbfFile::writeHeaderUpdate(std::uint32_t records) const
{
    unsigned char bytes[7];
    encodeToday(bytes);
    dbf::encodeRecordCount(records, bytes + 3);
    writeAll(m_fileName, m_hooks, m_handle, bytes, sizeof bytes, 1);
}
