/*
 * Tests how tables coordinate between processes. OtherCopy forks a child that stands in for
 * another running copy of the program and steps it through the test with single characters sent
 * over pipes. The TwoCopies fixture creates the schedule table with one row and the preference
 * table with one record, and each test makes the copies contend for them. The cases are: creating
 * while another copy has the file open, editing a locked record, reading during an edit, and
 * appending at the same moment. Other children are killed through FileHooks at chosen writes or
 * syncs, and the file they leave must still read as valid.
 */
#include "testsupport.h"

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another running copy of the program: a forked process that runs body and
// talks to the test through two pipes, one character at a time.
class OtherCopy
{
public:
    // Both pipes are created before fork so that parent and child share them. The child runs body
    // and leaves with _exit: status 0, or 3 if body threw anything. Because of _exit, the child
    // never returns into the test framework or runs the parent's destructors.
    explicit OtherCopy(const std::function<void(OtherCopy &)> &body)
    {
        if (pipe(m_toChild) != 0 || pipe(m_toParent) != 0)
            throw std::runtime_error("pipe failed");
        m_pid = fork();
        if (m_pid < 0)
            throw std::runtime_error("fork failed");
        if (m_pid == 0) {
            m_child = true;
            int status = 0;
            try {
                body(*this);
            } catch (...) {
                status = 3;
            }
            _exit(status);
        }
    }
    // A child that was never waited for is killed and reaped, so it cannot outlive the test or be
    // left as a zombie.
    ~OtherCopy()
    {
        if (m_pid > 0 && !m_waited) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        for (int fd : {m_toChild[0], m_toChild[1], m_toParent[0], m_toParent[1]})
            close(fd);
    }

    // m_child decides the direction: the child writes toward the parent and the parent writes
    // toward the child. The write's result is discarded.
    void say(char c) { [[maybe_unused]] auto n = write(m_child ? m_toParent[1] : m_toChild[1], &c, 1); }
    // Blocks until one byte arrives and returns '\0' if the read returns anything other than one
    // byte.
    char hear()
    {
        char c = 0;
        return read(m_child ? m_toChild[0] : m_toParent[0], &c, 1) == 1 ? c : '\0';
    }
    // The exit status of the other copy, or -1 when it was killed.
    int wait()
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_waited = true;
        // A child ended by a signal, such as the SIGKILL sent by the destructor, has no exit
        // status.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // Element 0 is each pipe's read end and element 1 its write end. Both ends stay open in both
    // processes until the destructor.
    int m_toChild[2] = {-1, -1};
    int m_toParent[2] = {-1, -1};
    pid_t m_pid = -1;
    // True only in the forked process; it decides which pipe ends say and hear use.
    bool m_child = false;
    // Set by wait, so the destructor does not kill or reap a child that is already gone.
    bool m_waited = false;
};

// Adds rows numbered from first, count of them, in one batch.
void appendBatch(TTable &table, int first, int count)
{
    // appendRecords calls the lambda once per row, with i from 0 to count - 1, so N_FLD1 runs from
    // first to first + count - 1.
    table.appendRecords(static_cast<std::size_t>(count), [&](std::size_t i) {
        table.fieldByName("C_FLD1").setAsString("2024");
        table.fieldByName("D_FLD1").setAsDate(EncodeDate(2024, 2, 15));
        table.fieldByName("N_FLD1").setAsInteger(first + static_cast<int>(i));
    });
}

class TwoCopies : public testing::Test
{
protected:
    // The schedule table gets one row numbered 1 with balance 910. The preference record gets
    // AVG_TERM 60. Tests compare against these starting values.
    void SetUp() override
    {
        amort.createTable(kAmortFieldDefinitions);
        amort.open();
        appendAmortRow(amort, 2024, 1, 15, 1, 100, 10, 90, 910);
        amort.close();
        pref.createTable(kPrefFieldDefinitions);
        pref.open();
        pref.edit();
        pref.fieldByName("AVG_TERM").setAsInteger(60);
        pref.post();
        pref.close();
    }

