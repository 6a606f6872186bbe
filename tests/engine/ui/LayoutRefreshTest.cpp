// A canvas is laid out only when something under it changed: these check that every kind of change
// is noticed on the frame it is made, with the same result as laying the whole tree out again.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Counts the layout passes that reach it.
class PassCounter : public Behaviour, public ILayoutController {
public:
    void SetLayoutHorizontal() override { ++passes; }
    void SetLayoutVertical() override {}
    int passes = 0;
};

// Hides its own object when clicked, the way a screen closes itself.
class HideOnClick : public Behaviour, public IPointerClickHandler, public IPointerDownHandler {
public:
    void OnPointerClick(PointerEventData&) override { gameObject().SetActive(false); }
    void OnPointerDown(PointerEventData&) override { ++downs; }
    int downs = 0;
};

class LayoutRefreshTest : public engine::testing::UiFixture {
protected:
    // A 400-wide column at the canvas's lower left: 20 top padding, rows 10 apart, each as high as
    // it prefers (a 50-pixel text prefers 60 per line); and a badge anchored to the top right.
    LayoutRefreshTest() {
        column = &Box("Column", {0, 0, 400, 1000});
        layout = &column->gameObject().AddComponent<VerticalLayoutGroup>();
        layout->padding.top = 20;
        layout->spacing = 10;
        layout->childForceExpandHeight = false;
        for (int i = 0; i < 3; ++i) {
            rows.push_back(&Box("Row" + std::to_string(i), {0, 0, 10, 10}, column));
            auto& text = rows.back()->gameObject().AddComponent<Text>();
            text.SetFontSize(50);
            text.SetText("x");
            texts.push_back(&text);
        }
        badge = &Place("Badge", nullptr, {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10});
        counter = &column->gameObject().AddComponent<PassCounter>();
        world.Step(3);
    }

    std::vector<Rect> Rects() {
        std::vector<Rect> found;
        for (auto* rect : canvasRect().GetComponentsInChildren<RectTransform>(true))
            found.push_back(rect->worldRect());
        return found;
    }
    // What laying the whole canvas out again gives must be what the frame left.
    void ExpectSameAsAFullLayout() {
        const auto left = Rects();
        LayoutUtility::Rebuild(canvasRect());
        const auto full = Rects();
        ASSERT_EQ(left.size(), full.size());
        for (std::size_t i = 0; i < left.size(); ++i)
            engine::testing::ExpectRectNear(left[i], full[i], 1e-4f);
    }
    float RowTop(int i) { return rows[static_cast<std::size_t>(i)]->worldRect().yMax(); }

    RectTransform* column = nullptr;
    VerticalLayoutGroup* layout = nullptr;
    std::vector<RectTransform*> rows;
    std::vector<Text*> texts;
    RectTransform* badge = nullptr;
    PassCounter* counter = nullptr;
};

