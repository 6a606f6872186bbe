// The characters' generated figure: every state the game plays exists and looks like itself, the figure
// has its size, and it draws in its colours.
#include "game/scene/CharacterArt.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/ActorAnimationChanger.h"
#include "support/World.h"
#include "tests/engine/render/RenderScene.h"

using namespace engine;
using engine::testing::RenderScene;
using World = engine::testing::World;

namespace {

// The order fixes where each part's values sit in Pose(): nine parts with five values each, 45
// numbers in all.
const char* const kParts[] = {"Art",      "Art/Body", "Art/Face", "Art/Face/EyeL", "Art/Face/EyeR",
                              "Art/ArmL", "Art/ArmR", "Art/LegL", "Art/LegR"};

// An actor with its animation changer and figure. It only refers to objects in the current world,
// so a World must be declared before it and outlive it.
struct Character {
    explicit Character(Color body = {1, 0.5f, 0.1f, 1}) : actor(CreateObject("Actor")) {
        changer = &actor.AddComponent<ActorAnimationChanger>();
        art = &BuildCharacterArt(actor, body);
        // Fetched last, once both the changer and the figure are on the actor.
        animator = actor.GetComponent<Animator>();
    }
    Transform& Part(const char* path) const {
        SceneObject* part = actor.Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part->transform();
    }
    // Every part's local pose, flattened: position x, y, rotation, scale x, y.
    std::vector<float> Pose() const {
        std::vector<float> values;
        for (const char* path : kParts) {
            const Transform& t = Part(path);
            values.insert(values.end(), {t.localPosition().x, t.localPosition().y, t.localEulerAngles().z,
                                         t.localScale().x, t.localScale().y});
        }
        return values;
    }
    SceneObject& actor;
    ActorAnimationChanger* changer;
    SceneObject* art;
    Animator* animator;
};

// Compares two poses value by value; both must come from Pose(), so that their lengths and order
// match.
bool SamePose(const std::vector<float>& a, const std::vector<float>& b, float tolerance = 0.01f) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Each part has five values and the rotation is the third, so index 2 is the rotation of
        // Art and index 7 that of Art/Body.
        const bool angle = i % 5 == 2;
        // Angles wrap: 359 and 1 degrees are 2 apart, where plain subtraction would give 358. The
        // tolerance is thus in degrees for rotations and in units for the rest.
        const float delta = angle ? Mathf::DeltaAngle(a[i], b[i]) : a[i] - b[i];
        if (std::fabs(delta) > tolerance) return false;
    }
    return true;
}

TEST(CharacterAnimator, EveryStateTheGameCanAskForExists) {
    // How the game calls the changer: a name, and a variant count whose variants run 1 .. count - 1.
    struct Case {
        ActorAnimationName name;
        // With 0 the state is the bare name, such as "Idle". With 5 the states are "JumpUp1" to
        // "JumpUp4".
        int maxAnimationNumber;
    } cases[] = {{ActorAnimationName::Idle, 0},       {ActorAnimationName::JumpUp, 5},
                 {ActorAnimationName::JumpDown, 3},   {ActorAnimationName::CrashLeft, 0},
                 {ActorAnimationName::CrashRight, 0}, {ActorAnimationName::JumpTrick, 0},
                 {ActorAnimationName::Goal, 7}};
    // The controller is looked up by name, so it has to be registered first.
    RegisterCharacterAnimator();
    const auto controller = AnimatorController::Find(kCharacterControllerName);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->defaultState, "Idle");
    for (const auto& c : cases) {
        if (c.maxAnimationNumber == 0) {
            EXPECT_NE(controller->FindState(ToString(c.name)), nullptr) << ToString(c.name);
        }
        for (int variant = 1; variant < c.maxAnimationNumber; ++variant) {
            const std::string state = ToString(c.name) + std::to_string(variant);
            EXPECT_NE(controller->FindState(state), nullptr) << state;
        }
    }

    // Through a character's own changer: random variants all land, with no warning.
    World world;
    Character character;
    world.Step();
    EXPECT_EQ(character.animator->currentStateName(), "Idle");
    // Started after the first frame, so only warnings from the changes below are counted.
    LogCapture capture;
    for (const auto& c : cases) {
        // The variant is random, so one call would try only one of them; twenty rounds reach far
        // more.
        for (int i = 0; i < 20; ++i) {
            character.changer->ChangeAnimation(c.name, c.maxAnimationNumber, 0.1f);
            // Read without stepping a frame: the animator must name the new state as soon as the
            // change is asked for.
            EXPECT_EQ(character.animator->currentStateName(), character.changer->LastState());
        }
    }
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

