// Runs the springline binary as a child process, as a user would from a shell, and collects what it printed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "support/TempFolder.h"

namespace engine::testing {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the game binary with the arguments (already quoted for the shell), dummy video and audio.
// stderr is collected through a file in scratch. shellPrefix runs first (limits, traps) and ends in "exec ".
inline Outcome RunProgram(const std::string& arguments, const std::filesystem::path& scratch,
                          const std::string& shellPrefix = "") {
    const auto errFile = scratch / "stderr.txt";
    const std::string command = "export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; " + shellPrefix +
                                "'" SPRINGLINE_BINARY "' " + arguments + " 2>'" + errFile.string() + "'";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (auto read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        outcome.out.append(buffer.data(), read);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.err = ReadFile(errFile);
    return outcome;
}

// A game process running alongside the test: started by Start, signalled by the test, collected by Finish.
class RunningProgram {
public:
    // The arguments are quoted for the shell, as for RunProgram; stdout and stderr go to files in scratch.
    RunningProgram(const std::string& arguments, const std::filesystem::path& scratch)
        : outFile(scratch / "running-stdout.txt"), errFile(scratch / "running-stderr.txt") {
        // exec: the shell becomes the game, so the pid is the game's and a signal reaches it alone.
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec '" SPRINGLINE_BINARY
                                    "' " +
                                    arguments + " >'" + outFile.string() + "' 2>'" + errFile.string() + "'";
        pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~RunningProgram() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return pid > 0; }
    void Signal(int signal) const { kill(pid, signal); }
    // Waits for the exit, killing the process after the timeout; status is -1 when a signal ended it.
    Outcome Finish(std::chrono::seconds timeout = std::chrono::seconds(30)) {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid = -1;
        Outcome outcome;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadFile(outFile);
        outcome.err = ReadFile(errFile);
        return outcome;
    }

private:
    std::filesystem::path outFile, errFile;
    pid_t pid = -1;
};

}  // namespace engine::testing
