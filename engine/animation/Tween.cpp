/*
 * Builds tweens and runs them over time. The static factories wrap a getter and setter in a
 * plugin, and Launch puts it in a TweenState that the host's TweenSystem owns, while the caller
 * gets a weak handle. Advance waits out the delay, has the plugin record its start, then turns
 * elapsed time into loop and progress, eases that and hands it to the plugin to write. Handle
 * setters change the live state and do nothing once it is dead, so chained settings can follow the
 * launch directly.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/animation/detail/TweenState.h"
#include "engine/animation/detail/TweenSystem.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"

namespace engine {
namespace detail {
namespace {

// Interpolates any type with addition, subtraction and scaling by a float. The start is read in
// Begin rather than at construction, so it is the value found once the delay is over.
template <typename T>
class ValuePlugin : public TweenPlugin {
public:
    ValuePlugin(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter(std::move(getter)), setter(std::move(setter)), end(end) {}

    void Begin(bool relative) override {
        start = getter();
        // In relative mode the end value is itself the distance to travel: start 2 and end 5 lead
        // to 7 instead of 5.
        change = relative ? end : end - start;
    }
    void Apply(float eased, int loopOffset) override {
        // A loop offset shifts the whole range by that many changes: start 2, change 3, offset 1
        // and eased 0.5 give 2 + 3 * 1.5 = 6.5.
        setter(start + change * (static_cast<float>(loopOffset) + eased));
    }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T end;
    T start{};
    T change{};
};

// Works on Euler angles per axis, not on quaternions, so the difference chosen in Begin decides
// which way and how far each axis turns.
class RotatePlugin : public TweenPlugin {
public:
    RotatePlugin(Transform& transform, Vector3 end, RotateMode mode)
        : transform(&transform), end(end), mode(mode) {}

    void Begin(bool relative) override {
        start = transform->eulerAngles();
        if (relative) {
            change = end;
        } else if (mode == RotateMode::Fast) {
            // Takes the shorter way round on each axis: from 350 to 10 degrees turns by +20, where
            // the plain subtraction in the other branch turns by -340.
            change = {Mathf::DeltaAngle(start.x, end.x), Mathf::DeltaAngle(start.y, end.y),
                      Mathf::DeltaAngle(start.z, end.z)};
        } else {
            change = end - start;
        }
    }
    void Apply(float eased, int loopOffset) override {
        // The transform may have been destroyed since the tween began; the write is then skipped.
        if (auto* target = transform.Get())
            target->SetEulerAngles(start + change * (static_cast<float>(loopOffset) + eased));
    }

private:
    Ref<Transform> transform;
    Vector3 end;
    RotateMode mode;
    Vector3 start, change;
};

// Punch and shake: an offset that starts and ends at zero, added on top of whatever else moves the value.
class OffsetPlugin : public TweenPlugin {
public:
    OffsetPlugin(std::function<Vector3()> getter, std::function<void(Vector3)> setter, bool snapping)
        : getter(std::move(getter)), setter(std::move(setter)), snapping(snapping) {}

    // Relative mode and loop offsets mean nothing to an offset that returns to zero, so both
    // arguments are ignored.
    void Begin(bool /*relative*/) override { Prepare(); }
    void Apply(float eased, int /*loopOffset*/) override {
        // Subtracting the offset written last time recovers the value as others have moved it. If
        // 2 was added to 10 and another mover adds 1, the getter returns 13 and the base becomes
        // 11.
        const Vector3 base = getter() - applied;
        Vector3 offset = OffsetAt(eased);
        if (snapping) {
            Vector3 value = base + offset;
            value = {std::round(value.x), std::round(value.y), std::round(value.z)};
            // Stores the offset that rounding really produced, not the one asked for. With base
            // 0.3 and offset 1 the value snaps to 1, so 0.7 is remembered and the next call finds
            // 0.3 again.
            offset = value - base;
        }
        applied = offset;
        setter(base + offset);
    }

