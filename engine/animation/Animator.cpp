/*
 * Plays named states on scene objects by sampling their tracks and writing the values to
 * transforms and sprite renderers. Start, Play and CrossFade all go through Enter, which selects
 * the state and applies its pose at once through Advance(0). After that the host's AnimatorSystem
 * calls Advance for each active animator. During a fade the old state's clock keeps running and
 * its values are blended with the new ones. State and track pointers refer into the controller the
 * animator holds, so changing the controller clears them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

std::mutex controllersMutex;
// A local static is built on first use, so registration does not depend on the order of static
// initialisation. The transparent comparator lets Find search by string_view without making a
// string. Callers hold controllersMutex.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Controllers() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
    return controllers;
}

Vector4 Lerp4(const Vector4& a, const Vector4& b, float t) {
    return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t),
            Mathf::LerpUnclamped(a.z, b.z, t), Mathf::LerpUnclamped(a.w, b.w, t)};
}

// Angles blend the short way round.
float LerpDegrees(float a, float b, float t) {
    // fmod leaves a difference within 360 either way, so one correction is enough. From 350 to 10
    // the difference -340 becomes 20, and halfway is 360 rather than 180.
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return a + delta * t;
}

Vector4 Blend(AnimatedProperty property, const Vector4& a, const Vector4& b, float t) {
    if (property == AnimatedProperty::LocalRotationZ) return {LerpDegrees(a.x, b.x, t), 0, 0, 0};
    return Lerp4(a, b, t);
}

}  // namespace

const std::string Animator::noState;

// The result points into this controller and is valid only while its states stay in place. With
// duplicate names the first wins.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    for (const auto& state : states)
        if (state.name == stateName) return &state;
    return nullptr;
}

void AnimatorController::Register(std::shared_ptr<const AnimatorController> controller) {
    std::lock_guard lock(controllersMutex);
    // std::move is only a cast; the pointer is emptied inside the assignment, after the name has
    // been read. Registering a name again replaces the entry, while animators already holding the
    // old controller keep it alive.
    Controllers()[controller->name] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimatorController::Find(std::string_view name) {
    std::lock_guard lock(controllersMutex);
    auto found = Controllers().find(name);
    return found == Controllers().end() ? nullptr : found->second;
}

// Needs a current host, because the animator joins that host's system as it is constructed.
Animator::Animator() { AnimatorSystem::Of(Host::Current()).Register(*this); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    states = std::move(controller);
    // The old controller may just have been released, so no pointer into it may remain. boundState
    // is compared by address, and a new state could reuse an old one's address.
    current = previous = Playing{};
    fadeSeconds = fadeElapsed = 0;
    fadeStart.clear();
    boundState = nullptr;
    bindings.clear();
}

bool Animator::HasState(std::string_view stateName) const { return states && states->FindState(stateName); }

void Animator::Start() {
    // A state chosen with Play before Start is kept rather than replaced by the default.
    if (!states || current.state || states->states.empty()) return;
    const std::string& first =
        states->defaultState.empty() ? states->states.front().name : states->defaultState;
    Enter(first, 0, 0);
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    return Enter(stateName, 0, normalizedTime);
}

bool Animator::CrossFade(std::string_view stateName, float seconds) { return Enter(stateName, seconds, 0); }

// An unknown name returns before anything changes, so the running state continues. Without a fade,
// or with no state playing, the switch is immediate and ends any fade in progress.
bool Animator::Enter(std::string_view stateName, float fade, float normalizedTime) {
    const AnimatorState* state = states ? states->FindState(stateName) : nullptr;
    if (!state) {
        Log::Warning("Animator on '{}': no state named '{}'{}", gameObject().name(), stateName,
                     states ? " in controller '" + states->name + "'" : std::string(" (no controller set)"));
        return false;
    }
    fadeStart.clear();
    if (fade > 0 && current.state) {
        // Copied before current is overwritten. During an earlier fade this drops the older of its
        // two states.
        previous = current;
        // The pose as it stands, for what the old state does not animate.
        for (const auto& track : state->tracks) {
            if (track.property == AnimatedProperty::Sprite) continue;
            // The snapshot keeps the track's address, by which Advance finds it again.
            if (auto* target = Target(track)) fadeStart.push_back({&track, Read(*target, track.property)});
        }
        fadeSeconds = fade;
        fadeElapsed = 0;
    } else {
        previous = Playing{};
        fadeSeconds = fadeElapsed = 0;
    }
    current.state = state;
    // Normalised time becomes seconds: 0.5 in a 2 s state starts at 1 s.
    current.time = normalizedTime * state->duration;
    Advance(0);
    return true;
}

// Not wrapped or clamped: a 2 s state that has run for 5 s returns 2.5, looping or not.
float Animator::normalizedTime() const {
    if (!current.state || current.state->duration <= 0) return 0;
    return current.time / current.state->duration;
}

// Maps the running clock into the state: at 5 s a 2 s state is at 1 s when it loops and at its
// end, 2 s, when it does not.
float Animator::StateTime(const Playing& playing) {
    const float duration = playing.state->duration;
    if (duration <= 0) return 0;
    if (playing.state->loop) return std::fmod(playing.time, duration);
    return std::min(playing.time, duration);
}

SceneObject* Animator::Target(const AnimatorTrack& track) const {
    if (track.path.empty()) return &gameObject();
    return gameObject().Find(track.path);
}

// Caches each track's target to avoid a path search every frame. A new state resets the cache, and
// a changed structure version makes the entry look its target up again. A failed lookup is cached
// too, so a missing child is retried only after the version changes.
SceneObject* Animator::BoundTarget(std::size_t trackIndex) {
    const auto& tracks = current.state->tracks;
    if (boundState != current.state || bindings.size() != tracks.size()) {
        boundState = current.state;
        bindings.assign(tracks.size(), {});
    }
    auto& binding = bindings[trackIndex];
    const std::uint64_t structure = Transform::structureVersion() + 1;  // never 0
    if (binding.structure != structure) {
        binding.target = Target(tracks[trackIndex]);
        binding.structure = structure;
    }
    return binding.target.Get();
}

const AnimatorTrack* Animator::Matching(const AnimatorState& state, const AnimatorTrack& track) {
    for (const auto& candidate : state.tracks)
        if (candidate.property == track.property && candidate.path == track.path) return &candidate;
    return nullptr;
}

Vector4 Animator::Sample(const AnimatorTrack& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    // Keys must be in time order. Times outside them take the first or last value; with keys 0 at
    // 0 s and 10 at 2 s, time 0.5 gives t = 0.25 and 2.5.
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
            // Keys blend straight: 0 to 360 degrees is a full turn.
            return Lerp4(keys[i - 1].value, keys[i].value, t);
        }
    }
    return keys.back().value;
}

std::shared_ptr<Sprite> Animator::SpriteAt(const AnimatorTrack& track, float time) {
    std::shared_ptr<Sprite> shown;
    for (const auto& key : track.spriteKeys) {
        // Before the first key its sprite is shown already: with A at 0.2 and B at 0.5, time 0
        // gives A and 0.6 gives B.
        if (key.time > time && shown) break;
        shown = key.sprite;
    }
    return shown;
}

// Single numbers travel in x, as Write and Blend expect. Without a sprite renderer the colour
// reads as all ones and alpha as 1.
Vector4 Animator::Read(SceneObject& target, AnimatedProperty property) {
    Transform& t = target.transform();
    switch (property) {
        case AnimatedProperty::LocalPosition: return Vector4(t.localPosition());
        case AnimatedProperty::LocalScale: return Vector4(t.localScale());
        case AnimatedProperty::LocalRotationZ: return {t.localEulerAngles().z, 0, 0, 0};
        case AnimatedProperty::Color:
            if (auto* renderer = target.GetComponent<SpriteRenderer>()) return Vector4(renderer->color);
            return Vector4::one();
        case AnimatedProperty::Alpha:
            if (auto* renderer = target.GetComponent<SpriteRenderer>()) return {renderer->color.a, 0, 0, 0};
            return {1, 0, 0, 0};
        case AnimatedProperty::Sprite: return {};
    }
    return {};
}

void Animator::Write(SceneObject& target, AnimatedProperty property, const Vector4& value) {
    Transform& t = target.transform();
    switch (property) {
        case AnimatedProperty::LocalPosition: t.SetLocalPosition(value); break;
        case AnimatedProperty::LocalScale: t.SetLocalScale(value); break;
        // Sets the x and y angles to zero, so an animated object keeps only its z rotation.
        case AnimatedProperty::LocalRotationZ: t.SetLocalEulerAngles({0, 0, value.x}); break;
        case AnimatedProperty::Color:
            if (auto* renderer = target.GetComponent<SpriteRenderer>())
                renderer->color = {value.x, value.y, value.z, value.w};
            break;
        case AnimatedProperty::Alpha:
            if (auto* renderer = target.GetComponent<SpriteRenderer>()) renderer->color.a = value.x;
            break;
        case AnimatedProperty::Sprite: break;
    }
}

void Animator::Advance(float seconds) {
    if (!current.state) return;
    const float step = seconds * speed;
    current.time += step * current.state->speed;
    if (previous.state) previous.time += step * previous.state->speed;
    float weight = 1;
    if (fadeSeconds > 0) {
        // The fade counts unscaled seconds: with speed 2, a 0.1 s step moves the states by 0.2 s
        // times their own speed but the fade by 0.1 s.
        fadeElapsed += seconds;
        // Frame times add up a little short (60 x 1/60 < 1): within a microsecond the fade is done.
        weight = fadeElapsed + 1e-6f >= fadeSeconds ? 1.0f : Mathf::Clamp01(fadeElapsed / fadeSeconds);
    }
    const float now = StateTime(current);
    for (std::size_t i = 0; i < current.state->tracks.size(); ++i) {
        const auto& track = current.state->tracks[i];
        SceneObject* target = BoundTarget(i);
        if (!target) continue;
        if (track.property == AnimatedProperty::Sprite) {
            // Sprites cannot blend: the new state's sprite shows from halfway through the fade.
            const bool useOld = weight < 0.5f && previous.state && Matching(*previous.state, track);
            const auto shown = useOld ? SpriteAt(*Matching(*previous.state, track), StateTime(previous))
                                      : SpriteAt(track, now);
            // A track that yields no sprite leaves the renderer's present one.
            if (auto* renderer = target->GetComponent<SpriteRenderer>(); renderer && shown)
                renderer->sprite = shown;
            continue;
        }
        Vector4 value = Sample(track, now);
        if (weight < 1) {
            // With neither an old track nor a snapshot, as when the target was absent on entry,
            // the blend starts from the new value itself and the track does not fade.
            Vector4 from = value;
            if (const AnimatorTrack* old = previous.state ? Matching(*previous.state, track) : nullptr) {
                from = Sample(*old, StateTime(previous));
            } else {
                for (const auto& snapshot : fadeStart)
                    if (snapshot.track == &track) from = snapshot.value;
            }
            value = Blend(track.property, from, value, weight);
        }
        Write(*target, track.property, value);
    }
    // Runs after the tracks, which still read the fade's data.
    if (fadeSeconds > 0 && weight >= 1) {
        fadeSeconds = fadeElapsed = 0;
        previous = Playing{};
        fadeStart.clear();
    }
}

AnimatorSystem& AnimatorSystem::Of(Host& host) {
    if (auto* system = host.GetSystem<AnimatorSystem>()) return *system;
    return host.AddSystem(std::make_unique<AnimatorSystem>());
}

void AnimatorSystem::Register(Animator& animator) {
    // Entries whose animator is gone are dropped here, so the list does not grow with every
    // animator ever made.
    std::erase_if(animators, [](const Ref<Animator>& entry) { return !entry; });
    animators.emplace_back(&animator);
}

void AnimatorSystem::Animate() {
    // Animators added while animating wait for the next frame.
    const auto running = animators;
    // Iterates a copy because Register erases from and appends to the list, which would invalidate
    // this loop. An animator destroyed meanwhile reads as null through its Ref.
    for (const auto& entry : running) {
        auto* animator = entry.Get();
        if (!animator || animator->IsDestroying() || !animator->isActiveAndEnabled()) continue;
        animator->Advance(animator->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

}  // namespace engine
