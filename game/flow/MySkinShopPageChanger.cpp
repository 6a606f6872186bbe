/*
 * Keeps the index of the page shown and moves one container so that page n stands at x = -n *
 * pageDistance. Buttons, flicks and the end of a drag all go through ChangePage, which clamps the
 * index, reports the change, updates buttons and dots and starts the slide. A drag moves the
 * container directly and leaves the index alone until release. When several pages have a
 * pageDistance of 0, they are switched on and off instead.
 */
#include "game/flow/MySkinShopPageChanger.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "game/flow/MySkinShop.h"
#include "game/flow/MySkinShopPanelSwipeGetter.h"
#include "toolkit/Easing.h"

MySkinShop* MySkinShopPageChanger::CurrentViewSkinShop() const {
    if (currentPageIndex < 0 || currentPageIndex >= PageCount()) return nullptr;
    return shops[static_cast<std::size_t>(currentPageIndex)].Get();
}

void MySkinShopPageChanger::Init(std::vector<engine::Ref<MySkinShop>> pages) {
    shops = std::move(pages);
    // A single page needs no distance, dots or listeners, but ChangePage still runs so that
    // OnShopChanged announces it.
    if (shops.size() < 2) {
        ChangePage(0);
        SetEnabled(false);
        return;
    }
    auto* second = shops[1].Get();
    auto* secondRect = second ? second->GetComponent<engine::RectTransform>() : nullptr;
    // The second page's width stands for all of them: 1070 wide gives a distance of 1000. A
    // missing page or rect counts as width 0, which ends in the case without scrolling below.
    const float width = secondRect ? secondRect->rect().width : 0;
    pageDistance = width - PageOverlap;
    // A page no wider than the overlap leaves nothing to scroll by (and a division by zero in the
    // scroll's length): pages then change in place, shown one at a time, and drags are ignored.
    if (!(pageDistance > 0) || !std::isfinite(pageDistance)) {
        engine::Log::Warning(
            "MySkinShopPageChanger: pages {} wide stand no distance apart; pages change "
            "without scrolling",
            width);
        pageDistance = 0;
    }
    if (auto* original = pageToggleImageOriginal.Get()) {
        auto* parent = original->transform().parent();
        for (std::size_t i = 0; i < shops.size(); ++i) {
            auto* copy = engine::Instantiate(original->gameObject(), parent);
            auto* dot = copy ? copy->GetComponent<TovariUtilities::CanvasImage>() : nullptr;
            if (!dot) continue;
            copy->SetActive(true);
            toggles.emplace_back(dot);
        }
    }
    // Comes after the dots are made, because ChangePage also colours them.
    ChangePage(0);
    // Listeners and dots are added, not replaced, so Init is meant to run once. After a second run
    // one tap would move two pages.
    for (const auto& entry : rightButtons) {
        if (auto* button = entry.Get())
            button->OnClick().AddListener([this] { ChangePage(currentPageIndex + 1); });
    }
    for (const auto& entry : leftButtons) {
        if (auto* button = entry.Get())
            button->OnClick().AddListener([this] { ChangePage(currentPageIndex - 1); });
    }
    if (auto* swipe = swipeGetter.Get()) {
        swipe->OnSwipeStart = [this] { OnSwipeStart(); };
        swipe->OnSwipe = [this](engine::Vector2 delta) { OnSwipe(delta); };
        swipe->OnSwipeEnd = [this] { OnSwipeEnd(); };
        swipe->OnFlick = [this](Direction direction) {
            if (direction == Direction::Right) ChangePage(currentPageIndex - 1);
            if (direction == Direction::Left) ChangePage(currentPageIndex + 1);
        };
    }
}

int MySkinShopPageChanger::GetAvailablePageIndex(int index) const {
    // The inner max keeps the upper bound at 0 when there are no pages, since std::clamp needs low
    // <= high. With three pages, -1 becomes 0 and 3 becomes 2.
    return std::clamp(index, 0, std::max(PageCount() - 1, 0));
}

