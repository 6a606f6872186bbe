/*
 * Turns the line controller's verdicts on bounces into a combo, a fever and their effects. A
 * perfect verdict goes through ComboUp, which starts the fever when the count reaches feverCombo;
 * any other goes through ResetCombo to OnEndFever, which also serves as the general reset.
 * currentCombo is the only record of the fever. Flashes and the colour routine run on this object,
 * so ending the fever stops them together.
 */
#include "game/flow/ComboManager.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/FeverGauge.h"
#include "game/flow/MyScoreManager.h"
#include "game/world/CustomLine.h"
#include "game/world/Effector.h"
#include "game/world/GameManager.h"
#include "game/world/LineController.h"
#include "toolkit/AudioManager.h"
#include "toolkit/DisplayFader.h"
#include "toolkit/Easing.h"
#include "toolkit/MyVibrationManager.h"
#include "toolkit/RandomUtil.h"
#include "toolkit/RendererColorChanger.h"
#include "toolkit/ZubUtilities.h"

using engine::Color;
using TovariUtilities::Easing;
using TovariUtilities::MyVibrationManager;
using TovariUtilities::VibrationType;

void ComboManager::Start() {
    SingletonComponent::Start();
    // Must be saved before the first reset repaints the marker. If Init ran earlier, OnEndFever
    // would paint it with the initial white, and that white would then be taken as its default.
    if (auto* area = perfectArea.Get()) defaultPerfectAreaColor = area->Color();
    if (!lineController) lineController = GameManager::Instance().lineController;
    if (auto* lines = lineController.Get())
        judgedToken = lines->OnJudged.AddListener([this](bool perfect) { OnJudged(perfect); });
}

void ComboManager::OnDestroy() {
    // The listener captures this, so it must not outlive the object.
    if (auto* lines = lineController.Get()) lines->OnJudged.RemoveListener(judgedToken);
    SingletonComponent::OnDestroy();
}

void ComboManager::OnJudged(bool perfect) {
    if (!perfect) {
        ResetCombo();
        return;
    }
    ComboUp();
    if (auto* score = MyScoreManager::Instance()) score->AddScore(1);
}

void ComboManager::Init() {
    ResetCombo();
    if (auto* bar = gauge.Get()) bar->Init();
    if (setDefaultSeekRange) setDefaultSeekRange();
}

void ComboManager::ResetCombo() {
    if (auto* bar = gauge.Get()) bar->SetProgress(0);
    OnEndFever();
}

void ComboManager::ComboUp() {
    ++currentCombo;
    // With feverCombo 3 the progress runs 1/3, 2/3, 1. The check keeps a feverCombo of 0 from
    // dividing by zero and shows a full gauge instead.
    if (auto* bar = gauge.Get())
        bar->SetProgress(feverCombo > 0 ? static_cast<float>(currentCombo) / feverCombo : 1);
    if (auto* effector = Effector::Instance()) effector->ShowPerfectText(currentCombo);

    // Equality makes the fever start once per run: with feverCombo 3, the fourth and later perfect
    // bounces still flash in the fever colour but neither vibrate nor restart the fever.
    if (currentCombo == feverCombo) {
        MyVibrationManager::Instance().Vibrate(VibrationType::ImpactHeavy, true);
        OnStartFever();
    } else if (currentCombo < feverCombo) {
        MyVibrationManager::Instance().Vibrate(VibrationType::ImpactLight);
    }
    StartRoutine(Flash(currentCombo < feverCombo ? normalFillColor : feverColor));
}

engine::Routine ComboManager::Flash(Color baseColor) {
    const Color areaStart = perfectArea ? perfectArea->Color() : defaultPerfectAreaColor;
    float elapsed = 0;
    while (true) {
        const float t = engine::Mathf::Clamp01(elapsed / FlashSeconds);
        const float w = Easing::Yoyo(Easing::OutQuad(t));
        SetLineFillColor(Color::Lerp(baseColor, Color::white(), w));
        SetPerfectAreaColor(Color::Lerp(areaStart, Color::white(), w));
        // Tested after the colours are written, so the closing colours at t = 1 are applied even
        // when a long frame overshoots: 0.35 s elapsed is clamped to 1, drawn, and then the loop
        // ends.
        if (t >= 1) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

void ComboManager::OnStartFever() {
    if (auto* bar = gauge.Get()) bar->Hide();
    if (auto* effect = jumpEff.Get()) effect->Play(true);
    if (setFeverSeekRange) setFeverSeekRange();
    SetLineFillColor(feverColor);
    if (auto* fader = TovariUtilities::DisplayFader::Instance()) fader->Flash(0.5f);
    if (auto* audio = TovariUtilities::AudioManager::Instance()) audio->PlayOneShot("Fever", 0.5f, 1);
    StartColorAnimation();
}

void ComboManager::OnEndFever() {
    if (setDefaultSeekRange) setDefaultSeekRange();
    if (auto* bar = gauge.Get()) bar->Show();
    // Also takes IsFever back to false for a positive feverCombo, as there is no separate flag to
    // clear.
    currentCombo = 0;
    if (auto* effect = jumpEff.Get()) {
        effect->Clear(true);
        effect->Stop(true);
    }
    SetLineFillColor(normalFillColor);
    SetPerfectAreaColor(defaultPerfectAreaColor);
    // Ends the endless colour routine and also a flash still running, which would otherwise paint
    // over the restored colours on the next frame.
    StopAllRoutines();
}

void ComboManager::StartColorAnimation() { StartRoutine(ColorAnimation()); }

void ComboManager::EndColorAnimation() { StopAllRoutines(); }

engine::Routine ComboManager::ColorAnimation() {
    // A beat that changes nothing on screen: the routine stands for "the celebration is on" and
    // EndColorAnimation is what ends it.
    while (true) co_await engine::Seconds(ColorAnimationInterval);
}

int ComboManager::GetCurrentBGType() const {
    const auto& game = GameManager::Instance();
    if (game.IsThreeStageMode) return game.CurrentStageIndex;
    // Integer division throughout, equal to the tens modulo 3 for positive levels: level 9 gives
    // 0, level 29 gives 2, level 30 gives 3 - 3 = 0 and level 47 gives 4 - 3 = 1.
    return game.CurrentLevel / 10 - 3 * (game.CurrentLevel / 30);
}

void ComboManager::SetRandomColor(TovariUtilities::RendererColorChanger& changer) {
    SetColor(changer, TovariUtilities::RandomUtil::Rainbow());
}

void ComboManager::SetColor(TovariUtilities::RendererColorChanger& changer, Color color) {
    for (const auto& renderer : changer.Rends()) {
        // The cast yields null for an empty reference or another kind of renderer, and those are
        // skipped.
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(renderer.Get())) sprite->color = color;
    }
}

void ComboManager::SetLineFillColor(Color color) {
    // Paints the line held by the game state, looked up at each call, not the one in the
    // lineController member.
    if (auto* lines = GameManager::Instance().lineController.Get()) lines->ChangeLineFillColor(color);
}

void ComboManager::SetPerfectAreaColor(Color color) {
    if (auto* area = perfectArea.Get()) area->SetColor(color, color);
}