TEST(CharacterAnimator, EveryStateHasItsOwnPose) {
    World world;
    Character character;
    world.Step();
    struct Seen {
        std::string state;
        std::vector<float> pose;
    };
    std::vector<Seen> seen;
    for (const auto& state : character.animator->controller()->states) {
        character.animator->Play(state.name);
        // Every state is sampled the same 12 frames after its start, far enough in for its pose to
        // show.
        world.Step(12);
        seen.push_back({state.name, character.Pose()});
    }
    // Idle, four JumpUp, two JumpDown, two crashes, JumpTrick and six Goal states make 16. A new
    // state needs this number raised, and a pose unlike all the others.
    ASSERT_EQ(seen.size(), 16u);
    // Compares each pair once, 120 pairs for 16 states.
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j)
            EXPECT_FALSE(SamePose(seen[i].pose, seen[j].pose))
                << seen[i].state << " looks like " << seen[j].state;
}

TEST(CharacterAnimator, PosesReadAsTheirAction) {
    World world;
    Character character;
    // Turns an angle into a signed one between -180 and 180, so 270 degrees reads as -90. The
    // comparisons below need the sign to tell clockwise from counter-clockwise.
    auto turn = [&](const char* part) {
        return Mathf::DeltaAngle(0, character.Part(part).localEulerAngles().z);
    };
    // A raised left arm turns clockwise past the horizontal, a raised right arm counter-clockwise.
    auto armsUp = [&] { return turn("Art/ArmL") < -90 && turn("Art/ArmR") > 90; };
    // A negative tilt is clockwise, so the figure leans to the right; a positive one leans it to
    // the left.
    auto tilt = [&] { return turn("Art"); };
    // The conditions are functions, so they read the pose after the state has played and not while
    // the table is built.
    struct Case {
        const char* state;
        std::function<bool()> holds;
        const char* what;
    } cases[] = {
        {"JumpUp1", armsUp, "arms above the shoulders"},
        {"JumpUp2", armsUp, "arms above the shoulders"},
        {"JumpUp4", armsUp, "arms above the shoulders"},
        {"JumpDown1", [&] { return character.Part("Art").localScale().y < 0.95f; }, "squashed"},
        {"JumpDown2", [&] { return character.Part("Art").localScale().y < 0.95f; }, "squashed"},
        {"CrashLeft", [&] { return tilt() < -10; }, "leaning right, away from a wall on the left"},
        {"CrashRight", [&] { return tilt() > 10; }, "leaning left, away from a wall on the right"},
        {"Goal1", armsUp, "cheering with both arms up"},
    };
    for (const auto& c : cases) {
        character.animator->Play(c.state);
        // Half a second, so the pose is judged once the movement into it has had time to show.
        world.Step(30);
        EXPECT_TRUE(c.holds()) << c.state << ": " << c.what;
    }
}

TEST(CharacterAnimator, LoopsKeepMovingAndOneShotsSettle) {
    struct Case {
        const char* state;
        bool loops;
    } cases[] = {{"Idle", true},       {"Goal1", true},       {"Goal2", true},     {"Goal3", true},
                 {"Goal4", true},      {"Goal5", true},       {"Goal6", true},     {"JumpUp3", false},
                 {"JumpDown2", false}, {"CrashRight", false}, {"JumpTrick", false}};
    World world;
    Character character;
    for (const auto& c : cases) {
        character.animator->Play(c.state);
        // Three seconds let a one-shot finish, so whatever still moves afterwards is a loop.
        world.Step(180);
        const auto settled = character.Pose();
        bool moved = false;
        // Watches for up to 150 more frames and stops at the first change. A one-shot has to stay
        // still for all of them.
        for (int frame = 0; frame < 150 && !moved; ++frame) {
            world.Step();
            // Compared with the settled pose and not with the frame before, so slow movement adds
            // up until it shows. The tolerance is ten times finer than the default for the same
            // reason.
            moved = !SamePose(settled, character.Pose(), 1e-3f);
        }
        EXPECT_EQ(moved, c.loops) << c.state;
    }
}

TEST(CharacterAnimator, TrickTurnsTheFigureOnceRound) {
    World world;
    Character character;
    world.Step();
    character.animator->Play("JumpTrick");
    // Counter-clockwise all the way round in half a second: 72 degrees every tenth of a second.
    for (float degrees : {72.0f, 144.0f, 216.0f, 288.0f}) {
        // Six frames are a tenth of a second, a fifth of the turn: 360 / 5 = 72 degrees.
        world.Step(6);
        // Sampling on the way tells a full turn from no turn and from a turn the other way, which
        // both end at the same angle.
        EXPECT_NEAR(Mathf::DeltaAngle(degrees, character.Part("Art").localEulerAngles().z), 0, 2.0f)
            << "towards " << degrees;
    }
    // 24 frames have passed, so these 12 bring it to 36, beyond the 30 that the turn takes. The
    // figure must have stopped upright and not turned on.
    world.Step(12);
    EXPECT_NEAR(Mathf::DeltaAngle(0, character.Part("Art").localEulerAngles().z), 0, 0.5f) << "back upright";
}

