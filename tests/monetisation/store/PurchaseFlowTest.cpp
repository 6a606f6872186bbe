// The purchase flow over the store stand-in on a headless main loop: the dialog pressed through real
// touches, one purchase at a time, offline, the store's failure reasons, waits for initialisation, and a
// kill between payment and grant.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "monetisation/store/PurchaseButton.h"
#include "monetisation/store/PurchaseManager.h"
#include "monetisation/store/StorePurchaseAdapter.h"
#include "platform/store/Store.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

using platform::store::PurchaseFailureReason;
using platform::store::Store;
using VirovIvevez::ProductPtr;
using VirovIvevez::PurchaseManager;
using Error = VirovIvevez::PurchaseManager::Error;

// Derives all texts from the id, so tests can predict them: gem has the store id store.gem, the
// title "Title of gem" and the price $1.99.
platform::store::PackageProduct MakeProduct(std::string id, platform::store::ProductType type,
                                            bool available) {
    platform::store::PackageProduct product;
    product.definition = {id, "store." + id, type};
    product.metadata = {"Title of " + id, "", "$1.99", 1.99, "USD"};
    product.availableToPurchase = available;
    return product;
}

// Records what the manager tells its buttons: the last enabled state, and how many times an update
// was asked for. It starts disabled, so a true value has to come from the manager.
class FakeButton : public VirovIvevez::IPurchaseButton {
public:
    void UpdateButton() override { ++updates; }
    void EnableButton(bool enable) override { enabled = enable; }
    bool enabled = false;
    int updates = 0;
};

// Models a game that can be ended and started again. Drop ends the process, Launch begins the next
// run on the same folder, and Ready waits for the store. Changes to the settings or the unclaimed
// handler are made between Drop and Launch when they must hold from the start.
class PurchaseFlowTest : public ::testing::Test {
protected:
    PurchaseFlowTest() {
        // The delays are short to keep the tests quick, but not zero, so a test can act while
        // initialisation or a purchase is still under way.
        settings.initSeconds = 0.1f;
        settings.purchaseSeconds = 0.1f;
        settings.products = {MakeProduct("gem", platform::store::ProductType::Consumable, true),
                             MakeProduct("noads", platform::store::ProductType::NonConsumable, true),
                             MakeProduct("gone", platform::store::ProductType::Consumable, false)};
        Launch();
    }
    // The world is declared before the button, the results and the handler, so left to itself it
    // would be destroyed after them. Ending it here keeps them alive for as long as the flow may
    // still call them.
    ~PurchaseFlowTest() override { Drop(); }

    // A new run of the game on the same data folder.
    void Launch() {
        EXPECT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
        world.emplace();
        // The settings go in after the new world exists and before the manager is first fetched,
        // so that initialisation already runs under them.
        Store::SetSettings(settings);
        manager = &PurchaseManager::Instance();
        // May be empty, in which case nobody claims a purchase left over from an earlier run.
        Adapter().SetUnclaimedPurchaseHandler(unclaimed);
        manager->AddButton(&button);
    }
    // The process ends: the flow, the store's memory and the world are gone; the data folder stays.
    void Drop() { world.reset(); }
    // The cast relies on the manager using the store adapter. Ask for it each time and do not keep
    // it, since a relaunch replaces it.
    VirovIvevez::StorePurchaseAdapter& Adapter() {
        return *static_cast<VirovIvevez::StorePurchaseAdapter*>(manager->Adapter());
    }
    void Ready() {
        // A failed ASSERT leaves only this helper. The test goes on and fails at its own later
        // checks.
        ASSERT_TRUE(world->StepUntil([this] { return Adapter().IsInitialized(); }));
    }

