// TemporaryStore: a fresh preference store in a temporary folder for one benchmark, removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/storage/Preferences.h"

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