void MySkinShopPageChanger::ChangePage(int index) {
    const int target = GetAvailablePageIndex(index);
    // Stops a slide still under way; otherwise two routines would set the container's x in the
    // same frames.
    StopAllRoutines();
    if (target < PageCount()) {
        if (auto* page = shops[static_cast<std::size_t>(target)].Get()) {
            // Called before currentPageIndex changes, so CurrentViewSkinShop() still gives the
            // page being left. On Init's first call both arguments are page 0, so a handler must
            // finish with the old page before it sets up the new one.
            if (OnShopChanged) OnShopChanged(CurrentViewSkinShop(), *page);
        }
    }
    currentPageIndex = target;
    // Pages that cannot scroll apart lie on each other: only the one shown stays on.
    if (!CanScroll() && PageCount() >= 2) {
        for (int i = 0; i < PageCount(); ++i) {
            if (auto* page = shops[static_cast<std::size_t>(i)].Get())
                page->gameObject().SetActive(i == target);
        }
    }
    UpdateSideButtonEnable();
    // A hidden shop shows the page when it opens: no slide to watch.
    if (gameObject().activeInHierarchy())
        StartRoutine(PageScroll(target));
    else
        SetContainerX(-pageDistance * static_cast<float>(target));
}

void MySkinShopPageChanger::UpdateSideButtonEnable() {
    const auto show = [](const std::vector<engine::Ref<TovariUtilities::CanvasButton>>& buttons,
                         const engine::Ref<engine::SceneObject>& fade, bool shown) {
        // Only the first button of each list is hidden at an end. Any others stay visible, and a
        // tap on them there is clamped to the same page.
        if (!buttons.empty()) {
            if (auto* button = buttons.front().Get()) button->gameObject().SetActive(shown);
        }
        if (auto* image = fade.Get()) image->SetActive(shown);
    };
    show(leftButtons, leftFadeImage, currentPageIndex > 0);
    show(rightButtons, rightFadeImage, currentPageIndex < PageCount() - 1);
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        if (auto* dot = toggles[i].Get())
            dot->SetColor(static_cast<int>(i) == currentPageIndex ? engine::Color::black()
                                                                  : engine::Color::white());
    }
}

float MySkinShopPageChanger::ContainerX() const {
    auto* container = pageContiner.Get();
    return container ? container->localPosition().x : 0;
}

void MySkinShopPageChanger::SetContainerX(float x) {
    auto* container = pageContiner.Get();
    if (!container) return;
    auto position = container->localPosition();
    position.x = x;
    container->SetLocalPosition(position);
}

engine::Routine MySkinShopPageChanger::PageScroll(int target) {
    const float from = ContainerX();
    const float to = -pageDistance * static_cast<float>(target);
    // The time grows with the distance left: at a speed setting of 1, two pages take 2 s and a
    // quarter page left after a drag takes 0.25 s. Without scrolling it is 0, which also avoids
    // dividing by a zero pageDistance.
    const float duration = CanScroll() ? scrollAnimationSpeed * std::abs(to - from) / pageDistance : 0;
    for (float elapsed = 0; elapsed < duration;) {
        SetContainerX(from + (to - from) * TovariUtilities::Easing::OutQuad(elapsed / duration));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The loop ends before the eased value reaches the target, so this puts the page exactly in
    // place. It is the only move when the duration is 0.
    SetContainerX(to);
}

void MySkinShopPageChanger::OnScrollRectChanged(engine::Vector2) { isVerticalScrolling = true; }

void MySkinShopPageChanger::OnSwipe(engine::Vector2 delta) {
    if (!CanSwipe || isVerticalScrolling || !CanScroll()) return;
    // A drag may go 0.3 of a page past either end. With three pages 1000 apart, x stays between
    // -2300 and 300.
    const float low = -0.3f * pageDistance - pageDistance * static_cast<float>(PageCount() - 1);
    const float high = 0.3f * pageDistance;
    SetContainerX(std::clamp(ContainerX() + delta.x, low, high));
}

void MySkinShopPageChanger::OnSwipeEnd() {
    // Runs even when the nearest page is the current one, since that is what slides a short drag
    // back into place.
    ChangePage(GetNearShopIndex());
    isVerticalScrolling = false;
}

int MySkinShopPageChanger::GetNearShopIndex() const {
    // At a distance of 0 all pages would be equally near and the search would give page 0, so the
    // current page is kept.
    if (!CanScroll()) return currentPageIndex;
    const float x = ContainerX();
    int nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < PageCount(); ++i) {
        const float distance = std::abs(-pageDistance * static_cast<float>(i) - x);
        // The strict comparison gives a tie to the lower index. With pages 1000 apart, x = -500
        // stays on page 0, while x = -1600 is 600 from page 1 and 400 from page 2, so page 2 wins.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}