    // Returns the AppError text, or an empty string when action does not throw. Other exception
    // types are not caught.
    std::string messageOf(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const AppError &e) {
            return e.what();
        }
        return {};
    }

    // Two other copies open the schedule table and, once both have, run
    // append(table, 1000) and append(table, 2000) at the same time.
    void appendInTwoCopiesAtOnce(const std::function<void(TTable &, int)> &append)
    {
        // base is captured by value because each child needs its own. append and amort are reached
        // by reference, which still works after fork because the child has its own copy of the
        // parent's memory.
        const auto copy = [&](int base) {
            return [&, base](OtherCopy &self) {
                TTable table(amort.fileName());
                table.open();
                self.say('r');
                self.hear();
                append(table, base);
            };
        };
        // Each child opens the table, reports 'r', then waits. Only after both have reported does
        // the parent send 'g' to both, so their appends overlap instead of running one after the
        // other.
        OtherCopy first(copy(1000));
        OtherCopy second(copy(2000));
        ASSERT_EQ(first.hear(), 'r');
        ASSERT_EQ(second.hear(), 'r');
        first.say('g');
        second.say('g');
        EXPECT_EQ(first.wait(), 0);
        EXPECT_EQ(second.wait(), 0);
    }

    // Declared before amort and pref because their initializers call dir.file, and members are
    // initialized in declaration order.
    TemporaryWorkDir dir;
    TTable amort{dir.file("TEMPAMORT.DBF")};
    TTable pref{dir.file("ZIVORODI.DBF")};
};

TEST_F(TwoCopies, CreateFailsWhileTheOtherHasTheFileOpen)
{
    OtherCopy other([&](OtherCopy &self) {
        TTable table(amort.fileName());
        table.open();
        self.say('o');
        self.hear();
    });
    // 'o' means the other copy has the table open. It then stays blocked in hear, and so keeps the
    // table open, until the test sends 'q'.
    ASSERT_EQ(other.hear(), 'o');
    // Saved so the test can prove that the refused create left the file untouched.
    const auto before = readBytes(amort.fileName());
    const std::string message = messageOf([&] { amort.createTable(kAmortFieldDefinitions); });
    EXPECT_EQ(message, "Cannot create table '" + amort.fileName() + "': the file is in use by another user");
    EXPECT_EQ(readBytes(amort.fileName()), before);

    other.say('q');
    EXPECT_EQ(other.wait(), 0);
    // Once the other copy has exited, create succeeds and empties the table, leaving zero records.
    amort.createTable(kAmortFieldDefinitions);
    amort.open();
    EXPECT_EQ(amort.recordCount(), 0);
}

TEST_F(TwoCopies, EditOfARecordTheOtherHasLockedFails)
{
    OtherCopy other([&](OtherCopy &self) {
        TTable table(pref.fileName());
        table.open();
        table.edit();
        table.fieldByName("AVG_TERM").setAsInteger(90);
        // 'e' is sent after the other copy has changed AVG_TERM to 90 but before it posts, while
        // it holds the record lock.
        self.say('e');
        self.hear();
        table.post();
        self.say('p');
        self.hear();
    });
    ASSERT_EQ(other.hear(), 'e');
    pref.open();
    // The unposted 90 is not visible yet; the file still holds 60.
    EXPECT_EQ(pref.fieldByName("AVG_TERM").asInteger(), 60);
    EXPECT_EQ(messageOf([&] { pref.edit(); }), "Record locked by another user.");
    // A refused edit leaves the table in Browse, so no half-started edit remains.
    EXPECT_EQ(pref.state(), TableState::Browse);

    other.say('p');
    ASSERT_EQ(other.hear(), 'p');
    // The other copy's post released the lock, although it still has the file open, so this edit
    // now succeeds.
    pref.edit();
    // The edit reads the record again and sees the other copy's post.
    EXPECT_EQ(pref.fieldByName("AVG_TERM").asInteger(), 90);
    pref.fieldByName("AVG_TERM").setAsInteger(120);
    pref.post();
    other.say('q');
    EXPECT_EQ(other.wait(), 0);
    // AVG_TERM starts at byte 1 + 10 + 14 + 3 + 5 + 3 + 7 + 3 = 46 of the record and is 3 wide.
    EXPECT_EQ(recordText(readBytes(pref.fileName()), 0).substr(46, 3), "120");
}

