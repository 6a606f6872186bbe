// Helpers for the from_json of settings structs: a missing field keeps its default, a field of the wrong
// type or out of its range stops the read with an error naming the field, which Resources::LoadSettings
// turns into one log line and the struct's defaults.
//
//   void from_json(const nlohmann::json& json, StageGenerateSettings& settings) {
//       engine::ReadField(json, "minLength", settings.minLength, engine::NonNegative);
//       engine::ReadField(json, "minDistance", settings.minDistance, engine::Positive);
//   }
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

// A settings field that is present but unusable. fieldPath is dotted for nested structs ("spawn.delay").
// found is a short excerpt of the offending value ("string \"many\"", "number -1"), kept apart from the
// reason so that the loader can leave it out for files whose values are secrets.
class SettingsFieldError : public std::runtime_error {
public:
    SettingsFieldError(std::string fieldPath, std::string reason, std::string found = {})
        : std::runtime_error(found.empty()
                                 ? fmt::format("field \"{}\": {}", fieldPath, reason)
                                 : fmt::format("field \"{}\": {}, found {}", fieldPath, reason, found)),
          fieldPath(std::move(fieldPath)),
          reason(std::move(reason)),
          found(std::move(found)) {}

    const std::string& FieldPath() const { return fieldPath; }
    const std::string& Reason() const { return reason; }
    const std::string& Found() const { return found; }

private:
    std::string fieldPath;
    std::string reason;
    std::string found;
};

// A settings text that is not JSON, or nests deeper than MaxSettingsDepth. The message gives the place
// only ("not valid JSON at line 3, column 7 (byte 41)"), never the bytes read there.
class SettingsParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Arrays and objects nested deeper than this are refused before parsing: printing or converting such a
// value recurses once per level, and a hostile file of 100000 "[" would overflow the stack.
inline constexpr int MaxSettingsDepth = 256;

// The one parse of every settings text: throws SettingsParseError as above.
nlohmann::json ParseSettingsText(std::string_view text);

// The bounds a number field may take; a value outside them is reported like a wrong type.
struct Range {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool aboveMin = false;  // min itself excluded: sizes and speeds that must not be zero
};
inline constexpr Range Positive{.min = 0, .aboveMin = true};
inline constexpr Range NonNegative{.min = 0};
constexpr Range Between(double min, double max) { return Range{.min = min, .max = max}; }

// Every float field is bounded by this even without a Range: a setting of 1e19 is a typing mistake,
// and float holds no whole numbers that large anyway.
inline constexpr double MaxFloatSetting = 1e9;

namespace detail {

// Enough of the value to find it in the file. Arrays and objects by their type only: dumping one would
// recurse through all of its levels.
inline std::string Excerpt(const nlohmann::json& value) {
    if (value.is_structured()) return value.type_name();
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return fmt::format("{} {}", value.type_name(), text);
}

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
        double limit = std::is_same_v<T, float> ? MaxFloatSetting : std::numeric_limits<T>::max();
        if (!(std::fabs(value.get<double>()) <= limit)) return "number out of range";
        return nullptr;
    } else {
        return nullptr;
    }
}

inline std::string RangeText(const Range& range) {
    const bool hasMin = std::isfinite(range.min), hasMax = std::isfinite(range.max);
    if (hasMin && hasMax) {
        return fmt::format("must be {} {} and at most {}", range.aboveMin ? "above" : "at least", range.min,
                           range.max);
    }
    if (hasMin) return fmt::format("must be {} {}", range.aboveMin ? "above" : "at least", range.min);
    return fmt::format("must be at most {}", range.max);
}

inline bool InRange(double value, const Range& range) {
    if (range.aboveMin ? !(value > range.min) : !(value >= range.min)) return false;
    return value <= range.max;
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
            throw SettingsFieldError(name, mismatch, detail::Excerpt(*it));
        }
    }
    try {
        it->get_to(field);
    } catch (const SettingsFieldError& nested) {
        throw SettingsFieldError(fmt::format("{}.{}", name, nested.FieldPath()), nested.Reason(),
                                 nested.Found());
    } catch (const nlohmann::json::exception& error) {
        throw SettingsFieldError(name, error.what());
    }
}

// The same for a number that must lie in range: a value outside it is refused, not clamped.
template <typename T>
requires std::is_arithmetic_v<T> &&
    (!std::is_same_v<T, bool>)void ReadField(const nlohmann::json& json, const char* name, T& field,
                                             const Range& range) {
    T value = field;
    ReadField(json, name, value);
    if (json.contains(name) && !detail::InRange(static_cast<double>(value), range)) {
        throw SettingsFieldError(name, detail::RangeText(range), detail::Excerpt(json[name]));
    }
    field = value;
}

}  // namespace engine
