/*
 * Forwards store calls to a single adapter and ties each purchase to the registered buttons.
 * Purchase disables them all, and its wrapped callbacks enable them again before the caller hears
 * the result. Init or SetAdapter must come first, since the forwarding methods dereference the
 * adapter directly. Buttons are held as plain pointers the manager does not own, so a button must
 * be removed before it is destroyed.
 */
#include "monetisation/store/PurchaseManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "monetisation/store/StorePurchaseAdapter.h"

namespace VirovIvevez {

// Reads nothing: loading settings leaves the manager's state as it was.
void from_json(const nlohmann::json&, PurchaseManager&) {}

namespace {

// Checked before the manager touches anything, so a bad call leaves the buttons as they were.
template <typename Success, typename Failure>
void RequireCallbacks(const Success& onSuccess, const Failure& onFailure) {
    if (!onSuccess) throw std::invalid_argument("onSuccess");
    if (!onFailure) throw std::invalid_argument("onFailure");
}

}  // namespace

void PurchaseManager::Init() {
    if (IsInitialized()) return;
    // An adapter already given through SetAdapter is kept.
    if (!adapter) adapter = std::make_unique<StorePurchaseAdapter>();
    SetIsInitialized(true);
    adapter->InitializePurchasing([] {}, [](Error) {});
}

void PurchaseManager::InitializePurchasing(std::function<void()> onSuccess,
                                           std::function<void(Error)> onFailure) {
    adapter->InitializePurchasing(std::move(onSuccess), std::move(onFailure));
}

void PurchaseManager::Purchase(const std::string& id, PurchaseSuccess onSuccess, PurchaseFailure onFailure) {
    RequireCallbacks(onSuccess, onFailure);
    DisableAllButtons();
    adapter->Purchase(
        id,
        [this, onSuccess = std::move(onSuccess)](ProductPtr product) {
            // The buttons come back before the caller's callback runs, so an exception thrown by
            // the grant cannot leave them disabled.
            EnableAllButtons();
            UpdateAllButtons();
            onSuccess(std::move(product));
        },
        [this, onFailure = std::move(onFailure)](ProductPtr product, Error error) {
            EnableAllButtons();
            onFailure(std::move(product), error);
        });
}

void PurchaseManager::LoadProductInfo(const std::string& id, PurchaseSuccess onSuccess,
                                      PurchaseFailure onFailure) {
    RequireCallbacks(onSuccess, onFailure);
    adapter->LoadProductInfo(id, std::move(onSuccess), std::move(onFailure));
}

void PurchaseManager::LoadProductsInfo(std::function<void(std::vector<ProductPtr>)> onSuccess,
                                       std::function<void(Error)> onFailure) {
    RequireCallbacks(onSuccess, onFailure);
    adapter->LoadProductsInfo(std::move(onSuccess), std::move(onFailure));
}

std::vector<ProductDefinition> PurchaseManager::GetProducts() const { return adapter->GetProducts(); }

std::optional<ProductDefinition> PurchaseManager::GetProduct(const std::string& id) const {
    return adapter->GetProduct(id);
}

ProductPtr PurchaseManager::GetProductInstance(const std::string& id) const {
    return adapter->GetProductInstance(id);
}

void PurchaseManager::AddButton(IPurchaseButton* button) {
    if (!button) return;
    if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) buttons.push_back(button);
    // A button added while a purchase runs takes the current flag and so starts disabled. Adding
    // one twice keeps a single entry but applies the flag again.
    button->EnableButton(isAvailableButton);
}

bool PurchaseManager::RemoveButton(IPurchaseButton* button) {
    const auto it = std::find(buttons.begin(), buttons.end(), button);
    if (it == buttons.end()) return false;
    buttons.erase(it);
    return true;
}

void PurchaseManager::UpdateAllButtons() {
    // The loop walks a copy, because a button that adds or removes buttons during the call would
    // invalidate iterators into the member vector.
    for (auto* button : std::vector(buttons)) button->UpdateButton();
}

void PurchaseManager::EnableAllButtons() {
    isAvailableButton = true;
    for (auto* button : std::vector(buttons)) button->EnableButton(true);
}

void PurchaseManager::DisableAllButtons() {
    // Set before the loop, so a button added by one of these calls also starts disabled.
    isAvailableButton = false;
    for (auto* button : std::vector(buttons)) button->EnableButton(false);
}

}  // namespace VirovIvevez
