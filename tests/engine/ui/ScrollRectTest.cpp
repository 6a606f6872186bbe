/*
 * Drives a vertical scroll view frame by frame with a simulated pointer and checks where its
 * content ends up. The content hides 1200 - 400 = 800 units, so its anchored y runs from 0 at the
 * top to 800 at the bottom, and the normalized position is 1 - y / 800. Tests that need exact
 * positions switch inertia off, since otherwise the content moves on after the release.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// A 400×400 viewport at (100, 100) scrolling a 400×1200 content vertically; the content starts
// with its top at the viewport's top.
class ScrollRectTest : public engine::testing::UiFixture {
protected:
    ScrollRectTest() {
        viewport = &Box("Viewport", {100, 100, 400, 400});
        ImageOn(*viewport);
        scroll = &viewport->gameObject().AddComponent<ScrollRect>();
        // Anchor and pivot both sit at the top left, so the anchored y is directly the distance
        // scrolled; dragging upwards increases it.
        content = &Place("Content", viewport, {0, 1}, {0, 1}, {0, 1}, {400, 1200});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vector2 position) { reported.push_back(position.y); });
        world.Step();
    }
    float ContentY() const { return content->anchoredPosition().y; }
    // Drags by the offsets, one pointer sample per frame, from the viewport's middle.
    void DragFrames(std::initializer_list<float> upwards, bool release = true) {
        // The first frame presses without moving. Offsets add up from there, and the release
        // happens at the last position, so it adds no movement of its own.
        Vector2 at{300, 300};
        events().SetPointer(at, true);
        world.Step();
        for (float dy : upwards) {
            at.y += dy;
            events().SetPointer(at, true);
            world.Step();
        }
        if (release) {
            events().SetPointer(at, false);
            world.Step();
        }
    }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> reported;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTheHiddenLengthOntoZeroToOne) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f) << "1 is the top";
    struct Case {
        float normalized, contentY;
    } cases[] = {{0, 800}, {0.25f, 600}, {1, 0}, {0.5f, 400}};
    for (const auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(ContentY(), c.contentY, 1e-3f) << c.normalized;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-5f);
    }
    // Content no taller than the view has nothing hidden: it reads as the top or the bottom.
    content->SetSizeDelta({400, 300});
    // The hidden length is now 300 - 400 = -100, so the usual mapping does not apply and either
    // end is accepted.
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_TRUE(scroll->verticalNormalizedPosition() == 0 || scroll->verticalNormalizedPosition() == 1);
}

TEST_F(ScrollRectTest, ClampedMovementFollowsTheDragAndStopsAtTheEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    DragFrames({20, 50, 50});  // the drag starts at +20: the threshold's 20 px are not applied
    EXPECT_NEAR(ContentY(), 100, 1e-3f);
    EXPECT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 1 - 100.0f / 800, 1e-4f);

    // After the threshold this asks for 400 down from y = 100, which must stop at 0. The pointer
    // ends at y = -120, outside the viewport, and the drag still counts.
    DragFrames({-20, -300, -100});  // pulled down past the top
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
    DragFrames({20, 2000});  // and up past the bottom
    EXPECT_NEAR(ContentY(), 800, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
}

TEST_F(ScrollRectTest, ElasticContentGivesWayPastTheEdgeAndSpringsBack) {
    // The movement type is left at its default here, and the pointer stays down so the stretched
    // state can be read before the spring acts.
    DragFrames({-20, -100}, false);
    const float pulled = ContentY();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100) << "pulled 100 past the edge, it moves less";
    // This is where the drag ended, 300 - 20 - 100 = 180, so letting go adds no jump.
    events().SetPointer({300, 180}, false);
    world.Step(60);
    EXPECT_NEAR(ContentY(), 0, 1.0f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(ScrollRectTest, InertiaCarriesAFlingOnAndDecays) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    DragFrames({20, 20, 20, 20, 20});
    const float released = ContentY();
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 100) << "pixels per second upwards";
    world.Step(10);
    EXPECT_GT(ContentY(), released);
    EXPECT_LT(scroll->velocity().y, speed);
    world.Step(600);
    // The comparison is exact: the velocity has to reach zero, not merely shrink towards it.
    EXPECT_EQ(scroll->velocity().y, 0);
    scroll->StopMovement();
}

TEST_F(ScrollRectTest, AButtonInsideTheContentClicksOnATapButNotOnADrag) {
    // The content's top is at y = 500 on screen, so the item covers 200 to 400 there and lies
    // under the pointer at (300, 300).
    auto& item = Box("Item", {0, 900, 400, 200}, content);  // 100 to 300 below the content's top
    ImageOn(item);
    auto& button = item.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Click({300, 300});
    EXPECT_EQ(clicks, 1);
    // The button moves along with the content, so the release at y = 360 is still over it; the
    // click has to be dropped because a drag began.
    DragFrames({30, 30});
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(ContentY(), 0);
}

}  // namespace
