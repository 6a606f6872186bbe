// The world's feedback: near misses, praise words, the post-hit blinking, combo pictures and the
// halfway marker.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/StageFacade.h"
#include "game/world/Effector.h"
#include "game/world/GoalObject.h"
#include "game/world/HelfPoint.h"
#include "game/world/NearMissArea.h"
#include "game/world/PlayerEffector.h"
#include "game/world/PraiseTrigger.h"
#include "tests/game/flow/EffectsWorld.h"

namespace {

using engine::Vector3;

// Adds what these tests share to the effects world: reading and hiding the praise word, and making
// needles and a hero sprite. The trigger handlers are called directly, so no test has to bring
// about a collision.
class EffectsTest : public effects_testing::EffectsWorld {
protected:
    PlayerEffector& Effects() { return *effects.playerEffector; }
    // The praise word now on screen, or "" when none.
    std::string Praised() {
        // An inactive label counts as no word, whatever text it still holds.
        auto* text = Effects().praiseText.Get();
        return text && text->gameObject().activeSelf() ? text->Text() : "";
    }
    // Clears the word at once instead of waiting for it to fade, so the next check can only find a
    // new one.
    void HidePraise() { Effects().Init(); }
    engine::Collider2D& Needle(Vector3 at) {
        auto& needle = world.host().CreateObject("Needle");
        needle.SetTag(TagName::Needle);
        needle.transform().SetPosition(at);
        return needle.AddComponent<engine::BoxCollider2D>();
    }
    // A sprite below the hero, on which blinking shows as changes of the colour's alpha.
    engine::SpriteRenderer& HeroSprite() {
        auto& art = world.host().CreateObject("Art", &hero->transform());
        return art.AddComponent<engine::SpriteRenderer>();
    }
};

TEST_F(EffectsTest, PassingANeedlePraisesAndPaysACoinUnlessBlinking) {
    auto& needle = Needle({1, 1, 0});
    effects.nearMiss->OnTriggerExit2D(needle);
    EXPECT_EQ(Praised(), "Near Miss!");
    EXPECT_EQ(userData->CurrentCoinNum(), 1);

    HidePraise();
    Effects().PlayFlashingAnimation();
    // The same needle is left again while the hero blinks, so the coin count stays at the 1 from
    // the first pass.
    effects.nearMiss->OnTriggerExit2D(needle);
    EXPECT_EQ(Praised(), "");
    EXPECT_EQ(userData->CurrentCoinNum(), 1);

    // Other objects leaving the area are no near miss.
    auto& block = world.host().CreateObject("Block");
    block.SetTag(TagName::Block);
    // Blinking lasts 1.5 s, so after 1.6 s it can no longer be the reason why the block earns no
    // praise.
    Run(1.6f);
    effects.nearMiss->OnTriggerExit2D(block.AddComponent<engine::BoxCollider2D>());
    EXPECT_EQ(Praised(), "");
}

// The word stands 5 units above the hero and 5 to one side: to the right for a hero left of the
// centre (-2 gives 3), to the left otherwise (4 gives -1). A hero exactly at 0 counts as the
// second case and gives -5.
TEST_F(EffectsTest, PraiseWordShowsAboveTheHeroTowardTheCentre) {
    struct Case {
        float heroX;
        float wordX;
    } cases[] = {{-2, 3}, {0, -5}, {4, -1}};
    for (const auto& c : cases) {
        hero->transform().SetPosition({c.heroX, 2, 0});
        Effects().Praise("NICE!");
        const Vector3 expected = camera->WorldToScreenPoint({c.wordX, 7, 0});
        // The label's parent is what gets placed, in screen coordinates, so the expected world
        // point is projected through the camera first.
        const Vector3 placed = Effects().praiseText->transform().parent()->position();
        EXPECT_NEAR(placed.x, expected.x, 0.01f) << c.heroX;
        EXPECT_NEAR(placed.y, expected.y, 0.01f) << c.heroX;
    }
    EXPECT_EQ(Praised(), "NICE!");
    Run(0.9f);
    EXPECT_EQ(Praised(), "") << "grown, held and faded in 0.8 s";
    EXPECT_FLOAT_EQ(Effects().praiseText->Alpha(), 1) << "ready for the next word";
}

TEST_F(EffectsTest, SurvivedHitBlinksEverySixthFrameForOneAndAHalfSeconds) {
    auto& sprite = HeroSprite();
    Effects().PlayFlashingAnimation();
    EXPECT_TRUE(Effects().IsFlashAnimationPlaying());
    std::vector<int> switches;
    float alpha = sprite.color.a;
    for (int frame = 1; frame <= 40; ++frame) {
        world.Step();
        // Compares with the alpha of the frame before, so a frame is listed only when the blink
        // switches, not for as long as it stays dimmed.
        if (sprite.color.a != alpha) switches.push_back(frame);
        alpha = sprite.color.a;
    }
    EXPECT_EQ(switches, (std::vector<int>{6, 12, 18, 24, 30, 36}));
    // With the 40 frames above, this comes to almost 1.9 s, past the end of the blinking, which
    // must leave the sprite fully opaque.
    Run(1.2f);
    EXPECT_FALSE(Effects().IsFlashAnimationPlaying());
    EXPECT_FLOAT_EQ(sprite.color.a, 1);

    hero->gameObject().SetActive(false);
    Effects().PlayFlashingAnimation();
    EXPECT_FALSE(Effects().IsFlashAnimationPlaying()) << "an inactive hero does not blink";
}

TEST_F(EffectsTest, ComboPicturesForStepsOneToThreeOnly) {
    auto& effector = *effects.effector;
    // Takes the index in the list, which starts at 0, while ShowPerfectText counts steps from 1:
    // step 3 is picture 2.
    auto picture = [&](int step) {
        return effector.perfectMessageImages[static_cast<std::size_t>(step)].Get();
    };
    // A step beyond the three pictures is ignored and leaves no current picture.
    effector.ShowPerfectText(4);
    EXPECT_EQ(effector.CurrentShowImage(), nullptr);

    effector.ShowPerfectText(1);
    Run(0.5f);
    EXPECT_TRUE(picture(0)->gameObject().activeSelf());
    // Called while the first picture is still up. The new one becomes current at once but stays
    // hidden for its delay, and the old one is put back to full alpha for its next use.
    effector.ShowPerfectText(3);
    EXPECT_FALSE(picture(0)->gameObject().activeSelf()) << "replaced at once";
    EXPECT_FLOAT_EQ(picture(0)->Alpha(), 1);
    EXPECT_EQ(effector.CurrentShowImage(), picture(2));
    EXPECT_FALSE(picture(2)->gameObject().activeSelf()) << "shows after 0.45 s";
    Run(0.5f);
    EXPECT_TRUE(picture(2)->gameObject().activeSelf());
    Run(0.9f);
    EXPECT_FALSE(picture(2)->gameObject().activeSelf());
    EXPECT_FALSE(effector.IsShowPerfectText());
    EXPECT_EQ(effector.CurrentShowImage(), nullptr);
}

TEST_F(EffectsTest, HalfwayMarkerOnlyAboveHeightTwoHundred) {
    auto& stageObject = world.host().CreateObject("Stage");
    auto& stage = stageObject.AddComponent<StageFacade>();
    auto& goal = world.host().CreateObject("Goal").AddComponent<GoalObject>();
    stage.goal = &goal;
    auto& marker = *effects.helfPoint;
    marker.stage = &stage;
    struct Case {
        float goalY;
        bool active;
        float markerY;
    } cases[] = {{200, false, 100}, {201, true, 100.5f}};
    for (const auto& c : cases) {
        goal.transform().SetPosition({0, c.goalY, 0});
        marker.Init();
        EXPECT_EQ(marker.gameObject().activeSelf(), c.active) << c.goalY;
        EXPECT_FLOAT_EQ(marker.transform().position().y, c.markerY) << c.goalY;
    }
    hero->transform().SetPosition({0, 100.4f, 0});
    world.Step();
    EXPECT_EQ(Praised(), "");
    // Reaching exactly the marker's height is enough; 100.4 was not.
    hero->transform().SetPosition({0, 100.5f, 0});
    world.Step();
    EXPECT_EQ(Praised(), "50% CLEAR!");
    HidePraise();
    // The hero is still at the marker, so only the remembered reach keeps the word from coming
    // back.
    world.Step();
    EXPECT_EQ(Praised(), "") << "once per set-up";
    EXPECT_TRUE(marker.IsReached());
}

TEST_F(EffectsTest, PraiseTriggerSaysNiceOncePerSetUp) {
    auto& trigger = world.host().CreateObject("Praise").AddComponent<PraiseTrigger>();
    auto& heroBody = *hero->GetComponent<engine::CircleCollider2D>();
    // Init readies the trigger and the first exit uses it up, so the second exit stays silent
    // until Init is called again.
    trigger.Init();
    trigger.OnTriggerExit2D(heroBody);
    EXPECT_EQ(Praised(), "NICE!");
    HidePraise();
    trigger.OnTriggerExit2D(heroBody);
    EXPECT_EQ(Praised(), "");
    trigger.Init();
    trigger.OnTriggerExit2D(heroBody);
    EXPECT_EQ(Praised(), "NICE!");
}

}  // namespace
