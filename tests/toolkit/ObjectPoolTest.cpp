/*
 * Tests a component pool that clones an inactive model child, hands the copies out, takes them
 * back and now and then destroys surplus idle ones. The pool keeps one list of all its copies and
 * one of those in use; idle copies are reused from the front of a queue, so the order of returns
 * decides both what is handed out next and what is trimmed. The last test covers a generator built
 * on the same lists, which lays its objects out in a row.
 */
#include "toolkit/ObjectPool.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "support/World.h"
#include "toolkit/RegularIntervalObjectGenerator.h"

using namespace TovariUtilities;
using engine::Ref;
using engine::SceneObject;

namespace {

// The smallest component a pool accepts; it counts Init calls so that reuse can be told from
// creation.
class Thing : public PoolableComponent {
public:
    int inits = 0;
    void Init() override { ++inits; }
};

using ThingPool = ObjectPool<Thing>;

// A pool whose first child is the inactive model, built as scene data is: fields set before it wakes.
template <typename Pool = ThingPool>
Pool& MakePool(int maxCount, bool isAwakeInstance = false) {
    const auto& model =
        engine::Templates::Register("Test/Thing", [](SceneObject& root) { root.AddComponent<Thing>(); });
    auto& host = engine::Host::Current();
    host.BeginConstruction();
    auto& object = engine::CreateObject("Pool");
    auto& pool = object.AddComponent<Pool>();
    pool.maxCount = maxCount;
    pool.isAwakeInstance = isAwakeInstance;
    // The model must be a child and inactive before construction ends, because a pool with
    // isAwakeInstance set makes its copies from it on waking.
    engine::Instantiate(model, &object.transform()).SetActive(false);
    host.EndConstruction();
    return pool;
}

std::vector<Thing*> Get(ThingPool& pool, int count) {
    std::vector<Thing*> copies;
    // Nothing is returned in between, so the copies are all different and their index is the order
    // of creation.
    for (int i = 0; i < count; ++i) copies.push_back(pool.GetInstance());
    return copies;
}

class ObjectPoolTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(ObjectPoolTest, TrimDestroysTheIdleCopiesReturnedFirst) {
    struct Case {
        const char* what;
        int maxCount;
        int handedOut;
        // The surplus is taken from the front of this order. Returning 4, 3, 2, 1, 0 with maxCount
        // 3 destroys 4 and 3.
        std::vector<int> returnOrder;  // indices into the handed-out copies
        // Listed in order of creation, as the pool's own list is. In the third case 4 copies
        // against maxCount 1 leave a surplus of 3, but only 3 and 1 are idle, so the two in use
        // stay and the pool remains above its limit.
        std::vector<int> survivors;    // copies left after one trim
    } cases[] = {
        {"five returned in hand-out order, keep three", 3, 5, {0, 1, 2, 3, 4}, {2, 3, 4}},
        {"five returned backwards, keep three", 3, 5, {4, 3, 2, 1, 0}, {0, 1, 2}},
        {"in-use copies are never trimmed", 1, 4, {3, 1}, {0, 2}},
        {"at or under maxCount nothing goes", 4, 4, {0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new pool, so its trim interval starts afresh although the world's clock
        // runs on.
        auto& pool = MakePool(c.maxCount);
        auto copies = Get(pool, c.handedOut);
        for (int i : c.returnOrder) pool.ReturnInstance(copies[i]);
        world.Step(599);  // just under 10 s
        EXPECT_EQ(pool.InstanceList().size(), static_cast<std::size_t>(c.handedOut));
        // 601 frames in all, which carries the summed frame times safely past 10 s.
        world.Step(2);
        std::vector<Ref<Thing>> expected;
        for (int i : c.survivors) expected.emplace_back(copies[i]);
        EXPECT_EQ(pool.InstanceList(), expected);
        engine::Destroy(pool.gameObject());
        // Lets the destruction finish before the next case builds its pool.
        world.Step();
    }
}

TEST_F(ObjectPoolTest, ReturnsAreReusedOldestFirstAndReturnAllReversesTheHandOut) {
    auto& pool = MakePool(3);
    auto abc = Get(pool, 3);
    // Returns from the last copy handed out to the first, and leaves them inactive below the
    // pool's transform.
    pool.ReturnAllInstance();
    EXPECT_TRUE(pool.ActiveInstanceList().empty());
    for (auto* copy : abc) {
        EXPECT_FALSE(copy->gameObject().activeSelf());
        EXPECT_EQ(copy->transform().parent(), &pool.transform());
    }
    EXPECT_EQ(pool.GetInstance(), abc[2]) << "idle list is C, B, A";
    EXPECT_EQ(pool.GetInstance(), abc[1]);
    EXPECT_EQ(abc[2]->inits, 2) << "Init runs on reuse as on creation";
    EXPECT_TRUE(abc[2]->gameObject().activeSelf());
    EXPECT_EQ(pool.InstanceList().size(), 3u) << "nothing new was made";
}

TEST_F(ObjectPoolTest, AwakeInstanceStartsWithIdleCopiesAndReusesTheFirst) {
    auto& pool = MakePool(3, true);
    ASSERT_EQ(pool.InstanceList().size(), 3u);
    for (const auto& copy : pool.InstanceList()) EXPECT_FALSE(copy->gameObject().activeSelf());
    Thing* first = pool.InstanceList()[0].Get();
    // ReturnAll gave the idle list C, B, A: the first made was the last handed back.
    Thing* handed = pool.GetInstance();
    // Index 2 is the copy made last, which stands first in the idle list.
    EXPECT_EQ(handed, pool.InstanceList()[2].Get());
    EXPECT_NE(handed, first);
    EXPECT_EQ(pool.InstanceList().size(), 3u);
}

TEST_F(ObjectPoolTest, SetOriginalKeepsCopiesForTheSameTemplateAndDropsThemForAnother) {
    auto& pool = MakePool(3);
    auto copies = Get(pool, 2);
    pool.ReturnInstance(copies[0]);
    // Setting the original it already has must change nothing, even with one copy idle and one in
    // use.
    pool.SetOriginal(pool.GetOriginal());
    EXPECT_EQ(pool.InstanceList().size(), 2u);

    // Made from the same template, yet a different object: the pool compares the original itself,
    // not the template behind it.
    auto& other = engine::Instantiate(*engine::Templates::Find("Test/Thing"));
    pool.SetOriginal(other.GetComponent<Thing>());
    EXPECT_TRUE(pool.InstanceList().empty());
    EXPECT_TRUE(pool.ActiveInstanceList().empty());
    // Destroyed objects are only marked until the frame ends, so the old pointers can still be
    // read here but not after the next Step.
    EXPECT_TRUE(copies[1]->gameObject().IsDestroying()) << "copies in use go too";
    EXPECT_TRUE(copies[0]->gameObject().IsDestroying());
    world.Step();
    // The pool works on with the new original.
    EXPECT_NE(pool.GetInstance(), nullptr);
}

TEST_F(ObjectPoolTest, ReturningADestroyedCopyOrOneTwiceKeepsThePoolSound) {
    auto& pool = MakePool(3);
    auto copies = Get(pool, 2);
    // The handle is made while the copy is alive; returning it must take the copy out of both
    // lists and not make it idle.
    Ref<Thing> destroyed(copies[0]);
    engine::Destroy(copies[0]->gameObject());
    pool.ReturnInstance(destroyed);  // marked, not yet freed
    EXPECT_EQ(pool.ActiveInstanceList(), (std::vector<Ref<Thing>>{copies[1]}));
    EXPECT_EQ(pool.InstanceList().size(), 1u);

    engine::LogCapture capture;
    pool.ReturnInstance(copies[1]);
    pool.ReturnInstance(copies[1]);  // the second return is ignored
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "not handed out"), 1);
    world.Step();
    // The idle list holds one entry despite the two returns, so the first request reuses it and
    // the second has to make a new copy.
    Thing* a = pool.GetInstance();
    Thing* b = pool.GetInstance();
    EXPECT_EQ(a, copies[1]);
    EXPECT_NE(b, a) << "one copy is never handed out twice";

