// The stock house-ad button: a small card on the left edge, half-way up, with a square clip in the middle,
// the promoted game's title under it and an "AD" badge. On a canvas of its own over the game's screens,
// laid out in units of the 1242x2208 reference.
#include <string>

#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "monetisation/crosspromotion/CrossPromotionAdPlayer.h"
#include "monetisation/crosspromotion/UIVideoPlayer.h"
#include "platform/video/VideoPlayer.h"
#include "toolkit/UiBuild.h"

namespace VirovIvevez {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
namespace UiBuild = TovariUtilities::UiBuild;

// Over the game's screens (their canvases sit below 50), under the dialogs.
constexpr int CrossPromotionCanvasOrder = 50;

const Color kCard{0.99f, 0.98f, 0.96f, 1};
const Color kShadow{0.05f, 0.06f, 0.10f, 0.18f};
const Color kTitle{0.20f, 0.24f, 0.32f, 1};
const Color kBadge{0.33f, 0.73f, 0.64f, 1};

constexpr Vector2 kButtonSize{300, 376};
constexpr Vector2 kVideoSize{264, 264};

}  // namespace

void RegisterCrossPromotionAdPlayerTemplate() {
    engine::Templates::Register(std::string(CrossPromotionAdPlayer::TemplatePath), [](SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        UiBuild::Stretch(root);
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(CrossPromotionCanvasOrder);
        root.AddComponent<engine::CanvasScaler>();
        root.AddComponent<engine::CanvasGroup>();

        auto& safeArea = engine::CreateUiObject("SafeArea", &root.transform());
        UiBuild::Stretch(safeArea);

        auto& shadow = UiBuild::Place("Shadow", safeArea.transform(), {0, 0.5f}, kButtonSize, {184, 188});
        UiBuild::AddImage(shadow, kShadow, UiBuild::Rounded(kButtonSize, 36));
        auto& buttonObject = UiBuild::Place("CrossPromotionAdButton", safeArea.transform(), {0, 0.5f},
                                            kButtonSize, {180, 200});
        UiBuild::AddImage(buttonObject, kCard, UiBuild::Rounded(kButtonSize, 36), true);
        buttonObject.AddComponent<engine::Button>();

        auto& middle = UiBuild::Centered("Middle", buttonObject.transform(), kVideoSize, {0, 40});
        auto& video = UiBuild::Centered("CrossPromotionAd", middle.transform(), kVideoSize, {0, 0});
        // The raw image shows until the first frame arrives; frames are drawn over it.
        UiBuild::AddImage(video, Color(0.90f, 0.92f, 0.95f, 1));
        video.AddComponent<platform::video::VideoPlayer>();
        video.AddComponent<UIVideoPlayer>();

        auto& bottom = UiBuild::Centered("Bottom", buttonObject.transform(), {280, 70}, {0, -140});
        UiBuild::AddText(UiBuild::Centered("TitleLabel", bottom.transform(), {280, 70}, {0, 0}), "", 36,
                         kTitle);

        auto& badge = UiBuild::Place("Badge", buttonObject.transform(), {1, 1}, {84, 50}, {-30, -10});
        UiBuild::AddImage(badge, kBadge, UiBuild::Pill({84, 50}));
        UiBuild::AddText(UiBuild::Centered("Text", badge.transform(), {84, 50}, {0, 0}), "AD", 30,
                         Color::white());

        root.AddComponent<CrossPromotionAdPlayer>();
    });
}

}  // namespace VirovIvevez
