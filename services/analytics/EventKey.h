// Event keys: the name of an analytics event with the names and declared types of its parameters. A key's
// type fixes at compile time how many values a send takes and of which types:
//
//   const EventKey<std::string, bool> endStage{"stage_end", "level_name", "success"};
//   AnalyticsManager::Instance().SendEvent(endStage, "12", true);
//
// Every name passes through EventKeyValidator when the key is built, so a key always carries names the
// analytics services accept. Keys are compared by identity (the key-list filter keeps the objects), so
// they are neither copied nor moved; a factory returns a fresh one by value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace VirovIvevez {

// The declared type of a parameter; the adapters choose the service's typed parameter from it.
enum class ParameterType { Bool, Int, Long, Float, Double, String };

template <typename T>
concept EventParameterType =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>;

template <EventParameterType T>
constexpr ParameterType ParameterTypeOf() {
    if constexpr (std::is_same_v<T, bool>) return ParameterType::Bool;
    if constexpr (std::is_same_v<T, std::int32_t>) return ParameterType::Int;
    if constexpr (std::is_same_v<T, std::int64_t>) return ParameterType::Long;
    if constexpr (std::is_same_v<T, float>) return ParameterType::Float;
    if constexpr (std::is_same_v<T, double>) return ParameterType::Double;
    if constexpr (std::is_same_v<T, std::string>) return ParameterType::String;
}

const char* ToString(ParameterType type);

// One parameter value as it travels to the adapters; monostate is a missing value (a text not given).
using EventValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;
using EventValues = std::vector<EventValue>;

// What a typed send takes for a parameter of type T. A text may be missing (std::nullopt).
template <EventParameterType T>
struct EventArgumentOf {
    using type = T;
};
template <>
struct EventArgumentOf<std::string> {
    using type = std::optional<std::string>;
};
template <EventParameterType T>
using EventArgument = typename EventArgumentOf<T>::type;

template <EventParameterType T>
EventValue BoxEventValue(EventArgument<T> value) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!value) return EventValue{};
        return EventValue{std::in_place_type<std::string>, std::move(*value)};
    } else {
        return EventValue{std::in_place_type<T>, value};
    }
}

class IEventKey {
public:
    virtual ~IEventKey() = default;
    virtual const std::string& EventName() const = 0;
    virtual int ParameterCount() const = 0;
    virtual const std::vector<std::string>& ParameterNames() const = 0;
    virtual const std::vector<ParameterType>& ParameterTypes() const = 0;
    virtual int MainParamIndex() const = 0;
};

// The fields every key shares; EventKey<Ts...> adds its arity.
class EventKeyBase : public IEventKey {
public:
    EventKeyBase(const EventKeyBase&) = delete;
    EventKeyBase& operator=(const EventKeyBase&) = delete;

    const std::string& EventName() const override { return eventName; }
    const std::vector<std::string>& ParameterNames() const override { return parameterNames; }
    const std::vector<ParameterType>& ParameterTypes() const override { return parameterTypes; }
    int MainParamIndex() const override { return mainParamIndex; }
    void SetMainParamIndex(int index) { mainParamIndex = index; }

protected:
    // Stores the names and types as given, then replaces each name by its validated form.
    EventKeyBase(std::string_view eventName, std::vector<std::string> parameterNames,
                 std::vector<ParameterType> parameterTypes);

private:
    std::string eventName;
    std::vector<std::string> parameterNames;
    std::vector<ParameterType> parameterTypes;
    int mainParamIndex = 0;
};

namespace detail {
template <typename>
using ParameterNameFor = std::string_view;
}

// EventKey<> has no parameters; EventKey<T1, ..., Tn> takes n parameter names, n at most ten.
template <EventParameterType... Ts>
class EventKey final : public EventKeyBase {
    static_assert(sizeof...(Ts) <= 10, "an event key takes at most ten parameters");

public:
    explicit EventKey(std::string_view eventName, detail::ParameterNameFor<Ts>... parameterNames)
        : EventKeyBase(eventName, {std::string(parameterNames)...}, {ParameterTypeOf<Ts>()...}) {}

    int ParameterCount() const override { return static_cast<int>(sizeof...(Ts)); }
};

}  // namespace VirovIvevez
