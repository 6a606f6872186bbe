/*
 * The combo is read afresh at each enabling; without a combo view nothing plays.
 */
#include "game/world/JumpEff.h"

#include "engine/core/Host.h"
#include "game/world/IComboView.h"

void JumpEff::OnEnable() {
    auto* combo = engine::FindObjectOfType<IComboView>();
    if (!combo || combo->CurrentCombo() < combo->FeverCombo()) return;
    if (auto* system = particle.Get()) system->Play(true);
}
