/*
 * Turns strokes into the rubber line and contacts into bounces, driven by the painter's start and
 * end events and the capsule's hit event. A stroke is copied to the rubber line when the finger
 * lifts or when the hero strikes it first, and a bounce is measured on that rubber line.
 * OnHitPlayer fills lastBounce step by step and then hands it to the hero. touchStartTime and
 * isDrawingHit carry a hit in mid-stroke over to the lift that follows.
 */
#include "game/world/LineController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/world/CustomLine.h"
#include "game/world/GameManager.h"
#include "game/world/LineCollider.h"
#include "game/world/LinePainter.h"
#include "game/world/PerfectArea.h"
#include "game/world/PlayerFacade.h"
#include "game/world/RubberLine.h"
#include "toolkit/Easing.h"
#include "toolkit/MyVibrationManager.h"
#include "toolkit/ZubUtilities.h"

using engine::Vector3;
using engine::Mathf::Lerp;
using TovariUtilities::Easing;
using TovariUtilities::MyVibrationManager;
using TovariUtilities::VibrationType;

namespace {
constexpr float LightBelow = 0.15f;  // push times below this get a light tap
constexpr float DoubleFrom = 0.22f;  // from this on, two light taps
constexpr float GiantPower = 3;
constexpr float ShortestLine = 1e-4f;  // shorter counts as no length: no middle to aim at
}  // namespace

void LineController::Start() {
    Player();
    if (auto* collider = LineCollider()) {
        // Contacts outside play are dropped here, so OnHitPlayer itself does not check the state.
        hitToken = collider->OnHitPlayer.AddListener([this] {
            if (GameManager::Instance().currentState == GameState::InGame) OnHitPlayer();
        });
    }
    if (auto* stroke = Painter()) {
        drawStartToken = stroke->OnDrawStart.AddListener([this] { OnDrawStart(); });
        drawEndToken = stroke->OnDrawEnd.AddListener([this] { OnDrawEnd(); });
    }
}

// The listeners hold a bare this, so they must be gone before the controller is.
void LineController::OnDestroy() {
    if (auto* collider = LineCollider()) collider->OnHitPlayer.RemoveListener(hitToken);
    if (auto* stroke = Painter()) {
        stroke->OnDrawStart.RemoveListener(drawStartToken);
        stroke->OnDrawEnd.RemoveListener(drawEndToken);
    }
}

PlayerFacade* LineController::Player() {
    // The search runs only while the cached reference is empty.
    if (!player) player = engine::FindObjectOfType<PlayerFacade>(true);
    return player.Get();
}

void LineController::Init() {
    if (auto* stroke = Painter()) stroke->Init();
    // Left set, it would have the first quick stroke of the new attempt thrown away.
    isDrawingHit = false;
    if (auto* rubber = RubberLine()) rubber->gameObject().SetActive(false);
    if (auto* collider = LineCollider()) collider->DisableCollider();
}

void LineController::OnDrawStart() {
    // An idle rubber line gives way to the new stroke; one still playing its hit finishes first.
    if (auto* rubber = RubberLine(); rubber && !rubber->IsAnimating) rubber->gameObject().SetActive(false);
    touchStartTime = engine::Time::time();
}

void LineController::OnDrawEnd() {
    auto* stroke = Painter();
    // A hit in mid-stroke restarts touchStartTime, so the limit then runs from the hit. A finger
    // lifted later than that has drawn a line worth keeping.
    if (engine::Time::time() - touchStartTime < DiscardSeconds && isDrawingHit) {
        // What was drawn after the hit is thrown away; its collider would otherwise stay live, unseen.
        if (stroke && stroke->Line()) stroke->Line()->RemoveAll(true);
        if (auto* collider = LineCollider()) collider->DisableCollider();
    } else {
        PaintLineToRubberLine();
    }
    isDrawingHit = false;
}

void LineController::PaintLineToRubberLine() {
    auto* stroke = Painter();
    auto* points = stroke ? stroke->Line() : nullptr;
    auto* rubber = RubberLine();
    if (!points || !rubber) return;
    // One point makes no line: the stroke is dropped and the rubber line stays as it was.
    if (points->PointsCount() < 2) {
        points->RemoveAll(true);
        return;
    }
    rubber->gameObject().SetActive(true);
    const auto& space = points->transform();
    // Passed as world points, since the stroke and the rubber line each have their own space.
    rubber->Init(space.TransformPoint(points->FirstPoint()), space.TransformPoint(points->LastPoint()));
    if (!stroke->IsDrawing()) {
        points->RemoveAll(true);
        return;
    }
    // Converted by a hit while the finger is still down: drawing goes on from the finger.
    const Vector3 newest = points->FirstPoint();
    // Empties the list that newest was read from, so the copy has to come first.
    points->RemoveAll(true);
    points->AddFirstPoint(newest, true, true);
    touchStartTime = engine::Time::time();
}

// Power falls with a shorter line and with a hit further from its middle. Example: length 4 of a
// limit of 8, struck 1 from the middle, maxPower 3. The base is 0.4 + 0.6 * 0.75 = 0.85, the
// centre 1 - 0.5 * 0.25 = 0.875, the power about 2.23 and the push time about 0.55 of
// JumpAnimationTime.
LineBounce LineController::ComputeBounce(float lineLength, float maxLineLength,
                                         float distanceFromMiddle) const {
    const float maxPower = RubberLine() ? RubberLine()->maxPower : 3.0f;
    // The limit may have grown since the line was drawn; a line can never count for more than full length.
    const float lengthRatio = maxLineLength > 0 ? std::min(lineLength / maxLineLength, 1.0f) : 1.0f;
    const float base = Lerp(0.4f, 1, Easing::OutQuad(lengthRatio));
    const float halfLength = 0.5f * lineLength;
    // A line without length counts as struck at its end, which also avoids dividing by zero.
    const float hitRatio = halfLength > ShortestLine ? distanceFromMiddle / halfLength : 1.0f;
    const float centre = Lerp(1, 0.5f, Easing::InQuad(hitRatio));

    LineBounce bounce;
    bounce.power = centre * base * maxPower;
    bounce.pushTime = maxPower > 0 ? JumpAnimationTime * Easing::InQuad(bounce.power / maxPower) : 0.0f;
    // The curve is read at the centre factor, which is 1 for the middle and 0.5 for an end.
    bounce.bias = biasCurve.Evaluate(centre);
    return bounce;
}

