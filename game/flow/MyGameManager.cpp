/*
 * Runs a play from set-up through start, contacts and clear or failure to the next one. OneGame is
 * the spine: physics callbacks only set isStageClear or isGameOver, and its frame loop sees the
 * flag and awaits the matching ending. Level, stage index, lives and continues are carried from
 * play to play, and startHumanNum brings followers into the next stage; StageClear and GameOver
 * decide what is kept. Rewarded videos answer through callbacks outside that loop, so they reach
 * the manager through a Ref and hand over by flags or new routines.
 */
#include "game/flow/MyGameManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Preferences.h"
#include "framework/CameraExtensions.h"
#include "game/flow/ComboManager.h"
#include "game/flow/FadeImage.h"
#include "game/flow/FeverManager.h"
#include "game/flow/MyAdManager.h"
#include "game/flow/MyAnalyticsManager.h"
#include "game/flow/MyScoreManager.h"
#include "game/flow/StageFacade.h"
#include "game/flow/TimeScaleManager.h"
#include "game/flow/TutorialManager.h"
#include "game/world/ActorAnimationChanger.h"
#include "game/world/CameraController.h"
#include "game/world/Coin.h"
#include "game/world/GoalCamera.h"
#include "game/world/HelfPoint.h"
#include "game/world/LineController.h"
#include "game/world/PlayerEffector.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerMimicryCharacterController.h"
#include "game/world/PlayerMimicryCharacterPool.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/TagName.h"
#include "services/user/StageScoreManager.h"
#include "toolkit/AudioManager.h"
#include "toolkit/DisplayFader.h"
#include "toolkit/Easing.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/MyVibrationManager.h"
#include "toolkit/ParticleManager.h"
#include "toolkit/SwipeGetter.h"

using engine::Vector3;
using TovariUtilities::AudioManager;
using TovariUtilities::MyUserDataManager;

namespace {

// World units between neighbours in the row that LineUp forms.
constexpr float LineUpSpacing = 2.5f;
constexpr float ReferenceScreenWidth = 1242;
constexpr float ReferenceScreenHeight = 2208;

VirovIvevez::StageScoreManager& StageScores() { return VirovIvevez::StageScoreManager::Default(); }

// A touch listener that goes with the routine waiting on it. A level change or a skip stops that
// routine mid-wait and frees its frame, the flag the listener sets included: the listener must not
// outlive it.
class ScopedTouchListener {
public:
    using Event = TovariUtilities::MyEvent<engine::Vector2>;
    // In the initialiser, the name in the parentheses is the parameter, not the member being
    // built. The member keeps a weak handle, which is all the destructor needs for the removal.
    ScopedTouchListener(Event& event, Event::Listener listener)
        : listener(event.Weak(event.AddListener(std::move(listener)))) {}
    ~ScopedTouchListener() { listener.Remove(); }
    // A copy would remove the listener on its own destruction while the original still waits for
    // it.
    ScopedTouchListener(const ScopedTouchListener&) = delete;
    ScopedTouchListener& operator=(const ScopedTouchListener&) = delete;

private:
    Event::WeakListener listener;
};

}  // namespace

// ---- set-up ----

void MyGameManager::Awake() {
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
    // The playfield is laid out for the reference screen's width: a wider or narrower window shows
    // more or less height, never less width.
    if (auto* camera = engine::Camera::main())
        VirovIvevez::CameraExtensions::ZoomToAdjustWidth(*camera, ReferenceScreenWidth,
                                                         ReferenceScreenHeight);
    SingletonComponent::Awake();
}

