// The skin selector screen in its default layout, over a catalogue shipped by the test and started through
// the real start-up hook, operated by taps on the rendered screen. Two frames are saved as
// build/<config>/tests/screenshots/SkinSelector*.png for review.
#include "services/user/SkinSelector.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/Gauge.h"
#include "services/user/SkinSelectorBuilder.h"
#include "tests/services/user/AchievementFixture.h"
#include "tests/support/Screenshots.h"

namespace {

using engine::testing::Distance;
using engine::testing::ScreenshotFolder;

using engine::Color;
using engine::Color32;
using engine::Vector2;
using VirovIvevez::Skin;
using VirovIvevez::SkinItem;
using VirovIvevez::SkinSelector;

// The fixture plays three games, so TenGames stays locked with visible progress of 3/10, while the
// first login meets FirstDay.
constexpr const char* AchievementCatalogue = R"({"achievements": [
    {"name": "FirstDay", "type": "TotalLoginDays", "value": 1},
    {"name": "TenGames", "type": "TotalGames", "value": 10}
]})";

// Returns the thumbnail as JSON text, because the catalogue holds it as a string. The callers pass
// it through dump(), which adds the quotes and escapes the inner ones.
std::string Thumb(const char* kind, const char* fill) {
    return std::string(R"({"kind": ")") + kind + R"(", "width": 100, "height": 100, "fill": ")" + fill +
           R"("})";
}

// Twelve heroes (four rows of three, one more than the list shows), two lines and a group of one.
std::string Catalogue() {
    // Picked by i % 4 and i % 6, so Hero0 is a circle in #F2A33A and Hero2 a heart in #E9547A. The
    // rendering test compares pixels with these two colours, so a change here must be made there
    // too.
    const char* kinds[] = {"circle", "star", "heart", "capsule"};
    const char* fills[] = {"#F2A33AFF", "#5B8DEFFF", "#E9547AFF", "#4CC38AFF", "#A06CE4FF", "#F0C93BFF"};
    std::string heroes;
    for (int i = 0; i < 12; ++i) {
        std::string achievement;
        // Hero1 is unlocked by the first login. Heroes 2, 5 and 8 need ten games and Hero3 has an
        // unconnected wrapper, which makes four locked ones and the 8/12 the tab test expects.
        if (i == 1) achievement = R"(, "Achievement": "FirstDay")";
        if (i == 2 || i == 5 || i == 8) achievement = R"(, "Achievement": "TenGames")";
        if (i == 3) achievement = R"(, "Achievement": {"class": "AchievementWrapper"})";
        heroes += std::string(i ? ", " : "") + R"({"Obj": "Hero)" + std::to_string(i) +
                  R"(", "Thumbnail": )" + nlohmann::json(Thumb(kinds[i % 4], fills[i % 6])).dump() +
                  achievement + "}";
    }
    return R"({"skinGroups": [{"Part": "Hero", "Skins": [)" + heroes +
           R"(]}, {"Part": "Line", "Skins": [{"Obj": "Rope", "Thumbnail": )" +
           nlohmann::json(Thumb("capsule", "#8A6A4AFF")).dump() + R"(}, {"Obj": "Chain", "Thumbnail": )" +
           nlohmann::json(Thumb("circle", "#9AA3B5FF")).dump() +
           R"(, "Achievement": "TenGames"}]}, {"Part": "Hat", "Skins": [{"Obj": "Cap", "Thumbnail": )" +
           nlohmann::json(Thumb("heart", "#E9547AFF")).dump() + "}]}]}";
}

