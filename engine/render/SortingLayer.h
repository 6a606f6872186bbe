// SortingLayer: the named draw layers, back to front. "Default" always exists; the id of a layer is
// stable, its value (draw position) follows the order set here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    // Replaces the layer order (back to front); "Default" is added at the front when missing.
    static void SetLayers(const std::vector<std::string>& backToFront);
    // The id of a named layer; an unknown name gives Default's id (0) and one warning.
    static int NameToID(std::string_view name);
    static std::string IDToName(int id);
    // Draw position of a layer: lower values are drawn first.
    static int GetLayerValueFromID(int id);
    static const std::vector<std::string>& layers();
};

}  // namespace engine
