/*
 * Builds the full-screen ad and the banner strip out of engine UI objects, each on a canvas of its
 * own that outlives scene loads. Presses on the ad go to AdNetwork::Click and AdNetwork::Close;
 * the view does not remove itself, it stays until Dismiss runs. The full-screen view keeps no
 * running counter: Build stores the start time, and Refresh, run by Build and then by Update,
 * derives the countdown text and the close button from the time elapsed. The strip works by
 * polling instead, asking its callback for a colour on each Update.
 */
#include "platform/ads/AdView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform::ads {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// Canvas units of the 1242x2208 reference, as the game's own screens use.
constexpr Vector2 kCloseButtonSize{150, 150};
constexpr float kCloseButtonInset = 50;
constexpr Vector2 kBannerSize{960, 150};  // a 320x50 banner on a 414-point-wide phone
const Color kBody{0.08f, 0.09f, 0.13f, 1};
const Color kCreative{0.22f, 0.45f, 0.85f, 1};
const Color kLabel{1, 1, 1, 0.85f};
const Color kCloseFill{1, 1, 1, 0.92f};
const Color kCloseGlyph{0.08f, 0.09f, 0.13f, 1};

// The same margin as the delivery clock: 5 s is exactly 300 frames at 60 per second.
constexpr double kElapsedMarginSeconds = 1e-4;

SceneObject& Place(const std::string& name, engine::Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                   Vector2 pivot, Vector2 size, Vector2 position) {
    return engine::CreateUiObject(name, parent, anchorMin, anchorMax, pivot, size, position);
}

// Anchors at opposite corners make the size an offset from the parent's, so {0, 0} fills the
// parent exactly.
SceneObject& Stretched(const std::string& name, engine::Transform& parent) {
    return Place(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

engine::Image& AddImage(SceneObject& object, Color color, bool raycast) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

engine::Text& AddText(SceneObject& object, const std::string& content, int fontSize, Color color) {
    return engine::AddLabelText(object, content, fontSize, color);
}

// A root with its own canvas, above the game, that a scene load leaves alone.
SceneObject& CanvasRoot(const std::string& name, int order) {
    auto& root = engine::CreateUiObject(name);
    root.AddComponent<engine::Canvas>().SetSortingOrder(order);
    root.AddComponent<engine::CanvasScaler>();
    engine::KeepAcrossSceneLoads(root);
    // The canvas registers with the host's UI event system, which must exist to lay it out and press it.
    engine::EventSystem::Of(engine::Host::Current());
    return root;
}

// The result serves as both anchors and the pivot, so the banner touches its edge from inside:
// TopRight {1, 1} pins the strip's top right corner to the screen's.
engine::Vector2 AnchorOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft: return {0, 1};
        case BannerPosition::TopCenter: return {0.5f, 1};
        case BannerPosition::TopRight: return {1, 1};
        case BannerPosition::Centered: return {0.5f, 0.5f};
        case BannerPosition::CenterLeft: return {0, 0.5f};
        case BannerPosition::CenterRight: return {1, 0.5f};
        case BannerPosition::BottomLeft: return {0, 0};
        case BannerPosition::BottomCenter: return {0.5f, 0};
        case BannerPosition::BottomRight: return {1, 0};
    }
    // Reached only by a number outside the enum, such as a cast integer; it lands at the bottom
    // centre.
    return {0.5f, 0};
}

// How far the safe area (a notch, rounded corners) reaches in from the screen's top and right edges, in
// canvas units: the close button and the label stay clear of it.
Vector2 TopRightInset(const engine::CanvasScaler& scaler) {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const float scale = scaler.ScaleFor(width, height);
    const auto safe = engine::Screen::safeArea();
    // Guards the divisions below; with no usable scale or safe area the layout falls back to the
    // plain insets. The scale turns pixels into canvas units: 88 pixels cut off at the top with a
    // scale of 2 give an inset of 44.
    if (scale <= 0 || safe.width <= 0 || safe.height <= 0) return {0, 0};
    return {std::max(0.0f, width - (safe.x + safe.width)) / scale,
            std::max(0.0f, height - (safe.y + safe.height)) / scale};
}

}  // namespace

