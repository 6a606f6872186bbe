// The social network's ad SDK stand-in, for its one call the game makes: the data-processing options
// (the class AdSettings and its static setDataProcessingOptions). "LDU" asks the network to limit its use
// of the player's data; an empty list lifts that. Every call is one JSON line in
// <data>/sdk/audiencenetwork.jsonl (platform/SdkRecord.h); the options last set can be read back.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::facebook {

struct DataProcessingOptions {
    std::vector<std::string> options;
    std::optional<int> country;  // with the three-argument form only
    std::optional<int> state;

    bool operator==(const DataProcessingOptions&) const = default;
};

class AdSettings {
public:
    static void SetDataProcessingOptions(const std::vector<std::string>& options);
    static void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state);

    // Tests: the options last set (empty until a call), and how many calls came since the last Reset.
    static std::optional<DataProcessingOptions> Current();
    static int Calls();
    static void Reset();
};

}  // namespace platform::facebook
