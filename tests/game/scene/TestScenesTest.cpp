// The developers' test scenes, headless and driven by the keys they read: the stage test scene
// rebuilding its stage and drawing new seeds, the thumbnail maker dressing its character and writing
// a skin's thumbnail into the data folder, and the command line that opens them.
#include "game/scene/TestScenes.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/input/InputSystem.h"
#include "engine/random/Random.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "game/flow/MySkinGroup.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/flow/TestSceneManager.h"
#include "game/flow/TestView.h"
#include "game/flow/ThumbnailMaker.h"
#include "game/world/ActorSkinChanger.h"
#include "game/world/GameManager.h"
#include "game/world/MySkin.h"
#include "game/world/PlayerFacade.h"
#include "game/world/StageGenerator.h"
#include "game/world/StagePart.h"
#include "tests/support/Program.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"

namespace {

using engine::KeyCode;

// A test scene loaded on a fresh data folder, with key presses through the input system.
class TestSceneSession {
public:
    explicit TestSceneSession(const char* scene) {
        EXPECT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        EXPECT_FALSE(engine::DataFolder::Open(folder.Path()));
        RegisterTestScenes();
        world = std::make_unique<engine::testing::World>();
        EXPECT_TRUE(world->host().LoadScene(scene));
        world->Step(2);
    }
    void Press(KeyCode key) {
        auto* input = engine::InputSystem::Current();
        input->PressKey(key);
        world->Step();
        input->ReleaseKey(key);
        world->Step();
    }
    void Hold(KeyCode key, int frames) {
        auto* input = engine::InputSystem::Current();
        input->PressKey(key);
        world->Step(frames);
        input->ReleaseKey(key);
        world->Step();
    }
    engine::testing::World& World() { return *world; }

    engine::testing::TempFolder folder;

private:
    engine::testing::RealStageParts realParts;
    // Made after the scenes are registered; ends first, its host closing the store in the folder.
    std::unique_ptr<engine::testing::World> world;
};

// The template of every part on show, bottom to top; empty names for parts gone.
std::vector<std::string> PartsShown(const TestSceneManager& manager) {
    std::vector<std::string> paths;
    for (const auto& part : manager.partList) {
        const auto* live = part.Get();
        paths.push_back(live && live->gameObject().origin ? live->gameObject().origin->path : "");
    }
    return paths;
}
std::vector<std::string> Rows(const StageData& data) {
    std::vector<std::string> paths;
    for (const auto& row : data.ElementList) paths.push_back(row.Part);
    return paths;
}

TEST(StageTestScene, GDrawsANewSeedAndItsStageAndARebuildsTheSameStage) {
    engine::Random::InitState(7);
    TestSceneSession session(kStageTestSceneName);
    auto& manager = *engine::FindObjectOfType<TestSceneManager>();
    ASSERT_FALSE(manager.partList.empty()) << "the scene opens on the stage of its data";
    EXPECT_EQ(PartsShown(manager), Rows(manager.data));

    std::vector<int> seeds{manager.data.Seed};
    std::vector<std::vector<std::string>> stages{PartsShown(manager)};
    for (int press = 0; press < 4; ++press) {
        const auto before = manager.partList;
        session.Press(KeyCode::G);
        const int seed = manager.data.Seed;
        EXPECT_GE(seed, 0);
        EXPECT_LT(seed, 999999);
        EXPECT_EQ(std::count(seeds.begin(), seeds.end(), seed), 0) << "each press a new seed";
        seeds.push_back(seed);
        // The stage shown is the one the new seed's data lists, the old one is gone.
        EXPECT_EQ(PartsShown(manager), Rows(manager.data)) << "seed " << seed;
        for (const auto& old : before) EXPECT_FALSE(old.Get()) << "seed " << seed;
        stages.push_back(PartsShown(manager));
    }
    EXPECT_GT(std::count_if(stages.begin() + 1, stages.end(), [&](const auto& s) { return s != stages[0]; }),
              0)
        << "new seeds give other stages";

    const auto before = manager.partList;
    const int seed = manager.data.Seed;
    session.Press(KeyCode::A);
    EXPECT_EQ(manager.data.Seed, seed) << "A keeps the seed";
    EXPECT_EQ(PartsShown(manager), stages.back()) << "and builds the same stage";
    for (const auto& old : before)
        EXPECT_FALSE(old.Get()) << "rebuilt as new objects, the old ones destroyed";
    // The generator keeps no handle to the parts taken down.
    EXPECT_EQ(manager.generator->partList.size(), manager.partList.size());
}

TEST(StageTestScene, ArrowsScrollTheCameraBySpeedPerSecond) {
    TestSceneSession session(kStageTestSceneName);
    auto& manager = *engine::FindObjectOfType<TestSceneManager>();
    auto& camera = *engine::Camera::main();
    EXPECT_EQ(manager.cameraTransform.Get(), &camera.transform());
    const float start = camera.transform().position().y;
    session.Hold(KeyCode::UpArrow, 60);  // one second, held from the frame after the press
    EXPECT_NEAR(camera.transform().position().y, start + manager.speed, manager.speed / 30);
    session.Hold(KeyCode::DownArrow, 30);
    EXPECT_NEAR(camera.transform().position().y, start + manager.speed / 2, manager.speed / 30);
}

TEST(StageTestScene, ATestViewHidesItsObjectWhenCreated) {
    engine::testing::World world;
    auto& object = engine::CreateObject("Guide");
    object.AddComponent<TestView>();
    EXPECT_FALSE(object.activeSelf());
}

TEST(ThumbnailMakerScene, CSavesTheShownSkinsThumbnailIntoTheDataFolder) {
    TestSceneSession session(kThumbnailMakerSceneName);
    auto& maker = *engine::FindObjectOfType<ThumbnailMaker>();
    EXPECT_EQ(maker.currentID, "CharacterDefault");
    auto* group = MySkinManager::Instance()->GetSkinGroup(PlayerFacade::SkinGroupID);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(maker.skinList, group->SkinList);
    ASSERT_NE(maker.skinChanger->skin(), nullptr) << "the character wears the skin from the first frame";

    session.Press(KeyCode::C);
    const auto path = session.folder.Path() / "Thumbnails" / "CharacterDefaultThumbnail.png";
    EXPECT_EQ(ThumbnailMaker::ThumbnailPath("CharacterDefault"), path);
    ASSERT_TRUE(std::filesystem::exists(path));
    const auto image = engine::Bitmap::LoadPng(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, image->height) << "a thumbnail is square";
    EXPECT_GT(image->width, 100);
    // The default skin's orange body in the middle, above its scarf; the plain backdrop in a corner.
    const auto middle = image->GetPixel(image->width / 2, image->height / 2 + image->height * 15 / 100);
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.b, 120);
    const auto corner = image->GetPixel(4, 4);
    EXPECT_GT(corner.r + corner.g + corner.b, 3 * 220);
}

