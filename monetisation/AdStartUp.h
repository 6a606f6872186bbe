// The start-up steps of monetisation, registered with the framework's start-up hook.
#pragma once

namespace VirovIvevez {

// The consent step: it starts the ads (the consent flow will decide first).
void RegisterAdStartUpSteps();

}  // namespace VirovIvevez