AdView& AdView::Build(const AdViewSpec& spec) {
    auto& root = CanvasRoot("AdNetworkView", AdViewCanvasOrder);
    auto& rootTransform = root.transform();
    const Vector2 inset = TopRightInset(*root.GetComponent<engine::CanvasScaler>());

    // Opaque and a raycast target: the game behind the ad takes no touches while it shows.
    auto& body = Stretched("Body", rootTransform);
    AddImage(body, kBody, true);
    auto& bodyButton = body.AddComponent<engine::Button>();
    bodyButton.transition = engine::Selectable::Transition::None;
    bodyButton.onClick.AddListener([] { AdNetwork::Click(); });

    auto& creative =
        Place("Creative", rootTransform, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1000}, {0, 80});
    // Not a raycast target, so the picture does not take taps away from the body's button behind
    // it.
    AddImage(creative, kCreative, false);
    AddText(Place("Headline", creative.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, -80}, {0, 0}),
            spec.rewarded ? "Watch to the end\nfor your reward" : "Your game\ncontinues soon", 72,
            Color::white());

    const std::string label =
        fmt::format("Ad · {}\n{}", spec.networkName, spec.rewarded ? "Rewarded video" : "Interstitial");
    // At the 1242 reference width the label is 842 wide and shifted left by 100, so it spans 100
    // to 942. With no side inset the close button starts at 1042, which leaves them 100 apart.
    AddText(Place("Label", rootTransform, {0, 1}, {1, 1}, {0.5f, 1}, {-400, 120},
                  {-100, -kCloseButtonInset - inset.y}),
            label, 44, kLabel);
    auto& countdownText = AddText(
        Place("Countdown", rootTransform, {0, 0}, {1, 0}, {0.5f, 0}, {-100, 160}, {0, 200}), "", 64, kLabel);

    auto& close = Place("CloseButton", rootTransform, {1, 1}, {1, 1}, {1, 1}, kCloseButtonSize,
                        {-kCloseButtonInset - inset.x, -kCloseButtonInset - inset.y});
    AddImage(close, kCloseFill, true);
    close.AddComponent<engine::Button>().onClick.AddListener([] { AdNetwork::Close(); });
    AddText(Stretched("Glyph", close.transform()), "✕", 80, kCloseGlyph);
    // Starts hidden; the Refresh at the end of Build turns it on at once for a rewarded ad, and
    // for an interstitial only once its length has elapsed.
    close.SetActive(false);

    auto& view = root.AddComponent<AdView>();
    view.spec = spec;
    view.startSeconds = engine::Time::unscaledTime();
    view.countdown = countdownText;
    view.closeButton = close;
    // Needs the spec, the start time and both references set above. Without this call the
    // countdown would stay blank, and a rewarded ad's close button hidden, until the first Update.
    view.Refresh();
    return view;
}

void AdView::Update() { Refresh(); }

// Unscaled time keeps running when the game sets its time scale to zero, so a paused game cannot
// freeze the ad.
double AdView::ElapsedSeconds() const {
    return static_cast<double>(engine::Time::unscaledTime()) - startSeconds;
}

bool AdView::LengthElapsed() const { return ElapsedSeconds() + kElapsedMarginSeconds >= spec.lengthSeconds; }

void AdView::Refresh() {
    const bool ended = LengthElapsed();
    // The margin also keeps the digits steady. One second into a 5 s ad, a clock reading 0.99999
    // leaves 4.00001, which would round up to 5; less the margin it is 3.99991 and gives 4. Before
    // the end the difference is above zero, so the count goes 5, 4, 3, 2, 1 and does not show 0.
    const int secondsLeft =
        ended ? 0
              : static_cast<int>(std::ceil(spec.lengthSeconds - ElapsedSeconds() - kElapsedMarginSeconds));
    // Stays empty for an interstitial that has ended, which clears the countdown as the close
    // button appears.
    std::string text;
    if (spec.rewarded) {
        text = ended ? "Reward earned" : fmt::format("Reward in {}", secondsLeft);
    } else if (!ended) {
        text = fmt::format("Close in {}", secondsLeft);
    }
    // Both references are checked because the objects can be gone, and text and active state are
    // written only when they change, as this runs every frame.
    if (auto* label = countdown.Get(); label && label->text() != text) label->SetText(text);
    if (auto* button = closeButton.Get()) {
        const bool shown = spec.rewarded || ended;
        if (button->activeSelf() != shown) button->SetActive(shown);
    }
}

bool AdView::CloseButtonShown() const {
    auto* button = closeButton.Get();
    return button && button->activeInHierarchy();
}

std::optional<engine::Vector2> AdView::CloseButtonCentre() const {
    if (!CloseButtonShown()) return std::nullopt;
    // A button shown in this frame's Update has not been placed yet.
    engine::EventSystem::Of(engine::Host::Current()).RefreshCanvases();
    // CloseButtonShown has just found the button alive, so the reference can be dereferenced here.
    return engine::RectOf(*closeButton.Get()).worldRect().center();
}

// The component sits on the canvas root, so destroying its object takes the whole view along. The
// reference Build returned must not be used after that.
void AdView::Dismiss() { engine::Destroy(gameObject()); }

// The component goes on the root, not on the strip, because Update switches the strip off; on the
// strip it would become inactive together with it. The caller gets the root and has to destroy it
// to remove the banner.
engine::Ref<SceneObject> BannerStrip::Build(BannerPosition position, Color background,
                                            const std::string& networkName,
                                            std::function<std::optional<Color>()> look) {
    auto& root = CanvasRoot("AdNetworkBanner", BannerCanvasOrder);
    const auto anchor = AnchorOf(position);
    auto& strip = Place("Banner", root.transform(), anchor, anchor, anchor, kBannerSize, {0, 0});
    auto& image = AddImage(strip, background, false);
    // Readable on whatever colour the game picks.
    const float luminance = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
    AddText(Stretched("Label", strip.transform()), fmt::format("Ad · {}", networkName), 40,
            luminance > 0.5f ? kCloseGlyph : kLabel);
    auto& view = root.AddComponent<BannerStrip>();
    view.look = std::move(look);
    view.strip = strip;
    view.image = image;
    // Applies the callback's answer right away, so a banner that should be hidden is not left
    // active until the next frame.
    view.Update();
    return root;
}

void BannerStrip::Update() {
    auto* object = strip.Get();
    if (!object) return;
    // Asked once per Update, so visibility and fill come from the same answer. A missing callback
    // counts as no colour and hides the strip.
    const auto colour = look ? look() : std::nullopt;
    if (object->activeSelf() != colour.has_value()) object->SetActive(colour.has_value());
    if (auto* fill = image.Get(); fill && colour && !(fill->color() == *colour)) fill->SetColor(*colour);
}

}  // namespace platform::ads
