#include "game/world/Balloon.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/random/Random.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/TagName.h"
#include "toolkit/AudioManager.h"

void Balloon::Init() {
    // A punch adds its offset to the scale: end it before putting the scale back.
    tween.Kill();
    tween = {};
    transform().SetLocalScale(defaultScale);
    gameObject().SetActive(true);
}

void Balloon::OnCollisionEnter2D(const engine::Collision2D& collision) {
    auto& other = collision.gameObject();
    if (!other.CompareTag(TagName::Player)) return;
    auto* body = other.GetComponent<PlayerPhysics>();
    if (!body) return;
    if (auto* audio = TovariUtilities::AudioManager::Instance()) {
        audio->PlayOneShot("Spring" + std::to_string(engine::Random::Range(1, 7)), 0.8f, 1);
    }
    const engine::Vector3 offset = other.transform().position() - transform().position();
    // From well above, the bounce goes nearly straight up; from the side or below, mostly sideways.
    const engine::Vector3 direction = engine::Vector3{offset.x, offset.y < 10 ? 1.0f : 15.0f, 0}.normalized();
    body->SetVelocity(direction * BouncePower);
    tween.Kill();
    transform().SetLocalScale(defaultScale);
    tween = engine::Tween::PunchScale(transform(), {0.5f, 0.5f, 0.5f}, 0.5f, 10, 1);
}
