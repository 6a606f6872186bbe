// Combo, fever, score and slow motion, with the debug judge deciding perfect bounces.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/ComboManager.h"
#include "game/flow/FeverGauge.h"
#include "game/flow/FeverManager.h"
#include "game/flow/MyScoreManager.h"
#include "game/flow/TimeScaleManager.h"
#include "game/world/CameraController.h"
#include "game/world/CustomLine.h"
#include "game/world/LinePainter.h"
#include "game/world/RubberLine.h"
#include "tests/game/flow/EffectsWorld.h"
#include "toolkit/RegisterParameter.h"

namespace {

using effects_testing::Pulses;
using engine::Color;
using engine::Vector3;

class ComboTest : public effects_testing::EffectsWorld {
protected:
    // The base set-up comes first because it provides the effects and lines used here. The rubber
    // line runs from x = -5 to 5, so its middle is the origin, and it must be active and laid out
    // before a test reads its fill.
    void SetUp() override {
        EffectsWorld::SetUp();
        effects.combo->Init();
        effects.score->Init();
        rubber = lines->RubberLine();
        rubber->gameObject().SetActive(true);
        rubber->Init({-5, 0, 0}, {5, 0, 0});
    }
    // The line controller's verdict on a bounce this far from the line's middle, sent as it sends it:
    // only while the debug judge is on. The line tests cover the judging; these cover the combo's answer.
    void Bounce(float fromMiddle) {
        // With the judge off nothing is sent at all, so a test that wants an answer from Bounce
        // must switch CanUpdate on first. The sign of the distance does not matter; the tests
        // count 1 as perfect and 4 as a miss.
        if (PerfectArea::CanUpdate)
            lines->OnJudged.Invoke(std::abs(fromMiddle) <= LineController::PerfectDistance);
    }
    // The flash animates this colour, so reading it between frames shows how far the flash has
    // come.
    Color Fill() const { return rubber->Line()->lineFill->startColor; }

