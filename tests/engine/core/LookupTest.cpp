// Lookups by type answered from each concrete type's record, the frame's hook lists, and routines
// stopped by their owner: each must answer exactly as a full scan with dynamic_cast would.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "support/World.h"

using namespace engine;

namespace {

// A plain interface, a second base of its implementers: reaching it needs a pointer adjustment.
class ITagged {
public:
    virtual ~ITagged() = default;
    virtual std::string Label() const = 0;
};

class Padding {
public:
    virtual ~Padding() = default;
    double bytes[3] = {};
};

class Base : public Behaviour {};
class Middle : public Base {};
class Leaf : public Middle, public Padding, public ITagged {
public:
    std::string Label() const override { return "leaf"; }
};
class PlainTagged : public Component, public ITagged {
public:
    std::string Label() const override { return "plain"; }
};
class Unrelated : public Behaviour {};

TEST(ComponentLookup, AnswersBasesAndInterfacesAcrossConcreteTypes) {
    engine::testing::World world;
    auto& first = CreateObject("First");
    auto& plain = first.AddComponent<PlainTagged>();
    auto& leaf = first.AddComponent<Leaf>();
    auto& middleOnly = CreateObject("Second");
    auto& middle = middleOnly.AddComponent<Middle>();

    // Asked twice: the second answer comes from the record the first one filled in.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(first.GetComponent<Base>(), &leaf);
        EXPECT_EQ(first.GetComponent<Middle>(), &leaf);
        EXPECT_EQ(first.GetComponent<Leaf>(), &leaf);
        EXPECT_EQ(first.GetComponent<Behaviour>(), &leaf);
        EXPECT_EQ(first.GetComponent<Transform>(), &first.transform());
        EXPECT_EQ(first.GetComponent<Unrelated>(), nullptr);
        EXPECT_EQ(middleOnly.GetComponent<Leaf>(), nullptr) << "a base is not its subtype";
        EXPECT_EQ(middleOnly.GetComponent<Base>(), &middle);

        auto tagged = first.GetComponents<ITagged>();
        ASSERT_EQ(tagged.size(), 2u);
        EXPECT_EQ(tagged[0], dynamic_cast<ITagged*>(&plain)) << "in the order added";
        EXPECT_EQ(tagged[1], dynamic_cast<ITagged*>(&leaf)) << "the interface inside the leaf, adjusted";
        EXPECT_EQ(tagged[1]->Label(), "leaf");
        EXPECT_EQ(middleOnly.GetComponent<ITagged>(), nullptr);
        EXPECT_EQ(ComponentCast<Padding>(static_cast<Component*>(&leaf)), static_cast<Padding*>(&leaf));
        EXPECT_EQ(FindObjectOfType<ITagged>(), dynamic_cast<ITagged*>(&plain));
        EXPECT_EQ(FindObjectsOfType<Middle>(), (std::vector<Middle*>{&leaf, &middle}));
    }
}

TEST(ComponentLookup, InChildrenAndParentFollowTheTree) {
    engine::testing::World world;
    auto& root = CreateObject("Root");
    auto& hidden = CreateObject("Hidden", &root.transform());
    auto& hiddenLeaf = hidden.AddComponent<Leaf>();
    hidden.SetActive(false);
    auto& shown = CreateObject("Shown", &root.transform());
    auto& shownMiddle = shown.AddComponent<Middle>();
    auto& grandchild = CreateObject("Grandchild", &shown.transform());

    EXPECT_EQ(root.GetComponentInChildren<Base>(), &shownMiddle) << "the inactive child is skipped";
    EXPECT_EQ(root.GetComponentInChildren<Base>(true), &hiddenLeaf) << "depth first when asked for all";
    EXPECT_EQ(root.GetComponentInChildren<ITagged>(), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Middle>(true), (std::vector<Middle*>{&hiddenLeaf, &shownMiddle}));
    EXPECT_EQ(grandchild.GetComponentInParent<Middle>(), &shownMiddle);
    EXPECT_EQ(grandchild.GetComponentInParent<Leaf>(), nullptr);
}

std::vector<std::string> journal;

class Ticker : public Behaviour {
public:
    explicit Ticker(std::string label) : label(std::move(label)) {}
    std::string label;
    std::function<void()> onNextUpdate;  // runs once, in the next Update
    void Update() override {
        journal.push_back(label);
        if (auto once = std::exchange(onNextUpdate, nullptr)) once();
    }
};
// Overrides nothing of its own: it inherits Ticker's Update, which must still run.
class QuietTicker : public Ticker {
public:
    using Ticker::Ticker;
};
// Its Update is private: it can't be told apart from the base's no-op, so it is called.
class PrivateTicker : public Behaviour {
    void Update() override { journal.push_back("private"); }
};

// Which hooks a type overrides is settled from its declarations, when it is compiled.
static_assert(detail::OverriddenHooks<Ticker>() == HookUpdate);
static_assert(detail::OverriddenHooks<QuietTicker>() == HookUpdate, "an inherited override counts");
static_assert((detail::OverriddenHooks<PrivateTicker>() & HookUpdate) != 0, "unnamed: taken as overridden");
static_assert(detail::OverriddenHooks<Base>() == 0);
static_assert(detail::OverriddenHooks<PlainTagged>() == 0);

class HookListTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    std::vector<std::string> Frame() {
        journal.clear();
        world.Step();
        return journal;
    }
    engine::testing::World world;
};

using Lines = std::vector<std::string>;

