/*
 * Connects the widgets of a debugging panel to the running game in development builds, and hides
 * the panel's open button in other builds. Start takes the player, hooks up the store and then
 * attaches the listeners, which look their targets up when they fire, so a control whose target is
 * absent does nothing. Opening fills the panel from the game's state; closing reads the level
 * field back and sets that level. The two sweeping actions wait behind a dialog. The test
 * product's count lives in the preferences, where granting raises it and the status line reads it.
 */
#include "game/flow/DebugMenu.h"

#include <charconv>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySkinGroup.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/flow/MySlider.h"
#include "game/flow/TimeScaleManager.h"
#include "game/world/CameraController.h"
#include "game/world/LineController.h"
#include "game/world/LinePainter.h"
#include "game/world/PerfectArea.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerJumper.h"
#include "game/world/PlayerPhysics.h"
#include "monetisation/store/Product.h"
#include "monetisation/store/PurchaseButton.h"
#include "monetisation/store/PurchaseManager.h"
#include "monetisation/store/StorePurchaseAdapter.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/DialogDisplayer.h"
#include "toolkit/MyPrefs.h"
#include "toolkit/Panel.h"

using TovariUtilities::MyPrefs;

namespace {

// An empty handle is skipped, so a scene that lacks one button still gets the rest of its controls
// wired. OnSlide and OnSwitch work the same way.
template <typename Action>
void OnClick(engine::Ref<TovariUtilities::CanvasButton>& button, Action action) {
    if (auto* live = button.Get()) live->OnClick().AddListener(std::move(action));
}

template <typename Action>
void OnSlide(engine::Ref<MySlider>& slider, Action action) {
    if (auto* live = slider.Get()) live->OnValueChanged.AddListener(std::move(action));
}

// Shows the OK/cancel dialog with the question; the action runs on OK alone.
void Ask(const char* question, void (*onOk)()) {
    // onOk is a plain function that captures nothing, so a dialog still open when the menu is
    // destroyed has no dangling menu to call into.
    auto* dialogs = TovariUtilities::DialogDisplayer::Instance();
    auto* dialog = dialogs ? dialogs->ShowOkCancelDialog(onOk, nullptr) : nullptr;
    // Without a dialog the action is dropped, not run: nobody has confirmed it.
    if (!dialog) {
        engine::Log::Warning("DebugMenu: no OK/cancel dialog to ask \"{}\" with; nothing done", question);
        return;
    }
    if (auto* message = dialog->Message()) message->SetText(question);
}

void ClearPrefsAndReload() {
    // The test product count and the two mode switches are kept in this store as well, so they go
    // too.
    MyPrefs::DeleteAll();
    engine::Log::Info("DebugMenu: every saved preference deleted");
    // The scene's objects cache saved values and would write them back at their next change: the scene
    // starts again from the empty store (at the end of this frame).
    auto& host = engine::Host::Current();
    host.LoadScene(host.ActiveSceneName());
}

void UnlockAllCharacterSkins() {
    auto* skins = MySkinManager::InstanceIfAny();
    // Only the characters' group is unlocked; other skin groups stay as they are.
    auto* group = skins ? skins->GetSkinGroup(PlayerFacade::SkinGroupID) : nullptr;
    if (!group) return;
    for (auto* skin : group->SkinList) {
        if (skin) skins->UnlockSkin(skin->FullID());
    }
}

template <typename Action>
void OnSwitch(engine::Ref<engine::Toggle>& toggle, Action action) {
    if (auto* live = toggle.Get()) live->onValueChanged.AddListener(std::move(action));
}

}  // namespace

std::optional<int> DebugMenu::ParseLevel(std::string_view text) {
    // std::from_chars reads a minus sign but not a plus, so the plus is taken off here. A lone "+"
    // is then empty and gives nothing.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int level = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    // Both checks are needed. "12a" parses as 12 without an error but stops before the "a", while
    // 99999999999 is read to its end and reports out of range. Spaces are not skipped, so " 7"
    // gives nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return level;
}

// Static, because the store's handler and the purchase listener call it without a menu. False
// tells the caller that the product is a different one and that nothing was saved.
bool DebugMenu::GrantTestProduct(const VirovIvevez::Product& product) {
    if (product.StoreProductId() != TestProductId) return false;
    const int granted = MyPrefs::LoadInt(TestProductCountKey, 0) + 1;
    MyPrefs::SaveInt(TestProductCountKey, granted);
    engine::Log::Info("DebugMenu: test product granted ({} so far), transaction {}", granted,
                      product.GetTransactionID());
    return true;
}

void DebugMenu::Start() {
    // Returns before StartStore and Wire, so other builds set no store handler either.
    if (!engine::Application::isDevelopmentBuild()) {
        if (auto* button = openButton.Get()) button->gameObject().SetActive(false);
        return;
    }
    // The player is taken once, here. When there is no game manager yet the handle stays empty,
    // and the jump power and air drag sliders then change nothing.
    if (auto* loop = MyGameManager::Instance()) player = loop->player;
    StartStore();
    Wire();
}

void DebugMenu::StartStore() {
    // Started with the scene, not with the menu: a test product paid for in an earlier run but never
    // granted (the game was killed in between) comes back from the store as it starts, and is granted then.
    auto& purchases = VirovIvevez::PurchaseManager::Instance();
    // An adapter of another kind, or none, gives null here: no handler is set, and the status line
    // is still filled in below.
    if (auto* store = dynamic_cast<VirovIvevez::StorePurchaseAdapter*>(purchases.Adapter()))
        store->SetUnclaimedPurchaseHandler(&DebugMenu::GrantTestProduct);
    ShowPurchaseStatus({});
}

