// The start-up steps of monetisation, registered with the framework's start-up hook.
#pragma once

namespace VirovIvevez {

// The consent step (it asks the player where needed, then starts ads, analytics and remote configuration),
// the consent dialog's template, and the hooks through which lower layers read the player's answer.
void RegisterAdStartUpSteps();

}  // namespace VirovIvevez
