// FeverManager: the star fever, a scene singleton. More than maxStarNum stars start a fever that
// ends after maxFeverTime seconds of scaled time. Nothing in the game counts stars into it yet; the
// scene may call OnGetStar.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "toolkit/SingletonComponent.h"

class FeverGauge;

namespace TovariUtilities {
class RendererColorChanger;
}

class FeverManager : public TovariUtilities::SingletonComponent<FeverManager> {
public:
    static constexpr std::string_view singletonName = "FeverManager";
    static constexpr float ColorInterval = 0.1f;  // scaled time between two rainbow colours

    // Scene data.
    engine::Ref<engine::ParticleSystem> jumpEff;
    engine::Color feverColor = engine::Color::yellow();
    engine::Ref<FeverGauge> gauge;
    int maxStarNum = 20;
    float maxFeverTime = 8;  // seconds of scaled time
    float feverPower = 0;
    // The line's fill outside the fever (see ComboManager::normalFillColor).
    engine::Color normalFillColor = engine::Color::black();
    std::function<void()> OnStartFever;  // may be empty
    std::function<void()> OnEndFever;    // may be empty

    bool IsFever() const { return isFever; }
    int GetStarNum() const { return getStarNum; }

    // Every game set-up: no fever, no stars, black line.
    void Init();
    void OnGetStar();
    void StartFever();
    void EndFever();
    void StartFeverColorAnimation(TovariUtilities::RendererColorChanger& changer);
    void SetColor(TovariUtilities::RendererColorChanger& changer, engine::Color color);

private:
    engine::Routine EndAfter(float seconds);
    engine::Routine FeverColorAnimation(engine::Ref<TovariUtilities::RendererColorChanger> changer);

    bool isFever = false;
    int getStarNum = 0;
};
