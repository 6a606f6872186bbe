// CanvasGroup: alpha and input switches for an object and everything below it. Alphas of nested
// groups multiply; a group that ignores parent groups starts afresh.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;             // 0..1
    bool interactable = true;    // widgets below take input
    bool blocksRaycasts = true;  // graphics below can be hit by the pointer
    bool ignoreParentGroups = false;

    // The combined state of the enabled groups on the object and its ancestors.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State CombinedFor(const SceneObject& object);
    // Applies the object's own enabled groups on top of its parent's combined state.
    static State Apply(const SceneObject& object, State parent);

    // The canvas lays out and refreshes its widgets again (its switches are watched separately).
    void OnEnable() override { transform().MarkHierarchyChanged(); }
    void OnDisable() override { transform().MarkHierarchyChanged(); }
};

}  // namespace engine
