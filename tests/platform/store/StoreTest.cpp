// The store stand-in on its own: the dialog the player sees, the answers on the delivery worker thread,
// the pending file that keeps paid purchases until they are confirmed, and the JSON-lines record.
#include "platform/store/Store.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

using namespace platform::store;

class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        PackageProduct gem;
        gem.definition = {"gem", "store.gem", ProductType::Consumable};
        gem.metadata = {"Bag of Gems", "", "$4.99", 4.99, "USD"};
        settings.products = {gem};
        Start();
    }
    ~StoreTest() override { world.reset(); }

    // A launch: the listener answers `result` for every purchase, on the worker thread.
    void Start(ProcessingResult result = ProcessingResult::Complete) {
        world.reset();  // its end takes the store's memory with it
        EXPECT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
        world.emplace();
        Store::SetSettings(settings);
        Listener listener;
        listener.onInitialized = [this](const std::vector<PackageProduct>&) { Push("initialized"); };
        listener.processPurchase = [this, result](const PackageProduct& product) {
            Push("purchase " + product.transactionID);
            return result;
        };
        Store::Initialize(listener);
        world->Step(30);
    }
    void Push(std::string event) {
        std::lock_guard lock(mutex);
        EXPECT_NE(std::this_thread::get_id(), mainThread);
        events.push_back(std::move(event));
    }
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
    std::filesystem::path PendingFile() const {
        return engine::DataFolder::Path() / "sdk" / "store-pending.json";
    }

    engine::testing::TempFolder folder;
    std::optional<engine::testing::World> world;
    StoreSettings settings;
    std::mutex mutex;
    std::vector<std::string> events;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(StoreTest, DialogShowsTheProductAndBuyPaysOnce) {
    Store::InitiatePurchase("gem");
    ASSERT_TRUE(Store::IsDialogOnScreen());
    auto* dialog = engine::FindObject("StoreDialog");
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> texts;
    for (auto* text : dialog->GetComponentsInChildren<engine::Text>()) texts.push_back(text->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Bag of Gems"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "$4.99"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Buy"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Cancel"), texts.end());

    Store::Buy();
    Store::Buy();  // the dialog is gone: ignored
    EXPECT_EQ(Store::PendingTransactions().size(), 1u);
    world->Step(30);
    EXPECT_EQ(Events(), (std::vector<std::string>{"initialized", "purchase StandinStore.1"}));
    EXPECT_TRUE(Store::PendingTransactions().empty());

    std::ifstream record(engine::DataFolder::Path() / "sdk" / "store.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(record, line);) {
        const auto json = nlohmann::json::parse(line);
        lines.push_back(json.contains("call") ? json["call"].get<std::string>()
                                              : json["callback"].get<std::string>());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"initialize", "onInitialized", "initiatePurchase", "buy",
                                               "processPurchase"}));
}

TEST_F(StoreTest, PendingPurchaseIsDeliveredAgainUntilConfirmed) {
    Start(ProcessingResult::Pending);
    Store::InitiatePurchase("gem");
    Store::Buy();
    world->Step(30);
    const auto receipt = nlohmann::json::parse(std::ifstream(PendingFile()))["pending"][0]["receipt"];
    EXPECT_EQ(nlohmann::json::parse(receipt.get<std::string>())["TransactionID"], "StandinStore.1");

    events.clear();
    Start(ProcessingResult::Pending);
    EXPECT_EQ(Events(), (std::vector<std::string>{"initialized", "purchase StandinStore.1"}));
    Store::ConfirmPendingPurchase("StandinStore.1");

    events.clear();
    Start();
    EXPECT_EQ(Events(), std::vector<std::string>{"initialized"});
    // Transaction ids go on across launches.
    Store::InitiatePurchase("gem");
    Store::Buy();
    world->Step(30);
    EXPECT_EQ(Events().back(), "purchase StandinStore.2");
}

TEST_F(StoreTest, UnreadablePendingFileIsSetAside) {
    std::filesystem::create_directories(PendingFile().parent_path());
    std::ofstream(PendingFile()) << "{ not json";
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(Store::PendingTransactions().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "store-pending.json"), 1);
    // Set aside, so the next purchase's write does not destroy it.
    Store::InitiatePurchase("gem");
    Store::Buy();
    world->Step(30);
    auto aside = PendingFile();
    aside += ".unreadable";
    std::ifstream in(aside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ not json");
}

}  // namespace
