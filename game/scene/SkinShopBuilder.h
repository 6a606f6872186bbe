// SkinShopBuilder: the skin shop of the game scene: its own canvas over the game's screens, the page,
// tile and status-line templates ("SkinShop/..."), and the shop camera that shows the hero while the
// shop is open. Laid out on the 1242x2208 reference, like the game's screens.
#pragma once

#include <vector>

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace TovariUtilities {
class CanvasButton;
}

class MySkinShopPanel;
class MySkinShopSettings;
class PanelSwitcher;
class PlayerFacade;
class PlayerMimicryCharacterPool;

struct SkinShopScene {
    engine::Camera* mainCamera = nullptr;  // the game's camera, off while the shop is open
    PlayerFacade* hero = nullptr;          // what the shop camera shows and dresses
    PlayerMimicryCharacterPool* followerPool = nullptr;
    TovariUtilities::CanvasButton* openButton = nullptr;  // the title's skin button
    engine::SceneObject* canvasContainer = nullptr;       // the game's screens, off while the shop is open
    std::vector<engine::SceneObject*> otherCanvases;      // the rest of the game's screen-space UI, likewise
    PanelSwitcher* panelSwitcher = nullptr;
    // One page each; the scene's skin manager's pages when empty.
    std::vector<MySkinShopSettings*> pages;
};

inline constexpr const char* SkinShopPageTemplatePath = "SkinShop/Page";
inline constexpr const char* SkinShopPageDotTemplatePath = "SkinShop/PageDot";
inline constexpr int SkinShopCanvasOrder = 40;  // over the screens (20), under the dialogs (60)

// Registers the page, tile, status-line and page-dot templates (again, harmlessly).
void RegisterSkinShopTemplates();
// Builds into the current scene; call it while the scene is being built.
MySkinShopPanel& BuildSkinShop(const SkinShopScene& scene);
