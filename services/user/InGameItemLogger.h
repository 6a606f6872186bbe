// InGameItemLogger: turns item gains and consumptions (skins, virtual coins) into analytics events.
//
// For now it forwards each call down to GetItem and keeps the left-out types, but sends nothing:
// the events go out through the analytics manager, which does not exist yet.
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

    void GetItem(const std::string& itemType, const std::string& itemId, int count);
    void ConsumeItem(const std::string& itemType, const std::string& itemId, int count);
    void GetSkin(const std::string& skinId);
    void GetVirtualCoin(int coin);
    void GetVirtualCoin(const std::string& coinType, int coin);
    void ConsumeVirtualCoin(int coin);
    void ConsumeVirtualCoin(const std::string& coinType, int coin);

    // How many item calls reached GetItem; the analytics events replace this.
    int ItemCallCount() const { return itemCalls; }

private:
    InGameItemLogger() = default;

    std::set<std::string> logOmmitTypeForGet;
    std::set<std::string> logOmmitTypeForConsume;
    int itemCalls = 0;
};
