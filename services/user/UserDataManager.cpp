/*
 * Owns the player's UserData, loads it at start and writes the whole record back after changes.
 * The counting methods share one path: change data with saturating sums, save, then send events
 * where there are some and let AchievementManager check the new totals. Init has to run before
 * them, because LoadData replaces data as a whole, and an earlier save would put a nearly empty
 * record over the stored one. The conversion-value mode is separate from that record: it comes
 * from the settings asset and may later be replaced by remote configuration.
 */
#include "services/user/UserDataManager.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/SettingsJson.h"
#include "framework/EnumerableExtensions.h"
#include "framework/IOUtility.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/DefaultEventKeys.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/user/AchievementManager.h"
#include "services/user/SavedRecord.h"

namespace VirovIvevez {
namespace {

// Zero passes; the counting methods that call this treat it as nothing to do.
void RequireNotNegative(int delta) {
    if (delta < 0) throw std::invalid_argument("Must greater than 0");
}

bool IsBlank(std::string_view text) { return IOUtility::Trim(text).empty(); }

}  // namespace

void from_json(const nlohmann::json& json, UserDataManager& manager) {
    if (auto it = json.find("conversionValueType"); it != json.end()) {
        // The asset may name the mode or give its number.
        ConversionValueType type = manager.conversionValueType;
        // A number is turned into text so that both spellings go through the same converter. Any
        // other JSON type counts as not converted. The result goes into a local first, so a
        // rejected value leaves the manager's mode unchanged.
        const bool converted =
            it->is_string() ? ConversionValueTypeConverter::Convert(it->get<std::string>(), type)
            : it->is_number_integer()
                ? ConversionValueTypeConverter::Convert(std::to_string(it->get<int>()), type)
                : false;
        if (!converted)
            throw engine::SettingsFieldError("conversionValueType", "not a conversion-value mode");
        manager.conversionValueType = type;
    }
    engine::ReadField(json, "scoreGroups", manager.scoreGroups);
}

void UserDataManager::Init() {
    // A second run would reload the record over the one in memory and add another remote
    // configuration listener.
    if (IsInitialized()) return;
    SetIsInitialized(true);
    LoadData();

    // std::unique removes only neighbouring duplicates, so the sort must come first: 100, 10, 100
    // becomes 10, 100. RegisterScore looks up score groups in this ordered list.
    std::sort(scoreGroups.begin(), scoreGroups.end());
    scoreGroups.erase(std::unique(scoreGroups.begin(), scoreGroups.end()), scoreGroups.end());

    // A first launch stamps all three; they are saved together, one write and one flush instead of three.
    bool stamped = false;
    // Has to come before the install time below, which is derived from the first login date.
    if (IsFirstLogin()) {
        data.SetFirstLoginDate(LocalDateTime::Now());
        stamped = true;
    }
    // Written only while blank, so later app updates keep the version that was first recorded.
    if (IsBlank(data.FirstInstallVersion)) {
        data.FirstInstallVersion = engine::Application::version();
        stamped = true;
    }
    // Sent on every launch, not only when stamped, and placed after the stamp so that a first
    // launch reports the new value.
    AnalyticsServices::Instance().SetFirebaseUserPropertyFirstInstallVersion(data.FirstInstallVersion);
    if (IsBlank(data.FirstInstallTime)) {
        // Uses the stored first login rather than the current time, so a record that has a login
        // date but no install time gets the earlier date.
        data.FirstInstallTime = fmt::format("{}", data.FirstLoginDate().ToUnixSeconds());
        stamped = true;
    }
    if (stamped) SaveData();
    AnalyticsServices::Instance().SetFirebaseUserPropertyFirstInstallTime(data.FirstInstallTime);
    // The conversion-value mode comes from remote configuration once its AB-test fetch succeeds; until
    // then, and after a failed fetch, the asset's mode stays.
    if (!engine::Application::isEditor()) {
        // The listener captures nothing and looks the manager up when it runs, so it holds no
        // pointer to this object.
        RemoteConfigManager::Instance().AddFetchedForABTestEventListener(
            [] {
                UserDataManager::Instance().ApplyRemoteConversionValueType(
                    RemoteConfigManager::Instance().GetString(ConversionValueTypeKey, ""));
            },
            [](RemoteConfigManager::Error) {});
    }
}

bool UserDataManager::IsFirstLogin() const {
    // Compared as text: a date that does not parse reads as the minimum, and is stamped again.
    return data.FirstLoginDate().Format() == LocalDateTime::MinValue().Format();
}

// When no record can be loaded, a default one takes its place; its minimum login date makes Init
// treat the launch as the first.
void UserDataManager::LoadData() {
    data = SavedRecord::Load<UserData>(UserDataKey, "UserDataManager").value_or(UserData{});
}

void UserDataManager::SaveData() { IOUtility::Prefs::SaveEncryptedObject(UserDataKey, data); }

// Compares day numbers, not elapsed hours. If the last login was on day 100, day 101 extends the
// streak, day 103 restarts it at 1, and day 100 again changes neither count. A clock set back
// gives a negative difference and counts as no new day.
bool UserDataManager::Login() {
    const LocalDateTime now = LocalDateTime::Now();
    const std::int64_t days = now.DayNumber() - data.LastLoginDate().DayNumber();
    const bool newDay = days > 0;
    if (newDay) {
        data.TotalLoginDays = SaturatingAdd(data.TotalLoginDays, 1);
        data.ContinuousLoginDays = days == 1 ? SaturatingAdd(data.ContinuousLoginDays, 1) : 1;
    }
    // Must follow the calculation above, which needs the previous login date.
    data.SetLastLoginDate(now);
    SaveData();
    AchievementManager::Instance().CheckLoginAchievements();
    return newDay;
}

// Measured from the date Init stamps; before that it would count from the minimum date.
TimeSpan UserDataManager::GetTimeSpanFromInstall() const {
    return LocalDateTime::Now() - data.FirstLoginDate();
}

// Returns the count before this session, so the first session gets 0, unlike the interstitial and
// reward counters, which return the new count.
int UserDataManager::IncrementTotalSessions() {
    const int before = data.TotalSessions;
    data.TotalSessions = SaturatingAdd(data.TotalSessions, 1);
    SaveData();
    return before;
}

int UserDataManager::IncrementGamePlayCount(bool isSuccess, int delta) {
    RequireNotNegative(delta);
    // Nothing changed, so the save and the achievement check are skipped.
    if (delta == 0) return data.TotalGames;
    // Kept outside data, so it is neither saved nor cleared by ResetData.
    currentGames = SaturatingAdd(currentGames, delta);
    data.TotalGames = SaturatingAdd(data.TotalGames, delta);
    // Cleared games are also part of TotalGames; a failed game raises only the total.
    if (isSuccess) data.TotalClearedGames = SaturatingAdd(data.TotalClearedGames, delta);
    SaveData();
    AchievementManager::Instance().CheckGameAchievements();
    return data.TotalGames;
}

void UserDataManager::IncrementContinueCount(int delta) {
    RequireNotNegative(delta);
    // StageScoreManager::Success passes 0 for a clear without continues, and this return spares a
    // write of the record.
    if (delta == 0) return;
    data.TotalContinues = SaturatingAdd(data.TotalContinues, delta);
    SaveData();
    AchievementManager::Instance().CheckGameAchievements();
}

int UserDataManager::IncrementInterstitialCount() {
    data.TotalInterstitials = SaturatingAdd(data.TotalInterstitials, 1);
    SaveData();
    return data.TotalInterstitials;
}

int UserDataManager::IncrementRewardCount() {
    data.TotalRewards = SaturatingAdd(data.TotalRewards, 1);
    SaveData();
    return data.TotalRewards;
}

bool UserDataManager::RegisterScore(int score, int continueCount) {
    currentGames = SaturatingAdd(currentGames, 1);
    data.TotalGames = SaturatingAdd(data.TotalGames, 1);
    // BestScore starts at 0 and the comparison is strict, so a first score of 0 or less is not a
    // new best.
    const bool best = score > data.BestScore;
    if (best) data.BestScore = score;
    data.TotalScore = SaturatingAdd(data.TotalScore, score);
    if (continueCount > 0) {
        data.TotalContinues = SaturatingAdd(data.TotalContinues, continueCount);
    } else {
        // A negative count is taken as 0 here instead of throwing, and is reset so that the event
        // below reports 0 too.
        continueCount = 0;
    }
    SaveData();
    auto& analytics = AnalyticsManager::Instance();
    analytics.SendEvent(DefaultEventKeys::PostScoreKey, score,
                        EnumerableExtensions::GetGroupName(scoreGroups, score), continueCount);
    if (best) analytics.SendEvent(DefaultEventKeys::PostBestScoreKey, score);
    AchievementManager::Instance().CheckGameAchievements();
    return best;
}

// With Least, a new name given 40 is stored as Best 40 and Total 40 and returns true; 25 then
// gives Best 25 and Total 65, again true; 30 gives Total 95, leaves Best at 25 and returns false.
bool UserDataManager::RegisterParameter(const std::string& key, int param, BestIs bestIs) {
    bool better = true;
    // The lookup yields a copy, hence the AddValue call that writes the updated value back.
    if (auto value = data[key]) {
        better = value->RegisterNewParam(param, bestIs);
        data.AddValue(key, *value);
    } else {
        data.AddValue(key, ExtensionValue{param, param});
    }
    SaveData();
    auto& analytics = AnalyticsManager::Instance();
    analytics.SendEvent(DefaultEventKeys::CreateExtKey(key), param);
    if (better) analytics.SendEvent(DefaultEventKeys::CreateExtBestKey(key), param);
    AchievementManager::Instance().CheckGameAchievements();
    return better;
}

// The order matches data.Keys(), so a position here belongs to the name at the same index.
std::vector<int> UserDataManager::BestExtensionValue() const {
    std::vector<int> bests;
    for (const auto& value : data.Values()) bests.push_back(value.Best);
    return bests;
}

std::vector<int> UserDataManager::TotalExtensionValue() const {
    std::vector<int> totals;
    for (const auto& value : data.Values()) totals.push_back(value.Total);
    return totals;
}

// Asking for an unknown key adds a coin with a zero balance, which reaches storage with the next
// save. The returned reference must not be kept past LoadData or ResetData, since both replace the
// coin list.
VirtualCoin& UserDataManager::GetVirtualCoin(const std::string& key) {
    for (auto& coin : data.VirtualCoins) {
        if (coin.Key() == key) return coin;
    }
    return data.VirtualCoins.emplace_back(key);
}

// The coin should come from GetVirtualCoin: SaveData writes only the coins held in data, so a coin
// made elsewhere would change without being stored.
void UserDataManager::EarnVirtualCoin(VirtualCoin& coin, int value) {
    coin.EarnVirtualCoin(value);
    SaveData();
}

bool UserDataManager::SpendVirtualCoin(VirtualCoin& coin, int value) {
    const bool spent = coin.SpendVirtualCoin(value);
    // A refused spend changes nothing, so there is nothing to write.
    if (spent) SaveData();
    return spent;
}

// Conversion works on a copy, so text that names no mode leaves the current one in force and is
// logged as an error.
void UserDataManager::ApplyRemoteConversionValueType(std::string_view remoteText) {
    ConversionValueType type = conversionValueType;
    if (ConversionValueTypeConverter::Convert(remoteText, type)) {
        conversionValueType = type;
        return;
    }
    engine::Log::Error(
        "UserDataManager.Init: Firebase RemoteConfig で \"{0}\" を設定してください。設定しない場合 \"{1}\" "
        "で実行します。\nSet \"{0}\" in Firebase RemoteConfig. The system uses \"{1}\" temporarily.",
        ConversionValueTypeKey, ToString(conversionValueType));
}

// Removes the stored record and the one in memory, without saving the new one. Dates and install
// fields stay at their defaults until a later Init stamps them.
void UserDataManager::ResetData() {
    IOUtility::Prefs::DeleteEncryptedKey(UserDataKey);
    data = UserData{};
}

}  // namespace VirovIvevez
