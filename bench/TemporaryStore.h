// TemporaryStore: a scratch preference store for benchmarks.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"

// A fresh preference store (and, when asked, the data folder around it) in a temporary folder for one
// benchmark, removed afterwards.
class TemporaryStore {
public:
    explicit TemporaryStore(benchmark::State& state, bool openDataFolder = false)
        : withDataFolder(openDataFolder) {
        std::string pattern = (std::filesystem::temp_directory_path() / "springline-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            state.SkipWithError("could not create a temporary folder");
            return;
        }
        folder = pattern;
        if (withDataFolder) {
            if (auto error = engine::DataFolder::Open(folder)) state.SkipWithError(error->message.c_str());
        }
        if (auto error = engine::Preferences::Open(folder / "preferences.db"))
            state.SkipWithError(error->c_str());
    }
    ~TemporaryStore() {
        engine::Preferences::Close();
        if (withDataFolder) engine::DataFolder::Close();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

private:
    bool withDataFolder;
    std::filesystem::path folder;
};