void MyGameManager::Start() {
    if (auto* hero = player.Get()) {
        if (auto* body = hero->Physics()) {
            body->OnHitDeadLine.push_back([this] {
                if (auto* audio = AudioManager::Instance()) audio->PlayOneShot("Drop", 1, 1);
                // The upward velocity throws the hero back into play after a fall; OnDead uses it
                // only if the hero survives.
                OnDead(Vector3::up() * 100, CauseOfDeath::Fall);
            });
            body->OnHitNeedle.push_back([this](engine::Transform& needle) { OnHitNeedle(needle); });
            body->OnHitGoal.push_back([this] { OnGoal(); });
        }
    }
    if (engine::Application::isDevelopmentBuild() && !engine::Application::isEditor()) {
        engine::Log::Info("is debug build");
        // The present value is passed as the fallback, so a preference that was never stored
        // leaves the mode as it was set.
        IsThreeStageMode = engine::Preferences::GetInt("IsThreeStageMode", IsThreeStageMode ? 1 : 0) == 1;
        HasLife = engine::Preferences::GetInt("HasLife", HasLife ? 1 : 0) == 1;
    }
    auto& state = GameManager::Instance();
    // The modes and full lives are put into the game state before the base Start runs, because
    // GetCurrentStageID and LifeGauge read them there and not from this component.
    state.IsThreeStageMode = IsThreeStageMode;
    state.HasLife = HasLife;
    maxLifePoint = HasLife ? 3 : 1;
    SetLifePoint(maxLifePoint);
    BaseGameManager::Start();
}

bool MyGameManager::CanContinue() const {
    // No continue is offered on a level's first stage. Outside three-stage mode StageClear puts
    // the index back to 0 each time, so there a failure goes straight to GameOver.
    return CurrentStageIndex() != 0 && MyAdManager::Instance().CanShowRewardAd() &&
           BaseGameManager::CanContinue();
}

// In three-stage mode the ids run on through the levels: level 1 has 0, 1 and 2, and level 4 with
// index 1 gives 1 + 12 - 3 = 10. Otherwise the id is the level itself and the index is ignored.
int MyGameManager::GetCurrentStageID(int index) {
    const auto& state = GameManager::Instance();
    return state.IsThreeStageMode ? index + 3 * state.CurrentLevel - 3 : state.CurrentLevel;
}

// ---- the loop ----

engine::Routine MyGameManager::OneGame() {
    // Init prepares the stage before the wait for the first touch, so the player sees it ready
    // while SuggestStart holds the play back.
    Init();
    co_await SuggestStart();
    GameStart();
    if (!IsGameOver()) {
        co_await engine::NextFrame();
        while (!isStageClear && !IsGameOver()) co_await engine::NextFrame();
    }
    if (isStageClear) {
        co_await StageClearRoutine();
    } else {
        co_await StageFaildRoutine();
    }
}

void MyGameManager::Init() {
    BaseGameManager::Init();
    // A play cut short in a slowed moment (the clear animation, the tutorial's pause, a hit stop) must
    // not leave the next one slow.
    engine::Time::SetTimeScale(1);
    if (auto* slow = TimeScaleManager::Instance(); slow && slow->IsSlow()) slow->EndSlow();
    if (auto* score = MyScoreManager::Instance()) score->Init();
    // OneGame's loop and OnDead go by these flags; one left over from the last play would end the
    // new one at once. Clearing skipping also lets a new skip be asked for.
    isGameOver = isStageClear = false;
    skipping = false;

    if (auto* facade = stage.Get()) facade->Init();
    // The jumps must end before the hero and followers are set up again, or their routines would
    // go on writing positions into characters of the new play.
    StopJump();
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
    if (auto* fever = FeverManager::Instance()) fever->Init();
    if (auto* combo = ComboManager::Instance()) combo->Init();
    if (auto* ui = uiManager.Get()) ui->OnInitialized();

    // The user data starts from the same number of followers that the loop further down hands to
    // the hero; DecreasingHuman later lowers both sides together.
    if (auto* data = MyUserDataManager::Instance()) data->Init(startHumanNum);
    if (auto* facade = stage.Get()) {
        if (auto* wall = facade->SideWall.Get()) wall->SetActive(true);
    }
    if (auto* tutorial = TutorialManager::Instance()) tutorial->Init();
    if (auto* half = helfPoint.Get()) half->Init();

    auto* facade = stage.Get();
    auto* pool = facade ? facade->PlayerMimicryCharacterPool() : nullptr;
    if (auto* hero = player.Get(); hero && pool) {
        for (int i = 0; i < startHumanNum; ++i) {
            // When the pool gives none, the hero simply starts with fewer followers.
            if (auto* follower = pool->GetInstance()) hero->AddChild(*follower);
        }
    }
    for (auto& particles : goalParticles) {
        if (auto* system = particles.Get()) system->Clear();
    }
    // The clear raised the mask over the screen; only the end of a level's last stage lowers it
    // again, and a stage before that (or a restart during the clear) would be played under it.
    if (auto* fade = fadeImage.Get(); fade && fade->Range() > 0)
        StartRoutine(FadeRange(fade->Range(), 0, 0.5f));
}

