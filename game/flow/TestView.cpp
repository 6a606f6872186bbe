/*
 * Awake switches off the whole object, not just this component.
 */
#include "game/flow/TestView.h"

#include "engine/core/SceneObject.h"

void TestView::Awake() { gameObject().SetActive(false); }
