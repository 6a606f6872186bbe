// StoreReview stand-in: the store app's page of a game, opened so the player can rate it. A phone hands
// "market://details?id=..." to the store app; here the link goes to the desktop's opener
// (engine::Application::OpenURL, which opens nothing in headless runs). Every request is recorded in memory
// and as one JSON line in <data>/sdk/review.jsonl.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::review {

struct Call {
    std::string kind;  // "openStorePage"
    std::string url;
    bool opened = false;  // the opener took the link

    bool operator==(const Call&) const = default;
};

class StoreReview {
public:
    // False when the opener could not take the link.
    static bool OpenStorePage(std::string_view url);

    // The newest calls, oldest first.
    static std::vector<Call> Calls();
    static void ClearCalls();
};

}  // namespace platform::review