// Undoes WaveJump. The jumping routines run on the characters themselves, so stopping this
// manager's routines would not reach them. Before the first line-up the list is empty and only the
// colour animation is ended.
void MyGameManager::StopJump() {
    if (auto* combo = ComboManager::Instance()) combo->EndColorAnimation();
    for (auto& character : goalAnimationCharacterList) {
        if (auto* changer = character.Get()) changer->StopAllRoutines();
    }
}

engine::Routine MyGameManager::SuggestStart() {
    auto* swipe = TovariUtilities::SwipeGetter::Instance();
    if (!swipe) co_return;  // no touch input in this scene: start at once
    for (;;) {
        // Each attempt has its own flag and listener, and the inner block drops the listener
        // before the hero's position is tested.
        bool touched = false;
        {
            ScopedTouchListener listener(swipe->onTouchEnd, [&touched](engine::Vector2) { touched = true; });
            co_await engine::WaitUntil([&touched] { return touched; });
        }
        auto* hero = player.Get();
        if (!hero) co_return;
        // The circle starts 5 units under the hero and travels 40 further down, so its centre
        // covers 5 to 45 units below. The play starts only if the first thing it meets is tagged
        // as a line; any other touch leads to another wait.
        const auto from = hero->transform().position() + Vector3::down() * 5;
        const auto hit =
            engine::Physics2D::CircleCast({from.x, from.y}, 1.25f, {0, -1}, 40, ignorePlayerMask);
        if (hit && hit.collider->gameObject().CompareTag(TagName::Line)) co_return;
    }
}

void MyGameManager::GameStart() {
    BaseGameManager::GameStart();
    if (auto* adjuster = levelAdjuster.Get()) adjuster->StartAdjustment();
    if (auto* hero = player.Get()) hero->OnGameStart();
    if (auto* facade = stage.Get()) facade->OnGameStart();
    // The score record is opened under the id that StageClear or GameOver will close it with, so
    // the index must not change in between.
    StageScores().StartStage(GetCurrentStageID(CurrentStageIndex()));
}

// ---- the hero's contacts ----

void MyGameManager::OnGoal() {
    // After a granted skip the level rises by the skip alone.
    if (CurrentState() != GameState::InGame || skipping) return;
    // Only marks the clear, and from this moment OnDead ignores hits. The clear itself runs from
    // OneGame on a later frame, outside the physics callback.
    isStageClear = true;
}

// The flash doubles as the hero's spell of protection: OnDead takes nothing while it plays, so the
// length of that animation is also the length of the protection.
bool MyGameManager::IsRecovering() {
    auto* hero = player.Get();
    auto* effector = hero ? hero->Effector() : nullptr;
    return effector && effector->IsFlashAnimationPlaying();
}

void MyGameManager::OnHitNeedle(engine::Transform& needle) {
    if (auto* audio = AudioManager::Instance()) audio->PlayOneShot("Needle", 1, 1);
    const Vector3 right = needle.right();
    // Pushes the hero against the needle's right axis and always upwards, at 10 or 50. A right
    // axis of (1, 0) gives (-30, 10); one of (0, -1) gives 30 for the test, hence (0, 50).
    const Vector3 reflect{-30 * right.x, -30 * right.y < 10 ? 10.0f : 50.0f, 0};
    OnDead(reflect, CauseOfDeath::Needle);
}

