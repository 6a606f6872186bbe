/*
 * Turns a key and its positional values into one SDK log call. Send looks up the event name and
 * each parameter name in static tables built on first use, and a name without an entry goes out
 * unchanged. Each value is converted to the SDK's value type, and a score is also picked out as
 * the sum.
 */
#include "services/analytics/FacebookAnalyticsAdapter.h"

#include <optional>

#include "platform/facebook/FacebookSdk.h"
#include "services/analytics/DefaultEventKeys.h"

namespace VirovIvevez {

namespace facebook = platform::facebook;
using Event = DefaultEventKeys::EventName;
using Parameter = DefaultEventKeys::ParameterName;

std::unique_ptr<FacebookAnalyticsAdapter> FacebookAnalyticsAdapter::CreateDefault() {
    // The AllFilter is required: an adapter with an empty filter list takes no events.
    return std::make_unique<FacebookAnalyticsAdapter>(
        std::vector<EventKeyFilterPtr>{std::make_shared<AllFilter>()});
}

const std::map<std::string, std::string>& FacebookAnalyticsAdapter::EventNameMap() {
    static const std::map<std::string, std::string> map{
        {std::string(Event::ClearStageFirst), "fb_mobile_level_achieved"},
        {std::string(Event::PostRateScore), "fb_mobile_rate"},
        {std::string(Event::UnlockAchievement()), "fb_mobile_achievement_unlocked"},
        {std::string(Event::CompleteTutorial()), "fb_mobile_tutorial_completion"},
    };
    return map;
}

const std::map<std::string, std::string>& FacebookAnalyticsAdapter::ParameterNameMap() {
    // SkinId and AchievementId share fb_content_id, so one event can carry only one of the two:
    // the later value replaces the earlier.
    static const std::map<std::string, std::string> map{
        {std::string(Parameter::StageName()), "fb_level"},
        {std::string(Parameter::SkinId), "fb_content_id"},
        {std::string(Parameter::AchievementId()), "fb_content_id"},
        {std::string(Parameter::Success()), "fb_success"},
    };
    return map;
}

const std::set<std::string>& FacebookAnalyticsAdapter::ParamToSum() {
    static const std::set<std::string> names{std::string(Parameter::Score())};
    return names;
}

namespace {

// The result refers either to the map's entry or to name itself, so it is valid only while the
// string passed in lives.
const std::string& Mapped(const std::map<std::string, std::string>& map, const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? name : found->second;
}

facebook::Value ToFacebookValue(const EventValue& value) {
    return std::visit(
        [](const auto& held) -> facebook::Value {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, bool>) {
                return std::int32_t{held ? 1 : 0};
            } else {
                // Every other alternative of EventValue, the empty one included, must convert
                // implicitly to facebook::Value; a new alternative without such a conversion stops
                // the build here.
                return held;
            }
        },
        value);
}

}  // namespace

void FacebookAnalyticsAdapter::Send(const IEventKey& key, const EventValues& values) {
    const std::string& eventName = Mapped(EventNameMap(), key.EventName());
    const auto& names = key.ParameterNames();
    facebook::Parameters parameters;
    std::optional<float> valueToSum;
    // Values pair with names by position and the shorter list ends the loop: three values for two
    // names send two parameters.
    for (std::size_t i = 0; i < values.size() && i < names.size(); ++i) {
        const auto& value = values[i];
        parameters[Mapped(ParameterNameMap(), names[i])] = ToFacebookValue(value);
        // The lookup uses the key's own parameter name, not the mapped one. An integer score of
        // 120 therefore goes out twice, as a parameter and as the sum 120.0f.
        if (ParamToSum().contains(names[i])) {
            // Only whole numbers and floats become the sum; a double leaves it as it was.
            if (const auto* number = std::get_if<std::int32_t>(&value))
                valueToSum = static_cast<float>(*number);
            if (const auto* number = std::get_if<std::int64_t>(&value))
                valueToSum = static_cast<float>(*number);
            if (const auto* number = std::get_if<float>(&value)) valueToSum = *number;
        }
    }
    // Compared after mapping, so it matches the name the SDK will see. The added entry also means
    // a rating never takes the branch without parameters.
    if (eventName == "fb_mobile_rate") parameters["fb_max_rating_value"] = std::int32_t{5};
    // The short call loses no sum: valueToSum is set only after a parameter has been stored.
    if (!parameters.empty()) {
        facebook::FB::LogAppEvent(eventName, valueToSum, std::move(parameters));
    } else {
        facebook::FB::LogAppEvent(eventName);
    }
}

}  // namespace VirovIvevez
