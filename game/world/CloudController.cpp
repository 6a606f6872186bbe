/*
 * Start derives the columns and the shuffle bag from the main camera's view, so Generate returns
 * nothing until it has run. Generate then takes a cloud from the pool, places it in the next
 * column from the bag and starts its drift. The height for the next cloud is kept in
 * currentGeneratePositionY between calls.
 */
#include "game/world/CloudController.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "toolkit/RandomUtil.h"

namespace {
constexpr std::array<int, 5> GapWeights{1, 2, 3, 4, 5};  // larger gaps are likelier
constexpr float WrapMargin = 10;                         // clouds wrap once fully off screen
}  // namespace

void CloudController::Start() {
    if (auto* camera = engine::Camera::main()) {
        screenWidth = 0.7f * camera->ViewportToWorldPoint({1, 0, 10}).x;
    }
    const float w = screenWidth;
    positionXArray = {-w, -w / 2, 0, w / 2, w};
    bag = TovariUtilities::RandomUtil::ShuffleBag(
        std::vector<float>(positionXArray.begin(), positionXArray.end()));
}

Cloud* CloudController::Generate() {
    auto* pool = cloudPool.Get();
    if (!pool || !bag) return nullptr;
    auto* pooled = pool->GetInstance();
    auto* cloud = pooled ? pooled->GetComponent<Cloud>() : nullptr;
    if (!cloud) return nullptr;
    cloud->transform().SetPosition({bag->Next(), currentGeneratePositionY, 0});
    cloud->Init(speed, screenWidth + WrapMargin);
    // Raised after placing, so the first cloud sits at the starting height and the drawn gap
    // separates it from the next.
    currentGeneratePositionY +=
        positionYArray[TovariUtilities::RandomUtil::GetRandomIndexWithWeight(GapWeights)];
    return cloud;
}

void CloudController::Generate(int count) {
    for (int i = 0; i < count; ++i) Generate();
}

void CloudController::Clear() {
    if (auto* pool = cloudPool.Get()) pool->ReturnAllInstance();
}