void DebugMenu::ShowPurchaseStatus(const std::string& outcome) {
    auto* status = purchaseStatus.Get();
    if (!status) return;
    const int granted = MyPrefs::LoadInt(TestProductCountKey, 0);
    // With three granted, an empty outcome shows "Test products bought: 3" and "Bought" shows
    // "Bought. Test products bought: 3".
    status->SetText(outcome.empty() ? fmt::format("Test products bought: {}", granted)
                                    : fmt::format("{}. Test products bought: {}", outcome, granted));
}

// Must run once per menu. A second call would add a second set of listeners, and each test
// purchase would then be granted twice.
void DebugMenu::Wire() {
    // The listeners hold a handle, not the menu itself: a widget's event may fire after the menu is gone.
    engine::Ref<DebugMenu> self = this;
    OnClick(openButton, [self] {
        if (auto* menu = self.Get()) menu->Open();
    });
    OnClick(closeButton, [self] {
        if (auto* menu = self.Get()) menu->Close();
    });
    OnSlide(jumpPower, [self](float value) {
        auto* menu = self.Get();
        auto* hero = menu ? menu->player.Get() : nullptr;
        if (auto* jumper = hero ? hero->Jumper() : nullptr) jumper->jumpPower = value;
    });
    OnSlide(airDrag, [self](float value) {
        auto* menu = self.Get();
        auto* hero = menu ? menu->player.Get() : nullptr;
        auto* physics = hero ? hero->Physics() : nullptr;
        if (auto* body = physics ? physics->Body() : nullptr) body->SetDrag(value);
    });
    OnSlide(lineLength, [](float value) {
        auto* loop = MyGameManager::Instance();
        if (auto* lines = loop ? loop->lineController.Get() : nullptr) lines->SetMaxLineLength(value);
    });
    OnSlide(cameraDistance, [](float value) {
        auto* loop = MyGameManager::Instance();
        if (auto* camera = loop ? loop->cameraController.Get() : nullptr) camera->StartDistanceY = value;
    });
    OnSwitch(lineType, [](bool on) {
        auto* loop = MyGameManager::Instance();
        auto* lines = loop ? loop->lineController.Get() : nullptr;
        if (auto* painter = lines ? lines->Painter() : nullptr) painter->IsFreeLine = on;
    });
    OnSwitch(perfectArea, [](bool on) { PerfectArea::CanUpdate = on; });
    OnSwitch(slow, [](bool on) {
        if (auto* manager = TimeScaleManager::Instance()) manager->CanSlow = on;
    });
    // This switch and the next write only the preference; unlike the ones above, they touch no
    // live object here.
    OnSwitch(isThreeStageMode, [](bool on) { MyPrefs::SaveBool("IsThreeStageMode", on); });
    OnSwitch(hasLife, [](bool on) { MyPrefs::SaveBool("HasLife", on); });
    OnClick(clearPrefsButton, [self] {
        if (auto* menu = self.Get()) menu->AskToClearPrefs();
    });
    OnClick(unlockAllSkinButton, [self] {
        if (auto* menu = self.Get()) menu->AskToUnlockAllSkin();
    });
    if (auto* buy = testProductButton.Get()) {
        buy->onPurchaseComplete.AddListener([self](VirovIvevez::ProductPtr product) {
            // Granted before the status is shown, so the count on screen includes this purchase.
            // It needs no menu, so a purchase that completes after the menu is gone is still
            // counted.
            if (product) GrantTestProduct(*product);
            if (auto* menu = self.Get()) menu->ShowPurchaseStatus("Bought");
        });
        buy->onPurchaseFailed.AddListener(
            [self](VirovIvevez::ProductPtr, VirovIvevez::PurchaseManagerError error) {
                if (auto* menu = self.Get())
                    menu->ShowPurchaseStatus(fmt::format("Not bought: {}", VirovIvevez::ToString(error)));
            });
    }
}

void DebugMenu::Open() {
    auto* loop = MyGameManager::Instance();
    // Filled anew at each opening, so closing without an edit passes the current level to
    // DebugSetLevel again. Without a game manager the field shows 1.
    if (auto* field = currentLevel.Get()) field->SetText(std::to_string(loop ? loop->CurrentLevel() : 1));
    // With notice: a shown value that differs from the saved one is saved.
    if (auto* toggle = isThreeStageMode.Get(); toggle && loop) toggle->SetIsOn(loop->IsThreeStageMode);
    if (auto* toggle = hasLife.Get(); toggle && loop) toggle->SetIsOn(loop->HasLife);
    ShowPurchaseStatus({});
    if (auto* body = panel.Get()) body->Activate();
}

void DebugMenu::Close() {
    if (auto* body = panel.Get()) body->Deactivate();
    auto* field = currentLevel.Get();
    if (!field) return;
    // Editing is ended before the text is read below.
    if (field->isFocused()) field->DeactivateInputField();
    const auto level = ParseLevel(field->text());
    if (!level) return;  // not a number: the play goes on where it is
    if (auto* loop = MyGameManager::Instance()) loop->DebugSetLevel(*level);
}

void DebugMenu::AskToClearPrefs() { Ask(ClearPrefsMessage, ClearPrefsAndReload); }

void DebugMenu::AskToUnlockAllSkin() { Ask(UnlockAllSkinMessage, UnlockAllCharacterSkins); }
