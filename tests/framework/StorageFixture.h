// A fresh data folder per test on a headless host, and the independent cipher the files are checked against.
// The host's end forgets the cached stores and closes the folder.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/DataFolder.h"
#include "support/TempFolder.h"
#include "support/World.h"
#include "tests/framework/CipherOracle.h"

namespace framework_test {

class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override { SetUpRun(); }

    // As a new start on the same device: the stores are read from their files again.
    void Restart() {
        world.Restart([this] { SetUpRun(); });
    }
    // What each run on the host is given before it starts.
    virtual void SetUpRun() {
        auto error = engine::DataFolder::Open(folder.Path());
        ASSERT_FALSE(error) << error->message;
    }
    // The records' folder, once the saves queued so far have taken their files' places.
    std::filesystem::path StorageFolder() const {
        engine::DataFolder::WaitForWrites();
        return folder / "ObjectStorage";
    }
    std::string File(const std::string& key) const {
        return engine::testing::ReadFile(StorageFolder() / key);
    }

    engine::testing::TempFolder folder;
    CipherOracle oracle{CipherSettingsFile().at("storagePassPhrase").get<std::string>(), "ObjectStorage"};
    engine::testing::World world;
};

}  // namespace framework_test