// The canvas is refreshed first so that the corners reflect the current layout. Corners 0 and 2
// lie diagonally opposite, and their mean is the middle.
Vector2 Centre(const engine::Component& widget) {
    if (auto* canvas = engine::Canvas::RootCanvasOf(widget.gameObject())) canvas->Refresh();
    const auto corners = engine::RectOf(widget).GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

class SkinSelectorTest : public user_testing::AchievementTest {
protected:
    // The catalogues have to be in place before Start() reads them. The three games are played
    // after it, on the managers that the tests then use.
    SkinSelectorTest() {
        Ship("AchievementManager", AchievementCatalogue);
        Ship("SkinManager", Catalogue());
        Start();
        for (int i = 0; i < 3; ++i) User().IncrementGamePlayCount(false);
    }
    // The screen and the selector's templates are there before the run starts, as the program's are.
    void SetUpRun() override {
        AchievementTest::SetUpRun();
        // The fixed tap positions and the expected screenshot width rely on this size.
        engine::Screen::SetSize(414, 736);
        VirovIvevez::RegisterSkinSelectorTemplates();
    }

    // Goes through the manager as the game would. The two steps run the new screen's first frames
    // before a test reads or taps it.
    SkinSelector& Open() {
        Skins().ShowSelector();
        auto* selector = Skins().GetSelector();
        EXPECT_NE(selector, nullptr);
        world.Step(2);
        return *selector;
    }

    // A tap through the UI event system, as the window's pointer gives it.
    void Tap(const engine::Component& widget) { TapAt(Centre(widget)); }
    // Press and release fall in separate frames, so the event system sees both states, and at the
    // same place, so the gesture is not a drag.
    void TapAt(Vector2 pixels) {
        auto& events = engine::EventSystem::Of(world.host());
        events.SetPointer(pixels, true);
        world.Step();
        events.SetPointer(pixels, false);
        world.Step();
    }

    // The entries are held by references that turn null once the object is destroyed, so each is
    // checked before use. The pointer returned is good until the list is rebuilt, for example by a
    // tap on another tab.
    SkinItem* Entry(SkinSelector& selector, const std::string& obj) {
        for (const auto& entry : selector.SkinItems()) {
            if (entry.Get() && entry->GetSkin()->Obj == obj) return entry.Get();
        }
        return nullptr;
    }
    // A mark that was not set up counts as hidden, the same as one that is inactive.
    static bool Shown(const engine::Ref<engine::SceneObject>& mark) {
        return mark.Get() && mark->activeSelf();
    }
};

TEST_F(SkinSelectorTest, TabsPerGroupSwitchTheListedSkins) {
    auto& selector = Open();
    ASSERT_EQ(selector.SkinGroupItems().size(), 3u);
    std::vector<std::string> labels;
    for (const auto& tab : selector.SkinGroupItems()) labels.push_back(tab->label->text());
    EXPECT_EQ(labels, (std::vector<std::string>{"Hero", "Line", "Hat"}));
    // Reads the colour from the tab's image, so the check covers what is drawn and not just the
    // selector's own state.
    auto tabColour = [&](int i) {
        return selector.SkinGroupItems()[i]->button->GetComponent<engine::Image>()->color();
    };
    EXPECT_EQ(tabColour(0), selector.SelectedColor());
    EXPECT_EQ(tabColour(1), selector.UnselectedColor());
    EXPECT_EQ(selector.SkinItems().size(), 12u);
    EXPECT_EQ(selector.skinsGauge->label->text(), "8/12") << "all but the four locked ones";
    EXPECT_FLOAT_EQ(selector.skinsGauge->GetRatio(), 8.0f / 12);

    // The tab of the group already shown keeps its entries; another tab replaces them.
    const auto heroEntries = selector.SkinItems();
    Tap(*selector.SkinGroupItems()[0]->button);
    for (const auto& entry : heroEntries) EXPECT_TRUE(entry.Get() && !entry->IsDestroying());
    Tap(*selector.SkinGroupItems()[1]->button);
    EXPECT_EQ(selector.CurrentPart(), "Line");
    EXPECT_EQ(tabColour(0), selector.UnselectedColor());
    EXPECT_EQ(tabColour(1), selector.SelectedColor());
    // The tap steps the world, so by now the objects are destroyed and the references have turned
    // null.
    for (const auto& entry : heroEntries) EXPECT_EQ(entry.Get(), nullptr) << "the old entries are gone";
    ASSERT_EQ(selector.SkinItems().size(), 2u);
    EXPECT_EQ(selector.SkinItems()[1]->GetSkin()->Obj, "Chain");
    // Rope is free and Chain needs ten games.
    EXPECT_EQ(selector.skinsGauge->label->text(), "1/2");
    // The child count shows that the twelve old entries have also left the scene and not just the
    // selector's list.
    EXPECT_EQ(selector.skinsContent->childCount(), 2);
}

TEST_F(SkinSelectorTest, LockedSkinsShowLockedAndOnlyAvailableOnesAreSelected) {
    auto& selector = Open();
    auto* ball = Entry(selector, "Hero0");
    auto* cat = Entry(selector, "Hero1");
    auto* dog = Entry(selector, "Hero2");
    auto* star = Entry(selector, "Hero3");
    ASSERT_TRUE(ball && cat && dog && star);
    // One entry for each way a skin can stand: the selected default, one unlocked and not yet
    // used, one locked by progress, and one locked by a wrapper without a connection.
    struct Case {
        SkinItem* entry;
        Color normal;
        bool selected, isNew;
    } cases[] = {{ball, selector.AvailableColor(), true, false},
                 {cat, selector.AvailableColor(), false, true},
                 {dog, selector.UnavailableColor(), false, false},
                 {star, selector.UnavailableColor(), false, false}};
    for (const auto& c : cases) {
        const auto& button = *c.entry->thumbnail;
        SCOPED_TRACE(c.entry->GetSkin()->Obj);
        EXPECT_EQ(button.colors.normalColor, c.normal);
        EXPECT_EQ(button.colors.highlightedColor, c.normal);
        EXPECT_EQ(Shown(c.entry->selectedMark), c.selected);
        EXPECT_EQ(Shown(c.entry->newMark), c.isNew);
        EXPECT_EQ(button.GetComponent<engine::Image>()->sprite(), c.entry->GetSkin()->Thumbnail);
    }
    // An available entry turns slightly grey while pressed. A locked one keeps its colour, so it
    // does not look as if the press had an effect.
    EXPECT_EQ(ball->thumbnail->colors.pressedColor, Color(0.9f, 0.9f, 0.9f, 1));
    EXPECT_EQ(dog->thumbnail->colors.pressedColor, selector.UnavailableColor());

    // A locked skin: not selected, the dialog shows how to unlock it and how far the player is.
    Tap(*dog->thumbnail);
    EXPECT_EQ(Skins().GetSelectedSkin("Hero")->Obj, "Hero0");
    auto& dialog = *selector.dialog;
    ASSERT_TRUE(dialog.gameObject().activeSelf());
    EXPECT_EQ(dialog.label->text(), "Play 10 times");
    EXPECT_EQ(dialog.thumbnail->sprite(), dog->GetSkin()->Thumbnail);
    ASSERT_TRUE(dialog.gauge->gameObject().activeSelf());
    // The three games from the constructor against a target of ten.
    EXPECT_EQ(dialog.gauge->label->text(), "3/10");
    EXPECT_FLOAT_EQ(dialog.gauge->GetRatio(), 0.3f);
    EXPECT_EQ(selector.achievementText->text(), "Play 10 times");

    // A tap on the dimming closes it; an unlocked skin is selected, saved, and the marks follow.
    TapAt({30, 30});
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    Tap(*cat->thumbnail);
    EXPECT_EQ(Skins().GetSelectedSkin("Hero")->Obj, "Hero1");
    EXPECT_TRUE(Shown(cat->selectedMark));
    EXPECT_FALSE(Shown(cat->newMark)) << "a used skin is no longer new";
    EXPECT_FALSE(Shown(ball->selectedMark));
    // The dialog opens for an unlocked skin as well, and now shows its finished achievement.
    EXPECT_TRUE(dialog.gameObject().activeSelf());
    EXPECT_EQ(dialog.gauge->label->text(), "1/1");
    // The dialog lies over the list, so this tap at the entry's place lands on the card. The point
    // at (30, 30) is outside the card and closes the dialog.
    Tap(*cat->thumbnail);
    EXPECT_TRUE(dialog.gameObject().activeSelf()) << "a tap on the card keeps the dialog";
    TapAt({30, 30});

    // A default skin has nothing to unlock: no progress in its dialog. A long press opens it too.
    auto& events = engine::EventSystem::Of(world.host());
    // Taken before the press, so that the release happens at the same place even though the dialog
    // has opened in between.
    const Vector2 centre = Centre(*ball->thumbnail);
    events.SetPointer(centre, true);
    // The pointer stays down through these frames, longer than the long press needs.
    world.Step(70);
    EXPECT_TRUE(dialog.gameObject().activeSelf()) << "opened by the long press, before the release";
    EXPECT_FALSE(dialog.gauge->gameObject().activeSelf());
    EXPECT_EQ(dialog.label->text(), "");
    events.SetPointer(centre, false);
    world.Step();

    // The dialog opened over the entry, so the release selects nothing; the cat was saved.
    Skins().HideSelector();
    EXPECT_FALSE(selector.gameObject().activeSelf());
    // The choice is read back from the saved record. Had the release counted as a click on the
    // first entry, Hero0 would be selected here.
    Start();
    EXPECT_EQ(Skins().GetSelectedSkin("Hero")->Obj, "Hero1");
}

// The list scrolls to the selected skin and never past its ends: the first row at the top is position 1,
// the last row at the bottom 0.
TEST_F(SkinSelectorTest, TheListScrollsToTheSelectedSkinInsideItsRange) {
    // Vertical positions run from 1 down to 0 and horizontal ones from 0 up to 1: index 2 of 5 is
    // 2/4, or 0.5. An index outside the list is held to its ends, so 20 of 5 gives the last
    // position and -1 the first. A single entry has no distance to divide by and gives the
    // starting position.
    struct Case {
        int index, count;
        bool vertical;
        Vector2 expected;
    } cases[] = {{0, 12, true, {0, 1}}, {11, 12, true, {0, 0}}, {3, 7, true, {0, 0.5f}},
                 {0, 5, false, {0, 0}}, {4, 5, false, {1, 0}},  {2, 5, false, {0.5f, 0}},
                 {20, 5, true, {0, 0}}, {-1, 5, false, {0, 0}}, {0, 1, true, {0, 1}}};
    for (const auto& c : cases) {
        const Vector2 at = VirovIvevez::SkinListScrollPosition(c.index, c.count, c.vertical);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.index << " of " << c.count;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.index << " of " << c.count;
    }

    // Selected before the screen opens, so that building the list has to do the scrolling. Hero11
    // has no achievement and can be selected.
    Skins().SelectSkin(&Skins().GetSkinGroup("Hero")->Skins[11]);
    auto& selector = Open();
    auto& scroll = *selector.scroll;
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-3f) << "the last row shows at the bottom";
    const auto view = engine::RectOf(scroll).GetWorldCorners();
    // Corner 0 gives the bottom and corner 1 the top. Half a pixel is allowed for rounding in the
    // layout.
    const auto last = engine::RectOf(*Entry(selector, "Hero11")).GetWorldCorners();
    EXPECT_GE(last[0].y, view[0].y - 0.5f) << "the selected entry is inside the view";
    EXPECT_LE(last[1].y, view[1].y + 0.5f);

    // Back to the first skin: the top. A group of one skin leaves the list where it is.
    Skins().SelectSkin(&Skins().GetSkinGroup("Hero")->Skins[0]);
    // Selecting through the manager does not go through the screen, so Init() is called to rebuild
    // the list and scroll it again.
    selector.Init();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-3f);
    // A place away from both ends, so that an unwanted scroll in either direction would be
    // noticed. The content's own offset is compared because the normalized position depends on the
    // content's height, which changes with the number of entries.
    scroll.SetVerticalNormalizedPosition(0.4f);
    const float before = engine::RectOf(*scroll.content).anchoredPosition().y;
    selector.OnClickSkinGroup(selector.SkinGroups()[2]);
    EXPECT_EQ(selector.SkinItems().size(), 1u);
    EXPECT_FLOAT_EQ(engine::RectOf(*scroll.content).anchoredPosition().y, before);
}

