/*
 * Ties a UI button to one store product. Start hooks the click, asks for the product's details and
 * registers with PurchaseManager; a press then runs a purchase whose result sets the next state. A
 * press needs both flags, one derived from the button's own state and one set from outside through
 * EnableButton. Callbacks hold a Ref and check it, since the component may be destroyed before
 * they run.
 */
#include "monetisation/store/PurchaseButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "monetisation/store/PurchaseManager.h"

namespace VirovIvevez {

engine::Button* PurchaseButton::Button() {
    // Looked up on first use and cached, so state changes work even before Start.
    if (!_button.Get()) {
        if (auto* found = gameObject().GetComponent<engine::Button>())
            _button = engine::Ref<engine::Button>(*found);
    }
    return _button.Get();
}

void PurchaseButton::Start() {
    if (auto* button = Button()) {
        engine::Ref<PurchaseButton> self(*this);
        button->onClick.AddListener([self] {
            if (auto* live = self.Get()) live->Press();
        });
    }
    UpdateButton();
    PurchaseManager::Instance().AddButton(this);
    registered = true;
}

void PurchaseButton::OnDestroy() {
    // The manager was given a plain pointer, so it must drop it before this object goes; a button
    // destroyed before Start was never added.
    if (registered) PurchaseManager::Instance().RemoveButton(this);
    registered = false;
}

void PurchaseButton::UpdateButton() {
    if (storeProductId.empty()) {
        engine::Log::Error("PurchaseButton: the product id is empty");
        SetState(ButtonState::Error);
        return;
    }
    auto& manager = PurchaseManager::Instance();
    if (!manager.GetProduct(storeProductId)) {
        engine::Log::Error("Catalog has no item with id: {0}", storeProductId);
        SetState(ButtonState::Error);
        return;
    }
    // Set before the request, so an answer that arrives during the call is not overwritten.
    SetState(ButtonState::Initializing);
    // The answer may come after this button is gone.
    engine::Ref<PurchaseButton> self(*this);
    manager.LoadProductInfo(
        storeProductId,
        [self](ProductPtr product) {
            if (auto* live = self.Get()) {
                live->SetState(ButtonState::Unpurchased);
                live->FillLabels(*product);
            }
        },
        [self](ProductPtr product, PurchaseManagerError) {
            if (auto* live = self.Get()) {
                live->SetState(ButtonState::Error);
                // A failure may come without a product; the labels then keep their text.
                if (product) live->FillLabels(*product);
            }
        });
}

void PurchaseButton::FillLabels(const Product& product) {
    const auto& metadata = product.GetMetadata();
    if (auto* label = titleLabel.Get()) label->SetText(metadata.localizedTitle);
    if (auto* label = descriptionLabel.Get()) label->SetText(metadata.localizedDescription);
    if (auto* label = priceLabel.Get()) label->SetText(metadata.localizedPriceString);
}

void PurchaseButton::Press() {
    if (!isAvailableByState || !isAvailableByManager) return;
    // Set before Purchase for the same reason as in UpdateButton: a callback run inside the call
    // must have the last word.
    SetState(ButtonState::Processing);
    engine::Ref<PurchaseButton> self(*this);
    PurchaseManager::Instance().Purchase(
        storeProductId,
        [self](ProductPtr product) {
            auto* live = self.Get();
            if (!live) return;
            // A consumable can be bought again, so it returns to Unpurchased; other types end as
            // Purchased. The state changes before the event, so listeners already see the new one.
            live->SetState(product->Type() == ProductType::Consumable ? ButtonState::Unpurchased
                                                                      : ButtonState::Purchased);
            live->onPurchaseComplete.Invoke(product);
        },
        [self](ProductPtr product, PurchaseManagerError error) {
            auto* live = self.Get();
            if (!live) return;
            // Back to Unpurchased, so the player can try again.
            live->SetState(ButtonState::Unpurchased);
            live->onPurchaseFailed.Invoke(product, error);
        });
}

void PurchaseButton::SetState(ButtonState value) {
    state = value;
    // The enum's order matters: every state numbered above Error is pressable, as is Unpurchased.
    // Moving or adding an enumerator can change which states accept a press.
    isAvailableByState =
        value == ButtonState::Unpurchased || static_cast<int>(value) > static_cast<int>(ButtonState::Error);
    ApplyInteractable();
    onChangeButtonState.Invoke(value);
}

void PurchaseButton::EnableButton(bool enable) {
    // Kept apart from the state flag, so enabling a button again does not make one in the Error
    // state pressable.
    isAvailableByManager = enable;
    ApplyInteractable();
}

void PurchaseButton::ApplyInteractable() {
    if (auto* button = Button()) button->SetInteractable(isAvailableByState && isAvailableByManager);
}

}  // namespace VirovIvevez
