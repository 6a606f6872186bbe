/*
 * Screen touches go through ToStrokeSpace into the painter's local space and on to StartStroke,
 * MoveStroke and EndStroke, which callers with a local point can use directly. The isDrawing flag
 * links them: a move counts only between a start and an end. Free and straight strokes edit the
 * same CustomLine and cut what they filled in down to maxLineLength, which Init loads from the
 * preferences. New points go in at the front, so in a free stroke FirstPoint is the newest.
 */
#include "game/world/LinePainter.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/storage/Preferences.h"
#include "game/world/CustomLine.h"
#include "game/world/GameManager.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/SwipeGetter.h"

using engine::Vector3;

namespace {
constexpr float NearDistance = 0.3f;  // moves shorter than this are ignored
constexpr float SingleStep = 0.5f;    // up to this far the touch point itself is added
constexpr float PointSpacing = 0.1f;  // longer moves are filled at this spacing
constexpr int AssistDeathCount = 10;  // more deaths than this ...
constexpr int AssistLastLevel = 9;    // ... up to this level give the longer line
}  // namespace

void LinePainter::Awake() { line = GetComponent<CustomLine>(); }

void LinePainter::Start() {
    auto* input = TovariUtilities::SwipeGetter::Instance();
    if (!input) return;  // Instance() has said why
    swipe = input;
    startToken = input->onTouchStart.AddListener([this](engine::Vector2 p) { OnTouchStart(p); });
    touchingToken = input->onTouching.AddListener([this](engine::Vector2 p) { OnTouching(p); });
    endToken = input->onTouchEnd.AddListener([this](engine::Vector2 p) { OnTouchEnd(p); });
}

// The listeners capture this, so they must come off before the painter goes. The reference is
// empty when Start found no input, and then there is nothing to remove.
void LinePainter::OnDestroy() {
    if (auto* input = swipe.Get()) {
        input->onTouchStart.RemoveListener(startToken);
        input->onTouching.RemoveListener(touchingToken);
        input->onTouchEnd.RemoveListener(endToken);
    }
}

void LinePainter::Init() {
    if (auto* stroke = Line()) stroke->RemoveAll(true);
    float length = engine::Preferences::GetFloat(LineLengthKey, DefaultLineLength);
    int deaths = 0;
    if (auto* userData = TovariUtilities::MyUserDataManager::Instance()) deaths = userData->DeadCount();
    // Both conditions must hold: 11 deaths at level 9 give the limit of 30, while 10 deaths or
    // level 10 leave the stored one. Without user data the deaths count as 0.
    if (deaths > AssistDeathCount && GameManager::Instance().CurrentLevel <= AssistLastLevel) {
        // Stored, so the longer line stays for every later game.
        engine::Preferences::SetFloat(LineLengthKey, AssistLineLength);
        length = AssistLineLength;
    }
    // Replaces whatever SetMaxLineLength had put there, so such a limit lasts only until the next
    // Init.
    maxLineLength = length;
}

bool LinePainter::IsNearPoint(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < NearDistance; }

bool LinePainter::ToStrokeSpace(engine::Vector2 screenPosition, Vector3& point) const {
    auto* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Warning("LinePainter: no main camera; the touch at ({}, {}) is ignored",
                             screenPosition.x, screenPosition.y);
        return false;
    }
    const Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, TouchDepth});
    point = transform().InverseTransformPoint(world);
    return true;
}

void LinePainter::OnTouchStart(engine::Vector2 screenPosition) {
    Vector3 point;
    if (ToStrokeSpace(screenPosition, point)) StartStroke(point);
}

void LinePainter::OnTouching(engine::Vector2 screenPosition) {
    if (!isDrawing) return;
    Vector3 point;
    if (ToStrokeSpace(screenPosition, point)) MoveStroke(point);
}

void LinePainter::OnTouchEnd(engine::Vector2 /*screenPosition*/) { EndStroke(); }

void LinePainter::StartStroke(Vector3 point) {
    auto* stroke = Line();
    if (!stroke) return;
    stroke->RemoveAll(true);
    isDrawing = true;
    // The old points are gone and the flag is set before the event, so listeners see an empty
    // stroke with IsDrawing() true; the first point follows.
    OnDrawStart.Invoke();
    stroke->AddFirstPoint(point, true, true);
}

void LinePainter::MoveStroke(Vector3 point) {
    if (!isDrawing || !Line()) return;
    if (IsFreeLine) {
        FreeStroke(point);
    } else {
        StraightStroke(point);
    }
}

void LinePainter::EndStroke() {
    isDrawing = false;
    OnDrawEnd.Invoke();
}

void LinePainter::FreeStroke(Vector3 point) {
    auto& stroke = *Line();
    if (stroke.PointsCount() > 0 && IsNearPoint(point, stroke.FirstPoint())) return;
    const Vector3 from = stroke.FirstPoint();
    const float distance = Vector3::Distance(from, point);
    if (distance <= SingleStep || stroke.PointsCount() == 0) {
        stroke.AddFirstPoint(point, true, true);
    } else {
        // The touch point itself is not added: the next move measures from the last filled point.
        const int steps = static_cast<int>(distance / PointSpacing);
        // For a move of 0.55, steps is 5 and the points fall at t = 0.2, 0.4, 0.6 and 0.8, which
        // is 0.11 apart.
        for (int i = 1; i < steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            stroke.AddFirstPoint(from + (point - from) * t, true, true);
        }
    }
    TrimToLimit();
    stroke.Refresh();
}

void LinePainter::StraightStroke(Vector3 point) {
    auto& stroke = *Line();
    // The line is rebuilt from this point on each move, so it has to be read before RemoveAll
    // clears it.
    const Vector3 from = stroke.LastPoint();
    if (IsNearPoint(from, point)) return;
    stroke.RemoveAll(true);
    stroke.AddFirstPoint(from, false, true);
    const int steps = static_cast<int>(Vector3::Distance(from, point) / PointSpacing);
    if (steps <= 0) {
        stroke.AddFirstPoint(point, true, true);
        return;
    }
    for (int i = 1; i < steps; ++i) {
        // Dividing by steps - 1 puts the last filled point on the touch itself, unlike in the free
        // stroke: for a distance of 1.05, steps is 10 and i runs to 9, so t ends at 9 / 9 = 1.
        const float t = engine::Mathf::Clamp01(static_cast<float>(i) / static_cast<float>(steps - 1));
        stroke.AddFirstPoint(from + (point - from) * t, false, true);
    }
    TrimToLimit();
    stroke.Refresh();
}

// Drops one point at a time until the length fits; the count check ends the loop on an empty
// stroke. Callers refresh the stroke themselves afterwards.
void LinePainter::TrimToLimit() {
    auto& stroke = *Line();
    // Silent: the collider keeps the placement it got from the last added point.
    while (stroke.PointsCount() > 0 && stroke.LineLength() > maxLineLength) stroke.RemovePoint(0, false);
}
