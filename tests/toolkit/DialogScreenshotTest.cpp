// The stock OK dialog as the player sees it: over a stage panel with its progress bar, on the 414x736
// window. The frame is saved as build/<config>/tests/screenshots/OkDialogOverPanel.png for review and
// checked at a few pixels.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Screenshots.h"
#include "support/World.h"
#include "toolkit/CanvasTextBasic.h"
#include "toolkit/DialogDisplayer.h"
#include "toolkit/MyAssetStore.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"

using namespace TovariUtilities;
using engine::Color;
using engine::Color32;
using engine::Vector2;

namespace {

using engine::testing::Distance;
using engine::testing::ScreenshotFolder;

std::string RoundedBar(int width, int height) {
    return R"({"kind": "roundedRectangle", "width": )" + std::to_string(width) + R"(, "height": )" +
           std::to_string(height) + R"(, "cornerRadius": )" + std::to_string(height / 2) + "}";
}

// A rectangle on a parent by anchor point, pivot at its centre; sizes in canvas units (3 per pixel).
engine::SceneObject& Place(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 size,
                           Vector2 position) {
    auto& object = engine::CreateUiObject(name, &parent);
    auto& rect = *object.GetComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

CanvasImage& AddImage(engine::SceneObject& object, Color color, const std::string& sprite = {}) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    if (!sprite.empty()) image.SetSprite(sprite);
    return object.AddComponent<CanvasImage>();
}

AbstractCanvasText& AddText(engine::SceneObject& object, const std::string& content, int size, Color color) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetText(content);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAnchor(engine::TextAnchor::MiddleCenter);
    return object.AddComponent<CanvasTextBasic>();
}

