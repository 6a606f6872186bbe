/*
 * Stacks pooled clouds upward and lets them drift to the right, checking columns, gaps and the
 * wrap at the edge. Sky builds the pool from a cloud template, hands it to the controller and runs
 * a frame before a test asks for clouds. Generate places a cloud at the height reached so far and
 * then raises that height for the next one.
 */
#include "game/world/CloudController.h"

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "tests/support/World.h"

namespace {

constexpr const char* CloudTemplate = "Test/Clouds/Cloud";

struct Sky {
    engine::testing::World world;
    engine::Camera* camera = nullptr;
    TovariUtilities::ObjectPool<>* pool = nullptr;
    CloudController* controller = nullptr;

    Sky() {
        auto& cameraObject = engine::CreateObject("Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->orthographicSize = 30;
        const auto& cloudTemplate = engine::Templates::Register(
            CloudTemplate, [](engine::SceneObject& root) { root.AddComponent<Cloud>(); });
        auto& poolObject = engine::CreateObject("CloudPool");
        auto& model = engine::Instantiate(cloudTemplate, &poolObject.transform());
        // Serves only as the pool's model, so it is switched off and does not drift as a cloud
        // itself.
        model.SetActive(false);
        pool = &poolObject.AddComponent<TovariUtilities::ObjectPool<>>();
        pool->original = model.GetComponent<Cloud>();
        controller = &engine::CreateObject("Clouds").AddComponent<CloudController>();
        controller->cloudPool = *pool;
        world.Step();
    }
};

TEST(CloudController, StacksCloudsOverFiveColumnsWithWeightedGaps) {
    Sky sky;
    // With the camera at x 0, the right edge's world x is half the view's width; the outer columns
    // stand at 70% of it.
    const float w = 0.7f * sky.camera->ViewportToWorldPoint({1, 0, 10}).x;
    EXPECT_NEAR(sky.controller->screenWidth, w, 1e-4f);

    std::vector<float> xs;
    float lastY = 0;
    for (int i = 0; i < 20; ++i) {
        Cloud* cloud = sky.controller->Generate();
        ASSERT_NE(cloud, nullptr);
        const auto position = cloud->transform().position();
        EXPECT_FLOAT_EQ(position.y, lastY) << "placed at the height reached so far";
        EXPECT_FLOAT_EQ(cloud->speed, 4);
        EXPECT_FLOAT_EQ(cloud->limitX, w + 10);
        xs.push_back(position.x);
        const float gap = sky.controller->currentGeneratePositionY - lastY;
        // The heights are sums of small whole numbers, which a float holds exactly, so an exact
        // lookup works.
        EXPECT_TRUE(std::set<float>({5, 10, 15, 22, 30}).count(gap)) << gap;
        lastY = sky.controller->currentGeneratePositionY;
    }
    // Twenty clouds make four rounds. The order within a round is left open, hence the sort.
    for (std::size_t round = 0; round < xs.size(); round += 5) {
        std::vector<float> columns(xs.begin() + round, xs.begin() + round + 5);
        std::sort(columns.begin(), columns.end());
        const std::vector<float> expected{-w, -w / 2, 0, w / 2, w};
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(columns[i], expected[i], 1e-4f) << "one of each per round";
    }

    sky.controller->Clear();
    EXPECT_TRUE(sky.pool->ActiveInstanceList().empty());
}

TEST(Cloud, LeavingTheRightEdgeReappearsAtTheLeftAtTheSameHeight) {
    Sky sky;
    Cloud* cloud = sky.controller->Generate();
    ASSERT_NE(cloud, nullptr);
    // One frame at 4 units a second moves about 0.067, enough to cross the remaining 0.05.
    cloud->transform().SetPosition({cloud->limitX - 0.05f, 17, 0});
    sky.world.Step();
    EXPECT_EQ(cloud->transform().position(), engine::Vector3(-cloud->limitX, 17, 0));
    // 15 frames of 1/60 s are 0.25 s, which makes 1 unit.
    sky.world.Step(15);
    EXPECT_NEAR(cloud->transform().position().x, -cloud->limitX + 1, 1e-3f) << "4 units a second";
}

}  // namespace
