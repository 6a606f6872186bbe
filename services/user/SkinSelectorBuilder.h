// The selector screen's default layout, built from code: a full-screen canvas with a title, a return button,
// the group tabs, the group's gauge, a card with a three-column list of skins scrolling up and down, the
// unlock description under it and the detail dialog over everything. Sizes are canvas units of the
// 1242x2208 reference.
#pragma once

#include <string_view>

namespace engine {
class SceneObject;
}

namespace VirovIvevez {

inline constexpr std::string_view SkinSelectorTemplatePath = "UI/SkinSelector";
inline constexpr std::string_view SkinGroupItemTemplatePath = "UI/SkinSelector/SkinGroupItem";
inline constexpr std::string_view SkinItemTemplatePath = "UI/SkinSelector/SkinItem";

// Registers the screen and its tab and entry templates under the paths above (again replaces them).
void RegisterSkinSelectorTemplates();

// Fills a template copy's root with the whole screen; the tab and entry templates must be registered.
void BuildSkinSelector(engine::SceneObject& root);

}  // namespace VirovIvevez
