// A fresh data folder per test, no stores cached from another test, and the independent cipher the files
// are checked against.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/DataFolder.h"
#include "framework/KeyValueStore.h"
#include "support/TempFolder.h"
#include "tests/framework/CipherOracle.h"

namespace framework_test {

class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto error = engine::DataFolder::Open(folder.Path());
        ASSERT_FALSE(error) << error->message;
        VirovIvevez::KeyValueStore::SetRepository(nullptr);
    }
    void TearDown() override {
        VirovIvevez::KeyValueStore::SetRepository(nullptr);
        engine::DataFolder::Close();
    }
    std::filesystem::path StorageFolder() const { return folder / "ObjectStorage"; }
    std::string File(const std::string& key) const {
        return engine::testing::ReadFile(StorageFolder() / key);
    }

    engine::testing::TempFolder folder;
    CipherOracle oracle{CipherSettingsFile().at("storagePassPhrase").get<std::string>(), "ObjectStorage"};
};

}  // namespace framework_test