void MyGameManager::OnDead(Vector3 reflectVelocity, CauseOfDeath cause) {
    // Only a play in progress can be lost: a needle or a fall during the clear animation, or after the
    // play already ended, costs nothing.
    if (CurrentState() != GameState::InGame || isStageClear || isGameOver) return;
    auto* hero = player.Get();
    if (!hero) return;
    auto* body = hero->Physics();
    // A giant hero is thrown up whatever it hit and loses neither followers nor lives.
    if (hero->IsGiant()) {
        if (body) body->SetVelocity(Vector3::up() * 200);
        return;
    }
    // One death per hit: while the hero flashes from the last one, the needles beside the one it hit
    // and a second event for the same fall cost nothing. They still throw it off: a fall would lose it
    // under the view, and a hero resting on needle tips would stay there once the flash ends.
    if (IsRecovering()) {
        if (body) body->SetVelocity(reflectVelocity);
        return;
    }
    const int followers = static_cast<int>(hero->Children.size());
    // Half the followers are lost, rounded up: 5 lose 3, and a single one is lost. This comes
    // before the level test, so it applies to the early levels too.
    if (followers > 0) DecreasingHuman(static_cast<int>(std::ceil(followers * 0.5f)));
    auto flash = [hero] {
        if (auto* effector = hero->Effector()) effector->PlayFlashingAnimation();
    };
    // Levels 1 to 3 cost no life and send no event; the hero is only thrown off and flashes.
    if (CurrentLevel() < 4) {
        if (body) body->SetVelocity(reflectVelocity);
        flash();
        return;
    }
    // Lowered before the screens hear of the death, since LifeGauge::DecreasingLife takes the new
    // LifePoint as the index of the lost heart.
    SetLifePoint(LifePoint() - 1);
    MyAnalyticsManager::Instance().SendOnDeadEvent(cause);
    if (auto* data = MyUserDataManager::Instance()) data->OnDead();
    // Without HasLife the maximum is 1, so the first death from level 4 on goes past this branch
    // and ends the play.
    if (LifePoint() > 0) {
        if (body) body->SetVelocity(reflectVelocity);
        flash();
        if (auto* ui = uiManager.Get()) ui->OnDead();
        return;
    }
    // The half that outlived the first cut goes as well: of 5 followers, 3 went above and 2 go
    // here, each cut with its own burst of particles.
    if (!hero->Children.empty()) DecreasingHuman(static_cast<int>(hero->Children.size()));
    if (auto* particles = TovariUtilities::ParticleManager::Instance()) {
        particles->PlayOneShot("DeadEff", hero->transform().position());
    }
    hero->gameObject().SetActive(false);
    // Ends OneGame's loop and makes OnDead ignore further events for this play.
    isGameOver = true;
    hero->OnGameEnd();
    if (auto* facade = stage.Get()) facade->OnGameEnd();
}

// Takes up to count followers from the end of the list and gives them back to the pool. An entry
// whose object is already gone still uses up one of the count, but does not lower the user data's
// number.
void MyGameManager::DecreasingHuman(int count) {
    auto* hero = player.Get();
    auto* facade = stage.Get();
    auto* pool = facade ? facade->PlayerMimicryCharacterPool() : nullptr;
    for (int i = 0; hero && i < count && !hero->Children.empty(); ++i) {
        auto* follower = hero->Children.back().Get();
        hero->Children.pop_back();
        if (!follower) continue;
        // Reset before it goes back, so that the pool does not hold a follower still in the state
        // of this play.
        follower->Init();
        if (pool) pool->ReturnInstance(follower);
        if (auto* data = MyUserDataManager::Instance()) data->AddCurrentHumanNum(-1);
    }
    if (hero) {
        if (auto* particles = TovariUtilities::ParticleManager::Instance()) {
            particles->PlayOneShot("HumansDeadEff", hero->transform().position(), std::max(count, 0));
        }
    }
}

// ---- the clear ----

engine::Routine MyGameManager::StageClearRoutine() {
    StageClear();
    co_await SuggestRestart();
}

void MyGameManager::StageClear() {
    // The index moves on first, so the score below is stored under the index minus one.
    // ClearAnimation later reads the new value to tell whether the level goes on.
    SetCurrentStageIndex(CurrentStageIndex() + 1);
    BaseGameManager::StageClear();
    const auto* score = MyScoreManager::Instance();
    StageScores().Success(GetCurrentStageID(CurrentStageIndex() - 1), score ? score->TotalScore() : 0,
                          ContinueCount());
    if (IsThreeStageMode && CurrentStageIndex() < MaxStageIndex) {
        // Between stages of one level only the follower count is taken along: Init hands out that
        // many again. Lives, level and continue count stay as they are.
        if (auto* hero = player.Get()) startHumanNum = static_cast<int>(hero->Children.size());
        return;
    }
    SetLifePoint(maxLifePoint);
    SetCurrentLevel(CurrentLevel() + 1);
    ++levelsCleared;
    if (auto* camera = goalCamera.Get()) camera->StartTrace();
    if (auto* scores = MyScoreManager::Instance()) scores->UpdateBestScore();
    StartRoutine(PresentCoinLater(1));
    // The next level starts without followers. The ones on screen stay with the hero for the
    // line-up, which goes by Children and not by this number.
    startHumanNum = 0;
    SetContinueCount(0);
    SetCurrentStageIndex(0);
    Coin::IsReset = true;
}

