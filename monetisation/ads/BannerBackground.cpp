/*
 * Colours and places two strips so that the area around a banner never shows the game. Show is the
 * way in: it switches the object on, settles the colour, works out the banner's height and passes
 * it to DoLayout. The strips are found by path on first use and then kept, so the template's
 * object names must match the paths here.
 */
#include "monetisation/ads/BannerBackground.h"

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/DisplayMetricsUtil.h"
#include "framework/SafeAreaBounds.h"
#include "framework/ScreenUtility.h"
#include "framework/UIExtensions.h"
#include "monetisation/ads/AdManager.h"

namespace VirovIvevez {

namespace {

// Null both when the path leads nowhere and when the object there has no image.
engine::Image* ImageAt(engine::SceneObject& root, std::string_view path) {
    auto* object = root.Find(path);
    return object ? object->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void BannerBackground::Start() { engine::KeepAcrossSceneLoads(gameObject()); }

void BannerBackground::Show(engine::Color colour) {
    gameObject().SetActive(true);
    // A transparent colour would leave the gap behind the banner showing the game.
    if (colour.a <= 0) colour = engine::Color::white();
    color = colour;
    if (!_innerCover) _innerCover = ImageAt(gameObject(), "SafeAreaBounds/InnerCover");
    if (!_outerCover) _outerCover = ImageAt(gameObject(), "SafeAreaBounds/OuterCover");
    if (auto* inner = _innerCover.Get()) inner->SetColor(color);
    if (auto* outer = _outerCover.Get()) outer->SetColor(color);
    DoLayout(CalcBannerHeight());
}

void BannerBackground::Hide() { gameObject().SetActive(false); }

// Apple's model names start with the family, so "iPad13,4" matches and "iPhone14,2" does not.
bool BannerBackground::IsIpad() {
    return engine::Application::deviceModel().find("iPad") != std::string::npos;
}

// Picks a height in points, then converts it to pixels. On Android the screen's height decides: if
// a dp is 3 pixels, the limits are 1200 and 2160, so a 1920-pixel screen takes 50 points, which is
// 150 pixels. iPads take 90; other devices go by orientation. MopubWaterfall without dummy ads
// keeps the 50.
float BannerBackground::CalcBannerHeight() {
    const auto& ads = AdManager::Instance();
    // The banner sizes the networks serve: 32, 50 or 90 points high by screen size.
    float points = 50;
    if (ads.ShouldUseDummyInterstitialAds() || ads.MediationType() != AdMediationType::MopubWaterfall) {
        const auto platform = engine::Application::platform();
        if (platform == engine::RuntimePlatform::IPhonePlayer && IsIpad()) {
            points = 90;
        } else if (platform == engine::RuntimePlatform::Android) {
            const float height = static_cast<float>(DisplayMetricsUtil::HeightPixel());
            if (height <= DisplayMetricsUtil::DpToPx(400))
                points = 32;
            else if (height <= DisplayMetricsUtil::DpToPx(720))
                points = 50;
            else
                points = 90;
        } else {
            points = ScreenUtility::IsPortrait() ? 50 : 32;
        }
    }
    return DisplayMetricsUtil::DpToPx(points);
}

void BannerBackground::DoLayout(float height) {
    if (!_safeArea) _safeArea = gameObject().GetComponentInChildren<SafeAreaBounds>(true);
    if (!_innerCover) _innerCover = ImageAt(gameObject(), "SafeAreaBounds/InnerCover");
    if (!_outerCover) _outerCover = ImageAt(gameObject(), "SafeAreaBounds/OuterCover");
    // The strips are anchored to this rectangle's edges, so it is fitted to the safe area before
    // they are placed.
    if (auto* bounds = _safeArea.Get()) bounds->ApplySafeArea();
    auto* inner = _innerCover.Get();
    if (!inner) {
        engine::Log::Warning("BannerBackground: no image at SafeAreaBounds/InnerCover; nothing to lay out");
        return;
    }
    auto& innerRect = engine::RectOf(*inner);
    auto* outer = _outerCover.Get();
    // The outer strip shares the inner one's edge but has the opposite pivot, so it grows
    // outwards: at the bottom, the inner covers 0 to height and the outer lies below 0. It is
    // switched on again because a centred layout turns it off.
    const auto placeOuter = [&](engine::Vector2 anchor, engine::Vector2 pivot) {
        if (!outer) return;
        outer->gameObject().SetActive(true);
        auto& outerRect = engine::RectOf(*outer);
        outerRect.SetAnchors({0, anchor.y}, {1, anchor.y});
        outerRect.SetPivot(pivot);
        outerRect.SetAnchoredPosition({0, 0});
    };

    switch (AdManager::Instance().BannerPosition()) {
        case AdPosition::TopLeft:
        case AdPosition::TopCenter:
        case AdPosition::TopRight:
            innerRect.SetAnchors({0, 1}, {1, 1});
            innerRect.SetPivot({0.5f, 1});
            innerRect.SetAnchoredPosition({0, 0});
            placeOuter({0, 1}, {0.5f, 0});
            break;
        case AdPosition::Centered:
            innerRect.SetAnchors({0, 0.5f}, {1, 0.5f});
            innerRect.SetPivot({0.5f, 0.5f});
            innerRect.SetAnchoredPosition({0, 0});
            // A centred banner touches no screen edge, so there is nothing to carry on past.
            if (outer) outer->gameObject().SetActive(false);
            break;
        case AdPosition::BottomLeft:
        case AdPosition::BottomCenter:
        case AdPosition::BottomRight:
            innerRect.SetAnchors({0, 0}, {1, 0});
            innerRect.SetPivot({0.5f, 0});
            innerRect.SetAnchoredPosition({0, 0});
            placeOuter({0, 0}, {0.5f, 1});
            break;
    }
    // Each case gives both vertical anchors the same value, so the height delta is the strip's
    // full height.
    UIExtensions::SetDeltaHeight(innerRect, height);
}

}  // namespace VirovIvevez
