/*
 * Exercises the condition objects that answer whether something may happen now: logical trees,
 * wrapped functions, probabilities, game counts and time intervals. Conditions are built through
 * the factory and asked through IsSatisfied, mostly from tables that pair a condition with its
 * expected answer, and ToString is compared as exact text. The ad tests steer two inputs, the
 * fixture's clock in now and a fake ad history registered in AdHistory, and then ask a condition
 * that reads both live. The probability tests share one engine random sequence, so they seed it
 * before they draw.
 */
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "services/conditions/AdHistory.h"
#include "services/conditions/ConditionFactory.h"
#include "services/conditions/DefaultConditionFactory.h"
#include "tests/services/user/UserFixture.h"

namespace {

using namespace std::chrono_literals;
using VirovIvevez::LocalDateTime;
using VirovIvevez::SerializableTimeSpan;
using VirovIvevez::TimeSpan;
using VirovIvevez::TimeUnit;
using VirovIvevez::UserDataManager;
using VirovIvevez::Conditions::AdHistory;
using VirovIvevez::Conditions::CompareOperation;
using VirovIvevez::Conditions::ConditionFactory;
using VirovIvevez::Conditions::ConditionPtr;
using VirovIvevez::Conditions::DefaultConditionFactory;
using VirovIvevez::Conditions::IAdHistory;
using F = ConditionFactory;
using Op = CompareOperation;

// A condition that counts how often it was asked, to see where a tree stops.
struct Probe {
    bool answer;
    int asked = 0;
    // The condition keeps a pointer to this probe, so the probe must outlive it and stay in place.
    // A copy of the probe would keep a separate count.
    ConditionPtr Condition() {
        return F::Wrapped([this] {
            ++asked;
            return answer;
        });
    }
};

TEST(ConditionTrees, AllAnyAndNotAtTheirEdges) {
    const ConditionPtr yes = F::Satisfied(), no = F::NonSatisfied(), none;
    // A null child is left out of All and Any, so All(null, null) answers true like All(), and
    // Any(null) answers false like Any(). Under Not a null counts as satisfied, which gives false.
    // The one unqualified Not is found through the namespace of its argument, not through the
    // factory.
    struct Case {
        const char* name;
        ConditionPtr condition;
        bool satisfied;
    } cases[] = {
        {"All()", F::All(), true},
        {"All(null, null)", F::All(none, nullptr), true},
        {"All(yes, null)", F::All(yes, none), true},
        {"All(yes, no)", F::All(yes, no), false},
        {"All({no}) from a list", F::All(std::vector<ConditionPtr>{no}), false},
        {"Any()", F::Any(), false},
        {"Any(null)", F::Any(none), false},
        {"Any(no, null, yes)", F::Any(no, none, yes), true},
        {"Any(no, no)", F::Any(no, no), false},
        {"Not(null)", F::Not(nullptr), false},
        {"Not(no)", F::Not(no), true},
        {"Not(yes)", F::Not(yes), false},
        {"Not on a condition", Not(F::All(yes, no)), true},
        // One node shared by two parents.
        {"All(Any(no, yes), Not(no))", F::All(F::Any(no, yes), Not(no)), true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.condition->IsSatisfied(), c.satisfied) << c.name;
}

TEST(ConditionTrees, ChildrenAreAskedInOrderUpToTheDecidingOne) {
    // All stops at its first false child. The second probe settles the answer, so the third is
    // never reached even though it would have answered true.
    Probe first{true}, deciding{false}, after{true};
    auto all = F::All(first.Condition(), deciding.Condition(), after.Condition());
    EXPECT_FALSE(all->IsSatisfied());
    EXPECT_EQ(first.asked, 1);
    EXPECT_EQ(deciding.asked, 1);
    EXPECT_EQ(after.asked, 0);

    // Any is the mirror image: the first true child settles it, and the probe behind it stays at
    // zero.
    Probe miss{false}, hit{true}, skipped{false};
    auto any = F::Any(miss.Condition(), hit.Condition(), skipped.Condition());
    EXPECT_TRUE(any->IsSatisfied());
    EXPECT_EQ(miss.asked, 1);
    EXPECT_EQ(hit.asked, 1);
    EXPECT_EQ(skipped.asked, 0);
}

TEST(WrappedCondition, ReadsTheFunctionAtEachCallAndAnEmptyOneIsNeverSatisfied) {
    bool open = false;
    // The flag is captured by reference, so changing it after the condition was built must change
    // the answer. A result stored at construction would fail the second check.
    auto wrapped = F::Wrapped([&open] { return open; });
    EXPECT_FALSE(wrapped->IsSatisfied());
    open = true;
    EXPECT_TRUE(wrapped->IsSatisfied());

    // The capture has to exist before the condition is built and asked, or the warning would go
    // unrecorded. An empty function answers false and leaves exactly one warning.
    engine::LogCapture log;
    EXPECT_FALSE(F::Wrapped({})->IsSatisfied());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "WrappedCondition"), 1);
}

