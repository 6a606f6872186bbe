#include "monetisation/AdStartUp.h"

#include "framework/RuntimeInitializer.h"
#include "monetisation/consent/ConsentManager.h"

namespace VirovIvevez {

void RegisterAdStartUpSteps() {
    // The consent flow takes this step over: it asks the player first, then starts ads and analytics.
    RuntimeInitializer::SetStep(RuntimeInitializer::Step::ConsentManager, [] { ConsentManager::Init(); });
}

}  // namespace VirovIvevez