    RubberLine* rubber = nullptr;
};

// Compares each channel within 0.001 to absorb the rounding of the blend; alpha is not compared.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

TEST_F(ComboTest, WithTheJudgeOffBouncesChangeNothing) {
    // Goes through OnHitPlayer, since Bounce would send nothing here. Line and hero are put back
    // each time so that the second hit lands on the middle as well.
    for (int bounce = 0; bounce < 2; ++bounce) {
        rubber->Init({-5, 0, 0}, {5, 0, 0});
        hero->transform().SetPosition({0, 0, 0});
        lines->OnHitPlayer();  // a real bounce on the middle
        EXPECT_FALSE(lines->LastBounce().judged);
        Run(0.5f);
    }
    EXPECT_EQ(effects.combo->CurrentCombo(), 0);
    EXPECT_EQ(effects.score->TotalScore(), 0);
    EXPECT_FLOAT_EQ(effects.gauge->Progress(), 0);
}

TEST_F(ComboTest, ThirdPerfectBounceStartsTheFeverUntilAMiss) {
    PerfectArea::CanUpdate = true;
    const Color yellow = effects.combo->feverColor;
    // The fever starts on the third perfect bounce in a row, which also turns the pulse from light
    // to heavy and the flash's base from the normal fill to the fever colour.
    struct Step {
        int combo;
        bool fever;
        std::vector<std::string> pulses;
        Color flashBase;
    } steps[] = {
        {1, false, {"light"}, NormalFill},
        {2, false, {"light"}, NormalFill},
        {3, true, {"heavy"}, yellow},
        {4, true, {}, yellow},  // above the fever: no more pulses
        {5, true, {}, yellow},
    };
    for (const auto& s : steps) {
        // The device keeps its calls, so they are cleared to leave just this bounce's pulses for
        // the comparison below.
        platform::haptics::Device::ClearCalls();
        Bounce(1);
        EXPECT_EQ(effects.combo->CurrentCombo(), s.combo);
        EXPECT_EQ(effects.combo->IsFever(), s.fever) << s.combo;
        EXPECT_EQ(effects.combo->jumpEff->isPlaying(), s.fever) << s.combo;
        // The gauge is not capped at full: combo 4 expects 4/3 and combo 5 expects 5/3.
        EXPECT_FLOAT_EQ(effects.gauge->Progress(), s.combo / 3.0f);
        EXPECT_EQ(Pulses(), s.pulses) << s.combo;
        EXPECT_TRUE(Near(Fill(), s.flashBase)) << "the flash starts from its base, combo " << s.combo;
        Run(0.15f);
        // The flash lasts 0.3 s, so 0.15 s is its peak, half way from the base to white. The
        // further 0.2 s goes past its end, and the next bounce starts with no flash running.
        EXPECT_TRUE(Near(Fill(), Color::Lerp(s.flashBase, Color::white(), 0.5f)))
            << "half way to white at the middle of the flash, combo " << s.combo;
        Run(0.2f);
        EXPECT_TRUE(Near(Fill(), s.flashBase)) << s.combo;
    }
    // One point for each perfect bounce, with no extra during the fever; the miss below resets the
    // combo but leaves this total alone.
    EXPECT_EQ(effects.score->TotalScore(), 5);

    Bounce(4);  // not perfect
    EXPECT_EQ(effects.combo->CurrentCombo(), 0);
    EXPECT_FALSE(effects.combo->jumpEff->isPlaying());
    EXPECT_FLOAT_EQ(effects.gauge->Progress(), 0);
    EXPECT_TRUE(Near(Fill(), NormalFill));
    EXPECT_EQ(effects.score->TotalScore(), 5);
}

TEST_F(ComboTest, MissStopsARunningFlashAndSetUpResetsEverything) {
    PerfectArea::CanUpdate = true;
    Bounce(1);
    Bounce(1);
    Run(0.1f);  // mid-flash
    Bounce(4);
    EXPECT_TRUE(Near(Fill(), NormalFill));
    // Covers the 0.2 s the flash had left when the miss came, so one that was still running would
    // have coloured the fill again.
    Run(0.3f);
    EXPECT_TRUE(Near(Fill(), NormalFill)) << "the stopped flash never comes back";

    // Three bounces reach the fever, so Init has a combo, a playing effect, a changed fill and a
    // running colour animation to undo at once.
    Bounce(1);
    Bounce(1);
    Bounce(1);
    effects.combo->StartColorAnimation();
    effects.combo->Init();
    EXPECT_EQ(effects.combo->CurrentCombo(), 0);
    EXPECT_FALSE(effects.combo->jumpEff->isPlaying());
    EXPECT_TRUE(Near(Fill(), NormalFill));
}

TEST_F(ComboTest, BestScoreIsSavedOnlyWhenBeaten) {
    auto& score = *effects.score;
    score.AddScore(3);
    EXPECT_TRUE(score.UpdateBestScore());
    // Reads through a new parameter on the same key, which shows that the score reached the saved
    // value and not just the manager's own copy.
    EXPECT_EQ(TovariUtilities::RegisterIntParameter("BestScore", 0).GetValue(), 3);
    EXPECT_EQ(score.bestScoreText->Text(), "<size=40>best</size>\n3");

    EXPECT_FALSE(score.UpdateBestScore()) << "a total equal to the best is no new best";
    EXPECT_FALSE(score.IsBestScore());
    EXPECT_EQ(score.BestScore(), 3);

    // In three-stage mode the score runs on over the stages of a level.
    GameManager::Instance().CurrentStageIndex = 1;
    // Init clears the total only at stage index 0. At index 1 the 3 points carry over from the
    // stage before.
    score.Init();
    EXPECT_EQ(score.TotalScore(), 3);
    GameManager::Instance().CurrentStageIndex = 0;
    score.Init();
    EXPECT_EQ(score.TotalScore(), 0);
    EXPECT_EQ(score.totalScoreText->Text(), "0");
}

TEST_F(ComboTest, StarFeverAfterMoreThanTwentyStarsForEightSeconds) {
    auto& fever = *effects.fever;
    fever.Init();
    int ends = 0;
    fever.OnEndFever = [&] { ++ends; };
    // Twenty stars are still not enough; the twenty-first starts the fever and sets the star count
    // back to 0.
    for (int i = 0; i < 20; ++i) fever.OnGetStar();
    EXPECT_FALSE(fever.IsFever());
    fever.OnGetStar();
    EXPECT_TRUE(fever.IsFever());
    EXPECT_EQ(fever.GetStarNum(), 0);
    // The two runs bracket the eight seconds: still on at 7.9 s, over at 8.1 s, with the end
    // reported once.
    Run(7.9f);
    EXPECT_TRUE(fever.IsFever());
    Run(0.2f);
    EXPECT_FALSE(fever.IsFever());
    EXPECT_EQ(ends, 1);
}

TEST(ComboBackdrop, BandFollowsTheLevelOrTheStage) {
    // The bands fit level / 10 % 3: 29 gives 2, 30 wraps round to 0 and 45 gives 1. In three-stage
    // mode the stage index decides instead, so the same level 45 at stage 2 gives 2.
    struct Case {
        bool threeStage;
        int level, stage, band;
    } cases[] = {{false, 1, 0, 0},  {false, 10, 0, 1}, {false, 29, 0, 2},
                 {false, 30, 0, 0}, {false, 45, 0, 1}, {true, 45, 2, 2}};
    engine::testing::World world;
    auto& holder = world.host().CreateObject("Combo");
    holder.SetTag(TagName::GameController);
    auto& combo = holder.AddComponent<ComboManager>();
    for (const auto& c : cases) {
        // All three values are set for every case, so none is left over from the one before.
        GameManager::Instance().IsThreeStageMode = c.threeStage;
        GameManager::Instance().CurrentLevel = c.level;
        GameManager::Instance().CurrentStageIndex = c.stage;
        EXPECT_EQ(combo.GetCurrentBGType(), c.band) << c.level;
    }
}

class SlowMotionTest : public effects_testing::EffectsWorld {
protected:
    void SetUp() override {
        EffectsWorld::SetUp();
        auto& rig = world.host().CreateObject("Rig");
        follow = &rig.AddComponent<CameraController>();
        // The camera is assigned before the frame is stepped, so the controller already has it
        // then. Only after that is the controller handed to the time scale manager, which zooms
        // through it.
        follow->mainCamera = camera;
        world.Step();
        effects.timeScale->cameraController = follow;
        painter = lines->Painter();
    }
    CameraController* follow = nullptr;
    LinePainter* painter = nullptr;
};

TEST_F(SlowMotionTest, DrawingSlowsTimeAndReleasingRestoresItAtOnce) {
    painter->StartStroke({0, 0, 0});
    EXPECT_TRUE(effects.timeScale->IsSlow());
    // The scale falls from 1 to 0.5 over 0.5 s, so after 0.25 s it is at 1 - 0.5 × 0.25 / 0.5 =
    // 0.75; the tolerance allows for whole frames.
    Run(0.25f);
    EXPECT_NEAR(engine::Time::timeScale(), 0.75f, 0.02f) << "half way down, in real time";
    painter->EndStroke();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "a short stroke still ends at 1 at once";

    painter->StartStroke({0, 0, 0});
    Run(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // At half speed these 0.5 s give the zoom only 0.25 s of its own time.
    Run(0.5f);  // the zoom runs in the slowed time
    EXPECT_NEAR(camera->orthographicSize, 18, 0.01f) << "zoomed in by 2";
    painter->EndStroke();
    // Time is back at full speed, so the zoom out needs no longer than this.
    Run(0.2f);
    EXPECT_NEAR(camera->orthographicSize, 20, 0.01f);
}

TEST_F(SlowMotionTest, NoSlowWhenSwitchedOffOrWhileClearing) {
    effects.timeScale->CanSlow = false;
    painter->StartStroke({0, 0, 0});
    // As long as the run that reached 0.5 in the test above, so a slow-down that ignored the
    // switch would show.
    Run(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
    painter->EndStroke();

    effects.timeScale->CanSlow = true;
    GameManager::Instance().currentState = GameState::StageClear;
    // Releasing a stroke normally sets the scale to 1 at once. Here the stroke must leave it
    // alone, or it would cut short the slow motion of the clear.
    engine::Time::SetTimeScale(0.1f);  // the clear animation's
    painter->StartStroke({0, 0, 0});
    painter->EndStroke();
    EXPECT_FALSE(effects.timeScale->IsSlow());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
}

}  // namespace
