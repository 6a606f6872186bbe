// The program installed as a desktop program: `cmake --install` into a fresh prefix, then run from there
// with nothing but what was installed: no source tree, no build folder, no environment of ours.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/detail/AppIcon.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using engine::testing::Outcome;
using engine::testing::ReadFile;
using engine::testing::TempFolder;

namespace {

Outcome RunShell(const std::string& command, const fs::path& scratch) {
    const auto errFile = scratch / "shell-stderr.txt";
    Outcome outcome;
    FILE* pipe = popen((command + " 2>'" + errFile.string() + "'").c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (auto read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        outcome.out.append(buffer.data(), read);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.err = ReadFile(errFile);
    return outcome;
}

// The installed program started from its prefix with a bare environment: nothing points it at resources.
Outcome RunInstalled(const fs::path& prefix, const std::string& arguments, const fs::path& scratch) {
    return RunShell("cd '" + prefix.string() + "' && env -i PATH=/usr/bin:/bin HOME='" + scratch.string() +
                        "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy bin/springline " + arguments,
                    scratch);
}

nlohmann::json WithoutTiming(const std::string& report) {
    auto json = nlohmann::json::parse(report);
    json.erase("wallSeconds");
    return json;
}

TEST(Install, TheInstalledProgramPlaysFromItsPrefixAlone) {
    TempFolder folder;
    const auto prefix = folder / "prefix";
    const auto install = RunShell("'" SPRINGLINE_CMAKE "' --install '" SPRINGLINE_BUILD_DIR "' --prefix '" +
                                      prefix.string() + "' >/dev/null",
                                  folder.Path());
    ASSERT_EQ(install.status, 0) << install.err;

    const std::string id = SPRINGLINE_APP_ID;
    const auto icon = prefix / "share/icons/hicolor/256x256/apps" / (id + ".png");
    for (const auto& file :
         {prefix / "bin/springline", prefix / "share/springline/resources/Settings/LineSettings.json",
          prefix / "share/applications" / (id + ".desktop"),
          prefix / "share/metainfo" / (id + ".metainfo.xml"), icon,
          prefix / "share/doc/springline/LICENSE"}) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
    const auto entry = ReadFile(prefix / "share/applications" / (id + ".desktop"));
    for (const std::string line :
         {"Exec=springline\n", "StartupWMClass=springline\n", "Icon=" SPRINGLINE_APP_ID "\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    // The desktop's icon is the window's: the same drawing, pixel for pixel.
    const auto installedIcon = engine::Bitmap::LoadPng(icon);
    ASSERT_TRUE(installedIcon);
    const auto drawn = engine::DrawAppIcon(256);
    EXPECT_EQ(installedIcon->width, drawn.width);
    EXPECT_TRUE(installedIcon->pixels == drawn.pixels);

    // It plays as the program in the build folder does, and finds every resource it needs.
    const std::string play = "--headless --autoplay --seed 7 --frames 900 --report --data-dir ";
    const auto installed =
        RunInstalled(prefix, play + "'" + (folder / "installed").string() + "'", folder.Path());
    ASSERT_EQ(installed.status, 0) << installed.err;
    EXPECT_EQ(installed.err, "") << "no resource is missing";
    const auto built =
        engine::testing::RunProgram(play + "'" + (folder / "built").string() + "'", folder.Path());
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(WithoutTiming(installed.out), WithoutTiming(built.out));

    // Its resources gone, it says so rather than reach back into the source tree.
    fs::remove_all(prefix / "share/springline");
    const auto bare = RunInstalled(
        prefix, "--headless --frames 5 --data-dir '" + (folder / "bare").string() + "'", folder.Path());
    EXPECT_NE(bare.err.find("no resource folder at " + (prefix / "share/springline/resources").string()),
              std::string::npos)
        << bare.err;
}

}  // namespace
