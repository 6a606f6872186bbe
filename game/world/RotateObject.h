// RotateObject: turns its object about the view axis for ever, one way round or back and forth.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "toolkit/Easing.h"

class RotateObject : public engine::Behaviour {
public:
    float speed = 100;        // degrees per second
    float rotateAngle = 360;  // degrees of one turn, signed
    TovariUtilities::EaseType ease = TovariUtilities::EaseType::Linear;
    bool isYoyo = false;
    float defaultRotationZ = 0;  // taken when created

protected:
    void Awake() override { defaultRotationZ = transform().localEulerAngles().z; }
    void OnEnable() override { StartRoutine(Turn()); }

private:
    engine::Routine Turn();
    void SetRotationZ(float degrees);
};
