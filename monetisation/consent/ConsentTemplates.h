// Registers the consent dialog's template. Call once at start-up, before the consent flow runs.
#pragma once

#include <string_view>

namespace VirovIvevez {

inline constexpr std::string_view ConsentDialogTemplatePath = "Consent/ConsentDialog";

void RegisterConsentTemplates();

}  // namespace VirovIvevez