protected:
    virtual void Prepare() {}
    virtual Vector3 OffsetAt(float progress) const = 0;

private:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    bool snapping;
    Vector3 applied{0, 0, 0};
};

// A sine wave under a linear fade. The number of half swings is a whole number of at least 1, so
// the sine is back at zero when progress reaches 1.
class PunchPlugin : public OffsetPlugin {
public:
    PunchPlugin(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                int vibrato, float elasticity)
        : OffsetPlugin(std::move(getter), std::move(setter), false),
          punch(punch),
          halfSwings(static_cast<float>(std::max(1, vibrato))),
          elasticity(Mathf::Clamp01(elasticity)) {}

protected:
    Vector3 OffsetAt(float progress) const override {
        float swing = std::sin(Mathf::PI * halfSwings * progress);
        // Elasticity scales the backward swings alone: 0 removes them, 1 makes them as strong as
        // the forward ones before the fade.
        if (swing < 0) swing *= elasticity;
        // With two half swings, progress 0.25 gives a sine of 1 and thus 0.75 of the punch; at
        // 0.75 it is -1, giving -0.25 times the elasticity.
        return punch * ((1.0f - progress) * swing);
    }

private:
    Vector3 punch;
    float halfSwings;
    float elasticity;
};

// Picks its random points once in Prepare and then interpolates between them, so OffsetAt gives
// the same answer for the same progress and repeated loops retrace the same path. Prepare must run
// first, since OffsetAt relies on at least three points.
class ShakePlugin : public OffsetPlugin {
public:
    ShakePlugin(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float durationSeconds,
                Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut)
        : OffsetPlugin(std::move(getter), std::move(setter), snapping),
          durationSeconds(durationSeconds),
          strength(strength),
          vibrato(vibrato),
          randomness(randomness),
          fadeOut(fadeOut) {}

protected:
    void Prepare() override {
        // Vibrato counts jumps per second: 10 over 0.5 seconds makes 5 jumps. The minimum of 2
        // leaves at least one point between the two ends.
        const int jumps =
            std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * durationSeconds)));
        // One more point than jumps; the first and last stay zero because the loop fills just
        // those between, so the shake starts and ends at rest.
        points.assign(static_cast<std::size_t>(jumps) + 1, Vector3{0, 0, 0});
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 1; i < jumps; ++i) {
            // Each new direction is roughly opposite to the last, varied by up to the randomness
            // in degrees. The first keeps its fully random angle.
            if (i > 1) angle += 180.0f + Random::Range(-randomness, randomness);
            // With 5 jumps and fading, the reaches are 0.8, 0.6, 0.4 and 0.2 of the strength.
            const float reach = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(jumps) : 1.0f;
            const float radians = angle * Mathf::Deg2Rad;
            points[static_cast<std::size_t>(i)] = {std::cos(radians) * strength.x * reach,
                                                   std::sin(radians) * strength.y * reach, 0};
        }
    }
    Vector3 OffsetAt(float progress) const override {
        const float position = Mathf::Clamp01(progress) * static_cast<float>(points.size() - 1);
        // The cap matters at progress 1: with 6 points the position is 5, but index 4 with
        // fraction 1 lands on the last point without reading past it.
        const auto index = std::min(static_cast<std::size_t>(position), points.size() - 2);
        const float fraction = position - static_cast<float>(index);
        return Vector3::LerpUnclamped(points[index], points[index + 1], fraction);
    }

private:
    float durationSeconds;
    Vector3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
    std::vector<Vector3> points;
};

}  // namespace

// Keeps an exception in user code from unwinding into the update of other tweens. An empty
// callback is skipped. Since Finish has already set dead, a failing OnUpdate there does not
// prevent OnComplete from running.
void TweenState::Call(const std::function<void()>& callback, const char* which) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("A tween's {} failed: {}; the tween is stopped", which, e.what());
        dead = true;
    } catch (...) {
        Log::Error("A tween's {} failed with an exception of unknown type; the tween is stopped", which);
        dead = true;
    }
}

