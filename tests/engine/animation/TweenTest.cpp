/*
 * Steps tweens through frames of 1/60 s and compares what they write with values worked out by
 * hand. The fixture owns a World and one float; ValueTo makes a tween that reads and writes that
 * float, and it moves when world.Step runs frames or a kill asks for completion. Sixty frames add
 * up to a hair under one second, so a one-second tween ends on frame 61. Handles may outlive their
 * tweens and then read as inactive. Transforms, targets, time scale, shakes, callbacks and a tween
 * system added in mid-frame are driven through the same World.
 */
#include "engine/animation/Tween.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Ease.h"
#include "engine/animation/detail/TweenSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "support/World.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    engine::testing::World world;
    // Shared by the tweens that ValueTo makes. GoogleTest builds a new fixture for each TEST_F, so
    // it starts at 0 every time.
    float value = 0;

    // Both lambdas capture this, so the tween must not run after the fixture is gone. It has no
    // target object unless the test adds one with SetTarget, and it keeps the default OutQuad ease
    // unless SetEase is called.
    Tween ValueTo(float end, float seconds) {
        return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, seconds);
    }
};

}  // namespace

TEST(EaseTest, KnownValuesAndEnds) {
    // Expected values follow from the formula of each curve at t = 0.5: InCubic is 0.5^3 = 0.125,
    // OutQuint is 1 - 0.5^5 = 0.96875, InExpo is 2^-5 = 0.03125. InBack comes out negative, about
    // -0.088, because the curve first pulls back.
    struct Case {
        Ease ease;
        float atHalf;
    } cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InQuart, 0.0625f},
        {Ease::OutQuint, 0.96875f},
        {Ease::InSine, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InExpo, 0.03125f},
        {Ease::OutBounce, 0.765625f},
        {Ease::InBack, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::InCirc, 1.0f - std::sqrt(0.75f)},
    };
    for (auto c : cases) EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f) << static_cast<int>(c.ease);
    // Walks the enum by number, so it relies on the values running without gaps from 0 to
    // InOutBounce. An ease declared after InOutBounce would be left out of this check.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << "ease " << e << " at 0";
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << "ease " << e << " at 1";
    }
    // At 0.6 the curve is near 1.1, so a clamp of the eased value to 0..1 would fail here.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.6f), 1.05f) << "back curves overshoot";
}

