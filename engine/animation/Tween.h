// Tween: a value animated over time by the frame loop (after the routines, before LateUpdate).
// Move, local move, scale, rotate, punch and shake a transform, or animate any float, Vector2,
// Vector3 or Color through a getter and a setter (fades and colours of renderers).
//
//   tween = Tween::PunchScale(transform, {0.5f, 0.5f, 0.5f}, 0.5f, 10, 1);
//   Tween::Move(transform, endPoint, seconds).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
//
// A Tween is a handle: it reads as empty (IsActive() false) once the tween has completed or was
// killed, and calls on an empty handle do nothing. Rules:
// - The start value is read when the tween starts, at its first update after the delay.
// - Progress runs in scaled time unless SetUpdate(true) (unscaled: runs at time scale 0 too).
// - A tween with a target (the transform of the shortcuts, or SetTarget) dies silently, with no
//   callbacks, once its target is destroyed or marked for destruction.
// - Loops: a count (-1 = for ever). Restart jumps back to the start; Yoyo runs back the same way it
//   came; Incremental carries on from each loop's end. OnComplete runs after the last loop.
// - Default ease OutQuad; punches and shakes default to Linear.
// - Punch and shake add their offset to the value, so another mover of the same value keeps working;
//   when they end the offset is gone.
// - A zero duration completes at the first update. Progress adds up frame times in float, like the
//   clock: a 1 s tween at 60 frames a second completes in the 61st frame (60 x 1/60 is 0.9999997).
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/animation/Ease.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Object;
class Transform;

enum class LoopType { Restart, Yoyo, Incremental };
// Fast turns each axis the short way round; FastBeyond360 turns by exactly end - start.
enum class RotateMode { Fast, FastBeyond360 };

namespace detail {
struct TweenState;
class TweenPlugin;
}  // namespace detail

class Tween {
public:
    Tween() = default;

    // Any value through a getter and setter. T is taken from endValue.
    template <typename T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T endValue, float durationSeconds) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                          std::is_same_v<T, Color>,
                      "Tween::To animates float, Vector2, Vector3 or Color");
        return ToValue(std::move(getter), std::move(setter), endValue, durationSeconds);
    }

    // Transform shortcuts; the transform is the tween's target.
    static Tween Move(Transform& transform, Vector3 endPosition, float durationSeconds);
    static Tween LocalMove(Transform& transform, Vector3 endLocalPosition, float durationSeconds);
    static Tween Scale(Transform& transform, Vector3 endLocalScale, float durationSeconds);
    static Tween Scale(Transform& transform, float endLocalScale, float durationSeconds);
    // World Euler angles in degrees.
    static Tween Rotate(Transform& transform, Vector3 endEulerDegrees, float durationSeconds,
                        RotateMode mode = RotateMode::Fast);
    // Local scale swings out by `punch` and back, `vibrato` half-swings in all, shrinking to nothing
    // by the end; elasticity 0..1 is how far each swing back goes past the start (0: never).
    static Tween PunchScale(Transform& transform, Vector3 punch, float durationSeconds, int vibrato = 10,
                            float elasticity = 1);
    static Tween PunchPosition(Transform& transform, Vector3 punch, float durationSeconds, int vibrato = 10,
                               float elasticity = 1);
    // Local position jumps between random points in the xy plane, `vibrato` per second, up to
    // `strength` away; each jump turns from the last one's reverse by up to `randomness` degrees.
    // Directions come from the engine's Random, so --seed repeats them.
    static Tween Shake(Transform& transform, float durationSeconds, float strength = 1, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween Shake(Transform& transform, float durationSeconds, Vector3 strength, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fadeOut = true);

    // Kills every tween whose target is `target`; returns how many.
    static int KillTweensOf(const Object& target, bool complete = false);
    // Tweens alive on the current host.
    static int ActiveCount();

    Tween& SetEase(Ease ease);
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Ties the tween's life to an object (or component).
    Tween& SetTarget(Object& target);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& Pause();
    Tween& Play();

    // Stops the tween. With complete, it first jumps to its end (the end of the current loop when it
    // loops for ever) and runs OnUpdate and OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused
    explicit operator bool() const { return IsActive(); }
    int CompletedLoops() const;

private:
    static Tween ToValue(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                         float durationSeconds);
    static Tween ToValue(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                         Vector2 endValue, float durationSeconds);
    static Tween ToValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         Vector3 endValue, float durationSeconds);
    static Tween ToValue(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                         float durationSeconds);

    static Tween Launch(std::unique_ptr<detail::TweenPlugin> plugin, float durationSeconds, Object* target,
                        Ease ease);
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state(std::move(state)) {}
    detail::TweenState* Live() const;

    friend class TweenSystem;
    std::weak_ptr<detail::TweenState> state;
};

}  // namespace engine
