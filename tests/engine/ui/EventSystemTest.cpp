/*
 * Feeds simulated touches and raw pointer samples to the UI event system and checks which objects
 * are told, and in what order. Recorders, draggers and button listeners append lines to a journal
 * owned by the test, and Take() hands those lines over and empties it, so one expectation covers
 * only what happened since the one before. Hover state is not reset between clicks within a test,
 * which is why a second click on the same object lists no Enter. Other checks look straight at
 * raycast hits, button tints and the draw list.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"

using namespace engine;

namespace {

// Records every pointer event it takes as "<name>.<Event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // The journal is held by reference and has to outlive the component. Sharing one between
    // several recorders puts their events into a single order.
    explicit Recorder(std::vector<std::string>& journal) : journal(journal) {}
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData& data) override {
        Note("Click");
        // Kept beside the journal, so a click writes the same line whatever its count.
        lastClickCount = data.clickCount;
    }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    int lastClickCount = 0;

private:
    void Note(const char* event) { journal.push_back(name() + "." + event); }
    std::vector<std::string>& journal;
};

class Dragger : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    explicit Dragger(std::vector<std::string>& journal) : journal(journal) {}
    void OnBeginDrag(PointerEventData& data) override {
        journal.push_back(name() + ".BeginDrag");
        // The drag target is already set when the drag begins, and it is the object holding this
        // handler, not the child that was pressed.
        EXPECT_TRUE(data.pointerDrag.Get() == &gameObject());
    }
    void OnDrag(PointerEventData& data) override {
        journal.push_back(name() + ".Drag");
        // Overwritten by each drag event, so it holds the last step and not a running total.
        lastDelta = data.delta;
    }
    void OnEndDrag(PointerEventData&) override { journal.push_back(name() + ".EndDrag"); }
    Vector2 lastDelta;

private:
    std::vector<std::string>& journal;
};

using Lines = std::vector<std::string>;

class EventSystemTest : public engine::testing::UiFixture {
protected:
    // A full-screen touch panel with a 200×100 button over it at (100, 100).
    void BuildPanelAndButton() {
        // Created before the button, so as the earlier sibling it lies underneath.
        panel = &Stretch("Panel");
        ImageOn(*panel).SetColor(Color::clear());  // invisible, still catches touches
        panel->gameObject().AddComponent<Recorder>(journal);
        button = &Box("Button", {100, 100, 200, 100});
        ImageOn(*button);
        clickable = &button->gameObject().AddComponent<Button>();
        clickable->onClick.AddListener([this] { journal.push_back("onClick"); });
        button->gameObject().AddComponent<Recorder>(journal);
    }
    // Empties the same vector object that the recorders refer to, so they go on writing to it
    // afterwards.
    Lines Take() { return std::exchange(journal, {}); }

    Lines journal;
    // These three stay null until BuildPanelAndButton() runs; a test that builds its own boxes
    // must not use them.
    RectTransform* panel = nullptr;
    RectTransform* button = nullptr;
    Button* clickable = nullptr;
};

TEST_F(EventSystemTest, AClickOnAButtonOverAFullScreenPanelReachesOnlyTheButton) {
    BuildPanelAndButton();
    Click({150, 150});
    // The button's own listener runs before the recorder added after it.
    EXPECT_EQ(Take(), (Lines{"Button.Enter", "Button.Down", "Button.Up", "onClick", "Button.Click"}))
        << "the panel under the button hears nothing, not even the pointer's arrival";

    // Far outside the button, which spans 100 to 300 across and 100 to 200 up, so only the panel
    // is hit. The old object hears Exit before the new one hears Enter.
    Click({600, 1200});
    EXPECT_EQ(Take(), (Lines{"Button.Exit", "Panel.Enter", "Panel.Down", "Panel.Up", "Panel.Click"}));
}

TEST_F(EventSystemTest, ACanvasGroupThatDoesNotBlockRaycastsLetsThePressThrough) {
    BuildPanelAndButton();
    auto& group = button->gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    Click({150, 150});
    EXPECT_EQ(Take(), (Lines{"Panel.Enter", "Panel.Down", "Panel.Up", "Panel.Click"}));

    // A group higher up counts for everything below it, unless a group below ignores its parents.
    group.blocksRaycasts = true;
    auto& outer = CreateUiObject("Outer", &canvasRect());
    // Anchors in opposite corners with no extra size make Outer as large as the canvas, so the
    // button inside it can stay where (150, 150) meets it.
    RectOf(outer).SetAnchors({0, 0}, {1, 1});
    RectOf(outer).SetSizeDelta({0, 0});
    button->SetParent(&RectOf(outer), true);
    outer.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Click({150, 150});
    // No Panel.Enter here: the pointer has rested over the panel since the first click.
    EXPECT_EQ(Take(), (Lines{"Panel.Down", "Panel.Up", "Panel.Click"}));
    // Now only the button's own group decides, and that one blocks raycasts again.
    group.ignoreParentGroups = true;
    Click({150, 150});
    EXPECT_EQ(Take(),
              (Lines{"Panel.Exit", "Button.Enter", "Button.Down", "Button.Up", "onClick", "Button.Click"}));
}

TEST_F(EventSystemTest, RaycastTargetsOffAndInactiveObjectsAreNotHit) {
    BuildPanelAndButton();
    button->gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    // The one hit left is the panel, whose fully clear image still counts as a target.
    EXPECT_EQ(events().RaycastAll({150, 150}).size(), 1u);
    button->gameObject().GetComponent<Image>()->SetRaycastTarget(true);
    button->gameObject().SetActive(false);
    // An assertion that stops the test, because the next line reads the first hit.
    ASSERT_EQ(events().RaycastAll({150, 150}).size(), 1u);
    EXPECT_EQ(events().RaycastAll({150, 150})[0].gameObject.Get(), &panel->gameObject());
}

TEST_F(EventSystemTest, TheTopmostTargetIsChosenBySortingOrderThenByDrawOrder) {
    auto& low = Box("Low", {0, 0, 500, 500});
    ImageOn(low);
    auto& lateSibling = Box("LateSibling", {0, 0, 300, 300});
    ImageOn(lateSibling);
    // Made after LateSibling but placed under Low: the order follows the hierarchy, not the time
    // of creation.
    auto& child = Box("ChildOfLow", {0, 0, 100, 100}, &low);
    ImageOn(child);
    EXPECT_EQ(events().RaycastAll({50, 50})[0].gameObject->name(), "LateSibling")
        << "a later sibling draws over an earlier one's children";

    // A canvas made later but sorted lower stays under the first one.
    auto& under = CreateUiObject("UnderCanvas");
    under.AddComponent<Canvas>().SetSortingOrder(-1);
    ImageOn(Box("Under", {0, 0, 1000, 1000}, &RectOf(under)));
    auto& over = CreateUiObject("OverCanvas");
    over.AddComponent<Canvas>().SetSortingOrder(5);
    // Only 20 units wide and high, so the next raycast goes to (10, 10), a point that lies in all
    // five boxes.
    ImageOn(Box("Over", {0, 0, 20, 20}, &RectOf(over)));
    auto hits = events().RaycastAll({10, 10});
    ASSERT_EQ(hits.size(), 5u);
    Lines order;
    for (auto& hit : hits) order.push_back(hit.gameObject->name());
    // Hits run from topmost to lowest. Sorting order decides between canvases first, then draw
    // order within one canvas.
    EXPECT_EQ(order, (Lines{"Over", "LateSibling", "ChildOfLow", "Low", "Under"}));
}

TEST_F(EventSystemTest, UpGoesToThePressedObjectButAClickOnlyWhenReleasedOverIt) {
    BuildPanelAndButton();
    Press({150, 150});
    MoveTo({600, 1200});
    Release({600, 1200});
    // Up comes last and still goes to the button, because the press remembers its object while
    // hover moves on to the panel.
    EXPECT_EQ(Take(), (Lines{"Button.Enter", "Button.Down", "Button.Exit", "Panel.Enter", "Button.Up"}))
        << "the panel gets no up and no click for a press it never took";

    // Leaving and coming back before the release still clicks.
    Press({150, 150});
    // Nothing pressed or hovered here takes drags, so the long way out does not become a drag that
    // would cancel the click.
    MoveTo({600, 1200});
    MoveTo({160, 150});
    Release({160, 150});
    const Lines expected{"Panel.Exit", "Button.Enter", "Button.Down", "Button.Exit", "Panel.Enter",
                         "Panel.Exit", "Button.Enter", "Button.Up",   "onClick",     "Button.Click"};
    EXPECT_EQ(Take(), expected);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    // Neither Parent nor Middle has an image, so the ray can only hit the leaf.
    auto& parent = Box("Parent", {0, 0, 400, 400});
    parent.gameObject().AddComponent<Recorder>(journal);
    auto& middle = Box("Middle", {0, 0, 400, 400}, &parent);
    auto& leaf = Box("Leaf", {10, 10, 50, 50}, &middle);
    ImageOn(leaf);  // the leaf is hit, but only its grandparent listens
    Click({20, 20});
    EXPECT_EQ(Take(), (Lines{"Parent.Enter", "Parent.Down", "Parent.Up", "Parent.Click"}));

    // If a disabled handler still counted, Middle would take the events as the nearer ancestor and
    // the lines would begin with its name.
    middle.gameObject().AddComponent<Recorder>(journal).SetEnabled(false);
    Click({20, 20});
    EXPECT_EQ(Take(), (Lines{"Parent.Down", "Parent.Up", "Parent.Click"}))
        << "a disabled handler is passed over";
}

TEST_F(EventSystemTest, DoubleClicksCountWithinAThirdOfASecond) {
    BuildPanelAndButton();
    auto* recorder = button->gameObject().GetComponent<Recorder>();
    Click({150, 150});
    world.Step(6);  // 0.1 s
    Click({150, 150});
    EXPECT_EQ(recorder->lastClickCount, 2);
    // At the same rate this is 0.5 s, longer than a third of a second, so the next click counts as
    // 1 and not 3.
    world.Step(30);
    Click({150, 150});
    EXPECT_EQ(recorder->lastClickCount, 1);
}

TEST_F(EventSystemTest, DragStartsOnlyPastTheThresholdScaledByDpiAndCancelsTheClick) {
    // The threshold comes to 10 pixels at 160 dpi, 20 at 320 and 5 at 80. Reaching it exactly is
    // enough: at 160 dpi a move of 10 drags and one of 9.9 stays a click.
    struct Case {
        float dpi;
        float move;
        bool drags;
    } cases[] = {{160, 9.9f, false}, {160, 10, true}, {320, 19.9f, false}, {320, 20, true}, {80, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dpi << " dpi, moved " << c.move);
        Screen::SetDpi(c.dpi);
        Lines local;
        auto& list = Box("List", {0, 0, 600, 600});
        // The drag handler sits on the list and the button on the item inside it, so one press has
        // two possible takers: the item for a click, the list for a drag.
        auto& dragger = list.gameObject().AddComponent<Dragger>(local);
        auto& item = Box("Item", {100, 100, 200, 200}, &list);
        ImageOn(item);
        auto& button = item.gameObject().AddComponent<Button>();
        int clicks = 0;
        button.onClick.AddListener([&] { ++clicks; });

        Press({150, 150});
        MoveTo({150 + c.move, 150});
        MoveTo({150 + c.move, 150});  // a still pointer sends no drag
        Release({150 + c.move, 150});
        if (c.drags) {
            // The move that crosses the threshold gives both BeginDrag and the first Drag.
            EXPECT_EQ(local, (Lines{"List.BeginDrag", "List.Drag", "List.EndDrag"}));
            // The first delta is the whole way from the press, with the threshold not taken off:
            // at 320 dpi it is (20, 0).
            EXPECT_EQ(dragger.lastDelta, (Vector2{c.move, 0}));
            EXPECT_EQ(clicks, 0) << "the drag took the press away from the button";
            // Highlighted and not pressed, since the pointer still lies over the item when the
            // drag has ended.
            EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Highlighted)
                << "and released it";
        } else {
            EXPECT_TRUE(local.empty());
            EXPECT_EQ(clicks, 1);
        }
        // Done while local and clicks still exist, because the dragger and the listener refer to
        // them. It also clears the place for the next case's list.
        Destroy(list.gameObject());
        world.Step();
    }
}

TEST_F(EventSystemTest, IsPointerOverGameObjectFollowsTheLastPointerSample) {
    auto& image = Box("Image", {0, 0, 100, 100});
    ImageOn(image);
    EXPECT_FALSE(events().IsPointerOverGameObject());
    events().SetPointer({50, 50}, true);
    world.Step();
    EXPECT_TRUE(events().IsPointerOverGameObject());
    events().SetPointer({500, 500}, true);
    world.Step();
    EXPECT_FALSE(events().IsPointerOverGameObject()) << "over nothing";
    events().SetPointer({50, 50}, false);
    // The sample queued just before lies over the image, so the false below comes from the
    // clearing and not from the position.
    events().ClearPointer();  // the finger lifted: no pointer at all
    world.Step();
    EXPECT_FALSE(events().IsPointerOverGameObject());
    image.gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    events().SetPointer({50, 50}, false);
    world.Step();
    EXPECT_FALSE(events().IsPointerOverGameObject())
        << "an image that is no raycast target is not UI under the pointer";
}

TEST_F(EventSystemTest, QueuedSamplesArePlayedInOrderAtTheStartOfTheFrame) {
    BuildPanelAndButton();
    events().SetPointer({150, 150}, true);
    // The second sample must not replace the first, or the press would be lost and no click would
    // follow.
    events().SetPointer({150, 150}, false);  // pressed and released within one frame
    EXPECT_TRUE(journal.empty());
    world.Step();
    EXPECT_EQ(Take(), (Lines{"Button.Enter", "Button.Down", "Button.Up", "onClick", "Button.Click"}));
    events().ClearPointer();
    world.Step();
    // Clearing the pointer ends the hover, and nothing else is sent as no press is open.
    EXPECT_EQ(Take(), (Lines{"Button.Exit"}));
}

TEST_F(EventSystemTest, ButtonsTintAndRefuseClicksWhenNotInteractable) {
    BuildPanelAndButton();
    auto* graphic = button->gameObject().GetComponent<Image>();
    int clicks = 0;
    clickable->onClick.AddListener([&] { ++clicks; });

    Press({150, 150});
    EXPECT_EQ(graphic->tint(), clickable->colors.pressedColor);
    Release({150, 150});
    // The pointer is still over the button after the release, so it goes back to highlighted.
    EXPECT_EQ(graphic->tint(), clickable->colors.highlightedColor);
    EXPECT_EQ(clicks, 1);

    clickable->SetInteractable(false);
    // No step is needed for the button's own switch, and disabled wins over the highlight of the
    // pointer resting there.
    EXPECT_EQ(graphic->tint(), clickable->colors.disabledColor);
    Click({150, 150});
    EXPECT_EQ(clicks, 1);

    // Through a canvas group too; the tint changes at the next layout pass.
    clickable->SetInteractable(true);
    auto& group = button->gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    world.Step();
    EXPECT_EQ(graphic->tint(), clickable->colors.disabledColor);
    Click({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(graphic->color(), Color::white()) << "the tint leaves the element's own colour alone";
}

TEST_F(EventSystemTest, MasksClipTouchesAndDrawingToTheirRectangle) {
    auto& viewport = Box("Viewport", {0, 0, 300, 300});
    ImageOn(viewport);
    viewport.gameObject().AddComponent<RectMask2D>();
    // Content spans 200 to 500 each way and the viewport 0 to 300, so it can be touched only from
    // 200 to 300: (250, 250) hits it, while (400, 400) lies in Content but outside the mask.
    auto& inside = Box("Content", {200, 200, 300, 300}, &viewport);  // half outside
    ImageOn(inside);
    EXPECT_EQ(events().RaycastAll({250, 250})[0].gameObject->name(), "Content");
    EXPECT_TRUE(events().RaycastAll({400, 400}).empty()) << "the part outside the mask takes no touches";

    // The viewport's own image is drawn before the clip is pushed, so the mask applies to its
    // children. Each push needs its pop after the last child, or later elements would be clipped
    // too.
    const auto commands = events().BuildDrawList().commands;
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, UiDrawCommand::Kind::Quad);
    EXPECT_EQ(commands[1].kind, UiDrawCommand::Kind::PushClip);
    engine::testing::ExpectRectNear(commands[1].clip, {0, 0, 300, 300});
    EXPECT_EQ(commands[2].kind, UiDrawCommand::Kind::Quad);
    EXPECT_EQ(commands[3].kind, UiDrawCommand::Kind::PopClip);
}

}  // namespace
