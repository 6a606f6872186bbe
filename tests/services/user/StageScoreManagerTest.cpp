/*
 * Plays stages through score managers and checks three results of a play: the score sets and
 * markers saved in the storage folder, the analytics events, and the user's running totals. Most
 * tests drive the default normal-mode manager through starts, fails and clears; others make
 * managers of their own with another mode name or rule. TakeEvents empties the event list as it
 * reads it, so a test calls it once to drop the events of its set-up and again to see those of the
 * step under test. Restart stands between saving and reading back where a value must come from
 * disk.
 */
#include "services/user/StageScoreManager.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/services/user/PlayerStoreFixture.h"

namespace {

using engine::LogLevel;
using VirovIvevez::ScoreSet;
using VirovIvevez::StageScoreManager;
using VirovIvevez::StageScoreManagers;
using VirovIvevez::UserDataManager;

// Gives the tests the normal-mode manager and checks on the store files. Scores() asks for the
// default manager on every call instead of keeping a reference, so code that runs after a Restart
// does not hold on to one taken before it.
class StageScoreTest : public user_testing::PlayerStoreFixture {
protected:
    static StageScoreManager& Scores() { return StageScoreManager::Default(); }
    bool StoreFileExists(const std::string& name) const {
        return std::filesystem::is_regular_file(StorageFolder() / name);
    }
    // Nothing saved, as on a fresh install.
    void Forget() {
        // The files and the preferences go before the restart, so that what is opened again finds
        // neither. With the restart first, values already loaded could outlive the deletion.
        std::filesystem::remove_all(StorageFolder());
        engine::Preferences::DeleteAll();
        Restart();
    }
    // The set as it is stored: its compact JSON text.
    static std::string SetText(const ScoreSet& set) { return nlohmann::ordered_json(set).dump(); }
};

// Runs "S" (start), "F" (fail) and "C<score>" (clear with that score, no continue) on one stage.
bool Play(StageScoreManager& manager, int stageId, const std::vector<std::string>& steps) {
    // Holds the result of the latest clear in the list; starts and fails leave it alone. So "S",
    // "C300", "S" gives the answer for 300, and a list without a clear gives false.
    bool improved = false;
    for (const auto& step : steps) {
        if (step == "S") manager.StartStage(stageId);
        if (step == "F") manager.Fail(stageId);
        // The score is the text after the letter: "C500" becomes 500. A "C" without digits makes
        // std::stoll throw.
        if (step[0] == 'C') improved = manager.Success(stageId, std::stoll(step.substr(1)), 0);
    }
    return improved;
}

TEST_F(StageScoreTest, LifeCycleOfAScoreSet) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;
        // A start counts a play, and so does an end that no start came before. "S", "S", "F" gives
        // 2, a lone "F" gives 1, and "C100", "S" gives 2.
        int play, clear;
        std::int64_t best;
        // Set by a start and cleared by the fail or clear that follows; this is how an end knows
        // whether its play was counted already.
        bool started;
        // What the last step alone returned. A clear of a stage that was never started gives false
        // although its score becomes the best, because there was no earlier set to improve on;
        // after a start the same 500 gives true.
        bool lastClearImproved;
        std::vector<std::string> lastEvents;  // of the last step
    } cases[] = {
        {"start, then clear of a new stage",
         {"S", "C500"},
         1,
         1,
         500,
         false,
         true,
         {"stage_first_end, level_name=Normal:000001, failure_count=0",
          "stage_end, level_name=Normal:000001, success=True",
          "post_score, level_name=Normal:000001, score=500, continue_count=0"}},
        {"a clear without a start",
         {"C500"},
         1,
         1,
         500,
         false,
         false,
         {"stage_first_end, level_name=Normal:000001, failure_count=0",
          "stage_end, level_name=Normal:000001, success=True",
          "post_score, level_name=Normal:000001, score=500, continue_count=0"}},
        {"start, fail, start, clear",
         {"S", "F", "S", "C300"},
         2,
         1,
         300,
         false,
         true,
         {"stage_first_end, level_name=Normal:000001, failure_count=1",
          "stage_end, level_name=Normal:000001, success=True",
          "post_score, level_name=Normal:000001, score=300, continue_count=0"}},
        {"a second clear, lower",
         {"S", "C300", "S", "C200"},
         2,
         2,
         300,
         false,
         false,
         {"stage_end, level_name=Normal:000001, success=True",
          "post_score, level_name=Normal:000001, score=200, continue_count=0"}},
        {"a second clear, higher",
         {"S", "C300", "S", "C900"},
         2,
         2,
         900,
         false,
         true,
         {"stage_end, level_name=Normal:000001, success=True",
          "post_score, level_name=Normal:000001, score=900, continue_count=0"}},
        {"start, start, fail",
         {"S", "S", "F"},
         2,
         0,
         0,
         false,
         false,
         {"stage_end, level_name=Normal:000001, success=False"}},
        {"a fail without a start",
         {"F"},
         1,
         0,
         0,
         false,
         false,
         {"stage_end, level_name=Normal:000001, success=False"}},
        {"a start again after a clear",
         {"C100", "S"},
         2,
         1,
         100,
         true,
         false,
         {"stage_start, level_name=Normal:000001"}},
        {"the first start",
         {"S"},
         1,
         0,
         0,
         true,
         false,
         {"stage_first_start, level_name=Normal:000001", "stage_start, level_name=Normal:000001"}},
    };
    for (const auto& c : cases) {
        Forget();
        // Everything but the last step is set-up. A case needs at least one step, since end() - 1
        // on an empty list is undefined.
        std::vector<std::string> steps(c.steps.begin(), c.steps.end() - 1);
        Play(Scores(), 1, steps);
        TakeEvents();
        const bool improved = Play(Scores(), 1, {c.steps.back()});
        const auto set = Scores().GetScoreSet(1);
        // Stops here if there is no set, as the lines below dereference it.
        ASSERT_TRUE(set) << c.what;
        EXPECT_EQ(set->playCount, c.play) << c.what;
        EXPECT_EQ(set->clearCount, c.clear) << c.what;
        EXPECT_EQ(set->bestScore, c.best) << c.what;
        EXPECT_EQ(set->isStartStageCalled, c.started) << c.what;
        EXPECT_EQ(improved, c.lastClearImproved) << c.what;
        EXPECT_EQ(TakeEvents(), c.lastEvents) << c.what;
    }
}

