// JSON forms of the math types for settings assets and saved records (nlohmann to_json/from_json).
//   Vector2: [x, y] or {"x": .., "y": ..}
//   Vector3: [x, y, z], [x, y] (z = 0) or {"x": .., "y": .., "z": ..}
//   Color:   "#RRGGBB", "#RRGGBBAA", [r, g, b], [r, g, b, a] (floats 0..1) or {"r": .., "g": .., "b": ..,
//   "a": ..}
// Object members that are missing keep the value's current (default) content. A malformed value
// logs one warning and leaves the whole value unchanged. Writing gives the array form, lossless.
// Kept apart from the math headers so they stay free of nlohmann.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace math_json_detail {

// Enough of the offending JSON to find it in the file, not the whole document.
template <typename BasicJsonType>
std::string Excerpt(const BasicJsonType& j) {
    std::string text = j.dump();
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}

template <typename BasicJsonType>
bool IsNumberArray(const BasicJsonType& j, std::size_t minSize, std::size_t maxSize) {
    if (!j.is_array() || j.size() < minSize || j.size() > maxSize) return false;
    for (const auto& element : j)
        if (!element.is_number()) return false;
    return true;
}

// Reads the named members that are present; false (and nothing written) if any is not a number.
template <typename BasicJsonType>
bool ReadMembers(const BasicJsonType& j, std::initializer_list<std::pair<const char*, float*>> members) {
    for (const auto& [key, target] : members) {
        auto found = j.find(key);
        if (found != j.end() && !found->is_number()) return false;
    }
    for (const auto& [key, target] : members) {
        auto found = j.find(key);
        if (found != j.end()) *target = found->template get<float>();
    }
    return true;
}

}  // namespace math_json_detail

template <typename BasicJsonType>
void to_json(BasicJsonType& j, const Vector2& v) {
    j = BasicJsonType::array({v.x, v.y});
}

template <typename BasicJsonType>
void from_json(const BasicJsonType& j, Vector2& v) {
    using namespace math_json_detail;
    if (IsNumberArray(j, 2, 2)) {
        v = {j[0].template get<float>(), j[1].template get<float>()};
        return;
    }
    if (j.is_object() && ReadMembers(j, {{"x", &v.x}, {"y", &v.y}})) return;
    Log::Warning("Vector2: expected [x, y] or {{\"x\": .., \"y\": ..}}, got {}; keeping ({}, {})", Excerpt(j),
                 v.x, v.y);
}

template <typename BasicJsonType>
void to_json(BasicJsonType& j, const Vector3& v) {
    j = BasicJsonType::array({v.x, v.y, v.z});
}

template <typename BasicJsonType>
void from_json(const BasicJsonType& j, Vector3& v) {
    using namespace math_json_detail;
    if (IsNumberArray(j, 2, 3)) {
        v = {j[0].template get<float>(), j[1].template get<float>(),
             j.size() == 3 ? j[2].template get<float>() : 0.0f};
        return;
    }
    if (j.is_object() && ReadMembers(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}})) return;
    Log::Warning(
        "Vector3: expected [x, y, z] or {{\"x\": .., \"y\": .., \"z\": ..}}, got {}; keeping ({}, {}, {})",
        Excerpt(j), v.x, v.y, v.z);
}

template <typename BasicJsonType>
void to_json(BasicJsonType& j, const Color& c) {
    j = BasicJsonType::array({c.r, c.g, c.b, c.a});
}

template <typename BasicJsonType>
void from_json(const BasicJsonType& j, Color& c) {
    using namespace math_json_detail;
    if (j.is_string()) {
        if (auto parsed = Color::FromHex(j.template get<std::string>())) {
            c = *parsed;
            return;
        }
    } else if (IsNumberArray(j, 3, 4)) {
        c = {j[0].template get<float>(), j[1].template get<float>(), j[2].template get<float>(),
             j.size() == 4 ? j[3].template get<float>() : 1.0f};
        return;
    } else if (j.is_object() && ReadMembers(j, {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}})) {
        return;
    }
    Log::Warning(
        "Color: expected \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b(, a)] or {{\"r\": ..}}, got {}; keeping {}",
        Excerpt(j), c.ToHex());
}

}  // namespace engine