// Runs once per tween, after the delay or when it is finished early. The relative flag is read
// here, so changing it later has no effect.
void TweenState::Start() {
    started = true;
    plugin->Begin(relative);
}

void TweenState::ApplyAt(float progress, int loopIndex) {
    // Odd loops run backwards by mirroring progress before easing, so the way back retraces the
    // same curve: 0.25 into loop 1 is eased as 0.75.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) progress = 1.0f - progress;
    plugin->Apply(EaseValue(ease, progress), loopType == LoopType::Incremental ? loopIndex : 0);
}

// Tests neither paused nor dead, so the caller must leave such tweens out.
void TweenState::Advance(float seconds) {
    if (!started) {
        delayElapsed += seconds;
        if (delayElapsed < delaySeconds) return;
        // Time beyond the delay counts towards the first loop: a delay of 1 with 0.9 elapsed and a
        // step of 0.3 starts 0.2 seconds in.
        seconds = delayElapsed - delaySeconds;
        Start();
    }
    elapsedInLoop += seconds;
    // Must come before the loop and the division below: a zero duration would never leave the
    // loop. Such a tween completes at once, even with endless loops.
    if (durationSeconds <= 0) {
        Finish();
        return;
    }
    // One long step can pass several loops. With duration 1, 4 loops and 2.5 seconds elapsed, two
    // loops are counted and 0.5 remains; with 2 loops the tween finishes. A negative loop count
    // never ends here.
    while (elapsedInLoop >= durationSeconds) {
        if (loops >= 0 && completedLoops + 1 >= loops) {
            Finish();
            return;
        }
        elapsedInLoop -= durationSeconds;
        ++completedLoops;
    }
    ApplyAt(elapsedInLoop / durationSeconds, completedLoops);
    Call(onUpdate, "OnUpdate");
}

// Jumps to the end of the final loop, whether time ran out or Kill asked for completion. A tween
// whose target has gone dies without writing or calling back.
void TweenState::Finish() {
    if (dead) return;
    if (TargetGone()) {
        dead = true;
        return;
    }
    // Completing during the delay still needs the start value recorded before anything can be
    // applied.
    if (!started) Start();
    // An endless tween has no final loop, so the one it is in serves as the last. With 2 yoyo
    // loops the last index is 1, which mirrors progress 1 to 0 and leaves the value at its start.
    const int last = loops > 0 ? loops - 1 : completedLoops;
    completedLoops = last + 1;
    elapsedInLoop = durationSeconds;
    // Dead before the callbacks: a Kill or Finish from inside them does nothing more.
    dead = true;
    ApplyAt(1.0f, last);
    Call(onUpdate, "OnUpdate");
    Call(onComplete, "OnComplete");
}

}  // namespace detail

// Common end of the factories. The target is optional; when given, it is held through a Ref beside
// a flag, so having no target stays distinct from having lost it.
Tween Tween::Launch(std::unique_ptr<detail::TweenPlugin> plugin, float durationSeconds, Object* target,
                    Ease ease) {
    auto state = std::make_shared<detail::TweenState>();
    state->plugin = std::move(plugin);
    state->durationSeconds = durationSeconds;
    state->ease = ease;
    if (target) {
        state->hasTarget = true;
        state->target = Ref<Object>(target);
    }
    // Taken before the shared pointer is moved into the system, since afterwards there would be
    // nothing left to refer to.
    Tween handle{std::weak_ptr<detail::TweenState>(state)};
    TweenSystem::Of(Host::Current()).Add(std::move(state));
    return handle;
}

