/*
 * Implements the file hooks with POSIX calls. Open, pread, pwrite, fdatasync and the lock call are
 * retried when a signal interrupts them with EINTR. Each function returns the system call's
 * failure value and leaves errno for the caller. posixFileHooks bundles them in the order in which
 * the FileHooks members are declared.
 */
#include "filehooks.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openFile(const std::string &path, FileHooks::Mode mode)
{
    // Read-write even for reading, because the same handle later writes records and takes write
    // locks; close-on-exec keeps a started program from inheriting the handle and its locks.
    int flags = O_RDWR | O_CLOEXEC;
    if (mode == FileHooks::Mode::CreateOrExisting)
        flags |= O_CREAT;
    int fd;
    do {
        // 0666 applies only when O_CREAT creates the file, and the process umask narrows it.
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

long long readAt(int fd, void *buffer, std::size_t size, std::uint64_t offset)
{
    ssize_t n;
    do {
        // A short read comes back as its byte count, not as a failure.
        n = ::pread(fd, buffer, size, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    return n;
}

long long writeAt(int fd, const void *buffer, std::size_t size, std::uint64_t offset)
{
    ssize_t n;
    do {
        n = ::pwrite(fd, buffer, size, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    return n;
}

bool syncFile(int fd)
{
    int rc;
    do {
        // fdatasync flushes the data and the metadata needed to read it back, such as a changed
        // size, which covers appended records.
        rc = ::fdatasync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

long long fileSize(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return -1;
    return st.st_size;
}

bool truncateFile(int fd, std::uint64_t size)
{
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}

bool lockRange(int fd, FileHooks::Lock lock, std::uint64_t start, std::uint64_t length)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    // Locks on an open file description conflict with other opens of the file in this same process
    // just as they do across processes.
    fl.l_type = lock == FileHooks::Lock::Shared ? F_RDLCK : lock == FileHooks::Lock::Exclusive ? F_WRLCK : F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(start);
    fl.l_len = static_cast<off_t>(length);
    // l_pid must be 0 for open-file-description locks.
    fl.l_pid = 0;
    int rc;
    do {
        // F_OFD_SETLK never waits, which matches the hooks' no-wait rule.
        rc = ::fcntl(fd, F_OFD_SETLK, &fl);
    } while (rc != 0 && errno == EINTR);
    // A held lock may be reported as EACCES; it is folded into EAGAIN so callers test one code.
    if (rc != 0 && errno == EACCES)
        errno = EAGAIN;
    return rc == 0;
}

void closeFile(int fd)
{
    ::close(fd);
}

bool fileExists(const std::string &path)
{
    struct stat st;
    // Only a regular file counts; a directory of that name does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string errorText(int error)
{
    char buffer[256];
    // The GNU strerror_r may return a static string instead of filling buffer.
    return ::strerror_r(error, buffer, sizeof buffer);
}

}  // namespace

FileHooks posixFileHooks()
{
    return FileHooks{openFile,     readAt,    writeAt,   syncFile,   fileSize,
                     truncateFile, lockRange, closeFile, fileExists, errorText};
}
