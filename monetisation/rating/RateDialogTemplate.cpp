// The stock rating dialog: a dimmed screen, a card with the title, a line of help, five stars and the
// "later" control, in the look of the stock dialogs. Laid out in units of the 900x1600 reference the dialog
// sets for a portrait screen.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "monetisation/rating/RateDialog.h"
#include "monetisation/rating/RateManager.h"
#include "monetisation/rating/RateStar.h"
#include "toolkit/UiBuild.h"

namespace VirovIvevez {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
namespace UiBuild = TovariUtilities::UiBuild;

// Above the stock dialogs (60): the prompt may open over any of them.
constexpr int RateDialogCanvasOrder = 70;
// The shape sprites are sized for the 1242-wide layout; this dialog's units are larger.
constexpr float SpriteUnits = 1242.0f / 900.0f;

const Color kDim{0.10f, 0.12f, 0.18f, 0.55f};
const Color kCard{0.99f, 0.98f, 0.96f, 1};
const Color kShadow{0.05f, 0.06f, 0.10f, 0.12f};
const Color kTitle{0.20f, 0.24f, 0.32f, 1};
const Color kMessage{0.38f, 0.42f, 0.50f, 1};
const Color kLater{0.88f, 0.89f, 0.92f, 1};
const Color kStarOn{1.00f, 0.76f, 0.20f, 1};
const Color kStarOff{0.84f, 0.86f, 0.90f, 1};

constexpr Vector2 kCardSize{780, 620};
constexpr Vector2 kStarSize{118, 118};
constexpr Vector2 kLaterSize{400, 100};

std::string StarSprite() {
    return UiBuild::Shape("star", kStarSize * SpriteUnits, 0, R"(, "sides": 5, "innerRatio": 0.48)");
}

}  // namespace

void RegisterRateDialogTemplate() {
    engine::Templates::Register(std::string(RateManager::DefaultDialogTemplate), [](SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(RateDialogCanvasOrder);
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {900, 1600};

        auto& background = engine::CreateUiObject("Background", &root.transform());
        UiBuild::Stretch(background);
        // Takes the touches meant for the screen behind.
        UiBuild::AddImage(background, kDim, {}, true);
        background.AddComponent<engine::Button>();

        auto& shadow =
            UiBuild::Centered("Shadow", background.transform(), kCardSize + Vector2{10, 10}, {0, 30});
        UiBuild::AddImage(shadow, kShadow, UiBuild::Rounded(kCardSize * SpriteUnits, 40 * SpriteUnits));
        auto& card = UiBuild::Centered("Dialog", background.transform(), kCardSize, {0, 40});
        UiBuild::AddImage(card, kCard, UiBuild::Rounded(kCardSize * SpriteUnits, 40 * SpriteUnits), true);

        UiBuild::AddText(UiBuild::Centered("Title", card.transform(), {700, 90}, {0, 220}), "", 54, kTitle);
        UiBuild::AddText(UiBuild::Centered("Message", card.transform(), {700, 60}, {0, 145}),
                         "Tap a star to rate us", 32, kMessage);

        auto& stars = UiBuild::Centered("Stars", card.transform(), {720, 140}, {0, 10});
        for (int index = 0; index < 5; ++index) {
            auto& object = UiBuild::Centered("Star" + std::to_string(index + 1), stars.transform(), kStarSize,
                                             {-280.0f + 140.0f * static_cast<float>(index), 0});
            auto& image = UiBuild::AddImage(object, kStarOff, StarSprite(), true);
            auto& star = object.AddComponent<RateStar>();
            star.index = index;
            star.onSprite = star.offSprite = StarSprite();
            star.onColor = kStarOn;
            star.offColor = kStarOff;
            star.image = image;
        }

        auto& later = UiBuild::Centered("PostponeButton", card.transform(), kLaterSize, {0, -200});
        UiBuild::AddImage(later, kLater, UiBuild::Pill(kLaterSize * SpriteUnits), true);
        auto& button = later.AddComponent<engine::Button>();
        UiBuild::AddText(UiBuild::Centered("Text", later.transform(), kLaterSize, {0, 0}),
                         RateManager::Instance().postponeLabelText, 34, kMessage);

        // Last, so its Awake finds every part above.
        auto& dialog = root.AddComponent<RateDialog>();
        button.onClick.AddListener([dialog = engine::Ref<RateDialog>(dialog)] {
            if (auto* shown = dialog.Get()) shown->PostponeToRate();
        });
    });
}

}  // namespace VirovIvevez
