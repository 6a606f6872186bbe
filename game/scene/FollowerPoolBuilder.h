// FollowerPoolBuilder: the skins and followers of the game scene. The templates they are built from
// (each skin's figure "Skins/<FullID>", the follower "Followers/PlayerMimicryCharacter" and
// "Dialogs/SkinUnlockedDialog"), the skin manager with the
// "Character" group and the shop pages of "Settings/Skins/", and the stage's follower pool.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class MySkinInfo;
class MySkinManager;
class PlayerMimicryCharacterPool;

struct FollowerPoolSettings {
    static constexpr const char* Path = "Settings/Skins/FollowerPoolSettings";

    std::vector<engine::Color> colors{engine::Color::white()};  // second colours, handed out in turn
    int maxCount = 40;                                          // idle followers kept
    float speed = 10;                                           // lag: speed x 0.025 s
    float figureScale = 1.6f;                                   // the followers' figures
};
void from_json(const nlohmann::json& json, FollowerPoolSettings& settings);

inline constexpr const char* FollowerTemplatePath = "Followers/PlayerMimicryCharacter";
inline constexpr int SkinSortingOrder = 18;

// Registers every template above (again, harmlessly), the skin figures for the skins of the group
// asset "Settings/Skins/Character".
void RegisterSkinTemplates();
// The figure of one skin at "Skins/<FullID>" (or its templatePath): the character art in the skin's
// body colour with a scarf in its second colour.
void RegisterSkinVisual(const MySkinInfo& skin);

// A MySkinManager with the group and shop pages of "Settings/Skins/", on its own object tagged
// GameController (so it is the scene's singleton rather than a template copy).
MySkinManager& BuildSkinManager(engine::Transform* parent = nullptr);
// The follower pool with its inactive model follower, from FollowerPoolSettings.
PlayerMimicryCharacterPool& BuildFollowerPool(engine::Transform* parent = nullptr);
