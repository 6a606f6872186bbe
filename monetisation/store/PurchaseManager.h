// PurchaseManager: where the game sells in-app products. It owns the store adapter and the purchase
// buttons on screen; while a purchase runs every button is disabled.
//
//   PurchaseManager::Instance().Purchase("remove_ads", [](ProductPtr product) { ... grant ... },
//                                        [](ProductPtr, PurchaseManager::Error error) { ... });
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/SettingsObject.h"
#include "monetisation/store/IPurchaseAdapter.h"

namespace VirovIvevez {

class PurchaseManager : public SettingsObject<PurchaseManager> {
public:
    static constexpr std::string_view typeName = "PurchaseManager";
    using Error = PurchaseManagerError;

    PurchaseManager() = default;

    // Once: makes the store adapter and starts the store, whose failure is only logged.
    void Init() override;

    void InitializePurchasing(std::function<void()> onSuccess, std::function<void(Error)> onFailure);
    // Both callbacks are required (std::invalid_argument naming the missing one, before anything changes).
    void Purchase(const std::string& id, PurchaseSuccess onSuccess, PurchaseFailure onFailure);
    void LoadProductInfo(const std::string& id, PurchaseSuccess onSuccess, PurchaseFailure onFailure);
    void LoadProductsInfo(std::function<void(std::vector<ProductPtr>)> onSuccess,
                          std::function<void(Error)> onFailure);

    std::vector<ProductDefinition> GetProducts() const;
    std::optional<ProductDefinition> GetProduct(const std::string& id) const;
    ProductPtr GetProductInstance(const std::string& id) const;

    void AddButton(IPurchaseButton* button);
    bool RemoveButton(IPurchaseButton* button);
    void UpdateAllButtons();
    void EnableAllButtons();
    void DisableAllButtons();
    bool IsAvailableButton() const { return isAvailableButton; }

    // The store adapter made by Init (for the analytics report and the grant of unclaimed purchases).
    IPurchaseAdapter* Adapter() const { return adapter.get(); }
    // Tests: a different store behind the manager.
    void SetAdapter(std::unique_ptr<IPurchaseAdapter> replacement) { adapter = std::move(replacement); }

    friend void from_json(const nlohmann::json& json, PurchaseManager& settings);

private:
    std::unique_ptr<IPurchaseAdapter> adapter;
    std::vector<IPurchaseButton*> buttons;
    bool isAvailableButton = true;
};

}  // namespace VirovIvevez
