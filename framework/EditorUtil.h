// Editor-side tools and inspector attributes. On the device the tools do nothing (or next to nothing) and
// the attributes only describe how a settings field would be shown.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "framework/SettingsAssetCreator.h"

namespace VirovIvevez {

class EditorUtil {
public:
    static constexpr std::string_view InspectorWindowName = "Inspector";
    static constexpr std::string_view ProcjetWindowName = "Project";

    static bool FocusOnInspectorWindow() { return false; }
    static bool FocusOnProjectWindow() { return false; }
    static bool FoucsOnWindow(std::string_view /*name*/) { return false; }
    template <typename T>
    static bool SelectAsset(const T* asset) {
        return asset != nullptr;
    }
    // A new settings object of type T with the class defaults, announced for the folder at path and
    // selected. Nothing is written: settings assets are authored as JSON files.
    template <typename T>
    static std::unique_ptr<T> CreateSettingsAsset(std::string_view path) {
        auto asset = SettingsAssetCreator::CreateAsset<T>(path);
        SelectAsset(asset.get());
        return asset;
    }
};

// A component with no behaviour on the device.
class EditorScreenshotMaker : public engine::Behaviour {};

struct Disable {};
struct Label {
    std::string label;
};
struct Min {
    float min = 0;
};
struct Max {
    float max = 0;
};

}  // namespace VirovIvevez
