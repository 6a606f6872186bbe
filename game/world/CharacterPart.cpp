#include "game/world/CharacterPart.h"

#include "engine/core/HostState.h"
#include "engine/core/SceneObject.h"
#include "game/world/MimicryCharacterPoint.h"

namespace {
// The praise hook is set by the run's effects: a new host starts without one.
const engine::ResetWithHost resetWithHost{[] { CharacterPart::Praise = nullptr; }};
}  // namespace

void CharacterPart::Awake() {
    points.clear();
    engine::Ref<CharacterPart> self = this;
    for (auto* point : GetComponentsInChildren<MimicryCharacterPoint>(true)) {
        points.emplace_back(point);
        point->OnAddHuman = [self] {
            if (auto* part = self.Get()) part->OnAddHuman();
        };
    }
}

void CharacterPart::OnAddHuman() {
    count += 1;
    if (count < static_cast<int>(points.size())) return;
    count = 0;
    if (Praise) Praise(PraiseWord);
}
