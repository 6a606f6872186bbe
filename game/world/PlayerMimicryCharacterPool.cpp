/*
 * Extends the object pool so that a follower comes out with a random available skin and the next
 * colour in turn. GetInstance picks the colour, takes a follower from the base pool, then dresses
 * it; OnSkinChanged runs the same skin draw over the whole instance list. Awake registers the pool
 * as the current one and looks up the skin group, which is looked up again on demand while it is
 * still null.
 */
#include "game/world/PlayerMimicryCharacterPool.h"

#include "engine/core/Host.h"
#include "engine/random/Random.h"
#include "game/world/ActorFacade.h"
#include "game/world/ActorSkinChanger.h"
#include "game/world/ISkinCatalog.h"

namespace {
// Does nothing for a follower that has no facade or no skin changer.
void Dress(PlayerMimicryCharacterController& follower, ISkin& skin) {
    auto* facade = follower.Owner();
    auto* changer = facade ? facade->SkinChanger() : nullptr;
    if (changer) changer->SetSkin(skin);
}
}  // namespace

PlayerMimicryCharacterPool* PlayerMimicryCharacterPool::Current() {
    // A pool already being destroyed is passed over and the scene is searched instead. A search
    // that finds nothing leaves current empty, so the next call searches again.
    if (auto* live = current.Get(); live && !live->IsDestroying()) return live;
    current = engine::FindObjectOfType<PlayerMimicryCharacterPool>();
    return current.Get();
}

void PlayerMimicryCharacterPool::Awake() {
    ObjectPool::Awake();
    current = this;
    if (auto* skins = engine::FindObjectOfType<ISkinCatalog>())
        characterSkinGroup = skins->GetSkinGroup(CharacterGroupID);
}

void PlayerMimicryCharacterPool::OnDestroy() {
    // Another pool may have registered itself in the meantime; its entry must survive this one's
    // end.
    if (current.Get() == this) current.Reset();
}

ISkinGroup* PlayerMimicryCharacterPool::CharacterSkinGroup() {
    // The skin manager may be made after the pool.
    if (!characterSkinGroup) {
        if (auto* skins = engine::FindObjectOfType<ISkinCatalog>())
            characterSkinGroup = skins->GetSkinGroup(CharacterGroupID);
    }
    return characterSkinGroup;
}

PlayerMimicryCharacterController* PlayerMimicryCharacterPool::GetInstance() {
    const bool hasColor = !colors.empty();
    engine::Color color;
    if (hasColor) {
        // Wraps the index and also catches a scene value out of range: three colours are handed
        // out as 0, 1, 2, 0.
        if (colorIndex >= static_cast<int>(colors.size()) || colorIndex < 0) colorIndex = 0;
        color = colors[static_cast<std::size_t>(colorIndex)];
        colorIndex += 1;
    }
    auto* follower = ObjectPool::GetInstance();
    if (!follower) return nullptr;
    // Without an available skin the follower is still handed out, but neither skin nor second
    // colour is set.
    if (auto* skin = GetRandomAvailableSkinInfo()) {
        Dress(*follower, *skin);
        auto* facade = follower->Owner();
        auto* colorChanger = facade ? facade->ColorChanger() : nullptr;
        if (hasColor && colorChanger) colorChanger->SetSubColor(color);
    }
    return follower;
}

ISkin* PlayerMimicryCharacterPool::GetRandomAvailableSkinInfo() {
    auto* group = CharacterSkinGroup();
    if (!group) return nullptr;
    const auto available = group->AvailableSkins();
    if (available.empty()) return nullptr;
    // The upper bound is exclusive, so each result is a valid index.
    return available[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(available.size())))];
}

void PlayerMimicryCharacterPool::OnSkinChanged() {
    for (const auto& entry : InstanceList()) {
        auto* follower = entry.Get();
        if (!follower) continue;
        // Drawn inside the loop, so each follower gets its own pick.
        if (auto* skin = GetRandomAvailableSkinInfo()) Dress(*follower, *skin);
    }
}
