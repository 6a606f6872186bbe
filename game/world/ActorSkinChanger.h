// ActorSkinChanger: dresses an actor in a skin: a copy of the skin's template under the changer, whose
// animator and colour changer the actor's facade then uses.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/world/ActorBehaviour.h"
#include "game/world/ActorFacade.h"
#include "game/world/MySkin.h"

class ISkin;

class ActorSkinChanger : public ActorBehaviour<ActorFacade> {
public:
    // Scene data: the copy's local scale (all axes) and position.
    float scale = 0.45f;
    engine::Vector3 offset{0, -1.57f, 0};
    int sortingOrderOffset = 0;  // added to the copy's sprites: the hero draws over its followers

    MySkin* skin() const { return currentSkin.Get(); }
    // Replaces the current skin object (freed at the end of the frame) with a copy of the record's
    // template. Nothing changes for a skin without a template.
    void SetSkin(ISkin& skinInfo);

private:
    engine::Ref<MySkin> currentSkin;
};
