/*
 * Finds the skin changer on first use; the header only forward-declares its type.
 */
#include "game/world/ActorFacade.h"

#include "engine/core/SceneObject.h"
#include "game/world/ActorSkinChanger.h"

ActorSkinChanger* ActorFacade::SkinChanger() {
    if (!skinChanger) skinChanger = GetComponent<ActorSkinChanger>();
    return skinChanger.Get();
}
