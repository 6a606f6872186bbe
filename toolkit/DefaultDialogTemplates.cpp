// The stock dialogs, built from UI widgets: a dimmed screen, a rounded card with a soft shadow, DejaVu
// texts and pill buttons. Sizes are canvas units of the 1242x2208 reference; the sprites under
// resources/Sprites/Dialogs/ have the card's and the button's pixel size at the 414x736 window, so
// their corners stay round there.
#include <string>

#include "engine/core/Host.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/CanvasTextBasic.h"
#include "toolkit/DialogDisplayer.h"
#include "toolkit/MyAssetStore.h"
#include "toolkit/UiBuild.h"

namespace TovariUtilities {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

// The 1242-wide reference shrinks by three in the 414-wide window, so the card is about 333x220
// pixels and the button 140x50. A new size here needs a sprite of matching pixel size to keep the
// corners round.
constexpr Vector2 kCardSize{1000, 660};
constexpr Vector2 kButtonSize{420, 150};
const Color kDim{0.10f, 0.12f, 0.18f, 0.45f};
const Color kCard{0.99f, 0.98f, 0.96f, 1};
const Color kShadow{0.05f, 0.06f, 0.10f, 0.10f};
const Color kTitle{0.20f, 0.24f, 0.32f, 1};
const Color kMessage{0.38f, 0.42f, 0.50f, 1};
const Color kOk{0.33f, 0.73f, 0.64f, 1};
const Color kCancel{0.88f, 0.89f, 0.92f, 1};
constexpr const char* kCardSprite = "Dialogs/Window";
constexpr const char* kButtonSprite = "Dialogs/Button";

using UiBuild::Centered;
using UiBuild::Stretch;

// Raycasting is off unless asked for, so the shadow takes no touches; the dim, the card and the
// button fills ask for it.
CanvasImage& AddImage(SceneObject& object, Color color, const char* sprite = nullptr, bool raycast = false) {
    return UiBuild::AddCanvasImage(object, color, sprite ? sprite : "", raycast);
}

AbstractCanvasText& AddText(const std::string& name, engine::Transform& parent, Vector2 size,
                            Vector2 position, const std::string& content, int fontSize, Color color) {
    return UiBuild::AddCanvasText(name, parent, size, position, content, fontSize, color);
}

// Fill image, engine::Button and CanvasButton share one object because CanvasButton looks up its
// button and image there. The caption is a child with the button's full size.
CanvasButton& AddButton(const std::string& name, engine::Transform& parent, Vector2 position, Color fill,
                        const std::string& caption, Color captionColor, AbstractCanvasText** captionText) {
    auto& object = Centered(name, parent, kButtonSize, position);
    AddImage(object, fill, kButtonSprite, true);
    object.AddComponent<engine::Button>();
    auto& text = AddText("Text", object.transform(), kButtonSize, {0, 0}, caption, 60, captionColor);
    // A caller that needs no reference to the caption passes nullptr.
    if (captionText) *captionText = &text;
    return object.AddComponent<CanvasButton>();
}

// The parts every dialog has; the container is where the content goes. The dialog component is added
// last by the caller, once its fields can be set (it wakes when the whole copy is built).
struct Frame {
    // Plain pointers, set from live components and used within one builder call; AddDialog hands
    // them to the dialog's own fields.
    CanvasImage* panel;
    CanvasImage* card;
    engine::CanvasGroup* container;
};

// The panel and the container are siblings under the root, so scaling or fading the container
// affects the card, shadow and content but leaves the dim alone.
Frame BuildFrame(SceneObject& root) {
    Stretch(root);
    auto& panelObject = engine::CreateUiObject("Panel", &root.transform());
    Stretch(panelObject);
    // A raycast target: touches behind the dialog are taken by its background.
    auto& panel = AddImage(panelObject, kDim, nullptr, true);
    auto& containerObject = Centered("Container", root.transform(), kCardSize, {0, 40});
    auto& container = containerObject.AddComponent<engine::CanvasGroup>();
    // Twelve units larger and twelve lower than the card, the shadow shows 6 units at each side
    // and 18 below (-336 - 12 = -348 against -330), and its top edge stays 6 units under the
    // card's.
    auto& shadow = Centered("Shadow", containerObject.transform(), kCardSize + Vector2{12, 12}, {0, -12});
    AddImage(shadow, kShadow, kCardSprite);
    auto& cardObject = Centered("Window", containerObject.transform(), kCardSize, {0, 0});
    auto& card = AddImage(cardObject, kCard, kCardSprite, true);
    return {&panel, &card, &container};
}

template <typename T>
T& AddDialog(SceneObject& root, const Frame& frame) {
    // T must have the panel, image and container fields; the caller sets the fields particular to
    // its dialog on the returned reference.
    auto& dialog = root.AddComponent<T>();
    dialog.panel = *frame.panel;
    dialog.image = *frame.card;
    dialog.container = *frame.container;
    return dialog;
}

}  // namespace

