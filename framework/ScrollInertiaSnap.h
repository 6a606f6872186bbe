// ScrollInertiaSnap: a paged scroll view. A flick moves by as many pages as its speed carries it
// (at most limitX or limitY pages), then the view glides onto the page and reports it.
#pragma once

#include <climits>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Event.h"

namespace engine {
class RectTransform;
}

namespace VirovIvevez {

class ScrollInertiaSnap : public engine::ScrollRect {
public:
    int hIndex = 0;
    int vIndex = 0;
    int horizontalPages = 3;
    int verticalPages = 3;
    float smooth = 10;  // the share of the way to the page covered per second
    int limitX = INT_MAX;
    int limitY = INT_MAX;
    // Kept with the view for the screens that set it up; the snapping does not read them.
    engine::Ref<engine::RectTransform> contentParent;
    float hOffset = 0;

    Event<> OnStartDrag;
    Event<int> OnFinishDrag;  // the horizontal page the drag is heading for
    Event<int> OnFinishSnap;  // the horizontal page the view came to rest on

    // An axis with a single page (or none) has nothing to snap between: it is left where it is.
    void InitPages(int xPages, int yPages);
    // Jumps to the page at once.
    void SetPagePosition(int xPage, int yPage);
    void TnertiaMoveLimit(int x, int y) {
        limitX = x;
        limitY = y;
    }

    float hPerPage() const { return hPerPage_; }
    float vPerPage() const { return vPerPage_; }
    engine::Vector2 targetPosition() const { return targetPosition_; }
    bool snapping() const { return snapping_; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void Update() override;

private:
    bool PagedHorizontally() const { return horizontal && horizontalPages > 1; }
    bool PagedVertically() const { return vertical && verticalPages > 1; }
    engine::Vector2 SnapPosition() const;
    void UpdateIndices();
    void Step(float deltaTime);

    float hPerPage_ = 0.5f;
    float vPerPage_ = 0.5f;
    engine::Vector2 targetPosition_;
    bool snapping_ = false;
    bool forcePositionUpdate = false;
};

}  // namespace VirovIvevez
