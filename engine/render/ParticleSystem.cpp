/*
 * Keeps a list of particles that Step ages, moves, removes and adds to, and that Draw turns into
 * one quad each. Update calls Step once a frame; Simulate calls it on demand. Two flags steer it:
 * emittingNow lets Step add particles, while playing lasts until the final particle has died,
 * unless Stop ends it sooner. The order inside Step matters: old particles move and die, new ones
 * are born, and only then does the clock advance and the end of the cycle get checked.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/detail/RenderContext.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
}

// Returns the whole subtree as a flat list, so callers pass false on to each child; passing true
// would reach deeper systems several times.
std::vector<ParticleSystem*> ParticleSystem::Children() const {
    std::vector<ParticleSystem*> children;
    for (auto* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (system != this) children.push_back(system);
    }
    return children;
}

float ParticleSystem::Draw01() {
    // Seeding waits for the first number drawn, so randomSeed can be set after construction, but a
    // change after that draw has no effect.
    if (!seeded) {
        random.seed(randomSeed != 0 ? randomSeed : static_cast<std::uint32_t>(GetInstanceID() * 2654435761u));
        seeded = true;
    }
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
}

float ParticleSystem::Pick(const MinMaxFloat& range) {
    // A constant uses up no random number, so turning one into a range shifts all later draws. For
    // {2, 6}, a draw of 0.25 gives 3.
    return range.min == range.max ? range.min : Mathf::LerpUnclamped(range.min, range.max, Draw01());
}

void ParticleSystem::Play(bool withChildren) {
    // Playing again restarts the cycle; live particles stay.
    if (!playing) {
        // The clock and the carry reset only from the not-playing state; a Play in the middle of a
        // cycle lets it run on.
        playTime = 0;
        emissionCarry = 0;
    }
    playing = true;
    emittingNow = true;
    startedOnce = true;
    if (withChildren)
        for (auto* child : Children()) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    // Particles left alive go on moving and ageing in Step, but playTime stands still.
    emittingNow = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles.clear();
    // Not playing from now on; still alive (IsAlive) until its particles die.
    playing = false;
    if (withChildren)
        for (auto* child : Children()) child->Stop(false, behavior);
}

void ParticleSystem::Clear(bool withChildren) {
    particles.clear();
    // Once emission has ended, only live particles kept the system playing, and they are gone now.
    // While it still emits, it plays on.
    if (!emittingNow) playing = false;
    if (withChildren)
        for (auto* child : Children()) child->Clear(false);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing || !particles.empty()) return true;
    if (withChildren)
        for (auto* child : Children())
            if (child->IsAlive(false)) return true;
    return false;
}

void ParticleSystem::EmitOne() {
    // At the cap a particle is dropped, not postponed: Step has already taken it off
    // emissionCarry.
    if (static_cast<int>(particles.size()) >= main.maxParticles) return;
    Particle particle;
    Vector3 offset{}, direction{0, 1, 0};
    if (shape.enabled) {
        const float turn = Draw01() * 2.0f * Mathf::PI;
        // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half
        // the radius, and that inner disc is a quarter of the area.
        const float distance = shape.radius * std::sqrt(Draw01());
        if (shape.shapeType == ParticleSystemShapeType::Circle) {
            direction = {std::cos(turn), std::sin(turn), 0};
            offset = direction * distance;
        } else {
            // Maps the draw to -angle..angle: with angle 25, a draw of 0.9 gives 20 degrees, which
            // leans towards -x.
            const float spread = (Draw01() * 2.0f - 1.0f) * shape.angle * Mathf::Deg2Rad;
            direction = {-std::sin(spread), std::cos(spread), 0};
            offset = {(Draw01() * 2.0f - 1.0f) * shape.radius, 0, 0};
        }
    } else {
        const float turn = Draw01() * 2.0f * Mathf::PI;
        direction = {std::cos(turn), std::sin(turn), 0};
    }
    const Vector3 velocity = direction * Pick(main.startSpeed);
    // World particles are placed once, at birth, and stay behind when the object moves; local ones
    // follow it through the matrix in Draw.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        particle.position = transform().TransformPoint(offset);
        particle.velocity = transform().TransformDirection(velocity);
    } else {
        particle.position = offset;
        particle.velocity = velocity;
    }
    // The floor keeps age / lifetime in Draw from dividing by zero.
    particle.lifetime = std::max(Pick(main.startLifetime), 1e-4f);
    particle.size = Pick(main.startSize);
    particle.startColor = main.startColor;
    particles.push_back(particle);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Step(float seconds) {
    if (seconds < 0) return;
    // Most systems of a scene sit idle between their bursts: nothing to age, emit or stop, and the
    // gravity below costs a walk up the hierarchy.
    if (!playing && !emittingNow && particles.empty()) return;
    // Age and move what is alive first, so particles born in this step start at age 0.
    Vector3 gravity{0, -kGravity * main.gravityModifier, 0};
    // Turned into the system's space, so that local particles still fall down the world when the
    // object is rotated.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = transform().InverseTransformDirection(gravity);
    for (auto& particle : particles) {
        particle.age += seconds;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest at normal gravity, 0.1 s gives -0.981 and a move of -0.0981.
        particle.velocity = particle.velocity + gravity * seconds;
        particle.position = particle.position + particle.velocity * seconds;
    }
    // Removing the dead before emitting frees their places under maxParticles for this step's
    // births.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // With the module off the clock below still runs, so bursts due in that time are skipped, not
    // made up later.
    if (emittingNow && emission.enabled) {
        const float before = playTime, after = playTime + seconds;
        // Without looping, the rate stops at the duration: a step from 4.9 to 5.2 with duration 5
        // and rate 10 owes about 1 particle, not 3.
        const float cycleEnd = main.loop ? after : std::min(after, main.duration);
        for (const auto& burst : emission.bursts) {
            // A burst fires when its time enters (before, after]; time 0 fires on the first step.
            float time = burst.time;
            // A zero duration must not enter the loop, which would never advance.
            if (main.loop && main.duration > 0) {
                // Tries each cycle the step touches: with duration 5 and a burst at 1, a step from
                // 4.8 to 6.2 tests 1 and 6, and only 6 fires.
                for (float cycle = std::floor(before / main.duration) * main.duration; cycle <= after;
                     cycle += main.duration) {
                    const float at = cycle + time;
                    if ((at > before || (before == 0 && at == 0)) && at <= after) Emit(burst.count);
                }
            } else if ((time > before || (before == 0 && time == 0)) && time <= cycleEnd) {
                Emit(burst.count);
            }
        }
        // The fraction carries over: at rate 10, steps of 0.25 s owe 2.5 particles, so 2 are
        // emitted, then 3.
        emissionCarry += emission.rateOverTime * std::max(cycleEnd - before, 0.0f);
        const int owed = static_cast<int>(emissionCarry);
        emissionCarry -= owed;
        Emit(owed);
    }
    if (playing) {
        playTime += seconds;
        if (!main.loop && playTime >= main.duration) emittingNow = false;
        if (!emittingNow && particles.empty()) playing = false;
    }
}

void ParticleSystem::Simulate(float seconds, bool withChildren) {
    Step(seconds);
    if (withChildren)
        for (auto* child : Children()) child->Step(seconds);
}

void ParticleSystem::Start() {
    // An earlier Play counts even if it was stopped since, so playOnAwake does not restart a
    // system that a script has stopped.
    if (main.playOnAwake && !startedOnce) Play(false);
}

// Steps this system alone, since child systems have their own Update.
void ParticleSystem::Update() { Step(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

Bounds ParticleSystem::bounds() const {
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    // Starting from the object's position gives an empty system a valid box of a single point.
    Vector3 low = transform().position(), high = low;
    for (const auto& particle : particles) {
        const Vector3 p = local ? transform().TransformPoint(particle.position) : particle.position;
        const float half = particle.size * 0.5f;
        low = {std::min(low.x, p.x - half), std::min(low.y, p.y - half), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x + half), std::max(high.y, p.y + half), std::max(high.z, p.z)};
    }
    return Bounds::FromMinMax(low, high);
}

void ParticleSystem::Draw(RenderContext& context) {
    if (particles.empty()) return;
    const Sprite* image = sprite ? sprite.get() : Sprite::WhiteCircle().get();
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    // The x scale sizes both sides of the quad, and its absolute value keeps a mirrored object's
    // particles from turning inside out.
    const float scale = local ? std::fabs(transform().lossyScale().x) : 1.0f;
    const Color tint = Tint();
    for (const auto& particle : particles) {
        const Vector2 centre =
            local ? Vector2(toWorld.MultiplyPoint3x4(particle.position)) : Vector2(particle.position);
        const float half = particle.size * scale * 0.5f;
        // Mixed anew on each draw, so changes to the tint or gradient show on live particles,
        // while main.startColor was copied at birth.
        Color color = particle.startColor * tint;
        if (colorOverLifetime.enabled)
            color = color * colorOverLifetime.color.Evaluate(particle.age / particle.lifetime);
        const Vector2 corners[4] = {centre + Vector2{-half, -half}, centre + Vector2{half, -half},
                                    centre + Vector2{half, half}, centre + Vector2{-half, half}};
        context.DrawQuad(image, corners, color);
    }
}

}  // namespace engine