// This and the overloads below launch without a target, so no object's lifetime ends the tween
// unless SetTarget names one. Whatever the getter and setter capture must stay valid while it
// runs.
Tween Tween::ToValue(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                     float durationSeconds) {
    return Launch(
        std::make_unique<detail::ValuePlugin<float>>(std::move(getter), std::move(setter), endValue),
        durationSeconds, nullptr, Ease::OutQuad);
}
Tween Tween::ToValue(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                     float durationSeconds) {
    return Launch(
        std::make_unique<detail::ValuePlugin<Vector2>>(std::move(getter), std::move(setter), endValue),
        durationSeconds, nullptr, Ease::OutQuad);
}
Tween Tween::ToValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                     float durationSeconds) {
    return Launch(
        std::make_unique<detail::ValuePlugin<Vector3>>(std::move(getter), std::move(setter), endValue),
        durationSeconds, nullptr, Ease::OutQuad);
}
Tween Tween::ToValue(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                     float durationSeconds) {
    return Launch(
        std::make_unique<detail::ValuePlugin<Color>>(std::move(getter), std::move(setter), endValue),
        durationSeconds, nullptr, Ease::OutQuad);
}

namespace {

// Getter and setter of a transform property through a handle, so they never touch a freed transform.
template <typename Get, typename Set>
std::pair<std::function<Vector3()>, std::function<void(Vector3)>> Property(Transform& transform, Get get,
                                                                           Set set) {
    Ref<Transform> handle(&transform);
    // Once the transform is gone, reads give a default Vector3 and writes do nothing.
    return {[handle, get]() {
                auto* t = handle.Get();
                return t ? (t->*get)() : Vector3{};
            },
            [handle, set](Vector3 value) {
                if (auto* t = handle.Get()) (t->*set)(value);
            }};
}

auto PositionOf(Transform& t) { return Property(t, &Transform::position, &Transform::SetPosition); }
auto LocalPositionOf(Transform& t) {
    return Property(t, &Transform::localPosition, &Transform::SetLocalPosition);
}
auto LocalScaleOf(Transform& t) { return Property(t, &Transform::localScale, &Transform::SetLocalScale); }

}  // namespace

// The transform is both what is moved and the tween's target. The end is fixed now, but the start
// is read when the tween begins.
Tween Tween::Move(Transform& transform, Vector3 endPosition, float durationSeconds) {
    auto [get, set] = PositionOf(transform);
    return Launch(std::make_unique<detail::ValuePlugin<Vector3>>(get, set, endPosition), durationSeconds,
                  &transform, Ease::OutQuad);
}

Tween Tween::LocalMove(Transform& transform, Vector3 endLocalPosition, float durationSeconds) {
    auto [get, set] = LocalPositionOf(transform);
    return Launch(std::make_unique<detail::ValuePlugin<Vector3>>(get, set, endLocalPosition), durationSeconds,
                  &transform, Ease::OutQuad);
}

Tween Tween::Scale(Transform& transform, Vector3 endLocalScale, float durationSeconds) {
    auto [get, set] = LocalScaleOf(transform);
    return Launch(std::make_unique<detail::ValuePlugin<Vector3>>(get, set, endLocalScale), durationSeconds,
                  &transform, Ease::OutQuad);
}

Tween Tween::Scale(Transform& transform, float endLocalScale, float durationSeconds) {
    return Scale(transform, Vector3{endLocalScale, endLocalScale, endLocalScale}, durationSeconds);
}

Tween Tween::Rotate(Transform& transform, Vector3 endEulerDegrees, float durationSeconds, RotateMode mode) {
    return Launch(std::make_unique<detail::RotatePlugin>(transform, endEulerDegrees, mode), durationSeconds,
                  &transform, Ease::OutQuad);
}

Tween Tween::PunchScale(Transform& transform, Vector3 punch, float durationSeconds, int vibrato,
                        float elasticity) {
    auto [get, set] = LocalScaleOf(transform);
    // Linear, because the plugin shapes its own swing and fade; another ease would space the
    // swings unevenly.
    return Launch(std::make_unique<detail::PunchPlugin>(get, set, punch, vibrato, elasticity),
                  durationSeconds, &transform, Ease::Linear);
}