TEST_F(TwoCopies, ReadersAreNotBlockedByAnEdit)
{
    // The parent keeps an edit open for the whole test while the child reads.
    pref.open();
    pref.edit();
    OtherCopy other([&](OtherCopy &self) {
        TTable table(pref.fileName());
        table.open();
        // The child must read the stored 60 without blocking on the parent's edit.
        self.say(table.fieldByName("AVG_TERM").asInteger() == 60 ? 'y' : 'n');
    });
    EXPECT_EQ(other.hear(), 'y');
    EXPECT_EQ(other.wait(), 0);
}

TEST_F(TwoCopies, ClosingAnotherDescriptorOfTheFileKeepsTheLocks)
{
    pref.open();
    pref.edit();
    // POSIX record locks held by a process are dropped when it closes any descriptor of that file.
    // Opening and closing an unrelated descriptor here checks that the table's create and edit
    // locks survive such a close.
    const int unrelated = ::open(pref.fileName().c_str(), O_RDONLY);
    ASSERT_GE(unrelated, 0);
    ::close(unrelated);

    OtherCopy other([&](OtherCopy &self) {
        TTable table(pref.fileName());
        // Any AppError at all counts as a refusal here; the exact message is not compared.
        const bool createRefused = !messageOf([&] { table.createTable(kPrefFieldDefinitions); }).empty();
        table.open();
        const bool editRefused = messageOf([&] { table.edit(); }) == "Record locked by another user.";
        self.say(createRefused ? 'c' : '-');
        self.say(editRefused ? 'e' : '-');
    });
    EXPECT_EQ(other.hear(), 'c');
    EXPECT_EQ(other.hear(), 'e');
    EXPECT_EQ(other.wait(), 0);
}

TEST_F(TwoCopies, AppendsNeverShareASlot)
{
    // Each copy appends 60 rows, numbered 1000 to 1059 and 2000 to 2059.
    constexpr int kRows = 60;
    // Recreating the table drops SetUp's row, so only the two copies' rows are counted.
    amort.createTable(kAmortFieldDefinitions);
    appendInTwoCopiesAtOnce([](TTable &table, int base) {
        for (int i = 0; i < kRows; ++i)
            appendAmortRow(table, 2024, 1, 15, base + i, 1, 1, 1, 1);
    });

    amort.open();
    EXPECT_EQ(amort.recordCount(), 2 * kRows);
    std::set<int> numbers;
    for (amort.first(); !amort.eof(); amort.next())
        numbers.insert(amort.fieldByName("N_FLD1").asInteger());
    // 120 distinct numbers means no slot was written twice. The size check below, 257 + 120 * 73 +
    // 1 = 9018 bytes, means no slot was left empty.
    EXPECT_EQ(numbers.size(), 2u * kRows);
    EXPECT_EQ(*numbers.begin(), 1000);
    EXPECT_EQ(*numbers.rbegin(), 2000 + kRows - 1);
    EXPECT_EQ(readBytes(amort.fileName()).size(), 257u + 2 * kRows * 73 + 1);
}

TEST_F(TwoCopies, CopyDyingBetweenRecordAndCountLeavesAValidFile)
{
    OtherCopy other([&](OtherCopy &) {
        FileHooks hooks = posixFileHooks();
        auto write = hooks.write;
        // Offset 1 is the header's date, so a write there starts the header update. By then the
        // record itself has been written. The child exits with status 9 at that point.
        hooks.write = [write](int handle, const void *buffer, std::size_t size, std::uint64_t offset) -> long long {
            if (offset == 1)
                _exit(9);  // the header update comes last
            return write(handle, buffer, size, offset);
        };
        TTable table(amort.fileName(), hooks);
        table.open();
        appendAmortRow(table, 2024, 2, 15, 2, 100, 9, 91, 819);
    });
    EXPECT_EQ(other.wait(), 9);

    const auto bytes = readBytes(amort.fileName());
    // The count still says 1, yet the file holds two records of bytes and an end mark: 257 + 2 *
    // 73 + 1 = 404.
    EXPECT_EQ(leValue(bytes, 4, 4), 1u);
    EXPECT_EQ(bytes.size(), 257u + 2 * 73 + 1);
    amort.open();
    EXPECT_EQ(amort.recordCount(), 1);
    // This append takes the uncounted slot, so the rows read back are 1 and 3. Payment number 2 is
    // gone.
    appendAmortRow(amort, 2024, 2, 15, 3, 100, 9, 91, 819);
    amort.close();
    amort.open();
    EXPECT_EQ(paymentNumbers(amort), (std::vector<int>{1, 3}));
}

