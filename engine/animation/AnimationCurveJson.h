// JSON form of AnimationCurve for settings assets (nlohmann from_json / to_json):
//   {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}
//   [[0, 0], [0.5, 1], [1, 0]]          short form: (time, value) pairs, straight between keys
// In the object form a key without tangents gets the straight-line ones of the short form.
// A malformed curve throws SettingsFieldError naming the key ("keys[1].time"), which the settings
// loader reports as one log line before falling back to the asset's defaults.
// Kept apart from AnimationCurve.h so that header stays free of nlohmann.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/resources/SettingsJson.h"

namespace engine {

namespace detail {

inline float CurveNumber(const nlohmann::json& value, const std::string& where) {
    if (!value.is_number()) {
        throw SettingsFieldError(
            where, fmt::format("expected a number, found {} {}", value.type_name(), value.dump()));
    }
    return value.get<float>();
}

}  // namespace detail

inline void from_json(const nlohmann::json& json, AnimationCurve& curve) {
    std::vector<Keyframe> keys;
    // Keys whose tangents are taken from their neighbours once all keys are known.
    std::vector<bool> wantsIn, wantsOut;
    // Both forms name their keys "keys[i]" in errors: the short form is the list of keys itself.
    const nlohmann::json* list = &json;
    if (json.is_object()) {
        auto it = json.find("keys");
        if (it == json.end())
            throw SettingsFieldError("keys", "missing: a curve object holds a \"keys\" list");
        list = &*it;
    }
    if (!list->is_array()) {
        throw SettingsFieldError("keys", fmt::format("expected a list of keys, found {}", list->type_name()));
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        const std::string where = fmt::format("keys[{}]", i);
        Keyframe key;
        bool hasIn = false, hasOut = false;
        if (entry.is_array()) {
            if (entry.size() != 2 && entry.size() != 4) {
                throw SettingsFieldError(where,
                                         "a key is [time, value] or [time, value, inTangent, outTangent]");
            }
            key.time = detail::CurveNumber(entry[0], where + ".time");
            key.value = detail::CurveNumber(entry[1], where + ".value");
            if (entry.size() == 4) {
                key.inTangent = detail::CurveNumber(entry[2], where + ".inTangent");
                key.outTangent = detail::CurveNumber(entry[3], where + ".outTangent");
                hasIn = hasOut = true;
            }
        } else if (entry.is_object()) {
            auto read = [&](const char* name, float& field) {
                auto it = entry.find(name);
                if (it == entry.end()) return false;
                field = detail::CurveNumber(*it, where + "." + name);
                return true;
            };
            if (!read("time", key.time)) throw SettingsFieldError(where + ".time", "missing");
            if (!read("value", key.value)) throw SettingsFieldError(where + ".value", "missing");
            hasIn = read("inTangent", key.inTangent);
            hasOut = read("outTangent", key.outTangent);
        } else {
            throw SettingsFieldError(where, fmt::format("expected a key, found {}", entry.type_name()));
        }
        keys.push_back(key);
        wantsIn.push_back(!hasIn);
        wantsOut.push_back(!hasOut);
    }
    // Straight-line tangents come from the keys in time order; the flags follow their keys.
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a].time < keys[b].time; });
    std::vector<Keyframe> sorted;
    for (auto i : order) sorted.push_back(keys[i]);
    AnimationCurve straight(sorted);
    straight.SetLinearTangents();
    for (std::size_t n = 0; n < order.size(); ++n) {
        if (wantsIn[order[n]]) sorted[n].inTangent = straight[static_cast<int>(n)].inTangent;
        if (wantsOut[order[n]]) sorted[n].outTangent = straight[static_cast<int>(n)].outTangent;
    }
    curve = AnimationCurve(std::move(sorted));
}

inline void to_json(nlohmann::json& json, const AnimationCurve& curve) {
    auto keys = nlohmann::json::array();
    for (const auto& key : curve.keys()) {
        keys.push_back({{"time", key.time},
                        {"value", key.value},
                        {"inTangent", key.inTangent},
                        {"outTangent", key.outTangent}});
    }
    json = {{"keys", std::move(keys)}};
}

}  // namespace engine
