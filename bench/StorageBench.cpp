// The framework's record storage: an encrypted preference save and load (cipher, preference write, flush),
// and the whole-file save of an object-storage key-value store holding 100 keys.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/TemporaryStore.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/IOUtility.h"
#include "framework/KeyValueStore.h"

namespace {

// A record of the size the framework saves ("UserData" and its kind): about 200 bytes of JSON.
const std::string record =
    R"({"coins":1250,"level":37,"deaths":12,"skins":["Default","Robot","Cat"],"lastPlay":638412345678901234,)"
    R"("sound":true,"vibration":true,"region":"US","conversionValueType":1,"firstOpen":false})";

void BM_EncryptedPreferenceSave(benchmark::State& state) {
    TemporaryStore data(state, true);
    for (auto _ : state) VirovIvevez::IOUtility::Prefs::SaveEncryptedString("UserData", record);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncryptedPreferenceSave);

void BM_EncryptedPreferenceLoad(benchmark::State& state) {
    TemporaryStore data(state, true);
    VirovIvevez::IOUtility::Prefs::SaveEncryptedString("UserData", record);
    for (auto _ : state)
        benchmark::DoNotOptimize(VirovIvevez::IOUtility::Prefs::LoadEncryptedString("UserData", ""));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncryptedPreferenceLoad);

void BM_KeyValueStoreSave100Keys(benchmark::State& state) {
    TemporaryStore data(state, true);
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
