// DebugMenu: the developers' panel in the game scene: sliders for the feel (jump power, air drag, line
// length, camera distance), switches for features (free or straight lines, the perfect area, slow
// motion, three-stage mode, lives), a level to jump to, and buttons that clear every saved preference
// and unlock every character skin, each behind an OK/cancel dialog, and a button that buys the store's
// test product through the real purchase flow (the store's own dialog asks). Development builds only: in any
// other build its open button is hidden on the first frame and nothing is wired (the scene builds no
// panel or controls for it then, so those handles are empty).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace VirovIvevez {
class Product;
class PurchaseButton;
}  // namespace VirovIvevez

namespace TovariUtilities {
class CanvasButton;
class Panel;
}  // namespace TovariUtilities

class MySlider;
class PlayerFacade;

class DebugMenu : public engine::Behaviour {
public:
    static constexpr const char* ClearPrefsMessage = "Delete all saved data?\nThe game starts over.";
    static constexpr const char* UnlockAllSkinMessage = "Unlock every character skin?";
    // The store's free consumable for trying the purchase flow, and the saved count of those granted.
    static constexpr const char* TestProductId = "test_product";
    static constexpr const char* TestProductCountKey = "DebugTestProductCount";

    // Scene data.
    engine::Ref<TovariUtilities::Panel> panel;
    engine::Ref<TovariUtilities::CanvasButton> openButton;
    engine::Ref<TovariUtilities::CanvasButton> closeButton;
    engine::Ref<MySlider> jumpPower;
    engine::Ref<MySlider> airDrag;
    engine::Ref<MySlider> lineLength;
    engine::Ref<MySlider> cameraDistance;
    engine::Ref<engine::Toggle> lineType;
    engine::Ref<engine::Toggle> perfectArea;
    engine::Ref<engine::Toggle> slow;
    engine::Ref<engine::Toggle> isThreeStageMode;
    engine::Ref<engine::Toggle> hasLife;
    engine::Ref<engine::InputField> currentLevel;
    engine::Ref<TovariUtilities::CanvasButton> clearPrefsButton;
    engine::Ref<TovariUtilities::CanvasButton> unlockAllSkinButton;
    engine::Ref<VirovIvevez::PurchaseButton> testProductButton;
    engine::Ref<engine::Text> purchaseStatus;

    // A whole number in decimal digits, with an optional sign; nothing for other text or one past int.
    static std::optional<int> ParseLevel(std::string_view text);
    // Grants one test product: the saved count goes up. Answers whether the product was the test product.
    static bool GrantTestProduct(const VirovIvevez::Product& product);

protected:
    void Start() override;

private:
    void Wire();
    void Open();
    void Close();
    void AskToClearPrefs();
    void AskToUnlockAllSkin();
    void StartStore();
    void ShowPurchaseStatus(const std::string& outcome);

    engine::Ref<PlayerFacade> player;
};
