#include "game/flow/MySkinShopPanel.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "framework/ScreenUtility.h"
#include "game/flow/GameStatePanel.h"
#include "game/flow/MyAnalyticsManager.h"
#include "game/flow/MySkinGroup.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/flow/MySkinShop.h"
#include "game/flow/MySkinShopPageChanger.h"
#include "game/flow/MySkinShopSettings.h"
#include "game/flow/MySkinShopStatusText.h"
#include "game/flow/PanelSwitcher.h"
#include "game/world/ActorAnimationChanger.h"
#include "game/world/ActorSkinChanger.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerMimicryCharacterPool.h"
#include "toolkit/Easing.h"

using TovariUtilities::RegisterBoolParameter;

void MySkinShopPanel::SetAnimation() {
    // The shop's content pops up from the middle; it fades out as other panels do. The background
    // stays whole: it takes every touch from the first frame, so none reaches the game under it.
    showAnimation = TovariUtilities::UIAnimation([](TovariUtilities::UIParts& part, float t) {
        auto* panel = dynamic_cast<TovariUtilities::Panel*>(&part);
        auto* group = panel ? panel->container.Get() : nullptr;
        if (!group) return;
        const float scale = TovariUtilities::Easing::OutBack(t);
        group->transform().SetLocalScale({scale, scale, 1});
    });
    hideAnimation = TovariUtilities::UIAnimationUtil::DefaultHideAnimation();
}

void MySkinShopPanel::Start() {
    Panel::Start();
    mainCamera = engine::Camera::main();
    if (!hero) hero = engine::FindObjectOfType<PlayerFacade>();
    if (!followerPool) followerPool = PlayerMimicryCharacterPool::Current();
    if (!panelSwitcher) panelSwitcher = engine::FindObjectOfType<::PanelSwitcher>();
    if (settings.empty()) {
        if (auto* skins = MySkinManager::InstanceIfAny()) settings = skins->shopSettings;
    }
    InitSkinShopRect();
    // The open button lives on the title screen, which may outlast the shop.
    engine::Ref<MySkinShopPanel> self(this);
    if (auto* open = openButton.Get()) {
        open->OnClick().AddListener([self] {
            if (auto* live = self.Get()) live->Activate();
        });
    }
    if (auto* close = closeButton.Get()) close->OnClick().AddListener([this] { Deactivate(); });
    IsFirstOpen();
}

void MySkinShopPanel::BuildPages() {
    // The pages and their tiles are hundreds of UI objects: a run that never opens the shop never
    // pays for them.
    if (pagesBuilt) return;
    pagesBuilt = true;
    if (settings.empty()) {
        if (auto* skins = MySkinManager::InstanceIfAny()) settings = skins->shopSettings;
    }
    auto* original = skinShopOriginal.Get();
    auto* changer = pageChanger.Get();
    for (auto* page : settings) {
        if (!page || !original) continue;
        auto* copy =
            engine::Instantiate(original->gameObject(), skinTypeScroll ? skinTypeScroll.Get() : nullptr);
        auto* shop = copy ? copy->GetComponent<MySkinShop>() : nullptr;
        if (!shop) continue;
        shop->Init(*page);
        // Side by side, each its width less the overlap of their margins from the one before.
        if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
            const float pitch = std::max(rect->rect().width - MySkinShopPageChanger::PageOverlap, 0.0f);
            rect->SetAnchoredPosition({pitch * static_cast<float>(shops.size()), 0});
        }
        copy->SetActive(true);
        shops.emplace_back(shop);
        shop->OnSelectSkinChanged = [this](MySkinInfo& skin, MySkinShop& from) {
            OnSkinSelectChaned(skin, from);
        };
        if (auto* scroll = shop->ScrollRect.Get()) {
            // Only a scroll the player makes (a drag, or its glide after) counts: the layout settling
            // the tiles also moves the view, and would hold page swipes off until some later release.
            engine::Ref<MySkinShopPageChanger> changerRef(changer);
            engine::Ref<engine::ScrollRect> scrollRef(scroll);
            scroll->onValueChanged.AddListener([changerRef, scrollRef](engine::Vector2 value) {
                auto* view = scrollRef.Get();
                if (!view || (!view->isDragging() && view->velocity() == engine::Vector2::zero())) return;
                if (auto* live = changerRef.Get()) live->OnScrollRectChanged(value);
            });
        }
    }
    if (changer) {
        changer->OnShopChanged = [this](MySkinShop* from, MySkinShop& to) { OnShopChanged(from, to); };
        changer->Init(shops);
    }
}

RegisterBoolParameter& MySkinShopPanel::IsFirstOpen() {
    if (!isFirstOpen) isFirstOpen = std::make_unique<RegisterBoolParameter>(FirstOpenKey, false);
    return *isFirstOpen;
}

