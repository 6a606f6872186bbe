/*
 * Turns a touch by the hero's body into a launch: whatever still drives the body is stopped, a new
 * velocity is set with physics off, and physics returns 0.3 seconds later. The ramp and the
 * delayed return both run on the body, so the next spring's StopAllRoutines cancels them together.
 */
#include "game/world/Spring.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerJumper.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/TagName.h"
#include "toolkit/AudioManager.h"
#include "toolkit/Easing.h"
#include "toolkit/ParticleManager.h"
#include "toolkit/ZubUtilities.h"

using engine::Vector3;
using TovariUtilities::ZubUtilities;

void Spring::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag(TagName::Player)) return;
    auto* body = other.gameObject().GetComponent<PlayerPhysics>();
    if (!body) return;
    const Vector3 heroPosition = body->transform().position();
    if (type != SpringType::Start) {
        if (auto* particles = TovariUtilities::ParticleManager::Instance())
            particles->PlayOneShot("RippleEff", heroPosition);
        if (auto* audio = TovariUtilities::AudioManager::Instance()) audio->PlayOneShot("Collision", 0.2f, 1);
    }
    // Ends a bounce push still running, or it would overwrite the launch. The push runs on the
    // hero's jumper, beside the body's own timed effects.
    body->StopAllRoutines();
    if (auto* hero = body->owner()) {
        if (auto* jumper = hero->Jumper()) jumper->CancelJump();
    }

    const Vector3 up = transform().up();
    if (type == SpringType::Start) {
        const Vector3 direction = (transform().position() - heroPosition).normalized();
        // Keeps the current speed but points it at the spring: a body moving at 40 ramps from
        // about 40 to 150 along direction. This type does not use power.
        const Vector3 startVelocity = direction * body->Velocity().magnitude();
        const Vector3 endVelocity = direction * 150;
        body->DisablePhysics();
        // On the hero's body, so the next spring's stop ends it.
        ZubUtilities::FloatLerp(
            0.2f,
            [body, startVelocity, endVelocity](float progress) {
                const float t = engine::Mathf::Clamp01(TovariUtilities::Easing::InExpo(progress));
                body->SetVelocity(startVelocity + (endVelocity - startVelocity) * t);
            },
            *body);
        if (auto* audio = TovariUtilities::AudioManager::Instance()) audio->PlayOneShot("Acceleration", 1, 1);
    } else {
        Vector3 direction = up;
        if (type == SpringType::Reflect) {
            // Flips the part of the motion along up: with up (0, 1, 0), (3, -4, 0) becomes (3, 4,
            // 0), and power 80 makes it (48, 64, 0).
            direction = Vector3::Reflect(body->Velocity(), up);
        } else {
            // Every SpeedUp launch starts from the same spot, wherever the hero touched the
            // spring.
            body->transform().SetPosition(transform().position() + up * 0.3f);
        }
        body->DisablePhysics();
        body->SetVelocity(direction.normalized() * power);
    }
    // Outlasts the 0.2 s ramp of Start by 0.1 s, so physics does not return during it.
    ZubUtilities::Delay(
        0.3f, [body] { body->EnablePhysics(); }, *body);
}