// The group is the stage id divided by 100 with the remainder dropped, times 100: 257 gives 200
// and -257 gives -200. Truncation makes group 0 the widest, from -99 to 99, where rounding down
// would put -1 in group -100. In the stage name the sign stands before six padded digits.
TEST_F(StageScoreTest, StoresGroupAHundredStagesTruncatedTowardZero) {
    struct Case {
        int stageId;
        const char* store;
        const char* stageName;
    } cases[] = {
        {0, "Normal.Normal.Til0", "Normal:000000"},        {99, "Normal.Normal.Til0", "Normal:000099"},
        {100, "Normal.Normal.Til100", "Normal:000100"},    {199, "Normal.Normal.Til100", "Normal:000199"},
        {257, "Normal.Normal.Til200", "Normal:000257"},    {-1, "Normal.Normal.Til0", "Normal:-000001"},
        {-99, "Normal.Normal.Til0", "Normal:-000099"},     {-100, "Normal.Normal.Til-100", "Normal:-000100"},
        {-257, "Normal.Normal.Til-200", "Normal:-000257"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Scores().GetStore(c.stageId).StoreKey(), c.store) << c.stageId;
        EXPECT_EQ(Scores().GetStageName(c.stageId), c.stageName) << c.stageId;
        Scores().StartStage(c.stageId);
        EXPECT_TRUE(StoreFileExists(c.store)) << c.stageId;
    }
    // Each stage keeps its own entry in its group's store.
    EXPECT_EQ(Scores().GetStore(0).Keys(), (std::vector<std::string>{"0", "99", "-1", "-99"}));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(StorageFolder()))
        files.push_back(entry.path().filename());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    // Nine stages share five group files, beside the one file of markers. The negative groups come
    // first because '-' sorts before the digits.
    EXPECT_EQ(files, (std::vector<std::string>{"Normal.MetaData", "Normal.Normal.Til-100",
                                               "Normal.Normal.Til-200", "Normal.Normal.Til0",
                                               "Normal.Normal.Til100", "Normal.Normal.Til200"}));
    EXPECT_EQ(StageScoreManager::BonusStage().GetStore(257).StoreKey(), "Bonus.Bonus.Til200");
    // The marker follows the latest start, here the last case of the table, and not the highest
    // id.
    EXPECT_EQ(Scores().LastPlayStageID(), -257);
}

