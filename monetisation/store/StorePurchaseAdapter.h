// StorePurchaseAdapter: the purchase flow over the store package (platform/store/Store.h). The package
// answers on its worker thread; every answer is handed to the main thread, where the flow runs.
//
// A purchase is confirmed to the store only once it has been granted: by the running purchase's success
// callback, or, for one delivered with nobody waiting for it (paid before a kill, delivered again at the
// next start), by the unclaimed-purchase handler. Until then the store keeps it and delivers it again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "monetisation/store/IPurchaseAdapter.h"
#include "services/analytics/AdjustEventManager.h"

namespace VirovIvevez {

class MainThreadActionContainer;

class StorePurchaseAdapter final : public IPurchaseAdapter {
public:
    StorePurchaseAdapter();
    ~StorePurchaseAdapter() override;

    void InitializePurchasing(std::function<void()> onSuccess,
                              std::function<void(PurchaseManagerError)> onFailure) override;
    std::vector<ProductDefinition> GetProducts() const override;
    std::optional<ProductDefinition> GetProduct(const std::string& id) const override;
    ProductPtr GetProductInstance(const std::string& id) const override;
    void LoadProductInfo(const std::string& id, PurchaseSuccess onSuccess,
                         PurchaseFailure onFailure) override;
    void LoadProductsInfo(std::function<void(std::vector<ProductPtr>)> onSuccess,
                          std::function<void(PurchaseManagerError)> onFailure) override;
    void Purchase(const std::string& id, PurchaseSuccess onSuccess, PurchaseFailure onFailure) override;

    // Reports a granted purchase to analytics (the analytics manager unless replaced); an error it raises
    // is logged and does not undo the grant.
    void SetPurchaseReporter(std::function<void(const Product&)> reporter);
    // Grants a purchase nobody is waiting for; answers whether it did. Without one such a purchase stays
    // with the store.
    void SetUnclaimedPurchaseHandler(std::function<bool(const Product&)> handler);

    bool IsInitialized() const { return initialized; }
    bool IsPurchasing() const { return isPurchasing; }

private:
    void OnInitialized();
    void OnInitializeFailed(platform::store::InitializationFailureReason reason);
    void OnPurchase(const platform::store::PackageProduct& product);
    void OnPurchaseFailed(const platform::store::PackageProduct& product,
                          platform::store::PurchaseFailureReason reason);
    // From the package's worker thread to the main thread, unless this adapter is gone by then.
    void OnMainThread(std::function<void(StorePurchaseAdapter&)> action);

    bool initialized = false;
    bool isInitializing = false;
    std::vector<std::function<void()>> eventsOnSuccessInitialize;
    std::vector<std::function<void(PurchaseManagerError)>> eventsOnFailureInitialize;
    PurchaseSuccess onSuccessPurchase;
    PurchaseFailure onFailurePurchase;
    std::string purchasingId;
    bool isPurchasing = false;
    std::function<void(const Product&)> purchaseReporter;
    std::function<bool(const Product&)> unclaimedPurchaseHandler;
    engine::Ref<MainThreadActionContainer> mainThread;
    std::shared_ptr<StorePurchaseAdapter*> self;  // the worker's way back; emptied when this adapter goes
};

PurchaseManagerError ErrorFor(platform::store::PurchaseFailureReason reason);
// A product as the attribution service is told of it: its store id, type, and localised price.
AdjustPurchase ToAdjustPurchase(const Product& product);

}  // namespace VirovIvevez