TEST(DialogScreenshot, OkDialogOverAStagePanel) {
    engine::testing::World world;
    engine::Screen::SetSize(414, 736);
    MyAssetStore::Instance().ClearForTests();
    DialogDisplayer::RegisterTemplates();

    // The world behind: a soft sky with two clouds.
    auto& cameraObject = engine::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = Color(0.62f, 0.80f, 0.93f);
    for (auto [x, y, size] : {std::tuple{-1.9f, 1.6f, 1.6f}, std::tuple{1.7f, -3.4f, 2.0f}}) {
        auto& cloud = engine::CreateObject("Cloud");
        cloud.transform().SetPosition({x, y, 0});
        cloud.transform().SetLocalScale({size, size * 0.6f, 1});
        auto& renderer = cloud.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::Sprite::WhiteCircle();
        renderer.color = Color(1, 1, 1, 0.85f);
    }

    // The stage panel: a light veil and, at the top, a card with the level numbers and the stage bar.
    auto& host = engine::Host::Current();
    host.BeginConstruction();
    auto& canvasObject = engine::CreateUiObject("Screen");
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>();
    auto& root = canvasObject.transform();
    auto& panelObject = engine::CreateUiObject("StagePanel", &root);
    auto& panelRect = *panelObject.GetComponent<engine::RectTransform>();
    panelRect.SetAnchors({0, 0}, {1, 1});
    panelRect.SetSizeDelta({0, 0});
    auto& veil = Place("Image", panelObject.transform(), {0.5f, 0.5f}, {1242, 2208}, {0, 0});
    auto& veilImage = AddImage(veil, Color(1, 1, 1, 0.18f));
    auto& content = Place("Container", panelObject.transform(), {0.5f, 1}, {1100, 330}, {0, -260});
    auto& group = content.AddComponent<engine::CanvasGroup>();
    AddImage(Place("Card", content.transform(), {0.5f, 0.5f}, {1100, 330}, {0, 0}),
             Color(0.99f, 0.98f, 0.96f),
             RoundedBar(367, 110).replace(RoundedBar(367, 110).find("55}"), 3, "28}"));
    AddText(Place("Title", content.transform(), {0.5f, 0.5f}, {900, 100}, {0, 90}), "Level 3", 54,
            Color(0.38f, 0.42f, 0.50f));
    auto& track = Place("Track", content.transform(), {0.5f, 0.5f}, {720, 60}, {0, -50});
    AddImage(track, Color(0.86f, 0.88f, 0.92f), RoundedBar(240, 20));
    auto& fill = Place("Fill", track.transform(), {0.5f, 0.5f}, {720, 60}, {0, 0});
    auto& fillImage = AddImage(fill, Color(1.0f, 0.78f, 0.33f), RoundedBar(240, 20));
    fillImage.Image()->type = engine::Image::Type::Filled;
    fillImage.Image()->fillMethod = engine::Image::FillMethod::Horizontal;
    auto level = [&](const char* name, float x, Color color) -> AbstractCanvasText& {
        auto& badge = Place(name, content.transform(), {0.5f, 0.5f}, {120, 120}, {x, -50});
        AddImage(badge, color, R"({"kind": "circle", "width": 40, "height": 40})");
        return AddText(Place("Number", badge.transform(), {0.5f, 0.5f}, {120, 120}, {0, 0}), "", 60,
                       Color::white());
    };
    auto& currentLevel = level("Current", -450, Color(1.0f, 0.70f, 0.28f));
    auto& nextLevel = level("Next", 450, Color(0.70f, 0.73f, 0.80f));
    auto& panel = panelObject.AddComponent<Panel>();
    panel.image = veilImage;
    panel.container = group;
    auto& bar = panelObject.AddComponent<StageProgressBar>();
    bar.bar = fillImage;
    bar.nextStage = *nextLevel.transform().parent()->gameObject().GetComponent<engine::Image>();
    bar.currentLevel = currentLevel;
    bar.nextLevel = nextLevel;
    bar.defaultStageColor = Color(0.70f, 0.73f, 0.80f);
    host.EndConstruction();

    panel.Activate();
    bar.Init(3, 0, 100);
    bar.UpdateProgressBar(62);
    world.Step(40);

    auto* dialog = DialogDisplayer::Instance()->ShowOkDialog({});
    ASSERT_NE(dialog, nullptr);
    auto& render = engine::RenderSystem::Of(world.host());
    // While the window pops, the dimming covers the corners as much as the open sky inside them.
    for (int frame = 1; frame <= 30; ++frame) {
        world.Step();
        const engine::Bitmap popping = render.Capture();
        const Color32 inside = popping.GetPixel(207, 736 - 180);
        for (auto [x, y] : {std::pair{1, 1}, std::pair{412, 1}, std::pair{1, 734}, std::pair{412, 734}}) {
            EXPECT_LE(Distance(popping.GetPixel(x, y), inside), 6)
                << "corner " << x << "," << y << " in frame " << frame << " of the pop";
        }
    }
    world.Step(10);  // the pop and the background fade have ended

    const auto folder = ScreenshotFolder();
    std::filesystem::create_directories(folder);
    const auto path = folder / "OkDialogOverPanel.png";
    ASSERT_EQ(render.SaveScreenshot(path), "");
    std::cout << "screenshot: " << path.string() << "\n";
    RecordProperty("screenshot", path.string());
    const engine::Bitmap image = render.Capture();
    ASSERT_EQ(image.width, 414);
    ASSERT_EQ(image.height, 736);

    // The card at the middle, 333x220 pixels, raised 13 pixels; the OK button 66 pixels below its centre.
    const Color32 card(Color(0.99f, 0.98f, 0.96f));
    const Color32 ok(Color(0.33f, 0.73f, 0.64f));
    EXPECT_LE(Distance(image.GetPixel(60, 381), card), 6) << "the card is drawn undimmed";
    EXPECT_LE(Distance(image.GetPixel(207 - 50, 315), ok), 6) << "the OK button";
    EXPECT_GT(Distance(image.GetPixel(42, 489), card), 60) << "the card's corner is rounded off";

    // Words on the card and on the button: dark pixels in the title's line, white ones in the caption.
    int dark = 0, light = 0;
    for (int x = 120; x < 300; ++x) {
        for (int y = 440; y < 456; ++y) dark += Distance(image.GetPixel(x, y), card) > 200;
        // Near white: a text that popped in is drawn from the larger rasterisation of its pop, scaled.
        for (int y = 308; y < 322; ++y) light += Distance(image.GetPixel(x, y), Color32(255, 255, 255)) < 40;
    }
    EXPECT_GT(dark, 40) << "the title is drawn";
    EXPECT_GT(light, 10) << "the button's caption is drawn";

    // Behind the dialog everything is dimmed: the sky and the stage bar's filled and empty parts.
    const Color32 sky = image.GetPixel(8, 8);
    EXPECT_LT(sky.b, 200) << "the sky under the dimming";
    EXPECT_GT(sky.b, sky.r) << "still a soft blue";
    const Color32 filled = image.GetPixel(160, 736 - 104);
    const Color32 empty = image.GetPixel(280, 736 - 104);
    EXPECT_GT(filled.r, filled.b + 40) << "the filled part of the bar is warm";
    EXPECT_LT(std::abs(empty.r - empty.b), 40) << "the empty part is grey";
}

}  // namespace