void DialogDisplayer::RegisterTemplates() {
    // Joined to each dialog name without a separator, whereas the displayer's key at the end adds
    // its slash explicitly.
    const std::string folder(AssetFolder::Dialogs);
    // The builder captures nothing, so it does not depend on this function's locals when it runs
    // later.
    engine::Templates::Register(folder + std::string(DefaultMessageDialog), [](SceneObject& root) {
        const Frame frame = BuildFrame(root);
        auto& content = frame.container->transform();
        // Positions count from the card's centre, upwards: the title covers 120 to 260 and the
        // message -240 to 120, so they meet without overlapping, inside the card's ±330.
        auto& title = AddText("Title", content, {880, 140}, {0, 190}, "", 72, kTitle);
        auto& message = AddText("Message", content, {860, 360}, {0, -60}, "", 54, kMessage);
        auto& dialog = AddDialog<MessageDialog>(root, frame);
        dialog.title = title;
        dialog.message = message;
    });
    engine::Templates::Register(folder + std::string(DefaultOkDialog), [](SceneObject& root) {
        const Frame frame = BuildFrame(root);
        auto& content = frame.container->transform();
        // The wording is fixed, so neither text is handed to the dialog.
        AddText("Title", content, {880, 140}, {0, 200}, "Notice", 72, kTitle);
        AddText("Message", content, {860, 200}, {0, 40}, "Tap OK to continue.", 54, kMessage);
        // 150 high around -200, the button spans -275 to -125 and leaves 55 units to the card's
        // lower edge.
        auto& ok = AddButton("OKButton", content, {0, -200}, kOk, "OK", Color::white(), nullptr);
        auto& dialog = AddDialog<OKDialog>(root, frame);
        dialog.okButton = ok;
    });
    engine::Templates::Register(folder + std::string(DefaultOkCancelDialog), [](SceneObject& root) {
        const Frame frame = BuildFrame(root);
        auto& content = frame.container->transform();
        auto& message = AddText("Message", content, {860, 320}, {0, 110}, "", 58, kTitle);
        // Filled in by the two AddButton calls and dereferenced below, so both calls must pass an
        // address.
        AbstractCanvasText* okCaption = nullptr;
        AbstractCanvasText* cancelCaption = nullptr;
        // At ±225 and 420 wide, the buttons cover -435 to -15 and 15 to 435: a gap of 30 between
        // them and 65 to each card edge.
        auto& cancel =
            AddButton("CancelButton", content, {-225, -200}, kCancel, "Cancel", kMessage, &cancelCaption);
        auto& ok = AddButton("OKButton", content, {225, -200}, kOk, "OK", Color::white(), &okCaption);
        auto& dialog = AddDialog<OkCancelDialog>(root, frame);
        dialog.okButton = ok;
        dialog.cancelButton = cancel;
        dialog.message = message;
        dialog.okButtonMessage = *okCaption;
        dialog.cancelButtonMessage = *cancelCaption;
    });
    engine::Templates::Register(std::string(singletonTemplateFolder) + "/" + std::string(singletonName),
                                [](SceneObject& root) {
                                    // A canvas of its own, above the game's screens and pop-up texts, below
                                    // the scene fade.
                                    root.AddComponent<engine::RectTransform>();
                                    auto& canvas = root.AddComponent<engine::Canvas>();
                                    canvas.SetSortingOrder(60);
                                    root.AddComponent<engine::CanvasScaler>();
                                    root.AddComponent<DialogDisplayer>();
                                });
}

}  // namespace TovariUtilities
