/*
 * Gives the fault tests whole-file reads, the expected preference record, seeding of the
 * preference table, and a driver for the helper program. Helper forks and execs the helper with
 * pipes on its standard input and output. send writes one line to it. readLine buffers output
 * until it has a newline, giving up after five seconds of silence. wait closes the helper's input
 * and collects its exit status. The destructor kills and reaps the child unless wait already did.
 */
#include "faultsupport.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

std::string fileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the file whole; a missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string prefRecordBytes(char weight, const std::string &result)
{
    // Flag, LAST_UPD, AVG_AMT(14), AVG_DTI(3), AVG_FEE(5,2), AVG_LTV(3),
    // AVG_RATE(7,3), AVG_SCORE(3), AVG_TERM(3), ten weights, RESULT(4,1).
    return std::string(" 01/15/2024        100000 30 1.00 70 12.000600 60") + std::string(10, weight) + result;
}

void seedPrefTable(TData &data)
{
    // Ten weights of 2 and a score of 0.
    writePrefTable(data.tblPref, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 0);
}

Helper::Helper(const std::string &command, const std::string &dir)
{
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps these pipe ends out of the exec'd helper. The copies dup2 makes on its
    // standard input and output do not carry the flag, so they survive the exec.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        execl(FAULTS_HELPER, FAULTS_HELPER, command.c_str(), dir.c_str(), static_cast<char *>(nullptr));
        // Reached only if exec fails. _exit ends the forked child with 127 without running this
        // process's exit handlers.
        _exit(127);
    }
    // The parent closes the child's ends, so a read sees end of output once the child exits.
    close(toChild[0]);
    close(fromChild[1]);
    m_in = toChild[1];
    m_out = fromChild[0];
}

Helper::~Helper()
{
    if (m_in >= 0)
        close(m_in);
    if (m_out >= 0)
        close(m_out);
    if (m_pid > 0) {
        // Runs only while a child has not been collected by wait.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

void Helper::send(const std::string &line)
{
    const std::string text = line + "\n";
    if (write(m_in, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot write to the helper");
}

std::string Helper::readLine()
{
    for (;;) {
        const auto newline = m_buffer.find('\n');
        if (newline != std::string::npos) {
            std::string line = m_buffer.substr(0, newline);
            m_buffer.erase(0, newline + 1);
            return line;
        }
        pollfd fd{m_out, POLLIN, 0};
        if (poll(&fd, 1, 5000) <= 0)
            return {};
        char chunk[4096];
        const ssize_t n = read(m_out, chunk, sizeof chunk);
        if (n <= 0)
            return {};
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

int Helper::wait()
{
    // Closing the helper's input gives it end of input, so a helper still waiting for a command
    // ends.
    close(m_in);
    m_in = -1;
    int status = 0;
    const pid_t pid = m_pid;
    m_pid = -1;
    // A child ended by a signal, or one that waitpid fails on, gives -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