    // Turns either callback into one line of text, such as "ok gem" or "fail gem
    // NetworkUnavailable". A dash takes the place of the id when the failure comes without a
    // product.
    void Buy(const std::string& id) {
        manager->Purchase(
            id, [this](ProductPtr product) { results.push_back("ok " + product->StoreProductId()); },
            [this](ProductPtr product, Error error) {
                results.push_back("fail " + (product ? product->StoreProductId() : std::string("-")) + " " +
                                  VirovIvevez::ToString(error));
            });
    }
    // Presses a dialog button with a finger and waits for the flow's answer.
    void Press(std::optional<engine::Vector2> (*where)()) {
        ASSERT_TRUE(world->StepUntil([] { return Store::IsDialogOnScreen(); }));
        const auto at = where();
        ASSERT_TRUE(at.has_value());
        // Counting the answers already there lets a test press several times without clearing
        // them. The wait ends at the next new one.
        const auto before = results.size();
        world->Tap(*at);
        // The dialog closes with the touch itself, while the store's answer comes later. The kill
        // test depends on that gap.
        EXPECT_FALSE(Store::IsDialogOnScreen());
        // The outcome of this wait is not checked here, so a missing answer shows up when the
        // caller compares the results.
        world->StepUntil([&] { return results.size() > before; });
    }
    // The store's calls in the order they were made, by name only. Comparing the whole list also
    // catches calls that should not have happened.
    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const auto& call : Store::Calls()) names.push_back(call.name);
        return names;
    }

    engine::testing::TempFolder folder;
    std::optional<engine::testing::World> world;
    platform::store::StoreSettings settings;
    PurchaseManager* manager = nullptr;
    FakeButton button;
    std::vector<std::string> results;
    std::vector<std::string> granted;  // by the unclaimed-purchase handler
    // Notes the product with its transaction id, so a test can tell which payment was granted. It
    // returns true to accept the purchase, after which the store no longer holds it as pending.
    std::function<bool(const VirovIvevez::Product&)> unclaimed = [this](const VirovIvevez::Product& product) {
        granted.push_back(product.StoreProductId() + " " + product.GetTransactionID());
        return true;
    };
};

// Runs a paid and a cancelled purchase in one session. The list of calls at the end shows the
// difference: a payment is processed and then confirmed, while a cancellation goes straight to the
// failure with nothing to confirm.
TEST_F(PurchaseFlowTest, DialogPressedByTouchBuysOrCancels) {
    Ready();
    Buy("gem");
    // Checked before any frame has run, so the buttons must be disabled within the Purchase call
    // itself.
    EXPECT_FALSE(button.enabled);
    Press(Store::BuyButtonScreenPosition);
    EXPECT_EQ(results, std::vector<std::string>{"ok gem"});
    EXPECT_TRUE(button.enabled);
    EXPECT_EQ(button.updates, 1);
    EXPECT_TRUE(Store::PendingTransactions().empty());  // confirmed

    Buy("noads");
    Press(Store::CancelButtonScreenPosition);
    EXPECT_EQ(results.back(), "fail noads UserCancelled");
    EXPECT_TRUE(button.enabled);
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"initialize", "onInitialized", "initiatePurchase", "buy",
                                                     "processPurchase", "confirmPendingPurchase",
                                                     "initiatePurchase", "cancel", "onPurchaseFailed"}));
}

TEST_F(PurchaseFlowTest, SecondPurchaseWhileOneRunsFailsAtOnce) {
    Ready();
    engine::LogCapture log;
    Buy("gem");
    Buy("noads");
    // The refusal arrives inside the second call and without a product, hence the dash. The first
    // purchase has not answered yet.
    EXPECT_EQ(results, std::vector<std::string>{"fail - Processing"});
    EXPECT_TRUE(log.Contains("You must forbid users' input!"));
    EXPECT_TRUE(button.enabled);  // re-enabled by the second request's failure
    // The refused request must not disturb the running one, whose dialog still appears and whose
    // success is still reported.
    Press(Store::BuyButtonScreenPosition);
    EXPECT_EQ(results.back(), "ok gem");
}

// Each case is refused by the game itself, inside the Purchase call. A product that is known but
// not for sale is passed to the callback, while an id that is not in the catalogue has no product
// to pass and shows a dash.
TEST_F(PurchaseFlowTest, RefusalsBeforeTheStoreIsAsked) {
    struct Case {
        const char* id;
        bool online;
        const char* result;
    } cases[] = {
        {"gem", false, "fail gem NetworkUnavailable"},
        {"gone", true, "fail gone InvalidItem"},
        {"nothing", true, "fail - InvalidItem"},
    };
    Ready();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        results.clear();
        // Set for each case, because the offline state of the first would otherwise carry over to
        // the ones after it.
        engine::Application::SetInternetReachability(
            c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                     : engine::NetworkReachability::NotReachable);
        Buy(c.id);
        EXPECT_EQ(results, std::vector<std::string>{c.result});
        EXPECT_TRUE(button.enabled);
        // A refusal must clear the purchase in progress, or the next case would fail with
        // Processing and not with its own reason.
        EXPECT_FALSE(Adapter().IsPurchasing());
    }
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"initialize", "onInitialized"}));  // never asked
}

