#include "game/world/JumpEff.h"

#include "game/flow/ComboManager.h"

void JumpEff::OnEnable() {
    auto* combo = ComboManager::Instance();
    if (!combo || combo->CurrentCombo() < combo->FeverCombo()) return;
    if (auto* system = particle.Get()) system->Play(true);
}
