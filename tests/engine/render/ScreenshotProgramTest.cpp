// The program's --screenshot flag, run as a user runs it: the frame after N frames as a PNG file.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Bitmap.h"
#include "support/TempFolder.h"

namespace {

int RunQuietly(const std::string& arguments, const std::filesystem::path& errFile) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" SPRINGLINE_BINARY "' " +
                                arguments + " >/dev/null 2>'" + errFile.string() + "'";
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

TEST(ScreenshotProgram, UnwritablePathFailsWithAClearMessage) {
    engine::testing::TempFolder folder;
    const auto png = folder / "no-such-folder" / "shot.png";
    const int status = RunQuietly("--headless --frames 2 --screenshot '" + png.string() + "' --data-dir '" +
                                      (folder / "data").string() + "'",
                                  folder / "err.txt");
    EXPECT_NE(status, 0);
    const auto err = engine::testing::ReadFile(folder / "err.txt");
    EXPECT_NE(err.find("--screenshot"), std::string::npos) << err;
    EXPECT_NE(err.find("no-such-folder"), std::string::npos) << err;
}

}  // namespace
