// RubberLine: the straight, springy line a finished stroke becomes. Its points lie along its local x
// axis (index 0 at the right end in the world) and sag along its local y axis, which points to the
// line's lower side; currentPower is the middle point's sag in world units. A per-frame spring brings
// the sag back to 0; a hit pushes it down along a curve, then the line fades out and deactivates.
#pragma once

#include <functional>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class CustomLine;

class RubberLine : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // Scene data.
    engine::Ref<CustomLine> line;  // found on the same object when not given
    float stffness = 0.15f;
    float damping = 0.9f;
    engine::AnimationCurve addForceCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float maxPower = 3;

    float lineLength = 0;  // between the two ends
    bool IsAnimating = false;
    bool IsKinematic = false;  // the spring waits while a push runs
    int pointCount = 0;
    float currentPower = 0;
    // Kept across Init on purpose: a new line starts with the swing of the one before.
    float velocity = 0;

    CustomLine* Line() const { return line.Get(); }
    // The most the line sags: maxPower × lineLength × 0.1; only this upper bound is applied.
    float PowerCap() const { return maxPower * lineLength * 0.1f; }

    void Init(engine::Vector3 start, engine::Vector3 end);
    void SetPower(float power);
    void AddPower(float power);
    // Pushes the sag to power over duration seconds of scaled time, eased out; the spring takes over after.
    void AddForce(float duration, float power, Callback callback = {});
    // The same along curve: sag = LerpUnclamped(start, power, curve(progress)).
    void AddForce(float duration, float power, const engine::AnimationCurve& curve, Callback callback = {});
    // Sound, push along addForceCurve for `time` seconds, then a 1 s fade and deactivation, then callback.
    // Does nothing while the line's object is inactive.
    void PlayHitAnimation(float time, float power, Callback callback = {});

protected:
    void Awake() override;
    void Update() override;

private:
    void SetPoint();
    void Shape();
    engine::Routine Push(float duration, float power, engine::AnimationCurve curve, bool eased,
                         Callback callback);
    engine::Routine FadeOut(float delay, Callback callback);
};