engine::Routine MyGameManager::PresentCoinLater(float seconds) {
    co_await engine::Seconds(seconds);
    // The number is read after the wait, so the coins follow the count at that moment.
    if (auto* data = MyUserDataManager::Instance()) data->PresentCoin(data->CurrentHumanNum);
}

engine::Routine MyGameManager::SuggestRestart() {
    // Both endings share this method. GameOver has set its state before the call, and everything
    // else is taken as a clear.
    if (CurrentState() == GameState::GameOver) {
        co_await BaseGameManager::SuggestRestart();
        co_return;
    }
    co_await ClearAnimation();
    // After a line-up this is the hero's second OnGameEnd, since LineUp calls it too; the method
    // has to bear being called twice.
    if (auto* hero = player.Get()) hero->OnGameEnd();
    if (auto* facade = stage.Get()) facade->OnGameEnd();
    auto* ui = uiManager.Get();
    if (auto* panel = ui ? ui->StageClearPanel() : nullptr) co_await panel->SuggestRestart();
}

void MyGameManager::SetFadeRange(float range) {
    if (auto* fade = fadeImage.Get()) fade->SetRange(range);
}

// Eases from one range to the other and sets the exact end value last, because the loop stops
// short of it. With zero seconds the loop is skipped, so nothing is divided by zero and the range
// jumps to its end.
engine::Routine MyGameManager::FadeRange(float from, float to, float seconds) {
    for (float elapsed = 0; elapsed < seconds; elapsed += engine::Time::deltaTime()) {
        SetFadeRange(from + (to - from) * TovariUtilities::Easing::OutQuad(elapsed / seconds));
        co_await engine::NextFrame();
    }
    SetFadeRange(to);
}

