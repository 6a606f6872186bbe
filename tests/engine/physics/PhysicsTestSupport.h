// Helpers for the physics tests: a recorder of contact callbacks and shorthands to build bodies.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"

namespace engine::testing {

// Counts the contact callbacks its object receives and notes them as "<Hook>:<other object>".
class ContactRecorder : public Behaviour {
public:
    // Nothing in this class sets the counters back, so a test compares running totals: after a
    // contact ends and starts again, the enter count is 2.
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    std::vector<std::string> notes;  // enter and exit only; stays are counted
    Collision2D lastEnter;           // pointers valid only while the colliders live
    // Optional hooks, empty by default. They run inside the callback, which lets a test change
    // bodies and colliders in the middle of a dispatch.
    std::function<void(const Collision2D&)> onCollisionEnter;
    std::function<void(Collider2D&)> onTriggerEnter;

    void OnCollisionEnter2D(const Collision2D& collision) override {
        ++collisionEnter;
        lastEnter = collision;
        notes.push_back("CollisionEnter:" + collision.gameObject().name());
        // Called last, so the count, lastEnter and the note are complete even if the hook disables
        // or destroys one of the objects.
        if (onCollisionEnter) onCollisionEnter(collision);
    }
    void OnCollisionStay2D(const Collision2D&) override { ++collisionStay; }
    void OnCollisionExit2D(const Collision2D& collision) override {
        ++collisionExit;
        notes.push_back("CollisionExit:" + collision.gameObject().name());
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        ++triggerEnter;
        notes.push_back("TriggerEnter:" + other.gameObject().name());
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay2D(Collider2D&) override { ++triggerStay; }
    void OnTriggerExit2D(Collider2D& other) override {
        ++triggerExit;
        notes.push_back("TriggerExit:" + other.gameObject().name());
    }
};

// Builds a collider without a body, which makes it static until a test adds one. The size is the
// full extent around the centre: {4, 0.5f} at y = 0 has its top at 0.25.
inline SceneObject& MakeBox(const std::string& name, Vector2 at, Vector2 size, bool trigger = false) {
    auto& object = CreateObject(name);
    object.transform().SetPosition({at.x, at.y, 0});
    auto& box = object.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return object;
}

inline SceneObject& MakeBall(const std::string& name, Vector2 at, float radius = 0.5f,
                             RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto& object = CreateObject(name);
    object.transform().SetPosition({at.x, at.y, 0});
    // The body is added and given its type before the collider, so the circle belongs to it from
    // the start and is never a static shape.
    auto& body = object.AddComponent<RigidBody2D>();
    body.SetBodyType(type);
    object.AddComponent<CircleCollider2D>().SetRadius(radius);
    return object;
}

}  // namespace engine::testing
