// PlatformUtility: which platform the application runs on and whether the operating system reaches a given
// version (consent's OS thresholds); Version is the major.minor[.build[.revision]] value it compares.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "framework/FormatError.h"

namespace VirovIvevez {

// Components left out are -1 and sort before 0, so 14.5 < 14.5.0.
struct Version {
    int major = 0;
    int minor = 0;
    int build = -1;
    int revision = -1;

    // Two to four non-negative integer components; throws FormatError with the reason.
    static Version Parse(std::string_view text);
    static std::optional<Version> TryParse(std::string_view text, std::string* fault = nullptr);
    std::string ToString() const;
    auto operator<=>(const Version&) const = default;
};

class EditorExtensions {
public:
    static engine::RuntimePlatform GetApplicationPlatform() { return engine::Application::platform(); }
};

class PlatformUtility {
public:
    static bool IsTargetPlatform(engine::RuntimePlatform targetPlatform) {
        return targetPlatform == EditorExtensions::GetApplicationPlatform();
    }
    // The first "major.minor[.build]" in the operating-system text. Throws FormatError
    // "Cannot extract OS version from string: <text>" when there is none.
    static Version GetOSVersion();
    // False on another platform, without looking at the version. A failure (no version in the OS text, an
    // unparsable version) is one error line with its message, and false.
    static bool IsSameVersionOrHigher(engine::RuntimePlatform platform, std::string_view version);
    static bool IsSameVersionOrHigher(engine::RuntimePlatform platform, const Version& version);
};

}  // namespace VirovIvevez
