// The game's sound as a player hears it: the real scene played by the bot, its mix rendered into memory
// 1/60 s after every frame, as a sound card would take it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/audio/detail/Mixer.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/GameScene.h"
#include "game/world/GameManager.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/AudioManager.h"
#include "toolkit/RegisterParameter.h"

namespace {

constexpr int samplesPerFrame = engine::AudioClip::sampleRate / 60;

class GameSound {
public:
    explicit GameSound(int level) {
        EXPECT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(level);
        RegisterGameScene();
        world.emplace();
        // No device: nothing pulls the mix but the test.
        audio = &world->host().AddSystem(
            std::make_unique<engine::AudioSystem>(world->host(), engine::AudioSystem::Output::Silent));
        world->host().LoadScene(kGameSceneName);
        bot = &engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    }
    ~GameSound() { world.reset(); }

    // One frame, and its 1/60 s of sound appended to the recording.
    void Step() {
        world->Step();
        auto mix = audio->Render(samplesPerFrame);
        recording.insert(recording.end(), mix.begin(), mix.end());
        busiest = std::max(busiest, audio->BusyChannelCount());
    }
    template <typename Condition>
    bool StepUntil(Condition condition, int maxFrames) {
        for (int i = 0; i < maxFrames && !condition(); ++i) Step();
        return condition();
    }
    bool Playing(const std::string& clipName) const {
        for (int channel = 0; channel < engine::AudioSystem::channelCount; ++channel) {
            if (auto* clip = audio->ClipOn(channel); clip && clip->name().find(clipName) != std::string::npos)
                return true;
        }
        return false;
    }

    engine::testing::TempFolder folder;
    engine::testing::RealStageParts realParts;
    std::optional<engine::testing::World> world;
    engine::AudioSystem* audio = nullptr;
    AutoPlayer* bot = nullptr;
    std::vector<float> recording;  // interleaved stereo
    int busiest = 0;
};

float Peak(const std::vector<float>& samples, std::size_t from = 0) {
    float peak = 0;
    for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(GameSound, ABusyPlayNeverClipsAndTheClearLoopPlaysUntilTheTap) {
    GameSound game(1);
    ASSERT_TRUE(game.StepUntil([] { return GameManager::Instance().currentState == GameState::StageClear; },
                               60 * 90));
    EXPECT_GE(game.busiest, 2) << "bounces, coins and contacts overlap in play";

    // The worst case on top: the loudest effects of the game all at once, twice over.
    auto* manager = TovariUtilities::AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    const std::size_t burst = game.recording.size();
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"Drop", "Needle", "PowerUp", "Acceleration", "Spring1", "Spring4", "Cloud"})
            manager->PlayOneShot(name, 1, 1);
    }
    game.Step();
    game.Step();
    EXPECT_GT(Peak(game.recording, burst), 0.5f) << "the burst is loud";
    EXPECT_LE(Peak(game.recording), engine::Mixer::ceiling + 1e-6f) << "nothing reaches full scale";

    // The player has not tapped yet: the clear loop goes on while "Tap to continue" waits.
    engine::Destroy(game.bot->gameObject());
    ASSERT_TRUE(game.StepUntil([&] { return game.Playing("ClearLoop"); }, 60 * 20));
    for (int frame = 0; frame < 60 * 3; ++frame) game.Step();
    EXPECT_TRUE(game.Playing("ClearLoop")) << "still looping 3 s later";
    const std::size_t lastHalfSecond = game.recording.size() - samplesPerFrame * 2 * 30;
    EXPECT_GT(Peak(game.recording, lastHalfSecond), 0.01f) << "and heard";
    EXPECT_EQ(GameManager::Instance().currentState, GameState::StageClear);
}

}  // namespace
