/*
 * Folds group settings down the tree: Apply adds one object's groups to the state handed to it,
 * and CombinedFor climbs to the root to replay those steps downward.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

CanvasGroup::State CanvasGroup::Apply(const SceneObject& object, State state) {
    for (auto* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        if (group->ignoreParentGroups) state = State{};
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    return state;
}

CanvasGroup::State CanvasGroup::CombinedFor(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
    State state;
    // Root first, since a group that ignores its parents drops what came before: alphas 0.5 then
    // 0.4 give 0.2.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Apply(**it, state);
    return state;
}

}  // namespace engine
