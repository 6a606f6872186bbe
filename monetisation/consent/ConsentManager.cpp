#include "monetisation/consent/ConsentManager.h"

#include "monetisation/ads/AdManager.h"

namespace VirovIvevez {

namespace {
std::optional<bool> decidedForTests;
int initCount = 0;
}  // namespace

// The consent flow replaces this with the stored answer; until it exists no region asks for one.
bool ConsentManager::IsDecided() { return decidedForTests.value_or(true); }

void ConsentManager::Init() {
    ++initCount;
    auto& ads = AdManager::Instance();
    ads.InitAdMediation();
    ads.InitAdUnits();
}

void ConsentManager::SetDecidedForTests(std::optional<bool> decided) {
    decidedForTests = decided;
    initCount = 0;
}

int ConsentManager::InitCountForTests() { return initCount; }

}  // namespace VirovIvevez
