// A headless game corner for the combo, coin and effect tests: a camera, the user data, the hero, the
// line rig and everything BuildEffects makes, with the haptics recorded.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/Preferences.h"
#include "framework/VibrationManager.h"
#include "game/scene/EffectsBuilder.h"
#include "game/world/GameManager.h"
#include "game/world/LineBuilder.h"
#include "game/world/LineController.h"
#include "game/world/LineSettings.h"
#include "game/world/PerfectArea.h"
#include "game/world/PlayerBuilder.h"
#include "game/world/PlayerFacade.h"
#include "game/world/TagName.h"
#include "platform/haptics/Haptics.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/ToolkitTemplates.h"

namespace effects_testing {

// The pulses asked of the device: "light" (20 ms), "heavy" (40 ms), else the call's kind.
inline std::vector<std::string> Pulses() {
    // One entry per recorded call, in call order. Nothing is cleared here, so a second call
    // returns the earlier pulses again along with any new ones.
    std::vector<std::string> kinds;
    for (const auto& call : platform::haptics::Device::Calls()) {
        // Both kind and length must match: a 30 ms oneShot stays "oneShot", and a call of another
        // kind keeps its own name even at 20 ms.
        if (call.kind == "oneShot" && call.milliseconds == 20)
            kinds.push_back("light");
        else if (call.kind == "oneShot" && call.milliseconds == 40)
            kinds.push_back("heavy");
        else
            kinds.push_back(call.kind);
    }
    return kinds;
}

class EffectsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Open gives a false result on success. On failure the ASSERT leaves SetUp at once, so the
        // pointers below stay null and gtest skips the test body.
        ASSERT_FALSE(engine::Preferences::Open(folder / "preferences.db"));
        TovariUtilities::RegisterToolkitTemplates();
        // The GameManager instance outlives the fixture, so state and level are set afresh for
        // each test instead of relying on what the previous one left.
        GameManager::Instance().currentState = GameState::InGame;
        GameManager::Instance().CurrentLevel = 5;

        auto& cameraObject = world.host().CreateObject("Main Camera");
        cameraObject.SetTag(TagName::MainCamera);
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->orthographicSize = 20;

        auto& controller = world.host().CreateObject("GameController");
        controller.SetTag(TagName::GameController);
        userData = &controller.AddComponent<TovariUtilities::MyUserDataManager>();
        PlayerSettings heroSettings;
        heroSettings.startPosition = {0, 0, 0};
        hero = &BuildPlayer(world.host(), heroSettings);
        lines = &BuildLines(world.host(), LineSettings{});
        // The parts carry pointers to the controller, user data, hero and lines, so BuildEffects
        // has to come after all four exist.
        EffectsSceneParts parts;
        parts.controller = &controller;
        parts.hero = hero;
        parts.lines = lines;
        parts.userData = userData;
        parts.lineFillColor = NormalFill;
        parts.scoreTexts = true;
        effects = BuildEffects(parts);
        // One frame runs with everything built, before the hero and the lines get their Init.
        world.Step();
        hero->Init();
        lines->Init();
        // Comes last so that Pulses() starts empty: calls recorded during setup or by an earlier
        // test in the same process are dropped.
        platform::haptics::Device::ClearCalls();
    }

    // Seconds of frames at 1/60 s (real and scaled alike at time scale 1).
    void Run(float seconds) { world.Step(static_cast<int>(seconds * 60 + 0.5f)); }

    // Passed to BuildEffects as the line fill colour, so a test can compare against the same
    // value.
    static constexpr engine::Color NormalFill{0.2f, 0.7f, 0.95f, 1};

    // Declared before world, hence destroyed after it: the folder holding preferences.db outlasts
    // the world's objects.
    engine::testing::TempFolder folder;
    engine::testing::World world;
    // The raw pointers here are set in SetUp and never deleted by the fixture.
    engine::Camera* camera = nullptr;
    TovariUtilities::MyUserDataManager* userData = nullptr;
    PlayerFacade* hero = nullptr;
    LineController* lines = nullptr;
    Effects effects;
};

}  // namespace effects_testing
