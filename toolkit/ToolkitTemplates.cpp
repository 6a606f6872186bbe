/*
 * Runs the template registration of five managers one after another, so a new manager with
 * templates of its own needs a line here.
 */
#include "toolkit/ToolkitTemplates.h"

#include "toolkit/AudioManager.h"
#include "toolkit/DialogDisplayer.h"
#include "toolkit/MessageDisplayer.h"
#include "toolkit/ParticleManager.h"
#include "toolkit/SpriteAnimationManager.h"

namespace TovariUtilities {

void RegisterToolkitTemplates() {
    AudioManager::RegisterTemplates();
    ParticleManager::RegisterTemplates();
    SpriteAnimationManager::RegisterTemplates();
    MessageDisplayer::RegisterTemplates();
    DialogDisplayer::RegisterTemplates();
}

}  // namespace TovariUtilities
