/*
 * Runs store start-up, product queries and one purchase at a time. InitializePurchasing registers
 * a listener whose answers go through OnMainThread and end in OnInitialized, OnInitializeFailed,
 * OnPurchase or OnPurchaseFailed. Purchase needs a started store; it parks its callbacks beside
 * purchasingId, and the answer carrying the same id takes them out and ends the purchase.
 * OnPurchase grants first and confirms second, so a purchase whose grant throws or is refused
 * stays pending with the store.
 */
#include "monetisation/store/StorePurchaseAdapter.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "framework/ApplicationStatusDetector.h"
#include "framework/MainThreadActionContainer.h"
#include "services/analytics/AdjustEventManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace VirovIvevez {

namespace store = platform::store;

// Folds the store's reasons into the game's smaller set. Four of them share StoreError, so a
// caller cannot tell a declined payment from a duplicate transaction, while a cancellation by the
// user keeps its own value.
PurchaseManagerError ErrorFor(store::PurchaseFailureReason reason) {
    switch (reason) {
        case store::PurchaseFailureReason::PurchasingUnavailable:
            return PurchaseManagerError::DeviceSettingsUnavailable;
        case store::PurchaseFailureReason::ExistingPurchasePending:
        case store::PurchaseFailureReason::SignatureInvalid:
        case store::PurchaseFailureReason::PaymentDeclined:
        case store::PurchaseFailureReason::DuplicateTransaction: return PurchaseManagerError::StoreError;
        case store::PurchaseFailureReason::ProductUnavailable: return PurchaseManagerError::InvalidItem;
        case store::PurchaseFailureReason::UserCancelled: return PurchaseManagerError::UserCancelled;
        case store::PurchaseFailureReason::Unknown: return PurchaseManagerError::Unknown;
    }
    // Reached only by a value outside the cases above.
    return PurchaseManagerError::Unknown;
}

namespace {

ProductPtr Wrap(const store::PackageProduct& product) { return std::make_shared<StoreProduct>(product); }

}  // namespace

AdjustPurchase ToAdjustPurchase(const Product& product) {
    AdjustPurchase purchase;
    // A product with no store-specific id is reported under its general store product id.
    purchase.storeId = product.StoreSpecificId.empty() ? product.StoreProductId() : product.StoreSpecificId;
    switch (product.Type()) {
        case ProductType::Consumable: purchase.type = AdjustPurchase::Type::Consumable; break;
        case ProductType::NonConsumable: purchase.type = AdjustPurchase::Type::NonConsumable; break;
        case ProductType::Subscription: purchase.type = AdjustPurchase::Type::Subscription; break;
    }
    purchase.localizedPrice = product.GetMetadata().localizedPrice;
    purchase.isoCurrencyCode = product.GetMetadata().isoCurrencyCode;
    return purchase;
}

StorePurchaseAdapter::StorePurchaseAdapter()
    : purchaseReporter([](const Product& product) {
          // The analytics manager is looked up at each report, not when the adapter is built.
          AnalyticsManager::Instance().SendPurchaseEvent(ToAdjustPurchase(product), product.GetReceipt());
      }),
      self(std::make_shared<StorePurchaseAdapter*>(this)) {}

// The listener and the queued actions hold only weak references to this cell, so an answer that
// comes later finds it expired or null and does nothing.
StorePurchaseAdapter::~StorePurchaseAdapter() { *self = nullptr; }

void StorePurchaseAdapter::OnMainThread(std::function<void(StorePurchaseAdapter&)> action) {
    auto* queue = mainThread.Get();
    // A purchase dropped here was already answered as Pending and is never confirmed, so the store
    // still holds it.
    if (!queue) {
        engine::Log::Error("StorePurchaseAdapter: no main-thread queue, a store answer is dropped");
        return;
    }
    std::weak_ptr<StorePurchaseAdapter*> weak = self;
    queue->AddActionOnUpdate([weak, action = std::move(action)] {
        // Checked again when the action runs, because the adapter may be destroyed between queuing
        // and the next update.
        const auto alive = weak.lock();
        if (alive && *alive) action(**alive);
    });
}

