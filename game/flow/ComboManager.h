// ComboManager: counts "perfect" bounces (hits on the middle of the rubber line), a scene singleton.
// Each one raises the combo, flashes the line towards white and shows the combo's picture; the
// feverCombo-th in a row starts the fever (coloured line, white screen flash, sound, wider pick-up
// range for followers), which lasts until the next bounce that is not perfect. The line controller
// decides what is perfect, and only while the debug judge is on; in normal play the combo stays 0.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/IComboView.h"
#include "toolkit/MyEvent.h"
#include "toolkit/SingletonComponent.h"

class BGController;
class CustomLine;
class FeverGauge;
class LineController;

namespace TovariUtilities {
class RendererColorChanger;
}

class ComboManager : public TovariUtilities::SingletonComponent<ComboManager>, public IComboView {
public:
    static constexpr std::string_view singletonName = "ComboManager";
    static constexpr float FlashSeconds = 0.3f;            // scaled time
    static constexpr float ColorAnimationInterval = 0.1f;  // scaled time

    // Scene data.
    engine::Ref<engine::ParticleSystem> jumpEff;  // plays through the fever
    engine::Color feverColor = engine::Color::yellow();
    engine::Ref<CustomLine> perfectArea;  // the marker of the line's middle
    int feverCombo = 3;
    engine::Ref<FeverGauge> gauge;
    engine::Ref<BGController> bgController;
    // The line's fill outside the fever and the base of its flash. Black unless the scene sets the
    // line's own fill colour.
    engine::Color normalFillColor = engine::Color::black();
    // The followers' pick-up range: normal at set-up and when the fever ends, wider while it lasts.
    // Set by the scene to the followers' class-wide setters; empty does nothing.
    std::function<void()> setDefaultSeekRange;
    std::function<void()> setFeverSeekRange;
    // The line whose judged bounces count; taken from the game state on the first frame when not set.
    engine::Ref<LineController> lineController;

    int FeverCombo() const override { return feverCombo; }
    int CurrentCombo() const override { return currentCombo; }
    int Combo() const { return currentCombo; }  // the older name, kept for existing callers
    bool IsFever() const { return currentCombo >= feverCombo; }

    // Every game set-up.
    void Init();
    void ResetCombo();
    void ComboUp();
    void OnStartFever();
    void OnEndFever();
    // Starts the (idle) colour routine; EndColorAnimation stops every routine here, a flash included.
    void StartColorAnimation();
    void EndColorAnimation();

    // The backdrop band of the current stage: the stage index in three-stage mode, else the tens digit
    // of the level cycling 0, 1, 2.
    int GetCurrentBGType() const;
    void SetRandomColor(TovariUtilities::RendererColorChanger& changer);
    void SetColor(TovariUtilities::RendererColorChanger& changer, engine::Color color);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Flash(engine::Color baseColor);
    engine::Routine ColorAnimation();
    void SetLineFillColor(engine::Color color);
    void SetPerfectAreaColor(engine::Color color);
    // The debug judge's verdict on a bounce: a perfect one raises the combo and scores 1, any other ends it.
    void OnJudged(bool perfect);

    engine::Color defaultPerfectAreaColor = engine::Color::white();
    int currentCombo = 0;
    TovariUtilities::ListenerToken judgedToken;
};