TEST_F(SkinSelectorTest, AManagerWithoutGroupsShowsAnEmptyScreen) {
    auto& selector = Open();
    // The dialog is opened first, so that Init() has to close it as well; the skin it shows is
    // about to leave the catalogue.
    selector.OnClickSkin(Skins().GetSkinGroup("Hero")->Skins[2]);
    ASSERT_TRUE(selector.dialog->gameObject().activeSelf());
    Skins().SetSkinGroups({});
    selector.Init();
    // A step lets the removed children go before they are counted.
    world.Step();
    EXPECT_FALSE(selector.dialog->gameObject().activeSelf());
    EXPECT_TRUE(selector.SkinGroupItems().empty());
    EXPECT_TRUE(selector.SkinItems().empty());
    EXPECT_EQ(selector.skinGroupsContent->childCount(), 0);
    EXPECT_EQ(selector.skinsContent->childCount(), 0);
}

// A settings asset naming a template that is missing, or one that is not a selector: no screen, one error
// line, and asking again does not pile up copies.
TEST_F(SkinSelectorTest, AMissingOrWrongTemplateGivesNoScreen) {
    // The builder adds nothing, so the template can be created but carries no selector.
    engine::Templates::Register("Tests/NotASelector", [](engine::SceneObject&) {});
    for (const char* path : {"UI/NoSuchScreen", "Tests/NotASelector"}) {
        SCOPED_TRACE(path);
        log.Clear();
        // The name is looked at again on each ask, so changing it between the rounds is enough.
        Skins().skinSelectorTemplate = path;
        EXPECT_EQ(Skins().GetSelector(), nullptr);
        Skins().ShowSelector();
        Skins().HideSelector();
        // Gives a wrongly created object the chance to be destroyed before the scene is searched
        // for leftovers.
        world.Step();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 3) << "one line for each of the three asks";
        EXPECT_EQ(engine::FindObjectOfType<SkinSelector>(), nullptr);
    }
}

