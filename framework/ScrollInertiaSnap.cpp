/*
 * Turns the end of a drag into a glide towards one page of a scroll view. OnEndDrag picks the page
 * indices from position and velocity and stores the matching normalised position as the target;
 * Step then closes part of the gap on each update until the view lands. A new drag cancels the
 * glide. The indices, the target and the snapping flag are the state these methods share.
 */
#include "framework/ScrollInertiaSnap.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace VirovIvevez {

namespace {

// How far ahead a flick's speed throws the page guess: pages per unit of velocity.
constexpr float VelocityLead = 0.0007f;
// Normalised distance to the page below which the glide ends on it.
constexpr float SnapDistance = 0.0009f;

int StepWithin(int step, int limit) {
    if (std::abs(step) > limit) return step < 0 ? -limit : limit;
    return step;
}

}  // namespace

// Page positions run from 0 to 1, so n pages lie 1 / (n - 1) apart: 5 pages give 0.25. Count and
// spacing must change together, because UpdateIndices divides by the spacing.
void ScrollInertiaSnap::InitPages(int xPages, int yPages) {
    horizontalPages = xPages;
    verticalPages = yPages;
    hPerPage_ = xPages > 1 ? 1.0f / static_cast<float>(xPages - 1) : 0.0f;
    vPerPage_ = yPages > 1 ? 1.0f / static_cast<float>(yPages - 1) : 0.0f;
    targetPosition_ = SnapPosition();
}

engine::Vector2 ScrollInertiaSnap::SnapPosition() const {
    engine::Vector2 position = normalizedPosition();
    if (PagedHorizontally()) position.x = hPerPage_ * static_cast<float>(hIndex);
    if (PagedVertically()) position.y = vPerPage_ * static_cast<float>(vIndex);
    return position;
}

void ScrollInertiaSnap::UpdateIndices() {
    const engine::Vector2 position = normalizedPosition();
    if (PagedHorizontally()) {
        // With 5 pages, x at 0.55 is page 2.2; a velocity of -1000 adds 0.7, and 2.9 rounds to
        // page 3. From hIndex 1 with limitX 1, the step of 2 is cut to 1, so the index becomes 2.
        const int candidate =
            std::clamp(engine::Mathf::RoundToInt(position.x / hPerPage_ - VelocityLead * velocity().x), 0,
                       horizontalPages - 1);
        hIndex += StepWithin(candidate - hIndex, limitX);
    }
    if (PagedVertically()) {
        const int candidate =
            std::clamp(engine::Mathf::RoundToInt(position.y / vPerPage_), 0, verticalPages - 1);
        vIndex += StepWithin(candidate - vIndex, limitY);
    }
}

void ScrollInertiaSnap::OnBeginDrag(engine::PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    snapping_ = false;
    OnStartDrag.Invoke();
}

void ScrollInertiaSnap::OnEndDrag(engine::PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    // Reads the velocity, so it has to run before StopMovement.
    UpdateIndices();
    // The flick's speed has chosen the page; from here the glide alone carries the view, or the
    // inertia would push it past the page it is gliding onto.
    StopMovement();
    targetPosition_ = SnapPosition();
    snapping_ = true;
    OnFinishDrag.Invoke(hIndex);
}

void ScrollInertiaSnap::SetPagePosition(int xPage, int yPage) {
    hIndex = xPage;
    vIndex = yPage;
    engine::Vector2 position = normalizedPosition();
    if (PagedHorizontally()) position.x = hPerPage_ * static_cast<float>(xPage);
    if (PagedVertically()) position.y = vPerPage_ * static_cast<float>(yPage);
    SetNormalizedPosition(position);
    forcePositionUpdate = true;
    Step(engine::Time::unscaledDeltaTime());
}

void ScrollInertiaSnap::Update() { Step(engine::Time::unscaledDeltaTime()); }

void ScrollInertiaSnap::Step(float deltaTime) {
    if (snapping_) {
        const engine::Vector2 position = normalizedPosition();
        // At smooth 10 a 0.02 s frame covers a fifth of what is left, so the glide slows near the
        // page. The cap at 1 keeps a long frame from overshooting.
        const float share = std::clamp(smooth * deltaTime, 0.0f, 1.0f);
        const engine::Vector2 next = position + (targetPosition_ - position) * share;
        if ((targetPosition_ - next).magnitude() < SnapDistance) {
            SetNormalizedPosition(targetPosition_);
            const int page = PagedHorizontally()
                                 ? std::clamp(engine::Mathf::RoundToInt(targetPosition_.x / hPerPage_), 0,
                                              horizontalPages - 1)
                                 : 0;
            // Cleared before the event, so a listener already sees the glide as over.
            snapping_ = false;
            OnFinishSnap.Invoke(page);
        } else {
            SetNormalizedPosition(next);
        }
    }
    if (forcePositionUpdate) {
        forcePositionUpdate = false;
        targetPosition_ = SnapPosition();
    }
}

}  // namespace VirovIvevez