// Several store reasons share one game error: four of the eight become StoreError. The others keep
// a meaning of their own, such as UserCancelled or InvalidItem.
TEST_F(PurchaseFlowTest, StoreFailureReasonsMapToErrors) {
    struct Case {
        PurchaseFailureReason reason;
        Error error;
    } cases[] = {
        {PurchaseFailureReason::PurchasingUnavailable, Error::DeviceSettingsUnavailable},
        {PurchaseFailureReason::ExistingPurchasePending, Error::StoreError},
        {PurchaseFailureReason::SignatureInvalid, Error::StoreError},
        {PurchaseFailureReason::PaymentDeclined, Error::StoreError},
        {PurchaseFailureReason::DuplicateTransaction, Error::StoreError},
        {PurchaseFailureReason::ProductUnavailable, Error::InvalidItem},
        {PurchaseFailureReason::UserCancelled, Error::UserCancelled},
        {PurchaseFailureReason::Unknown, Error::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::store::ToString(c.reason));
        // The reason belongs to the store's settings, so each case gets a new run with those
        // settings in place from the start.
        Drop();
        settings.failPurchase = c.reason;
        Launch();
        Ready();
        results.clear();
        Buy("gem");
        Press(Store::BuyButtonScreenPosition);
        EXPECT_EQ(results,
                  std::vector<std::string>{std::string("fail gem ") + VirovIvevez::ToString(c.error)});
        EXPECT_TRUE(button.enabled);
        EXPECT_TRUE(Store::PendingTransactions().empty());  // nothing was paid
    }
    // The store's offline mode: nothing paid either.
    Drop();
    settings.failPurchase.reset();
    Launch();
    Ready();
    // Switched on only after the store is ready. Offline from the start would make initialisation
    // fail, which is a different case with its own test.
    settings.offline = true;
    Store::SetSettings(settings);
    results.clear();
    Buy("gem");
    Press(Store::BuyButtonScreenPosition);
    EXPECT_EQ(results, std::vector<std::string>{"fail gem DeviceSettingsUnavailable"});
}

// Four requests are made before the store is ready. They share one initialisation, as the single
// initialize call shows, and the single loads are answered in the order they were made.
TEST_F(PurchaseFlowTest, LoadsWaitForOneInitialisation) {
    std::vector<std::string> answers;
    for (const char* id : {"gem", "noads", "gone"}) {
        manager->LoadProductInfo(
            id, [&](ProductPtr product) { answers.push_back("ok " + product->GetMetadata().localizedTitle); },
            [&](ProductPtr product, Error error) {
                answers.push_back(std::string("fail ") + (product ? product->StoreProductId() : "-") + " " +
                                  VirovIvevez::ToString(error));
            });
    }
    std::vector<std::string> all;
    manager->LoadProductsInfo(
        [&](std::vector<ProductPtr> products) {
            // Only products that can be bought are listed, so the unavailable one is left out
            // here, while asking for it by id gives an error.
            for (const auto& product : products) all.push_back(product->StoreSpecificId);
        },
        [](Error) { ADD_FAILURE(); });
    // Nothing may be answered before the store is ready, not even the request for the unavailable
    // product.
    EXPECT_TRUE(answers.empty());
    Ready();
    EXPECT_EQ(answers,
              (std::vector<std::string>{"ok Title of gem", "ok Title of noads", "fail gone InvalidItem"}));
    EXPECT_EQ(all, (std::vector<std::string>{"store.gem", "store.noads"}));
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"initialize", "onInitialized"}));
}

