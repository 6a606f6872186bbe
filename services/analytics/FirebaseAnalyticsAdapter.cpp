/*
 * Converts an event's values to typed SDK parameters at once, then hands the log call to
 * AnalyticsServices to run when the SDK is ready. Any value that cannot be converted throws out of
 * ToParameters before the task is queued, so an event goes out with all its parameters or not at
 * all.
 */
#include "services/analytics/FirebaseAnalyticsAdapter.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "services/analytics/AnalyticsServices.h"

namespace VirovIvevez {

using platform::firebase::Parameter;

namespace {

// The index must be valid for ParameterTypes, which ToParameters ensures by comparing sizes first.
// Being noreturn lets the failing branches of AsNumber end without a return value.
[[noreturn]] void Unconvertible(const IEventKey& key, std::size_t index, const char* why) {
    const auto& names = key.ParameterNames();
    throw std::invalid_argument(fmt::format("{0}: parameter {1} ({2}) {3}", key.EventName(),
                                            index < names.size() ? names[index] : std::to_string(index),
                                            ToString(key.ParameterTypes()[index]), why));
}

template <typename Number>
Number AsNumber(const IEventKey& key, std::size_t index, const EventValue& value) {
    return std::visit(
        [&](const auto& held) -> Number {
            using T = std::decay_t<decltype(held)>;
            // The branches are chosen at compile time because neither an empty value nor a string
            // can be cast to a number; a plain if would not compile.
            if constexpr (std::is_same_v<T, std::monostate>) {
                Unconvertible(key, index, "has no value");
            } else if constexpr (std::is_same_v<T, std::string>) {
                Unconvertible(key, index, "holds a text");
            } else {
                // A plain cast, so a fraction is cut toward zero (2.7 becomes 2 as an integer) and
                // true becomes 1.
                return static_cast<Number>(held);
            }
        },
        value);
}

}  // namespace

std::unique_ptr<FirebaseAnalyticsAdapter> FirebaseAnalyticsAdapter::CreateDefault() {
    return std::make_unique<FirebaseAnalyticsAdapter>(
        std::vector<EventKeyFilterPtr>{std::make_shared<AllFilter>()});
}

std::vector<Parameter> FirebaseAnalyticsAdapter::ToParameters(const IEventKey& key,
                                                              const EventValues& values) {
    const auto& names = key.ParameterNames();
    const auto& types = key.ParameterTypes();
    // All three sizes must agree, because the loop uses one index for values, names and types.
    if (values.size() != names.size() || values.size() != types.size()) {
        throw std::invalid_argument(
            fmt::format("{0}: {1} values for {2} parameters", key.EventName(), values.size(), names.size()));
    }
    std::vector<Parameter> parameters;
    parameters.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& value = values[i];
        // The declared type, not the held one, picks the SDK type: an integer 3 under Double goes
        // out as 3.0.
        switch (types[i]) {
            case ParameterType::Int:
            case ParameterType::Long:
            case ParameterType::Bool:
                parameters.push_back({names[i], AsNumber<std::int64_t>(key, i, value)});
                break;
            case ParameterType::Float:
            case ParameterType::Double:
                parameters.push_back({names[i], AsNumber<double>(key, i, value)});
                break;
            case ParameterType::String:
                // A missing text has no text form: sending "" would report a value the sender never gave.
                if (std::holds_alternative<std::monostate>(value)) Unconvertible(key, i, "has no value");
                // A number held under a String parameter is accepted and written as text, whereas
                // a text under a numeric type throws.
                parameters.push_back({names[i], ToText(value)});
                break;
        }
    }
    return parameters;
}

void FirebaseAnalyticsAdapter::Send(const IEventKey& key, const EventValues& values) {
    // Converted now, so a value that cannot be sent is reported during the dispatch; and the task keeps
    // copies, not the key: a factory's key is gone once the send returns.
    auto parameters = ToParameters(key, values);
    // SendBoxedEvent reports the event as taken once this call returns, whether or not LogEvent
    // runs later.
    AnalyticsServices::Instance().DoAfterFirebaseInited(
        [name = key.EventName(), parameters = std::move(parameters)](bool ready) {
            if (!ready) return;
            platform::firebase::FirebaseAnalytics::LogEvent(name, parameters);
        },
        ReadyTimeoutSeconds);
}

}  // namespace VirovIvevez
