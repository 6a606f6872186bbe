// InGameItemLogger: turns item gains and consumptions (skins, virtual coins) into analytics events,
// "<type>_get" and "<type>_consume", sent through the analytics manager. Types in LogOmmitTypeForGet or
// LogOmmitTypeForConsume send nothing for that direction.
#pragma once

#include <set>
#include <string>
#include <string_view>

class InGameItemLogger {
public:
    static constexpr std::string_view DefaultCoinType = "default";

    static InGameItemLogger& Instance();
    // Hands the toolkit's coin counter its report of earned coins (GetVirtualCoin). Call once at start-up.
    static void UseInToolkit();

    std::set<std::string>& LogOmmitTypeForGet() { return logOmmitTypeForGet; }
    std::set<std::string>& LogOmmitTypeForConsume() { return logOmmitTypeForConsume; }

    // count > 0 reports a gain, count < 0 a consumption with the negative quantity, 0 nothing.
    void GetItem(const std::string& itemType, const std::string& itemId, int count);
    void ConsumeItem(const std::string& itemType, const std::string& itemId, int count);
    void GetSkin(const std::string& skinId);
    void GetVirtualCoin(int coin);
    void GetVirtualCoin(const std::string& coinType, int coin);
    void ConsumeVirtualCoin(int coin);
    void ConsumeVirtualCoin(const std::string& coinType, int coin);

private:
    InGameItemLogger() = default;

    std::set<std::string> logOmmitTypeForGet;
    std::set<std::string> logOmmitTypeForConsume;
};
