// Animator: plays named states on its object and the objects below it, with cross-fades. What a state
// does is game data: an AnimatorState of keyframe tracks (local position, scale, rotation about z, and a
// sprite renderer's colour, alpha and sprite), grouped in an AnimatorController that game code builds
// and registers. Animators advance in the frame's animation step, before LateUpdate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"

namespace engine {

class SceneObject;
class Sprite;

enum class AnimatedProperty { LocalPosition, LocalScale, LocalRotationZ, Color, Alpha, Sprite };

// Position and scale use x, y, z; rotation x (degrees); colour r, g, b, a as x, y, z, w; alpha x.
struct AnimatorKey {
    float time = 0;  // seconds into the state
    Vector4 value;
};

struct AnimatorSpriteKey {
    float time = 0;
    std::shared_ptr<Sprite> sprite;
};

struct AnimatorTrack {
    std::string path;  // a child path from the animator's object ("Body/Arm"); empty: the object itself
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<AnimatorKey> keys;              // blended linearly, held before the first and after the last
    std::vector<AnimatorSpriteKey> spriteKeys;  // sprite tracks: each key holds until the next
};

struct AnimatorState {
    std::string name;
    float duration = 1;  // seconds of one cycle
    bool loop = true;
    float speed = 1;
    std::vector<AnimatorTrack> tracks;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;  // entered when the animator starts; empty: the first state

    const AnimatorState* FindState(std::string_view stateName) const;

    // A process-wide table so templates can name their controller.
    static void Register(std::shared_ptr<const AnimatorController> controller);
    static std::shared_ptr<const AnimatorController> Find(std::string_view name);
};

class Animator : public Behaviour {
public:
    Animator();

    float speed = 1;
    bool useUnscaledTime = false;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return states.get(); }

    bool HasState(std::string_view stateName) const;
    // Starts a state at once. An unknown state logs one warning, changes nothing and returns false.
    bool Play(std::string_view stateName, float normalizedTime = 0);
    // Blends from the current pose into the state over the given seconds (0: at once).
    bool CrossFade(std::string_view stateName, float seconds);

    // Empty before any state has been entered.
    const std::string& currentStateName() const { return current.state ? current.state->name : noState; }
    // Cycles through the current state: 0 at its start, 1 at its end (above 1 when looping).
    float normalizedTime() const;
    bool isInTransition() const { return fadeSeconds > 0; }

    // Moves the states on and poses the objects; the animation step calls it with the frame time.
    void Advance(float seconds);
    void Start() override;

private:
    struct Playing {
        const AnimatorState* state = nullptr;
        float time = 0;
    };
    struct Snapshot {
        const AnimatorTrack* track;
        Vector4 value;
    };
    SceneObject* Target(const AnimatorTrack& track) const;
    // The object the current state's track animates, from its binding.
    SceneObject* BoundTarget(std::size_t trackIndex);
    static Vector4 Sample(const AnimatorTrack& track, float time);
    static Vector4 Read(SceneObject& target, AnimatedProperty property);
    static void Write(SceneObject& target, AnimatedProperty property, const Vector4& value);
    static std::shared_ptr<Sprite> SpriteAt(const AnimatorTrack& track, float time);
    static float StateTime(const Playing& playing);
    static const AnimatorTrack* Matching(const AnimatorState& state, const AnimatorTrack& track);
    bool Enter(std::string_view stateName, float fade, float normalizedTime);

    std::shared_ptr<const AnimatorController> states;
    Playing current;
    Playing previous;
    float fadeSeconds = 0;
    float fadeElapsed = 0;
    std::vector<Snapshot> fadeStart;  // the pose when the fade began, for tracks the old state lacks
    // The objects the current state's tracks animate, by track, found by path again only after the
    // hierarchy changed: looking them up among the children every frame was most of what animating cost.
    struct Binding {
        Ref<SceneObject> target;
        std::uint64_t structure = 0;  // Transform::structureVersion when found; 0: never
    };
    const AnimatorState* boundState = nullptr;
    std::vector<Binding> bindings;
    static const std::string noState;
};

// Advances every active animator in the frame's animation step.
class AnimatorSystem : public EngineSystem {
public:
    static AnimatorSystem& Of(Host& host);
    void Register(Animator& animator);
    void Animate() override;

private:
    std::vector<Ref<Animator>> animators;
};

}  // namespace engine