engine::Routine MyGameManager::ClearAnimation() {
    auto* hero = player.Get();
    if (!hero) co_return;
    // The upper bound of the random draw below has to follow the length of this list.
    static constexpr const char* goals[] = {"Goal1", "Goal4", "Goal5", "Goal6"};
    if (auto* changer = hero->AnimationChanger())
        changer->ChangeAnimation(goals[engine::Random::Range(0, 4)], 0);
    if (auto* physics = hero->Physics())
        physics->SetVelocity(Vector3::up() * (hero->IsGiant() ? 100.0f : 60.0f));
    co_await engine::RealSeconds(0.2f);

    // The waits during the slow motion count real seconds, so they are not stretched: the 1.5 s
    // below show about 0.15 s of game time.
    engine::Time::SetTimeScale(0.1f);
    const auto goalY = stage.Get() ? stage->GoalPosition().y : hero->transform().position().y;
    for (auto& particles : goalParticles) {
        if (auto* system = particles.Get()) {
            auto at = hero->transform().position();
            at.y = goalY - 7;
            system->transform().SetPosition(at);
            system->Play();
        }
    }
    // The lambda captures nothing and takes the hero as a parameter. Parameters are copied into
    // the routine's frame, while captures would die with the lambda object at the end of this
    // statement.
    StartRoutine([](engine::Ref<PlayerFacade> heroRef) -> engine::Routine {
        co_await engine::RealSeconds(0.06f);
        if (auto* h = heroRef.Get()) {
            for (auto& follower : h->Children) {
                if (auto* f = follower.Get()) f->SetTarget(nullptr);
            }
        }
        co_await engine::RealSeconds(0.19f);
        if (auto* fader = TovariUtilities::DisplayFader::Instance()) fader->Flash(0.1f);
    }(player));
    co_await engine::RealSeconds(1.5f);

    // Normal speed has to be back before the fade, which counts scaled time: at 0.1 its half
    // second would take five and the wait below would end under a half-raised mask.
    engine::Time::SetTimeScale(1);
    StartRoutine(FadeRange(0, 1, 0.5f));
    if (auto* camera = cameraController.Get()) camera->SetEnabled(false);
    // Slightly longer than the fade, so the mask is fully up before the wall is removed and the
    // characters are rearranged.
    co_await engine::RealSeconds(0.6f);

    if (auto* changer = hero->AnimationChanger()) changer->ChangeAnimation(ActorAnimationName::Idle, 0, 0.3f);
    co_await engine::RealSeconds(0.3f);

    if (auto* facade = stage.Get()) {
        if (auto* wall = facade->SideWall.Get()) wall->SetActive(false);
    }
    // StageClear has already moved the index: above 0 means the level has another stage. The hero
    // flies off to the upper right at about 70.7 units on each axis, and the mask stays up for
    // Init to lower.
    if (IsThreeStageMode && CurrentStageIndex() > 0) {
        if (auto* physics = hero->Physics()) physics->SetVelocity(Vector3{1, 1, 0}.normalized() * 100);
        co_await engine::RealSeconds(0.75f);
        co_return;
    }
    // A giant gets no line-up and no jumps, only a wider view once the mask is lowered.
    if (hero->IsGiant()) {
        if (auto* camera = cameraController.Get()) camera->ZoomOut(40, 0.3f);
        co_await FadeRange(1, 0, 0.5f);
        co_return;
    }
    if (auto* camera = goalCamera.Get()) camera->IsTrace = false;
    // The row forms while the mask still covers the screen, and the fade then reveals it finished.
    // The jumps come last because they take the characters' places in the row as their ground.
    co_await LineUp();
    co_await FadeRange(1, 0, 0.5f);
    if (auto* audio = AudioManager::Instance()) {
        audio->LoopPlaySE(
            "ClearLoop", [] { return GameManager::Instance().currentState != GameState::StageClear; }, 0.05f,
            1);
    }
    WaveJump();
}

// The x of slot k in a row centred on the hero's old place. For heroX 0, five slots start at 2 *
// -2.5 = -5 and the middle one is 0. Four would also start at -5, so half a spacing is added:
// -3.75, -1.25, 1.25, 3.75.
float MyGameManager::LineUpX(float heroX, int count, int k) {
    float x0 = heroX + static_cast<float>(count / 2) * -LineUpSpacing;
    if (count % 2 == 0) x0 += LineUpSpacing / 2;
    return x0 + LineUpSpacing * static_cast<float>(k);
}

engine::Routine MyGameManager::LineUp() {
    auto* hero = player.Get();
    if (!hero) co_return;
    // The row stands where the hero is now: its fall ends here, or gravity would carry it off the
    // bottom of the view while its followers line up beside an empty slot.
    hero->OnGameEnd();
    goalAnimationCharacterList.clear();
    const int count = static_cast<int>(hero->Children.size()) + 1;
    std::size_t next = 0;
    for (int j = 0; j < count; ++j) {
        // The hero takes the middle slot, or the right one of the two middle slots in an even row:
        // index 2 for both 4 and 5 characters.
        if (j == count / 2) {
            goalAnimationCharacterList.emplace_back(hero->AnimationChanger());
            continue;
        }
        auto* follower = next < hero->Children.size() ? hero->Children[next++].Get() : nullptr;
        if (!follower) continue;
        goalAnimationCharacterList.emplace_back(follower->AnimationChanger());
        // Followers still tied to a target would work against the move into the row.
        follower->SetTarget(nullptr);
        follower->DisableTrail();
    }
    const Vector3 heroAt = hero->transform().position();
    for (std::size_t k = 0; k < goalAnimationCharacterList.size(); ++k) {
        auto* changer = goalAnimationCharacterList[k].Get();
        if (!changer) continue;
        changer->transform().SetRotation(engine::Quaternion::identity());
        changer->ChangeAnimation(ActorAnimationName::Idle, 0, 0.3f);
        const Vector3 target{LineUpX(heroAt.x, count, static_cast<int>(k)), heroAt.y, heroAt.z};
        StartRoutine([](engine::Ref<ActorAnimationChanger> who, Vector3 to) -> engine::Routine {
            for (float elapsed = 0; elapsed < 0.5f; elapsed += engine::Time::unscaledDeltaTime()) {
                co_await engine::NextFrame();
                auto* c = who.Get();
                if (!c) co_return;
                // The share of time passed is applied to the distance still left, so halfway
                // through a step covers half of what remains. On the last step the share is
                // clamped to 1, which puts the character exactly on its slot whatever the frame
                // rate.
                const float p = std::clamp((elapsed + engine::Time::unscaledDeltaTime()) / 0.5f, 0.0f, 1.0f);
                const Vector3 at = c->transform().position();
                c->transform().SetPosition(at + (to - at) * p);
            }
        }(changer, target));
    }
    // The moves run as separate routines of the same length; this wait lets them finish before
    // LineUp returns.
    co_await engine::Seconds(0.5f);
    // Wider rows need a wider view: 6 to 10 characters give 10, 11 to 15 give 15, and so on up to
    // 40 from 36. Five or fewer keep 0.
    int zoom = 0;
    if (count > 35)
        zoom = 40;
    else if (count > 30)
        zoom = 35;
    else if (count > 25)
        zoom = 30;
    else if (count > 20)
        zoom = 25;
    else if (count > 15)
        zoom = 20;
    else if (count > 10)
        zoom = 15;
    else if (count >= 6)
        zoom = 10;
    if (auto* camera = cameraController.Get()) camera->ZoomOut(static_cast<float>(zoom), 0.3f);
}

