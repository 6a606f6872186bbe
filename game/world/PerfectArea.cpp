#include "game/world/PerfectArea.h"

#include "engine/core/HostState.h"
#include "engine/core/SceneObject.h"
#include "game/world/CustomLine.h"

namespace {
// The switch is the run's: a new host starts with the overlay off, as a new process would.
const engine::ResetWithHost resetWithHost{[] { PerfectArea::CanUpdate = false; }};
}  // namespace

void PerfectArea::Awake() {
    if (!line) line = GetComponent<CustomLine>();
}

void PerfectArea::LateUpdate() {
    auto* overlay = line.Get();
    if (!overlay) return;
    overlay->RemoveAll(true);
    auto* target = targetLine.Get();
    if (!CanUpdate || !target) return;
    const int count = target->PointsCount();
    int begin = 0, end = count;
    // The window is not centred on the middle index for every count; it is the range the overlay
    // has always shown.
    if (count > max) {
        if (count % 2 != 0) {
            begin = (count - max) / 2;
            end = (count + max + 2) / 2;
        } else {
            begin = (count - max + 3) / 2;
            end = (count + max - 1) / 2;
        }
    }
    for (int i = begin; i < end; ++i) overlay->AddFirstPoint(target->GetPoint(i), false, true);
    overlay->SetAlpha(target->Alpha(), target->Alpha());
    overlay->Refresh();
}
