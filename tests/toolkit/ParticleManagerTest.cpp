/*
 * Checks how named particle effects are read from definitions, turned into templates and played,
 * either as one emitter per name that is moved and reused or as instances taken from a pool.
 * Templates are registered before the managers are fetched, and both managers build their objects
 * from them. A burst is emitted within the play call, so counts are checked without a step; steps
 * are needed for fading, for the timer that sends an emitter home and for limited lives. The asset
 * store and the resource root outlive a test, so SetUp resets both.
 */
#include "toolkit/ParticleManager.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "support/TempFolder.h"
#include "support/World.h"
#include "toolkit/MomentParticle.h"
#include "toolkit/MyAssetStore.h"
#include "toolkit/ObjectPool.h"
#include "toolkit/ParticleDefinition.h"
#include "toolkit/SpriteAnimationManager.h"

using namespace TovariUtilities;
using engine::Color;
using engine::LogCapture;
using engine::LogLevel;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// Compared as a whole with DefinitionNames(), so the order counts too: a new effect belongs at its
// alphabetical place.
const std::vector<std::string> gameEffects = {"CharacterGetEff", "CloudHitEff",       "DeadEff",
                                              "HumansDeadEff",   "ParashootBreakEff", "PraiseEff",
                                              "RippleEff",       "StarGetEff"};

// Live particles of the emitter and everything below it.
int ParticleCount(MomentParticle& emitter) {
    int count = 0;
    for (auto* system : emitter.gameObject().GetComponentsInChildren<ParticleSystem>(true))
        count += system->particleCount();
    return count;
}

// Adds up the burst sizes of the root emitter and those below it. When it equals ParticleCount
// straight after a play, each of them has fired as defined.
int ExpectedBurst(MomentParticle& emitter) {
    int count = 0;
    for (const auto& entry : emitter.Particles()) count += entry->BurstCount();
    return count;
}

float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

class ParticleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A test may point the root at a temporary folder, so it is put back before anything is
        // loaded.
        engine::Resources::SetRoot({});
        MyAssetStore::Instance().ClearForTests();
        // Must come before Instance(), which needs the manager's template to build it from.
        ParticleManager::RegisterTemplates();
        manager = ParticleManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    // Returns the emitter that the manager keeps for this name, made on first request. Asking
    // again gives the same object until it is destroyed, so tests may compare addresses.
    MomentParticle& Emitter(const char* name) {
        auto* emitter = manager->GetMomentParticle(name);
        EXPECT_NE(emitter, nullptr) << name;
        return *emitter;
    }

    engine::testing::World world;
    ParticleManager* manager = nullptr;
};

using ParticleDefinitions = ParticleFixture;

TEST_F(ParticleDefinitions, EveryGameEffectLoadsRegistersAndBurstsBriefly) {
    EXPECT_EQ(ParticleTemplates::DefinitionNames(), gameEffects);
    for (const auto& name : gameEffects) {
        SCOPED_TRACE(name);
        LogCapture capture;
        // The templates were registered when the manager woke, and registering a known name still
        // counts as success.
        ASSERT_TRUE(ParticleTemplates::Register(name));
        EXPECT_EQ(capture.Count(LogLevel::Warning, ""), 0) << "the definition reads cleanly";
        const auto* original = engine::Templates::Find("Particles/" + name);
        ASSERT_NE(original, nullptr);

        auto& emitter = Emitter(name.c_str());
        auto* root = emitter.ParticleSystem();
        ASSERT_NE(root, nullptr);
        // Code that takes the first entry as the root relies on this order, as does the colour
        // test, which takes entry 1 as a child.
        EXPECT_EQ(emitter.Particles().front().Get(), &emitter) << "the root emitter comes first";
        EXPECT_GT(root->main.duration, 0);
        EXPECT_LE(root->main.duration, 1.0f) << "a short burst";
        for (auto* system : emitter.gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
            EXPECT_FALSE(system->main.loop);
            EXPECT_FALSE(system->main.playOnAwake);
            EXPECT_EQ(system->emission.rateOverTime, 0);
            EXPECT_TRUE(system->colorOverLifetime.enabled) << "fades out";
            EXPECT_EQ(system->colorOverLifetime.color.Evaluate(1).a, 0) << "gone at the end of life";
        }

        world.Step();
        emitter.Play();
        // No step lies between the play and the count: the particles exist as soon as Play
        // returns.
        EXPECT_EQ(ParticleCount(emitter), ExpectedBurst(emitter));
        EXPECT_GT(ExpectedBurst(emitter), 0);
        // One frame more than a second, so a particle that lives for exactly one second is gone as
        // well.
        world.Step(61);
        EXPECT_EQ(ParticleCount(emitter), 0) << "every particle has faded within a second";
    }
    // The result counts known definitions, including those registered before, not just new ones.
    EXPECT_EQ(ParticleTemplates::RegisterAll(), static_cast<int>(gameEffects.size()));
}