TEST(ThumbnailMakerScene, AnEditedIdDressesTheCharacterOnlyWhenItNamesASkin) {
    TestSceneSession session(kThumbnailMakerSceneName);
    auto& maker = *engine::FindObjectOfType<ThumbnailMaker>();
    ASSERT_GE(maker.skinList.size(), 2u);
    const std::string other = maker.skinList[1]->FullID();
    auto shown = [&] { return maker.skinChanger->skin(); };

    const auto* first = shown();
    maker.id = "NoSuchSkin";
    maker.OnValidate();
    EXPECT_EQ(maker.currentID, "CharacterDefault");
    EXPECT_EQ(shown(), first);

    maker.id = other;
    maker.OnValidate();
    session.World().Step();
    EXPECT_EQ(maker.currentID, other);
    EXPECT_NE(shown(), first);

    // The arrows stand in for the edit: they step through the group, round at the ends.
    session.Press(KeyCode::LeftArrow);
    EXPECT_EQ(maker.currentID, maker.skinList[0]->FullID());
    session.Press(KeyCode::LeftArrow);
    EXPECT_EQ(maker.currentID, maker.skinList.back()->FullID());
    session.Press(KeyCode::RightArrow);
    EXPECT_EQ(maker.currentID, maker.skinList[0]->FullID());

    // A name from settings never becomes a path outside the folder.
    for (const char* id : {"../evil", "a/b", "", "x y"})
        EXPECT_TRUE(ThumbnailMaker::ThumbnailPath(id).empty()) << id;
}

// ---- the command line ----

TEST(TestScenesProgram, SceneOpensATestSceneOfADevelopmentBuildOnly) {
    using engine::testing::RunProgram;
    engine::testing::TempFolder folder;
    const std::string data = " --headless --frames 5 --data-dir '" + (folder.Path() / "data").string() + "'";
    struct Case {
        const char* arguments;
        int status;
        const char* error;  // a fragment of stderr
    } cases[] = {
        {"--dev --scene StageTest", 0, ""},
        {"--dev --scene ThumbnailMaker", 0, ""},
        {"--scene Game", 0, ""},
        {"--scene StageTest", 2, "--scene StageTest is a development tool: add --dev"},
        {"--dev --scene Nowhere", 2,
         "no scene named \"Nowhere\" (the test scenes: StageTest, ThumbnailMaker)"},
        {"--dev --scene", 2, "--scene needs a value"},
        {"--dev --autoplay --scene StageTest", 2, "--autoplay plays the game scene only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto run = RunProgram(std::string(c.arguments) + data, folder.Path());
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
    const auto shot = folder.Path() / "stage.png";
    const auto run =
        RunProgram("--dev --scene StageTest --screenshot '" + shot.string() + "'" + data, folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto image = engine::Bitmap::LoadPng(shot);
    ASSERT_TRUE(image);
    int coloured = 0;  // the stage's parts over the sky
    for (int y = 0; y < image->height; y += 4) {
        for (int x = 0; x < image->width; x += 4) {
            const auto p = image->GetPixel(x, y);
            if (p.r > 200 && p.b < 100) ++coloured;
        }
    }
    EXPECT_GT(coloured, 20);
}

}  // namespace
