/*
 * Steps a small world frame by frame and checks which hooks run, in what order, and what the scene
 * looks like afterwards. Probe behaviours append a line per hook to one shared journal; a test
 * takes the lines since its last look and compares them whole, so a missing, extra or misplaced
 * hook fails. Because taking empties the journal, a test that does not care about set-up hooks
 * must take them before the part it measures. Further tests cover lookups, scene loads, parenting
 * and the exactness of set rotations.
 */
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "support/World.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

// Writes "<label>.<Hook>" for every hook that runs.
class Probe : public Behaviour {
public:
    explicit Probe(std::string label) : label(std::move(label)) {}
    std::string label;
    // Counted, not journaled: the number of fixed steps varies from frame to frame (50 steps in 60
    // frames), and their lines would upset the exact comparisons.
    int fixedUpdates = 0;
    // Runs after the Update line is written, so whatever it triggers shows up behind that line. It
    // gets the probe itself so that it can disarm itself.
    std::function<void(Probe&)> onUpdate;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal.push_back(label + "." + hook); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The world is a member and so outlives the test body. Clearing here drops any lines written
    // while an earlier test's world was being torn down.
    void SetUp() override { journal.clear(); }
    // Hands over the lines written since the last call and leaves the journal empty, so the next
    // comparison starts afresh.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    engine::testing::World world;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderAcrossALifetime) {
    auto& object = CreateObject("A");
    object.AddComponent<Probe>("A");
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"})) << "creation hooks run inside AddComponent";

    world.Step();
    EXPECT_EQ(Take(), (Lines{"A.Start", "A.Update", "A.LateUpdate"}));
    world.Step();
    EXPECT_EQ(Take(), (Lines{"A.Update", "A.LateUpdate"}));

    object.SetActive(false);
    world.Step();
    object.SetActive(true);
    // One comparison spans the switch off, a whole frame and the switch on. The two lines also
    // show that the frame between them ran nothing.
    EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A.OnEnable"}))
        << "no Awake or Start again, no updates while inactive";

