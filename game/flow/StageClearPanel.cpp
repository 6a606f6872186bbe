/*
 * Runs the screen shown after a goal. Activate resets the counters, the goal word and both tap
 * prompts; SuggestRestart later grows the prompts in and waits for the tap. The replay button
 * leads to a rewarded video, whose callbacks close the screen and change the level through
 * debugSetLevel. The current level in GameManager decides both whether a replay is offered and
 * which level it plays.
 */
#include "game/flow/StageClearPanel.h"

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "game/flow/MyAdManager.h"
#include "game/world/GameManager.h"
#include "toolkit/Easing.h"
#include "toolkit/MyPrefs.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/ZubUtilities.h"

using TovariUtilities::MyPrefs;

void StageClearPanel::Start() {
    GameStatePanel::Start();
    // The listeners hold a Ref and check it on each click, since the buttons may outlive this
    // panel.
    engine::Ref<StageClearPanel> self(this);
    if (auto* button = tapToContinueButton.Get()) {
        button->OnClick().AddListener([self] {
            auto* live = self.Get();
            if (!live) return;
            if (auto* panel = live->tapToContinuePanel.Get()) panel->Deactivate();
            MyAdManager::Instance().ShowStageClearInterstitial();
        });
    }
    if (auto* button = playAgainButton.Get()) {
        button->OnClick().AddListener([self] {
            if (auto* live = self.Get()) live->OnPlayAgain();
        });
    }
}

void StageClearPanel::OnPlayAgain() {
    engine::Ref<StageClearPanel> self(this);
    // The first callback replays the cleared level and uses up its offer; the second goes on to
    // the current level and leaves the offer unused. After clearing level 5 the current level is
    // 6, so the first plays 5 and saves "PlayAgain5", and the second plays 6.
    MyAdManager::Instance().ShowRewardVideo(
        [self] {
            auto* live = self.Get();
            if (!live) return;
            // Read before the level change: it saves a new current level.
            const int clearedLevel = GameManager::Instance().CurrentLevel - 1;
            live->Deactivate();
            if (live->debugSetLevel) live->debugSetLevel(clearedLevel);
            MyPrefs::SaveBool(PlayAgainKeyOf(clearedLevel), true);
        },
        [self] {
            auto* live = self.Get();
            if (!live) return;
            const int level = GameManager::Instance().CurrentLevel;
            live->Deactivate();
            if (live->debugSetLevel) live->debugSetLevel(level);
        });
}

engine::SceneObject* StageClearPanel::PlayAgainOffer() const {
    auto* button = playAgainButton.Get();
    if (!button) return nullptr;
    auto* parent = button->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

void StageClearPanel::Activate() {
    // Ends the goal word loop of an earlier showing, which never finishes by itself; otherwise
    // each activation would add another.
    StopAllRoutines();
    auto* data = TovariUtilities::MyUserDataManager::Instance();
    const int humans = data ? data->CurrentHumanNum : 0;
    if (auto* text = humanNum.Get()) {
        // Pads to three digits: 7 becomes "007", while 1234 stays whole. At zero the parent object
        // is hidden along with the text.
        text->SetText(fmt::format("{:0>3}", humans));
        if (auto* parent = text->transform().parent()) parent->gameObject().SetActive(humans > 0);
    }
    if (auto* goal = goalText.Get()) goal->Init();
    if (auto* container = tapToRestartContainer.Get()) container->SetActive(false);
    if (auto* offer = PlayAgainOffer()) offer->SetActive(false);
    GameStatePanel::Activate();
    const auto& state = GameManager::Instance();
    auto* goal = goalText.Get();
    if (!goal) return;
    // Between the stages of a three-stage level there is no goal word, and returning here leaves
    // its loop unstarted.
    if (state.IsThreeStageMode && state.CurrentStageIndex < 3) {
        goal->gameObject().SetActive(false);
        return;
    }
    goal->gameObject().SetActive(true);
    goal->StartAnimation();
    StartRoutine(GoalTextAnimationLoop());
}

engine::Routine StageClearPanel::GoalTextAnimationLoop() {
    for (;;) {
        co_await engine::Seconds(2);
        if (auto* goal = goalText.Get()) goal->StartAnimation();
    }
}

bool StageClearPanel::ShouldOfferPlayAgain() {
    const auto& state = GameManager::Instance();
    // Stages 1 and 2 of a three-stage level complete nothing: the level has not been raised.
    const bool levelCompleted = !(state.IsThreeStageMode && state.CurrentStageIndex > 0);
    // The level has already been raised, so a current level of 6 tests level 5. The lower bound
    // matters because 0 % 5 is 0 too.
    const int level = state.CurrentLevel - 1;
    return levelCompleted && level >= 1 && level % 5 == 0 && MyAdManager::Instance().IsRewardVideoLoaded() &&
           !MyPrefs::LoadBool(PlayAgainKeyOf(level), false);
}

engine::Routine StageClearPanel::Grow(engine::Ref<engine::SceneObject> target) {
    if (auto* live = target.Get()) {
        live->SetActive(true);
        // Zeroed at once, so the object doesn't flash at full size before the first step. An empty
        // target only lets the time pass.
        live->transform().SetLocalScale(engine::Vector3::zero());
    }
    // OutBack overshoots, so the scale goes a little past 1 before settling.
    auto grow = TovariUtilities::ZubUtilities::FloatLerp(
        0.5f,
        [target](float t) {
            if (auto* live = target.Get())
                live->transform().SetLocalScale(engine::Vector3::one() * TovariUtilities::Easing::OutBack(t));
        },
        false);
    co_await grow;
}

engine::Routine StageClearPanel::SuggestRestart() {
    co_await engine::RealSeconds(0.5f);
    engine::Ref<engine::SceneObject> container = tapToRestartContainer.Get();
    if (ShouldOfferPlayAgain()) {
        StartRoutine(Grow(PlayAgainOffer()));
        // The tap prompt follows the offer by one second, giving the replay button a head start.
        // The 1.3 second wait then leaves the prompt about 0.3 seconds to grow before clicks
        // count, as in the other branch.
        StartRoutine(TovariUtilities::ZubUtilities::Delay(
            1, [this, container] { StartRoutine(Grow(container)); }, false));
        co_await engine::RealSeconds(1.3f);
    } else {
        StartRoutine(Grow(container));
        co_await engine::RealSeconds(0.3f);
    }
    co_await WaitForClick(tapToRestartButton);
    MyAdManager::Instance().ShowStageClearInterstitial();
    if (auto* live = container.Get()) live->SetActive(false);
}
