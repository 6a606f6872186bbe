// CharacterArt: the generated figure of the hero and the waiting characters (a capsule body with a
// face, arms and legs, all plain sprites) and the "Character" animator controller that poses it.
#pragma once

#include "engine/math/Color.h"

namespace engine {
class SceneObject;
}

inline constexpr const char* kCharacterControllerName = "Character";

// Adds the child "Art" (Body, Face with EyeL/EyeR, ArmL, ArmR, LegL, LegR) under the actor, about 1.4
// units tall and 1 wide at the actor's scale 1 (sized around a circle collider of radius 0.5, feet a
// little below it), drawn around sortingOrder (limbs behind the body, the face in front). Adds an
// Animator on the actor with the "Character" controller (registered on first use) and hands it to the
// actor's ActorAnimationChanger, if it has one. Returns the Art object.
engine::SceneObject& BuildCharacterArt(engine::SceneObject& actor, engine::Color bodyColor,
                                       int sortingOrder = 10);

// Recolours a figure made by BuildCharacterArt (skins, followers taking a new colour).
void SetCharacterColor(engine::SceneObject& art, engine::Color bodyColor);

// The darker shade of a body colour used for its outline and limbs; alpha is kept.
engine::Color CharacterOutline(engine::Color body);

// Registers (or replaces) the "Character" controller: Idle, JumpUp1-4, JumpDown1-2, CrashLeft,
// CrashRight, JumpTrick and Goal1-6, entering Idle.
void RegisterCharacterAnimator();