void StorePurchaseAdapter::InitializePurchasing(std::function<void()> onSuccess,
                                                std::function<void(PurchaseManagerError)> onFailure) {
    // Once the store has started, the callback runs at once, inside this call; before that it runs
    // later, from the main-thread queue. Callers must cope with both.
    if (initialized) {
        if (onSuccess) onSuccess();
        return;
    }
    // Callers that arrive during start-up join the attempt already running: three calls before the
    // first answer make one Store::Initialize and three callbacks. Empty functions may be queued,
    // so they are tested before being called.
    eventsOnSuccessInitialize.push_back(std::move(onSuccess));
    eventsOnFailureInitialize.push_back(std::move(onFailure));
    if (isInitializing) return;
    isInitializing = true;
    // Fetched before the listener is registered, because OnMainThread reads it when the store
    // answers.
    mainThread = MainThreadActionContainer::Instance();

    store::Listener listener;
    std::weak_ptr<StorePurchaseAdapter*> weak = self;
    auto post = [weak](std::function<void(StorePurchaseAdapter&)> action) {
        const auto alive = weak.lock();
        if (alive && *alive) (*alive)->OnMainThread(std::move(action));
    };
    listener.onInitialized = [post](const std::vector<store::PackageProduct>&) {
        post([](StorePurchaseAdapter& adapter) { adapter.OnInitialized(); });
    };
    listener.onInitializeFailed = [post](store::InitializationFailureReason reason) {
        post([reason](StorePurchaseAdapter& adapter) { adapter.OnInitializeFailed(reason); });
    };
    // The grant happens on the main thread, later: every purchase is pending until it is confirmed there.
    listener.processPurchase = [post](const store::PackageProduct& product) {
        // The product is captured by value: the reference belongs to the worker's call, while the
        // action runs later on the main thread.
        post([product](StorePurchaseAdapter& adapter) { adapter.OnPurchase(product); });
        return store::ProcessingResult::Pending;
    };
    listener.onPurchaseFailed = [post](const store::PackageProduct& product,
                                       store::PurchaseFailureReason reason) {
        post([product, reason](StorePurchaseAdapter& adapter) { adapter.OnPurchaseFailed(product, reason); });
    };
    store::Store::Initialize(std::move(listener));
}

void StorePurchaseAdapter::OnInitialized() {
    isInitializing = false;
    // Set before the callbacks run, because those queued by LoadProductInfo call
    // GetProductInstance, which returns null until this flag is true.
    initialized = true;
    auto waiting = std::move(eventsOnSuccessInitialize);
    eventsOnSuccessInitialize.clear();
    eventsOnFailureInitialize.clear();
    for (auto& callback : waiting) {
        if (callback) callback();
    }
}

void StorePurchaseAdapter::OnInitializeFailed(store::InitializationFailureReason reason) {
    // With both flags false, the next InitializePurchasing call starts a new attempt.
    isInitializing = false;
    engine::Log::Warning("StorePurchaseAdapter: the store did not start: {}", store::ToString(reason));
    // The list is moved out before the loop, so a callback that retries start-up adds to the
    // emptied member and not to the vector being walked.
    auto waiting = std::move(eventsOnFailureInitialize);
    eventsOnSuccessInitialize.clear();
    eventsOnFailureInitialize.clear();
    for (auto& callback : waiting) {
        if (callback) callback(PurchaseManagerError::FailedToInitalize);
    }
}

// Reads the configured products, so it answers even before the store has started, unlike
// GetProductInstance.
std::vector<ProductDefinition> StorePurchaseAdapter::GetProducts() const {
    std::vector<ProductDefinition> items;
    for (const auto& product : store::Store::Settings().products) items.push_back(product.definition);
    return items;
}

std::optional<ProductDefinition> StorePurchaseAdapter::GetProduct(const std::string& id) const {
    for (const auto& product : store::Store::Settings().products) {
        if (product.definition.id == id) return product.definition;
    }
    return std::nullopt;
}

ProductPtr StorePurchaseAdapter::GetProductInstance(const std::string& id) const {
    if (!initialized) return nullptr;
    const auto product = store::Store::Product(id);
    return product ? Wrap(*product) : nullptr;
}

// Starts the store if needed, then looks the product up. On InvalidItem the failure callback gets
// null for an unknown id, but the product itself when it exists and cannot be bought.
void StorePurchaseAdapter::LoadProductInfo(const std::string& id, PurchaseSuccess onSuccess,
                                           PurchaseFailure onFailure) {
    InitializePurchasing(
        [this, id, onSuccess, onFailure] {
            auto product = GetProductInstance(id);
            if (product && product->IsAvailableToPurchase()) {
                onSuccess(product);
            } else {
                onFailure(product, PurchaseManagerError::InvalidItem);
            }
        },
        [onFailure](PurchaseManagerError error) { onFailure(nullptr, error); });
}

void StorePurchaseAdapter::LoadProductsInfo(std::function<void(std::vector<ProductPtr>)> onSuccess,
                                            std::function<void(PurchaseManagerError)> onFailure) {
    InitializePurchasing(
        [onSuccess] {
            std::vector<ProductPtr> products;
            for (const auto& product : store::Store::Products()) {
                // Products that cannot be bought are left out, so a successful answer may be an
                // empty list.
                if (product.availableToPurchase) products.push_back(Wrap(product));
            }
            onSuccess(std::move(products));
        },
        std::move(onFailure));
}

