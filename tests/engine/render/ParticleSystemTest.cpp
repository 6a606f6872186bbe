// Particles: bursts and rates emit the counts they say, particles die after their lifetime, children
// play with their parent, gravity, and local against world simulation space.
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "support/World.h"

using namespace engine;

namespace {

// A one-shot burst: no rate, a short cycle, fixed lifetime, no motion unless asked.
ParticleSystem& AddBurst(SceneObject& object, int count, float lifetime) {
    auto& system = object.AddComponent<ParticleSystem>();
    // Keeps the system idle until a test calls Play, so the test decides in which frame the
    // particles are born.
    system.main.playOnAwake = false;
    system.main.loop = false;
    system.main.duration = 0.5f;
    system.main.startLifetime = lifetime;
    system.main.startSpeed = 0;
    system.emission.rateOverTime = 0;
    // The burst sits at time 0 of the cycle, so it fires in the first step after Play. A count of
    // 0 leaves a system that emits only by rate or through Emit.
    system.emission.bursts = {{0.0f, count}};
    return system;
}

TEST(ParticleSystem, BurstEmitsItsCountAndParticlesDieAfterTheirLifetime) {
    engine::testing::World world;
    auto& system = AddBurst(CreateObject("Burst"), 30, 1.0f);
    world.Step();
    EXPECT_EQ(system.particleCount(), 0) << "nothing before Play";
    system.Play();
    world.Step();
    EXPECT_EQ(system.particleCount(), 30);
    EXPECT_TRUE(system.isPlaying());
    // The burst was born in the step before, so the particles are just short of one second old;
    // three more steps take them past it.
    world.Step(58);  // 58 / 60 s old
    EXPECT_EQ(system.particleCount(), 30);
    world.Step(3);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_FALSE(system.isPlaying());
}

TEST(ParticleSystem, EmitRateAndMaxParticles) {
    engine::testing::World world;
    auto& system = AddBurst(CreateObject("Rate"), 0, 10.0f);
    // The cycle lasts only half a second, so without looping the rate would stop at about 10
    // particles instead of 20.
    system.main.loop = true;
    system.emission.rateOverTime = 20;
    system.main.maxParticles = 1000;
    system.Play();
    world.Step(60);
    EXPECT_NEAR(system.particleCount(), 20, 1);
    system.Emit(5);
    EXPECT_NEAR(system.particleCount(), 25, 1) << "Emit adds at once";
    system.main.maxParticles = 26;
    system.Emit(100);
    // Roughly 25 particles are alive, so the limit admits only what is missing up to 26 and drops
    // the rest of the 100.
    EXPECT_EQ(system.particleCount(), 26);
    system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystem, ChildSystemsPlayStopAndClearWithTheParent) {
    engine::testing::World world;
    auto& parentObject = CreateObject("Effect");
    auto& parent = AddBurst(parentObject, 10, 2.0f);
    // The hierarchy comes from the transforms: passing a parent transform is all that ties one
    // system to another.
    auto& child = AddBurst(CreateObject("Sparks", &parentObject.transform()), 4, 2.0f);
    auto& grandchild = AddBurst(CreateObject("Smoke", &child.transform()), 2, 2.0f);
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    EXPECT_TRUE(grandchild.isPlaying());
    world.Step();
    EXPECT_EQ(parent.particleCount(), 10);
    EXPECT_EQ(child.particleCount(), 4);
    EXPECT_EQ(grandchild.particleCount(), 2);

    parent.Stop();
    // Stop reaches the children too, but ends only emission; the particles already born stay until
    // they expire or Clear removes them.
    EXPECT_FALSE(child.isEmitting());
    EXPECT_TRUE(parent.IsAlive()) << "stopped, but its particles still live";
    parent.Clear();
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_FALSE(parent.IsAlive());

    child.Play(false);
    EXPECT_FALSE(parent.isPlaying()) << "a child does not start its parent";
    EXPECT_FALSE(grandchild.isPlaying()) << "withChildren = false plays this system alone";
    // By default IsAlive counts the systems below as well; with false it looks at the parent
    // alone, which was cleared and not restarted.
    EXPECT_TRUE(parent.IsAlive()) << "alive through a child";
    EXPECT_FALSE(parent.IsAlive(false));
}

TEST(ParticleSystem, GravityPullsParticlesDown) {
    engine::testing::World world;
    auto& system = AddBurst(CreateObject("Fall"), 1, 5.0f);
    system.main.gravityModifier = 2;
    system.Play();
    world.Step(31);  // born in the first frame, then 30 frames of fall: 0.5 s
    ASSERT_EQ(system.particleCount(), 1);
    EXPECT_NEAR(system.GetParticles()[0].velocity.y, -9.81f * 2 * 0.5f, 1e-3f);
    // Exact fall is half of 2 * 9.81 times 0.5 squared, about 2.45. Moving in steps of 1 / 60 s
    // shifts that by about 0.08, which the tolerance absorbs.
    EXPECT_NEAR(system.GetParticles()[0].position.y, -9.81f * 0.25f, 0.2f);
}

TEST(ParticleSystem, WorldSpaceParticlesStayBehindWhenTheSystemMoves) {
    for (auto space : {ParticleSystemSimulationSpace::World, ParticleSystemSimulationSpace::Local}) {
        engine::testing::World world;
        auto& object = CreateObject("Trail");
        object.transform().SetPosition({1, 2, 0});
        auto& system = AddBurst(object, 1, 5.0f);
        // Without a shape the particle is born exactly at the system's origin, so its position can
        // be compared for equality.
        system.shape.enabled = false;
        system.main.simulationSpace = space;
        system.Play();
        world.Step();
        object.transform().SetPosition({6, 2, 0});
        world.Step();
        const Vector3 centre = system.bounds().center;
        if (space == ParticleSystemSimulationSpace::World) {
            // World space stores the birthplace in world coordinates, so moving the object leaves
            // it alone. Local space stores an offset from the object, which stays zero while the
            // bounds follow to (6, 2, 0).
            EXPECT_EQ(system.GetParticles()[0].position, Vector3(1, 2, 0));
            EXPECT_NEAR(system.bounds().min().x, 1.0f - 0.5f, 1e-4f) << "bounds reach back to the particle";
        } else {
            EXPECT_EQ(system.GetParticles()[0].position, Vector3(0, 0, 0));
            EXPECT_EQ(centre, Vector3(6, 2, 0));
        }
    }
}

TEST(ParticleSystem, ShapesSendParticlesOutward) {
    engine::testing::World world;
    auto& system = AddBurst(CreateObject("Ring"), 50, 5.0f);
    system.main.startSpeed = 3;
    system.shape.shapeType = ParticleSystemShapeType::Circle;
    system.shape.radius = 0.5f;
    system.Play();
    world.Step();
    for (const auto& particle : system.GetParticles()) {
        EXPECT_NEAR(particle.velocity.magnitude(), 3, 1e-4f);
        // The extra 3 / 60 is the distance covered in one step at speed 3, in case a particle born
        // on the rim has already moved.
        EXPECT_LE(Vector2(particle.position).magnitude(), 0.5f + 3.0f / 60 + 1e-4f);
    }
    system.shape.shapeType = ParticleSystemShapeType::Cone;
    system.shape.angle = 20;
    // The circle's particles would live five seconds and fail the cone check, so they are removed
    // first; stopping then lets Play begin a new cycle with its burst at time 0.
    system.Clear();
    system.Stop();
    system.Play();
    world.Step();
    // The cone opens along +y: at speed 3 and at most 20 degrees off the axis, the upward part is
    // at least 3 * cos 20, about 2.82.
    for (const auto& particle : system.GetParticles())
        EXPECT_GE(particle.velocity.y, 3 * std::cos(20 * Mathf::Deg2Rad) - 1e-4f) << "inside the cone";
}

}  // namespace
