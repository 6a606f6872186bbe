/*
 * Runs a timed fever set off by collected stars: passing the star limit starts the fever and a
 * routine that ends it, and Init resets the state and stops the routines. StartFever can also be
 * called directly, but then no timer runs and EndFever or Init has to end it. The end callback
 * runs before Init, so IsFever is still true inside it.
 */
#include "game/flow/FeverManager.h"

#include "engine/render/SpriteRenderer.h"
#include "game/flow/FeverGauge.h"
#include "game/world/GameManager.h"
#include "game/world/LineController.h"
#include "toolkit/AudioManager.h"
#include "toolkit/DisplayFader.h"
#include "toolkit/RandomUtil.h"
#include "toolkit/RendererColorChanger.h"

namespace {
void ChangeLineFillColor(engine::Color color) {
    if (auto* lines = GameManager::Instance().lineController.Get()) lines->ChangeLineFillColor(color);
}
}  // namespace

void FeverManager::Init() {
    feverPower = 0;
    if (auto* bar = gauge.Get()) bar->isVisible = false;
    isFever = false;
    if (auto* effect = jumpEff.Get()) {
        effect->Clear(true);
        effect->Stop(true);
    }
    // Stops a pending EndAfter, so an old timer cannot cut a later fever short, and the rainbow
    // animations started here as well.
    StopAllRoutines();
    ChangeLineFillColor(normalFillColor);
    getStarNum = 0;
}

void FeverManager::OnGetStar() {
    // With maxStarNum at 20, the 21st star starts the fever.
    if (++getStarNum <= maxStarNum) return;
    getStarNum = 0;
    StartFever();
    StartRoutine(EndAfter(maxFeverTime));
}

engine::Routine FeverManager::EndAfter(float seconds) {
    co_await engine::Seconds(seconds);
    if (OnEndFever) OnEndFever();
    Init();  // stops this routine too, once this step is over
}

void FeverManager::StartFever() {
    if (OnStartFever) OnStartFever();
    isFever = true;
    if (auto* effect = jumpEff.Get()) effect->Play(true);
    ChangeLineFillColor(feverColor);
    if (auto* fader = TovariUtilities::DisplayFader::Instance()) fader->Flash(0.5f);
    if (auto* audio = TovariUtilities::AudioManager::Instance()) audio->PlayOneShot("Fever", 0.5f, 1);
}

void FeverManager::EndFever() {
    if (OnEndFever) OnEndFever();
    Init();
}

void FeverManager::StartFeverColorAnimation(TovariUtilities::RendererColorChanger& changer) {
    StartRoutine(FeverColorAnimation(&changer));
}

engine::Routine FeverManager::FeverColorAnimation(
    engine::Ref<TovariUtilities::RendererColorChanger> changer) {
    // Runs until the changer is gone or Init stops it; the handle is looked up again after each
    // wait.
    while (auto* target = changer.Get()) {
        SetColor(*target, TovariUtilities::RandomUtil::Rainbow());
        co_await engine::Seconds(ColorInterval);
    }
}

void FeverManager::SetColor(TovariUtilities::RendererColorChanger& changer, engine::Color color) {
    for (const auto& renderer : changer.Rends()) {
        // Renderers of other kinds keep their colour.
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(renderer.Get())) sprite->color = color;
    }
}
