// Helpers for the from_json of settings structs: a missing field keeps its default, a field of the wrong
// type stops the read with an error naming the field, which Resources::LoadSettings turns into one log
// line and the struct's defaults.
//
//   void from_json(const nlohmann::json& json, StageGenerateSettings& settings) {
//       engine::ReadField(json, "minLength", settings.minLength);
//       engine::ReadField(json, "minDistance", settings.minDistance);
//   }
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

// A settings field that is present but unusable. fieldPath is dotted for nested structs ("spawn.delay").
class SettingsFieldError : public std::runtime_error {
public:
    SettingsFieldError(std::string fieldPath, std::string reason)
        : std::runtime_error(fmt::format("field \"{}\": {}", fieldPath, reason)),
          fieldPath(std::move(fieldPath)),
          reason(std::move(reason)) {}

    const std::string& FieldPath() const { return fieldPath; }
    const std::string& Reason() const { return reason; }

private:
    std::string fieldPath;
    std::string reason;
};

namespace detail {

// nlohmann converts silently between booleans, integers and floats, and wraps integers that do not fit;
// a settings file with "lives": 2.5 or "lives": true is a mistake worth reporting, so scalars are checked.
template <typename T>
const char* ScalarMismatch(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean() ? nullptr : "expected true or false";
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            auto number = value.get<std::uint64_t>();
            return number <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                       ? nullptr
                       : "integer out of range";
        }
        if (value.is_number_integer()) {
            auto number = value.get<std::int64_t>();
            bool fits = std::is_signed_v<T>
                            ? number >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                                  number <= static_cast<std::int64_t>(std::numeric_limits<T>::max())
                            : number >= 0;
            return fits ? nullptr : "integer out of range";
        }
        return "expected an integer";
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return "expected a number";
        if (std::fabs(value.get<double>()) > static_cast<double>(std::numeric_limits<T>::max())) {
            return "number out of range";
        }
        return nullptr;
    } else {
        return nullptr;
    }
}

}  // namespace detail

// Reads json[name] into field when present; leaves field untouched when absent. Throws SettingsFieldError
// when json is not an object or the value does not convert to T (nested structs report "outer.inner").
template <typename T>
void ReadField(const nlohmann::json& json, const char* name, T& field) {
    if (!json.is_object()) {
        throw SettingsFieldError(name, fmt::format("its parent is {}, not an object", json.type_name()));
    }
    auto it = json.find(name);
    if (it == json.end()) return;
    if constexpr (std::is_arithmetic_v<T>) {
        if (const char* mismatch = detail::ScalarMismatch<T>(*it)) {
            auto text = it->dump();
            if (text.size() > 40) text = text.substr(0, 37) + "...";
            throw SettingsFieldError(name, fmt::format("{}, found {} {}", mismatch, it->type_name(), text));
        }
    }
    try {
        it->get_to(field);
    } catch (const SettingsFieldError& nested) {
        throw SettingsFieldError(fmt::format("{}.{}", name, nested.FieldPath()), nested.Reason());
    } catch (const nlohmann::json::exception& error) {
        throw SettingsFieldError(name, error.what());
    }
}

}  // namespace engine
