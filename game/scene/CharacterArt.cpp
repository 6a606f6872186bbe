#include "game/scene/CharacterArt.h"

#include <array>
#include <cassert>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/ActorAnimationChanger.h"

namespace {

using engine::Vector3;

// Sprites are white and take their colour from the renderer's tint, so one texture serves every
// character colour; the body's grey outline tints to CharacterOutline(body).
constexpr float kOutlineShade = 0.72f;
// The game's camera shows a world unit as roughly a dozen pixels: a few times that keeps edges smooth.
constexpr float kPixelsPerUnit = 64;
const engine::Color kEyeColor{0.11f, 0.1f, 0.14f, 1};

// Art space, in world units at scale 1: the body runs from -0.4 to 0.8, the feet reach about -0.59,
// so a figure stands on the line a circle collider of radius 0.5 touches.
constexpr float kBodyWidth = 0.9f, kBodyHeight = 1.2f, kBodyCentreY = 0.2f;
constexpr float kFaceY = 0.4f, kEyeX = 0.16f, kEyeSize = 0.15f;
constexpr float kArmWidth = 0.16f, kArmLength = 0.44f, kShoulderX = 0.4f, kShoulderY = 0.28f;
constexpr float kLegWidth = 0.18f, kLegLength = 0.34f, kHipX = 0.2f, kHipY = -0.3f;
constexpr float kFeetY = -0.55f;  // squashes keep this height in place
// Limbs hang from a point near their top end, so rotating them swings them from the shoulder or hip.
constexpr engine::Vector2 kLimbPivot{0.5f, 0.88f};

enum Part { kArt, kBody, kFace, kEyeL, kEyeR, kArmL, kArmR, kLegL, kLegR, kPartCount };
// Paths from the actor, where the animator sits.
constexpr std::array<const char*, kPartCount> kPartPaths = {"Art",           "Art/Body",      "Art/Face",
                                                            "Art/Face/EyeL", "Art/Face/EyeR", "Art/ArmL",
                                                            "Art/ArmR",      "Art/LegL",      "Art/LegR"};

struct PartPose {
    Vector3 position;
    float rotation = 0;  // degrees about z
    Vector3 scale{1, 1, 1};
};

// A whole figure's pose. The helpers compose: each adjusts the parts it names.
struct Pose {
    std::array<PartPose, kPartCount> parts;

    PartPose& operator[](Part part) { return parts[part]; }
    const PartPose& operator[](Part part) const { return parts[part]; }

