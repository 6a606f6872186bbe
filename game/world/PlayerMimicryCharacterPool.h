// PlayerMimicryCharacterPool: hands out followers, each dressed in a random unlocked skin of the group
// "Character" with the next colour of the list as its second colour. The stage's pool: waiting
// characters and the hero take their followers from the live one (Current).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/world/PlayerMimicryCharacterController.h"
#include "toolkit/ObjectPool.h"

class ISkin;
class ISkinGroup;

class PlayerMimicryCharacterPool : public TovariUtilities::ObjectPool<PlayerMimicryCharacterController> {
public:
    static constexpr const char* CharacterGroupID = "Character";

    // Scene data.
    std::vector<engine::Color> colors;
    int colorIndex = 0;  // the next colour handed out
    ISkinGroup* characterSkinGroup = nullptr;

    // The live pool of the scene (the last one made), or nullptr.
    static PlayerMimicryCharacterPool* Current();

    PlayerMimicryCharacterController* GetInstance() override;
    // Uniform over the group's unlocked skins; nullptr when there are none.
    ISkin* GetRandomAvailableSkinInfo();
    // Every copy made, idle or handed out, takes a new random skin; second colours are not set again.
    void OnSkinChanged();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ISkinGroup* CharacterSkinGroup();
    inline static engine::Ref<PlayerMimicryCharacterPool> current;
};
