// LayerMask: a set of the 32 object layers as bits, and the process-wide table of layer names.
// The names are project settings: game code registers its own at start-up with SetLayerName.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    // Bits of the named layers; an unknown name adds nothing and logs a warning.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    // Layer index 0-31 of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view layerName);
    // The layer's name; empty for an unnamed layer or an index outside 0-31.
    static std::string LayerToName(int layer);
    // Names a layer (an empty name clears it). Layers 0-5 come named "Default", "TransparentFX",
    // "Ignore Raycast", "", "Water", "UI".
    static void SetLayerName(int layer, std::string_view layerName);
};

}  // namespace engine
