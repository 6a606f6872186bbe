// MySkinShopPanel: the skin shop, a full-screen panel opened from the title's skin button. It shows one
// page per shop settings asset; while it is open the game's camera and screens are off and the shop's
// own camera shows the hero, who strikes a pose for every skin chosen.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "toolkit/AbstractCanvasText.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/Panel.h"
#include "toolkit/RegisterParameter.h"

namespace engine {
class Camera;
}

class MySkinInfo;
class MySkinShop;
class MySkinShopPageChanger;
class MySkinShopSettings;
class PanelSwitcher;
class PlayerFacade;
class PlayerMimicryCharacterPool;

class MySkinShopPanel : public TovariUtilities::Panel {
public:
    static constexpr const char* FirstOpenKey = "isFirstOpenSkinShop";

    // Scene data.
    // One page each; settings assets, not owned. The scene's skin manager's pages when empty.
    std::vector<MySkinShopSettings*> settings;
    engine::Ref<TovariUtilities::AbstractCanvasText> titleText;
    engine::Ref<TovariUtilities::AbstractCanvasText> missionText;
    engine::Ref<TovariUtilities::AbstractCanvasText> getSkinRatioText;
    engine::Ref<engine::RectTransform> skinTypeScroll;
    engine::Ref<MySkinShop> skinShopOriginal;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<TovariUtilities::CanvasButton> openButton;
    engine::Ref<TovariUtilities::CanvasButton> closeButton;
    engine::Ref<MySkinShopPageChanger> pageChanger;
    engine::Ref<engine::SceneObject> canvasContainer;
    // More of the game's screen-space UI on canvases of their own (the running coin counter's),
    // switched off and on with canvasContainer.
    std::vector<engine::Ref<engine::SceneObject>> otherCanvasContainers;
    engine::Ref<engine::SceneObject> myCamera;
    // Found in the scene on the first frame when not set.
    engine::Ref<PlayerFacade> hero;
    engine::Ref<PlayerMimicryCharacterPool> followerPool;
    engine::Ref<::PanelSwitcher> panelSwitcher;

    // Empty until the shop first opens.
    const std::vector<engine::Ref<MySkinShop>>& Shops() const { return shops; }
    bool IsOpen() const { return isOpen; }

    void Activate() override;
    void Deactivate() override;
    void SetAnimation() override;
    void OnShopChanged(MySkinShop* oldPage, MySkinShop& newPage);
    void OnSkinSelectChaned(MySkinInfo& skin, MySkinShop& page);
    void InitSkinShopRect();

protected:
    void Start() override;

private:
    TovariUtilities::RegisterBoolParameter& IsFirstOpen();
    // One page per settings asset, built at the first open.
    void BuildPages();
    void RefreshAll();
    void PlayGoalPose();
    void SetGameUiActive(bool value);
    ::PanelSwitcher* Switcher();

    std::vector<engine::Ref<MySkinShop>> shops;
    engine::Ref<engine::Camera> mainCamera;
    std::unique_ptr<TovariUtilities::RegisterBoolParameter> isFirstOpen;
    bool isOpen = false;
    bool pagesBuilt = false;
};