    Destroy(object);
    EXPECT_EQ(Take(), Lines{}) << "destruction waits for the end of the frame";
    world.Step();
    // The doomed object still gets its updates in this frame; the teardown comes after LateUpdate.
    EXPECT_EQ(Take(), (Lines{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdatesAndStartsWhenEnabled) {
    auto& object = CreateObject("A");
    auto& probe = object.AddComponent<Probe>("A");
    probe.SetEnabled(false);
    // Discards the creation hooks and the OnDisable. No frame has run yet, so Start is still owed
    // and has to come in the first frame after enabling.
    Take();
    world.Step(2);
    EXPECT_EQ(Take(), Lines{});
    probe.SetEnabled(true);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeOnInactiveObjectWaitsForActivation) {
    auto& object = CreateObject("A");
    object.SetActive(false);
    object.AddComponent<Probe>("A");
    EXPECT_EQ(Take(), Lines{});
    object.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"}));
}

// Not on the fixture, since every case needs a world of its own: the checks on the time expect a
// clock that starts at zero.
TEST(LifecycleTiming, FixedStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        int fixedSteps;
    } cases[] = {
        {1.0f, 60, 50},  // 1 s of frames holds 50 steps of 0.02 s
        {0.5f, 60, 25},
        {0.0f, 60, 0},  // no fixed step while paused
        {1.0f, 5, 4},   // 0.0833 s
    };
    for (const auto& c : cases) {
        engine::testing::World local;
        journal.clear();
        auto& probe = CreateObject("A").AddComponent<Probe>("A");
        Time::SetTimeScale(c.timeScale);
        // Each frame is 1/60 s, multiplied by the time scale before fixed steps are cut from it.
        // Five frames make 0.0833 s, which holds 4 whole steps of 0.02 s with 0.0033 s left over.
        local.Step(c.frames);
        EXPECT_EQ(probe.fixedUpdates, c.fixedSteps) << "time scale " << c.timeScale;
        EXPECT_NEAR(Time::time(), c.frames / 60.0f * c.timeScale, 1e-5f);
        EXPECT_NEAR(Time::unscaledTime(), c.frames / 60.0f, 1e-5f);
    }
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedDuringAFrame) {
    auto& spawner = CreateObject("Spawner").AddComponent<Probe>("S");
    Take();
    Ref<SceneObject> spawned;
    // Acts in one frame only, as it clears itself at the end. The reference to the new object is
    // held outside, so later frames can look at it and destroy it.
    spawner.onUpdate = [&](Probe& self) {
        if (!spawned) spawned = &CreateObject("B");
        if (spawned->GetComponent<Probe>() == nullptr) spawned->AddComponent<Probe>("B");
        self.onUpdate = nullptr;
    };
    world.Step();
    // The newcomer gets neither Update nor LateUpdate in the frame that made it, although
    // LateUpdate had not yet run.
    EXPECT_EQ(Take(), (Lines{"S.Start", "S.Update", "B.Awake", "B.OnEnable", "S.LateUpdate"}))
        << "a behaviour made during Update is woken at once and first updated in the next frame";
    world.Step();
    EXPECT_EQ(Take(), (Lines{"B.Start", "S.Update", "B.Update", "S.LateUpdate", "B.LateUpdate"}))
        << "every pending Start runs before the frame's first Update";

    spawner.onUpdate = [&](Probe& self) {
        Destroy(spawned.Get());
        self.onUpdate = nullptr;
    };
    world.Step();
    // Destroyed in the middle of Update by a behaviour that runs before it, the object still
    // finishes the frame and is torn down after the last LateUpdate.
    EXPECT_EQ(Take(),
              (Lines{"S.Update", "B.Update", "S.LateUpdate", "B.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_FALSE(spawned) << "the handle reads as empty once the object is freed";
}

TEST_F(LifecycleTest, HandlesReadEmptyAfterDestroy) {
    auto& object = CreateObject("A");
    auto& probe = object.AddComponent<Probe>("P");
    auto& other = object.AddComponent<Probe>("Q");
    Ref<SceneObject> objectRef(object);
    Ref<Probe> probeRef(probe);
    // Held through the base class, to show that such a handle empties as well.
    Ref<Behaviour> otherRef(other);

    Destroy(probe);
    EXPECT_TRUE(probeRef) << "still there until the end of the frame";
    world.Step();
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef, nullptr);
    ASSERT_TRUE(objectRef) << "destroying a component leaves its object";
    // With the first probe gone, the lookup by type moves on to the second one on the same object.
    EXPECT_EQ(objectRef->GetComponent<Probe>(), &other);

    Destroy(object);
    world.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(otherRef);
}

TEST_F(LifecycleTest, DestroyingAParentTakesChildrenAndRunsTheirHooks) {
    auto& parent = CreateObject("P");
    parent.AddComponent<Probe>("P");
    auto& child = CreateObject("C", &parent.transform());
    child.AddComponent<Probe>("C");
    Ref<SceneObject> childRef(child);
    Take();
    Destroy(parent);
    // Carries out the pending destruction without running a frame, so no Start or Update lines mix
    // into the journal.
    world.host().FlushDestroys();
    // The whole branch is disabled, parent first, before the first OnDestroy runs.
    EXPECT_EQ(Take(), (Lines{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildren) {
    auto& parent = CreateObject("P");
    auto& child = CreateObject("C", &parent.transform());
    child.AddComponent<Probe>("C");
    Take();
    parent.SetActive(false);
    // The child's own switch stays on while the parent's is off, which is why turning the parent
    // back on is enough to revive it.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"C.OnDisable", "C.OnEnable"}));

    auto& other = CreateObject("O");
    other.SetActive(false);
    child.transform().SetParent(&other.transform());
    EXPECT_FALSE(child.activeInHierarchy()) << "moving under an inactive parent deactivates";
    // The change of parent itself runs the hook; no frame is stepped.
    EXPECT_EQ(Take(), Lines{"C.OnDisable"});
}

// Sees its sibling at Awake: a template's components all exist before any of them wakes.
class SiblingReader : public Behaviour {
public:
    bool sawSibling = false;
    void Awake() override { sawSibling = GetComponent<Probe>() != nullptr; }
};

TEST_F(LifecycleTest, TemplateCopiesWakeWhenFullyBuilt) {
    // The reader is added before the probe on purpose: if Awake ran inside AddComponent, as it
    // does outside a template, it would find no sibling.
    Templates::Register("Test/Pair", [](SceneObject& root) {
        root.SetTag("GameController");
        root.AddComponent<SiblingReader>();
        root.AddComponent<Probe>("T");
        CreateObject("Child", &root.transform()).AddComponent<Probe>("TC");
    });
    auto* copy = Instantiate("Test/Pair");
    ASSERT_NE(copy, nullptr);
    // The copy is named after the last part of the template's path, with a suffix.
    EXPECT_EQ(copy->name(), "Pair(Clone)");
    EXPECT_TRUE(copy->GetComponent<SiblingReader>()->sawSibling);
    // Hooks are paired object by object, the root before its child.
    EXPECT_EQ(Take(), (Lines{"T.Awake", "T.OnEnable", "TC.Awake", "TC.OnEnable"}));
    EXPECT_EQ(FindWithTag("GameController"), copy);
    EXPECT_NE(copy->Find("Child"), nullptr);

    LogCapture capture;
    EXPECT_EQ(Instantiate("Test/Missing"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Test/Missing"), 1);
}

TEST_F(LifecycleTest, SceneLoadReplacesAllButKeptObjects) {
    Scenes::Register("Test/One", [] { CreateObject("FromOne").AddComponent<Probe>("One"); });
    Scenes::Register("Test/Two", [] { CreateObject("FromTwo").AddComponent<Probe>("Two"); });
    ASSERT_TRUE(world.host().LoadScene("Test/One"));
    auto& kept = CreateObject("Kept");
    kept.AddComponent<Probe>("Kept");
    KeepAcrossSceneLoads(kept);
    Take();

    ASSERT_TRUE(world.host().LoadScene("Test/Two"));
    // The old scene is torn down before the new one is built. The kept object appears in no line,
    // so it is neither disabled nor woken again.
    EXPECT_EQ(Take(), (Lines{"One.OnDisable", "One.OnDestroy", "Two.Awake", "Two.OnEnable"}));
    EXPECT_EQ(FindObject("FromOne"), nullptr);
    EXPECT_NE(FindObject("Kept"), nullptr);
    EXPECT_EQ(world.host().ActiveSceneName(), "Test/Two");

    LogCapture capture;
    EXPECT_FALSE(world.host().LoadScene("Test/Nowhere"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "Test/Nowhere"), 1);
    // A failed load leaves the active scene as it was.
    EXPECT_EQ(world.host().ActiveSceneName(), "Test/Two");
    // Takes the names out again so that later tests in this process do not find them.
    Scenes::Unregister("Test/One");
    Scenes::Unregister("Test/Two");
}

TEST_F(LifecycleTest, LookupsByTypeAndTag) {
    auto& first = CreateObject("First");
    first.SetTag("Player");
    auto& firstProbe = first.AddComponent<Probe>("1");
    auto& second = CreateObject("Second");
    second.SetTag("Player");
    second.AddComponent<Probe>("2");

    EXPECT_EQ(FindObjectOfType<Probe>(), &firstProbe);
    EXPECT_EQ(FindWithTag("Player"), &first);
    EXPECT_EQ(FindGameObjectsWithTag("Player"), (std::vector<SceneObject*>{&first, &second}));
    first.SetActive(false);
    EXPECT_EQ(FindWithTag("Player"), &second) << "inactive objects are not found";
    // Passing true includes inactive objects, so the first probe is found again.
    EXPECT_EQ(FindObjectOfType<Probe>(true), &firstProbe);

    // The inner call makes A under Second, and the outer one makes B under A.
    auto& child = CreateObject("B", &CreateObject("A", &second.transform()).transform());
    // Find follows a path from the object's children, while FindObject begins with the name of a
    // root object.
    EXPECT_EQ(second.Find("A/B"), &child);
    EXPECT_EQ(FindObject("Second/A/B"), &child);
    EXPECT_EQ(second.Find("A/C"), nullptr);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created first, so its exception comes before the probe's turn in the same Update pass.
    CreateObject("T").AddComponent<Thrower>();
    CreateObject("A").AddComponent<Probe>("A");
    Take();
    LogCapture capture;
    world.Step();
    EXPECT_EQ(capture.Count(LogLevel::Error, "boom"), 1);
    EXPECT_EQ(Take(), (Lines{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, TransformParentingKeepsWorldPose) {
    auto& parent = CreateObject("P");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    auto& child = CreateObject("C");
    child.transform().SetPosition({10, 2, 0});
    child.transform().SetParent(&parent.transform());
    EXPECT_EQ(child.transform().position(), Vector3(10, 2, 0));
    // The child is 2 units above its parent. Turning that offset back by 90 degrees gives (2, 0,
    // 0), and dividing by the parent's scale of 2 gives (1, 0, 0). The local scale becomes 1 / 2
    // in the same way.
    EXPECT_EQ(child.transform().localPosition(), Vector3(1, 0, 0))
        << "local x of a parent turned 90 degrees is world up";
    EXPECT_EQ(child.transform().localScale(), Vector3(0.5f, 0.5f, 1));

    child.transform().SetParent(nullptr, false);
    EXPECT_EQ(child.transform().position(), Vector3(1, 0, 0))
        << "without worldPositionStays local values are kept";

    child.transform().SetLocalEulerAngles({0, 0, -30});
    // Angles read back in the range from 0 up to 360, so -30 comes out as 330.
    EXPECT_NEAR(child.transform().localEulerAngles().z, 330.0f, 1e-3f);
    LogCapture capture;
    // Allowed, as the child was detached above. The next call would close a loop and is the one
    // that logs the error.
    parent.transform().SetParent(&child.transform());
    child.transform().SetParent(&parent.transform());
    EXPECT_EQ(capture.Count(LogLevel::Error, "descendant"), 1) << "no cycles in the hierarchy";
}

// Set Euler angles come from a table of recent conversions: asked again, in another order, many more
// angles than the table holds (so its slots are shared), each must still be exactly the conversion's.
TEST_F(LifecycleTest, SetEulerAnglesAreExactlyTheConversionOfThoseAngles) {
    auto& object = CreateObject("Turned");
    std::vector<Vector3> angles;
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> degrees(-720, 720);
    for (int i = 0; i < 2000; ++i) angles.push_back({0, 0, degrees(random)});
    for (int i = 0; i < 200; ++i) angles.push_back({degrees(random), degrees(random), degrees(random)});
    // The two zeros compare equal but differ in their sign bit. A table that matched angles by
    // value could return the rotation of one for the other.
    angles.push_back({0, 0, -0.0f});
    angles.push_back({0, 0, 0});
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& angle : angles) {
            object.transform().SetLocalEulerAngles(angle);
            const Quaternion expected = Quaternion::Normalize(Quaternion::Euler(angle));
            const Quaternion got = object.transform().localRotation();
            // Compares bits, because == would let a zero of the wrong sign pass.
            ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
                << angle.x << " " << angle.y << " " << angle.z << " in pass " << pass;
        }
        std::shuffle(angles.begin(), angles.end(), random);
    }
}

}  // namespace
