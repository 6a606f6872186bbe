// BuildEffects: the combo, fever, score and slow-motion managers, the coin presenter with its counter
// and fly-in icons, and the world's feedback effects (the hero's praise and blinking, near misses,
// combo pictures, the halfway marker, the fever sparkles, the goal's fireworks), built into the current
// scene.
#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine
namespace TovariUtilities {
class DisplayFader;
class MyUserDataManager;
}  // namespace TovariUtilities

class CameraController;
class CoinPresenter;
class ComboManager;
class Effector;
class FeverGauge;
class FeverManager;
class HelfPoint;
class LineController;
class MyScoreManager;
class NearMissArea;
class PerfectArea;
class PlayerEffector;
class PlayerFacade;
class StageFacade;
class TimeScaleManager;

// What the effects hang on; each may be null, and what needs it is then left out.
struct EffectsSceneParts {
    engine::SceneObject* controller = nullptr;  // the scene singletons go here (else an object of their own)
    PlayerFacade* hero = nullptr;
    LineController* lines = nullptr;
    StageFacade* stage = nullptr;
    CameraController* cameraController = nullptr;
    TovariUtilities::MyUserDataManager* userData = nullptr;  // gets the coin presenter
    // The line's fill outside the fever; the managers' own default is black.
    engine::Color lineFillColor = engine::Color::black();
    // The run's score and best score on screen. Only the debug judge scores, so off by default.
    bool scoreTexts = false;
};

struct Effects {
    ComboManager* combo = nullptr;
    FeverManager* fever = nullptr;
    MyScoreManager* score = nullptr;
    TimeScaleManager* timeScale = nullptr;
    Effector* effector = nullptr;
    CoinPresenter* coinPresenter = nullptr;
    FeverGauge* gauge = nullptr;
    PerfectArea* perfectArea = nullptr;
    PlayerEffector* playerEffector = nullptr;
    NearMissArea* nearMiss = nullptr;
    HelfPoint* helfPoint = nullptr;
    TovariUtilities::DisplayFader* fader = nullptr;      // the scene's, or one made here
    std::vector<engine::ParticleSystem*> goalParticles;  // the clear's fireworks, stopped until a goal
};

Effects BuildEffects(const EffectsSceneParts& parts);
