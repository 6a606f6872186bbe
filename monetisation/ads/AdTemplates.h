// Registers the templates the ad manager builds its views from: the dummy full-screen ad of development
// builds and the backdrop behind the banner. Call once at start-up, before the first scene.
#pragma once

#include <string_view>

namespace VirovIvevez {

inline constexpr std::string_view DummyAdsTemplatePath = "Ads/DummyAds";
inline constexpr std::string_view BannerBackgroundTemplatePath = "Ads/BannerBackground";

void RegisterAdTemplates();

}  // namespace VirovIvevez
