// Helpers for the storage tests: a temporary folder per test, and a forked copy of the test process that
// reports numbers back through a pipe (for kills and for holding a store from another process).
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace storage_test {

using engine::testing::ReadFile;
using engine::testing::TempFolder;
using engine::testing::WriteFile;

// Runs body in a forked copy of this process. The body reports numbers with Report(fd, n); its return value
// is the child's exit code, and it never returns into the test runner. Killed and reaped when destroyed.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<int(int reportFd)>& body) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        pid = fork();
        if (pid < 0) throw std::runtime_error("fork failed");
        if (pid == 0) {
            close(fds[0]);
            int code = 99;
            try {
                code = body(fds[1]);
            } catch (...) {
            }
            _exit(code);
        }
        close(fds[1]);
        readFd = fds[0];
    }
    ~ChildProcess() {
        if (pid > 0) {
            Kill();
            Wait();
        }
        close(readFd);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    static bool Report(int fd, int value) { return write(fd, &value, sizeof value) == sizeof value; }

    // The next reported number; empty once the child is gone.
    std::optional<int> Read() {
        int value = 0;
        size_t got = 0;
        while (got < sizeof value) {
            ssize_t n = read(readFd, reinterpret_cast<char*>(&value) + got, sizeof value - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            got += static_cast<size_t>(n);
        }
        return value;
    }

    void Kill() { kill(pid, SIGKILL); }

    // The exit code, or minus the number of the signal that ended it.
    int Wait() {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    pid_t pid = -1;
    int readFd = -1;
};

}  // namespace storage_test
