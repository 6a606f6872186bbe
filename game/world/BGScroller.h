// BGScroller: a backdrop layer that moves by the camera's movement times scrollSpeed while the game
// is in play: 1 keeps the layer fixed to the view, smaller values give parallax.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class BGScroller : public engine::Behaviour {
public:
    float scrollSpeed = 1;
    engine::Ref<engine::Transform> cameraTransform;  // the main camera's, when not set
    engine::Vector3 oldCameraPos;
    engine::Vector3 defaultPosition;  // local
    // Whether the game is in its InGame state; the layer stays put while this is empty or false.
    std::function<bool()> isInGame;

    void Start() override;
    void LateUpdate() override;

    void SetDefault() { defaultPosition = transform().localPosition(); }
    void Init() { transform().SetLocalPosition(defaultPosition); }
};
