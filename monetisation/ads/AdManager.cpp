#include "monetisation/ads/AdManager.h"

namespace VirovIvevez {

AdManager& AdManager::Instance() {
    static AdManager manager;
    return manager;
}

void AdManager::ShowRewardBasedVideo(const std::function<void()>& /*onReward*/,
                                     const std::function<void(const std::string&)>& onFailure) {
    if (onFailure) onFailure("no rewarded video is loaded");
}

}  // namespace VirovIvevez