// Both waiting loads must hear of the failure, each exactly once. An answer to only the first
// would leave the second caller waiting for good.
TEST_F(PurchaseFlowTest, FailedInitialisationAnswersEveryWaitingLoad) {
    Drop();
    settings.offline = true;
    Launch();
    std::vector<Error> errors;
    for (int i = 0; i < 2; ++i) {
        manager->LoadProductInfo(
            "gem", [](ProductPtr) { ADD_FAILURE(); },
            [&](ProductPtr, Error error) { errors.push_back(error); });
    }
    // A fixed number of frames is used because the store never becomes ready here, so waiting with
    // Ready would itself fail.
    world->Step(30);
    EXPECT_EQ(errors, (std::vector<Error>{Error::FailedToInitalize, Error::FailedToInitalize}));
}

// Unlike a load, a purchase does not wait for the store. It fails at once, without a product,
// since the catalogue is not there yet.
TEST_F(PurchaseFlowTest, PurchaseBeforeInitialisationFailsAndDoesNotBlockTheNext) {
    Buy("gem");
    EXPECT_EQ(results, std::vector<std::string>{"fail - Unknown"});
    Ready();
    // Had the early failure left a purchase marked as running, this one would be refused with
    // Processing.
    Buy("gem");
    Press(Store::BuyButtonScreenPosition);
    EXPECT_EQ(results.back(), "ok gem");
}

