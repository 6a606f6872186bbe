// Sizes and positions are canvas units of the 1242x2208 reference (a third of that in window pixels at
// 414x736); the card's rows are placed from its top edge.
#include "game/scene/DebugMenuBuilder.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/flow/DebugMenu.h"
#include "game/flow/MySlider.h"
#include "monetisation/store/PurchaseButton.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/CanvasImage.h"
#include "toolkit/Panel.h"
#include "toolkit/UiBuild.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

namespace {

// Over the screens (20) and their pop-ups, under the dialogs (60) that confirm the menu's buttons.
constexpr int DebugCanvasOrder = 50;
// On the 1242x2208 reference this leaves 51 units free at each side and 124 above and below. Rows
// are placed by x from the card's centre, so content has to stay within -570 to 570, and the last
// row, the purchase status, ends at 1895 + 30 = 1925 of the 1960.
constexpr Vector2 CardSize{1140, 1960};

const Color kInk{0.16f, 0.19f, 0.28f, 1};
const Color kSoftInk{0.40f, 0.44f, 0.54f, 1};
const Color kCard{0.99f, 0.98f, 0.96f, 1};
const Color kField{1, 1, 1, 1};
const Color kFieldEdge{0.78f, 0.80f, 0.86f, 1};
const Color kTrack{0.86f, 0.88f, 0.92f, 1};
const Color kMint{0.33f, 0.73f, 0.64f, 1};
const Color kPink{1.0f, 0.52f, 0.64f, 1};
const Color kLavender{0.62f, 0.56f, 0.92f, 1};
const Color kAmber{0.96f, 0.65f, 0.26f, 1};
const Color kDim{0.10f, 0.12f, 0.18f, 0.55f};
// The same ink as kInk at 0.55 alpha, so the game stays visible through the button that opens the
// menu.
const Color kOpen{0.16f, 0.19f, 0.28f, 0.55f};

using TovariUtilities::UiBuild::AddImage;
using TovariUtilities::UiBuild::Pill;
using TovariUtilities::UiBuild::Place;
using TovariUtilities::UiBuild::Rounded;
using TovariUtilities::UiBuild::Shape;
using TovariUtilities::UiBuild::Stretch;

// A white rounded box with a grey edge: the look of the input fields and check boxes.
std::string Boxed(Vector2 size, float cornerUnits) {
    // The extra attributes are a JSON fragment that starts with a comma because it continues a
    // list. Keep that comma and the quoting when changing them, since the compiler can't check the
    // text.
    return Shape("roundedRectangle", size, cornerUnits,
                 R"(, "fill": "#FFFFFF", "outline": "#C7CCDB", "outlineWidth": 2)");
}

// Placed on the card: x from its centre, y down from its top edge.
SceneObject& OnCard(const std::string& name, engine::Transform& card, Vector2 size, float x, float fromTop) {
    // The anchor is the middle of the card's top edge and y grows upwards there, so the distance
    // is negated: fromTop 230 becomes y -230.
    return Place(name, card, {0.5f, 1}, size, {x, -fromTop});
}

engine::Text& AddLabel(SceneObject& object, const std::string& content, int fontSize, Color color,
                       engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft) {
    return TovariUtilities::UiBuild::AddText(object, content, fontSize, color, anchor);
}

TovariUtilities::CanvasButton& AddButton(const std::string& name, engine::Transform& parent, Vector2 size,
                                         Vector2 anchor, Vector2 position, Color fill,
                                         const std::string& caption, int fontSize) {
    // The position goes to Place as it is, unlike in OnCard: a button on the card passes a
    // negative y to go down from the top edge.
    auto& object = Place(name, parent, anchor, size, position);
    // The last argument makes the image a raycast target, which is what lets the button receive
    // presses over its whole pill.
    AddImage(object, fill, Pill(size), true);
    object.AddComponent<engine::Button>();
    auto& text = engine::CreateUiObject("Text", &object.transform());
    Stretch(text);
    AddLabel(text, caption, fontSize, Color::white(), engine::TextAnchor::MiddleCenter);
    return object.AddComponent<TovariUtilities::CanvasButton>();
}

// A white box that takes typed text, its label inside.
engine::InputField& AddInput(const std::string& name, engine::Transform& card, Vector2 size, float x,
                             float fromTop, engine::InputField::ContentType type) {
    auto& object = OnCard(name, card, size, x, fromTop);
    AddImage(object, kField, Boxed(size, 20), true);
    auto& field = object.AddComponent<engine::InputField>();
    field.contentType = type;
    // Eight characters count the sign and the decimal point, so -12.5 takes five of them. The
    // limit is shared by the slider boxes and the level box.
    field.characterLimit = 8;
    auto& label = engine::CreateUiObject("Text", &object.transform());
    Stretch(label);
    // The field shows its text through this label, which starts empty: the builder puts no number
    // in the box.
    field.textComponent = &AddLabel(label, "", 50, kInk, engine::TextAnchor::MiddleCenter);
    return field;
}

SceneObject& AddRowLabel(engine::Transform& card, const std::string& text, float fromTop, float width = 360) {
    // Position is that of the label's centre, so half the width is added to keep the left edge at
    // -520 whatever the width: 430 gives a centre of -305, 760 gives -140. The text also serves as
    // the object's name.
    auto& object = OnCard(text, card, {width, 100}, -520 + width / 2, fromTop);
    AddLabel(object, text, 50, kInk);
    return object;
}

// Label, track and number box in one row.
MySlider& AddSlider(const std::string& name, engine::Transform& card, float fromTop, float min, float max,
                    float start) {
    AddRowLabel(card, name, fromTop, 430);
    constexpr Vector2 trackSize{410, 26};
    // The press area is 40 units wider than the track, 20 at each end, so a press just past the
    // minimum or maximum still lands on it. Centred on 130, the track runs from -75 to 335.
    auto& area = OnCard(name + "Slider", card, {trackSize.x + 40, 90}, 130, fromTop);
    auto& track = Place("Track", area.transform(), {0.5f, 0.5f}, trackSize, {0, 0});
    AddImage(track, kTrack, Pill(trackSize), false);
    auto& fill = engine::CreateUiObject("Fill", &track.transform());
    auto& fillRect = engine::RectOf(fill);
    // Both anchors sit on the track's left edge and span its height, and the size delta is zero,
    // so the fill starts with no width and its size comes from the anchors alone. A size delta
    // left over would show as a strip of fill at the minimum.
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.SetSizeDelta({0, 0});
    AddImage(fill, kMint, Pill(trackSize), false);
    constexpr Vector2 knob{64, 64};
    auto& handle = Place("Handle", track.transform(), {0, 0.5f}, knob, {0, 0});
    // The outline #54BBA3 is kMint written as hex (0x54 / 255 is 0.33), so the knob's edge matches
    // the fill. Changing kMint doesn't change it here.
    AddImage(handle, Color::white(),
             Shape("circle", knob, 0, R"(, "fill": "#FFFFFF", "outline": "#54BBA3", "outlineWidth": 2)"),
             false);
    // The whole row height takes presses, not only the thin track.
    AddImage(area, Color::clear(), {}, true);
    auto& bar = area.AddComponent<engine::Slider>();
    bar.fillRect = &fillRect;
    bar.handleRect = &engine::RectOf(handle);

    // The box is 180 wide around 440, from 350 to 530, which puts it to the right of the track's
    // end at 335.
    auto& input = AddInput(name + "Input", card, {180, 90}, 440, fromTop,
                           engine::InputField::ContentType::DecimalNumber);
    // Sits on the same object as the bar and ties it to the number box. The range and the starting
    // value are given to this component, and none are set on the bar itself. The start is passed
    // on unchecked, so a caller has to keep it between min and max.
    auto& slider = area.AddComponent<MySlider>();
    slider.slider = &bar;
    slider.inputField = &input;
    slider.minValue = min;
    slider.maxValue = max;
    slider.defaultValue = start;
    return slider;
}

// The store's button for the test product: its title over its price, both filled in by the store.
VirovIvevez::PurchaseButton& AddTestProductButton(engine::Transform& card, Vector2 size, Vector2 position) {
    auto& object = Place("TestProductButton", card, {0.5f, 1}, size, position);
    AddImage(object, kAmber, Pill(size), true);
    object.AddComponent<engine::Button>();
    auto& buy = object.AddComponent<VirovIvevez::PurchaseButton>();
    buy.storeProductId = DebugMenu::TestProductId;
    // In the 150-high button the title's box spans 54 to -10 around the centre and the price's box
    // -9 to -59, so the two lines stack without covering each other. Both are 20 units narrower
    // than the pill at each side.
    auto& title = Place("Title", object.transform(), {0.5f, 0.5f}, {size.x - 40, 64}, {0, 22});
    buy.titleLabel = AddLabel(title, "Test product", 44, Color::white(), engine::TextAnchor::MiddleCenter);
    auto& price = Place("Price", object.transform(), {0.5f, 0.5f}, {size.x - 40, 50}, {0, -34});
    buy.priceLabel = AddLabel(price, "", 36, Color::white(), engine::TextAnchor::MiddleCenter);
    return buy;
}

// Label and check box in one row.
engine::Toggle& AddSwitch(const std::string& name, engine::Transform& card, float fromTop, bool on) {
    // At 760 wide the label ends at -520 + 760 = 240, clear of the check box, which starts at 440
    // - 44 = 396.
    AddRowLabel(card, name, fromTop, 760);
    constexpr Vector2 box{88, 88};
    auto& object = OnCard(name + "Toggle", card, box, 440, fromTop);
    AddImage(object, kField, Boxed(box, 18), true);
    auto& mark = Place("Checkmark", object.transform(), {0.5f, 0.5f}, {60, 60}, {0, 0});
    auto& markImage = AddImage(mark, kMint, Rounded({60, 60}, 12), false);
    auto& toggle = object.AddComponent<engine::Toggle>();
    // The toggle shows its state through the check mark, so the mark is handed over before the
    // starting state is set.
    toggle.graphic = &markImage;
    // Sets the state without raising the change event, so building a switch doesn't act as if
    // someone had pressed it.
    toggle.SetIsOnWithoutNotify(on);
    return toggle;
}

}  // namespace

DebugMenu& BuildDebugMenu(const DebugMenuTuning& tuning) {
    auto& host = engine::Host::Current();
    // Paired with EndConstruction on both ways out of this function. Another early return has to
    // call it too, or the host is left in construction.
    host.BeginConstruction();

    auto& canvasObject = engine::CreateUiObject("DebugCanvas");
    canvasObject.AddComponent<engine::Canvas>().SetSortingOrder(DebugCanvasOrder);
    // Left at its default settings, so the sizes in this file depend on those defaults matching
    // the 1242x2208 reference.
    canvasObject.AddComponent<engine::CanvasScaler>();
    auto& root = canvasObject.transform();

    // Centred 130 from the left and 86 below the top, a 210x84 button keeps 25 units from the side
    // and 44 from the top.
    auto& open = AddButton("DebugButton", root, {210, 84}, {0, 1}, {130, -86}, kOpen, "DEBUG", 40);
    // Any other build hides the button and wires nothing: the panel's hundred-odd objects would only
    // take memory and start-up time.
    if (!engine::Application::isDevelopmentBuild()) {
        // The builder sets just openButton on this path. The panel, sliders, switches and other
        // buttons stay unset, so code using the returned menu can't count on them outside
        // development builds.
        auto& menu = canvasObject.AddComponent<DebugMenu>();
        menu.openButton = open;
        host.EndConstruction();
        return menu;
    }

    auto& panelObject = engine::CreateUiObject("DebugPanel", &root);
    Stretch(panelObject);
    // Created before the container, so the card is drawn over the dimming and not under it.
    auto& background = engine::CreateUiObject("Image", &panelObject.transform());
    Stretch(background);
    // A raycast target: a tap beside the card must not draw a line in the game under it.
    AddImage(background, kDim, {}, true);
    auto& backgroundPart = background.AddComponent<TovariUtilities::CanvasImage>();
    auto& container = engine::CreateUiObject("Container", &panelObject.transform());
    Stretch(container);
    auto& group = container.AddComponent<engine::CanvasGroup>();
    auto& panel = panelObject.AddComponent<TovariUtilities::Panel>();
    // The dimming and the card's container are handed over as two parts: the image covers the
    // screen, while the canvas group holds everything on the card.
    panel.image = backgroundPart;
    panel.container = group;
    panel.showAnimationTime = 0.2f;
    panel.hideAnimationTime = 0.15f;

    auto& cardObject = Place("Card", container.transform(), {0.5f, 0.5f}, CardSize, {0, 0});
    AddImage(cardObject, kCard, Rounded(CardSize, 48), true);
    auto& card = cardObject.transform();
    AddLabel(OnCard("Title", card, {900, 120}, 0, 95), "Debug", 78, kInk, engine::TextAnchor::MiddleCenter);

    // Added to the canvas object and not to the panel, so the menu component stays outside what it
    // opens and closes.
    auto& menu = canvasObject.AddComponent<DebugMenu>();
    menu.panel = panel;
    menu.openButton = open;
    // Slider rows are 130 apart, and the last one ends at about 670, above the rule at 705. The
    // tuning values must lie inside the ranges given here and equal the game's current ones, or
    // the menu opens showing numbers the game isn't using.
    menu.jumpPower = AddSlider("Jump power", card, 230, 0, 30, tuning.jumpPower);
    menu.airDrag = AddSlider("Air drag", card, 360, 0, 5, tuning.airDrag);
    menu.lineLength = AddSlider("Line length", card, 490, 5, 40, tuning.lineLength);
    menu.cameraDistance = AddSlider("Camera distance", card, 620, -20, 30, tuning.cameraDistance);

    auto& rule = OnCard("Rule", card, {1040, 4}, 0, 705);
    AddImage(rule, kTrack, {}, false);
    // Rows are 110 apart for boxes 88 high, leaving 22 between them. The starting states are fixed
    // here and not part of DebugMenuTuning, so a changed default in the game has to be repeated on
    // these lines.
    menu.lineType = AddSwitch("Free line (off: straight)", card, 790, true);
    menu.perfectArea = AddSwitch("Perfect area (combo, score)", card, 900, false);
    menu.slow = AddSwitch("Slow motion while drawing", card, 1010, true);
    menu.isThreeStageMode = AddSwitch("Three-stage mode (saved)", card, 1120, false);
    menu.hasLife = AddSwitch("Lives (saved)", card, 1230, true);

    auto& rule2 = OnCard("Rule", card, {1040, 4}, 0, 1315);
    AddImage(rule2, kTrack, {}, false);
    AddRowLabel(card, "Level", 1410, 300);
    auto& levelHint = OnCard("LevelHint", card, {420, 90}, -20, 1410);
    AddLabel(levelHint, "jumps there on Close", 40, kSoftInk, engine::TextAnchor::MiddleCenter);
    // Takes whole numbers, unlike the slider boxes. Its right edge is 410 + 120 = 530, in line
    // with theirs.
    menu.currentLevel =
        AddInput("LevelInput", card, {240, 100}, 410, 1410, engine::InputField::ContentType::IntegerNumber);

    // These buttons go through Place, so y is already negative. At 500 wide and 270 either side of
    // the centre, the pair spans -520 to 520 with a gap of 40 between them.
    menu.clearPrefsButton = AddButton("ClearPrefsButton", card, {500, 140}, {0.5f, 1}, {-270, -1580}, kPink,
                                      "Clear saved data", 48);
    menu.unlockAllSkinButton = AddButton("UnlockAllSkinButton", card, {500, 140}, {0.5f, 1}, {270, -1580},
                                         kLavender, "Unlock all skins", 48);
    // Also placed directly, with the same centres as the row above. The row spans 1690 to 1840
    // from the top, leaving 25 before the status line begins at 1865.
    menu.testProductButton = AddTestProductButton(card, {460, 150}, {-270, -1765});
    menu.closeButton =
        AddButton("CloseButton", card, {460, 150}, {0.5f, 1}, {270, -1765}, kMint, "Close", 60);
    auto& status = OnCard("PurchaseStatus", card, {1040, 60}, 0, 1895);
    // Starts empty, so the line takes up its place on the card but shows nothing until a text is
    // set.
    menu.purchaseStatus = AddLabel(status, "", 38, kSoftInk, engine::TextAnchor::MiddleCenter);

    host.EndConstruction();
    return menu;
}
