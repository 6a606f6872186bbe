#include "game/flow/MyGameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/flow/StageFacade.h"
#include "game/world/CameraController.h"
#include "game/world/GoalCamera.h"
#include "game/world/LineController.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/TagName.h"
#include "toolkit/AudioManager.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/ParticleManager.h"
#include "toolkit/SwipeGetter.h"

using TovariUtilities::AudioManager;

void MyGameManager::Start() {
    if (auto* hero = player.Get()) {
        if (auto* body = hero->Physics()) {
            body->OnHitDeadLine.push_back([this] {
                if (auto* audio = AudioManager::Instance()) audio->PlayOneShot("Drop");
                OnDead(engine::Vector3::up() * 100, CauseOfDeath::Fall);
            });
            body->OnHitNeedle.push_back([this](engine::Transform& needle) { OnHitNeedle(needle); });
            body->OnHitGoal.push_back([this] { OnGoal(); });
        }
    }
    maxLifePoint = LifePoint = HasLife ? 3 : 1;
    currentLevel = std::make_unique<TovariUtilities::RegisterIntParameter>("CurrentLevel", 1);
    if (currentLevel->GetValue() < 1) {
        engine::Log::Warning("MyGameManager: saved level {} is below 1; playing level 1", currentLevel->GetValue());
        currentLevel->SetValue(1);
    }
    GameManager::Instance().CurrentLevel = currentLevel->GetValue();
    StartRoutine(FirstGame());
}

engine::Routine MyGameManager::FirstGame() {
    // Init calls into the camera, the lines and the user data; their own first frame must come first,
    // whatever order the scene made them in.
    co_await engine::NextFrame();
    StartRoutine(GameLoop());
}

int MyGameManager::GetCurrentStageID(int index) {
    const auto& state = GameManager::Instance();
    return state.IsThreeStageMode ? index + 3 * state.CurrentLevel - 3 : state.CurrentLevel;
}

void MyGameManager::SetLevel(int level) {
    currentLevel->SetValue(level);
    GameManager::Instance().CurrentLevel = level;
}

void MyGameManager::DebugSetLevel(int level) {
    if (level < 1) {
        engine::Log::Warning("MyGameManager: level {} is below 1; setting level 1", level);
        level = 1;
    }
    if (!currentLevel) {  // before the first frame: Start reads it back
        TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(level);
        return;
    }
    SetLevel(level);
    StopAllRoutines();
    StartRoutine(GameLoop());
}

engine::Routine MyGameManager::GameLoop() {
    for (;;) co_await OneGame();
}

engine::Routine MyGameManager::OneGame() {
    Init();
    co_await SuggestStart();
    GameStart();
    while (!isStageClear && !isGameOver) co_await engine::NextFrame();
    if (isStageClear) {
        StageClear();
        co_await engine::Seconds(1.5f);
        if (auto* hero = player.Get()) hero->OnGameEnd();
        if (auto* facade = stage.Get()) facade->OnGameEnd();
    } else {
        GameOver();
        co_await engine::Seconds(1.5f);
    }
}

void MyGameManager::Init() {
    auto& state = GameManager::Instance();
    state.currentState = GameState::Ready;
    isGameOver = isStageClear = false;
    // A play cut short in a slowed moment must not leave the next one slow.
    engine::Time::SetTimeScale(1);
    if (auto* facade = stage.Get()) facade->Init();
    if (auto* hero = player.Get()) {
        hero->gameObject().SetActive(true);
        hero->Init();
    }
    if (auto* lines = lineController.Get()) lines->Init();
    if (auto* camera = goalCamera.Get()) camera->EndTrace();
    if (auto* camera = cameraController.Get()) {
        camera->SetEnabled(true);
        camera->Init();
    }
    if (auto* data = TovariUtilities::MyUserDataManager::Instance()) data->Init(0);
}

engine::Routine MyGameManager::SuggestStart() {
    auto* swipe = TovariUtilities::SwipeGetter::Instance();
    if (!swipe) co_return;  // no touch input in this scene: start at once
    for (;;) {
        bool touched = false;
        auto token = swipe->onTouchEnd.AddListener([&touched](engine::Vector2) { touched = true; });
        co_await engine::WaitUntil([&touched] { return touched; });
        swipe->onTouchEnd.RemoveListener(token);
        auto* hero = player.Get();
        if (!hero) co_return;
        const auto from = hero->transform().position() + engine::Vector3::down() * 5;
        const auto hit = engine::Physics2D::CircleCast({from.x, from.y}, 1.25f, {0, -1}, 40, ignorePlayerMask);
        if (hit && hit.collider->gameObject().CompareTag(TagName::Line)) co_return;
    }
}

void MyGameManager::GameStart() {
    GameManager::Instance().currentState = GameState::InGame;
    if (auto* hero = player.Get()) hero->OnGameStart();
    if (auto* facade = stage.Get()) facade->OnGameStart();
}

void MyGameManager::OnGoal() {
    if (CurrentState() != GameState::InGame) return;
    isStageClear = true;
}

void MyGameManager::OnHitNeedle(engine::Transform& needle) {
    if (auto* audio = AudioManager::Instance()) audio->PlayOneShot("Needle");
    const engine::Vector3 right = needle.right();
    const engine::Vector3 reflect{-30 * right.x, -30 * right.y < 10 ? 10.0f : 50.0f, 0};
    OnDead(reflect, CauseOfDeath::Needle);
}

void MyGameManager::OnDead(engine::Vector3 reflectVelocity, CauseOfDeath cause) {
    // Only a play in progress can be lost: a needle or a fall after the goal costs nothing.
    if (CurrentState() != GameState::InGame || isStageClear || isGameOver) return;
    auto* hero = player.Get();
    if (!hero) return;
    auto* body = hero->Physics();
    if (hero->IsGiant()) {
        if (body) body->SetVelocity(engine::Vector3::up() * 200);
        return;
    }
    if (CurrentLevel() < 4) {
        if (body) body->SetVelocity(reflectVelocity);
        return;
    }
    --LifePoint;
    engine::Log::Info("MyGameManager: death by {} on level {}, {} lives left",
                      cause == CauseOfDeath::Needle ? "needle" : "fall", CurrentLevel(), LifePoint);
    if (auto* data = TovariUtilities::MyUserDataManager::Instance()) data->OnDead();
    if (LifePoint > 0) {
        if (body) body->SetVelocity(reflectVelocity);
        return;
    }
    if (auto* particles = TovariUtilities::ParticleManager::Instance()) {
        particles->PlayOneShot("DeadEff", hero->transform().position());
    }
    hero->gameObject().SetActive(false);
    isGameOver = true;
    hero->OnGameEnd();
    if (auto* facade = stage.Get()) facade->OnGameEnd();
}

void MyGameManager::StageClear() {
    GameManager::Instance().currentState = GameState::StageClear;
    ++levelsCleared;
    LifePoint = maxLifePoint;
    SetLevel(CurrentLevel() + 1);
}

void MyGameManager::GameOver() {
    GameManager::Instance().currentState = GameState::GameOver;
    LifePoint = maxLifePoint;
}