void MyGameManager::WaveJump() {
    if (auto* combo = ComboManager::Instance()) combo->StartColorAnimation();
    for (auto& character : goalAnimationCharacterList) {
        // Started on the character, not on this manager, so that StopJump can end it there.
        if (auto* changer = character.Get()) changer->StartRoutine(GoalJumpAnimation(*changer));
    }
}

engine::Routine MyGameManager::GoalJumpAnimation(ActorAnimationChanger& character) {
    // The routine goes on long after the call, so it keeps a Ref and tests it after each wait
    // instead of relying on the reference parameter.
    engine::Ref<ActorAnimationChanger> self = &character;
    const engine::AnimationCurve curve = goalAnimationJumpCurve;
    // A random delay of up to half a second keeps the row from jumping in step.
    co_await engine::Seconds(engine::Random::Range(0.0f, 0.5f));
    for (;;) {
        auto* c = self.Get();
        if (!c) co_return;
        // Read afresh for each jump, so every jump starts where the last one ended. The curve must
        // come back to 0 at time 1 for the character to land: ending at 1, each round would begin
        // 3.5 units higher.
        const Vector3 start = c->transform().position();
        const Vector3 end = start + Vector3::up() * 3.5f;
        c->ChangeAnimation(ActorAnimationName::JumpUp, 4, 0.2f);
        // Switches to idle after the jump's half second, alongside the loop below that moves the
        // character.
        c->StartRoutine([](engine::Ref<ActorAnimationChanger> who) -> engine::Routine {
            co_await engine::Seconds(0.5f);
            if (auto* w = who.Get()) w->ChangeAnimation(ActorAnimationName::Idle, 0, 0.2f);
        }(self));
        for (float elapsed = 0; elapsed < 0.5f; elapsed += engine::Time::deltaTime()) {
            if (auto* w = self.Get()) {
                w->transform().SetPosition(
                    start + (end - start) * engine::Mathf::Clamp01(curve.Evaluate(elapsed / 0.5f)));
            }
            co_await engine::NextFrame();
        }
        if (auto* w = self.Get())
            w->transform().SetPosition(start + (end - start) * engine::Mathf::Clamp01(curve.Evaluate(1)));
        co_await engine::Seconds(engine::Random::Range(0.5f, 1.0f));
    }
}

// ---- the failure ----

engine::Routine MyGameManager::StageFaildRoutine() {
    if (CanContinue()) {
        co_await SuggestContinue();
        // A granted continue leaves before GameOver, which keeps the stage index and startHumanNum
        // for the next play. A failed video falls through and the play is lost like any other.
        if (isContinueRequested == ContinueRequestType::Continue) {
            Continue();
            co_await engine::WaitUntil([this] { return isEndContinue; });
            if (!isFailedContinue) co_return;  // the next play goes on from this stage
        }
    }
    GameOver();
    // A player who declined the offer is not asked again by the restart prompt.
    if (isContinueRequested == ContinueRequestType::NoThanks) co_return;
    co_await SuggestRestart();
}