TEST_F(StageScoreTest, OnePlayDecipheredAndReadBackAfterARestart) {
    Scores().StartStage(3);
    Scores().Fail(3);
    Scores().StartStage(3);
    EXPECT_TRUE(Scores().Success(3, 1200, 1));

    const ScoreSet expected{.playCount = 2,
                            .clearCount = 1,
                            .lastScore = 1200,
                            .lastContinueCount = 1,
                            .totalScore = 1200,
                            .totalContinueCount = 1,
                            .bestScore = 1200,
                            .isStartStageCalled = false};
    // Each value is itself JSON text held as a string, so the order of the fields in a set is part
    // of the saved format; reordering them fails this comparison.
    EXPECT_EQ(
        File("Normal.Normal.Til0"),
        Expected(
            {{"keys", {"3"}},
             {"values",
              {R"({"playCount":2,"clearCount":1,"lastScore":1200,"lastContinueCount":1,)"
               R"("totalScore":1200,"totalContinueCount":1,"bestScore":1200,"isStartStageCalled":false})"}}}));
    EXPECT_EQ(File("Normal.MetaData"),
              Expected({{"keys", {"LastPlayStageID", "LastClearStageID", "MaxClearStageID"}},
                        {"values", {"3", "3", "3"}}}));
    auto& user = UserDataManager::Instance();
    // The fail and the clear each count as a game, the two starts do not.
    EXPECT_EQ(user.GetTotalGames(), 2);
    EXPECT_EQ(user.GetTotalClearedGames(), 1);
    EXPECT_EQ(user.GetTotalContinues(), 1);

    Restart();
    EXPECT_EQ(Scores().GetScoreSet(3), expected);
    EXPECT_EQ(Scores().GetScoreSet(3)->AverageScore(), 1200.0);
    EXPECT_EQ(Scores().GetBestScore(3, -1), 1200);
    // The second argument is the answer for a stage without a set. Asking does not create one, as
    // the next line checks.
    EXPECT_EQ(Scores().GetBestScore(4, -1), -1);
    EXPECT_FALSE(Scores().HasScoreSet(4));
    EXPECT_EQ(Scores().LastPlayStageID(), 3);
    EXPECT_EQ(Scores().LastClearStageID(), 3);
    EXPECT_EQ(Scores().MaxClearStageID(), 3);
    // A lower stage cleared later moves the last clear, not the highest.
    Scores().Success(1, 10, 0);
    EXPECT_EQ(Scores().LastClearStageID(), 1);
    EXPECT_EQ(Scores().MaxClearStageID(), 3);
    // The average is over clears, so a set with none has no number to give and callers must expect
    // NaN.
    EXPECT_TRUE(std::isnan(ScoreSet{}.AverageScore()));
}

TEST_F(StageScoreTest, StageZeroStartsAPlaythroughAndTheTenthGameIsReportedOnce) {
    Scores().StartStage(0);
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"playthrough_start", "stage_first_start, level_name=Normal:000000",
                                        "stage_start, level_name=Normal:000000"}));
    Scores().StartStage(0);
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"playthrough_start", "stage_start, level_name=Normal:000000"}));
    auto countOf = [](const std::vector<std::string>& events, const std::string& name) {
        return std::count(events.begin(), events.end(), name);
    };
    // The two starts above do not count as games, so game 10 of this loop is the tenth. Odd games
    // fail and even ones clear, which shows that both kinds count, and the eleventh shows that the
    // event does not repeat.
    for (int game = 1; game <= 11; ++game) {
        if (game % 2)
            Scores().Fail(game);
        else
            Scores().Success(game, 5, 0);
        EXPECT_EQ(countOf(TakeEvents(), "play_10_times"), game == 10 ? 1 : 0) << "game " << game;
    }
}

