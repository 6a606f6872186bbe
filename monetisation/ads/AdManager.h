// AdManager: the one entry point for advertising. No ad network is linked in this build, so no
// rewarded video is ever loaded and a request to show one fails at once; callers take their failure
// path (no continue, no skip).
#pragma once

#include <functional>
#include <string>

namespace VirovIvevez {

class AdManager {
public:
    static AdManager& Instance();

    bool IsRewardBasedVideoLoaded() const { return false; }
    // onReward when the player watched to the end; onFailure(reason) otherwise.
    void ShowRewardBasedVideo(const std::function<void()>& onReward,
                              const std::function<void(const std::string&)>& onFailure);
};

}  // namespace VirovIvevez
