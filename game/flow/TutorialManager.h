// TutorialManager: level 2's lesson in catching a falling hero. After the hero's first bounce, once it
// falls again, the game all but stops (time scale 0.05) under a darkening mask while a pencil shows the
// stroke; it goes on at full speed once a line lies under the hero. It runs again at every set-up of
// level 2; on other levels its object is inactive.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/GameLayers.h"
#include "game/world/PlayerFacade.h"
#include "toolkit/SingletonComponent.h"

class TutorialManager : public TovariUtilities::SingletonComponent<TutorialManager> {
public:
    static constexpr std::string_view singletonName = "TutorialManager";
    static constexpr float PauseTimeScale = 0.05f;

    // Scene data.
    int ignorePlayerMask = GameLayers::IgnorePlayerMask;  // layers of the line check's cast
    engine::Ref<engine::SceneObject> maskImage;
    engine::Ref<engine::SpriteRenderer> pencilImage;
    engine::Ref<engine::Transform> startPoint;  // the stroke's ends in the world
    engine::Ref<engine::Transform> endPoint;
    engine::Ref<PlayerFacade> player;
    // The slow-motion switch of drawing, turned off during the pause so drawing leaves the time scale
    // alone. Set by whoever builds the scene; without them there is no switch to turn.
    std::function<bool()> getCanSlow;
    std::function<void(bool)> setCanSlow;

    bool IsTutorial = false;

    // Every set-up. A pause cut short by a new set-up gives back the time scale and the switch.
    void Init();
    engine::Routine FallCheckRoutine();
    engine::Routine SwipeWaitRoutine();
    engine::Routine SwipePencilAnimation();

    bool IsPaused() const { return isPaused; }

protected:
    void Update() override;

private:
    bool LineUnderHero() const;
    void EndPause();

    bool isTutorialStart = false;
    bool isInitialized = false;
    bool isPaused = false;
    bool savedCanSlow = true;
};
