// ParticleSystem: emits particles in bursts and over time, moves them under gravity, colours them over
// their life, and draws each as its sprite. Child systems (particle systems on descendant objects) play,
// stop and clear with their parent. Particles live in world space or in the system's own space.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Circle, Cone };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// A value drawn uniformly between two constants for each particle (equal: a constant).
struct MinMaxFloat {
    float min = 0;
    float max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}
    MinMaxFloat(float low, float high) : min(low), max(high) {}
};

struct ParticleBurst {
    float time = 0;  // seconds after the system starts playing
    int count = 30;
};

struct ParticleSystemMain {
    float duration = 5;
    bool loop = true;
    MinMaxFloat startLifetime = 5;
    MinMaxFloat startSpeed = 5;
    MinMaxFloat startSize = 1;  // world units across
    Color startColor = Color::white();
    float gravityModifier = 0;  // times the world's gravity, 9.81 down
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
};

struct ParticleSystemEmission {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
};

// In the system's xy plane. Circle: from a disc of the radius, outward. Cone: up the system's y axis,
// spreading up to `angle` degrees either side, from a base of the radius.
struct ParticleSystemShape {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
    float angle = 25;
};

struct ParticleSystemColorOverLifetime {
    bool enabled = false;
    Gradient color;  // multiplies the start colour, along the particle's life 0..1
};

struct Particle {
    Vector3 position;  // world or local, by the simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color startColor = Color::white();
};

class ParticleSystem : public Renderer {
public:
    ParticleSystemMain main;
    ParticleSystemEmission emission;
    ParticleSystemShape shape;
    ParticleSystemColorOverLifetime colorOverLifetime;
    std::shared_ptr<Sprite> sprite;  // nullptr: a soft white circle
    std::uint32_t randomSeed = 0;    // 0: from the instance id, so runs repeat

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits now, whether playing or not (limited by maxParticles).
    void Emit(int count);
    // Advances the system (and its children) by seconds, as a frame does.
    void Simulate(float seconds, bool withChildren = true);

    bool isPlaying() const { return playing; }
    bool isEmitting() const { return emittingNow; }
    bool isStopped() const { return !playing && particles.empty(); }
    // Playing or holding live particles, here or (withChildren) in a child system.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& GetParticles() const { return particles; }
    float time() const { return playTime; }

    void Start() override;
    void Update() override;
    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

private:
    std::vector<ParticleSystem*> Children() const;  // on descendant objects, this one excluded
    void Step(float seconds);
    void EmitOne();
    float Draw01();
    float Pick(const MinMaxFloat& range);

    std::vector<Particle> particles;
    std::mt19937 random;
    bool seeded = false;
    bool playing = false;
    bool emittingNow = false;
    bool startedOnce = false;
    float playTime = 0;
    float emissionCarry = 0;  // fractional particles owed by the rate
};

}  // namespace engine
