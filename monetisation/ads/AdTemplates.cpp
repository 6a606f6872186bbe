// The ad views, built from UI widgets. The dummy ad is laid out on the 1242x2208 reference like the game's
// screens; the backdrop's canvas counts in screen pixels, because the banner's height is worked out in
// pixels.
#include "monetisation/ads/AdTemplates.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/SafeAreaBounds.h"
#include "monetisation/ads/BannerBackground.h"
#include "monetisation/ads/DummyAdMediation.h"
#include "toolkit/UiBuild.h"

namespace VirovIvevez {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

// Over everything the game draws, the scene fade (90) included: an ad covers the whole screen.
constexpr int DummyAdsCanvasOrder = 100;
// Over the game's screens (20), under pop-up texts (50) and dialogs (60).
constexpr int BannerBackgroundCanvasOrder = 40;
// The backdrop's strip past the safe area's edge, in pixels: enough for a notch or a system bar.
constexpr float OuterCoverHeight = 100;
// The stock button sprite's size in canvas units; its corners stay round at this size.
constexpr Vector2 CloseButtonSize{420, 150};
constexpr const char* ButtonSprite = "Dialogs/Button";

const Color kBackground{0.08f, 0.09f, 0.13f, 1};
const Color kCaption{0.60f, 0.64f, 0.72f, 1};
const Color kCloseFill{1, 1, 1, 0.18f};

// A template's root comes with a plain transform; a canvas root needs a rectangle.
void MakeCanvasRoot(SceneObject& root, int sortingOrder) {
    root.AddComponent<RectTransform>();
    root.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
}

SceneObject& Stretched(const std::string& name, engine::Transform& parent) {
    auto& object = engine::CreateUiObject(name, &parent);
    TovariUtilities::UiBuild::Stretch(object);
    return object;
}

// An object at one anchor point of its parent, with the pivot there too.
SceneObject& Pinned(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 size,
                    Vector2 position) {
    auto& object = engine::CreateUiObject(name, &parent);
    auto& rect = engine::RectOf(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

using TovariUtilities::UiBuild::AddText;

// A strip across the whole width at the bottom edge; the backdrop moves it to the banner's edge.
engine::Image& AddCover(const std::string& name, engine::Transform& parent, float height, float pivotY) {
    auto& object = engine::CreateUiObject(name, &parent);
    auto& rect = engine::RectOf(object);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, pivotY});
    rect.SetSizeDelta({0, height});
    rect.SetAnchoredPosition({0, 0});
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(Color::white());
    image.SetRaycastTarget(false);
    return image;
}

void BuildDummyAds(SceneObject& root) {
    MakeCanvasRoot(root, DummyAdsCanvasOrder);
    root.AddComponent<engine::CanvasScaler>();

    auto& background = Stretched("Background", root.transform());
    // A raycast target: while the ad is up, touches never reach the game behind it.
    auto& backgroundImage = background.AddComponent<engine::Image>();
    backgroundImage.SetColor(kBackground);
    backgroundImage.SetRaycastTarget(true);

    auto& bounds = Stretched("SafeAreaBounds", background.transform());
    bounds.AddComponent<SafeAreaBounds>();
    auto& content = bounds.transform();
    AddText(Pinned("Title", content, {0.5f, 0.5f}, {1140, 220}, {0, 90}), "Dummy Ad", 84, Color::white());
    AddText(Pinned("Caption", content, {0.5f, 0.5f}, {1100, 120}, {0, -70}),
            "A stand-in for ads in development builds", 44, kCaption);

    auto& close = Pinned("Close", content, {1, 1}, CloseButtonSize, {-48, -48});
    auto& closeImage = close.AddComponent<engine::Image>();
    closeImage.SetSprite(ButtonSprite);
    closeImage.SetColor(kCloseFill);
    closeImage.SetRaycastTarget(true);
    auto& button = close.AddComponent<engine::Button>();
    AddText(Stretched("Text", close.transform()), "Close", 56, Color::white());

    auto& view = root.AddComponent<DummyAds>();
    button.onClick.AddListener([view = engine::Ref<DummyAds>(view)] {
        if (auto* ads = view.Get()) ads->OnClickCloseButton();
    });
}

void BuildBannerBackground(SceneObject& root) {
    MakeCanvasRoot(root, BannerBackgroundCanvasOrder);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1;

    auto& bounds = Stretched("SafeAreaBounds", root.transform());
    bounds.AddComponent<SafeAreaBounds>();
    // Heights until the first Show lays the strips out at the banner's edge.
    AddCover("InnerCover", bounds.transform(), 50, 0);
    AddCover("OuterCover", bounds.transform(), OuterCoverHeight, 1);

    root.AddComponent<BannerBackground>();
}

}  // namespace

void RegisterAdTemplates() {
    engine::Templates::Register(std::string(DummyAdsTemplatePath), BuildDummyAds);
    engine::Templates::Register(std::string(BannerBackgroundTemplatePath), BuildBannerBackground);
}

}  // namespace VirovIvevez
