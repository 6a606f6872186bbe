// AnimationCurve: a value over time from keyframes with in and out tangents, evaluated like the
// common editor curves: cubic Hermite between neighbouring keys, clamped before the first key and
// after the last. Settings assets give curves in JSON (see AnimationCurveJson.h).
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope (value per unit time) arriving at the key
    float outTangent = 0;  // slope leaving the key; an infinite tangent holds the value until the next key

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent = 0, float outTangent = 0)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time (keys of equal time keep their order: a jump).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through (t0, v0) and (t1, v1).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both keys: starts and ends slowly.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 without keys; the first key's value before it, the last key's value after it.
    float Evaluate(float time) const;

    // Inserts by time; returns the key's index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return keyframes; }
    int length() const { return static_cast<int>(keyframes.size()); }
    const Keyframe& operator[](int index) const;

    // Sets each key's tangents to the slopes of its neighbouring segments, so the curve runs
    // straight from key to key.
    void SetLinearTangents();

private:
    std::vector<Keyframe> keyframes;
};

}  // namespace engine
