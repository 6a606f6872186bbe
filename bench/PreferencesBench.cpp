// The preference store's hot path: one written-through int, and one read, over a handful of keys.
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/storage/Preferences.h"

namespace {

// A fresh store in a temporary folder, removed afterwards.
class TemporaryStore {
public:
    explicit TemporaryStore(benchmark::State& state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "springline-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            state.SkipWithError("could not create a temporary folder");
            return;
        }
        folder = pattern;
        if (auto error = engine::Preferences::Open(folder / "preferences.db"))
            state.SkipWithError(error->c_str());
    }
    ~TemporaryStore() {
        engine::Preferences::Close();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

private:
    std::filesystem::path folder;
};

const std::array<std::string, 8> keys = {"Coins",         "Level",       "BestScore", "SoundOn",
                                         "LastSkin+/A==", "DeathsToday", "AdsShown",  "TutorialStep"};

void BM_PreferenceSetInt(benchmark::State& state) {
    TemporaryStore store(state);
    int value = 0;
    for (auto _ : state) {
        engine::Preferences::SetInt(keys[static_cast<size_t>(value) % keys.size()], value);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceSetInt);

void BM_PreferenceGetInt(benchmark::State& state) {
    TemporaryStore store(state);
    for (size_t i = 0; i < keys.size(); ++i) engine::Preferences::SetInt(keys[i], static_cast<int>(i));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Preferences::GetInt(keys[next++ % keys.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceGetInt);

}  // namespace