Tween Tween::PunchPosition(Transform& transform, Vector3 punch, float durationSeconds, int vibrato,
                           float elasticity) {
    auto [get, set] = LocalPositionOf(transform);
    return Launch(std::make_unique<detail::PunchPlugin>(get, set, punch, vibrato, elasticity),
                  durationSeconds, &transform, Ease::Linear);
}

Tween Tween::Shake(Transform& transform, float durationSeconds, float strength, int vibrato, float randomness,
                   bool snapping, bool fadeOut) {
    return Shake(transform, durationSeconds, Vector3{strength, strength, strength}, vibrato, randomness,
                 snapping, fadeOut);
}

Tween Tween::Shake(Transform& transform, float durationSeconds, Vector3 strength, int vibrato,
                   float randomness, bool snapping, bool fadeOut) {
    auto [get, set] = LocalPositionOf(transform);
    // The duration goes to the plugin to size its jumps and to Launch as the clock; the two must
    // agree for vibrato to mean jumps per second. The motion stays in x and y.
    return Launch(std::make_unique<detail::ShakePlugin>(get, set, durationSeconds, strength, vibrato,
                                                        randomness, snapping, fadeOut),
                  durationSeconds, &transform, Ease::Linear);
}

// Can be called with no current host or before any tween system exists; both give 0.
int Tween::KillTweensOf(const Object& target, bool complete) {
    auto* host = Host::CurrentOrNull();
    auto* system = host ? host->GetSystem<TweenSystem>() : nullptr;
    return system ? system->KillTweensOf(target, complete) : 0;
}

int Tween::ActiveCount() {
    auto* host = Host::CurrentOrNull();
    auto* system = host ? host->GetSystem<TweenSystem>() : nullptr;
    return system ? system->ActiveCount() : 0;
}

// Gives null for a tween that is finished, killed or released, which turns the setters below into
// no-ops. Use the pointer at once and do not store it.
detail::TweenState* Tween::Live() const {
    auto locked = state.lock();
    // The system holds the only owning pointer, so the state outlives this call.
    return locked && !locked->dead ? locked.get() : nullptr;
}

// Read at each application, so a change in mid-run takes effect at the next step and may make the
// value jump.
Tween& Tween::SetEase(Ease ease) {
    if (auto* s = Live()) s->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (auto* s = Live()) {
        // Any negative count becomes -1, endless, and 0 is raised to 1, so the tween runs at least
        // once.
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = loopType;
    }
    return *this;
}

// Counted from the launch, not from this call, and ignored once the tween has started.
Tween& Tween::SetDelay(float seconds) {
    if (auto* s = Live()) s->delaySeconds = seconds;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto* s = Live()) s->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* s = Live()) s->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    if (auto* s = Live()) {
        s->hasTarget = true;
        s->target = Ref<Object>(&target);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* s = Live()) s->onUpdate = std::move(callback);
    return *this;
}

// Replaces an earlier callback rather than adding to it. It runs from Finish, so a plain Kill does
// not trigger it.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* s = Live()) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Pause() {
    if (auto* s = Live()) s->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (auto* s = Live()) s->paused = false;
    return *this;
}

// With complete set, the end value is written and the callbacks run before this returns; otherwise
// the value stays where it is.
void Tween::Kill(bool complete) {
    auto locked = state.lock();  // keeps the state alive through its own callbacks
    if (!locked || locked->dead) return;
    if (complete) {
        locked->Finish();
    } else {
        locked->dead = true;
    }
}

bool Tween::IsActive() const { return Live() != nullptr; }

// Also true while the tween is still waiting out its delay.
bool Tween::IsPlaying() const {
    auto* s = Live();
    return s && !s->paused;
}

int Tween::CompletedLoops() const {
    // Unlike the other queries this accepts a dead state, so the final count can be read until the
    // system releases it; after that the answer is 0.
    auto locked = state.lock();
    return locked ? locked->completedLoops : 0;
}

}  // namespace engine
