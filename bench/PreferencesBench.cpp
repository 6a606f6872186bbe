// The preference store's hot path: one written-through int, and one read, over a handful of keys.
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/TemporaryStore.h"
#include "engine/storage/Preferences.h"

namespace {

const std::array<std::string, 8> keys = {"Coins",         "Level",       "BestScore", "SoundOn",
                                         "LastSkin+/A==", "DeathsToday", "AdsShown",  "TutorialStep"};

void BM_PreferenceSetInt(benchmark::State& state) {
    TemporaryStore store(state);
    int value = 0;
    for (auto _ : state) {
        // The counter picks the key and is also the value: 1 and then 9 both go to the second key,
        // so a key's new value differs from its last one.
        engine::Preferences::SetInt(keys[static_cast<size_t>(value) % keys.size()], value);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceSetInt);

void BM_PreferenceGetInt(benchmark::State& state) {
    TemporaryStore store(state);
    // Gives each key a value before timing, so the reads look up entries that have been set.
    for (size_t i = 0; i < keys.size(); ++i) engine::Preferences::SetInt(keys[i], static_cast<int>(i));
    size_t next = 0;
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping a read whose result is unused.
        benchmark::DoNotOptimize(engine::Preferences::GetInt(keys[next++ % keys.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceGetInt);

}  // namespace