    // Freed before its return: the empty handle is dropped along with the dead entry.
    Ref<Thing> freed(b);
    engine::Destroy(b->gameObject());
    // After this frame b is freed and must not be followed; the handle made from it is now empty.
    world.Step();
    pool.ReturnInstance(freed);
    pool.ReturnAllInstance();
    EXPECT_TRUE(pool.ActiveInstanceList().empty());
    // Only a is left: the dead entry is gone from the full list as well as from the active one.
    EXPECT_EQ(pool.InstanceList(), (std::vector<Ref<Thing>>{a}));
}

TEST_F(ObjectPoolTest, NoOriginalLogsAndHandsOutNothing) {
    auto& object = engine::CreateObject("EmptyPool");
    auto& pool = object.AddComponent<ThingPool>();
    engine::LogCapture capture;
    // This pool has no child to serve as the model, so the request logs an error and gives null.
    EXPECT_EQ(pool.GetInstance(), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "no original"), 1);
    // The failed request must not leave an empty entry among the copies in use.
    EXPECT_TRUE(pool.ActiveInstanceList().empty());
}

TEST_F(ObjectPoolTest, GeneratorLaysOutARowAndPrependsInDepth) {
    using Generator = RegularIntervalObjectGenerator<Thing>;
    auto& host = engine::Host::Current();
    host.BeginConstruction();
    auto& object = engine::CreateObject("Row");
    object.transform().SetPosition({1, 2, 0});
    auto& generator = object.AddComponent<Generator>();
    // The offset between neighbours. Starting at the generator's own place (1, 2, 0), the objects
    // stand at z = 0, 5, 10 and so on up to 45.
    generator.objectDistance = {0, 0, 5};
    engine::Instantiate(
        engine::Templates::Register("Test/RowThing", [](SceneObject& root) { root.AddComponent<Thing>(); }),
        &object.transform())
        .SetActive(false);
    host.EndConstruction();
    world.Step();  // its first frame lays the row out

    ASSERT_EQ(generator.ActiveInstanceList().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(generator.ActiveInstanceList()[i]->transform().position(), engine::Vector3(1, 2, 5.0f * i));
    }
    EXPECT_EQ(generator.TotalObjectCount(), 10);
    Thing* front = generator.GenerateAtFirst();
    // One distance before the first object: 0 - 5 = -5.
    EXPECT_EQ(front->transform().position(), engine::Vector3(1, 2, -5));
    EXPECT_EQ(generator.ActiveInstanceList().front(), front);
    // The object put in front does not raise this count, though it does join the active list.
    EXPECT_EQ(generator.TotalObjectCount(), 10);
}

}  // namespace