void LineController::OnHitPlayer() {
    auto* stroke = Painter();
    auto* rubber = RubberLine();
    if (!stroke || !rubber) return;
    const float now = engine::Time::time();
    // Converted before anything is measured, because the length, distance and normal below come
    // from the rubber line. With the finger already up, OnDrawEnd has done this.
    if (stroke->IsDrawing()) {
        PaintLineToRubberLine();
        isDrawingHit = true;
        // Set here as well, because PaintLineToRubberLine returns before its own restart when the
        // stroke is too short.
        touchStartTime = now;
    }
    auto* hero = Player();
    const float distance =
        hero ? Vector3::Distance(hero->transform().position(), rubber->transform().position()) : 0.0f;
    lastBounce = ComputeBounce(rubber->lineLength, stroke->MaxLineLength(), distance);

    rubber->PlayHitAnimation(lastBounce.pushTime, lastBounce.power);
    if (auto* collider = LineCollider()) collider->DisableCollider();  // one bounce per line

    lastBounce.heroPushTime = HeroPushTime(lastBounce);
    if (hero) {
        // Read after the hit animation has started, as the hero always has.
        lastBounce.normal = LineNormal();
        lastBounce.linePower = LinePower();
        lastBounce.direction = hero->BounceDirection(lastBounce.normal, lastBounce.linePower);
        // The judge looks only at bounces whose direction follows the line's slope.
        lastBounce.judged = PerfectArea::CanUpdate && hero->BouncesOffTheSlope();
        lastBounce.perfect = lastBounce.judged && StruckNearTheMiddle(*hero);
        // Raised before the hero is told of the bounce, so listeners hear the verdict first.
        if (lastBounce.judged) OnJudged.Invoke(lastBounce.perfect);
        hero->OnHitLine(lastBounce);
    }
    oldHitTime = now;
    Vibrate(lastBounce.pushTime);
}

// The bias scales the push time for the hero alone: 0.2 s with a bias of 1.5 gives 0.3 s, while
// the rubber line keeps 0.2 s.
float LineController::HeroPushTime(const LineBounce& bounce) {
    const float heroPush = bounce.pushTime * bounce.bias;
    // A bias that is not a number fails the first test; an infinite one fails the second.
    if (bounce.bias > 0 && std::isfinite(heroPush)) return heroPush;
    // Bad curve data: the hero still gets its bounce, with no push time to run.
    if (!biasWarned) {
        // One warning per controller, or bad data would log at every bounce.
        biasWarned = true;
        engine::Log::Warning("LineController: biasCurve gives {}, not a positive number; no push time",
                             bounce.bias);
    }
    return 0;
}

bool LineController::StruckNearTheMiddle(const PlayerFacade& hero) const {
    auto* rubber = RubberLine();
    return rubber &&
           Vector3::Distance(hero.transform().position(), rubber->transform().position()) <= PerfectDistance;
}

// Longer pushes feel stronger: 0.1 s gives a light tap, 0.18 s the success pattern, and 0.3 s a
// tap now and another 0.08 s later.
void LineController::Vibrate(float pushTime) {
    auto& vibration = MyVibrationManager::Instance();
    if (pushTime < LightBelow) {
        vibration.Vibrate(VibrationType::ImpactLight);
    } else if (pushTime < DoubleFrom) {
        vibration.Vibrate(VibrationType::NotificationSuccess);
    } else {
        vibration.Vibrate(VibrationType::ImpactLight);
        TovariUtilities::ZubUtilities::Delay(
            pushTime - DoubleFrom, [] { MyVibrationManager::Instance().Vibrate(VibrationType::ImpactLight); },
            *this);
    }
}

// The direction from first to last point, turned a quarter left: from (0, 0) to (4, 0) it points
// up. Swapping the ends flips it.
Vector3 LineController::LineNormal() const {
    auto* rubber = RubberLine();
    auto* points = rubber ? rubber->Line() : nullptr;
    if (!points) return Vector3::up();
    const auto& space = points->transform();
    const Vector3 a = space.TransformPoint(points->FirstPoint());
    const Vector3 b = space.TransformPoint(points->LastPoint());
    const Vector3 normal{-(b.y - a.y), b.x - a.x, 0};
    // A line without length has no slope: straight up.
    return normal.magnitude() > ShortestLine ? normal.normalized() : Vector3::up();
}

// Without a hero the factor is 1.
float LineController::LinePower() {
    auto* hero = Player();
    return hero && hero->IsGiant() ? GiantPower : 1.0f;
}

// Both lines change together, so a stroke keeps its colour when it becomes the rubber line.
void LineController::ChangeLineFillColor(engine::Color color) {
    if (auto* stroke = Painter(); stroke && stroke->Line()) stroke->Line()->SetFillColor(color, color);
    if (auto* rubber = RubberLine(); rubber && rubber->Line()) rubber->Line()->SetFillColor(color, color);
}

// The rubber line already laid keeps its length, which is why ComputeBounce caps the ratio at 1.
void LineController::SetMaxLineLength(float length) {
    if (auto* stroke = Painter()) stroke->SetMaxLineLength(length);
}
