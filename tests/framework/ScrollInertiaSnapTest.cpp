#include "framework/ScrollInertiaSnap.h"

#include <climits>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::PointerEventData;
using VirovIvevez::ScrollInertiaSnap;

// A 400×400 view at (100, 100) over three 400-wide pages side by side, scrolling sideways.
class ScrollInertiaSnapTest : public engine::testing::UiFixture {
protected:
    ScrollInertiaSnapTest() {
        auto& viewport = Box("Pages", {100, 100, 400, 400});
        ImageOn(viewport);
        snap = &viewport.gameObject().AddComponent<ScrollInertiaSnap>();
        snap->content = &Place("Content", &viewport, {0, 0}, {0, 1}, {0, 0.5f}, {1200, 0});
        snap->vertical = false;
        snap->OnStartDrag.AddListener([this] { ++starts; });
        snap->OnFinishDrag.AddListener([this](int page) { dragPages.push_back(page); });
        snap->OnFinishSnap.AddListener([this](int page) { snapPages.push_back(page); });
        world.Step();
    }
    float X() const { return snap->horizontalNormalizedPosition(); }
    // A release at a normalised position with the view moving at a velocity (canvas units per second).
    void ReleaseAt(float x, float velocityX) {
        snap->SetHorizontalNormalizedPosition(x);
        snap->SetVelocity({velocityX, 0});
        PointerEventData data;
        snap->OnEndDrag(data);
    }

    ScrollInertiaSnap* snap = nullptr;
    int starts = 0;
    std::vector<int> dragPages, snapPages;
};

TEST_F(ScrollInertiaSnapTest, AFlickCarriesThePageGuessAheadUpToTheLimit) {
    snap->InitPages(3, 2);
    EXPECT_FLOAT_EQ(snap->hPerPage(), 0.5f);
    struct Case {
        float x, velocity;
        int limit, page;
    } cases[] = {
        {0.74f, -1000, INT_MAX, 2},  // 1.48 + 0.7 rounds to 2
        {0.74f, -1000, 1, 1},        // at most one page per flick
        {0.74f, 0, INT_MAX, 1},      // no speed: the nearest page
        {0.2f, 2000, INT_MAX, 0},    // thrown back past the first page: clamped to it
        {0.9f, -5000, INT_MAX, 2},   // and past the last
    };
    for (const auto& c : cases) {
        snap->SetPagePosition(0, 0);
        snap->TnertiaMoveLimit(c.limit, INT_MAX);
        dragPages.clear();
        ReleaseAt(c.x, c.velocity);
        EXPECT_EQ(snap->hIndex, c.page) << c.x << " at " << c.velocity;
        EXPECT_EQ(dragPages, std::vector<int>{c.page});
        EXPECT_FLOAT_EQ(snap->targetPosition().x, 0.5f * static_cast<float>(c.page));
        EXPECT_EQ(snap->velocity().x, 0) << "the glide, not the fling, carries the view now";
    }
}

TEST_F(ScrollInertiaSnapTest, TheViewGlidesOntoThePageAndReportsItOnce) {
    snap->InitPages(3, 2);
    snap->TnertiaMoveLimit(1, 1);
    ReleaseAt(0.74f, -1000);
    ASSERT_TRUE(snap->snapping());
    world.Step();
    // One frame of 1/60 s at smooth 10 covers a sixth of the way from 0.74 to 0.5.
    EXPECT_NEAR(X(), 0.74f - 0.24f / 6, 1e-3f);
    EXPECT_TRUE(world.StepUntil([&] { return !snap->snapping(); }, 120));
    EXPECT_FLOAT_EQ(X(), 0.5f);
    EXPECT_EQ(snapPages, std::vector<int>{1});
    world.Step(30);
    EXPECT_EQ(snapPages.size(), 1u);
}

TEST_F(ScrollInertiaSnapTest, ADragByTouchStopsTheGlideAndEndsOnAPage) {
    snap->InitPages(3, 1);
    snap->TnertiaMoveLimit(1, 1);
    snap->SetPagePosition(2, 0);
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_EQ(snap->hIndex, 2);

    engine::Vector2 at{400, 300};
    events().SetPointer(at, true);
    world.Step();
    for (int i = 0; i < 6; ++i) {  // 240 px to the right: back towards the first page
        at.x += 40;
        events().SetPointer(at, true);
        world.Step();
    }
    EXPECT_EQ(starts, 1);
    events().SetPointer(at, false);
    world.Step();
    EXPECT_EQ(dragPages, std::vector<int>{1}) << "however hard the flick, one page at most";
    EXPECT_TRUE(world.StepUntil([&] { return !snap->snapping(); }, 120));
    EXPECT_FLOAT_EQ(X(), 0.5f);
    EXPECT_EQ(snapPages, std::vector<int>{1});
}

TEST_F(ScrollInertiaSnapTest, ASinglePageHasNothingToSnapBetween) {
    snap->InitPages(1, 1);
    EXPECT_EQ(snap->hPerPage(), 0);
    snap->SetHorizontalNormalizedPosition(0.3f);
    ReleaseAt(0.3f, -1000);
    EXPECT_EQ(snap->hIndex, 0);
    EXPECT_TRUE(std::isfinite(snap->targetPosition().x));
    world.Step(3);
    EXPECT_NEAR(X(), 0.3f, 1e-4f) << "left where it was";
    EXPECT_EQ(snapPages, std::vector<int>{0});
    snap->SetPagePosition(0, 0);
    EXPECT_NEAR(X(), 0.3f, 1e-4f);
}

}  // namespace
