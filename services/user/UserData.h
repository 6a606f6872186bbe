// UserData: the player's lifetime statistics, saved as one enciphered JSON object ("UserData") by
// UserDataManager. Members are written in the order below; ExtensionValue and VirtualCoin live inside it.
// Counters stop at their type's maximum instead of wrapping.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Event.h"
#include "services/user/LocalDateTime.h"

namespace VirovIvevez {

enum class BestIs : int {
    Highest = 0,  // a larger value is better
    Least = 1,    // a smaller value is better
};

// a + b, held at the type's bounds.
template <typename Number>
Number SaturatingAdd(Number a, Number b) {
    Number sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<Number>::max() : std::numeric_limits<Number>::min();
}

struct ExtensionValue {
    int Best = 0;
    int Total = 0;

    // Adds value to Total; a strictly better value becomes Best. Returns whether it was better.
    bool RegisterNewParam(int value, BestIs bestIs);
    bool operator==(const ExtensionValue&) const = default;
};

// One named balance. Only its own operations change the amounts.
class VirtualCoin {
public:
    VirtualCoin() = default;
    explicit VirtualCoin(std::string key) : key(std::move(key)) {}

    const std::string& Key() const { return key; }
    std::int64_t Accumulation() const { return accumulation; }
    std::int64_t Current() const { return current; }

    // Nothing for value <= 0; otherwise both amounts grow, the gain is logged, and OnChanged is raised.
    void EarnVirtualCoin(int value);
    // False, changing nothing, for value <= 0 or a balance below value.
    bool SpendVirtualCoin(int value);

    Event<> OnChanged;  // not saved

private:
    friend void to_json(nlohmann::ordered_json& json, const VirtualCoin& coin);
    friend void from_json(const nlohmann::json& json, VirtualCoin& coin);

    std::string key;
    std::int64_t accumulation = 0;  // everything ever earned
    std::int64_t current = 0;       // the spendable balance
};

class UserData {
public:
    int TotalGames = 0;
    int TotalClearedGames = 0;
    int TotalLoginDays = 0;
    int ContinuousLoginDays = 0;
    std::string firstLongDateString = LocalDateTime::MinValue().Format();
    std::string lastLongDateString = LocalDateTime::MinValue().Format();
    int TotalSessions = 0;
    int BestScore = 0;
    int TotalScore = 0;
    int TotalContinues = 0;
    int TotalInterstitials = 0;
    int TotalRewards = 0;
    std::string FirstInstallVersion;
    std::string FirstInstallTime;
    // Coins are handed out by reference and the list grows: a deque keeps the references valid.
    std::deque<VirtualCoin> VirtualCoins;

    // A date text that does not parse reads as the minimum date.
    LocalDateTime FirstLoginDate() const;
    void SetFirstLoginDate(LocalDateTime date) { firstLongDateString = date.Format(); }
    LocalDateTime LastLoginDate() const;
    void SetLastLoginDate(LocalDateTime date) { lastLongDateString = date.Format(); }

    // The extension parameters: names and values, same index, no name twice.
    const std::vector<std::string>& Keys() const { return extensionValueKeys; }
    const std::vector<ExtensionValue>& Values() const { return extensionValues; }
    // Name and value pairs in list order.
    std::vector<std::pair<std::string, ExtensionValue>> KeyToValue() const;
    std::optional<ExtensionValue> operator[](std::string_view key) const;
    // Replaces the value of a known name, else appends the pair.
    void AddValue(const std::string& key, const ExtensionValue& value);
    bool HasKey(std::string_view key) const { return IndexOf(key) >= 0; }
    int GetBest(std::string_view key, int defaultValue) const;
    int GetTotal(std::string_view key, int defaultValue) const;

private:
    friend void to_json(nlohmann::ordered_json& json, const UserData& data);
    friend void from_json(const nlohmann::json& json, UserData& data);

    int IndexOf(std::string_view key) const;

    std::vector<std::string> extensionValueKeys;
    std::vector<ExtensionValue> extensionValues;
};

void to_json(nlohmann::ordered_json& json, const ExtensionValue& value);
void from_json(const nlohmann::json& json, ExtensionValue& value);

}  // namespace VirovIvevez