void MySkinShopPanel::InitSkinShopRect() {
    if (auto* original = skinShopOriginal.Get()) {
        if (auto* rect = original->GetComponent<engine::RectTransform>()) {
            const auto size = rect->rect().size();
            rect->SetParent(skinTypeScroll.Get(), false);
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetSizeDelta(size);
        }
    }
    // The tall notched screens have room for more rows: there the page area scrolls up and down and
    // pages change by the side buttons only.
    const bool tall = VirovIvevez::ScreenUtility::IsHigherIPhoneXResolution();
    if (auto* changer = pageChanger.Get()) changer->CanSwipe = !tall;
    if (auto* scroll = scrollRect.Get()) {
        scroll->horizontal = false;
        scroll->vertical = tall;
    }
}

::PanelSwitcher* MySkinShopPanel::Switcher() {
    if (!panelSwitcher) panelSwitcher = engine::FindObjectOfType<::PanelSwitcher>();
    return panelSwitcher.Get();
}

void MySkinShopPanel::Activate() {
    if (!IsFirstOpen().GetValue()) {
        IsFirstOpen().SetValue(true);
        MyAnalyticsManager::Instance().SendFirstOpenSkinShopEvent();
    }
    isOpen = true;
    BuildPages();
    // The screens go at once, before their canvas is switched off: a fade would be cut off half-way.
    if (auto* switcher = Switcher()) {
        for (auto type : switcher->CurrentViewPanelTypes()) {
            if (auto* screen = switcher->GetPanel(type)) screen->HideAtOnce();
        }
        switcher->HideAll();
    }
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (auto* camera = mainCamera.Get()) camera->gameObject().SetActive(false);
    SetGameUiActive(false);
    if (auto* camera = myCamera.Get()) camera->SetActive(true);
    SetAlpha(1);
    if (auto* background = image.Get()) background->SetAlpha(background->DefaultAlpha());
    // The pages first: their refresh unlocks what is now earned, and the count includes those.
    RefreshAll();
    if (auto* ratio = getSkinRatioText.Get()) {
        auto* skins = MySkinManager::InstanceIfAny();
        auto* group = skins ? skins->GetSkinGroup(PlayerFacade::SkinGroupID) : nullptr;
        ratio->SetText(group ? fmt::format("{} / {}", group->AvailableSkinCount(), group->TotalSkinCount())
                             : "0 / 0");
    }
    Panel::Activate();
    PlayGoalPose();
}

void MySkinShopPanel::Deactivate() {
    if (auto* actor = hero.Get()) {
        if (auto* changer = actor->AnimationChanger()) changer->ChangeAnimation("Idle", 0.3f);
    }
    if (auto* camera = myCamera.Get()) camera->SetActive(false);
    if (auto* camera = mainCamera.Get()) camera->gameObject().SetActive(true);
    SetGameUiActive(true);
    if (isOpen) {
        if (auto* switcher = Switcher()) {
            switcher->HideAll();
            switcher->AddPanel(PanelType::Title);
        }
    }
    isOpen = false;
    Panel::Deactivate();
}

void MySkinShopPanel::SetGameUiActive(bool value) {
    if (auto* canvas = canvasContainer.Get()) canvas->SetActive(value);
    for (const auto& entry : otherCanvasContainers) {
        if (auto* canvas = entry.Get()) canvas->SetActive(value);
    }
}

void MySkinShopPanel::OnShopChanged(MySkinShop* oldPage, MySkinShop& newPage) {
    if (oldPage) {
        if (auto* status = oldPage->StatusText()) status->gameObject().SetActive(false);
    }
    if (auto* status = newPage.StatusText()) status->gameObject().SetActive(true);
    if (auto* title = titleText.Get()) {
        if (auto* page = newPage.Settings()) title->SetText(page->TitleText);
    }
}

void MySkinShopPanel::OnSkinSelectChaned(MySkinInfo& skin, MySkinShop& page) {
    if (auto* skins = MySkinManager::InstanceIfAny()) skins->SetCurrentSelectSkin(skin.FullID());
    if (auto* actor = hero.Get()) {
        if (auto* changer = actor->SkinChanger()) changer->SetSkin(skin);
    }
    PlayGoalPose();
    if (auto* pool = followerPool.Get()) pool->OnSkinChanged();
    if (auto* mission = missionText.Get()) {
        if (auto* pageSettings = page.Settings()) mission->SetText(pageSettings->GetConditionsFullText(skin));
    }
    RefreshAll();
}

void MySkinShopPanel::RefreshAll() {
    for (const auto& entry : shops) {
        if (auto* shop = entry.Get()) shop->Refresh();
    }
}

void MySkinShopPanel::PlayGoalPose() {
    auto* actor = hero.Get();
    auto* changer = actor ? actor->AnimationChanger() : nullptr;
    if (!changer) return;
    static constexpr int poses[] = {1, 3, 4};
    const int pose = poses[engine::Random::Range(0, 3)];
    changer->ChangeAnimation("Goal" + std::to_string(pose), 0.1f);
}