TEST_F(StageScoreTest, ANegativeContinueCountIsRefusedBeforeAnythingIsRecorded) {
    Scores().StartStage(5);
    const std::string scoresBefore = File("Normal.Normal.Til0");
    const std::string markersBefore = File("Normal.MetaData");
    // Drops the events of the start, so that the check at the end sees only what the refused call
    // sent.
    TakeEvents();
    EXPECT_THROW(
        {
            try {
                Scores().Success(5, 100, -1);
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Must greater than 0");
                // Thrown on so that the outer check still sees the exception and its type.
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_EQ(File("Normal.Normal.Til0"), scoresBefore);
    EXPECT_EQ(File("Normal.MetaData"), markersBefore);
    EXPECT_EQ(Scores().GetScoreSet(5)->clearCount, 0);
    EXPECT_EQ(Scores().LastClearStageID(), 0);
    EXPECT_EQ(UserDataManager::Instance().GetTotalGames(), 0);
    EXPECT_TRUE(TakeEvents().empty());
}

// With lower as better, the 0 of a started set would beat every score if it were compared, so the
// first clear is taken without comparing. After that 200 beats 300, and 400 leaves the best at
// 200.
TEST_F(StageScoreTest, ALowerIsBetterManagerTakesItsFirstClearAsTheBest) {
    auto times = StageScoreManagers::CreateLowerIsBetter("Time");
    times->StartStage(1);
    EXPECT_TRUE(times->Success(1, 300, 0)) << "the start's 0 is no best to beat";
    EXPECT_EQ(times->GetBestScore(1, 0), 300);
    times->StartStage(1);
    EXPECT_TRUE(times->Success(1, 200, 0));
    times->StartStage(1);
    EXPECT_FALSE(times->Success(1, 400, 0));
    EXPECT_EQ(times->GetBestScore(1, 0), 200);
    EXPECT_FALSE(times->Success(2, 700, 0)) << "a new set takes the score without improving";
    EXPECT_EQ(times->GetBestScore(2, 0), 700);
    EXPECT_TRUE(StoreFileExists("Time.Time.Til0"));
    EXPECT_EQ(StageScoreManagers::CreateForHardMode()->GetStore(1).StoreKey(), "Hard.Hard.Til0");
    EXPECT_EQ(StageScoreManagers::CreateForEasyMode()->GetStore(1).StoreKey(), "Easy.Easy.Til0");
}

TEST_F(StageScoreTest, AnEmptyModeNameStillSaves) {
    StageScoreManager unnamed("");
    unnamed.StartStage(7);
    unnamed.Success(7, 50, 0);
    // A refused save is logged and not thrown, so the absence of errors is part of the proof that
    // this one went through.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(StoreFileExists("..Til0"));
    EXPECT_TRUE(StoreFileExists(".MetaData"));
    Restart();
    StageScoreManager again("");
    EXPECT_EQ(again.GetBestScore(7, 0), 50);
    EXPECT_EQ(again.GetStageName(7), ":000007");
}

TEST_F(StageScoreTest, ARefusedSaveIsLoggedAndTheSetKeptInMemory) {
    StageScoreManager slashed("a/b");
    slashed.StartStage(1);
    // One start saves twice, the set and then the markers, and each refused save logs its own
    // error while StartStage returns normally.
    EXPECT_EQ(log.Count(LogLevel::Error, "the score set of stage 1 was not saved to a/b.a/b.Til0"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "the stage markers were not saved to a/b.MetaData"), 1);
    EXPECT_EQ(slashed.GetScoreSet(1)->playCount, 1);
    EXPECT_FALSE(std::filesystem::exists(StorageFolder() / "a"));
}

TEST_F(StageScoreTest, WithoutCooperationOnlySetsAndMarkersAreRecorded) {
    auto quiet = StageScoreManagers::CreateForNoCoorperation("Quiet");
    // Stage 0 is used because its start would otherwise send playthrough_start as well.
    quiet->StartStage(0);
    quiet->Fail(0);
    quiet->StartStage(4);
    quiet->Success(4, 80, 2);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(UserDataManager::Instance().GetTotalGames(), 0);
    EXPECT_EQ(quiet->GetScoreSet(4)->totalContinueCount, 2);
    EXPECT_EQ(quiet->MaxClearStageID(), 4);
    // A skip is still reported by this manager, unlike its starts and ends.
    quiet->SkipStage(4);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"stage_skip, level_name=Quiet:000004"}));
}

TEST_F(StageScoreTest, StageDataAndAnUnreadableSet) {
    Scores().SaveStageData(12, 3.5);
    Scores().SaveStageData(13, std::string("left"));
    EXPECT_EQ(Scores().LoadStageData<double>(12), 3.5);
    EXPECT_EQ(Scores().LoadStageData<std::string>(13), "left");
    Scores().DeleteStageData(12);
    // Data that is not there reads as the type's default value, so a caller cannot tell a saved
    // 0.0 from none.
    EXPECT_EQ(Scores().LoadStageData<double>(12), 0.0);
    // Stage data lies in the same group store as the score sets, under the id with ".Data" added,
    // so the two do not overwrite each other. Deleting removes the key itself.
    EXPECT_EQ(Scores().GetStore(12).Keys(), std::vector<std::string>{"13.Data"});

    // Puts text where the play count must be a number, under the key of the stage's score set.
    Scores().GetStore(12).Set("12", std::string("{\"playCount\":\"many\"}"));
    EXPECT_FALSE(Scores().GetScoreSet(12));
    EXPECT_EQ(log.Count(LogLevel::Warning, "the score set of stage 12 in Normal.Normal.Til0 is unreadable"),
              1);
    // A start on an unreadable set replaces it with a new one, so the old counts are gone.
    Scores().StartStage(12);
    EXPECT_EQ(Scores().GetScoreSet(12)->playCount, 1) << "counted afresh";
}

}  // namespace
