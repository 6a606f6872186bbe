/*
 * Keeps one process-wide table that maps layer names to ids and ids to draw positions. SetLayers
 * rewrites the positions, while the lookups read whatever the last call left. Renderers can store
 * an id and keep it across reorderings, because names are appended and not removed.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// names and values run in parallel, indexed by id; order is indexed by draw position.
struct LayerTable {
    std::vector<std::string> names{"Default"};  // index = id
    std::vector<int> values{0};                 // by id
    std::vector<std::string> order{"Default"};
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

}  // namespace

void SortingLayer::SetLayers(const std::vector<std::string>& backToFront) {
    auto& table = Table();
    table.order = backToFront;
    if (std::find(table.order.begin(), table.order.end(), "Default") == table.order.end())
        table.order.insert(table.order.begin(), "Default");
    // New names go at the end, so ids already handed out still point at the same name.
    for (const auto& name : table.order) {
        if (std::find(table.names.begin(), table.names.end(), name) == table.names.end())
            table.names.push_back(name);
    }
    // Positions are rebuilt from nothing. After {"Back", "Front"} the ids are Default 0, Back 1,
    // Front 2; a later {"Front", "Default"} gives those ids the values 1, 1 and 0, as Back was
    // dropped.
    table.values.assign(table.names.size(), 0);
    for (std::size_t id = 0; id < table.names.size(); ++id) {
        auto position = std::find(table.order.begin(), table.order.end(), table.names[id]);
        // A layer dropped from the order keeps its id and draws with Default.
        table.values[id] =
            position == table.order.end()
                ? static_cast<int>(std::find(table.order.begin(), table.order.end(), "Default") -
                                   table.order.begin())
                : static_cast<int>(position - table.order.begin());
    }
}

int SortingLayer::NameToID(std::string_view name) {
    const auto& names = Table().names;
    auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) return static_cast<int>(found - names.begin());
    Log::Warning("Sorting layer '{}' does not exist; drawing on 'Default'", name);
    return 0;
}

// An id outside the table gives an empty string, without a warning.
std::string SortingLayer::IDToName(int id) {
    const auto& names = Table().names;
    return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(id)]
                                                          : std::string();
}

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& values = Table().values;
    return id >= 0 && id < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(id)] : 0;
}

const std::vector<std::string>& SortingLayer::layers() { return Table().order; }

}  // namespace engine