TEST(ProbabilityCondition, RatesOutsideTheRangeAreClampedAndTheEndsNeedNoLuck) {
    struct Case {
        float rate;
        bool always;
    } cases[] = {{-0.5f, false}, {0.0f, false}, {std::nanf(""), false}, {1.0f, true}, {3.0f, true}};
    // A fixed seed gives the same draws on each run, so a failure here can be repeated.
    engine::Random::InitState(11);
    for (auto c : cases) {
        auto condition = F::Probability(c.rate);
        int satisfied = 0;
        // Each answer adds 0 or 1, so the sum must be exactly 0 or 500. Not-a-number belongs with
        // the rates that never succeed.
        for (int i = 0; i < 500; ++i) satisfied += condition->IsSatisfied();
        EXPECT_EQ(satisfied, c.always ? 500 : 0) << c.rate;
    }

    // Rate 0 decides without drawing: the shared sequence goes on where it was.
    engine::Random::InitState(5);
    // The first value after seeding with 5 is the reference. After the same seed and ten
    // evaluations at rate 0, the next value must still equal it; a single hidden draw would move
    // the sequence on.
    const float firstDraw = engine::Random::value();
    engine::Random::InitState(5);
    for (int i = 0; i < 10; ++i) F::Probability(0)->IsSatisfied();
    EXPECT_EQ(engine::Random::value(), firstDraw);
}

TEST(ProbabilityCondition, AMiddleRateComparesOneSharedDrawPerEvaluation) {
    constexpr int evaluations = 2000;
    constexpr float rate = 0.3f;
    engine::Random::InitState(42);
    // The expected answers are raw draws compared with <=. Since the condition later runs from the
    // same seed, it must take exactly one draw per evaluation and none while it is built, or the
    // two sequences drift apart.
    std::vector<bool> expected;
    for (int i = 0; i < evaluations; ++i) expected.push_back(engine::Random::value() <= rate);

    engine::Random::InitState(42);
    auto condition = F::Probability(rate);
    int satisfied = 0;
    for (int i = 0; i < evaluations; ++i) {
        const bool answer = condition->IsSatisfied();
        // Stops at the first difference, because one shifted draw would make the later evaluations
        // meaningless as well.
        ASSERT_EQ(answer, expected[i]) << "evaluation " << i;
        satisfied += answer;
    }
    // With a rate of 0.3 and a tolerance of 0.05, between about 500 and 700 of the 2000 answers
    // may be true.
    EXPECT_NEAR(satisfied / double(evaluations), rate, 0.05);
}

// An ad history the test moves by hand, registered for each of the fixture's runs.
class FakeAdHistory final : public IAdHistory {
public:
    // The span is worked out from the clock at each call, so moving the clock alone is enough to
    // change what a condition sees.
    TimeSpan GetTimeSpanFromLastInterstitial() const override {
        return LocalDateTime::Now() - lastInterstitial;
    }
    int GetTotalGamesOnLastInterstitial() const override { return totalGamesOnLastInterstitial; }
    TimeSpan GetTimeSpanFromLastRewardSuccess() const override {
        return LocalDateTime::Now() - lastRewardSuccess;
    }

    // Until a test sets them, both moments lie at the minimum date, so at an ordinary date the
    // time since either ad is far longer than ten seconds.
    LocalDateTime lastInterstitial = LocalDateTime::MinValue();
    LocalDateTime lastRewardSuccess = LocalDateTime::MinValue();
    int totalGamesOnLastInterstitial = 0;
};

