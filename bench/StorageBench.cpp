// The framework's record storage: an encrypted preference save and load (cipher, preference write, flush),
// and the whole-file save of an object-storage key-value store holding 100 keys.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/IOUtility.h"
#include "framework/KeyValueStore.h"

namespace {

// A fresh data folder with its preference store, removed afterwards.
class TemporaryDataFolder {
public:
    explicit TemporaryDataFolder(benchmark::State& state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "springline-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            state.SkipWithError("could not create a temporary folder");
            return;
        }
        folder = pattern;
        if (auto error = engine::DataFolder::Open(folder)) state.SkipWithError(error->message.c_str());
        if (auto error = engine::Preferences::Open(folder / "preferences.db"))
            state.SkipWithError(error->c_str());
    }
    ~TemporaryDataFolder() {
        engine::Preferences::Close();
        engine::DataFolder::Close();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

private:
    std::filesystem::path folder;
};

// A record of the size the framework saves ("UserData" and its kind): about 200 bytes of JSON.
const std::string record =
    R"({"coins":1250,"level":37,"deaths":12,"skins":["Default","Robot","Cat"],"lastPlay":638412345678901234,)"
    R"("sound":true,"vibration":true,"region":"US","conversionValueType":1,"firstOpen":false})";

void BM_EncryptedPreferenceSave(benchmark::State& state) {
    TemporaryDataFolder data(state);
    for (auto _ : state) VirovIvevez::IOUtility::Prefs::SaveEncryptedString("UserData", record);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncryptedPreferenceSave);

void BM_EncryptedPreferenceLoad(benchmark::State& state) {
    TemporaryDataFolder data(state);
    VirovIvevez::IOUtility::Prefs::SaveEncryptedString("UserData", record);
    for (auto _ : state)
        benchmark::DoNotOptimize(VirovIvevez::IOUtility::Prefs::LoadEncryptedString("UserData", ""));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncryptedPreferenceLoad);

void BM_KeyValueStoreSave100Keys(benchmark::State& state) {
    TemporaryDataFolder data(state);
    VirovIvevez::KeyValueStore::SetRepository(nullptr);
    VirovIvevez::KeyValueStore store("StageScores", VirovIvevez::ObjectStorage::Default());
    store.SetAutoSave(false);
    for (int i = 0; i < 100; ++i) store.Set(fmt::format("stage_{}_best", i), i * 1000);
    int value = 0;
    for (auto _ : state) {
        store.Set("stage_0_best", ++value);  // one change, then the whole file is written
        if (!store.Save()) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyValueStoreSave100Keys);

}  // namespace
