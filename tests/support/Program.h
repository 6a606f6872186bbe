// Runs the springline binary as a child process, as a user would from a shell, and collects what it printed.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace engine::testing {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the game binary with the arguments (already quoted for the shell), dummy video and audio.
// stderr is collected through a file in scratch.
inline Outcome RunProgram(const std::string& arguments, const std::filesystem::path& scratch) {
    const auto errFile = scratch / "stderr.txt";
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" SPRINGLINE_BINARY "' " +
                                arguments + " 2>'" + errFile.string() + "'";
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

}  // namespace engine::testing
