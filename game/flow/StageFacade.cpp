/*
 * Prepares the stage for the current level and passes the start and end of play on to its objects.
 * Init comes before each play: it returns pooled characters, generates the stage, sets the
 * backdrop and puts out the scaffold and tutorial image. OnGameStart then removes the scaffold,
 * and OnGameEnd tells the generator about a cleared bonus stage.
 */
#include "game/flow/StageFacade.h"

#include "game/world/BGController.h"
#include "game/world/GameManager.h"
#include "game/world/GoalObject.h"
#include "game/world/PlayerMimicryCharacterPool.h"
#include "game/world/StageGenerator.h"

void StageFacade::Awake() {
    // A generator set beforehand wins over the one on this object.
    if (!generator) generator = gameObject().GetComponent<StageGenerator>();
}

StageGenerator* StageFacade::Generator() const { return generator.Get(); }

void StageFacade::SetGenerator(StageGenerator* value) { generator = value; }

engine::Vector3 StageFacade::GoalPosition() const {
    auto* goalObject = goal.Get();
    // Without a goal this gives the origin, which callers can't tell from a real position.
    return goalObject ? goalObject->transform().position() : engine::Vector3{};
}

bool StageFacade::IsBonusStage() const {
    auto* stage = generator.Get();
    return stage && stage->IsBonusStage();
}

void StageFacade::Init() {
    const int level = GameManager::Instance().CurrentLevel;
    // First: the new stage's waiting characters take fresh copies from the pool.
    if (auto* pool = playerMimicryCharacterPool.Get()) pool->ReturnAllInstance();
    if (auto* stage = generator.Get()) stage->Init(level);
    if (auto* backdrop = bgController.Get()) {
        backdrop->Init();
        backdrop->SetBG(level);
    }
    if (auto* scaffold = startScaffold.Get()) scaffold->SetActive(true);
    // All images go off first, as the last level's may still be showing.
    for (auto& image : tutorialImages) {
        if (auto* object = image.Get()) object->SetActive(false);
    }
    // Level 1 uses image 0. Level 0 would wrap to a huge index, and levels beyond the list show no
    // image.
    const auto index = static_cast<std::size_t>(level - 1);
    if (level >= 1 && index < tutorialImages.size()) {
        if (auto* object = tutorialImages[index].Get()) object->SetActive(true);
    }
}

void StageFacade::OnGameStart() {
    if (auto* scaffold = startScaffold.Get()) scaffold->SetActive(false);
}

void StageFacade::OnGameEnd() {
    auto* stage = generator.Get();
    if (stage && GameManager::Instance().currentState == GameState::StageClear && stage->IsBonusStage()) {
        stage->OnStageClear();
    }
}
