/*
 * Keeps one table of 32 layer names for the whole process and searches it to turn names into
 * indexes and bit masks. A renamed layer affects later lookups, not masks already built.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return names;
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (auto name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Layer mask: no layer is named '{}'", name);
            continue;
        }
        // Each name sets one bit, so layers 0 and 4 give 1 | 16 = 17; the unsigned 1 lets the
        // shift reach bit 31.
        mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view layerName) {
    // A cleared slot holds an empty name, so without this check an empty search would match the
    // first such slot.
    if (layerName.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        if (names[static_cast<std::size_t>(i)] == layerName) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string_view layerName) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} can't be named '{}': layers are 0 to 31", layer, layerName);
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::string(layerName);
}

}  // namespace engine
