/*
 * Builds a page's tiles from a settings asset and keeps them up to date. Init must come first, as
 * Refresh does nothing until settings is set. A tap arrives at SelectElement, which hands the skin
 * to OnSelectSkinChanged and starts the pop; the tiles' statuses change only through Refresh,
 * which asks the manager for each one.
 */
#include "game/flow/MySkinShop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/flow/MySkinShopElement.h"
#include "game/flow/MySkinShopSettings.h"
#include "game/flow/MySkinShopStatusText.h"

void MySkinShop::Init(MySkinShopSettings& pageSettings) {
    pageSettings.Init();
    settings = &pageSettings;
    elements.clear();
    auto* tiles = elementContainer.Get();
    for (auto* skin : pageSettings.SkinList()) {
        if (!skin) continue;
        auto* copy = engine::Instantiate(pageSettings.ElementTemplate, tiles ? tiles : &transform());
        auto* tile = copy ? copy->GetComponent<MySkinShopElement>() : nullptr;
        // The same template serves each skin, so the loop stops at the first failure instead of
        // logging it again for each skin. The copy without a tile component is destroyed, so it
        // does not stay in the grid.
        if (!tile) {
            engine::Log::Error(
                "MySkinShop: the tile template {} holds no MySkinShopElement; the page {} has "
                "no tiles",
                pageSettings.ElementTemplate, pageSettings.TitleText);
            if (copy) engine::Destroy(*copy);
            break;
        }
        tile->Init(*skin, pageSettings.GetConditionsText(*skin), *this);
        elements.emplace_back(tile);
    }
    auto* line = statusTextContainer.Get();
    auto* copy = pageSettings.StatusTextTemplate.empty()
                     ? nullptr
                     : engine::Instantiate(pageSettings.StatusTextTemplate, line ? line : &transform());
    statusText = copy ? copy->GetComponent<MySkinShopStatusText>() : nullptr;
    if (!statusText) {
        engine::Log::Warning("MySkinShop: no status line template at \"{}\"; the page {} shows none",
                             pageSettings.StatusTextTemplate, pageSettings.TitleText);
        if (copy) engine::Destroy(*copy);
    } else {
        // The page changer's OnShopChanged handler turns the line on for the page shown and off
        // for the one left.
        statusText->gameObject().SetActive(false);
    }
}

void MySkinShop::Refresh() {
    if (!settings) return;
    settings->CheckUnlockedSkin();
    auto* skins = MySkinManager::InstanceIfAny();
    for (const auto& entry : elements) {
        auto* tile = entry.Get();
        auto* skin = tile ? tile->SkinInfo() : nullptr;
        // With no manager in the scene each tile gets 0 and shows as locked.
        if (skin) tile->Refresh(skins ? skins->GetElementStatus(skin->FullID()) : 0);
    }
    if (auto* line = statusText.Get()) line->SetText(settings->GetStatusText());
}

void MySkinShop::SelectElement(MySkinShopElement& tile) {
    if (OnSelectSkinChanged && tile.SkinInfo()) OnSelectSkinChanged(*tile.SkinInfo(), *this);
    StartRoutine(SelectedAnimation(&tile));
}

// The tile is held by Ref and looked up again after each frame's wait, because it may be destroyed
// while the pop runs.
engine::Routine MySkinShop::SelectedAnimation(engine::Ref<MySkinShopElement> tile) {
    constexpr float Duration = 0.2f;  // seconds of scaled time
    for (float elapsed = 0;;) {
        auto* live = tile.Get();
        if (!live) co_return;
        // Capping elapsed makes the last pass evaluate the curve at exactly 1, even after a long
        // frame. With the default curve, 0.1 s gives 0.5 on the curve and a scale of 1.2, and an
        // elapsed of 0.27 s is cut to 0.2 s, which brings the tile back to 1.
        const float t = std::min(elapsed, Duration);
        const float scale =
            1 + 0.2f * std::clamp(onSelectedAnimationCureve.Evaluate(t / Duration), 0.0f, 1.0f);
        live->transform().SetLocalScale({scale, scale, scale});
        if (elapsed >= Duration) co_return;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}