void MyGameManager::Continue() {
    BaseGameManager::Continue();
    // Cleared before the video is requested. A refusal may be answered within the call itself, and
    // clearing afterwards would wipe that answer and leave StageFaildRoutine waiting forever.
    isFailedContinue = isEndContinue = false;
    // Through the game's ad rules, as the offer's check (CanShowRewardAd) is: both must see the same video.
    // The video answers frames later, perhaps after the scene has gone.
    engine::Ref<MyGameManager> self(this);
    MyAdManager::Instance().ShowRewardVideo(
        [self] {
            auto* manager = self.Get();
            if (!manager) return;
            manager->StartRoutine(manager->RefillOnNextTouch());
            manager->isEndContinue = true;
        },
        [self] {
            // Both flags are set in one callback, because the waiting routine watches
            // isEndContinue and reads isFailedContinue right after it.
            if (auto* manager = self.Get()) manager->isFailedContinue = manager->isEndContinue = true;
        });
}

engine::Routine MyGameManager::RefillOnNextTouch() {
    auto* swipe = TovariUtilities::SwipeGetter::Instance();
    if (swipe) {
        bool touched = false;
        ScopedTouchListener listener(swipe->onTouchEnd, [&touched](engine::Vector2) { touched = true; });
        co_await engine::WaitUntil([&touched] { return touched; });
    }
    // Lives stay at 0 until the touch, as Init does not refill them. The raised continue count
    // makes MyAdManager hold back interstitials until StageClear finishes the level or GameOver
    // sets it to 0.
    SetLifePoint(maxLifePoint);
    SetContinueCount(ContinueCount() + 1);
}

void MyGameManager::GameOver() {
    BaseGameManager::GameOver();
    // Needs the index of the lost stage, so it comes before the reset below.
    StageScores().Fail(GetCurrentStageID(CurrentStageIndex()));
    // The player goes back to the first stage of the same level, with full lives and no followers.
    startHumanNum = 0;
    SetContinueCount(0);
    SetCurrentStageIndex(0);
    SetLifePoint(maxLifePoint);
    Coin::IsReset = false;
    if (auto* scores = MyScoreManager::Instance()) scores->UpdateBestScore();
    TovariUtilities::MyVibrationManager::Instance().Vibrate(
        TovariUtilities::VibrationType::NotificationFailure, true);
}

// ---- skips and level changes ----

void MyGameManager::SkipStage() {
    // One skip at a time: a second click, or a goal in the 2 s before the level rises, must not raise
    // it twice.
    if (skipping) return;
    engine::Ref<MyGameManager> self(this);
    MyAdManager::Instance().ShowRewardVideo(
        [self] {
            auto* manager = self.Get();
            // Tested again because a second video may have been requested before the first was
            // answered. The flag is set only on a reward, so a failed video leaves the skip
            // available.
            if (!manager || manager->skipping) return;
            manager->skipping = true;
            if (auto* ui = manager->uiManager.Get()) ui->OnSkipStage();
            // Sent before SkipLater raises the level, so the event carries the level being
            // skipped.
            MyAnalyticsManager::Instance().SendSkipStageEvent();
            manager->StartRoutine(manager->SkipLater());
        },
        [] {});
}

engine::Routine MyGameManager::SkipLater() {
    co_await engine::Seconds(2);
    const int level = CurrentLevel() + 1;
    // The new level is in place before the loop restarts, so the next play is set up for it.
    SetCurrentLevel(level);
    RestartLoop();
}

void MyGameManager::DebugSetLevel(int level) {
    if (level < 1) {
        engine::Log::Warning("MyGameManager: level {} is below 1; setting level 1", level);
        level = 1;
    }
    if (!currentLevel) {  // before the first frame: the first frame reads it back
        // Writes the stored parameter directly. No loop is running yet, so there is nothing to
        // restart.
        TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(level);
        return;
    }
    SetCurrentLevel(level);
    RestartLoop();
}