void StorePurchaseAdapter::Purchase(const std::string& id, PurchaseSuccess onSuccess,
                                    PurchaseFailure onFailure) {
    // A second request is refused through its own callback; the stored callbacks and id of the
    // running purchase stay untouched.
    if (isPurchasing) {
        engine::Log::Error("You must forbid users' input!");
        onFailure(nullptr, PurchaseManagerError::Processing);
        return;
    }
    try {
        // Unlike the Load methods, a purchase does not start the store. The throw lands in the
        // catch below, and the caller gets Unknown.
        if (!initialized) throw std::runtime_error("the store is not initialised");
        auto product = GetProductInstance(id);
        if (!product || !product->IsAvailableToPurchase()) {
            onFailure(product, PurchaseManagerError::InvalidItem);
            return;
        }
        if (!ApplicationStatusDetector::HasNetworkConnection()) {
            onFailure(product, PurchaseManagerError::NetworkUnavailable);
            return;
        }
        onSuccessPurchase = std::move(onSuccess);
        // Copied, not moved: the catch below still needs onFailure if InitiatePurchase throws.
        onFailurePurchase = onFailure;
        // The id and the flag are set before the store is asked, because answers are matched
        // against them.
        purchasingId = id;
        isPurchasing = true;
        store::Store::InitiatePurchase(id);
    } catch (const std::exception& error) {
        // Nothing was bought: the next purchase must not be refused as one already running.
        engine::Log::Error("StorePurchaseAdapter: the purchase of {} could not start: {}", id, error.what());
        onSuccessPurchase = {};
        onFailurePurchase = {};
        purchasingId.clear();
        isPurchasing = false;
        onFailure(nullptr, PurchaseManagerError::Unknown);
    }
}

// Settles one delivered purchase. A claimed one is reported, granted through the waiting callback
// and confirmed; an unclaimed one goes to the handler and is confirmed only if that returns true.
// For example, if B is delivered while A is being bought, B goes to the handler and A's callbacks
// stay in place.
void StorePurchaseAdapter::OnPurchase(const store::PackageProduct& delivered) {
    const auto product = Wrap(delivered);
    const std::string& transaction = delivered.transactionID;
    // A purchase delivered again after a restart may arrive while another one runs: the running purchase's
    // callbacks are only for its own product.
    const bool claimed = isPurchasing && purchasingId == delivered.definition.id;
    PurchaseSuccess onSuccess;
    PurchaseFailure onFailure;
    if (claimed) {
        // The running purchase is closed before its callback is called, so a callback that starts
        // another purchase is not refused with Processing.
        isPurchasing = false;
        purchasingId.clear();
        onSuccess = std::exchange(onSuccessPurchase, {});
        onFailure = std::exchange(onFailurePurchase, {});
    }
    if (delivered.definition.id.empty()) {
        if (onFailure) onFailure(nullptr, PurchaseManagerError::InvalidItem);
        return;  // left pending
    }
    if (!onSuccess) {
        // Nobody asked for it in this run: grant it through the handler, or leave it with the store.
        bool granted = false;
        if (unclaimedPurchaseHandler) {
            try {
                granted = unclaimedPurchaseHandler(*product);
            } catch (const std::exception& error) {
                // An exception from the handler counts as not granted, so the purchase is kept.
                engine::Log::Error("StorePurchaseAdapter: granting {} failed: {}", transaction, error.what());
            }
        }
        if (!granted) {
            engine::Log::Warning(
                "StorePurchaseAdapter: purchase {} of {} is not granted yet; kept with the store",
                transaction, delivered.definition.id);
            return;
        }
        store::Store::ConfirmPendingPurchase(transaction);
        return;
    }
    // Only claimed purchases get this far; those granted by the handler are not reported here.
    if (purchaseReporter) {
        try {
            purchaseReporter(*product);
        } catch (const std::exception& error) {
            engine::Log::Error("StorePurchaseAdapter: reporting purchase {} failed: {}", transaction,
                               error.what());
        }
    }
    // Once the grant has been handed out the purchase has succeeded: it is not reported as failed too.
    try {
        onSuccess(product);
    } catch (const std::exception& error) {
        engine::Log::Error("StorePurchaseAdapter: granting purchase {} failed: {}; kept with the store",
                           transaction, error.what());
        return;
    }
    // Confirming comes last because it ends the store's hold on the purchase: if the game dies
    // during the grant, the store can still deliver it again.
    store::Store::ConfirmPendingPurchase(transaction);
}

void StorePurchaseAdapter::OnPurchaseFailed(const store::PackageProduct& delivered,
                                            store::PurchaseFailureReason reason) {
    // A failure the store reports for another product (a rejected second request) leaves the running one.
    if (!isPurchasing || purchasingId != delivered.definition.id) return;
    // State is cleared before the callback, so the caller may retry from inside onFailure.
    isPurchasing = false;
    purchasingId.clear();
    onSuccessPurchase = {};
    auto onFailure = std::exchange(onFailurePurchase, {});
    if (onFailure) onFailure(Wrap(delivered), ErrorFor(reason));
}

// An empty function turns reporting off.
void StorePurchaseAdapter::SetPurchaseReporter(std::function<void(const Product&)> reporter) {
    purchaseReporter = std::move(reporter);
}

// Purchases delivered before a handler is set stay pending; setting one does not go back over
// them, so they wait for the store's next delivery.
void StorePurchaseAdapter::SetUnclaimedPurchaseHandler(std::function<bool(const Product&)> handler) {
    unclaimedPurchaseHandler = std::move(handler);
}

}  // namespace VirovIvevez
