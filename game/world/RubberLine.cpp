#include "game/world/RubberLine.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "game/world/CustomLine.h"
#include "toolkit/AudioManager.h"
#include "toolkit/Easing.h"
#include "toolkit/TransformExtentions.h"
#include "toolkit/VectorExtentions.h"
#include "toolkit/ZubUtilities.h"

using engine::Vector3;
using engine::Mathf::Lerp;
using engine::Mathf::LerpUnclamped;
using TovariUtilities::Easing;

namespace {
constexpr float PointSpacing = 0.1f;
constexpr float StartSag = 0.3f;  // every new line starts slightly sagged
constexpr float FadeSeconds = 1;
constexpr int SpringSoundCount = 6;  // "Spring1" .. "Spring6"
}  // namespace

void RubberLine::Awake() {
    if (!line) line = GetComponent<CustomLine>();
}

void RubberLine::Init(Vector3 start, Vector3 end) {
    auto* points = Line();
    if (points) points->RemoveAll(true);
    StopAllRoutines();
    IsAnimating = false;
    IsKinematic = false;
    if (start.x > end.x) std::swap(start, end);
    transform().SetPosition((start + end) * 0.5f);
    lineLength = Vector3::Distance(start, end);
    SetPoint();
    // Local x now runs from the right end to the left one, local y to the line's lower side.
    TovariUtilities::TransformExtentions::SetRotationZ(
        transform(), TovariUtilities::Vector3Extentions::GetAngleXY(start - end));
    if (points) points->SetAlpha(1, 1);
    currentPower = std::min(StartSag, PowerCap());
}

void RubberLine::SetPoint() {
    auto* points = Line();
    if (!points) return;
    int steps = static_cast<int>(lineLength / PointSpacing);
    if (steps % 2 != 0) steps += 1;
    const Vector3 from{-lineLength / 2, 0, 0};
    const Vector3 to{lineLength / 2, 0, 0};
    points->AddFirstPoint(from, true, true);
    if (steps <= 0) {
        points->AddFirstPoint(to, true, true);
        pointCount = 2;
        return;
    }
    // The last two points coincide at the left end; the odd count keeps the layout symmetric about
    // index steps / 2.
    for (int i = 1; i <= steps; ++i) {
        const float t = engine::Mathf::Clamp01(static_cast<float>(i) / static_cast<float>(steps - 1));
        points->AddFirstPoint(Vector3::LerpUnclamped(from, to, t), true, true);
    }
    pointCount = steps + 1;
}

void RubberLine::SetPower(float power) { currentPower = std::min(power, PowerCap()); }

void RubberLine::AddPower(float power) { currentPower = std::min(currentPower + power, PowerCap()); }

void RubberLine::Update() {
    // Per frame, not per second: the swing is tuned to the frame.
    if (!IsKinematic) {
        velocity = damping * (currentPower * stffness + velocity);
        currentPower = std::min(currentPower - velocity, PowerCap());
    }
    Shape();
}

void RubberLine::Shape() {
    auto* points = Line();
    if (!points) return;
    const int half = pointCount / 2;
    // The two ends stay where they were drawn; only the points between them sag.
    const int last = points->PointsCount() - 1;
    auto sag = [&](int index, float y) {
        if (index > 0 && index < last) points->ChangePointY(index, y, false);
    };
    sag(half, currentPower);
    for (int i = 1; i <= half; ++i) {
        const float y =
            Lerp(currentPower, 0, Easing::InQuad(static_cast<float>(i) / static_cast<float>(half)));
        sag(half + i, y);
        sag(half - i, y);
    }
    points->Refresh();
}

void RubberLine::AddForce(float duration, float power, Callback callback) {
    StartRoutine(Push(duration, power, {}, true, std::move(callback)));
}

void RubberLine::AddForce(float duration, float power, const engine::AnimationCurve& curve,
                          Callback callback) {
    StartRoutine(Push(duration, power, curve, false, std::move(callback)));
}

engine::Routine RubberLine::Push(float duration, float power, engine::AnimationCurve curve, bool eased,
                                 Callback callback) {
    IsKinematic = true;
    const float start = currentPower;
    auto at = [&](float progress) {
        return eased ? Lerp(start, power, Easing::OutQuad(progress))
                     : LerpUnclamped(start, power, curve.Evaluate(progress));
    };
    // A push of no time lands at once rather than dividing by zero.
    if (duration > 0) {
        // Named, not a temporary inside co_await (see ZubUtilities::WaitFor).
        auto lerp = TovariUtilities::ZubUtilities::ScalableFloatLerp(
            duration, [&](float progress) { SetPower(at(progress)); });
        co_await lerp;
    } else {
        SetPower(at(1));
    }
    IsKinematic = false;
    if (callback) callback();
}

void RubberLine::PlayHitAnimation(float time, float power, Callback callback) {
    if (!gameObject().activeInHierarchy()) return;
    IsAnimating = true;
    if (auto* audio = TovariUtilities::AudioManager::Instance()) {
        const int sound = engine::Random::Range(1, SpringSoundCount + 1);
        audio->PlayOneShot("Spring" + std::to_string(sound), 0.8f, 1);
    }
    AddForce(time, power, addForceCurve);
    StartRoutine(FadeOut(time, std::move(callback)));
}

engine::Routine RubberLine::FadeOut(float delay, Callback callback) {
    if (delay > 0) co_await engine::Seconds(delay);
    auto* points = Line();
    auto fade = TovariUtilities::ZubUtilities::ScalableFloatLerp(FadeSeconds, [points](float progress) {
        if (points) points->SetAlpha(1 - progress, 1 - progress);
    });
    co_await fade;
    IsAnimating = false;
    // Deactivating ends this routine after the current step; the callback still runs in it.
    gameObject().SetActive(false);
    if (callback) callback();
}
