/*
 * Turns user statistics and coin balances into achievement keys, descriptions and progress, and
 * builds achievements from JSON. ReadAchievement picks the class and fills its fields; the methods
 * then read current numbers from UserDataManager when asked, so progress is not stored here.
 * Achievement measures a statistic, PayCoinAchievement a coin balance, and AchievementWrapper
 * passes each question to another achievement object. Unlocked state takes precedence over the
 * numbers in the first two, whose ratio is then 1.
 */
#include "services/user/Achievement.h"

#include <functional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/resources/SettingsJson.h"
#include "services/user/AchievementSystem/Achievement.h"
#include "services/user/UserDataManager.h"

namespace VirovIvevez {
namespace {

// These names serve twice: as the spelling accepted in the asset and, through ToString, as the
// start of an achievement's key. Renaming one changes both. A number outside the enumeration gives
// an empty view.
std::string_view TypeName(AchievementType type) {
    switch (type) {
        case AchievementType::TotalGames: return "TotalGames";
        case AchievementType::TotalLoginDays: return "TotalLoginDays";
        case AchievementType::ContinuousLoginDays: return "ContinuousLoginDays";
        case AchievementType::BestScore: return "BestScore";
        case AchievementType::TotalScore: return "TotalScore";
        case AchievementType::TotalContinueTimes: return "TotalContinueTimes";
        case AchievementType::BestExtensionParam: return "BestExtensionParam";
        case AchievementType::TotalExtensionParam: return "TotalExtensionParam";
    }
    return {};
}

// For these two types paramName selects the statistic, so it also belongs in the key and in the
// completion check; the other types do without it.
bool IsExtensionType(AchievementType type) {
    return type == AchievementType::BestExtensionParam || type == AchievementType::TotalExtensionParam;
}

// ReadAchievement builds its table from this list, so a new type must be added here as well as in
// TypeName, or the asset's value for it is refused.
constexpr AchievementType AllTypes[] = {
    AchievementType::TotalGames,          AchievementType::TotalLoginDays,
    AchievementType::ContinuousLoginDays, AchievementType::BestScore,
    AchievementType::TotalScore,          AchievementType::TotalContinueTimes,
    AchievementType::BestExtensionParam,  AchievementType::TotalExtensionParam,
};

constexpr std::pair<std::string_view, Calculator::CompareOperation> CompareNames[] = {
    {"Equal", Calculator::CompareOperation::Equal},
    {"NotEqual", Calculator::CompareOperation::NotEqual},
    {"Greater", Calculator::CompareOperation::Greater},
    {"Less", Calculator::CompareOperation::Less},
    {"GreaterThanOrEqualTo", Calculator::CompareOperation::GreaterThanOrEqualTo},
    {"LessThanOrEqualTo", Calculator::CompareOperation::LessThanOrEqualTo},
};

// An enumeration field of the asset, by name or by number.
template <typename Enum, typename Names>
void ReadEnum(const nlohmann::json& json, const char* field, Enum& target, const Names& names) {
    auto it = json.find(field);
    // An absent field leaves the target at its default and is not an error.
    if (it == json.end()) return;
    if (it->is_number_integer()) {
        const int number = it->template get<int>();
        for (const auto& [name, value] : names) {
            // A number is accepted only if the table holds it, so an asset cannot put an undefined
            // value into the enumeration.
            if (static_cast<int>(value) == number) {
                target = value;
                return;
            }
        }
    } else if (it->is_string()) {
        const std::string text = it->template get<std::string>();
        for (const auto& [name, value] : names) {
            if (name == text) {
                target = value;
                return;
            }
        }
    }
    // Reached by an unknown name or number and by any other JSON kind, such as null, a boolean or
    // 1.5. The target has not been changed at this point.
    throw engine::SettingsFieldError(field, "not one of the enumeration's names or numbers");
}

void ReadBase(const nlohmann::json& json, AchievementBase& achievement) {
    engine::ReadField(json, "name", achievement.name);
    engine::ReadField(json, "paramName", achievement.paramName);
    engine::ReadField(json, "howToUnlockText", achievement.howToUnlockText);
    engine::ReadField(json, "value", achievement.value);
}

}  // namespace

std::string ToString(AchievementType type) {
    const auto name = TypeName(type);
    // A value without a name is written as its number, so 42 gives "42" and the text is never
    // empty.
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

// The result is not clamped: 3 of 4 gives 0.75, but 15 of 10 gives 1.5. A target of zero is
// answered without dividing: progress of 0 or more is complete, and -1 gives 0.
float AchievementBase::Ratio(double progress, int target) {
    if (target == 0) return progress >= 0 ? 1.0f : 0.0f;
    return static_cast<float>(progress / target);
}

std::string AchievementBase::GetDescription() {
    if (!howToUnlockText.empty()) return howToUnlockText;
    return fmt::format("{0} {1} in a game", value, paramName);
}

std::string Achievement::GetKey(bool refresh) {
    // The key is built once and kept. After a change to type, paramName, compare or value, the old
    // key is returned until a call passes refresh. For TotalExtensionParam with paramName "gems"
    // and value 50 it is "TotalExtensionParam_gems_", the short text of compare, then "_50".
    if (refresh || key.empty()) {
        key = IsExtensionType(type)
                  ? fmt::format("{0}_{1}_{2}_{3}", ToString(type), paramName,
                                Calculator::ToShortString(compare), value)
                  : fmt::format("{0}_{1}_{2}", ToString(type), Calculator::ToShortString(compare), value);
    }
    return key;
}

std::string Achievement::GetDescription() {
    // The special text is returned even when it is empty; unlike the base class, there is no
    // fallback to a generated sentence.
    if (isUsedSpecialDescription) return howToUnlockText;
    switch (type) {
        case AchievementType::TotalGames: return fmt::format("Play {0} times", value);
        case AchievementType::TotalLoginDays: return fmt::format("Play {0} days in total", value);
        case AchievementType::ContinuousLoginDays: return fmt::format("Play {0} consecutive days", value);
        case AchievementType::BestScore: return fmt::format("Score {0} points in a game", value);
        case AchievementType::TotalScore: return fmt::format("Score {0} points in total", value);
        case AchievementType::TotalContinueTimes: return fmt::format("Continue {0} times in total", value);
        case AchievementType::BestExtensionParam:
            return fmt::format("Complete {0} {1} in a game", value, paramName);
        case AchievementType::TotalExtensionParam:
            return fmt::format("Complete {0} {1} in total", value, paramName);
    }
    return {};
}

bool Achievement::IsCompleted(int current, std::string_view statisticKey) const {
    // An extension statistic counts only under its own name: with paramName "gems", a report for
    // "stars" never completes the achievement, however high. For the other types statisticKey is
    // ignored, so the caller must pass the right statistic's value.
    if (IsExtensionType(type) && statisticKey != paramName) return false;
    return Calculator::Calculate(current, compare, value);
}

int Achievement::CurrentValue() const {
    const auto& user = UserDataManager::Instance();
    switch (type) {
        case AchievementType::TotalGames: return user.GetTotalGames();
        case AchievementType::TotalLoginDays: return user.GetTotalLoginDays();
        case AchievementType::ContinuousLoginDays: return user.GetContinuousLoginDays();
        case AchievementType::BestScore: return user.GetBestScore();
        case AchievementType::TotalScore: return user.GetTotalScore();
        case AchievementType::TotalContinueTimes: return user.GetTotalContinues();
        case AchievementType::BestExtensionParam: return user.GetBestValue(paramName);
        case AchievementType::TotalExtensionParam: return user.GetTotalValue(paramName);
    }
    // Only for a type outside the enumeration. Ratio then gives a value of 0 or less for a target
    // of zero or more.
    return -1;
}

std::string Achievement::GetRatioText() { return fmt::format("{0}/{1}", CurrentValue(), value); }

// Once unlocked, the ratio stays at 1 even if the statistic is lower now: 2 of 7 days shows 1, not
// 0.29. While locked, compare plays no part; only the current value and the target count.
float Achievement::GetRatio() { return IsUnlocked() ? 1.0f : Ratio(CurrentValue(), value); }

bool Achievement::operator==(const Achievement& other) const {
    return type == other.type && compare == other.compare && value == other.value;
}

// Mixes the same three fields that operator== compares, so equal achievements hash alike. Hashing
// a field that operator== leaves out would break that.
std::size_t Achievement::GetHashCode() const {
    return std::hash<int>{}(static_cast<int>(type)) ^ std::hash<int>{}(static_cast<int>(compare)) ^
           std::hash<int>{}(value);
}

// Built afresh on each call, so the refresh argument has no effect and changed fields show at
// once. An itemName "hat", paramName "gold" and value 300 give "ShopItem_hat_gold_300".
std::string PayCoinAchievement::GetKey(bool) {
    key = fmt::format("ShopItem_{0}_{1}_{2}", itemName, paramName, value);
    return key;
}

std::string PayCoinAchievement::GetDescription() { return std::to_string(value); }

// paramName names the coin here, not a statistic. The reference is to the user data's own coin and
// is looked up again on each call, so text and ratio follow the balance.
VirtualCoin& PayCoinAchievement::TargetCoin() const {
    return UserDataManager::Instance().GetVirtualCoin(paramName);
}

std::string PayCoinAchievement::GetRatioText() {
    return fmt::format("{0}/{1}", TargetCoin().Current(), value);
}

float PayCoinAchievement::GetRatio() {
    return IsUnlocked() ? 1.0f : Ratio(static_cast<double>(TargetCoin().Current()), value);
}

// Without a NewAchievement the wrapper answers neutrally: empty texts, locked and a ratio of 0.
// The same null test stands in each of its methods.
std::string AchievementWrapper::GetKey(bool) {
    return NewAchievement ? NewAchievement->Key() : std::string();
}

std::string AchievementWrapper::GetDescription() {
    return NewAchievement ? NewAchievement->Description() : std::string();
}

bool AchievementWrapper::IsUnlocked() const { return NewAchievement && NewAchievement->IsAchieved(); }

std::string AchievementWrapper::GetRatioText() {
    return NewAchievement ? NewAchievement->RatioText() : std::string();
}

float AchievementWrapper::GetRatio() { return NewAchievement ? NewAchievement->Ratio() : 0.0f; }

std::unique_ptr<AchievementBase> ReadAchievement(const nlohmann::json& json) {
    // The kind used unless the asset's "class" field replaces it, so a plain achievement need not
    // name its class.
    std::string kind = "Achievement";
    engine::ReadField(json, "class", kind);
    if (kind == "Achievement") {
        auto achievement = std::make_unique<Achievement>();
        ReadBase(json, *achievement);
        // Pairs each listed type with its TypeName, so the names accepted here cannot drift from
        // those ToString writes.
        std::pair<std::string_view, AchievementType> types[std::size(AllTypes)];
        for (std::size_t i = 0; i < std::size(AllTypes); ++i) types[i] = {TypeName(AllTypes[i]), AllTypes[i]};
        ReadEnum(json, "type", achievement->type, types);
        ReadEnum(json, "compare", achievement->compare, CompareNames);
        engine::ReadField(json, "isUsedSpecialDescription", achievement->isUsedSpecialDescription);
        return achievement;
    }
    if (kind == "PayCoinAchievement") {
        auto achievement = std::make_unique<PayCoinAchievement>();
        ReadBase(json, *achievement);
        engine::ReadField(json, "itemName", achievement->itemName);
        return achievement;
    }
    if (kind == "AchievementWrapper") {
        // Only the shared fields come from the asset. NewAchievement is not set here, so until it
        // is assigned the wrapper gives its empty answers.
        auto achievement = std::make_unique<AchievementWrapper>();
        ReadBase(json, *achievement);
        return achievement;
    }
    // An unknown class is an error, not a default: reading it as a plain Achievement would drop
    // its own fields without notice.
    throw engine::SettingsFieldError("class", "not Achievement, PayCoinAchievement or AchievementWrapper");
}

}  // namespace VirovIvevez
