/*
 * Checks how a singleton component settles on one live instance, whether it comes from a tagged
 * object, a registered template or an untagged object that registers itself. Resolution can be
 * started from two sides, by a component's creation hook or by a call to Instance, and both must
 * agree. Components that lose are marked for destruction and go at the end of the frame, so the
 * tests step the world before they count. A manager ends with its scene unless it is flagged to be
 * kept. The plain Singleton at the end needs no world.
 */
#include "toolkit/SingletonComponent.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "support/World.h"
#include "toolkit/Singleton.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SceneObject;
using TovariUtilities::SingletonComponent;

namespace {

class Manager : public SingletonComponent<Manager> {
public:
    // The same name turns up in the warning text, in the name of a template copy and as the last
    // part of the template path below.
    static constexpr std::string_view singletonName = "TestManager";
    // Counts how often the derived part of Awake ran in this component.
    int ownSetUps = 0;

protected:
    void Awake() override {
        // The base call comes first: it registers this component or marks it for removal. It
        // returns normally in both cases, so what follows cannot assume that this is the instance.
        SingletonComponent::Awake();
        ++ownSetUps;  // runs in a duplicate too
    }
};

// Reads the manager from its own creation hook, as other managers do.
class Reader : public engine::Behaviour {
public:
    Manager* seen = nullptr;
    // The result is stored and checked later, because the hook may run before the manager's own.
    void Awake() override { seen = Manager::Instance(); }
};

constexpr const char* templatePath = "Singletons/TestManager";

// Components marked for destruction can still be found until the frame ends, so they are left out
// of the count.
int LiveManagers() {
    int count = 0;
    for (auto* m : engine::FindObjectsOfType<Manager>(true)) {
        if (!m->IsDestroying()) ++count;
    }
    return count;
}

SceneObject& Tagged(const char* name) {
    auto& object = engine::CreateObject(name);
    // The tag is set before a component is added, since outside a construction block AddComponent
    // runs Awake at once and the tag has to be there by then.
    object.SetTag("GameController");
    return object;
}

// Each case's host takes the template it registered with it.
class SingletonResolution : public ::testing::Test {};

TEST_F(SingletonResolution, CasesResolveToOneLiveInstance) {
    struct Case {
        const char* what;
        // Builds the scene; returns the component that must end up as the instance (nullptr: a template
        // copy).
        std::function<Manager*()> build;
        bool registerTemplate;
        bool templateTagged;
        int warnings;
    } cases[] = {
        {"an untagged component with no template registers itself after one warning",
         [] { return &engine::CreateObject("Plain").AddComponent<Manager>(); }, false, false, 1},
        {"a tagged manager read by another's creation hook before its own is found by the tag",
         [] {
             auto& host = engine::Host::Current();
             // Creation hooks wait until EndConstruction, so both objects exist before the first
             // one runs. The reader was added first and asks for the instance while the manager
             // has not registered itself yet; only the tag can lead to it.
             host.BeginConstruction();
             auto& reader = engine::CreateObject("Reader").AddComponent<Reader>();
             auto& manager = Tagged("Tagged").AddComponent<Manager>();
             host.EndConstruction();
             EXPECT_EQ(reader.seen, &manager);
             return &manager;
         },
         false, false, 0},
        {"of two tagged managers the one the tag search meets first survives, not the one made first",
         [] {
             // Without the construction block the component on the second object would run its
             // hook before the first object had one, and there would be no contest to decide.
             auto& host = engine::Host::Current();
             host.BeginConstruction();
             auto& first = Tagged("First");
             auto& second = Tagged("Second");
             second.AddComponent<Manager>();  // made first, but on the later object
             auto& survivor = first.AddComponent<Manager>();
             host.EndConstruction();
             return &survivor;
         },
         false, false, 0},
        {"an untagged component of a class with a template gives way to a template copy",
         [] {
             // Nothing is returned because the survivor is not this component but the copy, which
             // the checks below recognise by its name.
             engine::CreateObject("Plain").AddComponent<Manager>();
             return static_cast<Manager*>(nullptr);
         },
         true, true, 0},
        {"a template without the tag makes one copy, which registers itself",
         [] {
             // No component exists at this point, so this read alone has to make the copy. No
             // warning is expected, though the copy lacks the tag.
             EXPECT_NE(Manager::Instance(), nullptr);
             return static_cast<Manager*>(nullptr);
         },
         true, false, 0},
        {"removing a duplicate leaves the live untagged instance registered",
         [] {
             // The one expected warning belongs to this object. The second component finds a
             // registered instance and is removed without another.
             auto& live = engine::CreateObject("Live").AddComponent<Manager>();  // warns once, registers
             engine::CreateObject("Duplicate").AddComponent<Manager>();
             return &live;
         },
         false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew in each round and destroyed at its end, so no instance or template reaches
        // the next case.
        engine::testing::World world;
        if (c.registerTemplate) {
            // A copy for the lambda to capture by value, so the template does not depend on the
            // table row.
            const bool tagged = c.templateTagged;
            engine::Templates::Register(templatePath, [tagged](SceneObject& root) {
                if (tagged) root.SetTag("GameController");
                root.AddComponent<Manager>();
            });
        }
        LogCapture capture;
        Manager* expected = c.build();
        world.Step(2);  // removals happen at the end of the frame

        // The capture is still running, so a warning from this read would count too: the settled
        // instance must be found silently.
        Manager* instance = Manager::Instance();
        ASSERT_NE(instance, nullptr);
        if (expected) {
            EXPECT_EQ(instance, expected);
        } else {
            // Template copies carry the template's name with this suffix, which tells them from
            // the objects built by hand.
            EXPECT_EQ(instance->gameObject().name(), "TestManager(Clone)");
        }
        EXPECT_EQ(LiveManagers(), 1);
        EXPECT_EQ(capture.Count(LogLevel::Warning), c.warnings);
    }
}

TEST_F(SingletonResolution, NothingToFindWarnsOnEveryReadWithTheClassName) {
    engine::testing::World world;
    LogCapture capture;
    // A failed search is not remembered: each read searches again and warns again, so two reads
    // give two warnings.
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "TestManager\n"), 2);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "GameController"), 2);
}

