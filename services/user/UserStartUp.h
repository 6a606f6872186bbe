// The player data's part in the start-up hook: the user data first, the re-engagement notifications (when
// their settings asset ships) and the achievements in their place, the attribution milestones (which count
// the days since install) after them, and the login last, whose answer becomes
// RuntimeInitializer::IsNewLogin. Call once before the hook runs.
#pragma once

namespace VirovIvevez {

void RegisterUserStartUpSteps();

}  // namespace VirovIvevez
