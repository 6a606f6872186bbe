// The consent dialog, built from UI widgets. It is laid out on its own reference canvas, 800 units across
// in portrait (see ConsentDialog), over everything else the game shows, ads included.
#include "monetisation/consent/ConsentTemplates.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "monetisation/consent/ConsentDialog.h"
#include "toolkit/UiBuild.h"

namespace VirovIvevez {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
namespace UiBuild = TovariUtilities::UiBuild;

// Over the dummy ads (100): the player answers before anything else is shown.
constexpr int ConsentCanvasOrder = 110;
// Shape sprites are described for the 1242-unit game canvas; this one is 800 across.
constexpr float SpriteScale = 1242.0f / 800.0f;

const Color kClear{0, 0, 0, 0};
const Color kShade{0, 0, 0, 0.6f};
const Color kCard{0.98f, 0.98f, 0.99f, 1};
const Color kTitle{0.10f, 0.12f, 0.18f, 1};
const Color kBody{0.25f, 0.28f, 0.35f, 1};
const Color kAccept{0.16f, 0.55f, 0.95f, 1};
const Color kLink{0.90f, 0.92f, 0.96f, 1};
const Color kIndicator{1, 1, 1, 0.95f};
const Color kIndicatorDisc{0, 0, 0, 0.45f};

constexpr const char* TitleText = "Before you play";
constexpr const char* BodyText =
    "We and our partners use identifiers of this device to show you ads, to measure how the game is "
    "played and to improve it. Tap \"Accept\" to agree. You can read how we use your data in our privacy "
    "policy.";
constexpr const char* PrivacyPolicyCaption = "Privacy Policy";
constexpr const char* AcceptCaption = "Accept";

std::string RoundedSprite(Vector2 size, float corner) {
    return UiBuild::Rounded({size.x * SpriteScale, size.y * SpriteScale}, corner * SpriteScale);
}

void AddButton(const std::string& name, engine::Transform& parent, Vector2 size, Vector2 position, Color fill,
               const char* caption, Color captionColor) {
    auto& object = UiBuild::Centered(name, parent, size, position);
    UiBuild::AddImage(object, fill, RoundedSprite(size, size.y / 2), true);
    object.AddComponent<engine::Button>();
    auto& label = engine::CreateUiObject("Text", &object.transform());
    UiBuild::Stretch(label);
    UiBuild::AddText(label, caption, 34, captionColor);
}

void BuildConsentDialog(SceneObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().SetSortingOrder(ConsentCanvasOrder);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.matchWidthOrHeight = 0;

    // A clear raycast target over the whole screen: while it shows, no touch reaches the game. It is clear
    // so that a short busy spell at start-up only spins the indicator over the game; the question itself
    // dims the game with its own shade.
    auto& background = engine::CreateUiObject("Background", &root.transform());
    UiBuild::Stretch(background);
    UiBuild::AddImage(background, kClear, {}, true);
    background.AddComponent<engine::CanvasGroup>().alpha = 0;
    background.SetActive(false);

    auto& dialog = engine::CreateUiObject("Dialog", &root.transform());
    UiBuild::Stretch(dialog);
    dialog.AddComponent<engine::CanvasGroup>();
    UiBuild::AddImage(dialog, kShade, {}, true);
    auto& card = UiBuild::Centered("Card", dialog.transform(), {720, 820}, {0, 0});
    UiBuild::AddImage(card, kCard, RoundedSprite({720, 820}, 36), true);
    auto& content = card.transform();
    UiBuild::AddText(UiBuild::Centered("Title", content, {640, 90}, {0, 320}), TitleText, 44, kTitle);
    auto& body = UiBuild::AddText(UiBuild::Centered("Body", content, {640, 360}, {0, 80}), BodyText, 30,
                                  kBody, engine::TextAnchor::UpperLeft);
    body.lineSpacing = 1.15f;
    // The buttons hang from the panel, where the dialog looks for them, and sit on the card.
    AddButton("PrivacyPolicy Button", dialog.transform(), {420, 90}, {0, -200}, kLink, PrivacyPolicyCaption,
              kAccept);
    AddButton("Accept Button", dialog.transform(), {560, 110}, {0, -320}, kAccept, AcceptCaption,
              Color::white());

    // A dark disc with a white hand that the dialog turns: it reads as busy over any part of the game.
    auto& indicator = UiBuild::Centered("Indicator", root.transform(), {110, 110}, {0, 0});
    UiBuild::AddImage(indicator, kIndicatorDisc, UiBuild::Circle({110 * SpriteScale, 110 * SpriteScale}));
    auto& hand = UiBuild::Centered("Hand", indicator.transform(), {40, 12}, {18, 0});
    UiBuild::AddImage(hand, kIndicator, RoundedSprite({40, 12}, 6));

    root.AddComponent<ConsentDialog>();
}

}  // namespace

void RegisterConsentTemplates() {
    engine::Templates::Register(std::string(ConsentDialogTemplatePath), BuildConsentDialog);
}

}  // namespace VirovIvevez
