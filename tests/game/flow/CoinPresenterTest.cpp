// The coin presentation's schedule: coins credited at once, icons out every 0.1 s of real time, the
// counter counting up once they land.
#include "game/flow/CoinPresenter.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/game/flow/EffectsWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The helpers read the presentation from outside: icons in flight are the pool's active instances,
// and the count is parsed from the label, where text that is no number reads as 0.
class CoinPresenterTest : public effects_testing::EffectsWorld {
protected:
    CoinPresenter& Presenter() { return *effects.coinPresenter; }
    int IconsInFlight() { return static_cast<int>(Presenter().coinImagePool->ActiveInstanceList().size()); }
    int Shown() { return std::atoi(Presenter().coinNumText->Text().c_str()); }
};

TEST_F(CoinPresenterTest, RewardIconsLeaveInTurnAndTheCounterFollows) {
    userData->EarnCoin(7);
    Presenter().PresentCoin(10, {207, 368, 0}, 1, 0.5f);
    EXPECT_EQ(userData->CurrentCoinNum(), 17) << "credited at the call";
    // Icons start at 0, 0.1, ..., 0.9 s and each is out for 1.5 s.
    struct Check {
        // Icon i is out from 0.1 × i to 0.1 × i + 1.5 s. At 0.45 s the icons of 0 to 0.4 s are
        // out, so 5; at 2.35 s only the last one is, which left at 0.9 s and lands at 2.4 s.
        float at;  // seconds since the call
        int inFlight;
        int shown;  // -1: not yet counting
    } checks[] = {{0.05f, 1, -1}, {0.45f, 5, -1}, {1.2f, 10, -1},
                  {1.55f, 9, 10}, {2.35f, 1, 17}, {2.5f, 0, 17}};
    const int before = Shown();
    float now = 0;
    for (const auto& c : checks) {
        // Run takes a duration, not a moment, so the rows must stay in ascending time.
        Run(c.at - now);
        now = c.at;
        EXPECT_EQ(IconsInFlight(), c.inFlight) << c.at;
        if (c.shown < 0) {
            EXPECT_EQ(Shown(), before) << "the counter waits until 1.25 s, at " << c.at;
        } else if (c.at < 2.25f) {
            // Mid-count the exact number depends on the frame, so only the range between the old 7
            // and the new 17 is checked; the row's 10 is not compared.
            EXPECT_GT(Shown(), 7) << c.at;
            EXPECT_LT(Shown(), 17) << c.at;
        } else {
            EXPECT_EQ(Shown(), c.shown) << c.at;
        }
    }
}

TEST_F(CoinPresenterTest, NoCoinsShowNothingAndCountToTheSameNumber) {
    userData->EarnCoin(4);
    Presenter().PresentCoin(0, {207, 368, 0}, 1, 0.5f);
    EXPECT_EQ(IconsInFlight(), 0);
    // Just past the 1.25 s wait: a count-up that took time would still be running here.
    Run(1.3f);
    EXPECT_EQ(userData->CurrentCoinNum(), 4);
    EXPECT_EQ(Shown(), 4) << "counted from the count to itself, over no time";
}

TEST_F(CoinPresenterTest, PickUpsRiseFromTheirWorldPointAndOverlap) {
    const Vector3 screen = camera->WorldToScreenPoint({2, 3, 0});
    Presenter().PlayShortAnimation(1, {2, 3, 0}, 0.5f);
    // Taken while one icon is out, so it is surely the first pick-up's; the later x check then
    // shows that the second one left it alone.
    auto* icon = Presenter().coinImagePool->ActiveInstanceList().front().Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(icon->transform().position().x, screen.x, 0.01f);
    Run(0.1f);
    Presenter().PlayShortAnimation(1, {-2, 3, 0}, 0.5f);
    Run(0.4f);
    EXPECT_GT(icon->transform().position().y, screen.y) << "it rises";
    EXPECT_NEAR(icon->transform().position().x, screen.x, 0.01f);
    Run(0.7f);
    EXPECT_EQ(Shown(), 2) << "the later pick-up's count-up ends last";
    EXPECT_EQ(IconsInFlight(), 0);
}

TEST_F(CoinPresenterTest, SetUpTakesIconsBackAndKeepsTheCoins) {
    Presenter().PresentCoin(5, {207, 368, 0}, 1, 0.5f);
    Run(0.3f);
    Presenter().Init();
    EXPECT_EQ(IconsInFlight(), 0);
    const int shown = Shown();
    // Long enough to pass the 1.25 s at which the count-up would have begun.
    Run(2);
    EXPECT_EQ(Shown(), shown) << "the count-up was stopped too";
    EXPECT_EQ(userData->CurrentCoinNum(), 5);
}

TEST(CoinPopDirection, IsAUnitVectorAndUpWhenTheDrawHasNone) {
    // A draw of {0, 0} has no length to divide by and would give NaN, so it must yield straight
    // up. {-1, 1} has length √2 and becomes about (-0.71, 0.71).
    struct Case {
        Vector2 random;
        Vector3 direction;
    } cases[] = {
        {{0, 0}, {0, 1, 0}}, {{0.5f, 0}, {1, 0, 0}}, {{-1, 1}, {-std::sqrt(0.5f), std::sqrt(0.5f), 0}}};
    for (const auto& c : cases) {
        const Vector3 d = CoinPresenter::PopDirection(c.random);
        EXPECT_FALSE(std::isnan(d.x) || std::isnan(d.y));
        EXPECT_EQ(d, c.direction);
    }
}

}  // namespace
