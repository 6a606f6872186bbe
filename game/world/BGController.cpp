/*
 * Sets up the backdrop in two stages. Awake fills the columns of sprites and records each
 * scroller's resting place, to which Init later returns the layers. SetBG then hides everything
 * and turns on what the level needs, taking bonus state and goal height from the stage generator.
 */
#include "game/world/BGController.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/world/BGScroller.h"
#include "game/world/BGSprites.h"
#include "game/world/CameraSettings.h"
#include "game/world/StageGenerator.h"

namespace {
constexpr int BonusColorIndex = 3;
constexpr std::array<float, 5> BuildingHeights{50, 75, 180, 400, 600};

void SetActive(const engine::Ref<engine::SceneObject>& object, bool value) {
    if (auto* target = object.Get()) target->SetActive(value);
}
}  // namespace

void BGController::Awake() {
    // Colours already set on the component win over the settings asset.
    if (bgColors.empty()) bgColors = CameraSettings::Get().bgColors;
    if (!mainCamera.Get()) mainCamera = engine::Camera::main();
    for (auto* sprites : GetComponentsInChildren<BGSprites>(true)) sprites->GenerateSprites();
    bgScrollers.clear();
    for (auto* scroller : GetComponentsInChildren<BGScroller>(true)) {
        // The resting place has to be recorded before any scrolling, since Init puts the layer
        // back there.
        scroller->SetDefault();
        bgScrollers.emplace_back(scroller);
    }
}

void BGController::Init() {
    for (auto& scroller : bgScrollers) {
        if (auto* layer = scroller.Get()) layer->Init();
    }
}

// Five levels share a type and the types repeat: 1 to 5 Ground, 6 to 10 Sky, 11 to 15 Space, 16
// Ground again. Adding 3 before the second remainder keeps the result within the enum for negative
// bands.
BGType BGController::BGTypeOf(int level) {
    const int band = (level - 1) / 5;
    return static_cast<BGType>(((band % 3) + 3) % 3);
}

// A height counts once the goal is level with it: 49 gives 0, 180 gives 3, and 600 or more gives
// 5.
int BGController::ViewBuildImageNumFor(float goalY) {
    int count = 0;
    for (float height : BuildingHeights) {
        if (goalY >= height) ++count;
    }
    return count;
}

void BGController::SetBG(int level) {
    currentLevel = level;
    // Show only switches objects on, so the previous level's backdrop must be cleared first.
    HideAll();
    auto* generator = stage.Get();
    // A bonus stage gets the sky and its fixed colour whatever the level number.
    if (generator && generator->IsBonusStage()) {
        SetBGColor(ColorAt(BonusColorIndex));
        SetActive(skyImage, true);
        return;
    }
    SetBGColor(ColorAt(GetCurrentBGColorIndex()));
    Show(GetCurrentBGType());
}

void BGController::Show(BGType type) {
    switch (type) {
        case BGType::Ground: ShowGround(); break;
        case BGType::Sky: SetActive(skyImage, true); break;
        case BGType::Space: SetActive(spaceImage, true); break;
    }
}

void BGController::ShowGround() {
    const int colorIndex = GetCurrentBGColorIndex();
    SetBGColor(ColorAt(colorIndex));
    const int shown = GetViewBuildImageNum();
    for (std::size_t i = 0; i < groundImages.size(); ++i) {
        auto* building = groundImages[i].Get();
        if (!building) continue;
        // Buildings alternate between the two sprite lists by position, even ones from the first.
        // If a list has no entry for the colour index, the building keeps its present sprite.
        const auto& sprites = i % 2 == 1 ? groundSprites2 : groundSprites1;
        if (static_cast<std::size_t>(colorIndex) < sprites.size()) building->sprite = sprites[colorIndex];
        building->gameObject().SetActive(static_cast<int>(i) < shown);
    }
    SetActive(groundImage, true);
}

void BGController::HideAll() {
    for (auto& building : groundImages) {
        if (auto* renderer = building.Get()) renderer->gameObject().SetActive(false);
    }
    SetActive(groundImage, false);
    SetActive(skyImage, false);
    SetActive(spaceImage, false);
}

void BGController::SetBGColor(engine::Color color) {
    if (auto* camera = mainCamera.Get()) camera->backgroundColor = color;
}

// Without a generator or a goal no building is shown, so the goal must be in place before SetBG
// runs for a ground level.
int BGController::GetViewBuildImageNum() const {
    auto* generator = stage.Get();
    auto* goal = generator ? generator->goal.Get() : nullptr;
    if (!goal) return 0;
    return ViewBuildImageNumFor(goal->transform().position().y);
}

engine::Color BGController::ColorAt(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < bgColors.size()) return bgColors[index];
    engine::Log::Warning("BGController: no background colour {} among {}; using white", index,
                         bgColors.size());
    return engine::Color::white();
}
