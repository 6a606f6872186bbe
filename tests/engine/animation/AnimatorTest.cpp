// Animator: states pose their objects, cross-fades blend, unknown states are reported once and ignored.
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "support/World.h"

using namespace engine;

namespace {

// An empty path means the animator's own object; otherwise the path leads down from it by child
// names. The last member, the sprite keys, stays empty for a position track.
AnimatorTrack Position(std::vector<AnimatorKey> keys, std::string path = "") {
    return {std::move(path), AnimatedProperty::LocalPosition, std::move(keys), {}};
}

// Idle and High hold still at heights 0 and 10, so during a fade between them the height shows the
// blend weight directly. Rise does not loop and Spin does, which covers both ways a state can run
// past its length. A rotation key keeps its angle in the first component, in degrees.
std::shared_ptr<AnimatorController> HeroController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Hero";
    controller->defaultState = "Idle";
    controller->states = {
        {"Idle", 1, true, 1, {Position({{0, {0, 0, 0}}})}},
        {"High", 1, true, 1, {Position({{0, {0, 10, 0}}})}},
        {"Rise", 1, false, 1, {Position({{0, {0, 0, 0}}, {1, {0, 6, 0}}})}},
        {"Spin",
         2,
         true,
         1,
         {{"", AnimatedProperty::LocalRotationZ, {{0, {0, 0, 0}}, {2, {360, 0, 0}}}, {}}}},
    };
    return controller;
}

// Members are built in the order they are declared: the world has to stand before the hero is
// created, and the hero before its animator. The default state is not entered until the world
// steps or a test plays a state itself.
struct AnimatorWorld {
    engine::testing::World world;
    SceneObject& hero = CreateObject("Hero");
    Animator& animator = hero.AddComponent<Animator>();
    AnimatorWorld() { animator.SetController(HeroController()); }
    float y() const { return hero.transform().localPosition().y; }
};

TEST(Animator, EntersItsDefaultStateAndPlaysStatesByName) {
    AnimatorWorld scene;
    scene.world.Step();
    EXPECT_EQ(scene.animator.currentStateName(), "Idle");
    EXPECT_TRUE(scene.animator.Play("Rise"));
    scene.world.Step(30);
    // A step is 1/60 s, so 30 steps are half of the one-second rise to 6.
    EXPECT_NEAR(scene.y(), 3, 1e-3f);
    scene.world.Step(60);
    EXPECT_NEAR(scene.y(), 6, 1e-4f) << "a state that does not loop holds its last pose";
    EXPECT_GE(scene.animator.normalizedTime(), 1);

    scene.animator.Play("Rise", 0.5f);
    // No step runs between Play and this check, so the pose must have been written by Play itself.
    EXPECT_NEAR(scene.y(), 3, 1e-4f) << "Play poses at once, from the normalised time";
}

TEST(Animator, CrossFadeBlendsFromTheCurrentPose) {
    AnimatorWorld scene;
    scene.world.Step();
    EXPECT_TRUE(scene.animator.CrossFade("High", 1.0f));
    EXPECT_TRUE(scene.animator.isInTransition());
    scene.world.Step(30);
    EXPECT_NEAR(scene.y(), 5, 1e-3f) << "halfway through the fade";
    // The target state counts as the current one while the fade is still running, not only once it
    // ends.
    EXPECT_EQ(scene.animator.currentStateName(), "High");
    scene.world.Step(30);
    EXPECT_NEAR(scene.y(), 10, 1e-3f);
    EXPECT_FALSE(scene.animator.isInTransition());

    // A fade of 0 is a cut.
    scene.animator.CrossFade("Idle", 0);
    EXPECT_NEAR(scene.y(), 0, 1e-5f);
}

TEST(Animator, RotationBlendsTheShortWayAndLoops) {
    AnimatorWorld scene;
    scene.animator.Play("Spin");
    scene.world.Step(150);  // 2.5 s of a 2 s loop
    // After one full turn 0.5 s of the 2 s loop is left, a quarter of 360 degrees. Without the
    // wrap the angle would stay at the end of the turn.
    EXPECT_NEAR(scene.hero.transform().localEulerAngles().z, 90, 0.1f);
}

