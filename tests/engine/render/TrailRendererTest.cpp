// Trails: points recorded as the object moves, aged away after `time`, stopped by emitting, and cleared.
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "support/World.h"

using namespace engine;

namespace {

struct MoveRight : Behaviour {
    float unitsPerFrame = 0.5f;
    void Update() override { transform().Translate({unitsPerFrame, 0, 0}, Space::World); }
};

TEST(TrailRenderer, KeepsTheLastSecondsOfThePath) {
    engine::testing::World world;
    auto& object = CreateObject("Hero");
    auto& mover = object.AddComponent<MoveRight>();
    auto& trail = object.AddComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.minVertexDistance = 0.1f;
    world.Step(60);
    // One point a frame; those older than 0.25 s (15 frames) are gone.
    EXPECT_NEAR(trail.positionCount(), 16, 1);
    EXPECT_EQ(trail.GetPosition(trail.positionCount() - 1), object.transform().position());
    const auto geometry = trail.BuildGeometry();
    ASSERT_FALSE(geometry.vertices.empty());
    EXPECT_GT(geometry.vertices.front().color.a, 0.9f) << "opaque at the object";
    EXPECT_LT(geometry.vertices[geometry.vertices.size() - 1].color.a, 0.1f) << "faded at the tail";

    mover.unitsPerFrame = 0.01f;  // below minVertexDistance: no new points
    world.Step(3);
    const int afterSlow = trail.positionCount();
    EXPECT_LT(afterSlow, 16);

    trail.emitting = false;
    mover.unitsPerFrame = 0.5f;
    world.Step(20);
    EXPECT_EQ(trail.positionCount(), 0) << "no new points, and the old ones aged away";

    trail.emitting = true;
    world.Step(5);
    EXPECT_EQ(trail.positionCount(), 5);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
}

}  // namespace