TEST_F(TweenTest, OutQuadByDefaultReachesItsEndAndCompletesOnce) {
    int completions = 0, updates = 0;
    // The callbacks hold references to the two counters, which therefore have to be declared
    // before the tween and live through every step.
    auto tween = ValueTo(10, 1.0f).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
    EXPECT_EQ(value, 0) << "nothing moves before the first frame";
    // Thirty frames are half of the second: OutQuad gives 1 - 0.5^2 = 0.75, and 0.75 of 10 is 7.5.
    world.Step(30);
    EXPECT_NEAR(value, 7.5f, 0.01f) << "OutQuad at half time";
    EXPECT_TRUE(tween.IsPlaying());
    world.Step(30);
    EXPECT_TRUE(tween.IsActive()) << "frame times add up in float: 60 x 1/60 s is 0.9999997 s";
    world.Step();
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    // One update for each frame, the finishing 61st included.
    EXPECT_EQ(updates, 61);
    EXPECT_FALSE(tween.IsActive()) << "the handle reads empty once the tween is gone";
    // Were the empty handle still tied to the finished tween, Kill(true) would complete it again
    // and the count would go to 2.
    tween.SetEase(Ease::Linear).Kill(true);  // calls on an empty handle do nothing
    world.Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        // Worked at 0.25 into the second loop: Restart is at 2.5 again, Yoyo has come back from 10
        // to 7.5, and Incremental starts from 10 and has reached 12.5.
        float at1_25;  // seconds into two one-second loops of 0 -> 10, linear
        float atEnd;
    } cases[] = {
        {LoopType::Restart, 2.5f, 10},
        {LoopType::Yoyo, 7.5f, 0},
        {LoopType::Incremental, 12.5f, 20},
    };
    for (auto c : cases) {
        // The last case left its end value here, and a tween starts from whatever the getter
        // returns, so without the reset the expected numbers would shift.
        value = 0;
        auto tween = ValueTo(10, 1.0f).SetEase(Ease::Linear).SetLoops(2, c.type);
        world.Step(75);
        EXPECT_NEAR(value, c.at1_25, 0.05f) << static_cast<int>(c.type);
        EXPECT_EQ(tween.CompletedLoops(), 1);
        const float before = value;
        world.Step();
        if (c.type == LoopType::Yoyo) {
            EXPECT_LT(value, before) << "the second yoyo loop runs back";
        }
        // Brings the total to 136 frames, about 2.27 s, which is past the end of both loops.
        world.Step(60);
        EXPECT_FLOAT_EQ(value, c.atEnd) << static_cast<int>(c.type);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    int completions = 0;
    // A loop count of -1 means no end, so completion is never reached by running.
    auto tween = ValueTo(1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    world.Step(600);
    EXPECT_TRUE(tween.IsActive());
    // 600 frames are 10 s, or 20 loops of 0.5 s. The margin of one covers the rounding in the
    // summed frame times.
    EXPECT_NEAR(tween.CompletedLoops(), 20, 1);
    tween.Kill();
    world.Step();
    EXPECT_EQ(completions, 0) << "a plain kill runs no callback";
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int completions = 0;
    // Three incremental loops of 4 end at 12, so Kill(true) has to jump to the end of the whole
    // tween, not of the loop it is in.
    auto tween = ValueTo(4, 1.0f).SetLoops(3, LoopType::Incremental).OnComplete([&] { ++completions; });
    world.Step(10);
    tween.Kill(true);
    // No step lies between the kill and these checks: the final value, the callback and the
    // emptied handle are all due before Kill returns.
    EXPECT_FLOAT_EQ(value, 12);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
    auto& object = CreateObject("mover");
    int completions = 0;
    // Move is bound to its transform without being told, while the plain value tween below gets
    // its tie to an object from SetTarget. Both kinds have to stop when their object dies.
    auto move = Tween::Move(object.transform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    auto& other = CreateObject("other");
    auto fade = ValueTo(1, 1.0f).SetTarget(other).OnComplete([&] { ++completions; });
    world.Step(10);
    EXPECT_GT(object.transform().position().x, 0);

    Destroy(object);
    Destroy(other);
    world.Step();  // marked objects: their tweens stop before freeing
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // Taken after the step that ended the tweens. The 120 frames that follow would carry a
    // surviving one-second tween to its end, so a changed value or a completion would show.
    const float fadeAtDeath = value;
    world.Step(120);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(value, fadeAtDeath);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, TargetDestroyedBeforeTheFirstUpdateIsNeverTouched) {
    auto& object = CreateObject("gone");
    object.transform().SetLocalScale({2, 2, 2});
    // No frame runs between making the punch and destroying its object, so the tween has not had
    // its first update when the target goes.
    auto punch = Tween::PunchScale(object.transform(), {1, 1, 1}, 0.5f);
    Destroy(object);
    world.Step(2);  // ASan reports any write to the freed transform
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZero) {
    float scaledValue = 0;
    auto scaled =
        Tween::To<float>([&] { return scaledValue; }, [&](float v) { scaledValue = v; }, 1.0f, 1.0f);
    // SetUpdate(true) puts the tween on unscaled time. The other one, on scaled time, gets frames
    // of length zero and stays at its start, still active.
    auto unscaled = ValueTo(1, 1.0f).SetUpdate(true).SetEase(Ease::Linear);
    Time::SetTimeScale(0);
    world.Step(30);
    EXPECT_EQ(scaledValue, 0);
    EXPECT_NEAR(value, 0.5f, 0.01f);
    world.Step(31);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(scaled.IsActive());
    // The time scale is static, not part of the fixture, so it is put back before the test ends.
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItStarts) {
    auto tween = ValueTo(10, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    world.Step(15);
    EXPECT_EQ(value, 0);
    // At 0.25 s of a 0.5 s delay the tween has not yet read its start. After 45 more frames it is
    // half-way through its second, so it stands at 4 + 0.5 * 6 = 7; a start read at creation would
    // give 5.
    value = 4;  // moved by someone else during the delay
    world.Step(45);
    EXPECT_NEAR(value, 7, 0.05f) << "halfway from 4 to 10";
    world.Step(31);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(value, 10);
    // SetRelative turns the end into a distance from the start: 10 + 2 = 12.
    auto relative =
        Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 2.0f, 0.5f).SetRelative();
    world.Step(120);
    EXPECT_FLOAT_EQ(value, 12);
    EXPECT_FALSE(relative.IsActive());
}

TEST_F(TweenTest, TransformShortcuts) {
    auto& object = CreateObject("box");
    auto& transform = object.transform();
    // Three tweens share one transform and run at the same time, each on its own property, so none
    // may cancel or overwrite another.
    Tween::LocalMove(transform, {2, 4, 0}, 1.0f).SetEase(Ease::Linear);
    Tween::Scale(transform, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tween::Rotate(transform, {0, 0, 270}, 1.0f).SetEase(Ease::Linear);  // the short way: -90
    world.Step(30);
    EXPECT_NEAR(transform.localPosition().x, 1, 0.02f);
    EXPECT_NEAR(transform.localPosition().y, 2, 0.04f);
    EXPECT_NEAR(transform.localScale().x, 2, 0.04f);
    // Angles are compared through DeltaAngle because -45 and 315 are the same rotation, and either
    // may be read back.
    EXPECT_NEAR(Mathf::DeltaAngle(transform.eulerAngles().z, -45), 0, 0.5f);
    world.Step(30);
    EXPECT_TRUE(transform.localPosition() == Vector3(2, 4, 0));
    EXPECT_TRUE(transform.localScale() == Vector3(3, 3, 3));
    EXPECT_NEAR(Mathf::DeltaAngle(transform.eulerAngles().z, 270), 0, 0.01f);

    // The short way to a turn of 360 degrees is no turn at all; FastBeyond360 keeps the full
    // distance. At half time OutQuad has covered 0.75 of it, 270 degrees, which is 90 away from
    // the starting angle.
    Tween::Rotate(transform, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360).SetRelative();
    world.Step(30);
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(transform.eulerAngles().z, 270)), 10)
        << "a full turn passes through";
    world.Step(30);
    EXPECT_NEAR(Mathf::DeltaAngle(transform.eulerAngles().z, 270), 0, 0.01f);
}

TEST_F(TweenTest, PunchSwingsAndSettlesBack) {
    struct Case {
        // With elasticity 1 the punch swings to both sides of the start scale, with 0 it stays on
        // the side of the punch.
        float elasticity;
        bool dipsBelowStart;
    } cases[] = {{1, true}, {0, false}};
    for (auto c : cases) {
        auto& object = CreateObject("balloon");
        auto& transform = object.transform();
        transform.SetLocalScale({2, 2, 2});
        auto punch = Tween::PunchScale(transform, {0.5f, 0.5f, 0.5f}, 0.5f, 10, c.elasticity);
        float highest = 2, lowest = 2;
        // The punch lasts 30 frames, so 29 keep it in flight while the extremes are gathered; the
        // two steps after the loop finish it.
        for (int frame = 0; frame < 29; ++frame) {
            world.Step();
            highest = std::max(highest, transform.localScale().x);
            lowest = std::min(lowest, transform.localScale().x);
        }
        EXPECT_GT(highest, 2.3f);
        EXPECT_EQ(lowest < 2.0f - 1e-4f, c.dipsBelowStart) << "elasticity " << c.elasticity;
        world.Step(2);
        EXPECT_FALSE(punch.IsActive());
        EXPECT_FLOAT_EQ(transform.localScale().x, 2);
        EXPECT_FLOAT_EQ(transform.localScale().z, 2);
    }
}

TEST_F(TweenTest, ShakeStaysWithinStrengthLetsOthersMoveAndIsRepeatable) {
    // One whole shake on a new camera. Two runs with the same seed must give the same x offsets,
    // frame by frame.
    auto run = [&](int seed, std::vector<float>* trace) {
        // Seeding inside the run matters: otherwise the second run would go on from where the
        // first left the random state.
        Random::InitState(seed);
        auto& camera = CreateObject("camera");
        auto& transform = camera.transform();
        transform.SetLocalPosition({0, 5, -10});
        auto shake = Tween::Shake(transform, 0.2f, 2.5f, 50, 90, false, true).SetUpdate(true);
        for (int frame = 0; frame < 12; ++frame) {
            world.Step();
            // After each frame the test itself moves the camera by 1 in x, so at frame 3 the
            // unshaken place is (3, 5, -10). Subtracting it leaves the shake alone. A shake that
            // wrote absolute positions would wipe out those moves.
            const auto offset = transform.localPosition() - Vector3(static_cast<float>(frame), 5, -10);
            EXPECT_LE(Vector2(offset.x, offset.y).magnitude(), 2.5f + 1e-4f);
            EXPECT_FLOAT_EQ(transform.localPosition().z, -10);
            if (trace) trace->push_back(offset.x);
            // Another mover (the follow camera) keeps its say while the shake runs.
            transform.SetLocalPosition(transform.localPosition() + Vector3(1, 0, 0));
        }
        world.Step(2);
        EXPECT_FALSE(shake.IsActive());
        EXPECT_NEAR(transform.localPosition().x, 12, 1e-4f) << "the offset is gone, the other moves stay";
        EXPECT_NEAR(transform.localPosition().y, 5, 1e-4f);
        Destroy(camera);
    };
    std::vector<float> first, second;
    run(11, &first);
    run(11, &second);
    EXPECT_EQ(first, second);
}

TEST_F(TweenTest, CallbacksMayChainKillAndFail) {
    std::vector<float> ends;
    ValueTo(1, 0.25f).OnComplete([&] {
        ends.push_back(value);
        // Makes a tween while the system is still handling the end of another. Each lasts 15
        // frames or one more, so 40 frames hold both.
        ValueTo(0, 0.25f).OnComplete([&] { ends.push_back(value); });
    });
    world.Step(40);
    EXPECT_EQ(ends, (std::vector<float>{1, 0}));

    Tween victim = ValueTo(5, 1.0f);
    // This killer runs on for a second, so later frames would call Kill on a handle that is
    // already empty, which does nothing.
    ValueTo(1, 1.0f).OnUpdate([&] { victim.Kill(); });
    world.Step();
    EXPECT_FALSE(victim.IsActive());

    LogCapture capture;
    auto failing = ValueTo(3, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    // Two frames, but one log entry: the exception ends the tween on the first frame, so its
    // callback is not run again on the second.
    world.Step(2);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_EQ(capture.Count(LogLevel::Error, "boom"), 1);
}

TEST_F(TweenTest, KillTweensOfAndPause) {
    auto& object = CreateObject("target");
    auto a = Tween::LocalMove(object.transform(), {1, 0, 0}, 1.0f);
    auto b = Tween::Scale(object.transform(), 2.0f, 1.0f);
    auto free = ValueTo(1, 1.0f).Pause();
    world.Step(5);
    EXPECT_EQ(value, 0) << "paused";
    EXPECT_TRUE(free.IsActive());
    EXPECT_FALSE(free.IsPlaying());
    // Returns how many tweens it ended. Passing true completes them, which is why the scale reads
    // 2 after only five frames. The untargeted tween is left alone.
    EXPECT_EQ(Tween::KillTweensOf(object.transform(), true), 2);
    EXPECT_TRUE(object.transform().localScale() == Vector3(2, 2, 2));
    EXPECT_FALSE(a.IsActive() || b.IsActive());
    free.Play();
    // Sixty frames may stop a hair short of 1 s, but OutQuad is so flat there that the float
    // already reads 1.
    world.Step(60);
    EXPECT_FLOAT_EQ(value, 1);
}

namespace {

// A system that makes the host's first tween from inside its own hook, as a contact callback would.
class TweenMakingSystem : public EngineSystem {
public:
    explicit TweenMakingSystem(float& value) : value(value) {}
    void BeginFrame() override {
        // The hook runs every frame; without the flag each frame would start another tween.
        if (made) return;
        made = true;
        // Captures this, so the system has to live at least as long as the tween.
        Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.1f);
    }
    float& value;
    bool made = false;
};

}  // namespace

TEST_F(TweenTest, FirstTweenMadeInsideAnEngineHookIsSafe) {
    // The test depends on this: had the host a tween system already, the tween made in the hook
    // would add nothing during the walk.
    ASSERT_EQ(world.host().GetSystem<TweenSystem>(), nullptr);
    world.host().AddSystem(std::make_unique<TweenMakingSystem>(value));
    // A system after it: the walk over systems goes on past the one that added the tween system.
    struct Idle : EngineSystem {};
    world.host().AddSystem(std::make_unique<Idle>());
    world.Step(10);
    EXPECT_FLOAT_EQ(value, 1);
}
