/*
 * Holds the rules for changing the player's statistics and converts them to and from JSON.
 * Extension parameters are two lists paired by index, and lookups go through IndexOf, while
 * AddValue and from_json keep the lists equally long and free of repeated names. Coins change
 * their own balances and raise OnChanged, but nothing here writes to storage; that is left to
 * UserDataManager.
 */
#include "services/user/UserData.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/SettingsJson.h"
#include "services/user/InGameItemLogger.h"

namespace VirovIvevez {

// The comparison is strict, so an equal value returns false. With Least and a Best of 30, a value
// of 25 becomes Best and 40 does not, yet both add to Total. A default-made object has Best 0,
// which no positive value beats under Least, so a new parameter should start from its first value,
// as UserDataManager::RegisterParameter does.
bool ExtensionValue::RegisterNewParam(int value, BestIs bestIs) {
    Total = SaturatingAdd(Total, value);
    const bool better = bestIs == BestIs::Least ? value < Best : value > Best;
    if (better) Best = value;
    return better;
}

void to_json(nlohmann::ordered_json& json, const ExtensionValue& value) {
    json = nlohmann::ordered_json{{"Best", value.Best}, {"Total", value.Total}};
}

void from_json(const nlohmann::json& json, ExtensionValue& value) {
    engine::ReadField(json, "Best", value.Best);
    engine::ReadField(json, "Total", value.Total);
}

// Amounts change before OnChanged is raised, so a listener already reads the new balance. The
// change is in memory only until UserDataManager saves it.
void VirtualCoin::EarnVirtualCoin(int value) {
    if (value <= 0) return;
    // Spending never lowers this amount. The type is spelled out because the arguments are
    // std::int64_t and int, from which the template could not deduce one Number.
    accumulation = SaturatingAdd<std::int64_t>(accumulation, value);
    current = SaturatingAdd<std::int64_t>(current, value);
    InGameItemLogger::Instance().GetVirtualCoin(key, value);
    OnChanged.Invoke();
}

bool VirtualCoin::SpendVirtualCoin(int value) {
    // Refusing zero and negative values matters as much as the balance test, since subtracting a
    // negative value would raise the balance. With 50 coins, spending 60 fails and spending 50
    // leaves 0.
    if (value <= 0 || current < value) return false;
    // Plain subtraction is enough: the check above guarantees 0 < value <= current, so the result
    // cannot go below zero.
    current -= value;
    InGameItemLogger::Instance().ConsumeVirtualCoin(key, value);
    OnChanged.Invoke();
    return true;
}

void to_json(nlohmann::ordered_json& json, const VirtualCoin& coin) {
    json = nlohmann::ordered_json{
        {"key", coin.key}, {"accumulation", coin.accumulation}, {"current", coin.current}};
}

void from_json(const nlohmann::json& json, VirtualCoin& coin) {
    engine::ReadField(json, "key", coin.key);
    engine::ReadField(json, "accumulation", coin.accumulation);
    engine::ReadField(json, "current", coin.current);
}

// The minimum date doubles as "no login yet", which UserDataManager::IsFirstLogin tests for.
LocalDateTime UserData::FirstLoginDate() const {
    return LocalDateTime::Parse(firstLongDateString).value_or(LocalDateTime::MinValue());
}

// With no earlier login the minimum date makes the day difference in UserDataManager::Login large,
// so the first login counts as a new day with a streak of 1.
LocalDateTime UserData::LastLoginDate() const {
    return LocalDateTime::Parse(lastLongDateString).value_or(LocalDateTime::MinValue());
}

// Reads both lists with one index and relies on their equal length. The pairs are copies, so
// changing them leaves the record as it was.
std::vector<std::pair<std::string, ExtensionValue>> UserData::KeyToValue() const {
    std::vector<std::pair<std::string, ExtensionValue>> pairs;
    pairs.reserve(extensionValueKeys.size());
    for (std::size_t i = 0; i < extensionValueKeys.size(); ++i)
        pairs.emplace_back(extensionValueKeys[i], extensionValues[i]);
    return pairs;
}

int UserData::IndexOf(std::string_view key) const {
    auto found = std::find(extensionValueKeys.begin(), extensionValueKeys.end(), key);
    return found == extensionValueKeys.end() ? -1 : static_cast<int>(found - extensionValueKeys.begin());
}

// Returns a copy. A changed value has to be written back with AddValue or the change is lost.
std::optional<ExtensionValue> UserData::operator[](std::string_view key) const {
    const int index = IndexOf(key);
    if (index < 0) return std::nullopt;
    return extensionValues[static_cast<std::size_t>(index)];
}

void UserData::AddValue(const std::string& key, const ExtensionValue& value) {
    const int index = IndexOf(key);
    if (index >= 0) {
        extensionValues[static_cast<std::size_t>(index)] = value;
        return;
    }
    // Both lists must grow together; a push to only one would shift the pairing of everything
    // added later.
    extensionValueKeys.push_back(key);
    extensionValues.push_back(value);
}

// The default is for unknown names only; a known name whose Best is 0 returns 0.
int UserData::GetBest(std::string_view key, int defaultValue) const {
    auto value = (*this)[key];
    return value ? value->Best : defaultValue;
}

int UserData::GetTotal(std::string_view key, int defaultValue) const {
    auto value = (*this)[key];
    return value ? value->Total : defaultValue;
}

// The names here are the saved format and from_json reads the same ones, so a new or renamed field
// has to change in both functions. The ordered JSON type keeps the members in the order listed.
void to_json(nlohmann::ordered_json& json, const UserData& data) {
    json = nlohmann::ordered_json{
        {"TotalGames", data.TotalGames},
        {"TotalClearedGames", data.TotalClearedGames},
        {"TotalLoginDays", data.TotalLoginDays},
        {"ContinuousLoginDays", data.ContinuousLoginDays},
        {"firstLongDateString", data.firstLongDateString},
        {"lastLongDateString", data.lastLongDateString},
        {"TotalSessions", data.TotalSessions},
        {"BestScore", data.BestScore},
        {"TotalScore", data.TotalScore},
        {"TotalContinues", data.TotalContinues},
        {"TotalInterstitials", data.TotalInterstitials},
        {"TotalRewards", data.TotalRewards},
        {"FirstInstallVersion", data.FirstInstallVersion},
        {"FirstInstallTime", data.FirstInstallTime},
        {"ExtensionValueKeys", data.extensionValueKeys},
        {"ExtensionValues", data.extensionValues},
        {"VirtualCoins", data.VirtualCoins},
    };
}

void from_json(const nlohmann::json& json, UserData& data) {
    engine::ReadField(json, "TotalGames", data.TotalGames);
    engine::ReadField(json, "TotalClearedGames", data.TotalClearedGames);
    engine::ReadField(json, "TotalLoginDays", data.TotalLoginDays);
    engine::ReadField(json, "ContinuousLoginDays", data.ContinuousLoginDays);
    engine::ReadField(json, "firstLongDateString", data.firstLongDateString);
    engine::ReadField(json, "lastLongDateString", data.lastLongDateString);
    engine::ReadField(json, "TotalSessions", data.TotalSessions);
    engine::ReadField(json, "BestScore", data.BestScore);
    engine::ReadField(json, "TotalScore", data.TotalScore);
    engine::ReadField(json, "TotalContinues", data.TotalContinues);
    engine::ReadField(json, "TotalInterstitials", data.TotalInterstitials);
    engine::ReadField(json, "TotalRewards", data.TotalRewards);
    engine::ReadField(json, "FirstInstallVersion", data.FirstInstallVersion);
    engine::ReadField(json, "FirstInstallTime", data.FirstInstallTime);
    // Read into local lists first, because the pairs have to be checked before they enter the
    // record.
    std::vector<std::string> keys;
    std::vector<ExtensionValue> values;
    engine::ReadField(json, "ExtensionValueKeys", keys);
    engine::ReadField(json, "ExtensionValues", values);
    engine::ReadField(json, "VirtualCoins", data.VirtualCoins);

    // The lists are paired by index; a name without a value, a value without a name, or a name seen
    // before cannot be told apart from a fault, so the first of each name wins and the rest is dropped.
    data.extensionValueKeys.clear();
    // Emptied so that loading into an object that already holds pairs replaces them instead of
    // adding to them.
    data.extensionValues.clear();
    // Three names with two values give two pairs; the third name is dropped.
    const std::size_t paired = std::min(keys.size(), values.size());
    std::set<std::string> seen;
    int repeated = 0;
    for (std::size_t i = 0; i < paired; ++i) {
        // insert reports false for a name already in the set. Names a, b, a with values 1, 2, 3
        // keep a = 1 and b = 2, and repeated becomes 1.
        if (!seen.insert(keys[i]).second) {
            ++repeated;
            continue;
        }
        data.extensionValueKeys.push_back(keys[i]);
        data.extensionValues.push_back(values[i]);
    }
    // Damaged lists do not fail the load; the remaining pairs are used and the loss is only
    // logged.
    if (keys.size() != values.size() || repeated > 0) {
        engine::Log::Warning(
            "UserData: the saved extension parameters hold {} names and {} values ({} repeated names); "
            "the first {} pairs are kept",
            keys.size(), values.size(), repeated, data.extensionValueKeys.size());
    }
}

}  // namespace VirovIvevez