TEST(CharacterArt, FigureIsAboutOnePointFourTallAndOneWideAtTheActorsScale) {
    // The sizes and tolerances below grow with the scale. At 2 the figure should be 2.8 tall
    // within 0.2, 2 wide within 0.3, and have its feet near -1.1.
    for (float scale : {1.0f, 2.0f}) {
        World world;
        auto& actor = CreateObject("Actor");
        actor.transform().SetLocalScale({scale, scale, 1});
        auto& art = BuildCharacterArt(actor, Color::green());
        EXPECT_EQ(&art, actor.Find("Art"));
        // Starts out inverted, so the first renderer's box replaces all four values.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (auto* renderer : art.GetComponentsInChildren<SpriteRenderer>()) {
            // The bounds are in world space, so they already include the actor's scale.
            const Rect box = renderer->bounds().rect2D();
            left = std::min(left, box.xMin());
            right = std::max(right, box.xMax());
            bottom = std::min(bottom, box.yMin());
            top = std::max(top, box.yMax());
        }
        EXPECT_NEAR(top - bottom, 1.4f * scale, 0.1f * scale) << "scale " << scale;
        EXPECT_NEAR(right - left, 1.0f * scale, 0.15f * scale) << "scale " << scale;
        // The figure stands on what a radius 0.5 circle touches: the feet a little below it.
        EXPECT_NEAR(bottom, -0.55f * scale, 0.08f * scale) << "scale " << scale;
    }
}

// The changer must remember a state chosen before the figure exists. If it didn't, the animator
// would show the default state, Idle.
TEST(CharacterArt, ArtAddedLaterShowsTheStateAlreadyChosen) {
    World world;
    auto& actor = CreateObject("Actor");
    auto& changer = actor.AddComponent<ActorAnimationChanger>();
    world.Step();
    // A full state name with a count of 0 is used as it stands, so no random variant is added.
    changer.ChangeAnimation("Goal4", 0);
    BuildCharacterArt(actor, Color::blue());
    world.Step();
    EXPECT_EQ(actor.GetComponent<Animator>()->currentStateName(), "Goal4");
}

TEST(CharacterArt, DrawsItsBodyColourAndFaceInFrontOfTheBackground) {
    RenderScene scene;
    auto& actor = CreateObject("Actor");
    auto& art = BuildCharacterArt(actor, Color::red());
    const Color body{0.2f, 0.6f, 1.0f, 1};
    // Built red and then recoloured, so the samples below show that the new colour replaced the
    // first one.
    SetCharacterColor(art, body);
    scene.world.Step();
    const Bitmap image = scene.Capture();
    // Each channel may be off by 3 of 255, which allows for rounding in the drawing. Alpha is not
    // compared.
    auto near = [](Color32 pixel, Color32 expected) {
        return std::abs(pixel.r - expected.r) <= 3 && std::abs(pixel.g - expected.g) <= 3 &&
               std::abs(pixel.b - expected.b) <= 3;
    };
    for (Vector3 point : {Vector3{0, 0, 0}, Vector3{0.2f, -0.2f, 0}, Vector3{0, 0.15f, 0}})
        EXPECT_TRUE(near(scene.PixelAt(image, point), Color32(body))) << point.x << ", " << point.y;
    // The eyes draw over the body: dark dots where they sit.
    for (float x : {-0.16f, 0.16f}) {
        const Color32 eye = scene.PixelAt(image, {x, 0.4f, 0});
        // The body colour is 51, 153, 255, which adds up to 459. A missing or hidden eye would
        // therefore be far above 120.
        EXPECT_LT(eye.r + eye.g + eye.b, 120) << "eye at " << x;
    }
    // The last pixel of a row or column is at size minus one. Clear corners show that the figure
    // doesn't fill the picture, so the samples above really hit it.
    const int w = image.width - 1, h = image.height - 1;
    for (auto [x, y] : {std::array{0, 0}, std::array{w, 0}, std::array{0, h}, std::array{w, h}})
        EXPECT_TRUE(engine::testing::IsBackground(image.GetPixel(x, y))) << x << ", " << y;
}

}  // namespace