TEST_F(ParticleDefinitions, RegisteringAgainKeepsTheTemplatesTheStoreHolds) {
    const auto* before = engine::Templates::Find("Particles/DeadEff");
    ASSERT_NE(before, nullptr) << "registered when the manager woke";
    ParticleTemplates::RegisterAll();
    // Compares addresses, not contents: a template rebuilt from the same definition would not
    // count as kept.
    EXPECT_EQ(engine::Templates::Find("Particles/DeadEff"), before);
}

TEST_F(ParticleDefinitions, BadDefinitionsGiveOneWarningAndADefaultBurst) {
    engine::testing::TempFolder root;
    std::filesystem::create_directories(root.Path() / "Particles");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before Register reads it. This one is valid JSON with text where a number belongs.
    std::ofstream(root.Path() / "Particles" / "BadLifeEff.json")
        << R"({"burstCount": 5, "startLifetime": "long"})";
    // Cut off after the colon, so it does not parse at all. No field can be named then, and the
    // warning has to name the effect instead.
    std::ofstream(root.Path() / "Particles" / "BrokenEff.json") << R"({"burstCount": )";
    engine::Resources::SetRoot(root.Path());
    struct Case {
        const char* name;
        const char* warningFragment;
    } cases[] = {{"BadLifeEff", "startLifetime"}, {"BrokenEff", "BrokenEff"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        ASSERT_TRUE(ParticleTemplates::Register(c.name));
        EXPECT_EQ(capture.Count(LogLevel::Warning, ""), 1);
        EXPECT_EQ(capture.Count(LogLevel::Warning, c.warningFragment), 1);
        auto& emitter = Emitter(c.name);
        // The default count is expected even for the first file, whose own burstCount of 5 is
        // readable: one bad field sets the definition back to its defaults.
        EXPECT_EQ(emitter.BurstCount(), ParticleDefinition{}.burstCount);
    }
    // An absent definition differs from a bad one: Register returns false and no template is made,
    // where a bad file still gives a playable effect.
    EXPECT_FALSE(ParticleTemplates::Register("NoSuchEff"));
    EXPECT_EQ(engine::Templates::Find("Particles/NoSuchEff"), nullptr);
}

using ParticleOneShots = ParticleFixture;

TEST_F(ParticleOneShots, ABurstFollowsItsParentForTheDurationThenStaysWhereItWas) {
    auto& hero = engine::CreateObject("Hero");
    hero.transform().SetPosition({1, 1, 0});
    // The position is in world space even with a parent. The hero stands at (1, 1, 0), so a local
    // reading would put the emitter at (2, 3, 0).
    manager->PlayOneShot("PraiseEff", Vector3{1, 2, 0}, hero.transform());
    auto& emitter = Emitter("PraiseEff");
    EXPECT_EQ(emitter.transform().parent(), &hero.transform());
    EXPECT_LT(Distance(emitter.transform().position(), {1, 2, 0}), 1e-5f);
    EXPECT_GT(ParticleCount(emitter), 0);

    const float duration = emitter.ParticleSystem()->main.duration;
    // Stops two frames before the burst's time is up, so the emitter is still attached. For a
    // duration of 0.5 s this is 28 frames, and the four steps after the loop bring it to 32, past
    // the 30 at which the emitter goes home.
    const int followFrames = static_cast<int>(duration * 60) - 2;
    for (int i = 0; i < followFrames; ++i) {
        hero.transform().Translate({0.05f, 0, 0});
        world.Step();
    }
    EXPECT_EQ(emitter.transform().parent(), &hero.transform());
    const Vector3 followed = emitter.transform().position();
    // The hero moves 0.05 a frame from x = 1, so 28 frames would give 2.4.
    EXPECT_NEAR(followed.x, 1 + 0.05f * followFrames, 1e-4f);

    world.Step(4);
    EXPECT_EQ(emitter.transform().parent(), &manager->transform()) << "home after the burst";
    EXPECT_LT(Distance(emitter.transform().position(), followed), 1e-4f)
        << "at its world pose of that moment";
    hero.transform().Translate({3, 0, 0});
    EXPECT_LT(Distance(emitter.transform().position(), followed), 1e-4f) << "no longer follows";
}

TEST_F(ParticleOneShots, AnEmitterDestroyedWithItsParentIsMadeAgain) {
    auto& hero = engine::CreateObject("Hero");
    manager->PlayOneShot("PraiseEff", Vector3{0, 0, 0}, hero.transform());
    // A Ref reads as null once its object is destroyed, where a plain pointer would dangle.
    engine::Ref<MomentParticle> first = &Emitter("PraiseEff");
    engine::Destroy(hero);
    world.Step();
    ASSERT_FALSE(first.Get()) << "went with the hero";

    LogCapture capture;
    // The manager's stored emitter is gone by now, so this call has to notice that and build
    // another. With no parent given, it sits under the manager.
    manager->PlayOneShot("PraiseEff", Vector3{2, 0, 0});
    auto& second = Emitter("PraiseEff");
    EXPECT_NE(&second, first.Get());
    EXPECT_EQ(second.transform().parent(), &manager->transform());
    EXPECT_EQ(ParticleCount(second), ExpectedBurst(second));
    world.Step(60);  // the first burst's timer finds nothing to send home
    EXPECT_EQ(capture.Count(LogLevel::Error, ""), 0);
}

TEST_F(ParticleOneShots, TwoQuickCallsBurstTheSameEmitterTwiceAtTheSecondPlace) {
    manager->PlayOneShot("StarGetEff", Vector3{-2, 0, 0});
    auto& emitter = Emitter("StarGetEff");
    const int burst = ExpectedBurst(emitter);
    world.Step();
    manager->PlayOneShot("StarGetEff", Vector3{2, 0, 0});
    EXPECT_EQ(&Emitter("StarGetEff"), &emitter);
    EXPECT_LT(Distance(emitter.transform().position(), {2, 0, 0}), 1e-5f);
    // The second call adds its burst to the living particles. It neither clears them nor waits for
    // them to end.
    EXPECT_EQ(ParticleCount(emitter), 2 * burst);
    // World-space particles: the first burst stays on the left.
    const auto& particles = emitter.ParticleSystem()->GetParticles();
    int left = 0;
    for (const auto& p : particles) left += p.position.x < 0 ? 1 : 0;
    // The bursts started at x = -2 and x = 2, so after a single frame the sign tells them apart.
    // Only the root's particles were read, hence the root's own count and not the sum over the
    // children.
    EXPECT_EQ(left, emitter.BurstCount());
}

TEST_F(ParticleOneShots, TheColourVariantTintsOnlyThisBurstOfTheRootEmitter) {
    auto& emitter = Emitter("CharacterGetEff");
    auto* root = emitter.ParticleSystem();
    auto* child = emitter.Particles().at(1)->ParticleSystem();
    const Color rootColour = root->main.startColor;
    const Color childColour = child->main.startColor;
    const Color tint{0.2f, 0.4f, 1, 1};

    manager->PlayOneShot("CharacterGetEff", Vector3{0, 0, 0}, tint);
    for (const auto& p : root->GetParticles()) EXPECT_EQ(p.startColor, tint);
    for (const auto& p : child->GetParticles()) EXPECT_EQ(p.startColor, childColour);
    // The tint reaches the particles without staying in the emitter's settings, which already hold
    // the old colour when the call returns. The emitter is shared by later calls, which would
    // otherwise inherit the tint.
    EXPECT_EQ(root->main.startColor, rootColour);

    // Removes the tinted particles, so the loop below sees those of the plain call only.
    root->Clear();
    manager->PlayOneShot("CharacterGetEff", Vector3{0, 0, 0});
    for (const auto& p : root->GetParticles()) EXPECT_EQ(p.startColor, rootColour) << "the next plain call";
}

TEST_F(ParticleOneShots, TheCountFormBurstsTheRootAloneAndStillMovesAndTimes) {
    auto& holder = engine::CreateObject("Holder");
    manager->PlayOneShot("HumansDeadEff", Vector3{0, 0, 0}, holder.transform());
    auto& emitter = Emitter("HumansDeadEff");
    // Leaves no particles from the first play, so that the totals below come from the count form
    // alone.
    emitter.ParticleSystem()->Clear();

    // A count of 0 emits nothing, yet the emitter still moves.
    manager->PlayOneShot("HumansDeadEff", Vector3{3, 4, 0}, 0);
    EXPECT_EQ(ParticleCount(emitter), 0);
    EXPECT_LT(Distance(emitter.transform().position(), {3, 4, 0}), 1e-5f);
    EXPECT_EQ(emitter.transform().parent(), &holder.transform()) << "the parent stays as it was";

    manager->PlayOneShot("HumansDeadEff", Vector3{3, 4, 0}, 5);
    EXPECT_EQ(emitter.ParticleSystem()->particleCount(), 5);
    // No frame has passed since the first play, so the duration plus two frames is enough for the
    // emitter to go home.
    world.Step(static_cast<int>(emitter.ParticleSystem()->main.duration * 60) + 2);
    EXPECT_EQ(emitter.transform().parent(), &manager->transform());
}

TEST_F(ParticleOneShots, AMissingOrWrongTemplateDoesNothingAndIsAskedForAgain) {
    LogCapture capture;
    manager->PlayOneShot("NoSuchEff", Vector3{0, 0, 0});
    manager->PlayOneShot("NoSuchEff", Vector3{0, 0, 0}, 3);
    // Two calls give two errors: a failed lookup is not remembered, so a template registered later
    // can still be found.
    EXPECT_EQ(capture.Count(LogLevel::Error, "NoSuchEff"), 2);

    // This template loads, but its root has a bare ParticleSystem. It has to be refused with an
    // error of its own and not handed out as an emitter.
    engine::Templates::Register("Particles/PlainEff",
                                [](engine::SceneObject& root) { root.AddComponent<ParticleSystem>(); });
    manager->PlayOneShot("PlainEff", Vector3{0, 0, 0});
    EXPECT_EQ(capture.Count(LogLevel::Error, "no MomentParticle"), 1);
    EXPECT_EQ(manager->GetMomentParticle("PlainEff"), nullptr);
    MyAssetStore::Instance().ClearForTests();
}

// Pooled effects: a pool template whose first child is the inactive model.
class PooledEffects : public ParticleFixture {
protected:
    void SetUp() override {
        // GoogleTest calls only the override, so the base part is called by hand, and first,
        // because it clears the store.
        ParticleFixture::SetUp();
        // Registered before the pool templates, whose builders instantiate it as their model.
        engine::Templates::Register(
            "Test/Spark", [](engine::SceneObject& root) { root.AddComponent<PoolableComponent>(); });
        // Each manager looks under its own folder and is given just the last part of the name, so
        // the two pools differ only in their path.
        for (const char* path : {"Particles/SparkPool", "SpriteAnimations/SmokeAnim"}) {
            engine::Templates::Register(path, [](engine::SceneObject& root) {
                root.AddComponent<ObjectPool<>>();
                // The model stays inactive because it is what the pool copies, not an effect to be
                // seen.
                engine::Instantiate("Test/Spark", &root.transform())->SetActive(false);
            });
        }
        SpriteAnimationManager::RegisterTemplates();
        animations = SpriteAnimationManager::Instance();
        ASSERT_NE(animations, nullptr);
    }
    SpriteAnimationManager* animations = nullptr;
};

TEST_F(PooledEffects, LocalAndWorldPlacementAndALimitedLife) {
    auto& parent = engine::CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});

    // Without a lifetime and with a parent, the position is local: the instance stands at (11, 2,
    // 0) in the world.
    auto* local = manager->Play("SparkPool", Vector3{1, 2, 0}, parent.transform());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->transform().parent(), &parent.transform());
    EXPECT_LT(Distance(local->transform().localPosition(), {1, 2, 0}), 1e-5f);

    auto* pool = manager->GetParticlePooler("SparkPool");
    auto* placed = manager->Play("SparkPool", Vector3{1, 2, 0}, 0.5f);
    EXPECT_EQ(placed->transform().parent(), &pool->transform());
    EXPECT_LT(Distance(placed->transform().position(), {1, 2, 0}), 1e-5f);
    EXPECT_TRUE(placed->gameObject().activeSelf());
    // Half a second is 30 frames, with two to spare.
    world.Step(32);
    EXPECT_FALSE(placed->gameObject().activeSelf()) << "deactivated after half a second";
    // The two are the local and the placed instance. Running out of life only deactivates an
    // instance; it does not hand it back to the pool.
    EXPECT_EQ(pool->ActiveInstanceList().size(), 2u) << "still counted as in use";

    auto* smoke = animations->Play("SmokeAnim", Vector3{0, 1, 0}, 0.25f, parent.transform());
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->transform().parent(), &parent.transform());
    // The parent stands at x = 10, so the local (0, 1, 0) becomes (10, 1, 0) in the world.
    EXPECT_LT(Distance(smoke->transform().position(), {10, 1, 0}), 1e-5f) << "the position is local";
    world.Step(17);
    EXPECT_FALSE(smoke->gameObject().activeSelf());

    LogCapture capture;
    EXPECT_EQ(animations->Play("NoSuchAnim", Vector3{0, 0, 0}), nullptr);
    EXPECT_EQ(manager->Play("NoSuchPool", Vector3{0, 0, 0}), nullptr);
    // One error from each manager, and a null result that callers have to expect for an unknown
    // name.
    EXPECT_EQ(capture.Count(LogLevel::Error, "NoSuch"), 2);
}

}  // namespace
