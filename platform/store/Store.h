// Store: the in-app purchase package a mobile game links, as a local stand-in. It initialises with a
// product catalogue, shows the purchase dialog the player sees (the product's title and price, "Buy" and
// "Cancel"), takes the payment, and hands the purchase to the listener, which must confirm it. Every answer
// comes on the delivery worker thread (platform/ads/AdDelivery.h) at the start of a frame, as the real
// package's listener calls do; the listener hands its work to the main thread.
//
// Nothing paid is lost: a paid purchase is kept in <data>/sdk/store-pending.json until it is confirmed (the
// listener answers Complete, or ConfirmPendingPurchase later), and every initialisation delivers the ones
// still kept again, as stores do after a crash between payment and grant.
//
// What it does (catalogue, latencies, failures, offline) comes from the settings asset Settings/Store.json
// (the defaults below when missing or malformed, with one log line) and can be changed by tests with
// SetSettings. Every call and callback is one JSON line in <data>/sdk/store.jsonl and one entry in a
// bounded in-memory tail.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace platform::store {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
std::string_view ToString(ProductType type);

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
std::string_view ToString(InitializationFailureReason reason);

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
std::string_view ToString(PurchaseFailureReason reason);
// The reason a name gives; empty for a name that is none.
std::optional<PurchaseFailureReason> PurchaseFailureReasonFrom(std::string_view name);

struct ProductDefinition {
    std::string id;               // the catalogue id
    std::string storeSpecificId;  // the store's own id; the catalogue id when not given
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedTitle;
    std::string localizedDescription;
    std::string localizedPriceString;  // "$0.99"
    double localizedPrice = 0;
    std::string isoCurrencyCode;  // "USD"
};

struct PackageProduct {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = true;
    // Set on a purchased product: the transaction and its receipt, JSON with Store, TransactionID, Payload.
    std::string transactionID;
    std::string receipt;
};

enum class ProcessingResult { Complete, Pending };

// The package's listener. Every function is called on the delivery worker thread; an empty one is skipped
// (a purchase with no processPurchase stays pending).
struct Listener {
    std::function<void(const std::vector<PackageProduct>&)> onInitialized;
    std::function<void(InitializationFailureReason)> onInitializeFailed;
    std::function<ProcessingResult(const PackageProduct&)> processPurchase;
    std::function<void(const PackageProduct&, PurchaseFailureReason)> onPurchaseFailed;
};

// How the stand-in behaves. The JSON asset uses these member names; "products" is a list of objects with
// id, storeSpecificId, type ("Consumable", "NonConsumable", "Subscription"), title, description, price
// (the text), priceValue, currency and available.
struct StoreSettings {
    float initSeconds = 0.2f;      // from Initialize to its answer
    float purchaseSeconds = 0.3f;  // from a press on "Buy" (or "Cancel") to the answer
    bool offline = false;          // initialisation and payments fail with PurchasingUnavailable
    std::optional<InitializationFailureReason> failInitialization;
    std::optional<PurchaseFailureReason> failPurchase;  // every payment fails with it
    std::string storeName = "StandinStore";
    std::vector<PackageProduct> products;
};

// One call made or callback raised, as the record file holds it.
struct Call {
    std::string name;  // "initialize", "initiatePurchase", "processPurchase", ...
    std::string product;
    std::string detail;

    bool operator==(const Call&) const = default;
};

class Store {
public:
    // Starts the package with this listener; the answer follows after initSeconds. A second call replaces
    // the listener and answers again (the real package may be started by each launch of the flow).
    static void Initialize(Listener listener);
    static bool IsInitialized();
    // The catalogue as the store knows it (empty before initialisation).
    static std::vector<PackageProduct> Products();
    static std::optional<PackageProduct> Product(std::string_view id);

    // Opens the purchase dialog for the product. A product the store does not know, a purchase while the
    // dialog is up, or a store that is not initialised fails (onPurchaseFailed) without a dialog.
    static void InitiatePurchase(std::string_view id, std::string_view developerPayload = {});
    // Confirms a purchase the listener answered Pending for; it is not delivered again.
    static void ConfirmPendingPurchase(std::string_view transactionID);
    // Paid purchases not yet confirmed, by transaction id.
    static std::vector<std::string> PendingTransactions();

    // The dialog, for the player (its buttons) and for bots and tests (the same actions).
    static bool IsDialogOnScreen();
    // Where a finger must go down to press a button, in screen pixels from the bottom left; empty while
    // the dialog is not shown.
    static std::optional<engine::Vector2> BuyButtonScreenPosition();
    static std::optional<engine::Vector2> CancelButtonScreenPosition();
    static void Buy();     // what "Buy" does; ignored with no dialog up
    static void Cancel();  // what "Cancel" does; ignored with no dialog up

    // Settings: the asset's on the first call of any operation, unless a test set its own.
    static const StoreSettings& Settings();
    static void SetSettings(StoreSettings settings);

    // Tests: the newest calls and callbacks, oldest first. Reset forgets everything but the pending file
    // (a new launch of the game on the same data folder).
    static std::vector<Call> Calls();
    static void Reset();
};

}  // namespace platform::store