    // Degrees each arm is raised outwards: 0 hangs down, 90 is straight out, 180 straight up.
    Pose& Arms(float left, float right) {
        parts[kArmL].rotation = -left;
        parts[kArmR].rotation = right;
        return *this;
    }
    // Degrees each leg swings outwards (negative: across the other leg).
    Pose& Legs(float left, float right) {
        parts[kLegL].rotation = -left;
        parts[kLegR].rotation = right;
        return *this;
    }
    // Scales the whole figure about its feet.
    Pose& Squash(float x, float y) {
        parts[kArt].scale = {x, y, 1};
        parts[kArt].position.y += kFeetY * (1 - y);
        return *this;
    }
    Pose& Lift(float height) {
        parts[kArt].position.y += height;
        return *this;
    }
    // Degrees the whole figure tilts, counter-clockwise.
    Pose& Lean(float degrees) {
        parts[kArt].rotation = degrees;
        return *this;
    }
    // 1 open, near 0 shut; a happy squint sits around 0.35.
    Pose& Eyes(float open) {
        parts[kEyeL].scale.y = open;
        parts[kEyeR].scale.y = open;
        return *this;
    }
    Pose& Look(float x, float y) {
        parts[kFace].position = Vector3{x, kFaceY + y, 0};
        return *this;
    }
    Pose& Breathe(float amount) {
        parts[kBody].scale = {1 + amount, 1 - amount, 1};
        parts[kBody].position.y = kBodyCentreY - amount * kBodyHeight * 0.5f;
        parts[kFace].position.y = kFaceY - amount * kBodyHeight;
        return *this;
    }
};

Pose Rest() {
    Pose pose;
    pose[kBody].position = {0, kBodyCentreY, 0};
    pose[kFace].position = {0, kFaceY, 0};
    pose[kEyeL].position = {-kEyeX, 0, 0};
    pose[kEyeR].position = {kEyeX, 0, 0};
    pose[kArmL].position = {-kShoulderX, kShoulderY, 0};
    pose[kArmR].position = {kShoulderX, kShoulderY, 0};
    pose[kLegL].position = {-kHipX, kHipY, 0};
    pose[kLegR].position = {kHipX, kHipY, 0};
    pose.Arms(12, 12);
    return pose;
}

struct PoseKey {
    float time;  // seconds into the state
    Pose pose;
};

struct PoseState {
    const char* name;
    float duration;
    bool loop;
    std::vector<PoseKey> keys;
};

PoseState Loop(const char* name, float duration, std::vector<PoseKey> keys) {
    return {name, duration, true, std::move(keys)};
}
PoseState OneShot(const char* name, float duration, std::vector<PoseKey> keys) {
    return {name, duration, false, std::move(keys)};
}

std::vector<PoseState> CharacterStates() {
    const Pose rest = Rest();
    auto from = [&rest] { return rest; };
    std::vector<PoseState> states;

    // Breathing with a blink near the end of each cycle.
    states.push_back(Loop("Idle", 2.0f,
                          {{0.0f, from()},
                           {1.0f, from().Breathe(0.03f).Arms(16, 16)},
                           {1.7f, from()},
                           {1.76f, from().Eyes(0.1f)},
                           {1.84f, from()},
                           {2.0f, from()}}));

    // Jumps: arms up, each variant its own shape; a stretch that settles.
    states.push_back(OneShot("JumpUp1", 0.3f,
                             {{0.0f, from().Squash(0.88f, 1.14f).Arms(150, 150)},
                              {0.3f, from().Squash(0.95f, 1.05f).Arms(158, 158).Look(0, 0.04f)}}));
    states.push_back(OneShot("JumpUp2", 0.3f,
                             {{0.0f, from().Squash(0.9f, 1.12f).Arms(130, 130).Legs(10, 10)},
                              {0.3f, from().Squash(0.96f, 1.04f).Arms(140, 140).Legs(20, 20).Eyes(1.15f)}}));
    states.push_back(OneShot("JumpUp3", 0.3f,
                             {{0.0f, from().Squash(0.9f, 1.1f).Arms(25, 150).Legs(-10, 20)},
                              {0.3f, from().Squash(0.96f, 1.04f).Arms(30, 162).Legs(-18, 28).Lean(-8)}}));
    states.push_back(OneShot(
        "JumpUp4", 0.3f,
        {{0.0f, from().Squash(0.9f, 1.1f).Arms(110, 110).Legs(30, 30)},
         {0.3f, from().Squash(0.97f, 1.03f).Arms(120, 120).Legs(38, 38).Lean(6).Look(0.04f, 0.05f)}}));

    // Falling towards a line: arms out, then the squash of the landing.
    states.push_back(OneShot("JumpDown1", 0.3f,
                             {{0.0f, from().Arms(70, 70).Legs(8, 8)},
                              {0.3f, from().Squash(1.1f, 0.88f).Arms(95, 95).Legs(14, 14).Look(0, -0.05f)}}));
    states.push_back(OneShot("JumpDown2", 0.3f,
                             {{0.0f, from().Arms(60, 60)},
                              {0.3f, from().Squash(1.18f, 0.8f).Arms(125, 125).Legs(25, 25).Eyes(0.6f)}}));

    // Crashes lean away from the wall that was hit, arms flung, eyes squeezed, with a small recoil.
    auto crash = [&from](float side) {  // side: -1 wall on the left, 1 on the right
        auto pose = [&from, side](float lean) {
            Pose p = from().Squash(0.82f, 1.04f).Lean(lean * side).Eyes(0.2f).Look(0.08f * side, 0);
            return side < 0 ? p.Arms(60, 150) : p.Arms(150, 60);
        };
        return std::vector<PoseKey>{{0.0f, pose(30)}, {0.15f, pose(18)}, {0.4f, pose(22)}};
    };
    states.push_back(OneShot("CrashLeft", 0.4f, crash(-1)));
    states.push_back(OneShot("CrashRight", 0.4f, crash(1)));

    // One full turn, tucked, opening out at the end.
    states.push_back(OneShot("JumpTrick", 0.5f,
                             {{0.0f, from().Arms(100, 100).Legs(-20, -20).Eyes(0.4f)},
                              {0.25f, from().Lean(180).Arms(100, 100).Legs(-20, -20).Eyes(0.4f)},
                              {0.5f, from().Lean(360).Arms(150, 150).Legs(15, 15)}}));

    // Goal celebrations: six different loops so a line-up of characters reads as a crowd.
    // Goal1: a cheering hop, both arms up.
    states.push_back(Loop("Goal1", 0.6f,
                          {{0.0f, from().Squash(1.08f, 0.92f).Arms(145, 145).Eyes(0.35f)},
                           {0.3f, from().Squash(0.95f, 1.06f).Lift(0.3f).Arms(160, 160).Eyes(0.35f)},
                           {0.6f, from().Squash(1.08f, 0.92f).Arms(145, 145).Eyes(0.35f)}}));
    // Goal2: waving one arm over the head.
    states.push_back(Loop("Goal2", 0.8f,
                          {{0.0f, from().Arms(20, 115).Lean(-4).Eyes(0.35f)},
                           {0.4f, from().Arms(20, 160).Lean(4).Eyes(0.35f)},
                           {0.8f, from().Arms(20, 115).Lean(-4).Eyes(0.35f)}}));
    // Goal3: jumping jacks.
    states.push_back(Loop("Goal3", 0.7f,
                          {{0.0f, from().Arms(20, 20)},
                           {0.35f, from().Arms(155, 155).Legs(25, 25).Lift(0.1f)},
                           {0.7f, from().Arms(20, 20)}}));
    // Goal4: swaying with both arms up.
    states.push_back(Loop("Goal4", 1.2f,
                          {{0.0f, from().Arms(135, 160).Lean(-12).Look(-0.05f, 0).Eyes(0.35f)},
                           {0.6f, from().Arms(160, 135).Lean(12).Look(0.05f, 0).Eyes(0.35f)},
                           {1.2f, from().Arms(135, 160).Lean(-12).Look(-0.05f, 0).Eyes(0.35f)}}));
    // Goal5: fist pumps, the other hand on the hip.
    states.push_back(Loop("Goal5", 0.5f,
                          {{0.0f, from().Arms(100, 25).Squash(1.04f, 0.96f)},
                           {0.25f, from().Arms(160, 25).Lean(5).Look(0, 0.04f)},
                           {0.5f, from().Arms(100, 25).Squash(1.04f, 0.96f)}}));
    // Goal6: a big jump from a deep crouch.
    states.push_back(Loop("Goal6", 1.0f,
                          {{0.0f, from().Squash(1.15f, 0.82f).Arms(60, 60).Eyes(0.35f)},
                           {0.25f, from().Squash(0.92f, 1.1f).Lift(0.5f).Arms(160, 160).Legs(20, 20)},
                           {0.5f, from().Lift(0.6f).Arms(150, 150).Legs(12, 12)},
                           {0.75f, from().Lift(0.25f).Arms(120, 120)},
                           {1.0f, from().Squash(1.15f, 0.82f).Arms(60, 60).Eyes(0.35f)}}));
    return states;
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-5f; }
bool Near(const Vector3& a, const Vector3& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

engine::Vector4 ValueOf(const PartPose& pose, engine::AnimatedProperty property) {
    switch (property) {
        case engine::AnimatedProperty::LocalPosition: return engine::Vector4(pose.position);
        case engine::AnimatedProperty::LocalScale: return engine::Vector4(pose.scale);
        default: return {pose.rotation, 0, 0, 0};
    }
}

bool SameAt(const PartPose& a, const PartPose& b, engine::AnimatedProperty property) {
    switch (property) {
        case engine::AnimatedProperty::LocalPosition: return Near(a.position, b.position);
        case engine::AnimatedProperty::LocalScale: return Near(a.scale, b.scale);
        default: return Near(a.rotation, b.rotation);
    }
}

std::shared_ptr<engine::Sprite> Shape(engine::ShapeKind kind, float width, float height,
                                      engine::Vector2 pivot = {0.5f, 0.5f}, float outlineWidth = 0) {
    engine::ShapeDescription shape;
    shape.kind = kind;
    shape.width = static_cast<int>(std::lround(width * kPixelsPerUnit));
    shape.height = static_cast<int>(std::lround(height * kPixelsPerUnit));
    if (outlineWidth > 0) {
        shape.outline = {kOutlineShade, kOutlineShade, kOutlineShade, 1};
        shape.outlineWidth = outlineWidth * kPixelsPerUnit;
    }
    return engine::Sprite::FromShape(shape, kPixelsPerUnit, pivot);
}

engine::SceneObject& AddPart(engine::SceneObject& parent, const char* name, const PartPose& pose,
                             std::shared_ptr<engine::Sprite> sprite, engine::Color color, int sortingOrder) {
    auto& part = engine::Host::Current().CreateObject(name, &parent.transform());
    part.SetLayer(parent.layer());
    part.transform().SetLocalPosition(pose.position);
    part.transform().SetLocalEulerAngles({0, 0, pose.rotation});
    part.transform().SetLocalScale(pose.scale);
    if (sprite) {
        auto& renderer = part.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = std::move(sprite);
        renderer.color = color;
        renderer.sortingOrder = sortingOrder;
    }
    return part;
}

void Tint(engine::SceneObject& art, const char* child, engine::Color color) {
    auto* part = art.Find(child);
    auto* renderer = part ? part->GetComponent<engine::SpriteRenderer>() : nullptr;
    assert(renderer && "SetCharacterColor takes the Art object BuildCharacterArt returned");
    if (renderer) renderer->color = color;
}

}  // namespace

engine::Color CharacterOutline(engine::Color body) {
    return {body.r * kOutlineShade, body.g * kOutlineShade, body.b * kOutlineShade, body.a};
}

void SetCharacterColor(engine::SceneObject& art, engine::Color bodyColor) {
    Tint(art, "Body", bodyColor);
    for (const char* limb : {"ArmL", "ArmR", "LegL", "LegR"}) Tint(art, limb, CharacterOutline(bodyColor));
}

engine::SceneObject& BuildCharacterArt(engine::SceneObject& actor, engine::Color bodyColor,
                                       int sortingOrder) {
    assert(!actor.Find("Art") &&
           "BuildCharacterArt: this actor already has its art; recolour it with SetCharacterColor");
    using engine::ShapeKind;
    const Pose rest = Rest();
    const engine::Color limbColor = CharacterOutline(bodyColor);
    const auto arm = Shape(ShapeKind::Capsule, kArmWidth, kArmLength, kLimbPivot);
    const auto leg = Shape(ShapeKind::Capsule, kLegWidth, kLegLength, kLimbPivot);
    const auto eye = Shape(ShapeKind::Circle, kEyeSize, kEyeSize);

    auto& art = AddPart(actor, "Art", rest[kArt], nullptr, {}, 0);
    // Children draw in creation order within one sorting order, so the legs go in first.
    AddPart(art, "LegL", rest[kLegL], leg, limbColor, sortingOrder - 1);
    AddPart(art, "LegR", rest[kLegR], leg, limbColor, sortingOrder - 1);
    AddPart(art, "ArmL", rest[kArmL], arm, limbColor, sortingOrder - 1);
    AddPart(art, "ArmR", rest[kArmR], arm, limbColor, sortingOrder - 1);
    AddPart(art, "Body", rest[kBody], Shape(ShapeKind::Capsule, kBodyWidth, kBodyHeight, {0.5f, 0.5f}, 0.05f),
            bodyColor, sortingOrder);
    auto& face = AddPart(art, "Face", rest[kFace], nullptr, {}, 0);
    AddPart(face, "EyeL", rest[kEyeL], eye, kEyeColor, sortingOrder + 1);
    AddPart(face, "EyeR", rest[kEyeR], eye, kEyeColor, sortingOrder + 1);

    auto controller = engine::AnimatorController::Find(kCharacterControllerName);
    if (!controller) {
        RegisterCharacterAnimator();
        controller = engine::AnimatorController::Find(kCharacterControllerName);
    }
    auto* animator = actor.GetComponent<engine::Animator>();
    if (!animator) animator = &actor.AddComponent<engine::Animator>();
    animator->SetController(std::move(controller));
    if (auto* changer = actor.GetComponent<ActorAnimationChanger>()) {
        changer->SetAnimator(animator);
        // The changer may have picked a state before there was art to show it.
        if (!changer->LastState().empty() && animator->HasState(changer->LastState()))
            animator->Play(changer->LastState());
    }
    return art;
}

void RegisterCharacterAnimator() {
    using engine::AnimatedProperty;
    const std::vector<PoseState> poseStates = CharacterStates();
    const Pose rest = Rest();
    constexpr AnimatedProperty kProperties[] = {
        AnimatedProperty::LocalPosition, AnimatedProperty::LocalRotationZ, AnimatedProperty::LocalScale};

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = kCharacterControllerName;
    controller->defaultState = "Idle";
    for (const auto& poseState : poseStates) {
        auto& state = controller->states.emplace_back();
        state.name = poseState.name;
        state.duration = poseState.duration;
        state.loop = poseState.loop;
    }
    // Every state writes the same tracks, so no state inherits a part's pose from the one before it.
    // Parts that no state moves off their rest pose get no track at all.
    for (int part = 0; part < kPartCount; ++part) {
        for (AnimatedProperty property : kProperties) {
            bool moves = false;
            for (const auto& poseState : poseStates)
                for (const auto& key : poseState.keys)
                    moves = moves || !SameAt(key.pose.parts[part], rest.parts[part], property);
            if (!moves) continue;
            for (std::size_t i = 0; i < poseStates.size(); ++i) {
                auto& track = controller->states[i].tracks.emplace_back();
                track.path = kPartPaths[part];
                track.property = property;
                for (const auto& key : poseStates[i].keys)
                    track.keys.push_back({key.time, ValueOf(key.pose.parts[part], property)});
            }
        }
    }
    engine::AnimatorController::Register(std::move(controller));
}
