// The installations stand-in: an id and a token that stay the same across runs on one data folder, made
// anew for another folder, a token refreshed on request, and answers that come on a worker thread.
#include "platform/firebase/FirebaseInstallations.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

using platform::firebase::FirebaseInstallations;
using platform::firebase::InstallationsResult;

// One answer with the thread it came on; waits in real time, since the worker is a real thread.
struct Answer {
    InstallationsResult result;
    std::thread::id thread;
};

template <typename Request>
Answer Await(Request request) {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Answer> answer;
    request([&](InstallationsResult result) {
        std::lock_guard lock(mutex);
        answer = Answer{std::move(result), std::this_thread::get_id()};
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    EXPECT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return answer.has_value(); }));
    return answer.value_or(Answer{});
}

std::string Id() {
    const auto answer = Await([](auto completion) { FirebaseInstallations::GetIdAsync(completion); });
    EXPECT_TRUE(answer.result.succeeded) << answer.result.error;
    return answer.result.value;
}

std::string Token(bool forceRefresh = false) {
    const auto answer = Await(
        [forceRefresh](auto completion) { FirebaseInstallations::GetTokenAsync(forceRefresh, completion); });
    EXPECT_TRUE(answer.result.succeeded) << answer.result.error;
    return answer.result.value;
}

class FirebaseInstallationsTest : public ::testing::Test {
protected:
    FirebaseInstallationsTest() { Open("a"); }
    void Open(const char* name) {
        engine::DataFolder::Close();
        EXPECT_EQ(engine::DataFolder::Open(folder / name), std::nullopt);
    }
    std::filesystem::path Kept(const char* name) const {
        return folder / name / "sdk" / "firebase-installations.json";
    }

    engine::testing::TempFolder folder;
    engine::testing::World world;  // its end forgets the stand-in and closes the folder
};

TEST_F(FirebaseInstallationsTest, TheIdAndTokenAreKeptWithTheDataFolder) {
    const auto answer = Await([](auto completion) { FirebaseInstallations::GetIdAsync(completion); });
    EXPECT_NE(answer.thread, std::this_thread::get_id()) << "answered on a worker";
    const std::string id = answer.result.value;
    ASSERT_EQ(id.size(), 22u);
    EXPECT_NE(std::string("cdef").find(id[0]), std::string::npos);
    const std::string token = Token();
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(Id(), id);
    EXPECT_EQ(Token(), token);

    // A new run on the same folder.
    FirebaseInstallations::Reset();
    Open("a");
    EXPECT_EQ(Id(), id);
    EXPECT_EQ(Token(), token);

    // Refreshing renews the token, never the id, and the new token is the one kept.
    const std::string refreshed = Token(true);
    EXPECT_NE(refreshed, token);
    EXPECT_EQ(Id(), id);
    EXPECT_EQ(Token(), refreshed);

    // Another folder is another installation.
    Open("b");
    EXPECT_NE(Id(), id);

    // The record says a value came, never which.
    std::ifstream record(folder / "a" / "sdk" / "firebase-installations.jsonl");
    const std::string lines{std::istreambuf_iterator<char>(record), std::istreambuf_iterator<char>()};
    EXPECT_NE(lines.find(R"({"call":"getTokenAsync","forceRefresh":true})"), std::string::npos);
    EXPECT_EQ(lines.find(id), std::string::npos);
    EXPECT_EQ(lines.find(token), std::string::npos);
}

TEST_F(FirebaseInstallationsTest, AnUnreadableFileStartsANewInstallation) {
    const std::string id = Id();
    {
        std::ofstream broken(Kept("a"), std::ios::trunc);
        broken << "{\"id\":";
    }
    engine::LogCapture log;
    const std::string fresh = Id();
    EXPECT_NE(fresh, id);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "unreadable"), 1);
    EXPECT_EQ(Id(), fresh) << "and keeps it";
}

TEST_F(FirebaseInstallationsTest, ScriptedFailuresAnswerWithTheirErrorAndChangeNothing) {
    const std::string id = Id();
    FirebaseInstallations::SetFailure("service unreachable");
    const auto failed =
        Await([](auto completion) { FirebaseInstallations::GetTokenAsync(true, completion); });
    EXPECT_FALSE(failed.result.succeeded);
    EXPECT_EQ(failed.result.error, "service unreachable");
    EXPECT_TRUE(failed.result.value.empty());
    FirebaseInstallations::SetFailure(std::nullopt);
    EXPECT_EQ(Id(), id);
}

TEST_F(FirebaseInstallationsTest, WithoutADataFolderTheIdLastsForTheProcess) {
    engine::DataFolder::Close();
    const std::string id = Id();
    EXPECT_EQ(Id(), id);
    FirebaseInstallations::Reset();
    EXPECT_NE(Id(), id);
}

}  // namespace
