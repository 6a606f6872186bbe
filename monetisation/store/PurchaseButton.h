// PurchaseButton: a screen-space button that buys one product. It shows the product's store texts, follows
// the purchase through its states, and is pressable only while its product can be bought and no purchase
// runs (the manager disables every button meanwhile).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/Event.h"
#include "monetisation/store/IPurchaseAdapter.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace VirovIvevez {

class PurchaseButton : public engine::Behaviour, public IPurchaseButton {
public:
    enum class ButtonState { Initializing = 0, Unpurchased = 1, Processing = 2, Purchased = 3, Error = 4 };

    std::string storeProductId;
    ButtonState state = ButtonState::Initializing;
    Event<ButtonState> onChangeButtonState;
    Event<ProductPtr> onPurchaseComplete;
    Event<ProductPtr, PurchaseManagerError> onPurchaseFailed;
    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::Text> descriptionLabel;
    engine::Ref<engine::Text> priceLabel;
    bool isAvailableByState = false;
    bool isAvailableByManager = true;

    void Start() override;
    void OnDestroy() override;

    void UpdateButton() override;
    void EnableButton(bool enable) override;
    void Press();
    void SetState(ButtonState value);

private:
    engine::Button* Button();
    void FillLabels(const Product& product);
    void ApplyInteractable();

    engine::Ref<engine::Button> _button;
    bool registered = false;
};

}  // namespace VirovIvevez
