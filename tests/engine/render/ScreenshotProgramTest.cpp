// The program's --screenshot flag, run as a user runs it: the frame after N frames as a PNG file.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Bitmap.h"
#include "support/TempFolder.h"

namespace {

// prefix: shell words run before the program (limits, traps), ending in "exec ".
int RunQuietly(const std::string& arguments, const std::filesystem::path& errFile,
               const std::string& prefix = "") {
    const std::string command = "export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; " + prefix +
                                "'" SPRINGLINE_BINARY "' " + arguments + " >/dev/null 2>'" +
                                errFile.string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScreenshotProgram, HeadlessRunWritesTheFrameAsPng) {
    engine::testing::TempFolder folder;
    const auto png = folder / "shot.png";
    const auto data = folder / "data";
    ASSERT_EQ(RunQuietly("--headless --frames 5 --screenshot '" + png.string() + "' --data-dir '" +
                             data.string() + "'",
                         folder / "err.txt"),
              0)
        << engine::testing::ReadFile(folder / "err.txt");
    auto image = engine::Bitmap::LoadPng(png);
    ASSERT_TRUE(image) << "a PNG at " << png;
    EXPECT_EQ(image->width, 414);
    EXPECT_EQ(image->height, 736);
    // The game scene before the first line: level 1's sky at the top, the grass at the bottom.
    EXPECT_EQ(image->GetPixel(0, 735), engine::Color32(0xA8, 0xDE, 0xFA, 255));
    const auto grass = image->GetPixel(207, 10);
    EXPECT_GT(grass.g, grass.r + 40);
    EXPECT_GT(grass.g, grass.b + 40);
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A failed write is one line naming the file and the system's reason, a non-zero status, and no file.
TEST(ScreenshotProgram, AFailedWriteIsOneErrorAndLeavesNoFile) {
    struct Case {
        const char* name;
        std::string target;  // under the test's folder unless absolute
        const char* reason;
    } cases[] = {
        {"missing folder", "no-such-folder/shot.png", "No such file or directory"},
        {"full disk", "/dev/full", "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TempFolder folder;
        const auto png = c.target.starts_with("/") ? std::filesystem::path(c.target) : folder / c.target;
        const int status = RunQuietly("--headless --frames 2 --screenshot '" + png.string() +
                                          "' --data-dir '" + (folder / "data").string() + "'",
                                      folder / "err.txt");
        EXPECT_NE(status, 0);
        const auto err = engine::testing::ReadFile(folder / "err.txt");
        EXPECT_EQ(Lines(err), 1) << err;
        EXPECT_TRUE(err.starts_with("springline: --screenshot: ")) << err;
        EXPECT_NE(err.find(png.string()), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"data", "err.txt"}));
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << "the device is written, never replaced";
}

// The file grows past what the process may write (as on a full disk): the run fails, and the screenshot
// already there stays whole rather than being cut short.
TEST(ScreenshotProgram, AWriteCutShortKeepsTheOlderFile) {
    engine::testing::TempFolder folder;
    const auto png = folder / "shot.png";
    const std::string older = "an older screenshot";
    engine::testing::WriteFile(png, older);
    const auto data = "--data-dir '" + (folder / "data").string() + "'";
    ASSERT_EQ(RunQuietly("--headless --frames 1 " + data, folder / "err.txt"), 0)
        << "a store made beforehand";
    // 12 KiB: room for the store's changes and the log, not for the PNG (about 19 KiB); SIGXFSZ ignored so
    // the write fails with EFBIG rather than ending the process.
    const int status = RunQuietly("--headless --frames 2 --screenshot '" + png.string() + "' --data-dir '" +
                                      (folder / "data").string() + "'",
                                  folder / "err.txt", "trap '' XFSZ; ulimit -f 24; exec ");
    EXPECT_NE(status, 0);
    const auto err = engine::testing::ReadFile(folder / "err.txt");
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find("--screenshot: could not write " + png.string()), std::string::npos) << err;
    EXPECT_EQ(engine::testing::ReadFile(png), older);
    EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"data", "err.txt", "shot.png"}))
        << "no temporary file";
}

}  // namespace
