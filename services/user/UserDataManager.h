// UserDataManager: the player's lifetime statistics (games, login days, scores, continues, ads seen, the
// first install, extension parameters and virtual coins) in one saved record, UserData. It stamps the first
// login and install, counts login days at start-up, and asks the achievements to check after every change
// that can complete one. Every counting operation saves the record at once.
//
// The settings asset is Settings/UserDataManager (the class defaults when missing). Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/SettingsObject.h"
#include "framework/TimeSpan.h"
#include "services/user/ConversionValueType.h"
#include "services/user/UserData.h"

namespace VirovIvevez {

class UserDataManager : public SettingsObject<UserDataManager> {
public:
    static constexpr std::string_view typeName = "UserDataManager";
    static constexpr std::string_view UserDataKey = "UserData";
    static constexpr std::string_view DateTimeFormat = LocalDateTime::DateTimeFormat;
    static constexpr std::string_view ConversionValueTypeKey = "conversion_value_type";

    // Once: loads the record and stamps the first login, install version and install time.
    void Init() override;
    bool IsFirstLogin() const;
    // A damaged record is kept aside with one warning and reads as a fresh one.
    void LoadData();
    void SaveData();
    // Counts a login day; true when a new calendar day began since the last login.
    bool Login();

    int GetTotalGames() const { return data.TotalGames; }
    int GetTotalClearedGames() const { return data.TotalClearedGames; }
    int GetCurrentGames() const { return currentGames; }
    int GetTotalLoginDays() const { return data.TotalLoginDays; }
    int GetContinuousLoginDays() const { return data.ContinuousLoginDays; }
    int GetBestScore() const { return data.BestScore; }
    int GetTotalScore() const { return data.TotalScore; }
    int GetTotalContinues() const { return data.TotalContinues; }
    TimeSpan GetTimeSpanFromInstall() const;

    // Returns the count before the increment.
    int IncrementTotalSessions();
    // delta < 0 throws std::invalid_argument("Must greater than 0") and changes nothing; 0 changes nothing.
    // Returns TotalGames after the call.
    int IncrementGamePlayCount(bool isSuccess, int delta = 1);
    void IncrementContinueCount(int delta = 1);
    int IncrementInterstitialCount();
    int IncrementRewardCount();

    // Older entry points, kept for the framework's callers: they count and report a score or a named
    // parameter in one call.
    bool RegisterScore(int score, int continueCount);
    bool RegisterParameter(const std::string& key, int param, BestIs bestIs);

    int GetTotalValue(std::string_view key) const { return data.GetTotal(key, 0); }
    int GetBestValue(std::string_view key) const { return data.GetBest(key, 0); }
    const std::vector<std::string>& ExtensionValueKeys() const { return data.Keys(); }
    std::vector<int> BestExtensionValue() const;
    std::vector<int> TotalExtensionValue() const;
    std::vector<std::pair<std::string, ExtensionValue>> AllExtensionValues() const {
        return data.KeyToValue();
    }
    // Not saved until the next counting operation.
    void AddValue(const std::string& key, const ExtensionValue& value) { data.AddValue(key, value); }

    // The first coin of that name, made (and written with the next save) when there is none.
    VirtualCoin& GetVirtualCoin(const std::string& key);
    // Saves also when nothing was earned.
    void EarnVirtualCoin(VirtualCoin& coin, int value);
    // Saves only when it succeeded.
    bool SpendVirtualCoin(VirtualCoin& coin, int value);

    ConversionValueType GetConversionValueType() const { return conversionValueType; }
    // The remote configuration's "conversion_value_type" text: a valid mode replaces the current one;
    // anything else logs the warning and the bilingual error and keeps it.
    void ApplyRemoteConversionValueType(std::string_view remoteText);

    // Editor command: deletes the stored record and starts a fresh one in memory (nothing is written).
    void ResetData();

    const UserData& Data() const { return data; }

    // Settings.
    ConversionValueType conversionValueType = ConversionValueType::None;
    std::vector<int> scoreGroups{10, 20, 30, 40, 50};

private:
    int currentGames = 0;  // since the application started; not saved
    UserData data;
};

void from_json(const nlohmann::json& json, UserDataManager& manager);

}  // namespace VirovIvevez
