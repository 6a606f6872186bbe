// RemoteConfigJson: base of the records RemoteConfigManager::GetJson reads from a JSON remote value. The
// derived record supplies a from_json (found by ADL); Json and ConfigKey are filled in by GetJson.
#pragma once

#include <string>

namespace VirovIvevez {

class RemoteConfigJson {
public:
    virtual ~RemoteConfigJson() = default;

    std::string Json;       // the text the record was parsed from
    std::string ConfigKey;  // the remote key it came from

protected:
    RemoteConfigJson() = default;
    RemoteConfigJson(const RemoteConfigJson&) = default;
    RemoteConfigJson& operator=(const RemoteConfigJson&) = default;
};

}  // namespace VirovIvevez