TEST_F(TwoCopies, BatchesNeverShareSlotsOrInterleave)
{
    constexpr int kBatches = 6;
    constexpr int kBatch = 10;
    amort.createTable(kAmortFieldDefinitions);
    // Each copy appends six batches of ten, from base + 0, base + 10, and so on. Every batch
    // therefore starts at a multiple of ten.
    appendInTwoCopiesAtOnce([](TTable &table, int base) {
        for (int b = 0; b < kBatches; ++b)
            appendBatch(table, base + b * kBatch, kBatch);
    });

    amort.open();
    EXPECT_EQ(amort.recordCount(), 2 * kBatches * kBatch);
    const std::vector<int> numbers = paymentNumbers(amort);
    ASSERT_EQ(numbers.size(), 2u * kBatches * kBatch);
    // Every batch lies in one piece: ten numbers on from a multiple of ten.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Because every batch is ten rows long and starts at a multiple of ten, an unbroken batch
        // fills slots start to start + 9. For example, slot 37 must hold the number in slot 30
        // plus 7.
        const std::size_t start = i - i % kBatch;
        EXPECT_EQ(numbers[start] % kBatch, 0) << "slot " << start;
        EXPECT_EQ(numbers[i], numbers[start] + static_cast<int>(i % kBatch)) << "slot " << i;
    }
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size());
    EXPECT_EQ(readBytes(amort.fileName()).size(), 257u + 2 * kBatches * kBatch * 73 + 1);
}

// In another copy, adds rows numbered from first in one batch and dies at
// the batch's write numbered dieAt (1 for the first), or at its sync for 0.
// The exit status: 9 when it died.
int appendBatchDyingAt(const std::string &fileName, int dieAt, int first, int count)
{
    OtherCopy other([&](OtherCopy &) {
        FileHooks hooks = posixFileHooks();
        int writes = 0;
        // Every write made through the hooks is counted from 1. dieAt 0 can never match, so in
        // that case the writes all go through.
        hooks.write = [&writes, dieAt, realWrite = hooks.write](int handle, const void *buffer, std::size_t size,
                                                                std::uint64_t offset) {
            if (++writes == dieAt)
                _exit(9);
            return realWrite(handle, buffer, size, offset);
        };
        // Only dieAt 0 makes the child exit, at the first sync.
        hooks.sync = [dieAt, sync = hooks.sync](int handle) {
            if (dieAt == 0)
                _exit(9);
            return sync(handle);
        };
        TTable table(fileName, hooks);
        table.open();
        appendBatch(table, first, count);
    });
    // Returns 9 when the child died at the chosen moment, or 0 if the batch finished.
    return other.wait();
}

struct DeathInABatch
{
    const char *name;
    int write;  // a batch writes the end mark, the records but their first byte, that byte, then the count
    // The expected file size after the death.
    std::size_t fileSize;
    // The expected byte at offset 330: the end mark 0x1A, or the blank deletion flag of the
    // batch's first row.
    unsigned char byteAfterRowOne;
};

class CopyDyingInABatch : public TwoCopies, public testing::WithParamInterface<DeathInABatch>
{
};