class AdConditionTest : public user_testing::UserTest {
protected:
    // The history goes with the host, as the ad manager's does: each run registers it again.
    AdConditionTest() { AdHistory::Set(&history); }
    void SetUpRun() override {
        UserTest::SetUpRun();
        AdHistory::Set(&history);
    }

    // Passes true and false in turn, starting with true. Both kinds of call count as a game in the
    // totals the tests read.
    static void PlayGames(int games) {
        for (int i = 0; i < games; ++i) UserDataManager::Instance().IncrementGamePlayCount(i % 2 == 0);
    }

    FakeAdHistory history;
};

TEST_F(AdConditionTest, CountConditionsReadTheLiveCounters) {
    PlayGames(5);
    Restart();  // a new start: five games in the record, none since opening
    PlayGames(2);
    // The count since the ad is the total now less the total noted at the ad: 7 - 4 = 3.
    history.totalGamesOnLastInterstitial = 4;
    // Measured now: 7 since install, 2 since opening, 3 since the last interstitial.
    struct Case {
        ConditionPtr condition;
        bool satisfied;
    } cases[] = {
        {F::PlayCountFromInstall(7, Op::Equal), true},
        {F::PlayCountFromInstall(7, Op::Greater), false},
        {F::PlayCountFromInstall(8, Op::Less), true},
        {F::PlayCountFromOpen(2, Op::GreaterThanOrEqualTo), true},
        {F::PlayCountFromOpen(2, Op::NotEqual), false},
        {F::PlayCountFromOpen(3, Op::GreaterThanOrEqualTo), false},
        {F::PlayCountFromLastInterstitialAd(3, Op::LessThanOrEqualTo), true},
        {F::PlayCountFromLastInterstitialAd(3, Op::Less), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.condition->IsSatisfied(), c.satisfied) << c.condition->ToString();
}

TEST_F(AdConditionTest, PlayCountFromLastInterstitialIsSatisfiedOnTheThirdGameAfterIt) {
    PlayGames(4);
    // Noting the current total makes the count start at 0, whatever was played before.
    history.totalGamesOnLastInterstitial = UserDataManager::Instance().GetTotalGames();
    auto condition = F::PlayCountFromLastInterstitialAd(3, Op::GreaterThanOrEqualTo);
    std::vector<bool> afterEachGame;
    for (int game = 0; game < 4; ++game) {
        // Asked before each game, so the entries stand for 0, 1, 2 and 3 games after the ad, and
        // the one added after the loop for 4. With >=3 the first true is therefore the fourth
        // entry.
        afterEachGame.push_back(condition->IsSatisfied());
        PlayGames(1);
    }
    afterEachGame.push_back(condition->IsSatisfied());
    EXPECT_EQ(afterEachGame, (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(AdConditionTest, WallClockIntervalsAreSatisfiedFromExactlyTheirSpan) {
    const LocalDateTime start = now;
    UserDataManager::Instance();  // stamps the install now
    history.lastInterstitial = start;
    history.lastRewardSuccess = start;
    // Each kind pairs at least ten seconds with under ten seconds, so exactly one of the two must
    // hold at any moment. The second span is written in another way for each kind, as 10,000
    // milliseconds, 10 seconds or a sixth of a minute. If that sixth came out even slightly above
    // ten seconds, the check at exactly 10 s would fail.
    struct Kind {
        const char* name;
        ConditionPtr atLeastTenSeconds, underTenSeconds;
    } kinds[] = {
        {"install", F::IntervalFromInstall(10, Op::GreaterThanOrEqualTo),
         F::IntervalFromInstall(SerializableTimeSpan(TimeUnit::Milliseconds, 10'000), Op::Less)},
        {"interstitial", F::IntervalFromLastInterstitialAd(10, Op::GreaterThanOrEqualTo),
         F::IntervalFromLastInterstitialAd(SerializableTimeSpan(TimeUnit::Seconds, 10), Op::Less)},
        {"reward", F::IntervalFromLastRewardAdSuccess(10, Op::GreaterThanOrEqualTo),
         F::IntervalFromLastRewardAdSuccess(SerializableTimeSpan(TimeUnit::Minutes, 10.0f / 60), Op::Less)},
    };
    struct Moment {
        TimeSpan elapsed;
        bool reached;
    } moments[] = {{0s, false}, {9999ms, false}, {10s, true}, {std::chrono::hours(24 * 400), true}};
    for (const auto& moment : moments) {
        // The conditions were built before the clock moves, so they must measure the elapsed time
        // when asked and not when made.
        now = start + moment.elapsed;
        for (const auto& kind : kinds) {
            EXPECT_EQ(kind.atLeastTenSeconds->IsSatisfied(), moment.reached)
                << kind.name << " " << moment.elapsed.count();
            EXPECT_EQ(kind.underTenSeconds->IsSatisfied(), !moment.reached)
                << kind.name << " " << moment.elapsed.count();
        }
    }
}

TEST_F(AdConditionTest, DefaultInterstitialRuleWantsTenSecondsSinceEitherAd) {
    auto condition = DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds();
    // The text pins the shape of the rule: two intervals under one All, so both ads must be far
    // enough back.
    EXPECT_EQ(condition->ToString(),
              "[AllCondition([IntervalCondition>=10Seconds],[IntervalCondition>=10Seconds])]");
    const LocalDateTime start = now;
    struct Case {
        TimeSpan sinceInterstitial, sinceReward;
        bool satisfied;
    } cases[] = {
        {10s, 10s, true},
        {9999ms, 1h, false},
        {1h, 9999ms, false},
        {10s, 1h, true},
    };
    for (const auto& c : cases) {
        now = start + 2h;
        // The clock is set first, because both ad moments are counted back from it. For 9999ms the
        // moment falls one millisecond short of the ten seconds, and that alone must turn the
        // answer to false.
        history.lastInterstitial = now + -c.sinceInterstitial;
        history.lastRewardSuccess = now + -c.sinceReward;
        EXPECT_EQ(condition->IsSatisfied(), c.satisfied)
            << c.sinceInterstitial.count() << " " << c.sinceReward.count();
    }
}

TEST_F(AdConditionTest, WithoutARegisteredHistoryNoAdHasShown) {
    // Undoes the registration made by the fixture, so the conditions have no history to ask.
    AdHistory::Set(nullptr);
    PlayGames(2);
    // The moments are the minimum date, so even a clock at year 1 plus a few seconds reaches the 10 s.
    now = LocalDateTime::MinValue() + 10s;
    EXPECT_TRUE(DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds()->IsSatisfied());
    // One second short of the span the rule must refuse, which shows that a missing history is
    // treated as an ad at the minimum date and not as an automatic yes.
    now = LocalDateTime::MinValue() + 9s;
    EXPECT_FALSE(DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds()->IsSatisfied());
    now = user_testing::At(2026, 5, 1);
    EXPECT_TRUE(DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds()->IsSatisfied());
    // Without a history the total at the last ad counts as 0, so both games count: 2 - 0 = 2.
    EXPECT_TRUE(F::PlayCountFromLastInterstitialAd(2, Op::Equal)->IsSatisfied());
}

TEST_F(AdConditionTest, IntervalFromOpenCountsScaledGameTimeOnly) {
    auto afterOneSecond = F::IntervalFromOpen(1, Op::GreaterThanOrEqualTo);
    engine::Time::SetTimeScale(0);
    // Sixty steps make one second of real time. At scale 0 none of it reaches game time, so the
    // interval has not begun to grow.
    world.Step(300);  // five seconds paused
    EXPECT_EQ(engine::Time::time(), 0.0f);
    EXPECT_FALSE(afterOneSecond->IsSatisfied());
    engine::Time::SetTimeScale(0.5f);
    world.Step(90);  // a second and a half of slow motion is three quarters of a game second
    EXPECT_FALSE(afterOneSecond->IsSatisfied());
    engine::Time::SetTimeScale(1);
    // Sixteen steps add about 0.27 s to the 0.75 s already counted, giving about 1.02 s and just
    // passing the one-second span.
    world.Step(16);
    EXPECT_TRUE(afterOneSecond->IsSatisfied());
    EXPECT_TRUE(F::IntervalFromOpen(SerializableTimeSpan(TimeUnit::Days, 1), Op::Less)->IsSatisfied());
}

TEST_F(AdConditionTest, SpansNoClockCanHoldStillCompare) {
    // A span beyond the clock's range is longer than any time measured; not-a-number is refused.
    const float huge = 1e30f;
    EXPECT_TRUE(F::IntervalFromInstall(SerializableTimeSpan(TimeUnit::Days, huge), Op::Less)->IsSatisfied());
    // The last interstitial is still at the minimum date here, so even some two thousand years
    // measured must compare as shorter than the huge span.
    EXPECT_FALSE(F::IntervalFromLastInterstitialAd(huge, Op::GreaterThanOrEqualTo)->IsSatisfied());
    EXPECT_TRUE(F::IntervalFromLastRewardAdSuccess(-huge, Op::Greater)->IsSatisfied());
    EXPECT_TRUE(F::IntervalFromOpen(huge, Op::Less)->IsSatisfied());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    // Ordinary floating-point rules make not-a-number unequal to everything, so NotEqual would be
    // true if the span were really compared. The false answer shows that it is refused first, with
    // one error for each of the two conditions.
    EXPECT_FALSE(F::IntervalFromOpen(notANumber, Op::NotEqual)->IsSatisfied());
    EXPECT_FALSE(F::IntervalFromInstall(notANumber, Op::NotEqual)->IsSatisfied());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "IntervalCondition"), 2);
}

TEST(ConditionText, EachClassWritesItsOwnForm) {
    const std::string yes = "VirovIvevez.Conditions.SatisfiedCondition";
    const std::string no = "VirovIvevez.Conditions.NonSatisfiedCondition";
    // The table fixes several rules of the text. A null child disappears from All but prints as
    // the satisfied condition under Not. Probabilities print after clamping, so 3 becomes 1. Spans
    // print as whole numbers with a thousands separator, so 1.5 days reads 2Days and the exact
    // span cannot be recovered from the text.
    struct Case {
        ConditionPtr condition;
        std::string text;
    } cases[] = {
        {F::Satisfied(), yes},
        {F::NonSatisfied(), no},
        {F::Wrapped([] { return true; }), "VirovIvevez.Conditions.WrappedCondition"},
        {F::All(F::Satisfied(), nullptr, F::NonSatisfied()), "[AllCondition(" + yes + "," + no + ")]"},
        {F::All(), "[AllCondition()]"},
        {F::Any(F::NonSatisfied()), "[AnyCondition(" + no + ")]"},
        {F::Not(nullptr), "[NotCondition" + yes + "]"},
        {F::Not(F::Any()), "[NotCondition[AnyCondition()]]"},
        {F::Probability(0.25f), "[ProbabilityCondition0.25]"},
        {F::Probability(3), "[ProbabilityCondition1]"},
        {F::Probability(-1), "[ProbabilityCondition0]"},
        {F::Probability(0.00001f), "[ProbabilityCondition1E-05]"},
        // The count and interval kinds keep their base's name.
        {F::PlayCountFromOpen(3, Op::GreaterThanOrEqualTo), "[CountCondition>=3]"},
        {F::PlayCountFromInstall(-2, Op::NotEqual), "[CountCondition!=-2]"},
        {F::PlayCountFromLastInterstitialAd(0, Op::Equal), "[CountCondition==0]"},
        {F::IntervalFromLastInterstitialAd(10, Op::GreaterThanOrEqualTo), "[IntervalCondition>=10Seconds]"},
        {F::IntervalFromInstall(SerializableTimeSpan(TimeUnit::Days, 1.5f), Op::Less),
         "[IntervalCondition<2Days]"},
        {F::IntervalFromLastRewardAdSuccess(SerializableTimeSpan(TimeUnit::Milliseconds, 1500),
                                            Op::LessThanOrEqualTo),
         "[IntervalCondition<=1,500Milliseconds]"},
        {F::IntervalFromOpen(90, Op::Greater), "[IntervalCondition>90Seconds]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.condition->ToString(), c.text);
}

}  // namespace
