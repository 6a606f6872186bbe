// Whole plays by the bot whose reports are fixed: a change to the engine or the game that is not meant to
// change play must leave them as they are. Only a change meant to alter play updates them, and its commit
// says so.
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

struct Golden {
    int seed;
    const char* report;  // the --report line without its wall time
};

void PrintTo(const Golden& golden, std::ostream* out) { *out << "seed " << golden.seed; }

class GoldenReport : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenReport, TenMinutesOfAutoplayFromAFreshDataFolder) {
    engine::testing::TempFolder folder;
    const auto& golden = GetParam();
    auto run = engine::testing::RunProgram("--headless --autoplay --seed " + std::to_string(golden.seed) +
                                               " --frames 36000 --report --data-dir '" +
                                               (folder.Path() / "data").string() + "'",
                                           folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    auto report = nlohmann::json::parse(run.out);
    report.erase("wallSeconds");
    EXPECT_EQ(report, nlohmann::json::parse(golden.report));
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, GoldenReport,
    ::testing::Values(
        Golden{1,
               R"({"frames":36000,"level":47,"state":"InGame","coins":315,"deaths":5,"levelsCleared":46})"},
        Golden{2,
               R"({"frames":36000,"level":47,"state":"InGame","coins":317,"deaths":5,"levelsCleared":46})"},
        Golden{3,
               R"({"frames":36000,"level":47,"state":"InGame","coins":316,"deaths":3,"levelsCleared":46})"}),
    [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

}  // namespace
