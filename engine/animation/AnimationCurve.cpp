/*
 * Stores a curve as keys sorted by time and evaluates it between the two keys around a given time.
 * The constructor and AddKey keep that order, which the binary searches and the neighbour slopes
 * depend on. The factory methods build two-key curves through the same constructor.
 * SetLinearTangents overwrites the tangents of the keys present, so keys added later need another
 * call.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Expects a no later than b. Keys at the same time form a jump and get slope 0 instead of a
// division by zero.
float Slope(const Keyframe& a, const Keyframe& b) {
    const float dt = b.time - a.time;
    return dt > 0 ? (b.value - a.value) / dt : 0.0f;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keyframes(std::move(keys)) {
    std::stable_sort(keyframes.begin(), keyframes.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float dt = timeEnd - timeStart;
    // Reversed end points work too, as both differences change sign and the constructor sorts the
    // keys: (2, 4) to (0, 0) still gives slope 2.
    const float slope = dt != 0 ? (valueEnd - valueStart) / dt : 0.0f;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keyframes.empty()) return 0.0f;
    if (time <= keyframes.front().time) return keyframes.front().value;
    // Past these two checks the time lies strictly between the first and last key, so the search
    // below finds a key that has another before it.
    if (time >= keyframes.back().time) return keyframes.back().value;
    // The segment [k0, k1) holding the time: the last key at or before it, and the next one.
    auto next = std::upper_bound(keyframes.begin(), keyframes.end(), Keyframe(time, 0), EarlierKey);
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;  // stepped key
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time, so dt scales them to the segment. Easing from 0 to 10 over 2
    // s, time 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // A key goes after those of equal time, matching the constructor's stable sort.
    const auto index =
        std::upper_bound(keyframes.begin(), keyframes.end(), key, EarlierKey) - keyframes.begin();
    keyframes.insert(keyframes.begin() + index, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    assert(index >= 0 && index < length() && "RemoveKey: index out of range; check length() first");
    keyframes.erase(keyframes.begin() + index);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    assert(index >= 0 && index < length() && "AnimationCurve key index out of range; check length() first");
    return keyframes[static_cast<std::size_t>(index)];
}

void AnimationCurve::SetLinearTangents() {
    const std::size_t count = keyframes.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& key = keyframes[i];
        // End keys use their only segment for both tangents, and a lone key gets 0. For (0, 0),
        // (0.5, 1), (1, 0) the middle key arrives with 2 and leaves with -2.
        key.inTangent = i > 0 ? Slope(keyframes[i - 1], key) : (count > 1 ? Slope(key, keyframes[1]) : 0.0f);
        key.outTangent = i + 1 < count ? Slope(key, keyframes[i + 1]) : key.inTangent;
    }
}

}  // namespace engine
