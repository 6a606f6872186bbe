// A headless host with one screen-space canvas laid out 1:1 against the reference resolution
// (the screen is 1242×2208), and helpers to build UI objects and drive the pointer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/World.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Screen::SetSize(1242, 2208);
        Screen::SetDpi(160);
        Screen::SetSafeArea({});
        auto& object = CreateUiObject("Canvas");
        canvas = &object.AddComponent<Canvas>();
        scaler = &object.AddComponent<CanvasScaler>();
        // Layout numbers in these tests come from the approximate measurer, not the font's metrics.
        events().SetTextMeasurer(std::make_unique<ApproximateTextMeasurer>());
        events().RefreshCanvases();
    }
    ~UiFixture() override {}

    EventSystem& events() { return EventSystem::Of(world.host()); }
    RectTransform& canvasRect() { return canvas->rectTransform(); }

    // A UI object placed by anchors, pivot, size delta and anchored position (canvas units).
    RectTransform& Place(const std::string& name, RectTransform* parent, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition = {0, 0}) {
        auto& object = CreateUiObject(name, parent ? parent : &canvasRect());
        auto& rect = RectOf(object);
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition(anchoredPosition);
        return rect;
    }
    // A full-size child of the parent (the canvas by default).
    RectTransform& Stretch(const std::string& name, RectTransform* parent = nullptr) {
        return Place(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    }
    // A box given by its lower-left corner and size in the parent's rectangle, from its lower-left.
    RectTransform& Box(const std::string& name, Rect box, RectTransform* parent = nullptr) {
        return Place(name, parent, {0, 0}, {0, 0}, {0, 0}, box.size(), box.position());
    }
    Image& ImageOn(RectTransform& rect) { return rect.gameObject().AddComponent<Image>(); }

    void Press(Vector2 at) { events().ProcessPointer(at, true); }
    void MoveTo(Vector2 at) { events().ProcessPointer(at, true); }
    void Release(Vector2 at) { events().ProcessPointer(at, false); }
    void Click(Vector2 at) {
        Press(at);
        Release(at);
    }

    std::vector<UiDrawCommand> Commands(UiDrawCommand::Kind kind) {
        std::vector<UiDrawCommand> found;
        for (auto& command : events().BuildDrawList().commands) {
            if (command.kind == kind) found.push_back(command);
        }
        return found;
    }

    World world;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace engine::testing
