// One frame of the game scene on level 10, mid-play, headless and without drawing, with the bot
// playing; and raw Box2D stepping a copy of the same bodies and shapes. The game's own work is the
// frame minus the physics step; the goal is a frame within 15 µs (a whole play within 16.7 µs a
// frame: see BM_AutoplayFrame), and the game's own work no more than Box2D's step.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "bench/TemporaryStore.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "game/flow/MyGameManager.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/GameScene.h"
#include "toolkit/RegisterParameter.h"
#include "toolkit/ToolkitTemplates.h"

namespace {

constexpr int BenchLevel = 10;
constexpr int WarmUpFrames = 420;  // the bot has started the play and the hero is on its way up

// The game scene with the bot, on a fresh in-memory preference store, played into the level.
class PlayedScene {
public:
    explicit PlayedScene(benchmark::State& state) : store(state) {
        TovariUtilities::RegisterToolkitTemplates();
        RegisterGameScene();
        host = std::make_unique<engine::Host>();
        TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(BenchLevel);
        host->LoadScene(kGameSceneName);
        engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        for (int i = 0; i < WarmUpFrames; ++i) host->StepFrame();
    }
    ~PlayedScene() { host.reset(); }
    engine::Host& Host() { return *host; }

private:
    TemporaryStore store;
    std::unique_ptr<engine::Host> host;
};

void BM_GameSceneFrame(benchmark::State& state) {
    PlayedScene scene(state);
    auto* manager = MyGameManager::Instance();
    for (auto _ : state) {
        scene.Host().StepFrame();
        // The bot clears levels as it goes: keep it on the level measured.
        if (manager->CurrentLevel() != BenchLevel) {
            state.PauseTiming();
            manager->DebugSetLevel(BenchLevel);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_GameScenePhysicsStep(benchmark::State& state) {
    PlayedScene scene(state);
    auto& world = engine::PhysicsWorld::Of(scene.Host());
    const float step = engine::Time::fixedDeltaTime();
    for (auto _ : state) world.FixedStep(step);
}
BENCHMARK(BM_GameScenePhysicsStep)->Unit(benchmark::kMicrosecond);

b2BodyType ToBox2D(engine::RigidbodyType2D type) {
    switch (type) {
        case engine::RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case engine::RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case engine::RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_staticBody;
}

// The scene's live colliders as Box2D bodies: one body per rigid body (its colliders as fixtures in
// its frame), one static body per collider without one, as our layer builds them.
void CopyScene(b2World& world, std::vector<b2Body*>& dynamicBodies) {
    std::vector<engine::ColliderShape> shapes;
    for (auto* collider : engine::FindObjectsOfType<engine::Collider2D>()) {
        if (!collider->isInWorld()) continue;
        const auto& transform = collider->transform();
        auto* rigidBody = collider->attachedRigidbody();
        b2BodyDef definition;
        const auto position = rigidBody ? rigidBody->position()
                                        : engine::Vector2{transform.position().x, transform.position().y};
        definition.position.Set(position.x, position.y);
        if (rigidBody) {
            definition.type = ToBox2D(rigidBody->bodyType());
            definition.linearVelocity.Set(rigidBody->velocity().x, rigidBody->velocity().y);
            definition.gravityScale = rigidBody->gravityScale();
            definition.fixedRotation = rigidBody->freezeRotation();
        }
        auto* body = world.CreateBody(&definition);
        if (definition.type == b2_dynamicBody) dynamicBodies.push_back(body);
        shapes.clear();
        const auto scale = transform.lossyScale();
        collider->BuildShapes({scale.x, scale.y}, shapes);
        for (const auto& shape : shapes) {
            b2FixtureDef fixture;
            fixture.isSensor = collider->isTrigger();
            fixture.density = 1;
            b2CircleShape circle;
            b2PolygonShape polygon;
            b2EdgeShape edge;
            if (shape.kind == engine::ColliderShape::Kind::Circle) {
                circle.m_p.Set(shape.center.x, shape.center.y);
                circle.m_radius = shape.radius;
                fixture.shape = &circle;
            } else if (shape.kind == engine::ColliderShape::Kind::Polygon && shape.pointCount >= 3) {
                b2Vec2 points[8];
                for (int i = 0; i < shape.pointCount; ++i)
                    points[i].Set(shape.points[i].x, shape.points[i].y);
                polygon.Set(points, shape.pointCount);
                fixture.shape = &polygon;
            } else if (shape.kind == engine::ColliderShape::Kind::Edge) {
                edge.SetTwoSided({shape.points[0].x, shape.points[0].y},
                                 {shape.points[1].x, shape.points[1].y});
                fixture.shape = &edge;
            } else {
                continue;
            }
            body->CreateFixture(&fixture);
        }
    }
}

void BM_GameSceneRawBox2D(benchmark::State& state) {
    PlayedScene scene(state);
    const auto gravity = engine::Physics2D::gravity();
    b2World world({gravity.x, gravity.y});
    std::vector<b2Body*> dynamicBodies;
    CopyScene(world, dynamicBodies);
    const float step = engine::Time::fixedDeltaTime();
    const int velocityIterations = engine::Physics2D::velocityIterations();
    const int positionIterations = engine::Physics2D::positionIterations();
    for (auto _ : state) {
        world.Step(step, velocityIterations, positionIterations);
        // Keep the copies in play as the bot keeps the hero: back up when they fall away.
        for (auto* body : dynamicBodies) {
            if (body->GetLinearVelocity().y < -60) body->SetLinearVelocity({0, 60});
        }
    }
    state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
}
BENCHMARK(BM_GameSceneRawBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace
