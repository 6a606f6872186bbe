#include "monetisation/consent/SensitiveResion.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/HostState.h"
#include "monetisation/consent/ConsentManager.h"

namespace VirovIvevez {
namespace {

std::optional<std::string>& CommandLineRegion() {
    static std::optional<std::string> region;
    return region;
}

}  // namespace

const std::set<std::string>& SensitiveResion::PrivacySensitiveRegions() {
    // The European Economic Area, the United Kingdom, Switzerland and the territories that follow their
    // rules. "GI" is listed twice at the source; a set holds it once.
    static const std::set<std::string> regions{
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
        "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB",
        "GF", "GP", "MQ", "ME", "YT", "RE", "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW",
        "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG", "KY", "FK", "MS", "PN", "SH",
        "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG", "GI", "NO", "IS", "CH"};
    return regions;
}

const std::set<std::string>& SensitiveResion::GoogleSensitiveRegions() {
    static const std::set<std::string> regions{"CN"};
    return regions;
}

bool SensitiveResion::IsInPrivacySensitiveRegion() {
    return PrivacySensitiveRegions().contains(DeviceRegion());
}

bool SensitiveResion::IsInGoogleSensitiveRegion() {
    return GoogleSensitiveRegions().contains(DeviceRegion());
}

std::string SensitiveResion::DeviceRegion() {
    if (const auto& region = CommandLineRegion(); region && !region->empty()) return *region;
    if (const auto& setting = ConsentManager::Instance().regionOverride; !setting.empty()) return setting;
    return engine::Application::localeRegion();
}

void SensitiveResion::SetRegionOverride(std::optional<std::string> region) {
    // The region given for a run lasts as long as its host.
    static const engine::ResetWithHost resetWithHost{[] { CommandLineRegion().reset(); }};
    CommandLineRegion() = std::move(region);
}

}  // namespace VirovIvevez
