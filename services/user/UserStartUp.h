// The player data's part in the start-up hook: the user data first, the achievements in their place, and
// the login last, whose answer becomes RuntimeInitializer::IsNewLogin. Call once before the hook runs.
#pragma once

namespace VirovIvevez {

void RegisterUserStartUpSteps();

}  // namespace VirovIvevez
