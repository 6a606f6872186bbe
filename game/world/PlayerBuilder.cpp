/*
 * Assembles the hero as one object with its body, collider and behaviour parts, plus a child that
 * carries the giant trigger. Values from the settings are copied into the parts, and the facade
 * that ties them together is returned. The hero comes out at rest, with physics disabled, the
 * trail off and the giant child inactive.
 */
#include "game/world/PlayerBuilder.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/world/ActorAnimationChanger.h"
#include "game/world/ActorSkinChanger.h"
#include "game/world/GameLayers.h"
#include "game/world/GiantCollider.h"
#include "game/world/PlayerAnimationController.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerJumper.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/TagName.h"

PlayerFacade& BuildPlayer(engine::Host& host, const PlayerSettings& settings) {
    auto& hero = host.CreateObject("Player");
    hero.SetTag(TagName::Player);
    hero.SetLayer(GameLayers::Player);
    hero.transform().SetPosition(settings.startPosition);
    auto& body = hero.AddComponent<engine::RigidBody2D>();
    body.SetMass(settings.mass);
    // Contacts must not turn the hero; PlayerAnimationController turns the transform itself during
    // a spin.
    body.SetFreezeRotation(true);
    hero.AddComponent<engine::CircleCollider2D>().SetRadius(settings.colliderRadius);
    hero.AddComponent<ActorAnimationChanger>();
    auto& physics = hero.AddComponent<PlayerPhysics>();
    hero.AddComponent<PlayerAnimationController>();
    auto& jumper = hero.AddComponent<PlayerJumper>();
    jumper.jumpPower = settings.jumpPower;
    jumper.jumpCurve = settings.jumpCurve;
    // The transform was placed before this part is added because PlayerFacade::Awake reads its
    // start position from there. The assignment below gives the same value, whichever comes last.
    auto& facade = hero.AddComponent<PlayerFacade>();
    facade.scaleAnimationCurve = settings.scaleAnimationCurve;
    facade.giantMass = settings.giantMass;
    facade.startPosition = settings.startPosition;
    // Skins are drawn for a body of radius 0.5, standing on the collider's centre.
    auto& skinChanger = hero.AddComponent<ActorSkinChanger>();
    // A collider radius of 0.75 gives a skin scale of 1.5.
    skinChanger.scale = settings.colliderRadius / 0.5f;
    skinChanger.offset = engine::Vector3::zero();
    skinChanger.sortingOrderOffset = 2;
    auto& trail = hero.AddComponent<engine::TrailRenderer>();
    trail.time = 0.35f;
    trail.SetEnabled(false);
    trail.startWidth = settings.colliderRadius * 1.2f;
    trail.endWidth = 0;
    trail.startColor = engine::Color{1, 1, 1, 0.7f};
    trail.endColor = engine::Color{1, 1, 1, 0};
    trail.sortingOrder = 5;
    facade.trail = &trail;

    // Being a child, the trigger follows the hero's position and growth. It carries the hero's tag
    // and layer, so checks on either treat it as the hero.
    auto& giant = host.CreateObject("GiantCollider", &hero.transform());
    giant.SetTag(TagName::Player);
    giant.SetLayer(GameLayers::Player);
    auto& trigger = giant.AddComponent<engine::CircleCollider2D>();
    trigger.SetRadius(settings.giantColliderRadius);
    trigger.SetIsTrigger(true);
    facade.giantCollider = &giant.AddComponent<GiantCollider>();
    // PlayerFacade::IsGiant reads this active state, so a child left active would make the hero a
    // giant from the start.
    giant.SetActive(false);

    physics.DisablePhysics();
    return facade;
}