TEST_F(SkinSelectorTest, RendersTheListAndTheDialog) {
    auto& selector = Open();
    auto& render = engine::RenderSystem::Of(world.host());
    const auto folder = ScreenshotFolder();
    std::filesystem::create_directories(folder);
    world.Step();
    // SaveScreenshot() returns the error text, so an empty string means success.
    ASSERT_EQ(render.SaveScreenshot(folder / "SkinSelector.png"), "");
    std::cout << "screenshot: " << (folder / "SkinSelector.png").string() << "\n";
    // Kept from before the dialog opens, as the reference for the dimming check at the end.
    const engine::Bitmap list = render.Capture();
    ASSERT_EQ(list.width, 414);

    // A locked skin's image is drawn dark, an available one in its own colour.
    auto pixelAt = [](const engine::Bitmap& image, const engine::Component& widget) {
        // Samples the middle of the widget, where the shape is filled, so its outline and
        // transparent corners do not matter.
        const Vector2 at = Centre(widget);
        return image.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    // The unavailable colour darkens the image almost to black. The tolerance of 30 leaves room
    // for small differences in rendering.
    EXPECT_LE(Distance(pixelAt(list, *Entry(selector, "Hero2")->thumbnail), Color32(0, 0, 0, 255)), 30);
    EXPECT_LE(Distance(pixelAt(list, *Entry(selector, "Hero0")->thumbnail), Color32(0xF2, 0xA3, 0x3A, 255)),
              30);

    // Opened directly instead of by a tap, since this test is about the picture and not the input.
    selector.OnClickSkin(*Entry(selector, "Hero2")->GetSkin());
    world.Step();
    ASSERT_EQ(render.SaveScreenshot(folder / "SkinSelectorDialog.png"), "");
    std::cout << "screenshot: " << (folder / "SkinSelectorDialog.png").string() << "\n";
    const engine::Bitmap withDialog = render.Capture();
    EXPECT_LE(Distance(pixelAt(withDialog, *selector.dialog->thumbnail), Color32(0xE9, 0x54, 0x7A, 255)), 30)
        << "the dialog shows the locked skin as it will look";
    // The pixel is near the corner of the screen, clear of the dialog's card, so its lower blue
    // value comes from the dimming alone.
    EXPECT_LT(withDialog.GetPixel(8, 8).b, list.GetPixel(8, 8).b) << "the screen behind is dimmed";
}

}  // namespace
