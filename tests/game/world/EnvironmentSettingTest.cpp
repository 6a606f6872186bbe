/*
 * Applies lighting presets and checks which shared values each one changes.
 * EnvironmentLighting::Current() hands out one state that outlasts a test, so both tests reset it
 * at the start and at the end; otherwise one preset would leak into the next check. OnValidate
 * stands for an edit and applies a preset only when its condition holds.
 */
#include "game/world/EnvironmentSetting.h"

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "game/world/StageColorCoordinator.h"
#include "tests/support/World.h"

namespace {

using engine::Color;

TEST(EnvironmentSetting, ApplySetsFlatAmbientAndOnlyTheFogValuesOfItsMode) {
    auto& lighting = EnvironmentLighting::Current();
    lighting = {};
    EnvironmentSetting linear;
    linear.AmbientColor = Color::red();
    linear.AmbientIntensity = 0.5f;
    linear.FogEnable = true;
    linear.FogColor = Color::blue();
    linear.Start = 10;
    linear.End = 90;
    // Set on purpose although linear fog does not use it: the density must stay at the 0.01 it has
    // after the reset.
    linear.Density = 0.3f;
    linear.Apply();
    EXPECT_EQ(lighting.ambientMode, AmbientMode::Flat);
    EXPECT_EQ(lighting.ambientSkyColor, Color::red());
    EXPECT_FLOAT_EQ(lighting.ambientIntensity, 0.5f);
    EXPECT_TRUE(lighting.fog);
    EXPECT_EQ(lighting.fogColor, Color::blue());
    EXPECT_FLOAT_EQ(lighting.fogStartDistance, 10);
    EXPECT_FLOAT_EQ(lighting.fogEndDistance, 90);
    EXPECT_FLOAT_EQ(lighting.fogDensity, 0.01f) << "density belongs to the exponential modes";

    EnvironmentSetting exponential = linear;
    exponential.Mode = FogMode::Exponential;
    // The reverse case: the exponential mode ignores the start distance, so the 10 from the linear
    // preset remains.
    exponential.Start = 1;
    exponential.Apply();
    EXPECT_FLOAT_EQ(lighting.fogDensity, 0.3f);
    EXPECT_FLOAT_EQ(lighting.fogStartDistance, 10);

    EnvironmentSetting noFog;
    noFog.FogColor = Color::green();
    noFog.OnValidate();
    EXPECT_TRUE(lighting.fog) << "an unavailable preset does not apply itself when edited";
    noFog.IsAvailable = true;
    noFog.OnValidate();
    EXPECT_FALSE(lighting.fog);
    EXPECT_EQ(lighting.fogColor, Color::blue()) << "fog values stay when fog is off";
    lighting = {};
}

TEST(StageColorCoordinator, AnEditAppliesTheChosenPresetWhenTheIndexIsValid) {
    engine::testing::World world;
    auto& lighting = EnvironmentLighting::Current();
    lighting = {};
    auto& coordinator = engine::CreateObject("StageColorCoordinator").AddComponent<StageColorCoordinator>();
    coordinator.settings.resize(2);
    coordinator.settings[1].AmbientColor = Color::yellow();
    // One past the end of two presets, so nothing is applied and the ambient mode keeps its reset
    // value.
    coordinator.index = 2;
    coordinator.OnValidate();
    EXPECT_EQ(lighting.ambientMode, AmbientMode::Skybox);
    coordinator.index = 1;
    coordinator.OnValidate();
    EXPECT_EQ(lighting.ambientSkyColor, Color::yellow());
    lighting = {};
}

}  // namespace