TEST_F(HookListTest, UpdatesFollowCreationOrderThroughEnableActivateAndDestroy) {
    auto& a = CreateObject("A").AddComponent<Ticker>("a");
    auto& b = CreateObject("B").AddComponent<QuietTicker>("b");
    auto& c = CreateObject("C").AddComponent<Ticker>("c");
    CreateObject("P").AddComponent<PrivateTicker>();
    auto& d = CreateObject("D").AddComponent<Ticker>("d");
    EXPECT_EQ(Frame(), (Lines{"a", "b", "c", "private", "d"}));

    b.SetEnabled(false);
    a.gameObject().SetActive(false);
    EXPECT_EQ(Frame(), (Lines{"c", "private", "d"}));
    d.SetEnabled(false);
    b.SetEnabled(true);
    a.gameObject().SetActive(true);
    d.SetEnabled(true);
    EXPECT_EQ(Frame(), (Lines{"a", "b", "c", "private", "d"}))
        << "back in creation order, not re-listed last";

    Destroy(c.gameObject());
    EXPECT_EQ(Frame(), (Lines{"a", "b", "c", "private", "d"})) << "freed at the end of the frame";
    EXPECT_EQ(Frame(), (Lines{"a", "b", "private", "d"}));
}

TEST_F(HookListTest, ChangesDuringTheWalkApplyWhenTheWalkGetsThere) {
    auto& a = CreateObject("A").AddComponent<Ticker>("a");
    auto& b = CreateObject("B").AddComponent<Ticker>("b");
    auto& c = CreateObject("C").AddComponent<Ticker>("c");
    auto& d = CreateObject("D").AddComponent<Ticker>("d");
    world.Step();
    d.SetEnabled(false);

    // b disables c (later: skipped now), enables d (later: runs now), re-enables a behaviour already
    // passed (runs next frame), and creates one (it starts next frame, then updates).
    a.SetEnabled(false);
    b.onNextUpdate = [&] {
        c.SetEnabled(false);
        d.SetEnabled(true);
        a.SetEnabled(true);
        CreateObject("E").AddComponent<Ticker>("e");
    };
    EXPECT_EQ(Frame(), (Lines{"b", "d"}));
    EXPECT_EQ(Frame(), (Lines{"a", "b", "d", "e"}));

    // A behaviour that deactivates itself and the one after it, then is reactivated by a later one.
    c.SetEnabled(true);
    b.onNextUpdate = [&] {
        b.gameObject().SetActive(false);
        c.gameObject().SetActive(false);
    };
    d.onNextUpdate = [&] { b.gameObject().SetActive(true); };
    EXPECT_EQ(Frame(), (Lines{"a", "b", "d", "e"}));
    EXPECT_EQ(Frame(), (Lines{"a", "b", "d", "e"}));
}

class Starter : public Ticker {
public:
    using Ticker::Ticker;
    std::function<void()> onStart;
    void Start() override {
        journal.push_back(label + ".Start");
        if (onStart) onStart();
    }
};

TEST_F(HookListTest, WaitingBehavioursStartWhenEnabledInTheOrderTheyWoke) {
    auto& a = CreateObject("A").AddComponent<Starter>("a");
    a.SetEnabled(false);
    auto& b = CreateObject("B").AddComponent<Starter>("b");
    b.SetEnabled(false);
    CreateObject("C").AddComponent<Starter>("c");
    EXPECT_EQ(Frame(), (Lines{"c.Start", "c"}));
    EXPECT_EQ(Frame(), (Lines{"c"}));

    b.SetEnabled(true);
    a.SetEnabled(true);
    EXPECT_EQ(Frame(), (Lines{"a.Start", "b.Start", "a", "b", "c"}));

    // A Start that enables one woken earlier: that one has been passed over, and starts next frame.
    auto& e = CreateObject("E").AddComponent<Starter>("e");
    e.SetEnabled(false);
    auto& d = CreateObject("D").AddComponent<Starter>("d");
    d.onStart = [&] { e.SetEnabled(true); };
    EXPECT_EQ(Frame(), (Lines{"d.Start", "a", "b", "c", "d"}));
    EXPECT_EQ(Frame(), (Lines{"e.Start", "a", "b", "c", "e", "d"}));
}

Routine Count(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

TEST(RoutinesByOwner, DeactivatingAnOwnerStopsOnlyItsRoutinesAndWakesTheirWaiters) {
    engine::testing::World world;
    auto& owner = CreateObject("Owner").AddComponent<Ticker>("owner");
    auto& other = CreateObject("Other").AddComponent<Ticker>("other");
    int ownerSteps = 0, otherSteps = 0;
    bool waiterWoke = false;
    auto counted = owner.StartRoutine(Count(ownerSteps));
    other.StartRoutine(Count(otherSteps));
    other.StartRoutine([](RoutineHandle awaited, bool& woke) -> Routine {
        co_await awaited;
        woke = true;
    }(counted, waiterWoke));
    // Many short routines on the owner come and go before it is stopped.
    for (int i = 0; i < 50; ++i) {
        owner.StartRoutine([]() -> Routine { co_await NextFrame(); }());
        world.Step();
    }
    EXPECT_EQ(world.host().routines().RunningCount(), 3);

    owner.gameObject().SetActive(false);
    EXPECT_TRUE(waiterWoke) << "a routine awaiting a stopped one goes on at once";
    EXPECT_FALSE(counted.IsRunning());
    world.Step(3);
    EXPECT_EQ(ownerSteps, 51);
    EXPECT_EQ(otherSteps, 54);
    EXPECT_EQ(world.host().routines().RunningCount(), 1);

    owner.gameObject().SetActive(true);
    owner.StartRoutine(Count(ownerSteps));
    Destroy(owner.gameObject());
    world.Step(2);
    EXPECT_EQ(ownerSteps, 53) << "it steps in the frame of the Destroy call, then never again";
    EXPECT_EQ(world.host().routines().RunningCount(), 1);
}

}  // namespace
