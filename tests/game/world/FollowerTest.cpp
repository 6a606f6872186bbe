/*
 * Checks how characters trail behind a leader, and how characters waiting in a stage part come to
 * join the hero's chain. The first fixture builds the managers, the follower pool and the hero in
 * a headless world; a follower is taken from the pool, handed to the hero, and then replays the
 * one ahead of it a quarter of a second late. The second fixture adds a stage part whose two
 * waiting characters sink on parachutes until they are caught or hit a needle. Time moves only
 * through world.Step, counted at 60 frames a second, so frame counts stand for seconds.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/storage/Preferences.h"
#include "game/flow/MySkinGroup.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/scene/FollowerPoolBuilder.h"
#include "game/world/ActorSkinChanger.h"
#include "game/world/CharacterPart.h"
#include "game/world/GameManager.h"
#include "game/world/MimicryCharacterPoint.h"
#include "game/world/MySkin.h"
#include "game/world/PlayerBuilder.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerMimicryCharacterController.h"
#include "game/world/PlayerMimicryCharacterPool.h"
#include "game/world/TagName.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/MyUserDataManager.h"

namespace {

using engine::Vector3;

// Moves its object along a wavy climb each frame, before the followers' routines run.
class Mover : public engine::Behaviour {
public:
    // Index i holds the pose set in frame i, so a lag in frames becomes a plain index offset from
    // the end.
    std::vector<Vector3> path;  // the pose of every frame so far
    void Update() override {
        const float t = static_cast<float>(path.size());
        transform().SetPosition({3 * std::sin(t * 0.2f), t * 0.5f, 0});
        // Stores what the transform reports, not the computed vector, so that later exact
        // comparisons use the same rounding.
        path.push_back(transform().position());
    }
};

// Looks the renderer up through the skin the follower wears now, so the follower must already have
// one, with an object at this exact path.
engine::Color BodyColor(PlayerMimicryCharacterController& follower) {
    auto* skin = follower.Owner()->SkinChanger()->skin();
    return skin->gameObject().Find("Art/Body")->GetComponent<engine::SpriteRenderer>()->color;
}
engine::Color ScarfColor(PlayerMimicryCharacterController& follower) {
    auto* skin = follower.Owner()->SkinChanger()->skin();
    return skin->gameObject().Find("Art/Body/Scarf")->GetComponent<engine::SpriteRenderer>()->color;
}

class FollowerTest : public ::testing::Test {
protected:
    // The game state and the seek range live outside the world object, so they are set again for
    // each test instead of being inherited from the one before. Managers, pool and hero are all
    // built before the first step, and the hero's Init comes after it.
    void SetUp() override {
        ASSERT_FALSE(engine::Preferences::Open(folder / "preferences.db"));
        GameManager::Instance().currentState = GameState::InGame;
        MimicryCharacterPoint::SetDefaultSeekRange();
        RegisterSkinTemplates();
        auto& controller = world.host().CreateObject("GameController");
        skins = &BuildSkinManager();
        userData = &controller.AddComponent<TovariUtilities::MyUserDataManager>();
        pool = &BuildFollowerPool();
        hero = &BuildPlayer(world.host(), PlayerSettings{});
        world.Step();
        hero->Init();
    }

    // Takes a follower from the pool and hands it to the hero, as a gain in play does. EXPECT_NE
    // is used because the fatal ASSERT macros only work in functions that return void.
    PlayerMimicryCharacterController& Gain() {
        auto* follower = pool->GetInstance();
        EXPECT_NE(follower, nullptr);
        hero->AddChild(*follower);
        return *follower;
    }
    // The hero's physics contacts, as the step would deliver them.
    static void Stay(MimicryCharacterPoint& point, PlayerFacade& player) {
        // The call goes through the base class and hands over the hero's circle collider, so a
        // test decides exactly how many contacts happen without needing a physics step.
        static_cast<engine::Behaviour&>(point).OnTriggerStay2D(
            *player.GetComponent<engine::CircleCollider2D>());
    }

    // Members are destroyed in reverse order, so the world goes down while the folder with the
    // open preferences still exists. The raw pointers below own nothing; they point to objects
    // living in the world.
    engine::testing::TempFolder folder;
    engine::testing::World world;
    MySkinManager* skins = nullptr;
    TovariUtilities::MyUserDataManager* userData = nullptr;
    PlayerMimicryCharacterPool* pool = nullptr;
    PlayerFacade* hero = nullptr;
};

TEST_F(FollowerTest, EachFollowerReplaysItsLeadersPathAQuarterSecondLate) {
    auto& leaderObject = world.host().CreateObject("Leader");
    auto& leader = leaderObject.AddComponent<ActorAnimationChanger>();
    auto& mover = leaderObject.AddComponent<Mover>();
    // One frame first, so the leader has a recorded pose before anyone joins it.
    world.Step();
    auto& first = *pool->GetInstance();
    auto& second = *pool->GetInstance();
    first.SetTarget(&leader);
    second.SetTarget(first.AnimationChanger());
    const Vector3 joinedAt = first.transform().position();
    EXPECT_EQ(joinedAt, leaderObject.transform().position()) << "a follower joins at its leader's pose";

    // Ten frames are 0.17 s, less than the 0.25 s lag, so the first follower has nothing old
    // enough to replay. After 50 more, a full second has passed, enough for both lags in a row.
    world.Step(10);
    EXPECT_FALSE(first.CanMimicry());
    EXPECT_EQ(first.transform().position(), joinedAt) << "still while recording";
    world.Step(50);
    ASSERT_TRUE(first.CanMimicry());
    ASSERT_TRUE(second.CanMimicry());
    const int lag = first.QueuedFrames();
    EXPECT_GE(lag, 15) << "0.25 s at 60 frames a second";
    EXPECT_LE(lag, 16);
    // The newest pose is at size - 1. With 61 poses and a lag of 15, the first follower must stand
    // at path[45] and the second, two lags behind, at path[30].
    const auto& path = mover.path;
    EXPECT_EQ(first.transform().position(), path[path.size() - 1 - static_cast<std::size_t>(lag)]);
    EXPECT_EQ(second.transform().position(), path[path.size() - 1 - static_cast<std::size_t>(2 * lag)])
        << "the second replays the first";
    EXPECT_TRUE(first.trail->enabled()) << "the trail comes on with the replay";
}

TEST_F(FollowerTest, TheChainCopiesAnimationsAfterTheLag) {
    auto& first = Gain();
    auto& second = Gain();
    EXPECT_EQ(first.Target(), hero->AnimationChanger());
    EXPECT_EQ(second.Target(), first.AnimationChanger());
    EXPECT_EQ(hero->AnimationChanger()->OnAnimationChanged.size(), 1u) << "one listener: the follower behind";

    hero->AnimationChanger()->ChangeAnimation(ActorAnimationName::JumpUp, 5, 0.1f);
    // The frames bracket each lag of 15 or 16: at 14 the first follower is still idle, at 17 it
    // has changed while the second has not, and at 33 two lags have passed, so the second has
    // changed too.
    world.Step(14);
    EXPECT_EQ(first.AnimationChanger()->CurrentAnimationName, ActorAnimationName::Idle);
    world.Step(3);
    EXPECT_EQ(first.AnimationChanger()->CurrentAnimationName, ActorAnimationName::JumpUp);
    EXPECT_EQ(second.AnimationChanger()->CurrentAnimationName, ActorAnimationName::Idle);
    world.Step(16);
    EXPECT_EQ(second.AnimationChanger()->CurrentAnimationName, ActorAnimationName::JumpUp);
}

TEST_F(FollowerTest, FollowersWearUnlockedSkinsAndTakeTheColoursInTurn) {
    // Set before the first follower is taken, so the turn through the colours starts with this
    // list.
    pool->colors = {engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}, engine::Color{0, 0, 1, 1}};
    skins->UnlockSkin("CharacterMint");
    const engine::Color32 defaultBody = skins->GetSkinInfo("CharacterDefault")->bodyColor;
    const engine::Color32 mintBody = skins->GetSkinInfo("CharacterMint")->bodyColor;
    // All followers are kept, so the scarf check below runs after all 24 were handed out and would
    // notice a later one recolouring an earlier one.
    std::vector<PlayerMimicryCharacterController*> followers;
    bool sawDefault = false, sawMint = false;
    for (int i = 0; i < 24; ++i) {
        auto& follower = *pool->GetInstance();
        followers.push_back(&follower);
        // Converted to 8-bit channels so that it can be compared exactly with the skin's body
        // colour.
        const engine::Color32 body = BodyColor(follower);
        EXPECT_TRUE(body == defaultBody || body == mintBody) << "only unlocked skins";
        sawDefault = sawDefault || body == defaultBody;
        sawMint = sawMint || body == mintBody;
    }
    EXPECT_TRUE(sawDefault && sawMint);
    // Index i % 3 gives colours 0, 1, 2 and then 0 again for the fourth follower.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ScarfColor(*followers[static_cast<std::size_t>(i)]),
                  pool->colors[static_cast<std::size_t>(i % 3)])
            << "the fourth takes the first colour again";
}

TEST_F(FollowerTest, LossesGoBackToThePoolFromTheTail) {
    auto& first = Gain();
    auto& second = Gain();
    // Twenty frames are a third of a second, longer than one follower's lag of 0.25 s.
    world.Step(20);
    // The loop's loss of one follower: from the tail, reset, out of the list, back to the pool.
    auto* lost = hero->Children.back().Get();
    ASSERT_EQ(lost, &second);
    // The raw pointer was taken before the list entry goes, because the follower is still needed
    // for its return to the pool. Init clears the target, the replay and the trail, so the next
    // user of this instance does not start with old state.
    lost->Init();
    hero->Children.pop_back();
    pool->ReturnInstance(lost);
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_EQ(second.Target(), nullptr);
    EXPECT_FALSE(second.CanMimicry());
    EXPECT_FALSE(second.trail->enabled());

    auto& third = Gain();
    EXPECT_EQ(&third, &second) << "the pool hands the lost one out again";
    EXPECT_EQ(third.Target(), first.AnimationChanger()) << "joins behind the last one left";
    // The list holds two followers here, but ChildrenCount is 3: it counts gains and is not
    // lowered by a loss.
    EXPECT_EQ(hero->ChildrenCount, 3);

    // At the next set-up the pool takes every follower back and the hero starts with none.
    pool->ReturnAllInstance();
    // The followers went back to the pool just before; Init then empties the hero's list, so
    // neither side keeps hold of the other's.
    hero->Init();
    EXPECT_TRUE(hero->Children.empty());
    EXPECT_TRUE(pool->ActiveInstanceList().empty());
    EXPECT_FALSE(first.gameObject().activeSelf());
}

TEST_F(FollowerTest, TheGiantAbsorbsEveryFollower) {
    auto& first = Gain();
    auto& second = Gain();
    // Growing empties the hero's list and returns the followers to the pool in the same call; no
    // frame has to pass.
    hero->Giant();
    EXPECT_TRUE(hero->Children.empty());
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_TRUE(pool->ActiveInstanceList().empty());
    auto& late = Gain();
    EXPECT_FALSE(late.gameObject().activeSelf()) << "gained while giant: back to the pool at once";
    EXPECT_TRUE(hero->Children.empty());
    // The follower gained while giant was sent back at once but still raises the count: two
    // before, one after.
    EXPECT_EQ(hero->ChildrenCount, 3);
}

// Adds a real stage part with two waiting characters to the hero and pool of the base fixture.
class WaitingCharacterTest : public FollowerTest {
protected:
    void SetUp() override {
        FollowerTest::SetUp();
        part = engine::Instantiate("Stage/Character/CharacterCenter");
        ASSERT_NE(part, nullptr);
        points = part->GetComponentsInChildren<MimicryCharacterPoint>();
        // The tests index points[0] and points[1] directly, so any other number of characters must
        // stop them here.
        ASSERT_EQ(points.size(), 2u);
        for (auto* obstacle : part->GetComponentsInChildren<Obstacle>()) obstacle->Init();
        userData->Init(0);
    }
    // Moves the part so that the hero (held by its kinematic body) is this far to the point's right.
    void HeroBeside(MimicryCharacterPoint& point, float distance) {
        // Shifts the whole part by the gap between the wanted and the current place of the point.
        // With the hero at x 0, a distance of 12 and the point at x -5, the wanted x is -12 and
        // the part moves by -7. The other point moves along with it.
        const Vector3 wanted = hero->transform().position() - Vector3{distance, 0, 0};
        part->transform().SetPosition(part->transform().position() + wanted - point.transform().position());
    }

    engine::testing::RealStageParts realParts;
    engine::SceneObject* part = nullptr;
    std::vector<MimicryCharacterPoint*> points;
};

TEST_F(WaitingCharacterTest, SinksSwayingOnceTheGameIsOnAndTheHeroNear) {
    auto& point = *points[0];
    ASSERT_NE(point.character.Get(), nullptr);
    EXPECT_TRUE(point.character->gameObject().activeInHierarchy());
    EXPECT_EQ(point.col->radius(), MimicryCharacterPoint::TriggerRadius);
    HeroBeside(point, 80);
    point.Init();
    Vector3 start = point.transform().position();
    world.Step(30);
    EXPECT_EQ(point.transform().position(), start) << "beyond 70 units it waits";
    HeroBeside(point, 60);
    // Read again because HeroBeside has just moved the point.
    start = point.transform().position();
    // 61 frames at 3.5 units a second make about 3.56 units, inside the tolerance of 0.2.
    world.Step(61);
    EXPECT_NEAR(start.y - point.transform().position().y, 3.5f, 0.2f) << "3.5 units a second";
    EXPECT_NEAR(point.transform().localEulerAngles().z, 12, 0.5f) << "12 degrees over the first sway";

    point.OnHitNeedle();
    EXPECT_FALSE(point.parashoot->activeSelf());
    EXPECT_EQ(point.character->AnimationChanger()->CurrentAnimationName, ActorAnimationName::JumpDown);
    // Half a second lets any remaining motion end before the reference pose is taken; the next
    // half second must not change it.
    world.Step(30);
    const Vector3 broken = point.transform().position();
    world.Step(30);
    EXPECT_EQ(point.transform().position(), broken) << "after the break it stops";
}

TEST_F(WaitingCharacterTest, ANeedleUnderTheSinkingCharacterBreaksItsParachute) {
    auto& breaking = *points[0];
    auto& spared = *points[1];  // 10 units to the side: nothing under it
    HeroBeside(breaking, 30);
    for (auto* point : points) point->Init();
    const Vector3 start = breaking.transform().position();
    auto& needle = world.host().CreateObject("Needle");
    needle.SetTag(TagName::Needle);
    // The needle's tip is 5.4 units below the start, and at 3.5 units a second the character
    // covers that in under two seconds, well within the five allowed.
    needle.transform().SetPosition(start - Vector3{0, 6, 0});
    needle.AddComponent<engine::PolygonCollider2D>().SetPoints({{-0.5f, -0.7f}, {0.5f, -0.7f}, {0, 0.6f}});

    ASSERT_TRUE(world.StepUntil([&] { return !breaking.parashoot->activeSelf(); }, 5 * 60))
        << "it sinks onto the needle";
    EXPECT_FALSE(breaking.col->enabled()) << "it can no longer be caught";
    EXPECT_EQ(breaking.character->AnimationChanger()->CurrentAnimationName, ActorAnimationName::JumpDown);
    // Proves that the character really sank before the break, rather than breaking where it
    // started.
    EXPECT_LT(breaking.transform().position().y, start.y - 3);
    world.Step(30);
    const Vector3 broken = breaking.transform().position();
    world.Step(30);
    EXPECT_EQ(breaking.transform().position(), broken) << "after the break it stops";
    EXPECT_TRUE(spared.parashoot->activeSelf());
    EXPECT_TRUE(spared.col->enabled());
}

TEST_F(WaitingCharacterTest, TheHeroDrawsInAndCatchesWithinTheSeekRange) {
    struct Case {
        bool fever;
        bool drawn;
    } cases[] = {{false, false}, {true, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.fever);
        // Run again for each case so that the fever case does not start from what the default case
        // left behind.
        for (auto* obstacle : part->GetComponentsInChildren<Obstacle>()) obstacle->Init();
        auto& point = *points[0];
        c.fever ? MimicryCharacterPoint::SetFeverSeekRange() : MimicryCharacterPoint::SetDefaultSeekRange();
        // Twelve units lie outside the default seek range and inside the fever one, so the same
        // contact moves the point only in the second case.
        HeroBeside(point, 12);
        const Vector3 start = point.transform().position();
        Stay(point, *hero);
        EXPECT_EQ(point.transform().position() != start, c.drawn);
    }
    // Drawn in step by step until within 4.5 units: caught.
    auto& point = *points[0];
    // Taken before the catch, to show that the very character that was waiting joins the hero, not
    // a fresh one from the pool.
    auto* follower = point.character.Get();
    // The fever range of the last case still holds. A disabled collider marks the catch, and the
    // cap of 20 contacts ends the loop if the point never comes near enough.
    for (int step = 0; step < 20 && point.col->enabled(); ++step) Stay(point, *hero);
    ASSERT_EQ(hero->Children.size(), 1u);
    EXPECT_EQ(hero->Children[0].Get(), follower);
    EXPECT_FALSE(point.col->enabled());
    EXPECT_FALSE(point.parashoot->activeSelf());
    EXPECT_EQ(userData->CurrentHumanNum, 1);
    // Once caught, the follower hangs under the pool's object, no longer under the stage part.
    EXPECT_EQ(&follower->transform().parent()->gameObject(), &pool->gameObject());
}

TEST_F(WaitingCharacterTest, CatchingEveryCharacterOfAPartPraisesOnce) {
    std::vector<std::string> words;
    CharacterPart::Praise = [&words](const std::string& word) { words.push_back(word); };
    // The part holds two characters, so the first catch leaves one waiting and says nothing; the
    // second completes the part.
    points[0]->OnHitPlayer();
    EXPECT_TRUE(words.empty());
    points[1]->OnHitPlayer();
    EXPECT_EQ(words, std::vector<std::string>{"NICE!"});
    EXPECT_EQ(part->GetComponent<CharacterPart>()->count, 0) << "the count starts again";
}

TEST_F(WaitingCharacterTest, CaughtByTheGiantGoesBackToThePoolButStillCounts) {
    hero->Giant();
    auto* follower = points[0]->character.Get();
    // The catch raises both the user's count and the hero's ChildrenCount, although the giant
    // keeps nobody in the list.
    points[0]->OnHitPlayer();
    EXPECT_TRUE(hero->Children.empty());
    EXPECT_FALSE(follower->gameObject().activeSelf());
    EXPECT_EQ(userData->CurrentHumanNum, 1);
    EXPECT_EQ(hero->ChildrenCount, 1);
}

}  // namespace