// Both callbacks are required and are checked before anything starts, so the throw leaves no
// disabled button, no running purchase and no dialog.
TEST_F(PurchaseFlowTest, MissingCallbackIsRefusedWithTheButtonsLeftEnabled) {
    Ready();
    EXPECT_THROW(
        {
            try {
                manager->Purchase("gem", {}, [](ProductPtr, Error) {});
            } catch (const std::invalid_argument& error) {
                // The message names the missing argument. The exception is thrown on afterwards so
                // that the outer check still sees its type.
                EXPECT_STREQ(error.what(), "onSuccess");
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(manager->Purchase("gem", [](ProductPtr) {}, {}), std::invalid_argument);
    EXPECT_TRUE(button.enabled);
    EXPECT_TRUE(manager->IsAvailableButton());
    EXPECT_FALSE(Store::IsDialogOnScreen());
}

// Once money has changed hands, an exception in the game's own code must not be turned into a
// failure report. Where it is raised decides whether the store may forget the purchase.
TEST_F(PurchaseFlowTest, ErrorsAfterPaymentNeitherReportFailureNorLoseThePurchase) {
    Ready();
    // An analytics report that raises does not stop the grant.
    Adapter().SetPurchaseReporter(
        [](const VirovIvevez::Product&) { throw std::runtime_error("no analytics"); });
    // The reporter raises, yet the success is still delivered and the purchase confirmed, because
    // a lost report costs the player nothing.
    Buy("gem");
    Press(Store::BuyButtonScreenPosition);
    EXPECT_EQ(results, std::vector<std::string>{"ok gem"});
    EXPECT_TRUE(Store::PendingTransactions().empty());

    // A grant that raises: no failure on top of the success, and the store keeps the purchase.
    results.clear();
    // Here the grant itself raises. The callback has already noted its success, and no failure may
    // follow it for the same purchase.
    manager->Purchase(
        "gem",
        [this](ProductPtr) {
            results.push_back("ok");
            throw std::runtime_error("grant failed");
        },
        [this](ProductPtr, Error) { results.push_back("fail"); });
    Press(Store::BuyButtonScreenPosition);
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    // Left unconfirmed, the paid purchase stays with the store, so it can still be granted later.
    EXPECT_EQ(Store::PendingTransactions().size(), 1u);
}

// Goes through four runs on one folder: paid and killed, started with no handler, started with
// one, and started once more. The payment must outlive the first two, be granted in the third and
// not come back in the fourth.
TEST_F(PurchaseFlowTest, KillBetweenPaymentAndGrantGrantsOnceOnTheNextStart) {
    Ready();
    Buy("gem");
    ASSERT_TRUE(world->StepUntil([] { return Store::IsDialogOnScreen(); }));
    // Taps directly and not through Press, which would wait for the store's answer and so step
    // past the moment of the kill.
    world->Tap(*Store::BuyButtonScreenPosition());
    const auto paid = Store::PendingTransactions();
    ASSERT_EQ(paid.size(), 1u);
    ASSERT_TRUE(results.empty());  // killed before the store's answer
    EXPECT_TRUE(std::filesystem::exists(engine::DataFolder::Path() / "sdk" / "store-pending.json"));
    Drop();

    // Nobody to grant it: kept, not confirmed.
    unclaimed = nullptr;
    Launch();
    Ready();
    // A few more frames after the store is ready leave time for a wrong grant or confirmation to
    // show itself.
    world->Step(5);
    // The same transaction id as before the kill must still be pending, which shows that the old
    // payment was kept and not replaced.
    EXPECT_EQ(Store::PendingTransactions(), paid);
    Drop();

    unclaimed = [this](const VirovIvevez::Product& product) {
        granted.push_back(product.StoreProductId() + " " + product.GetTransactionID());
        return true;
    };
    Launch();
    Ready();
    world->Step(5);
    // The id ties this grant to the payment made in the first run.
    EXPECT_EQ(granted, std::vector<std::string>{"gem " + paid[0]});
    EXPECT_TRUE(Store::PendingTransactions().empty());
    Drop();

    Launch();
    Ready();
    world->Step(5);
    EXPECT_EQ(granted.size(), 1u);  // granted once
    // No purchase was asked for in these runs, so the grant must go to the unclaimed handler and
    // not to a purchase callback.
    EXPECT_TRUE(results.empty());
}

// Builds a small shop on the screen and buys through a real button component, watching its state
// from Initializing through Processing and back to Unpurchased.
TEST_F(PurchaseFlowTest, ConsumableBoughtThroughAButtonIsBuyableAgain) {
    using State = VirovIvevez::PurchaseButton::ButtonState;
    auto& root = engine::CreateUiObject("Shop");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();
    engine::EventSystem::Of(engine::Host::Current());
    auto& object = engine::CreateUiObject("BuyGems", &root.transform());
    engine::RectOf(object).SetSizeDelta({400, 200});
    object.AddComponent<engine::Image>().SetRaycastTarget(true);
    auto& pressable = object.AddComponent<engine::Button>();
    auto& price = engine::CreateUiObject("Price", &object.transform()).AddComponent<engine::Text>();
    auto& buyButton = object.AddComponent<VirovIvevez::PurchaseButton>();
    buyButton.storeProductId = "gem";
    // The product and the label are set before the first frame runs, and the listeners below are
    // added before it too, so none of the later state changes is missed.
    buyButton.priceLabel = engine::Ref<engine::Text>(price);
    std::vector<State> states;
    std::vector<std::string> completed;
    buyButton.onChangeButtonState.AddListener([&](State state) { states.push_back(state); });
    buyButton.onPurchaseComplete.AddListener(
        [&](ProductPtr product) { completed.push_back(product->StoreProductId()); });

    // The button leaves its initial state by itself once the store has answered, and only then are
    // its price and its pressable state worth checking.
    ASSERT_TRUE(world->StepUntil([&] { return buyButton.state == State::Unpurchased; }));
    EXPECT_EQ(price.text(), "$1.99");
    EXPECT_TRUE(pressable.interactable());
    engine::EventSystem::Of(engine::Host::Current()).RefreshCanvases();
    world->Tap(engine::RectOf(object).worldRect().center());
    // The state changes with the touch, before the dialog is up, so a second tap in between cannot
    // start another purchase.
    EXPECT_EQ(buyButton.state, State::Processing);
    EXPECT_FALSE(pressable.interactable());
    ASSERT_TRUE(world->StepUntil([] { return Store::IsDialogOnScreen(); }));
    world->Tap(*Store::BuyButtonScreenPosition());
    ASSERT_TRUE(world->StepUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(completed, std::vector<std::string>{"gem"});
    // A consumable returns to Unpurchased after it is bought, which is what makes the button
    // pressable again.
    EXPECT_EQ(buyButton.state, State::Unpurchased);
    EXPECT_TRUE(pressable.interactable());
    EXPECT_EQ(states.front(), State::Initializing);
    engine::Destroy(&object);
    world->Step();
    EXPECT_FALSE(manager->RemoveButton(&buyButton));  // it took itself off the manager's list
}

}  // namespace
