// AchievementManager: the framework's achievement catalogue. For now only the checks the user data asks for.
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "framework/SettingsObject.h"

namespace VirovIvevez {

class AchievementManager : public SettingsObject<AchievementManager> {
public:
    static constexpr std::string_view typeName = "AchievementManager";
    void Init() override { SetIsInitialized(true); }
    void CheckLoginAchievements() {}
    void CheckGameAchievements() {}
};

inline void from_json(const nlohmann::json&, AchievementManager&) {}

}  // namespace VirovIvevez