TEST_F(SingletonResolution, DuplicateSetUpStillRunsInTheRemovedComponent) {
    engine::testing::World world;
    auto& live = Tagged("Live").AddComponent<Manager>();
    auto& duplicate = engine::CreateObject("Duplicate").AddComponent<Manager>();
    // Checked without a step in between, which shows that the hook ran inside AddComponent and
    // that the removal is only marked so far.
    EXPECT_EQ(duplicate.ownSetUps, 1);
    EXPECT_TRUE(duplicate.IsDestroying());
    EXPECT_FALSE(duplicate.gameObject().IsDestroying()) << "only the component goes";
    world.Step();
    EXPECT_EQ(Manager::Instance(), &live);
}

TEST_F(SingletonResolution, KeptManagerSurvivesASceneLoadAndItsNewcomerIsRemoved) {
    engine::testing::World world;
    engine::Scenes::Register("SingletonSceneA", [] {
        auto& kept = engine::CreateObject("Kept").AddComponent<Manager>();
        // Set after AddComponent, hence after Awake has run; this is why a frame has to pass
        // before the next scene is loaded.
        kept.keepAcrossSceneLoads = true;
    });
    engine::Scenes::Register("SingletonSceneB",
                             [] { engine::CreateObject("Newcomer").AddComponent<Manager>(); });

    world.host().LoadScene("SingletonSceneA");
    world.Step();  // first frame: the kept flag takes effect
    Manager* kept = Manager::Instance();
    ASSERT_NE(kept, nullptr);
    world.host().LoadScene("SingletonSceneB");
    world.Step();
    EXPECT_EQ(Manager::Instance(), kept)
        << "the kept manager is still the instance, though it carries no tag";
    EXPECT_EQ(LiveManagers(), 1);

    for (auto* name : {"SingletonSceneA", "SingletonSceneB"}) engine::Scenes::Unregister(name);
}

TEST_F(SingletonResolution, ManagerNotKeptDiesWithItsScene) {
    engine::testing::World world;
    engine::Scenes::Register("SingletonSceneWithManager",
                             [] { engine::CreateObject("Manager").AddComponent<Manager>(); });
    engine::Scenes::Register("SingletonSceneEmpty", [] {});
    world.host().LoadScene("SingletonSceneWithManager");
    world.Step();
    ASSERT_NE(Manager::Instance(), nullptr);
    const auto firstId = Manager::Instance()->GetInstanceID();

    // The old scene's manager is gone as soon as the load returns; no step is needed before the
    // read below finds nothing.
    world.host().LoadScene("SingletonSceneEmpty");
    LogCapture capture;
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);

    world.host().LoadScene("SingletonSceneWithManager");
    ASSERT_NE(Manager::Instance(), nullptr);
    // Ids are compared and not addresses, because a new object may be given the memory of the
    // destroyed one.
    EXPECT_NE(Manager::Instance()->GetInstanceID(), firstId) << "a fresh one, from the new scene";
    for (auto* name : {"SingletonSceneWithManager", "SingletonSceneEmpty"}) engine::Scenes::Unregister(name);
}

class Config : public TovariUtilities::Singleton<Config> {
public:
    int value = 0;
};

TEST(Singleton, OneObjectForTheWholeRun) {
    // The object outlives this test, so the value set here stays visible to whatever uses Config
    // later in the same run.
    Config::Instance().value = 4;
    EXPECT_EQ(&Config::Instance(), &Config::Instance());
    EXPECT_EQ(Config::Instance().value, 4);
}

}  // namespace