TEST_F(LayoutRefreshTest, EveryKindOfChangeIsLaidOutOnTheFrameItIsMade) {
    ASSERT_NEAR(RowTop(1), 1000 - 20 - 60 - 10, 1e-3f);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> expect;
    } cases[] = {
        {"a text", [&] { texts[0]->SetText("x\nx"); },
         [&] { EXPECT_NEAR(RowTop(1), 1000 - 20 - 120 - 10, 1e-3f); }},
        {"a font size", [&] { texts[0]->SetFontSize(25); },
         [&] { EXPECT_NEAR(RowTop(1), 1000 - 20 - 60 - 10, 1e-3f); }},
        {"a size",
         [&] {
             column->SetSizeDelta({300, 800});
         },
         [&] { EXPECT_NEAR(rows[0]->worldRect().width, 300, 1e-3f); }},
        {"an anchor",
         [&] {
             column->SetAnchors({0, 1}, {0, 1});
         },
         [&] { EXPECT_NEAR(RowTop(0), 2208 + 800 - 20, 1e-3f); }},
        {"an active flag", [&] { rows[0]->gameObject().SetActive(false); },
         [&] { EXPECT_NEAR(RowTop(1), 2208 + 800 - 20, 1e-3f); }},
        // Added last among the siblings, below two rows of 60.
        {"a child added",
         [&] {
             rows.insert(rows.begin(), &Box("Added", {0, 0, 10, 10}, column));
         },
         [&] { EXPECT_NEAR(RowTop(0), 2208 + 800 - 20 - 2 * 70, 1e-3f); }},
        {"a layout field set directly", [&] { layout->spacing = 30; },
         [&] { EXPECT_NEAR(RowTop(0), 2208 + 800 - 20 - 2 * 90, 1e-3f); }},
        {"a row moved by hand",
         [&] {
             rows[2]->SetLocalPosition({0, -5000, 0});
         },
         [&] { EXPECT_NEAR(RowTop(2), 2208 + 800 - 20, 1e-3f); }},
        {"a sibling order", [&] { rows[3]->transform().SetAsFirstSibling(); },
         [&] { EXPECT_NEAR(RowTop(3), 2208 + 800 - 20, 1e-3f); }},
        {"the screen size", [] { Screen::SetSize(1000, 2000); },
         [&] { EXPECT_NEAR(badge->worldRect().xMax(), 1000 - 10 * canvas->scaleFactor(), 1e-3f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        world.Step();
        c.expect();
        ExpectSameAsAFullLayout();
        world.Step(3);  // settled, so that the next change is the only one
    }
}

TEST_F(LayoutRefreshTest, AQuietCanvasIsNotLaidOutAgain) {
    const int settled = counter->passes;
    world.Step(10);
    EXPECT_EQ(counter->passes, settled);

    // Turning, scaling and moving change no layout (a group that moves takes its rows along), and nor
    // does anything on an inactive object.
    badge->SetLocalScale({2, 2, 1});
    badge->SetLocalEulerAngles({0, 0, 30});
    column->SetAnchoredPosition({5, 5});
    rows[2]->gameObject().SetActive(false);
    world.Step();
    const int hidden = counter->passes;
    texts[2]->SetText("changed while hidden");
    rows[2]->SetLocalPosition({0, 100, 0});
    world.Step(5);
    EXPECT_EQ(counter->passes, hidden);

    texts[0]->SetText("x\nx");
    world.Step();
    EXPECT_GT(counter->passes, hidden);
    const int changed = counter->passes;
    world.Step(10);
    EXPECT_LE(counter->passes, changed + 1);  // once more while the moved rows settle, then quiet
}

TEST_F(LayoutRefreshTest, AControllerAddedLaterTakesPartFromTheNextFrame) {
    // Only texts and plain boxes: the layout has nothing to do until a controller joins.
    column->gameObject().SetActive(false);
    world.Step(2);
    auto& late = badge->gameObject().AddComponent<PassCounter>();
    world.Step();
    EXPECT_EQ(late.passes, 1);
}

TEST_F(LayoutRefreshTest, RaycastsSeeChangesMadeSinceTheLastLayout) {
    // Two touch targets in one place: the upper one hides itself when clicked.
    auto& lower = Box("Lower", {500, 500, 200, 200});
    ImageOn(lower);
    auto& lowerHandler = lower.gameObject().AddComponent<HideOnClick>();
    auto& upper = Box("Upper", {500, 500, 200, 200});
    ImageOn(upper);
    auto& upperHandler = upper.gameObject().AddComponent<HideOnClick>();
    world.Step();

    // Press, release and press again in one frame: the second press reaches what is under the hidden one.
    events().SetPointer({600, 600}, true);
    events().SetPointer({600, 600}, false);
    events().SetPointer({600, 600}, true);
    world.Step();
    EXPECT_EQ(upperHandler.downs, 1);
    EXPECT_EQ(lowerHandler.downs, 1);
    events().SetPointer({600, 600}, false);
    events().ClearPointer();
    world.Step();

    // A canvas group's switch set directly is seen by the next raycast.
    auto& group = canvas->gameObject().AddComponent<CanvasGroup>();
    lower.gameObject().SetActive(true);
    world.Step();
    EXPECT_EQ(events().RaycastAll({600, 600}).size(), 1u);
    group.blocksRaycasts = false;
    EXPECT_TRUE(events().RaycastAll({600, 600}).empty());
}

}  // namespace
