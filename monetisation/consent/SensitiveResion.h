// SensitiveResion: the regions whose players must be asked before ads, analytics and remote configuration
// start, and the device's region as the consent flow reads it. Codes are two upper-case letters and
// compared exactly: "fr" is not France.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace VirovIvevez {

class SensitiveResion {
public:
    static const std::set<std::string>& PrivacySensitiveRegions();
    static const std::set<std::string>& GoogleSensitiveRegions();

    static bool IsInPrivacySensitiveRegion();
    static bool IsInGoogleSensitiveRegion();

    // The region the device reports: the command line's (--region) when given, else the consent
    // settings' regionOverride when set, else the locale's (engine::Application::localeRegion).
    static std::string DeviceRegion();
    // From the command line; empty: none.
    static void SetRegionOverride(std::optional<std::string> region);
};

}  // namespace VirovIvevez
