// BGController: the stage's backdrop. Picks ground, sky or space and a background colour by level,
// shows as many ground buildings as the goal's height calls for, and puts the parallax layers back
// at each set-up.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class BGScroller;
class StageGenerator;

enum class BGType { Ground = 0, Sky = 1, Space = 2 };

class BGController : public engine::Behaviour {
public:
    std::vector<engine::Color> bgColors;  // at least five; from CameraSettings when created
    engine::Ref<engine::SceneObject> groundImage, skyImage, spaceImage;
    std::vector<engine::Ref<engine::SpriteRenderer>> groundImages;  // the buildings, bottom to top
    std::vector<std::shared_ptr<engine::Sprite>> groundSprites1, groundSprites2;  // by colour index
    std::vector<engine::Ref<BGScroller>> bgScrollers;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<StageGenerator> stage;  // whether this is a bonus stage, and the goal's height

    void Awake() override;

    void Init();
    void SetBG(int level);
    void Show(BGType type);
    void ShowGround();
    void HideAll();
    void SetBGColor(engine::Color color);
    int GetCurrentBGColorIndex() const { return ColorIndexOf(currentLevel); }
    BGType GetCurrentBGType() const { return BGTypeOf(currentLevel); }
    int GetViewBuildImageNum() const;

    static int ColorIndexOf(int level) { return level == 1 ? 0 : ((level % 5) + 5) % 5; }
    static BGType BGTypeOf(int level);
    // How many of the building heights 50, 75, 180, 400, 600 a goal at goalY reaches.
    static int ViewBuildImageNumFor(float goalY);

private:
    engine::Color ColorAt(int index) const;

    int currentLevel = 1;
};