TEST_P(CopyDyingInABatch, LeavesAValidFile)
{
    // A batch of five rows numbered 10 to 14 is cut off at the chosen moment, on top of SetUp's
    // one row.
    ASSERT_EQ(appendBatchDyingAt(amort.fileName(), GetParam().write, 10, 5), 9);

    const auto bytes = readBytes(amort.fileName());
    EXPECT_EQ(leValue(bytes, 4, 4), 1u);
    ASSERT_EQ(bytes.size(), GetParam().fileSize);
    // Offset 257 + 73 = 330 is the first byte after row one.
    EXPECT_EQ(bytes[257 + 73], GetParam().byteAfterRowOne);
    EXPECT_EQ(bytes.back(), 0x1A);
    amort.open();
    EXPECT_EQ(amort.recordCount(), 1);
    // The new batch goes straight after the counted row, so the dead copy's rows never show up.
    // The table reads 1, 3, 4.
    appendBatch(amort, 3, 2);
    amort.close();
    amort.open();
    EXPECT_EQ(paymentNumbers(amort), (std::vector<int>{1, 3, 4}));
}

// Row one ends at 257 + 73 = 330, where the end mark stays until the first
// byte of the batch covers it; the five rows of the batch and their end mark
// make the file 257 + 6 * 73 + 1 = 696 bytes.
INSTANTIATE_TEST_SUITE_P(Moments, CopyDyingInABatch,
                         testing::Values(DeathInABatch{"before_the_records", 2, 331, 0x1A},
                                         DeathInABatch{"before_the_first_byte", 3, 696, 0x1A},
                                         DeathInABatch{"before_the_sync", 0, 696, ' '},
                                         DeathInABatch{"before_the_count", 4, 696, ' '}),
                         [](const testing::TestParamInfo<DeathInABatch> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(TwoCopies, RecordsADeadCopyLeftAreHiddenBeforeTheNextBatchIsWritten)
{
    // Dies before the count, after writing all five records and their first byte, so offset 330
    // holds a blank flag.
    ASSERT_EQ(appendBatchDyingAt(amort.fileName(), 4, 10, 5), 9);
    ASSERT_EQ(readBytes(amort.fileName())[330], ' ');
    // The next copy dies writing its rows over the uncounted ones: readers
    // that go by the end mark see only the counted row, not a mix.
    ASSERT_EQ(appendBatchDyingAt(amort.fileName(), 3, 20, 2), 9);
    const auto bytes = readBytes(amort.fileName());
    // The second copy put the end mark back at 330 before it died, hiding the first copy's
    // uncounted rows.
    EXPECT_EQ(bytes[330], 0x1A);
    EXPECT_EQ(leValue(bytes, 4, 4), 1u);
}

TEST_F(TwoCopies, PostGivesUpAfterASecondWhileTheOtherCopyAppends)
{
    OtherCopy other([&](OtherCopy &self) {
        FileHooks hooks = posixFileHooks();
        // Stuck in the middle of its batch, holding the append lock.
        hooks.sync = [&self, sync = hooks.sync](int handle) {
            self.say('s');
            self.hear();
            return sync(handle);
        };
        TTable table(amort.fileName(), hooks);
        table.open();
        appendBatch(table, 10, 5);
    });
    ASSERT_EQ(other.hear(), 's');

    TTable reader(amort.fileName());
    reader.open();
    // A reader can still open the table during the batch and sees only the counted row, with
    // balance 910.
    EXPECT_EQ(reader.recordCount(), 1);
    EXPECT_EQ(reader.fieldByName("N_FLD5").asFloat(), 910.0);
    reader.close();

    amort.open();
    amort.insert();
    amort.fieldByName("N_FLD1").setAsInteger(2);
    const auto start = std::chrono::steady_clock::now();
    // Posting the insert needs what the stuck batch holds. Post waits about a second, then throws
    // the lock message.
    EXPECT_EQ(messageOf([&] { amort.post(); }), "Record locked by another user.");
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::seconds(1));
    // A second, and room for a loaded machine.
    EXPECT_LT(waited, std::chrono::milliseconds(2500));
    // After the refusal the table is still in Insert with the typed value, so the same post can be
    // retried.
    EXPECT_EQ(amort.state(), TableState::Insert);
    EXPECT_EQ(amort.fieldByName("N_FLD1").asInteger(), 2);

    other.say('g');
    EXPECT_EQ(other.wait(), 0);
    amort.post();
    // The batch finished before the retried post, so row 2 comes after rows 10 to 14.
    EXPECT_EQ(paymentNumbers(amort), (std::vector<int>{1, 10, 11, 12, 13, 14, 2}));
}

}  // namespace
