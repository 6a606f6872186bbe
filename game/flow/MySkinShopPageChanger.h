// MySkinShopPageChanger: which shop page shows. It slides the page container to a page, by the side
// buttons, by a horizontal drag that snaps to the nearest page on release, or by a flick; it keeps the
// side buttons and the page dots in step with the page shown.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/CanvasImage.h"

class MySkinShop;
class MySkinShopPanelSwipeGetter;

class MySkinShopPageChanger : public engine::Behaviour {
public:
    // Neighbouring pages overlap by this much of their width (canvas units): their clear margins. Pages
    // stand their width less this apart.
    static constexpr float PageOverlap = 70;

    // Scene data.
    engine::Ref<engine::RectTransform> pageContiner;
    engine::Ref<TovariUtilities::CanvasImage> pageToggleImageOriginal;  // the page dot, kept hidden
    float scrollAnimationSpeed = 1;                                     // seconds per page of distance
    std::vector<engine::Ref<TovariUtilities::CanvasButton>> leftButtons;
    std::vector<engine::Ref<TovariUtilities::CanvasButton>> rightButtons;
    engine::Ref<engine::SceneObject> leftFadeImage;
    engine::Ref<engine::SceneObject> rightFadeImage;
    engine::Ref<MySkinShopPanelSwipeGetter> swipeGetter;

    bool CanSwipe = true;
    // (the page shown until now or nullptr, the page to show)
    std::function<void(MySkinShop*, MySkinShop&)> OnShopChanged;

    MySkinShop* CurrentViewSkinShop() const;
    int CurrentPageIndex() const { return currentPageIndex; }
    float PageDistance() const { return pageDistance; }
    const std::vector<engine::Ref<TovariUtilities::CanvasImage>>& Toggles() const { return toggles; }
    int PageCount() const { return static_cast<int>(shops.size()); }

    void Init(std::vector<engine::Ref<MySkinShop>> pages);
    void ChangePage(int index);
    int GetAvailablePageIndex(int index) const;
    void UpdateSideButtonEnable();
    engine::Routine PageScroll(int target);
    void OnSwipeStart() {}
    void OnSwipe(engine::Vector2 delta);
    void OnSwipeEnd();
    // Any movement of a page's own scroll view: a vertical scroll holds horizontal swipes off until the
    // finger lifts.
    void OnScrollRectChanged(engine::Vector2 value);
    int GetNearShopIndex() const;

private:
    float ContainerX() const;
    void SetContainerX(float x);
    // Whether the pages stand far enough apart to scroll between (see Init).
    bool CanScroll() const { return pageDistance > 0; }

    std::vector<engine::Ref<MySkinShop>> shops;
    std::vector<engine::Ref<TovariUtilities::CanvasImage>> toggles;
    int currentPageIndex = 0;
    float pageDistance = 0;
    bool isVerticalScrolling = false;
};
