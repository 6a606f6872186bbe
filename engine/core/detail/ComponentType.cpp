/*
 * Keeps one record per concrete component type, made on first request, and fills its table of cast
 * offsets as lookups ask for them.
 */
#include "engine/core/detail/ComponentType.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<std::type_index, std::unique_ptr<ComponentType>>& Records() {
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> records;
    return records;
}
}  // namespace

int detail::NextLookupId() {
    static int next = 0;
    return next++;
}

ComponentType& ComponentType::Of(const std::type_info& concrete) {
    auto& record = Records()[std::type_index(concrete)];
    // Until the real hooks are registered all are assumed, so no overridden hook is skipped.
    if (!record) record.reset(new ComponentType(concrete, AllBehaviourHooks));
    return *record;
}

ComponentType& ComponentType::Of(const std::type_info& concrete, std::uint32_t hooks) {
    auto& record = Of(concrete);
    // Changed in place, so references handed out earlier see the new hooks.
    record.overriddenHooks = hooks;
    return record;
}

std::ptrdiff_t ComponentType::Learn(std::size_t id, const Component* component,
                                    const void* (*cast)(const Component*)) {
    if (offsets.size() <= id) offsets.resize(id + 1, Unknown);
    const void* found = cast(component);
    // The offset can be negative when the wanted base lies before the Component part; NotA and
    // Unknown are the extreme values, away from real offsets.
    offsets[id] = found ? static_cast<const char*>(found) - reinterpret_cast<const char*>(component) : NotA;
    return offsets[id];
}

}  // namespace engine
