#pragma once
// Running a piece of a test in a forked child process, to play a second game process or a
// process that gets killed.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace qf::test {

/// What a child wrote to its report pipe and how it ended.
struct ChildResult {
    std::string report;
    int status = 0;  ///< as waitpid gives it
    bool exitedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

/// Runs `body` in a child process; `body` writes its report to the descriptor it gets. The
/// child ends with _exit (no test framework teardown, no destructors of the parent's objects).
inline ChildResult runInChild(const std::function<void(int reportFd)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return {"pipe failed", -1};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        body(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildResult result;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) result.report.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    ::waitpid(pid, &result.status, 0);
    return result;
}

/// Writes `text` whole to `fd` (a child's report).
inline void report(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace qf::test
