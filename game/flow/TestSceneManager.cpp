/*
 * Turns key presses into stage builds and camera moves. Update polls the keys: one path goes
 * straight to GenerateStage, the other through NewSeed, which refills data first. Both end in
 * GenerateStage, which removes the parts on show before it asks the generator for new ones, so one
 * stage is visible at a time.
 */
#include "game/flow/TestSceneManager.h"

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/world/StageGenerator.h"
#include "game/world/StagePart.h"
#include "game/world/StagePartStore.h"

using engine::Input;
using engine::KeyCode;

void TestSceneManager::Start() {
    if (auto* camera = engine::Camera::main()) cameraTransform = camera->transform();
}

void TestSceneManager::Update() {
    if (Input::GetKeyDown(KeyCode::A)) GenerateStage();
    if (Input::GetKeyDown(KeyCode::G)) NewSeed();
    auto* camera = cameraTransform.Get();
    if (!camera) return;
    const float step = speed * engine::Time::deltaTime();
    if (Input::GetKey(KeyCode::DownArrow))
        camera->SetPosition(camera->position() + engine::Vector3{0, -step, 0});
    if (Input::GetKey(KeyCode::UpArrow))
        camera->SetPosition(camera->position() + engine::Vector3{0, step, 0});
}

void TestSceneManager::NewSeed() {
    auto* stage = generator.Get();
    // Generating data needs the part store, so both links are checked before the seed changes; on
    // a miss, data and the stage on show stay as they were.
    auto* store = stage ? stage->partStore.Get() : nullptr;
    if (!store) {
        engine::Log::Warning("TestSceneManager: no generator with a part store; no new stage");
        return;
    }
    // The seed is kept in data, so the label shows it and a later rebuild works from the same
    // data.
    data.Seed = engine::Random::Range(0, 999999);
    data.GenerateData(*store);
    GenerateStage();
}

void TestSceneManager::GenerateStage() {
    for (auto& part : partList) {
        if (auto* live = part.Get()) {
            // Off at once: the old stage would otherwise be drawn under the new one until the frame ends.
            live->gameObject().SetActive(false);
            engine::Destroy(live->gameObject());
        }
    }
    partList.clear();
    // The old parts are already gone here: without a generator the scene is left empty.
    auto* stage = generator.Get();
    if (!stage) return;
    // The generator keeps every part it ever built; only the new ones are ours.
    stage->partList.clear();
    partList = stage->GenerateStage(data);
    if (auto* text = seedText.Get())
        text->SetText(fmt::format("seed {}  ·  {} parts", data.Seed, partList.size()));
}