TEST(Animator, UnknownStateIsReportedOnceAndChangesNothing) {
    AnimatorWorld scene;
    scene.world.Step();
    // Capturing starts after the first step, so the single entry expected below can come only from
    // the failed cross-fade.
    LogCapture capture;
    EXPECT_FALSE(scene.animator.CrossFade("JumpUp9", 0.2f));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "no state named 'JumpUp9'"), 1);
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(scene.animator.currentStateName(), "Idle");
    EXPECT_FALSE(scene.animator.isInTransition());
    EXPECT_FALSE(scene.animator.HasState("JumpUp9"));

    // With no controller set, Play has no states to search: it returns false and logs a different
    // warning from the one for an unknown name.
    Animator& bare = CreateObject("Bare").AddComponent<Animator>();
    EXPECT_FALSE(bare.Play("Idle"));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "no controller"), 1);
}

TEST(Animator, ColourAlphaAndSpriteTracksDriveChildSpriteRenderers) {
    engine::testing::World world;
    auto& hero = CreateObject("Hero");
    auto& body = CreateObject("Body", &hero.transform()).AddComponent<SpriteRenderer>();
    auto first = Sprite::WhiteSquare(), second = Sprite::WhiteCircle();
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Blink";
    AnimatorTrack color{"Body", AnimatedProperty::Color, {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}}, {}};
    // Alpha keys, like rotation keys, use only the first component. The colour track holds alpha
    // at 1 throughout, so a falling alpha on the body can come only from this track.
    AnimatorTrack alpha{"Body", AnimatedProperty::Alpha, {{0, {1, 0, 0}}, {1, {0, 0, 0}}}, {}};
    // Sprite tracks use the second list, of times and sprites, and leave the value keys empty.
    // Sprites do not blend: the first one stays until the key at 0.5 s.
    AnimatorTrack swap{"Body", AnimatedProperty::Sprite, {}, {{0, first}, {0.5f, second}}};
    // No default state is named here, so the animator has to fall back on the only state there is.
    controller->states = {{"Blink", 1, false, 1, {color, alpha, swap}}};
    AnimatorController::Register(controller);
    auto& animator = hero.AddComponent<Animator>();
    animator.SetController(AnimatorController::Find("Blink"));
    world.Step(15);  // Start enters the only state in the first frame, which advances it too: 0.25 s
    EXPECT_EQ(body.sprite, first);
    world.Step(30);
    EXPECT_EQ(body.sprite, second);
    // 15 and 30 steps make 45, or 0.75 s of the one-second state: red has fallen to 0.25 and blue
    // has risen to 0.75.
    EXPECT_NEAR(body.color.r, 1 - 45.0f / 60, 1e-3f);
    EXPECT_NEAR(body.color.b, 45.0f / 60, 1e-3f);
    EXPECT_NEAR(body.color.a, 1 - 45.0f / 60, 1e-3f) << "alpha track written after the colour";
}

// A track keeps animating the object at its path as the hierarchy changes under it.
TEST(Animator, TracksFollowTheObjectAtTheirPathWhenItIsRenamedMovedOrReplaced) {
    engine::testing::World world;
    auto& hero = CreateObject("Hero");
    auto& arm = CreateObject("Arm", &hero.transform());
    auto* hand = &CreateObject("Hand", &arm.transform());
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Wave";
    // The path starts below the animator's object, so it does not name Hero. One constant key
    // keeps writing a height of 5, whatever the time in the loop.
    controller->states = {{"Wave", 1, true, 1, {Position({{0, {0, 5, 0}}}, "Arm/Hand")}}};
    auto& animator = hero.AddComponent<Animator>();
    animator.SetController(controller);
    world.Step();
    EXPECT_EQ(hand->transform().localPosition().y, 5);

    // Clears the position, then lets one frame run: the height is 5 again only if the track wrote
    // to this object in that frame. Without the reset, a height left from an earlier frame would
    // pass for animation.
    auto animated = [&](SceneObject& object) {
        object.transform().SetLocalPosition({0, 0, 0});
        world.Step();
        return object.transform().localPosition().y == 5;
    };
    hand->SetName("Fist");
    EXPECT_FALSE(animated(*hand)) << "renamed away from the path";
    hand->SetName("Hand");
    EXPECT_TRUE(animated(*hand));
    // Under the hero the object's path is just "Hand", which no track names, though its own name
    // still matches.
    hand->transform().SetParent(&hero.transform(), false);
    EXPECT_FALSE(animated(*hand)) << "moved away from the path";

    // The old object is destroyed and a frame runs before its successor exists, so the track has
    // to find the new one by path and not hold on to the old one.
    Destroy(*hand);
    world.Step();
    hand = &CreateObject("Hand", &arm.transform());
    EXPECT_TRUE(animated(*hand)) << "a new object at the path";
}

}  // namespace
