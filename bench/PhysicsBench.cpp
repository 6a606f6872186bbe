// One physics step of the peer scene (60 static boxes, 20 circle triggers, one bouncing ball) through
// our layer, and raw Box2D stepping the same bodies with the same bounce rule. Goal: ours costs at
// most 30% more than Box2D's own step; compare the two lines' times.
#include <memory>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Boxes stand in 5 columns, 4 apart, and 12 rows, 12 apart: i = 7 is column 2, row 1, so (0, -12).
// The last row is at y = -132.
float BoxX(int i) { return static_cast<float>(i % 5) * 4 - 8; }
float BoxY(int i) { return -static_cast<float>(i / 5) * 12; }
// Triggers stand in 4 columns, 5 apart, and 5 rows, 25 apart: i = 6 is column 2, row 1, so (2.5,
// -31).
float TriggerX(int i) { return static_cast<float>(i % 4) * 5 - 7.5f; }
float TriggerY(int i) { return -static_cast<float>(i / 4) * 25 - 6; }

// The bounce rule on the engine side: a touch replaces the ball's whole velocity, whatever its
// speed was. The body pointer is used unchecked, so it must be set before the first step.
class Bouncer : public engine::Behaviour {
public:
    engine::RigidBody2D* body = nullptr;
    void OnCollisionEnter2D(const engine::Collision2D&) override { body->SetVelocity({0, 12}); }
    // Launches again while the contact lasts, so a ball still touching after the first launch does
    // not come to rest.
    void OnCollisionStay2D(const engine::Collision2D&) override { body->SetVelocity({0, 12}); }
};

void BM_PhysicsStepEngine(benchmark::State& state) {
    engine::Host host;
    for (int i = 0; i < 60; ++i) {
        auto& box = engine::CreateObject("Box");
        box.transform().SetPosition({BoxX(i), BoxY(i), 0});
        box.AddComponent<engine::BoxCollider2D>().SetSize({2, 0.5f});
    }
    for (int i = 0; i < 20; ++i) {
        auto& trigger = engine::CreateObject("Trigger");
        trigger.transform().SetPosition({TriggerX(i), TriggerY(i), 0});
        auto& circle = trigger.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(1);
        circle.SetIsTrigger(true);
    }
    auto& ball = engine::CreateObject("Ball");
    // Straight above box 2, which is centred on (0, 0), so the ball falls on to it.
    ball.transform().SetPosition({0, 10, 0});
    auto& body = ball.AddComponent<engine::RigidBody2D>();
    ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    ball.AddComponent<Bouncer>().body = &body;
    auto& world = engine::PhysicsWorld::Of(host);
    for (auto _ : state) {
        if (body.position().y < -150.0f) body.SetVelocity({0, 12});
        // Steps the physics world directly rather than through a whole host frame, so the time
        // compares with the raw world's step.
        world.FixedStep(kStep);
    }
}
BENCHMARK(BM_PhysicsStepEngine);

// Keeps a running count of the ball's solid contacts: touching two boxes makes it 2, leaving one
// makes it 1, and above zero means the ball is touching something.
class TouchListener : public b2ContactListener {
public:
    b2Body* ball = nullptr;
    int boxContacts = 0;
    void BeginContact(b2Contact* contact) override { Count(contact, 1); }
    void EndContact(b2Contact* contact) override { Count(contact, -1); }

private:
    void Count(b2Contact* contact, int change) {
        // Box2D reports sensor overlaps here too; counting them would make the ball bounce off
        // triggers it should pass through.
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
        if (contact->GetFixtureA()->GetBody() == ball || contact->GetFixtureB()->GetBody() == ball)
            boxContacts += change;
    }
};

void BM_PhysicsStepRawBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0, -9.81f));
    TouchListener listener;
    world.SetContactListener(&listener);
    // One static body per collider, as our layer builds them.
    for (int i = 0; i < 60; ++i) {
        b2BodyDef definition;
        definition.position.Set(BoxX(i), BoxY(i));
        b2PolygonShape box;
        // SetAsBox takes half extents, so 1 and 0.25 give the same 2 by 0.5 box as the engine
        // scene.
        box.SetAsBox(1, 0.25f);
        world.CreateBody(&definition)->CreateFixture(&box, 1);
    }
    for (int i = 0; i < 20; ++i) {
        b2BodyDef definition;
        definition.position.Set(TriggerX(i), TriggerY(i));
        b2CircleShape circle;
        circle.m_radius = 1;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.isSensor = true;
        world.CreateBody(&definition)->CreateFixture(&fixture);
    }
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(0, 10);
    b2Body* ball = world.CreateBody(&definition);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    ball->CreateFixture(&circle, 1);
    // Must be set before the first step: the listener counts only contacts that involve this body.
    listener.ball = ball;
    for (auto _ : state) {
        if (ball->GetPosition().y < -150.0f) ball->SetLinearVelocity({0, 12});
        world.Step(kStep, 8, 3);
        // The bounce is applied after the step from the count the callbacks left, and repeats on
        // each step that ends in contact, as Bouncer does with enter and stay.
        if (listener.boxContacts > 0) ball->SetLinearVelocity({0, 12});
    }
}
BENCHMARK(BM_PhysicsStepRawBox2D);

}  // namespace
